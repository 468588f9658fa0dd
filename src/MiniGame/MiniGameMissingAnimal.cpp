/*
 * Shows one to five animals of six kinds and asks which button carries a kind that is not among
 * them, while a circle of light travels over the scene. GeneratePuzzle draws the animals, buttons
 * and spots for the level and has SetZCircle lay out the circle's closed track. UpdateZCircle
 * moves the circle and advances m_timer, which the fade-in and the answer also rely on, so it goes
 * back to 0 between phases. Animal kind k is scene node k, and its button is node BUTTON_NODE + k.
 */
#include "MiniGame/MiniGameMissingAnimal.h"

#include "3D/NMStageManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/TutoCursor.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>

using namespace irr;

const char* const MiniGameMissingAnimal::k_ANIMAL_MESH_NAME[KINDS] = {
	"data/minigames/missinganimal/deer.x",
	"data/minigames/missinganimal/hedgehong.x",
	"data/minigames/missinganimal/monkey.x",
	"data/minigames/missinganimal/rabbit.x",
	"data/minigames/missinganimal/racoon.x",
	"data/minigames/missinganimal/squirrel.x",
};

const char* const MiniGameMissingAnimal::k_BUTTON_MESH_NAME[KINDS] = {
	"data/minigames/missinganimal/button_deer.x",
	"data/minigames/missinganimal/button_hedgehog.x",
	"data/minigames/missinganimal/button_monkey.x",
	"data/minigames/missinganimal/button_rabbit.x",
	"data/minigames/missinganimal/button_racoon.x",
	"data/minigames/missinganimal/button_squirrel.x",
};

namespace
{
	const char* const k_Sprite = "data/minigames/missinganimal/missinganimal.bsprite";
	const char* const k_Image = "data/minigames/missinganimal/missinganimal.png";
	// First level of each band. The row of k_LEVEL_DATA with the same index gives the number of
	// animals, the starting size factor and the factor applied per further level.
	const int k_LEVEL_CRITICAL[7] = {0, 6, 15, 33, 50, 66, 80};
	const float k_LEVEL_DATA[7][3] = {
		{1, 1.5f, 0.99f}, {2, 1.5f, 0.99f}, {3, 1.4f, 0.99f}, {4, 1.3f, 0.99f}, {5, 1.2f, 0.99f},
		{4, 1.0f, 0.99f}, {5, 0.87f, 0.99f}};
	const int k_ButtonY = 417;
}

MiniGameMissingAnimal::MiniGameMissingAnimal()
	: MiniGame("MissingAnimal"), m_animals(1), m_speed(1.5f), m_radius(120), m_circleX(0), m_circleY(0),
	  m_timer(0), m_buttonOffset(0), m_buttonOffsetNext(0), m_tutoPhase(0), m_depth(500.0f), m_baseSize(120),
	  m_bSpotsMade(false), m_bBorderMade(false), m_pSprite(nullptr), m_pAnswerList(nullptr)
{
	for (int i = 0; i < 5; ++i)
		m_shown[i] = m_spots[i] = 0;
	for (int i = 0; i < 3; ++i)
		m_answerKinds[i] = 0;
	for (auto& p : m_track)
		p[0] = p[1] = 0.0f;
	m_nResultMarkOffsetX = 200;
	m_nResultMarkOffsetY = -50;
	m_nTutoTextId = 306;
	m_pAnswerList = new AnswerList(this);
}

MiniGameMissingAnimal::~MiniGameMissingAnimal()
{
	delete m_pSprite;
	delete m_pAnswerList;
	MiniGameKit::RemoveNodes(m_pSceneMgr, 0, KINDS - 1);
}

