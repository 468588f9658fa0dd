/*
 * Runs a bouncing contest in which the player names the ball that rises highest. GeneratePuzzle
 * turns the current level into a row of balls with their own launch speeds, records the fastest
 * climber as the right answer and starts each ball at a random point of its motion. The update
 * methods then move the balls through Advance and keep the answer row's touch areas current, while
 * a tap in the air, a tap in the row and the tutorial cursor all end in Pick. Pick judges the
 * choice and freezes the balls, and the check state slides the row away. Load must come before
 * GeneratePuzzle, because it gives each ball the owner its movement reads.
 */
#include "MiniGame/MiniGameBalls.h"

#include "3D/NMStageManager.h"
#include "3D/ParticleFXManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"

#include <algorithm>

using namespace irr;

// {balls, largest horizontal step, gravity, speed row}
const int MiniGameBalls::MINIGAMEBALLS_LEVEL_PARAMS[17][4] = {
	{2, 0, 87, 0}, {2, 1, 87, 1}, {3, 1, 87, 0}, {3, 2, 88, 1}, {3, 2, 87, 0}, {4, 3, 87, 1},
	{4, 4, 87, 0}, {4, 5, 87, 1}, {5, 6, 88, 0}, {5, 8, 87, 1}, {5, 10, 88, 2}, {6, 12, 87, 0},
	{6, 13, 87, 1}, {6, 15, 89, 2}, {7, 18, 89, 0}, {7, 22, 87, 1}, {7, 25, 89, 2},
};
// Each row descends, so a lower index is a faster launch. A puzzle of N balls draws indices 0 to N
// + 1, and the largest N, seven, reaches index 8, the end of a row.
const int MiniGameBalls::k_VYS[3][9] = {
	{56, 51, 46, 41, 37, 32, 28, 25, 23},
	{56, 52, 48, 44, 40, 36, 32, 29, 26},
	{56, 53, 51, 48, 45, 41, 40, 36, 32},
};
const int MiniGameBalls::k_VYS_LEVEL[2] = {56, 23};
const char* const MiniGameBalls::k_Sprite = "data/minigames/balls/minigame_balls.bsprite";
const char* const MiniGameBalls::k_Image = "data/minigames/balls/minigame_balls.png";

namespace
{
	const int k_SndBounce = 16;
	const int k_SndExplode = 17;
	//! The squash of a floor bounce, by frames left.
	const float k_Squash[6][2] = {
		{1.0f, 1.0f}, {0.983051f, 1.103448f}, {1.050847f, 0.827586f}, {1.152542f, 0.655172f},
		{1.050847f, 0.827586f}, {1.0f, 0.931034f}};
	const int k_OffSelectOffsetX = 2;
	const int k_OnSelectOffsetX = 3;
}

// ------------------------------------------------------------------ one ball

Balls::Balls()
	: x(0), y(0), vx(0), vy(0), ax(0), ay(0), index(0), squash(0), bounceVy(0), state(1), alpha(1.0f),
	  fading(false), moving(false), owner(nullptr), baseline(0), scaleX(1.0f), scaleY(1.0f)
{
}

// One step of plain integer motion: the next position is computed first, tested against the
// bounds, and stored only if no bound turns the ball back. Needs owner, and baseline plays no part
// here because y is measured from the floor.
void Balls::UpdateMoving(float dt)
{
	// Speeds are per 1/45 second: a step of 1/30 second gives f = 1.5.
	const float f = dt * 1.5f * 30.0f;
	const int rr = (int)((float)(int)owner->m_halfWidth * owner->m_scaleX);
	// The walls stand three scaled radii inside the viewport, so a radius of 40 keeps centres 120
	// pixels away from either side.
	const int left = owner->m_viewportX + 3 * rr;
	const int right = owner->m_viewportX + owner->m_viewportW - 3 * rr;
	const int top = rr - 400;
	// Positions are pixels times 256; the bounds are pixels.
	const int nx = (int)((float)x + (float)vx * f);
	const int ny = (int)((float)y + (float)vy * f);
	// The sign test matters: a ball already past a wall but heading back must not be turned again,
	// or it would stick there flipping every step. On a turn x keeps its old value for this step.
	if ((nx >> 8) >= right && vx > 0)
		vx = -vx;
	else if ((nx >> 8) <= left && vx < 0)
		vx = -vx;
	else
		x = nx;
	if ((ny >> 8) <= top && vy < 0)
		vy = -vy;
	else if (ny >= 0 && vy > 0)
	{
		// The launch speed is restored rather than the falling speed mirrored, so rounding and
		// uneven frame times can't change a ball's height from one bounce to the next.
		vy = bounceVy;
		y = 0;
		squash = 5;
		MiniGameServices::Stop(k_SndBounce);
		MiniGameServices::Play(k_SndBounce, 1);
	}
	else
		y = ny;
	vx += (int)((float)ax * f);
	// Gravity acts after the move, also on the step of a bounce. With vy = -3008 and ay = 130 the
	// ball rises about 3008 * 3008 / (2 * 0.68 * 130) = 51177 units, roughly 200 pixels.
	vy = (int)((float)vy + (float)ay * f * 0.68f);
	scaleX = scaleY = 1.0f;
	// A bounce sets squash to 5 just above, so row 5 shows on that same step and rows 4 to 1 on
	// the next four. Row 0 is never read.
	if (squash > 0)
	{
		scaleX = k_Squash[squash][0];
		scaleY = k_Squash[squash][1];
		--squash;
	}
}

