/*
 * Builds a random chain of neighbouring squares that ends at a goal, reveals it square by square,
 * then judges the touches that walk it again. m_route is read downwards: slot m_n is the goal and
 * slot 0 the last square to reach, so the reveal index and the player's index both start at m_n
 * and count down. A square's direction is the step that enters it from the slot above, so a touch
 * is judged by comparing directions. CalculateCoordinate() needs the loaded sprite and must run
 * before squares are painted or touches mapped.
 */
#include "MiniGame/MiniGameTravelling.h"

#include "3D/ParticleFXManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/TouchPad.h"
#include "MiniGame/GridRoute.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Utility/Log.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cstdio>

const char* const MiniGameTravelling::k_Sprite = "data/minigames/traveling/minigame_travelling.bsprite";
const char* const MiniGameTravelling::k_Image = "data/minigames/traveling/minigame_travelling.png";

namespace
{
	const int k_Sound = 57;
	const int k_TextName = 82;
	const int k_TextReveal = 219;
	const int k_TextRetrace = 222;
	const int k_TextTutorial = 299;
	//! Particle templates of a square by its direction; each uses three in a row.
	const int k_PARTICLE_BY_DIRECTION[4] = {321, 318, 324, 309};

	unsigned int RealTime()
	{
		return UniqueTimer::GetGameClock().GetRealTime();
	}
}

MiniGameTravelling::MiniGameTravelling()
	: MiniGame("Traveling"), m_n(0), m_revealIdx(0), m_curShowAnswerIdx(0), m_stepTime(1000), m_cellW(45),
	  m_cellH(45), m_originX(50), m_originY(50), m_baseScale(1.0f), m_pulseScale(1.0f), m_spacing(1.27f),
	  m_offsetX(0), m_offsetY(0), m_squeezeX(1.0f), m_squeezeY(1.0f), m_titleText(-1), m_revealTimer(0),
	  m_particleStep(0), m_tutoPhase(0), m_pSprite(nullptr), m_pParticles(nullptr), m_bSpriteOk(false),
	  m_attempts(0)
{
	m_nCurLevel = 2;
	for (TravellingPoint& p : m_route)
		p = {-1, -1, TravellingPoint::FREE};
	for (long long& t : m_reachTime)
		t = -1;
	m_nTutoTextId = k_TextTutorial;
	m_sfx[0] = k_Sound;
	m_nSfxCount = 1;
}

MiniGameTravelling::~MiniGameTravelling()
{
	delete m_pSprite;
	delete m_pParticles;
}

