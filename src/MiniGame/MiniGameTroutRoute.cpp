/*
 * Runs a number-trail puzzle: GeneratePuzzle lays a route over a grid, numbers it in equal steps
 * and fills the other cells, and the player then walks it one cell at a time. m_route and m_chain
 * run backwards, with the entry at index m_steps and the goal at 0, and m_current counts down
 * between them; drawing, judging and the tutorial rest on that. The update methods return 1 once
 * their state is over, and the render methods draw from the same fields. CalculateCoordinate turns
 * the grid into screen positions, so it has to follow a change of m_columns or m_rows.
 */
#include "MiniGame/MiniGameTroutRoute.h"

#include "3D/ParticleFXManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"
#include "Lang.h"
#include "MiniGame/GridRoute.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// A route of n steps covers n + 1 cells, so the rows that levels below 21 reach must fit nine
// cells and the later ones sixteen. Row 4 serves both sizes, as level 20 still has the small grid
// and level 21 the large one.
const int MiniGameTroutRoute::k_LEVEL_TABLE[LEVEL_ROWS][3] = {{4, 1, 2}, {3, 3, 6}, {6, 1, 4}, {5, 3, 6}, {4, 5, 8},
	{7, 3, 6}, {6, 5, 8}, {5, 7, 10}, {8, 5, 8}, {7, 7, 10}, {6, 9, 12}, {9, 7, 10}, {8, 9, 12}, {7, 11, 14},
	{10, 9, 12}, {9, 11, 14}, {8, 13, 16}, {11, 11, 14}, {10, 13, 16}, {12, 13, 16}};
const char* const MiniGameTroutRoute::k_Sprite = "data/minigames/troutroute/minigame_troutroute.bsprite";
const char* const MiniGameTroutRoute::k_Image = "data/minigames/troutroute/minigame_troutroute.png";

namespace
{
	const int k_Sound = 57;
	const int k_TextName = 78;
	const int k_TextTitle = 213;
	const int k_TextTutorial = 294;
	const int k_VisitedFrame = 3;
	const int k_CellFrame = 4;
	const int k_WrongFrame = 51;
	// Digits 0 to 9 take ten consecutive frames from each base: a 7 is frame 13 in a visited cell
	// and frame 23 in a plain one.
	const int k_VisitedDigits = 6;
	const int k_PlainDigits = 16;
	const int k_PlusFrame = 54;
	const int k_MinusFrame = 55;
	const int k_RouteParticle = 312;
	// Its measured width reserves the place of the rule in the centred title, so a change here
	// also moves m_promptX.
	const wchar_t* const k_Gap = L"    ";

	void RestartSound()
	{
		MiniGameServices::Stop(k_Sound);
		MiniGameServices::Play(k_Sound, 1);
	}
}

MiniGameTroutRoute::MiniGameTroutRoute()
	: MiniGame("TroutRoute"), m_columns(4), m_rows(4), m_step(0), m_steps(0), m_current(0), m_cellSize(45),
	  m_originX(0), m_originY(0), m_baseScale(1.53f), m_chosenX(-1), m_chosenY(-1), m_timer(0), m_promptX(0),
	  m_pSprite(nullptr), m_pParticles(nullptr), m_bSpriteOk(false)
{
	std::memset(m_grid, 0, sizeof m_grid);
	std::memset(m_chain, 0, sizeof m_chain);
	// FREE marks a slot without a route point; UpdateOnCheckAnswer relies on it to skip such
	// slots.
	for (TroutRoutePoint& p : m_route)
		p = {-1, -1, TroutRoutePoint::FREE};
	m_nCurLevel = 2;
	m_nTutoTextId = k_TextTutorial;
	m_sfx[0] = k_Sound;
	m_nSfxCount = 1;
}

MiniGameTroutRoute::~MiniGameTroutRoute()
{
	// Load allocates both objects and this class owns them; both are null until then, which delete
	// accepts.
	delete m_pSprite;
	delete m_pParticles;
}

std::wstring MiniGameTroutRoute::TitleText() const
{
	return std::wstring(GameText(k_TextTitle)) + k_Gap;
}