void Balls::Draw()
{
	AnimObject2D* sprite = owner ? owner->m_pBallAnimObject2D : nullptr;
	if (state == -1 || !sprite)
		return;
	// Advance lets a fading ball's alpha run below zero, so it is brought back into range before
	// use.
	alpha = std::min(1.0f, std::max(0.0f, alpha));
	RenderFX& fx = sprite->GetRenderFX();
	const float keptAlpha = fx.m_alpha;
	// The sprite is shared by all balls and the answer row, so its scale and alpha are saved here
	// and put back at the end.
	const float sx = sprite->GetScaleX(), sy = sprite->GetScaleY();
	fx.m_alpha = alpha;
	sprite->SetScale(scaleX, scaleY);
	sprite->PaintFrame(index + 1, (float)(x >> 8), (float)((y >> 8) + baseline), 0);
	// The faint second copy mirrors the height below the floor line. With baseline 330, ball 0 at
	// 100 pixels up is painted at 230 and its mirror image at 330 + 100 + 60 = 490.
	fx.m_alpha = alpha * 0.1f;
	sprite->PaintFrame(index + 1, (float)(x >> 8), (float)(baseline - (y >> 8) + 6 * index + 60), 0);
	sprite->SetScale(sx, sy);
	fx.m_alpha = keptAlpha;
}

// ------------------------------------------------------------------ minigame

MiniGameBalls::MiniGameBalls()
	: MiniGame("Balls"), m_pBallAnimObject2D(nullptr), m_appearFrames(12), m_halfWidth(0.0f), m_scaleX(1.0f),
	  m_scaleY(1.0f), m_pAnswerList(nullptr), m_ballCount(0), m_allMoving(false), m_answerCount(0),
	  m_scrollOffset(0), m_appearTimer(0), m_pParticles(nullptr), m_tutoStep(0), m_bReleased(false)
{
	m_pBallAnimObject2D = new AnimObject2D;
	m_pAnswerList = new AnswerList(this);
	for (Balls& b : m_balls)
	{
		b.state = 1;
		b.alpha = 1.0f;
		b.scaleX = b.scaleY = 1.0f;
	}
	for (int i = 0; i < MAX_ANSWERS; ++i)
		m_answerSlots[i] = i;
	std::fill(m_used, m_used + MAX_BALLS, false);
	m_nTutoTextId = 309;
	m_sfx[0] = k_SndBounce;
	m_sfx[1] = k_SndExplode;
	m_nSfxCount = 2;
	m_nResultMarkOffsetX = 0;
	m_nResultMarkOffsetY = -55;
}

MiniGameBalls::~MiniGameBalls()
{
	Release();
}

void MiniGameBalls::Release()
{
	// The destructor calls this too, so the flag makes a second call do nothing, the base class's
	// Release included.
	if (m_bReleased)
		return;
	m_bReleased = true;
	delete m_pAnswerList;
	m_pAnswerList = nullptr;
	delete m_pBallAnimObject2D;
	m_pBallAnimObject2D = nullptr;
	delete m_pParticles;
	m_pParticles = nullptr;
	MiniGame::Release();
}

void MiniGameBalls::Resize()
{
	// Sizes are designed for an 854 by 480 screen; these factors also scale the launch speeds and
	// gravity in GeneratePuzzle.
	m_scaleX = (float)m_viewportW / 854.0f;
	m_scaleY = (float)m_viewportH / 480.0f;
	if (m_pBallAnimObject2D)
		m_pBallAnimObject2D->SetScale(m_scaleX, m_scaleY);
}