bool MiniGameMissingAnimal::Load()
{
	MiniGame::Load();
	m_pSprite = new AnimObject2D;
	MiniGameKit::LoadSprite(*m_pSprite, k_Sprite, k_Image);
	for (int k = 0; k < KINDS; ++k)
	{
		scene::IAnimatedMeshSceneNode* node =
				static_cast<scene::IAnimatedMeshSceneNode*>(MiniGameKit::AddMeshNode(k_ANIMAL_MESH_NAME[k], k, true));
		if (!node)
			continue;
		node->setVisible(false);
		node->setScale(core::vector3df(8.33f, 8.33f, 8.33f));
		node->setAnimationSpeed(4800.0f);
		node->setLoopMode(true);
	}
	if (scene::ICameraSceneNode* camera = m_pSceneMgr->getActiveCamera())
		camera->setFOV(1.2566371f);
	for (int k = 0; k < KINDS; ++k)
	{
		scene::ISceneNode* node = MiniGameKit::AddMeshNode(k_BUTTON_MESH_NAME[k], BUTTON_NODE + k, false);
		if (!node)
			continue;
		node->setVisible(true);
		// GeneratePuzzle multiplies the button's bounding box by the same 10 to size the touch
		// areas.
		node->setScale(core::vector3df(10.0f, 10.0f, 10.0f));
	}
	ComputeCameraZ();

	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int titleY = (int)((float)y + 0.69f * (float)h);
	const float scale = GetTitleBGScale(m_pTitleFont, nullptr, 228, false, -7);
	SetPuzzleTitleBG(CentreX(), titleY, scale, 255);
	SetMiniGameName(MiniGameKit::Text(89), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(228), CentreX(), titleY, false);
	return true;
}

// ------------------------------------------------------------------ puzzle

int MiniGameMissingAnimal::ButtonX(int i) const
{
	// Buttons are one sprite frame width apart and centred as a group: with width 150, three stand
	// at -150, 0 and 150 from the centre, two at -75 and 75.
	const int w0 = m_pSprite ? MiniGameKit::FrameWidth(*m_pSprite, 0) : 0;
	return CentreX() - w0 * (m_nAnswerCount - 1) / 2 + i * w0;
}

void MiniGameMissingAnimal::GeneratePuzzle()
{
	const int level = m_nCurLevel;
	int band = 0;
	// The last band whose first level is reached wins. Level 20 falls in band 2: three animals,
	// m_speed 1.4 * 0.99^5 = 1.331 and a radius of 106.
	for (int i = 0; i < 7; ++i)
		if (k_LEVEL_CRITICAL[i] <= level)
			band = i;
	m_animals = (int)k_LEVEL_DATA[band][0];
	m_speed = (float)((double)k_LEVEL_DATA[band][1] * std::pow((double)k_LEVEL_DATA[band][2], level - k_LEVEL_CRITICAL[band]));
	// m_speed sets the pace through the radius: a smaller circle has a shorter lap in
	// UpdateZCircle.
	m_radius = (int)(m_speed * 80.0f);
	// The buttons other than the right one show animals in play, so a single animal allows just
	// one of them.
	m_nAnswerCount = m_animals < 2 ? 2 : 3;
	const int count = m_nAnswerCount;

	int kinds[KINDS] = {0, 1, 2, 3, 4, 5};
	int* pool = kinds;
	int* out = m_shown;
	GameHelper::RandNoOverlap(pool, out, KINDS, m_animals);

	int shown[5];
	// The draw works on a copy because m_shown[i] has to stay paired with m_spots[i].
	std::copy(m_shown, m_shown + m_animals, shown);
	int* shownPool = shown;
	int* buttons = m_answerKinds;
	GameHelper::RandNoOverlap(shownPool, buttons, m_animals, count - 1);
	const int r = Rand(0, count - 1);
	// Frees slot r by moving its kind to the last slot, then fills it with an absent kind; this
	// counts on the first draw leaving the undrawn kinds at the front of the array. With buttons 4
	// and 1, r = 0 and absent kind 5, the result is 5, 1, 4.
	m_answerKinds[count - 1] = m_answerKinds[r];
	m_answerKinds[r] = kinds[Rand(0, 5 - m_animals)];
	m_nRightAnswer = r;

	int places[KINDS] = {0, 1, 2, 3, 4, 5};
	int* spotPool = places;
	int* spots = m_spots;
	GameHelper::RandNoOverlap(spotPool, spots, KINDS, m_animals);

	m_circleX = (float)CentreX();
	m_circleY = (float)(CentreY() - 50);
	ResetAnimal();
	m_pAnswerList->SetAnswerCount(count);

	float bw = 0.0f, bh = 0.0f;
	if (scene::ISceneNode* first = MiniGameKit::GetNode(BUTTON_NODE))
	{
		const core::vector3df e = first->getBoundingBox().getExtent() * 10.0f;
		bw = e.X;
		bh = e.Y;
	}
	for (int i = 0; i < count; ++i)
	{
		const int x = ButtonX(i);
		core::rect<int> rect((int)((float)x - bw / 2), (int)((float)k_ButtonY - bh / 2),
				(int)((float)x + bw - bw / 2), (int)((float)k_ButtonY - bh / 2 + bh));
		m_pAnswerList->SetAnswerRect(i, rect);
	}
	m_buttonOffset = 0;
	m_nGivenAnswer = -1;
	// The track depends on the full radius, so it is laid out before AnswerFadeIn shrinks
	// m_radius.
	SetZCircle();
	m_timer = 0;
}