bool MiniGameTravelling::Load()
{
	MiniGame::Load();
	if (m_pSprite)
		return false;
	m_pParticles = MiniGameKit::NewParticles();
	m_pSprite = new AnimObject2D;
	m_bSpriteOk = MiniGameKit::LoadSprite("Traveling", *m_pSprite, k_Sprite, k_Image);
	CalculateCoordinate();
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int ty = (int)((float)y + 0.95f * (float)h);
	const float scale = GetTitleBGScale(m_pTitleFont, GameText(k_TextRetrace), k_TextRetrace, false, -7);
	m_fTitleStretch = scale;
	SetPuzzleTitleBG(x + w / 2, ty, scale, 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	Title(k_TextReveal);
	return true;
}

void MiniGameTravelling::Title(int text)
{
	// The update functions call this each frame, but the text is laid out only on a change. The
	// start value -1 matches no text used here, so the first call gets through.
	if (text == m_titleText)
		return;
	m_titleText = text;
	MiniGameKit::PuzzleTitle(*this, GameText(text), m_viewportX + m_viewportW / 2,
			(int)((float)m_viewportY + 0.95f * (float)m_viewportH), false);
}

void MiniGameTravelling::Resize()
{
	CalculateCoordinate();
}

void MiniGameTravelling::CalculateCoordinate()
{
	if (!m_pSprite)
		return;
	m_baseScale = 1.5f;
	m_squeezeX = m_squeezeY = 1.0f;
	m_pSprite->SetScale(m_baseScale, m_baseScale);
	const int fw = MiniGameKit::FrameWidth(*m_pSprite, BOARD_FRAME);
	const int fh = MiniGameKit::FrameHeight(*m_pSprite, BOARD_FRAME);
	m_offsetX = (fw - 439) / 2;
	m_offsetY = (fh - 353) / 2;
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	m_cellW = 71;
	m_cellH = 72;
	m_originX = (w - fw) / 2 + x + 35;
	m_originY = (h - fh) / 2 + y + 36;
	// A viewport that is too narrow squeezes this axis alone, and the board then starts at its
	// left edge: at half the board's width m_squeezeX is 0.5, the cell 35 wide and the origin 17
	// pixels in.
	if (w < fw)
	{
		m_squeezeX = (float)w / (float)fw;
		m_cellW = (int)(71.0f * m_squeezeX);
		m_originX = m_cellW / 2 + x;
	}
	if (h < fh)
	{
		m_squeezeY = (float)h / (float)fh;
		m_cellH = (int)(72.0f * m_squeezeY);
		m_originY = m_cellH / 2 + y;
	}
	m_pSprite->SetScale(m_baseScale * m_squeezeX, m_baseScale * m_squeezeY);
}

// ---------------------------------------------------------------- puzzle

bool MiniGameTravelling::IsGetNextPosition(TravellingPoint* route, int index, int columns, int rows)
{
	return GridRoute::IsGetNextPosition(*this, route, index, columns, rows);
}

void MiniGameTravelling::GeneratePuzzle()
{
	// Integer arithmetic: level 50 gives a route of 7 and 275 ms a square. The length may not
	// exceed MAX_ANSWERS_COUNT, the size of m_reachTime, and must stay below SLOTS because slot
	// m_n holds the goal.
	m_n = m_nCurLevel * 6 / 100 + 4;
	m_revealIdx = m_n;
	m_curShowAnswerIdx = m_n;
	m_stepTime = 500 - m_nCurLevel * 450 / 100;
	m_revealTimer = 0;
	m_pulseScale = m_baseScale;
	// A failed attempt is made again until the route is whole: the board always has one.
	m_attempts = 0;
	for (;;)
	{
		for (TravellingPoint& p : m_route)
			p = {-1, -1, TravellingPoint::FREE};
		const int gx = Rand(0, 65535) % COLUMNS;
		const int gy = Rand(0, 65535) % ROWS;
		m_route[m_n] = {gx, gy, TravellingPoint::GOAL};
		if (IsGetNextPosition(m_route, m_n - 1, COLUMNS, ROWS))
			break;
		++m_attempts;
	}
	if (m_attempts >= 10)
		Logging::Debug(LogCat::MiniGame, "Traveling: the route took %d attempts\n", m_attempts + 1);
}

TravellingPoint::Direction MiniGameTravelling::StepTo(int column, int row) const
{
	// Tries the four steps from the player's square and returns the one that lands on the touched
	// square. The current square and distant ones match none and give GOAL, which
	// CheckStepAnswer() ignores, so a finger resting on a square just reached counts once.
	const TravellingPoint& c = m_route[m_curShowAnswerIdx];
	for (int d = 0; d < 4; ++d)
	{
		int x = c.x, y = c.y;
		GridRoute::Step(d, x, y);
		if (x == column && y == row)
			return (TravellingPoint::Direction)d;
	}
	return TravellingPoint::GOAL;
}

void MiniGameTravelling::CheckStepAnswer(const TravellingPoint::Direction& d)
{
	if (d == TravellingPoint::GOAL)
		return;
	if (d == TravellingPoint::WRONG)
	{
		SetAnswerResult(false, CalcAnswerSpeed());
		return;
	}
	MiniGameServices::Play(k_Sound, 1);
	// The index moves first so that the entered square can be compared, and moves back if it was
	// wrong, which keeps that square out of DrawRoute(). It must be at least 1 on entry; reaching
	// 0 ends the answer state.
	const int idx = --m_curShowAnswerIdx;
	if (idx >= 0 && idx < MAX_ANSWERS_COUNT)
		m_reachTime[idx] = RealTime();
	if (m_route[idx].direction != d)
	{
		++m_curShowAnswerIdx;
		SetAnswerResult(false, CalcAnswerSpeed());
	}
	else if (idx == 0)
		SetAnswerResult(true, CalcAnswerSpeed());
}

int MiniGameTravelling::SquareX(int x) const
{
	return m_originX + (int)((float)x * (float)m_cellW * m_spacing) + m_offsetX;
}

int MiniGameTravelling::SquareY(int y) const
{
	return m_originY + (int)((float)y * (float)m_cellH * m_spacing) + m_offsetY;
}

bool MiniGameTravelling::SquareAt(int tx, int ty, int& column, int& row) const
{
	const int left = m_originX - m_cellW / 2, top = m_originY - m_cellH / 2;
	const int fw = m_pSprite ? MiniGameKit::FrameWidth(*m_pSprite, BOARD_FRAME) : 0;
	const int fh = m_pSprite ? MiniGameKit::FrameHeight(*m_pSprite, BOARD_FRAME) : 0;
	// The cell sizes are tested because they divide below. On false, column and row keep their old
	// values.
	if (tx < left || ty < top || tx > left + fw || ty > top + fh || m_cellW <= 0 || m_cellH <= 0)
		return false;
	// Reverses SquareX(), measured from the board's left edge: 200 pixels in, with offset 0, gives
	// 209 / 71 / 1.27 = 2.3, so column 2.
	column = (int)((float)((tx - left) + 9 - m_offsetX) / (float)m_cellW / m_spacing);
	row = (int)((float)((ty - top) + 2 - m_offsetY) / (float)m_cellH / m_spacing);
	return true;
}

// ---------------------------------------------------------------- states

void MiniGameTravelling::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	m_tutoPhase = 0;
}