bool MiniGameBalls::Load()
{
	MiniGame::Load();
	// Without a stage m_pParticles stays null, which the update and draw methods test for.
	if (MiniGameKit::Stage())
	{
		m_pParticles = new ParticleFXManager;
		m_pParticles->Initialize(nullptr);
	}
	MiniGameKit::LoadSprite(*m_pBallAnimObject2D, k_Sprite, k_Image);
	Resize();
	for (Balls& b : m_balls)
		b.owner = this;
	m_allMoving = true;
	m_pSceneMgr->setAmbientLight(video::SColorf(0.627f, 0.627f, 0.627f, 1.0f));

	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int titleY = (int)((float)y + 0.75f * (float)h + 10.0f);
	SetPuzzleTitleBG(x + w / 2, titleY, GetTitleBGScale(m_pTitleFont, nullptr, 229, false, -7), 255);
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(229), x + w / 2, titleY, false);
	SetMiniGameName(MiniGameKit::Text(90), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	return true;
}

// ------------------------------------------------------------------ puzzle

void MiniGameBalls::GeneratePuzzle()
{
	NM_ASSERT(m_pBallAnimObject2D);
	// Must be set before the balls are advanced below, since the walls, the baseline and the touch
	// boxes derive from it.
	m_halfWidth = (float)MiniGameKit::FrameWidth(*m_pBallAnimObject2D, 0) / 2.0f;
	m_scrollOffset = 0;
	m_appearTimer = 0;
	// Spreads the levels over 17 rows: levels 0 to 5 use row 0, level 6 gives 102 / 100 = row 1,
	// and level 99 gives row 16.
	const int* row = MINIGAMEBALLS_LEVEL_PARAMS[m_nCurLevel * 17 / 100];
	const int N = row[0], S = row[1], G = row[2], R = row[3];
	m_ballCount = N;
	m_nRightAnswer = 0;
	std::fill(m_used, m_used + MAX_BALLS, false);

	// Each ball gets an equal lane and starts at its middle: 854 pixels and three balls give lanes
	// of 284 and centres 142, 426 and 710 from the viewport's left edge.
	const int step = m_viewportW / N;
	for (int k = 0; k < N; ++k)
	{
		const int h = Rand(1, S);
		int v;
		if (m_nCurLevel == 0)
		{
			// The first level uses just the two extreme speeds, one for each of its two balls. The
			// redraw loop ends because there are as many speeds as balls.
			int j;
			do
				j = Rand(0, 1);
			while (m_used[j]);
			m_used[j] = true;
			v = k_VYS_LEVEL[j];
		}
		else
		{
			// Redrawing until an unused index comes up keeps any table entry from serving two
			// balls; N + 2 candidates for N balls leave one free each time.
			int j;
			do
				j = Rand(0, N + 1);
			while (m_used[j]);
			m_used[j] = true;
			v = k_VYS[R][j];
		}
		Balls& b = m_balls[k];
		b.x = (m_viewportX + step / 2 + k * step) * 256;
		b.y = 0;
		// Upward is negative. A speed of 56 becomes (int)47.6 = 47, then -3008 at vertical scale
		// 1.
		b.vy = (int)((float)((int)((float)v * 0.85f) * -64) * m_scaleY);
		b.vx = (int)((float)((int)((float)h * 3.5f) * 64) * m_scaleX);
		b.ay = (int)(m_scaleY * (float)G * 1.5f);
		b.ax = 0;
		b.bounceVy = b.vy;
		b.index = k;
		b.state = 1;
		b.fading = false;
		b.alpha = 1.0f;
		b.squash = 0;
		// All balls share one gravity, so the most negative launch speed reaches highest. Index 0
		// is the starting candidate.
		if (k > 0 && b.vy < m_balls[m_nRightAnswer].vy)
			m_nRightAnswer = k;
	}
	m_allMoving = true;
	for (int k = 0; k < N; ++k)
		m_balls[k].moving = true;
	// Each ball starts at its own phase.
	for (int k = 0; k < N; ++k)
	{
		// Up to 200 steps of 1/30 second run at once, which spreads the balls over their bounces
		// instead of launching them together.
		const int s = Rand(0, 200);
		for (int i = 0; i < s; ++i)
			if (m_balls[k].moving)
			{
				m_balls[k].baseline = (int)(2.0f * m_halfWidth) + 250;
				m_balls[k].UpdateMoving(1.0f / 30.0f);
			}
	}
	m_answerCount = std::min(N, (int)MAX_ANSWERS);
	m_nDefaultFocusIdx = (m_answerCount - 1) / 2;
	for (int i = 0; i < MAX_ANSWERS; ++i)
		m_answerSlots[i] = i;
	m_pAnswerList->SetAnswerCount(m_answerCount);
	m_nFocusIdx = -1;
}