void MiniGameMissingAnimal::ResetAnimal()
{
	m_depth = 500.0f;
	if (!m_bSpotsMade)
	{
		m_bSpotsMade = true;
		const int cx = CentreX(), cy = CentreY();
		// Offsets from the centre: two rows of three, the second shifted half a spacing to the
		// left.
		const int narrow[KINDS][2] = {{-45, -10}, {15, -10}, {75, -10}, {-75, 50}, {-15, 50}, {45, 50}};
		const int wide[KINDS][2] = {{-60, -10}, {20, -10}, {100, -10}, {-100, 50}, {-20, 50}, {60, 50}};
		for (int k = 0; k < KINDS; ++k)
		{
			m_spotTable[0][k][0] = cx + narrow[k][0];
			m_spotTable[0][k][1] = cy + narrow[k][1];
			m_spotTable[1][k][0] = cx + wide[k][0];
			m_spotTable[1][k][1] = cy + wide[k][1];
		}
		// Other widths take the 854-wide spots.
		const int set = m_nScreenVariant == 0 ? 0 : 1;
		for (int k = 0; k < KINDS; ++k)
			m_puzzlePos3D[k] = MiniGameKit::ScreenToWorld(m_spotTable[set][k][0], m_spotTable[set][k][1], m_depth);
	}
	for (int k = 0; k < KINDS; ++k)
		if (scene::ISceneNode* node = MiniGameKit::GetNode(k))
			node->setVisible(false);
	for (int i = 0; i < m_animals; ++i)
		if (scene::ISceneNode* node = MiniGameKit::GetNode(m_shown[i]))
		{
			node->setVisible(true);
			node->setPosition(m_puzzlePos3D[m_spots[i]]);
		}
}

void MiniGameMissingAnimal::SetZCircle()
{
	const int cy = m_viewportY + m_viewportH / 2;
	if (!m_bBorderMade)
	{
		m_bBorderMade = true;
		const int w = m_viewportW;
		const int side = m_nScreenVariant == 0 ? 150 : (m_nScreenVariant == 1 ? 200 : 50);
		m_border[0] = side;
		m_border[1] = w - side;
		m_border[2] = cy - 75;
		m_border[3] = cy - 25;
	}
	// The track is widened by what the circle lost in radius, so its rim reaches the same limits.
	// With base 120, radius 106 and a left border of 150 it starts at 136, and 136 - 106 equals
	// 150 - 120.
	const int d = m_baseSize - m_radius;
	const int left = m_border[0] - d, right = m_border[1] + d, top = m_border[2] - d, bottom = m_border[3] + d;
	const int half = (bottom - top) / 2;
	const int mid = top + half;
	const unsigned span = (unsigned)(right - left);
	// The points form a closed loop: 0 to 31 run left to right on half a sine wave, the rest run
	// back on the opposite half. Point 16 lies midway at mid + half, point 48 midway at mid -
	// half.
	for (int i = 0; i < TRACK_POINTS; ++i)
	{
		if (i < 32)
		{
			m_track[i][0] = (float)(left + (int)(((unsigned)i * span) >> 5));
			m_track[i][1] = (float)mid + (float)half * std::sin(2.0f * core::PI * (float)i / 64.0f);
		}
		else
		{
			m_track[i][0] = (float)(right - (int)(((unsigned)(i - 32) * span) >> 5));
			m_track[i][1] = (float)mid - (float)half * std::sin(2.0f * core::PI * (float)(64 - i) / 64.0f);
		}
	}
}