bool MiniGameTroutRoute::Load()
{
	MiniGame::Load();
	// An existing sprite means Load has run before, so a repeated call stops here instead of
	// replacing the two owned objects.
	if (m_pSprite)
		return false;
	m_pParticles = MiniGameKit::NewParticles();
	m_pSprite = new AnimObject2D;
	m_bSpriteOk = MiniGameKit::LoadSprite("TroutRoute", *m_pSprite, k_Sprite, k_Image);
	m_pSprite->SetEnabled(true);
	// Needs the sprite created above, because it returns at once without one.
	CalculateCoordinate();
	ComputeCameraZ();
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const std::wstring title = TitleText();
	SetPuzzleTitleBG(x + w / 2, (int)((float)y + 0.93f * (float)h),
			GetTitleBGScale(m_pTitleFont, title.c_str(), k_TextTitle, false, -7), 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	MiniGameKit::PuzzleTitle(*this, title.c_str(), x + w / 2, (int)((float)y + 0.93f * (float)h), false);
	return true;
}

void MiniGameTroutRoute::Resize()
{
	CalculateCoordinate();
}

// Derives the cell size from the cell frame, shrinks it when the grid is larger than the viewport,
// centres the grid and finds the place of the rule in the title. Drawing and touch tests both use
// the resulting origin and cell size, which keeps them in step.
void MiniGameTroutRoute::CalculateCoordinate()
{
	if (!m_pSprite)
		return;
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	m_pSprite->SetScale(m_baseScale, m_baseScale);
	m_cellSize = (int)((float)MiniGameKit::FrameWidth(*m_pSprite, k_CellFrame) * 1.1f);
	const int gw = m_columns * m_cellSize, gh = m_rows * m_cellSize;
	if (gw > w || gh > h)
	{
		// An axis that fits contributes the current scale, so only an overflowing one can lower
		// the minimum. A grid 400 wide in a viewport 320 wide gives 0.8, and a cell of 100 becomes
		// 80.
		const float sw = gw > w ? (float)w / (float)gw : m_baseScale;
		const float sh = gh > h ? (float)h / (float)gh : m_baseScale;
		const float s = std::min(sw, sh);
		if (s < m_baseScale)
		{
			m_cellSize = (int)(s * (float)m_cellSize);
			m_baseScale = s;
		}
	}
	m_originX = (w - m_columns * m_cellSize) / 2 + x;
	m_originY = (h - m_rows * m_cellSize) / 2 + y;

	// The rule stands in the gap after the instruction.
	const double cx = (double)x + (double)w / 2.0;
	Font* font = m_pTitleFont;
	if (!font)
	{
		m_promptX = (int)cx;
		return;
	}
	const bool table = font->GetMode() == Font::MODE_TABLE;
	// Scale and letter gap have to be set before the widths are measured, since the lengths below
	// depend on them.
	font->SetScale(table ? 0.7f : 1.5f);
	font->SetHorGap(table ? -7 : 0);
	const std::wstring title = TitleText();
	const double wt = font->GetOneLineLength(title.c_str(), -1);
	const double wi = font->GetOneLineLength(GameText(k_TextTitle), -1);
	const double wg = font->GetOneLineLength(k_Gap, -1);
	// The title is centred on cx, so this goes to its left end, past the instruction and on to the
	// middle of the gap. With cx 400, a title of 300, an instruction of 240 and a gap of 60 it
	// gives 400 - 150 + 240 + 30 = 520.
	m_promptX = (int)(cx - 0.5 * wt + wi + wg / 2.0) + (table ? 0 : 20);
}

// ---------------------------------------------------------------- puzzle

void MiniGameTroutRoute::InitStartPoint()
{
	// All slots are cleared because GeneratePuzzle calls this again after a failed attempt, whose
	// points must not remain.
	for (TroutRoutePoint& p : m_route)
		p = {-1, -1, TroutRoutePoint::FREE};
	int ex = 0, ey = 0;
	// Picks one of the four sides and then a cell along it, which puts the entry on the edge; a
	// corner can come from either of its two sides. With three columns a draw of 65000 gives
	// column 2.
	switch (Rand(0, 3))
	{
	case 0:
		ex = Rand(0, 65535) % m_columns;
		break;
	case 1:
		ex = Rand(0, 65535) % m_columns;
		ey = m_rows - 1;
		break;
	case 2:
		ey = Rand(0, 65535) % m_rows;
		break;
	default:
		ex = m_columns - 1;
		ey = Rand(0, 65535) % m_rows;
		break;
	}
	// m_steps and the grid size must be set before this call: the entry takes the highest used
	// slot and the route is filled in below it.
	m_route[m_steps] = {ex, ey, TroutRoutePoint::ENTRY};
}

bool MiniGameTroutRoute::IsGetNextPosition(TroutRoutePoint* route, int index, int columns, int rows)
{
	return GridRoute::IsGetNextPosition(*this, route, index, columns, rows);
}

// Builds the puzzle in a fixed order: grid size, step count and rule, chain numbers, route, then
// the remaining cells. Each stage reads what the earlier ones stored.
void MiniGameTroutRoute::GeneratePuzzle()
{
	const int level = m_nCurLevel;
	m_columns = m_rows = level < 21 ? 3 : 4;
	CalculateCoordinate();

	// Level 12 reads row 2: six steps with a difference from 1 to 4. Levels past the end of the
	// table stay on its last row.
	const int* row = k_LEVEL_TABLE[std::min(level / 5, LEVEL_ROWS - 1)];
	const int s = row[0], lo = row[1], hi = row[2];
	m_steps = s;
	int d = Rand(lo, hi);
	// A step of 10 is never asked.
	while (hi >= 10 && d == 10)
		d = Rand(lo, hi);
	// A is the distance between the first and the last chain number; start is first drawn as the
	// lower of the two, whichever way the chain will run.
	const int A = d * s;
	int top, start;
	if (s * hi <= 90)
	{
		top = 99;
		start = Rand(0, level + 1 + A);
	}
	else
	{
		top = 199;
		start = Rand(0, 198 - A);
	}
	m_step = d;
	// A falling chain begins at the upper end, so that it ends on the drawn start and does not
	// drop below 0. With s = 4, d = 2 and a draw of 5 it runs 13, 11, 9, 7, 5, while the rising
	// one runs from 5 to 13.
	if (Rand(0, 1) == 0)
	{
		m_step = -d;
		start += A;
	}
	for (int k = s; k >= 0; --k)
		m_chain[k] = start + (s - k) * m_step;

	// A failed attempt is dropped whole and a new entry drawn, so the code below can count on a
	// route point in each slot from 0 to s.
	do
		InitStartPoint();
	while (!IsGetNextPosition(m_route, s - 1, m_columns, m_rows));
	// Route cells are flagged separately because 0 can be a real chain number and so cannot mark
	// an empty cell in m_grid.
	bool onRoute[GRID_MAX][GRID_MAX] = {};
	for (int k = 0; k <= s; ++k)
	{
		m_grid[m_route[k].y][m_route[k].x] = m_chain[k];
		onRoute[m_route[k].y][m_route[k].x] = true;
	}

	// The other cells: distinct numbers near the chain that are no chain number.
	const int cells = m_columns * m_rows;
	// The candidates are base to base + n - 1. With at least as many as there are cells, enough
	// remain after the chain numbers are skipped: for the chain 5, 7, 9, 11, 13 on nine cells, n
	// is 9 and base 5, which leaves 6, 8, 10 and 12 for the four free cells.
	const int n = std::max(A, cells);
	std::vector<int> list(n);
	for (int i = 0; i < n; ++i)
		list[i] = i;
	// A shuffle from the back, swapping each entry with one at or before it, keeps every offset in
	// the list exactly once.
	for (int i = n - 1; i >= 1; --i)
		std::swap(list[i], list[Rand(0, i)]);
	const int low = std::min(m_chain[0], m_chain[s]);
	const int base = std::max(0, std::min(low - (n - A) / 2, top - n));
	// Runs on across all cells rather than restarting, so a number already placed is not taken
	// again.
	size_t next = 0;
	for (int r = 0; r < m_rows; ++r)
		for (int c = 0; c < m_columns; ++c)
		{
			if (onRoute[r][c])
				continue;
			while (next < list.size() && std::find(m_chain, m_chain + s + 1, base + list[next]) != m_chain + s + 1)
				++next;
			m_grid[r][c] = next < list.size() ? base + list[next++] : base;
		}
	m_current = s;
	m_chosenX = m_chosenY = -1;
	m_timer = 0;
	MiniGameKit::PuzzleTitle(*this, TitleText().c_str(), m_viewportX + m_viewportW / 2,
			(int)((float)m_viewportY + 0.93f * (float)m_viewportH), false);
}

// Visited cells are the route points above m_current, since the route is walked downwards. The
// current cell itself counts as open; the callers ask only about its neighbours.
bool MiniGameTroutRoute::IsOpen(int column, int row) const
{
	if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
		return false;
	for (int k = m_current + 1; k <= m_steps; ++k)
		if (m_route[k].x == column && m_route[k].y == row)
			return false;
	return true;
}

// Compares d with the direction stored in the next route point, which tells how that point is
// reached from the current one. If route[3] holds RIGHT and m_current is 4, d = 1 moves to 3,
// while d = 2 restores 4 and ends the puzzle as wrong. m_current must be at least 1.
void MiniGameTroutRoute::Move(int d)
{
	int x = m_route[m_current].x, y = m_route[m_current].y;
	GridRoute::Step(d, x, y);
	// Kept for DrawPuzzle, which marks this cell when the answer is wrong.
	m_chosenX = x;
	m_chosenY = y;
	--m_current;
	if ((int)m_route[m_current].direction != d)
	{
		++m_current;
		SetAnswerResult(false, CalcAnswerSpeed());
	}
}

// ---------------------------------------------------------------- states

void MiniGameTroutRoute::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	switch (s)
	{
	case MGS_ShowPuzzle:
		m_fZoomScale = 0.0f;
		m_nZoomElementId = 0;
		break;
	case MGS_TutoAnswer:
	{
		const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
		m_nTutoCursorStartX = (int)((float)x + 0.7f * (float)w);
		m_nTutoCursorStartY = (int)((float)y + 0.78f * (float)h);
		m_pTutoCursor->SetPos((float)m_nTutoCursorStartX, (float)m_nTutoCursorStartY);
		if (m_steps >= 1)
		{
			// The first target is the cell after the entry; UpdateOnTutoAnswer sets each later one
			// when the cursor arrives.
			m_chosenX = m_route[m_steps - 1].x;
			m_chosenY = m_route[m_steps - 1].y;
			m_pTutoCursor->DoMoveTo(CellCentreX(m_chosenX), CellCentreY(m_chosenY), 0.24f, false);
		}
		break;
	}
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
}

int MiniGameTroutRoute::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

// Fades the sprite in over 300 ms, with alpha 0.5 at 150 ms. The cap leaves alpha at exactly 1 for
// the states that follow.
int MiniGameTroutRoute::UpdateOnShowPuzzle()
{
	const float a = (float)GameHelper::m_stateLapse / 300.0f;
	m_pSprite->GetRenderFX().m_alpha = std::min(a, 1.0f);
	return a >= 1.0f ? 1 : 0;
}

// Takes at most one move per call, with keys ahead of the pointer, and ends on a wrong move or on
// reaching slot 0.
int MiniGameTroutRoute::UpdateOnAnswer()
{
	if (m_pParticles)
		m_pParticles->Update();
	m_timer += (float)UniqueTimer::GetGameClock().GetIntervalTime();
	int d = TroutRoutePoint::NONE;
	if (IsKeyPressed(KEY_LEFT, GAME_USER_0))
		d = 0;
	else if (IsKeyPressed(KEY_RIGHT, GAME_USER_0))
		d = 1;
	else if (IsKeyPressed(KEY_UP, GAME_USER_0))
		d = 2;
	else if (IsKeyPressed(KEY_DOWN, GAME_USER_0))
		d = 3;
	else if (TouchPad::PointerIsDown())
	{
		const int tx = TouchPad::GetX(), ty = TouchPad::GetY();
		// Only neighbours of the current cell are tested, so a pointer resting on the cell just
		// entered causes no second move. The cell borders are inclusive and the loop has no break:
		// on the corner shared by the right and upper cells, the upper one wins as the later
		// entry.
		for (int dir : {1, 2, 0, 3})
		{
			int x = m_route[m_current].x, y = m_route[m_current].y;
			GridRoute::Step(dir, x, y);
			const int left = m_originX + x * m_cellSize, top = m_originY + y * m_cellSize;
			if (IsOpen(x, y) && tx >= left && tx <= left + m_cellSize && ty >= top && ty <= top + m_cellSize)
			{
				RestartSound();
				d = dir;
			}
		}
	}
	if (d != TroutRoutePoint::NONE)
	{
		Mouse* mouse = MiniGameKit::GetMouse();
		if (mouse && mouse->WasButtonReleased(0))
			RestartSound();
		Move(d);
	}
	// A wrong move puts m_current back above 0, so only a completed route gets here.
	if (m_current <= 0)
	{
		m_current = 0;
		SetAnswerResult(true, CalcAnswerSpeed());
	}
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

// Each finished cursor movement counts as one step and starts the next. With four steps the cursor
// visits slots 3, 2, 1 and 0; the fourth arrival brings m_current to 0 and ends the demonstration.
int MiniGameTroutRoute::UpdateOnTutoAnswer()
{
	if (m_pParticles)
		m_pParticles->Update();
	m_timer += (float)UniqueTimer::GetGameClock().GetIntervalTime();
	TutoCursor& cursor = *m_pTutoCursor;
	if (cursor.IsActionFinished())
	{
		cursor.DoClick(false);
		RestartSound();
		--m_current;
		if (m_current >= 1)
		{
			m_chosenX = m_route[m_current - 1].x;
			m_chosenY = m_route[m_current - 1].y;
			cursor.DoMoveTo(CellCentreX(m_chosenX), CellCentreY(m_chosenY), 0.24f, false);
		}
	}
	if (m_current <= 0)
	{
		m_current = 0;
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		cursor.DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
		return 1;
	}
	return 0;
}

int MiniGameTroutRoute::UpdateOnCheckAnswer()
{
	const unsigned int t = GameHelper::m_stateLapse;
	if (m_pParticles)
		m_pParticles->Update();
	if (m_nAnswerResult == ANSWER_RIGHT)
	{
		// One cell a 100 ms, from the entry cell to the last one.
		const int k = (int)((float)m_steps - (float)t / 100.0f + 1.0f);
		// Truncation keeps k at 0 until the value reaches -1, so four steps end at 600 ms and the
		// goal cell sparkles longer than the others.
		if (k < 0)
			return 1;
		// At t = 0 k is m_steps + 1, a slot beyond the entry; its FREE mark keeps it from
		// emitting.
		if (k < SLOTS && m_route[k].direction != TroutRoutePoint::FREE)
			EmitParticleEffect(k_RouteParticle, CellCentreX(m_route[k].x), CellCentreY(m_route[k].y));
		return 0;
	}
	return t > 300 ? 1 : 0;
}

// Emits two effects at the same spot, the given one and the one numbered two higher.
void MiniGameTroutRoute::EmitParticleEffect(int particle, int x, int y)
{
	const irr::core::vector3df at = MiniGameKit::ScreenToWorld(x, y, 130.0f);
	MiniGameKit::Emit(m_pParticles, particle, at, 8.0f, 12, 5, 80, 20);
	MiniGameKit::Emit(m_pParticles, particle + 2, at, 8.0f, 12, 5, 20, 10);
}

// ---------------------------------------------------------------- drawing

void MiniGameTroutRoute::DrawNumber(int number, int x, int y, bool plainCell, float scale)
{
	NM_ASSERT(number > -1 && number < 1000);
	const float s = scale * m_baseScale;
	const int more = number < 10 ? 0 : number < 100 ? 1 : 2;
	// The starting offset centres the whole number: at s = 1 the digits sit at -5 for one digit, 4
	// and -11 for two, and 12, -3 and -18 for three.
	int c = more == 0 ? -5 : more == 1 ? 4 : 12;
	const int first = plainCell ? k_PlainDigits : k_VisitedDigits;
	int n = number;
	// Digits come off the right end, so 42 paints its 2 first and its 4 to the left of it. The
	// scale is put back after each digit because the cell frames share this sprite.
	for (int i = 0; i <= more; ++i)
	{
		m_pSprite->SetScale(s, s);
		m_pSprite->PaintFrame(first + n % 10, (float)x + (float)c * s, (float)(y - 5), 0);
		m_pSprite->SetScale(m_baseScale, m_baseScale);
		n /= 10;
		c = (int)((float)c - 15.0f * s);
	}
}

// Paints the sign and then the size of the step, because the digit frames carry no sign. A step of
// -12 gives the minus frame and the digits 1 and 2.
void MiniGameTroutRoute::DrawRule(float scale)
{
	const float s = scale * m_baseScale;
	m_pSprite->SetScale(s, s);
	const float y = (float)(int)((float)m_viewportY + 0.93f * (float)m_viewportH);
	const int X = m_promptX;
	m_pSprite->PaintFrame(m_step >= 0 ? k_PlusFrame : k_MinusFrame, (float)(X - 6), y, 0);
	const int v = std::abs(m_step);
	NM_ASSERT(v > -1 && v < 100);
	if (v < 10)
		m_pSprite->PaintFrame(k_VisitedDigits + v, (float)(X + 27), y, 0);
	else
	{
		m_pSprite->PaintFrame(k_VisitedDigits + v / 10, (float)(X + 27), y, 0);
		m_pSprite->PaintFrame(k_VisitedDigits + v % 10, (float)(X + 54), y, 0);
	}
	m_pSprite->SetScale(m_baseScale, m_baseScale);
}

void MiniGameTroutRoute::DrawPuzzle()
{
	const bool wrong = m_nAnswerResult == ANSWER_WRONG;
	for (int r = 0; r < m_rows; ++r)
		for (int c = 0; c < m_columns; ++c)
		{
			const bool marked = wrong && c == m_chosenX && r == m_chosenY;
			m_pSprite->PaintFrame(marked ? k_WrongFrame : k_CellFrame, (float)(m_originX + c * m_cellSize),
					(float)(m_originY + r * m_cellSize), 0);
			DrawNumber(m_grid[r][c], CellCentreX(c), CellCentreY(r), true, 0.8f);
		}
	// Painted after the whole grid so that visited cells cover their plain versions. A wrong move
	// leaves m_current unchanged, so the current cell stays the last one shown as visited.
	for (int k = m_current; k <= m_steps; ++k)
	{
		const TroutRoutePoint& p = m_route[k];
		m_pSprite->PaintFrame(k_VisitedFrame, (float)(m_originX + p.x * m_cellSize),
				(float)(m_originY + p.y * m_cellSize), 0);
		DrawNumber(m_chain[k], CellCentreX(p.x), CellCentreY(p.y), false, 0.8f);
	}
}

void MiniGameTroutRoute::DrawDirect(int column, int row, TroutRoutePoint::Direction d)
{
	const float size = (float)m_cellSize;
	const int X = (int)((float)m_originX + size / 2 + size * (float)column - 10.0f * m_baseScale);
	const int Y = (int)((float)m_originY + size / 2 + size * (float)row - 10.0f * m_baseScale);
	// The distance from the cell centre swings by up to 3 pixels with m_timer, one swing taking
	// about 628 ms. With a base scale of 1 and cells of 100 it is 38.5 plus or minus 3, cut to a
	// whole number.
	const int w = (int)(0.77f * m_baseScale * size * 0.5f + 3.0f * std::sin(m_timer / 100.0f));
	int anim = -1, x = X, y = Y;
	switch (d)
	{
	// The animation numbers follow another order than the Direction values, so each case names its
	// own.
	case TroutRoutePoint::RIGHT:
		anim = 0;
		x += w;
		break;
	case TroutRoutePoint::UP:
		anim = 1;
		y -= w;
		break;
	case TroutRoutePoint::LEFT:
		anim = 2;
		x -= w;
		break;
	case TroutRoutePoint::DOWN:
		anim = 3;
		y += w;
		break;
	default:
		return;
	}
	m_pSprite->SetAnimation(anim, -1);
	m_pSprite->SetPosition(x, y, 0);
	m_pSprite->Draw();
}

void MiniGameTroutRoute::RenderOnCreatePuzzle()
{
	RenderTitleNodes();
	if (!m_bSpriteOk)
		return;
	GFX_Start2DRender();
	DrawRule(0.8f);
	GFX_End2DRender();
}

void MiniGameTroutRoute::RenderOnShowPuzzle()
{
	RenderTitleNodes();
	const float pop = SetZoomInOutLining(1, 0.3f, 160, 0.375f);
	if (!m_bSpriteOk)
		return;
	GFX_Start2DRender();
	DrawPuzzle();
	DrawRule(pop);
	GFX_End2DRender();
}

void MiniGameTroutRoute::RenderOnAnswer()
{
	RenderTitleNodes();
	if (!m_bSpriteOk)
		return;
	GFX_Start2DRender();
	DrawPuzzle();
	DrawRule(1.0f);
	const TroutRoutePoint& c = m_route[m_current];
	// Arrows appear for every open neighbour, not just the right one, so they give no hint of the
	// answer.
	for (int d : {1, 2, 0, 3})
	{
		int x = c.x, y = c.y;
		GridRoute::Step(d, x, y);
		if (IsOpen(x, y))
			DrawDirect(c.x, c.y, (TroutRoutePoint::Direction)d);
	}
	GFX_End2DRender();
}

void MiniGameTroutRoute::RenderOnCheckAnswer()
{
	RenderTitleNodes();
	if (m_bSpriteOk)
	{
		GFX_Start2DRender();
		DrawPuzzle();
		DrawAnswers();
		DrawRule(1.0f);
		GFX_End2DRender();
	}
	// Particles need a 3-D pass of their own, opened after the 2-D bracket has closed, which also
	// lays them over the grid.
	if (m_pParticles)
	{
		GFX_Start3DRender(true, m_pSceneMgr);
		m_pParticles->Render();
		GFX_End3DRender();
	}
}