int MiniGameTravelling::UpdateOnCreatePuzzle()
{
	Title(k_TextReveal);
	GeneratePuzzle();
	for (long long& t : m_reachTime)
		t = -1;
	m_particleStep = 0;
	return 1;
}

int MiniGameTravelling::UpdateOnShowPuzzle()
{
	Title(k_TextReveal);
	m_revealTimer += (float)UniqueTimer::GetGameClock().GetIntervalTime();
	// The goal stands alone for one step, then a square appears per step, and the last one also
	// stays for a full step. A route of 7 at 275 ms therefore takes 8 steps, about 2.2 seconds.
	if (m_revealTimer >= (float)m_stepTime)
	{
		m_revealTimer = 0;
		if (m_revealIdx < 1)
		{
			m_curShowAnswerIdx = m_n;
			return 1;
		}
		MiniGameServices::Play(k_Sound, 1);
		--m_revealIdx;
	}
	// The newest square grows from nothing to 1.2 times its size in the first 66% of the step, 181
	// ms of 275, then shrinks to about 1.1 by the end.
	const float u = (float)(int)(0.66f * (float)m_stepTime);
	if (m_revealTimer < u)
		m_pulseScale = m_baseScale * 1.2f * m_revealTimer / u;
	else
		m_pulseScale = m_baseScale * (1.2f - 0.2f * (m_revealTimer - u) / u);
	return 0;
}