void MiniGameMissingAnimal::UpdateZCircle()
{
	// The length of a lap: radius 120 gives 4950, radius 80 gives 3300.
	const int P = (int)((float)m_radius * 3300.0f / 80.0f);
	// No period while the light has no size (the first fade-in frames): it stays put.
	if (P > 0)
	{
		// Starting a quarter lap in puts the circle at point 16, the horizontal middle, when
		// m_timer is 0. The clamp below is for the end of a lap, where rounding can reach 64.
		const float phase = (float)((P / 4 + m_timer) % P) / (float)P;
		const int index = std::min(TRACK_POINTS - 1, (int)(phase * 64.0f + 0.5f));
		m_circleX = m_track[index][0];
		m_circleY = m_track[index][1];
	}
	m_timer += (int)UniqueTimer::GetGameClock().GetIntervalTime();
}

void MiniGameMissingAnimal::SetButtonsAlpha(float base)
{
	for (int k = 0; k < KINDS; ++k)
		MiniGameKit::SetAlpha(MiniGameKit::GetNode(BUTTON_NODE + k), base + 0.0015f * (float)k);
}

// Opens the circle from nothing to its full radius over 330 while the buttons appear; at 165 both
// are halfway. The circle is held at the centre, replacing the place UpdateZCircle has just given
// it.
void MiniGameMissingAnimal::AnswerFadeIn()
{
	const float f = m_timer < 330 ? (float)m_timer / 330.0f : 1.0f;
	SetButtonsAlpha(f);
	m_circleX = (float)CentreX();
	m_circleY = (float)(CentreY() - 50);
	m_radius = (int)((float)(int)(80.0f * m_speed) * f);
}

void MiniGameMissingAnimal::UpdateAnswersPos()
{
	const int w0 = m_pSprite ? MiniGameKit::FrameWidth(*m_pSprite, 0) : 0;
	for (int i = 0; i < m_nAnswerCount; ++i)
	{
		scene::ISceneNode* node = MiniGameKit::GetNode(BUTTON_NODE + m_answerKinds[i]);
		if (!node)
			continue;
		// Where the button is touched: the point of the design space at its depth.
		const int x = m_buttonOffset + CentreX() - w0 * (m_nAnswerCount - 1) / 2 + i * w0;
		// ButtonX's formula plus m_buttonOffset. The touch areas leave the offset out, so they
		// match the buttons while it is 0.
		node->setPosition(MiniGameKit::ScreenToWorld(x, k_ButtonY, 500.0f));
	}
}

// ------------------------------------------------------------------ drawing

void MiniGameMissingAnimal::DrawAnswers()
{
	for (int i = 0; i < m_nAnswerCount; ++i)
	{
		scene::ISceneNode* node = MiniGameKit::GetNode(BUTTON_NODE + m_answerKinds[i]);
		if (!node)
			continue;
		const bool pulse = m_curState == MGS_CheckAnswer && i == m_nGivenAnswer && m_timer <= 329;
		if (pulse)
			GameHelper::SetPulse(node, 100);
		node->render();
		if (pulse)
			GameHelper::ResetPulse(node);
	}
}

// The order decides what covers what: animals and buttons in 3D, then the circle, the stage
// foreground and the titles last.
void MiniGameMissingAnimal::DrawPuzzle()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	for (int k = 0; k < KINDS; ++k)
	{
		scene::ISceneNode* node = MiniGameKit::GetNode(k);
		if (node && node->isVisible())
			node->render();
	}
	DrawAnswers();
	GFX_End3DRender();

	GFX_Start2DRender();
	if (Graphics* gfx = Root::GetSingleton().m_pGraphics)
		gfx->Draw2DPolygon(ScreenWiiToIphone(core::position2d<int>((int)(m_circleX + 0.5f), (int)(m_circleY + 0.5f))),
				(float)m_radius, video::SColor(0x05FFFFFF), 32, 0.1f, true, 2);
	GFX_End2DRender();
	if (NMStageManager::msSingleton)
		NMStageManager::msSingleton->RenderStageForeGround();

	MiniGameKit::DrawTitles(*this);
}