// A ball either moves or fades in a step, not both. Fading takes 2 per second off alpha, so a
// picked ball is gone after half a second.
void MiniGameBalls::Advance(float dt)
{
	for (int k = 0; k < m_ballCount; ++k)
	{
		Balls& b = m_balls[k];
		if (b.state == -1)
			continue;
		if (b.moving)
		{
			b.baseline = (int)(2.0f * m_halfWidth) + 250;
			b.UpdateMoving(dt);
		}
		else if (b.fading)
			b.alpha -= 2.0f * dt;
	}
}

int MiniGameBalls::SelectInTheAir()
{
	if (!(m_nInputFlags & 2))
		return -1;
	// Clears the highlight on each call, even when nothing was released.
	m_nFocusIdx = -1;
	Mouse* mouse = MiniGameKit::GetMouse();
	if (!mouse || !mouse->WasButtonReleased(0))
		return -1;
	const int mx = mouse->GetCursorX(), my = mouse->GetCursorY();
	// The box reaches 1.25 half widths to the sides and above, and twice that below the centre. A
	// half width of 41 gives d = 51, a box 102 wide and 153 high. Where boxes overlap, the lowest
	// index wins.
	const int d = (int)(m_halfWidth * 0.75f / 0.6f);
	for (int k = 0; k < m_ballCount; ++k)
	{
		const Balls& b = m_balls[k];
		const int bx = b.x >> 8, by = (b.y >> 8) + b.baseline;
		if (bx - d <= mx && mx <= bx + d && by - d <= my && my <= by + 2 * d)
			return k;
	}
	return -1;
}

irr::core::rect<int> MiniGameBalls::AnswerRect(int i, bool withScroll) const
{
	// The row is centred on the viewport. With a half width of 40 and three answers the spacing is
	// 120, and an 854 wide viewport puts them at 307, 427 and 547.
	const int spacing = (int)(3.0f * m_halfWidth);
	const int x = m_viewportX + m_viewportW / 2 - (m_answerCount - 1) * spacing / 2 + (withScroll ? m_scrollOffset : 0)
		+ i * spacing;
	const int y = (int)((float)(m_viewportY + m_viewportH) - 2.0f * m_halfWidth) + 20;
	const int w = m_pBallAnimObject2D ? MiniGameKit::FrameWidth(*m_pBallAnimObject2D, 1) : 0;
	const int h = m_pBallAnimObject2D ? MiniGameKit::FrameHeight(*m_pBallAnimObject2D, 1) : 0;
	return core::rect<int>(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
}

void MiniGameBalls::UpdateAnswerRow(bool withScroll)
{
	// Time here is counted in calls: 12 calls of 25 reach 300, and the touch areas are first set
	// on the call after that.
	if (m_appearTimer < 300)
	{
		m_appearTimer += 300 / m_appearFrames;
		return;
	}
	for (int i = 0; i < m_answerCount; ++i)
	{
		core::rect<int> r = AnswerRect(i, withScroll);
		m_pAnswerList->SetAnswerRect(i, r);
	}
}

// The index serves as both ball and answer position, which works because m_answerSlots maps each
// position to itself.
void MiniGameBalls::Pick(int sel, bool tutorial)
{
	MiniGameServices::Play(k_SndExplode, 1);
	m_nFocusIdx = sel;
	Balls& b = m_balls[sel];
	b.fading = true;
	b.alpha = 1.0f;
	if (tutorial || m_answerSlots[sel] == m_nRightAnswer)
	{
		SetAnswerResult(true, tutorial ? ANSWER_SPEED_NORMAL : CalcAnswerSpeed());
		MiniGameKit::EmitBurst(m_pParticles, 309 + 3 * sel,
				MiniGameKit::ScreenToWorld((b.x >> 8) + 15, (b.y >> 8) + 300, 130.0f));
	}
	else
		SetAnswerResult(false, CalcAnswerSpeed());
	// One last step is taken while the balls still move; the picked one starts to fade with the
	// next Advance.
	Advance((float)gRealTimeInterval / 1000.0f);
	// They all freeze in the air; the picked one fades out.
	m_allMoving = false;
	for (int k = 0; k < m_ballCount; ++k)
		m_balls[k].moving = false;
}

// ------------------------------------------------------------------ drawing

void MiniGameBalls::DrawAnswers()
{
	if (!m_pBallAnimObject2D)
		return;
	AnimObject2D& s = *m_pBallAnimObject2D;
	// The row fades in with the timer: 75 of 300 gives a quarter alpha.
	const bool appearing = m_appearTimer < 300;
	const float keptAlpha = s.GetRenderFX().m_alpha;
	if (appearing)
		s.GetRenderFX().m_alpha = (float)m_appearTimer / 300.0f;
	const int selected = m_nFocusIdx;
	for (int i = 0; i < m_answerCount; ++i)
	{
		const core::rect<int> r = AnswerRect(i, true);
		const int x = r.getCenter().X, y = r.getCenter().Y;
		const bool on = i == selected;
		if (on)
		{
			// The chosen ball is drawn a fifth larger, and scale and pulse are undone after it so
			// the next answers are unaffected.
			s.SetScale(1.2f * m_scaleX, 1.2f * m_scaleY);
			if (!appearing && m_curState == MGS_CheckAnswer)
				GameHelper::SetPulse(s.GetRenderFX(), 100, 0);
		}
		s.PaintFrame(m_answerSlots[i] + 1, (float)(x + (on ? k_OnSelectOffsetX : k_OffSelectOffsetX)), (float)y, 0);
		if (on)
		{
			GameHelper::ResetPulse(s.GetRenderFX());
			s.SetScale(m_scaleX, m_scaleY);
		}
	}
	s.GetRenderFX().m_alpha = keptAlpha;
}

void MiniGameBalls::DrawBallsAndAnswers(bool particles)
{
	// The flat pass comes first, so titles and particles are drawn over the balls.
	GFX_Start2DRender();
	for (int k = 0; k < m_ballCount; ++k)
		m_balls[k].Draw();
	DrawAnswers();
	GFX_End2DRender();
	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	if (particles && m_pParticles)
		m_pParticles->Render();
	GFX_End3DRender();
}

void MiniGameBalls::RenderOnCreatePuzzle()
{
	MiniGameKit::DrawTitles(*this);
}

void MiniGameBalls::RenderOnShowPuzzle()
{
	DrawBallsAndAnswers(false);
}

void MiniGameBalls::RenderOnAnswer()
{
	DrawBallsAndAnswers(true);
}

// ------------------------------------------------------------------ states

void MiniGameBalls::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	m_tutoStep = 0;
	if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	else if (s == MGS_TutoAnswer)
	{
		// The areas are set at once instead of waiting for the row's fade-in, before the cursor is
		// sent to the right one.
		for (int i = 0; i < m_answerCount; ++i)
		{
			core::rect<int> r = AnswerRect(i, false);
			m_pAnswerList->SetAnswerRect(i, r);
		}
		const core::rect<int> r = AnswerRect(m_nRightAnswer, false);
		m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.24f, false);
	}
}