int MiniGameTravelling::UpdateOnAnswer()
{
	Title(k_TextRetrace);
	int column = 0, row = 0;
	// The pointer is read as held, not as newly pressed, so the player can slide from square to
	// square.
	if (TouchPad::PointerIsDown() && SquareAt(TouchPad::GetX(), TouchPad::GetY(), column, row))
		CheckStepAnswer(StepTo(column, row));
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameTravelling::UpdateOnTutoAnswer()
{
	Title(k_TextRetrace);
	TutoCursor& cursor = *m_pTutoCursor;
	// Takes off the 9 and 2 pixels that SquareAt() adds, so the cursor points where a touch on
	// that square is read.
	auto point = [this](const TravellingPoint& p, int& px, int& py) {
		px = SquareX(p.x) - 9;
		py = SquareY(p.y) - 2;
	};
	int px = 0, py = 0;
	switch (m_tutoPhase)
	{
	case 0:
		point(m_route[m_curShowAnswerIdx - 1], px, py);
		cursor.DoMoveTo(px, py, 0.3f, false);
		cursor.DoPress(false, false);
		m_tutoPhase = 1;
		break;
	case 1:
		if (!cursor.IsActionFinished())
			break;
		// The square counts as reached once the cursor has arrived. CheckStepAnswer() is not
		// involved; the time set here makes DrawRoute() pop the square in.
		--m_curShowAnswerIdx;
		if (m_curShowAnswerIdx >= 0 && m_curShowAnswerIdx < MAX_ANSWERS_COUNT)
			m_reachTime[m_curShowAnswerIdx] = RealTime();
		if (m_curShowAnswerIdx < 1)
		{
			cursor.DoRealse(false);
			m_tutoPhase = 2;
		}
		else
		{
			point(m_route[m_curShowAnswerIdx - 1], px, py);
			cursor.DoMoveTo(px, py, 0.3f, false);
		}
		break;
	default:
		if (!cursor.IsActionFinished())
			break;
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		cursor.DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.5f, false);
		m_tutoPhase = 0;
		return 1;
	}
	return 0;
}

