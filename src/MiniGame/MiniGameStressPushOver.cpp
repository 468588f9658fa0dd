/*
 * Puts the PushOver board under a mask with three moving round windows and recolours its dominoes
 * by level. GeneratePuzzle lets the base class build the board, paints it through PaintShares and
 * sets the windows to their start points with radius 0. The show state grows them, the answer
 * states slide them and later widen them as the base's m_answerPhase advances, and the check state
 * draws the board without the mask. The constructor creates the three LightCircle objects that all
 * these steps share, and the destructor frees them.
 */
#include "MiniGame/MiniGameStressPushOver.h"

#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "MiniGame/MiniGameKit.h"
#include "Root.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>

using namespace irr;

const char* const MiniGameStressPushOver::k_MaskImage = "data/minigames/stresspushover/table_mask.png";
const int MiniGameStressPushOver::LightCirclePos[3][2] = {{230, 45}, {230, 150}, {230, 265}};
const int MiniGameStressPushOver::LightCircleSpeed[3][2] = {{-100, -160}, {120, 200}, {100, 160}};

namespace
{
	// Colour shares: first and last level of the band, colour count, the shares at the
	// band's first level, then at its last.
	const signed char k_ShareBands[4][14] = {
		{1, 15, 2, 80, 20, 50, 50},
		{16, 40, 3, 70, 20, 10, 34, 33, 33},
		{41, 66, 4, 60, 25, 10, 5, 25, 25, 25, 25},
		{67, 100, 5, 50, 15, 15, 10, 10, 20, 20, 20, 20, 20},
	};