int MiniGameBalls::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameBalls::UpdateOnShowPuzzle()
{
	UpdateAnswerRow(true);
	return 1;
}

int MiniGameBalls::UpdateOnAnswer()
{
	if (m_pParticles)
		m_pParticles->Update();
	UpdateAnswerRow(true);
	if (m_nAnswerResult == ANSWER_NONE)
	{
		// A ball in the air takes precedence over the answer row. The result check above allows
		// just one pick per puzzle.
		int sel = SelectInTheAir();
		if (sel == -1)
			sel = m_pAnswerList->GetSelectedIndex();
		if (sel != -1)
			Pick(sel, false);
	}
	Advance((float)gRealTimeInterval / 1000.0f);
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameBalls::UpdateOnTutoAnswer()
{
	UpdateAnswerRow(false);
	if (m_tutoStep == 0)
	{
		// Step 0 waits for the cursor to arrive and then clicks; step 1 waits for the click to end
		// before picking.
		if (m_pTutoCursor->IsActionFinished())
		{
			m_pTutoCursor->DoClick(false);
			m_tutoStep = 1;
		}
	}
	else if (m_pTutoCursor->IsActionFinished())
	{
		m_pAnswerList->SetSelectedIndex(m_nRightAnswer);
		Pick(m_nRightAnswer, true);
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
		return 1;
	}
	Advance((float)gRealTimeInterval / 1000.0f);
	return 0;
}

int MiniGameBalls::UpdateOnCheckAnswer()
{
	Advance((float)gRealTimeInterval / 1000.0f);
	if (m_pParticles)
		m_pParticles->Update();
	UpdateAnswerRow(true);
	// After 300 ms the row slides right at 2 pixels per millisecond, so an 854 pixel viewport
	// takes about 428 ms to clear and end the state.
	if (GameHelper::m_stateLapse > 300)
		m_scrollOffset += 2 * gRealTimeInterval;
	return m_scrollOffset > m_viewportW ? 1 : 0;
}