int MiniGameTravelling::UpdateOnCheckAnswer()
{
	const int t = (int)GameHelper::m_stateLapse;
	if (m_nAnswerResult == ANSWER_RIGHT && t > 300)
	{
		// After 300 ms a square bursts every 70 ms: at 510 ms k is 3. The loop catches up after a
		// long frame, and the 1000 ms limit leaves room for (1000 - 300) / 70 = 10 squares.
		const int k = std::min((t - 300) / 70, m_n);
		for (; m_particleStep <= k; ++m_particleStep)
		{
			if (m_particleStep == 0)
				continue; // the goal
			const TravellingPoint& p = m_route[m_n - m_particleStep];
			const irr::core::vector3df at = MiniGameKit::ScreenToWorld(
					(int)((float)m_originX + (float)m_cellW * (float)p.x * m_spacing + (float)m_offsetX + 10.0f),
					(int)((float)m_originY + m_spacing * (float)m_cellH * (float)p.y + (float)m_offsetY - 10.0f),
					130.0f);
			const int id = k_PARTICLE_BY_DIRECTION[std::min(std::max((int)p.direction, 0), 3)];
			MiniGameKit::Emit(m_pParticles, id, at, 8.0f, 15, 8, 60, 30);
			MiniGameKit::Emit(m_pParticles, id + 1, at, 5.0f, 15, 8, 100, 50);
			MiniGameKit::Emit(m_pParticles, id + 2, at, 13.0f, 15, 8, 30, 10);
		}
	}
	if (m_pParticles)
		m_pParticles->Update();
	if (t > 1000)
	{
		if (m_pParticles)
			m_pParticles->Clean();
		return 1;
	}
	return 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameTravelling::DrawOneSquare(const TravellingPoint& p, bool secondForm, float scale)
{
	// Frames 0 to 3 are the arrows by direction and 4 to 7 their second form. FREE and WRONG keep
	// -1 and paint nothing.
	int frame = -1;
	if (p.direction >= TravellingPoint::LEFT && p.direction <= TravellingPoint::DOWN)
		frame = (int)p.direction + (secondForm ? 4 : 0);
	else if (p.direction == TravellingPoint::GOAL)
		frame = GOAL_FRAME;
	if (frame < 0)
		return;
	m_pSprite->SetScale(scale * m_squeezeX, scale * m_squeezeY);
	const int y = SquareY(p.y) + (p.y <= 2 ? 4 - p.y : 0);
	m_pSprite->PaintFrame(frame, (float)SquareX(p.x), (float)y, 0);
	// The scale stays on the shared sprite and DrawBoard() paints its frame without setting one,
	// so the normal scale is put back.
	m_pSprite->SetScale(m_baseScale * m_squeezeX, m_baseScale * m_squeezeY);
}

void MiniGameTravelling::DrawBoard()
{
	m_pSprite->PaintFrame(BOARD_FRAME, (float)(m_originX - m_cellW / 2), (float)(m_originY - m_cellH / 2), 0);
	DrawOneSquare(m_route[m_n], false, m_baseScale);
}

void MiniGameTravelling::DrawRoute(int count)
{
	NM_ASSERT(count >= 0);
	const unsigned int now = RealTime();
	for (int i = 0; i < count; ++i)
	{
		const int j = m_curShowAnswerIdx + i;
		NM_ASSERT(j < MAX_ANSWERS_COUNT);
		float scale = m_baseScale;
		if (m_reachTime[j] >= 0)
		{
			// Unsigned subtraction keeps the elapsed time right when the millisecond counter
			// wraps. The square grows to 1.2 in 300 ms and settles to 1 in 100 more: 0.6 at 150
			// ms, 1.1 at 350 ms. After that the time is dropped.
			const float e = (float)(long long)(now - (unsigned int)m_reachTime[j]);
			if (e < 300.0f)
				scale = 1.2f * m_baseScale * e / 300.0f;
			else if (e < 400.0f)
				scale = m_baseScale + m_baseScale * 0.2f * (400.0f - e) / 100.0f;
			else
				m_reachTime[j] = -1;
		}
		DrawOneSquare(m_route[j], false, scale);
	}
}

void MiniGameTravelling::RenderOnCreatePuzzle()
{
	if (m_bSpriteOk)
	{
		GFX_Start2DRender();
		m_pSprite->PaintFrame(BOARD_FRAME, (float)(m_originX - m_cellW / 2), (float)(m_originY - m_cellH / 2), 0);
		GFX_End2DRender();
	}
	RenderTitleNodes();
}

void MiniGameTravelling::RenderOnShowPuzzle()
{
	if (m_bSpriteOk)
	{
		GFX_Start2DRender();
		DrawBoard();
		// Only the four latest revealed squares show; the oldest in its second form.
		const int k = RevealedShown();
		// With m_n 7 and m_revealIdx 2, slots 2 to 5 are drawn: slot 2 pulses and slot 5 has the
		// second form.
		for (int i = 0; i < k; ++i)
			DrawOneSquare(m_route[m_revealIdx + i], i == 3, i == 0 ? m_pulseScale : m_baseScale);
		GFX_End2DRender();
	}
	RenderTitleNodes();
}

void MiniGameTravelling::RenderOnAnswer()
{
	if (m_bSpriteOk)
	{
		GFX_Start2DRender();
		DrawBoard();
		DrawRoute(m_n - m_curShowAnswerIdx);
		GFX_End2DRender();
	}
	RenderTitleNodes();
}

void MiniGameTravelling::RenderOnCheckAnswer()
{
	if (m_bSpriteOk)
	{
		GFX_Start2DRender();
		// After a right answer the player's index is 0, so a route of 7 with m_particleStep 4
		// keeps slots 0 to 3: the squares nearest the goal go first. After a wrong answer
		// m_particleStep stays 0.
		DrawBoard();
		// The squares vanish one by one as their particles start.
		DrawRoute(m_n - m_curShowAnswerIdx + 1 - m_particleStep);
		GFX_End2DRender();
	}
	GFX_Start3DRender(true, m_pSceneMgr);
	if (m_pParticles)
		m_pParticles->Render();
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
}