	float Interval()
	{
		return (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f;
	}

	bool IsDomino(const DominoSlot& s)
	{
		return s.color != DominoSlot::NONE && s.part == DominoSlot::LEFT;
	}
}

MiniGameStressPushOver::MiniGameStressPushOver() : MiniGamePushOver("StressPushOver")
{
	for (LightCircle*& c : m_lightCircles)
		c = new LightCircle{0.0f, 0.0f, 0, 0.0f};
	m_titleTextId = 252;
	m_nameTextId = 107;
	m_nTutoTextId = 322;
	m_nTutoCursorStartX = 450;
	m_nTutoCursorStartY = 368;
}

MiniGameStressPushOver::~MiniGameStressPushOver()
{
	for (LightCircle* c : m_lightCircles)
		delete c;
}

// Linear in L, with the first table column as the value at L = 0. Window 0 at L = 50 gets -100 +
// (-60) * 0.5 = -130, the minus sign sending it left first.
float MiniGameStressPushOver::WindowSpeed(int i, int L)
{
	const int a = LightCircleSpeed[i][0], b = LightCircleSpeed[i][1];
	return (float)a + (float)(b - a) * (float)L / 100.0f;
}

int MiniGameStressPushOver::PaintShares(DominoSlotTable& table, int L, int colours[5])
{
	int band = -1;
	for (int i = 0; i < 4 && band < 0; ++i)
		if (L >= k_ShareBands[i][0] && L <= k_ShareBands[i][1])
			band = i;
	// The bands join without a gap from 1 to 100, so an L in that range finds its row; band is the
	// table index right after.
	NM_ASSERT(band != -1);
	const signed char* row = k_ShareBands[band];
	const int lo = row[0], hi = row[1], n = row[2];
	// Shares run linearly between the band's ends and are cut to whole per cents: L = 8 gives f =
	// 7 / 14 = 0.5, hence 65 and 35.
	const float f = (float)(L - lo) / (float)(hi - lo);
	int share[5];
	for (int i = 0; i < n; ++i)
		share[i] = (int)((float)row[3 + i] + (float)(row[3 + n + i] - row[3 + i]) * f);

	Math::InitRandomTable(0, 4);
	for (int i = 0; i < n; ++i)
		colours[i] = Math::GetRandFromTable(0);

	std::vector<DominoSlot*> dominoes;
	for (int r = DominoSlotTable::ROWS - 1; r >= 0; --r)
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
			if (IsDomino(table.slots[r][c]))
				dominoes.push_back(&table.slots[r][c]);
	const int N = (int)dominoes.size();
	std::vector<int> order;
	if (N > 0)
	{
		// The runs below cut this order into one piece per colour, so an index drawn twice would
		// leave some other domino unpainted.
		Math::InitRandomTable(0, N - 1);
		for (int k = 0; k < N; ++k)
			order.push_back(Math::GetRandFromTable(0));
	}
	int s = 0;
	for (int i = 0; i < n; ++i)
	{
		// The last colour takes the rest, so rounding leaves no domino out: with ten dominoes and
		// shares of 65 and 35 the first run ends at 6.5 + 0.5 = 7 and the second covers the other
		// three.
		const int e = i == n - 1 ? N : std::min(std::max(s + (int)((double)N * share[i] / 100.0 + 0.5), 0), N);
		for (int k = s; k < e; ++k)
			table.SetDomino(dominoes[order[k]]->row, dominoes[order[k]]->col, (DominoSlot::DominoSlotColor)colours[i],
					true);
		s = e;
	}
	// Must come last: the first row took part in the draw and holds drawn colours until here.
	for (int c = 0; c < DominoSlotTable::COLS; ++c)
		if (IsDomino(table.slots[0][c]))
			table.SetDomino(0, c, DominoSlot::WHITE, true);
	return n;
}

void MiniGameStressPushOver::GeneratePuzzle()
{
	// The board, its mirror, the answer and the row height are PushOver's; the colours
	// here share out over the whole board.
	MiniGamePushOver::GeneratePuzzle();
	if (m_correctIdx < 0)
		return;
	const int L = m_nCurLevel + 1;
	int colours[5];
	PaintShares(m_table, L, colours);
	m_tableView.Setup(m_table);
	for (int i = 0; i < 3; ++i)
	{
		LightCircle& c = *m_lightCircles[i];
		c.x = (float)LightCirclePos[i][0];
		c.y = (float)LightCirclePos[i][1];
		c.radius = 0;
		c.speed = WindowSpeed(i, L);
	}
}

void MiniGameStressPushOver::StepWindows(float dt)
{
	for (LightCircle* c : m_lightCircles)
	{
		c->x += dt * c->speed;
		if (c->x + (float)c->radius >= 440.0f)
		{
			// Puts the rim exactly on the border: radius 80 at x = 362 reaches 442, so x becomes
			// 360. A window left beyond the border could turn round again on the next step.
			c->x = (float)(440 - c->radius);
			c->speed = -c->speed;
		}
		else if (c->x - (float)c->radius <= 40.0f)
		{
			c->x = (float)(c->radius + 40);
			c->speed = -c->speed;
		}
	}
}

void MiniGameStressPushOver::OpenWindows(float dt)
{
	for (LightCircle* c : m_lightCircles)
		c->radius = (int)((float)c->radius + dt * 800.0f);
}

int MiniGameStressPushOver::UpdateOnShowPuzzle()
{
	MiniGamePushOver::UpdateOnShowPuzzle();
	const unsigned t = GameHelper::m_stateLapse;
	// The radius comes from the state's elapsed time, not from adding up frames: 80 at 400 ms, 100
	// at 500 ms. The state ends once v reaches 101, at 505 ms, when all three have their full
	// size.
	const int v = (int)(t * 200 / 1000);
	const int most[3] = {80, 100, 80};
	for (int i = 0; i < 3; ++i)
		m_lightCircles[i]->radius = std::min(std::max(v, 0), most[i]);
	return (!m_bPlayable || (t > 200 && v > 100)) ? 1 : 0;
}

int MiniGameStressPushOver::UpdateOnAnswer()
{
	const float dt = Interval();
	if (m_answerPhase == 0)
		StepWindows(dt);
	// The base update may change m_answerPhase, so it is tested again afterwards.
	const int done = MiniGamePushOver::UpdateOnAnswer();
	// Waiting for the tap the windows move twice a frame; after it they open.
	if (m_answerPhase == 0)
		StepWindows(dt);
	else
		OpenWindows(dt);
	return done;
}

int MiniGameStressPushOver::UpdateOnTutoAnswer()
{
	const float dt = Interval();
	const int done = MiniGamePushOver::UpdateOnTutoAnswer();
	if (m_answerPhase >= 4)
		OpenWindows(dt);
	else
		StepWindows(dt);
	return done;
}

void MiniGameStressPushOver::DrawWindowsAndMask()
{
	Graphics* gfx = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	if (!gfx || !driver)
		return;
	GFX_Start2DRender();
	for (const LightCircle* c : m_lightCircles)
		gfx->Draw2DPolygon(core::position2d<int>((int)c->x, (int)c->y), (float)c->radius, video::SColor(0x01FFFFFF),
				32, 1.0f, true, 2);
	// The windows hold the nearer depth: the mask shows everywhere else.
	if (video::ITexture* mask = driver->getTexture(k_MaskImage))
		gfx->DrawImagePerspective(mask, 224, 55, 2.0f, true, 1.5f, 1.5f, 4, nullptr, 0, 0);
	GFX_End2DRender();
}

void MiniGameStressPushOver::RenderOnShowPuzzle()
{
	if (!m_bPlayable)
		return;
	MiniGamePushOver::RenderOnShowPuzzle();
	DrawWindowsAndMask();
}

void MiniGameStressPushOver::RenderOnAnswer()
{
	if (!m_bPlayable)
		return;
	MiniGamePushOver::RenderOnAnswer();
	DrawWindowsAndMask();
}

void MiniGameStressPushOver::RenderOnCheckAnswer()
{
	// Calls the base's drawing directly; this class's own RenderOnAnswer would put the mask back
	// over the result.
	MiniGamePushOver::RenderOnAnswer();
}