void MiniGameMissingAnimal::RenderOnCheckAnswer()
{
	GFX_Start2DRender();
	DrawPuzzle();
	GFX_End2DRender();
}

// ------------------------------------------------------------------ states

void MiniGameMissingAnimal::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	m_tutoPhase = 0;
}

int MiniGameMissingAnimal::UpdateOnCreatePuzzle()
{
	m_buttonOffset = 0;
	m_buttonOffsetNext = 0;
	GeneratePuzzle();
	return 1;
}

int MiniGameMissingAnimal::UpdateOnShowPuzzle()
{
	UpdateAnswersPos();
	// Has to precede AnswerFadeIn, which reads the m_timer advanced here and moves the circle back
	// to the centre.
	UpdateZCircle();
	AnswerFadeIn();
	if (m_timer > 330)
	{
		m_timer = 0;
		return 1;
	}
	return 0;
}

int MiniGameMissingAnimal::UpdateOnAnswer()
{
	UpdateZCircle();
	UpdateAnswersPos();
	const int sel = m_pAnswerList->GetSelectedIndex();
	// Testing for ANSWER_NONE lets just the first touch count. m_timer restarts for the pulse, the
	// growing light and the fade of the check phase.
	if (sel >= 0 && m_nAnswerResult == ANSWER_NONE)
	{
		m_nGivenAnswer = sel;
		SetAnswerResult(sel == m_nRightAnswer, CalcAnswerSpeed());
		m_timer = 0;
	}
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameMissingAnimal::UpdateOnTutoAnswer()
{
	UpdateZCircle();
	UpdateAnswersPos();
	if (m_tutoPhase == 0)
	{
		if (GameHelper::m_stateLapse > 1000)
		{
			const core::rect<int>& r = m_pAnswerList->GetAnswerRect(m_nRightAnswer);
			// Move and click are ordered together and the selection is set at once, but the result
			// waits until the cursor has finished.
			m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.8f, false);
			m_pTutoCursor->DoClick(false);
			m_pAnswerList->SetSelectedIndex(m_nRightAnswer);
			m_nGivenAnswer = m_nRightAnswer;
			m_tutoPhase = 1;
		}
	}
	else if (m_tutoPhase == 1 && m_nAnswerResult == ANSWER_NONE && m_pTutoCursor->IsActionFinished())
	{
		SetAnswerResult(true, CalcAnswerSpeed());
		m_timer = 0;
	}
	if (m_nAnswerResult != ANSWER_NONE)
	{
		m_tutoPhase = 0;
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
		return 1;
	}
	return 0;
}

void MiniGameMissingAnimal::UpdateLightOnCheckAnswer()
{
	m_circleX = (float)CentreX();
	m_circleY = (float)(CentreY() - 50);
	m_timer += (int)UniqueTimer::GetGameClock().GetIntervalTime();
	// The radius grows by about 400 within 330 whatever the level: with m_speed 1.5, 120 is
	// multiplied by up to 1 + 5 / 1.5 and ends near 520.
	const float a = 5.0f / m_speed;
	const float b = std::min((float)m_timer * a / 330.0f, a);
	m_radius = (int)((float)(int)(80.0f * m_speed) * (b + 1.0f));
}

int MiniGameMissingAnimal::UpdateOnCheckAnswer()
{
	// Full up to 330, then falling to 0 at 825, with about 0.5 at 578. m_timer is advanced
	// afterwards, in UpdateLightOnCheckAnswer, while the phase itself ends by the state clock.
	SetButtonsAlpha(m_timer < 331 ? 1.0f : (float)(825 - m_timer) / 495.0f);
	UpdateLightOnCheckAnswer();
	return GameHelper::m_stateLapse > 1000 ? 1 : 0;
}
