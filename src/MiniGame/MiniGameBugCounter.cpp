/*
 * Shows a swarm of insects of five kinds and asks how many there are of one kind, offering three
 * buttons that carry triangle figures as answers. GeneratePuzzle picks the counts and kinds, wakes
 * insects from a fixed pool, places the buttons and has SetTriangles choose the figures. MoveBugs
 * then drives every active insect in the show, answer, tutorial and check states, and the render
 * methods layer title, insects, icon, buttons and figures. Load must run first, since it creates
 * the scene nodes and reads the figures. Where nothing can be drawn the nodes stay null and the
 * logic runs on without them.
 */
#include "MiniGame/MiniGameBugCounter.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Lang.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace irr;

const char* const MiniGameBugCounter::k_BugSprite = "data/minigames/catchfly/bugs.bsprite";
const char* const MiniGameBugCounter::k_BugImage = "data/minigames/catchfly/bugs.png";
const char* const MiniGameBugCounter::k_ButtonSprite = "data/minigames/bugcounter/bugcounter.bsprite";
const char* const MiniGameBugCounter::k_ButtonImage = "data/minigames/bugcounter/bugcounter.png";
const char* const MiniGameBugCounter::k_FigureFile = "data/minigames/triangles/trianglelevels.xml";
// Each row holds the first level it applies to, the number of insects, and the smallest and
// largest count of the asked kind. Levels 13 to 22 show 5 insects, 2 or 3 of them asked. The first
// column must ascend for LevelRow to work.
const int MiniGameBugCounter::k_LEVEL_ANIMAL[8][4] = {
	{1, 3, 1, 2}, {6, 4, 1, 3}, {13, 5, 2, 3}, {23, 6, 2, 4}, {37, 7, 2, 5}, {53, 8, 3, 5}, {71, 9, 3, 6}, {87, 10, 4, 6},
};
// Counts up with each node created, so no two of them get the same id.
int MiniGameBugCounter::s_3dObjectStartNodeId = 0;

namespace
{
	const wchar_t* const k_Gap = L"   ";
	const int k_SndButterfly = 7;
	const float k_BugDepth = 30.0f;
	const int k_TitleY = 315;

	//! The octagonal distance the bugs steer by.
	int Reach(int a, int b)
	{
		// Approximates the straight-line distance with integers and no square root. For 300 and
		// 400 it gives 700 + 18 - 75 - 150 = 493 against a true 500. Both arguments must be
		// non-negative, which is why callers pass absolute values.
		const int m = std::min(a, b);
		return a + b + (m >> 4) - (m >> 2) - (m >> 1);
	}

	void NoDepth(scene::ISceneNode* node)
	{
		// With depth writes and tests off, overlap is decided by drawing order alone.
		node->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
		node->setMaterialFlag(video::EMF_ZBUFFER, false);
	}

	NMAspriteSceneNode* NewBugNode(scene::ISceneManager* smgr)
	{
		NMAspriteSceneNode* node = new NMAspriteSceneNode(smgr->getRootSceneNode(), smgr,
				MiniGameBugCounter::s_3dObjectStartNodeId++, MiniGameBugCounter::k_BugSprite,
				MiniGameBugCounter::k_BugImage, core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, 1));
		// The root scene node, as parent, holds its own reference and keeps the node alive.
		// Callers get a pointer they don't own and take the node out through RemoveFromScene.
		node->drop();
		node->setScale(core::vector3df(0.05f, 0.05f, 0.05f));
		node->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
		NoDepth(node);
		node->setVisible(true);
		return node;
	}

	core::vector3df World(MiniGame& g, int x, int y, float z)
	{
		NMStageManager* stage = MiniGameKit::Stage();
		return stage ? stage->ScreenToWorldAtCamZ(x, y, z, g.m_pSceneMgr) : core::vector3df(0, 0, 0);
	}
}

// ------------------------------------------------------------------ insect

void MiniGameBugCounter::Insect::Load()
{
	// Makes a repeated call harmless: one insect gets one node.
	if (node)
		return;
	NM_ASSERT(mType != none);
	if (!owner->m_pSceneMgr || !MiniGameKit::CanDraw())
		return;
	node = NewBugNode(owner->m_pSceneMgr);
	// The right-facing animation has the kind's own number and the left-facing one lies five
	// further on: kind 2 uses 2 and 7.
	rightAnimation = mType;
	leftAnimation = mType + 5;
	currentAnimation = mType;
	node->SetAnimation(mType, -1);
}

// Picks a random point within the insect's bounds and a velocity that gets there at about the set
// speed. Bounds, position and speed must be set before the call.
void MiniGameBugCounter::Insect::ChangeTarget()
{
	targetX = (float)Math::Rand(minX, maxX);
	targetY = (float)Math::Rand(minY, maxY);
	const float dx = targetX - x, dy = targetY - y;
	const int distance = Reach(std::abs((int)(dx + 0.5f)), std::abs((int)(dy + 0.5f)));
	// A target closer than one step is reached in one step.
	const unsigned steps = std::max(1u, (unsigned)((float)distance / speed));
	// Velocity is distance per unit of update's dt. A target 300 across and 400 down at speed 1
	// takes 493 steps, giving about 0.61 and 0.81.
	velocityX = dx / (float)steps;
	velocityY = dy / (float)steps;
}

void MiniGameBugCounter::Insect::update(float dt)
{
	if (!active)
		return;
	// Measured before the move: an insect within 50 of its target takes a new one, so it needn't
	// land exactly on it.
	const int before = Reach(std::abs((int)(targetX - x)), std::abs((int)(targetY - y)));
	x += dt * velocityX;
	y += dt * velocityY;
	if (before < 50)
		ChangeTarget();
	// Targets lie within the bounds, so an insect that strays outside is sent back in by the new
	// one.
	if (x < (float)minX || x > (float)maxX)
		ChangeTarget();
	if (y < (float)minY || y > (float)maxY)
		ChangeTarget();
	if (!node)
		return;
	node->setPosition(World(*owner, (int)x, (int)y, k_BugDepth));
	// With no sideways velocity the insect keeps facing the way it did, and the animation is set
	// anew just when the facing changes.
	const int wanted = velocityX > 0 ? rightAnimation : velocityX < 0 ? leftAnimation : currentAnimation;
	if (wanted != currentAnimation)
	{
		currentAnimation = wanted;
		node->SetAnimation(wanted, -1);
	}
	node->UpdateAnimation((float)gRealTimeInterval);
}

// ------------------------------------------------------------------ minigame

MiniGameBugCounter::MiniGameBugCounter()
	: MiniGame("BugCounter"), m_bugCount(0), m_answer(0), m_speedFactor(1.0f), m_kinds(new int[KINDS]), m_bugKind(),
	  m_bugs(), m_promptNodes(), m_askedKind(0), m_rightButton(0), m_tutoStep(0), m_answerList(new AnswerList(this)),
	  m_buttonPos(), m_promptX(0)
{
	for (int i = 0; i < INSECTS; ++i)
	{
		// The pool is laid out in blocks of CLONES insects per kind; GeneratePuzzle finds insects
		// by that layout.
		m_insects[i].owner = this;
		m_insects[i].mType = i / CLONES;
	}
	for (BugTriangleCollection*& f : m_buttonFigures)
		f = new BugTriangleCollection;
	m_nTutoCursorStartX = 700;
	m_nTutoCursorStartY = 368;
	m_nTutoTextId = 320;
	m_sfx[0] = k_SndButterfly;
	m_nSfxCount = 1;
}

MiniGameBugCounter::~MiniGameBugCounter()
{
	// The scene owns the nodes, so they are removed from it rather than deleted. The figures,
	// answer list and kind table are owned here.
	for (NMAspriteSceneNode* n : m_promptNodes)
		if (n)
			MiniGameKit::RemoveFromScene(n);
	for (Insect& b : m_insects)
		if (b.node)
			MiniGameKit::RemoveFromScene(b.node);
	for (BugTriangleCollection* f : m_buttonFigures)
		delete f;
	delete m_answerList;
	delete[] m_kinds;
}

const int* MiniGameBugCounter::LevelRow(int L)
{
	// Levels count from 1 here. The last row whose first level is not above L wins: level 40 gives
	// the row starting at 37.
	NM_ASSERT(L > 0 && L <= 100);
	int row = 0;
	for (int i = 0; i < 8; ++i)
		if (L >= k_LEVEL_ANIMAL[i][0])
			row = i;
	return k_LEVEL_ANIMAL[row];
}

bool MiniGameBugCounter::Initialize()
{
	const bool ok = MiniGame::Initialize();
	BuildTitleLine();
	return ok;
}

// Builds the question with a gap for the icon and works out where that gap falls on screen. The
// result goes to m_promptX, which IconPos turns into a world position.
void MiniGameBugCounter::BuildTitleLine()
{
	std::wstring prefix;
	m_msg = FillTextGap(MiniGameKit::Text(250), k_Gap, &prefix);
	// A prefix equal to the whole line marks no gap, so it is dropped and counts as zero width.
	if (prefix == m_msg)
		prefix.clear();
	Font* font = m_pTitleFont;
	if (!font)
	{
		// Nothing can be measured without a font, so the icon goes to the middle.
		m_promptX = m_viewportX + m_viewportW / 2;
		return;
	}
	const bool small = font->GetMode() == Font::MODE_TABLE;
	font->SetScale(small ? 0.7f : 1.5f);
	font->SetHorGap(small ? -7 : 0);
	const double d = (LangMgr::IsGerman() || LangMgr::IsItalian()) ? -5.0 : (small ? 0.0 : -25.0);
	const int W = font->GetOneLineLength(m_msg.c_str(), -1);
	const int P = font->GetOneLineLength(prefix.c_str(), -1);
	const int G = font->GetOneLineLength(k_Gap, -1);
	// Line start, plus the text before the gap, plus half the gap. With centre 427, widths 400,
	// 150 and 30 and no correction, the icon lands at 427 - 200 + 150 + 15 = 392.
	m_promptX = (int)((double)(m_viewportX + m_viewportW / 2) - 0.5 * W + P + G / 2 + d);
}

core::vector3df MiniGameBugCounter::IconPos() const
{
	return World(const_cast<MiniGameBugCounter&>(*this), m_promptX, k_TitleY, 50.0f);
}

bool MiniGameBugCounter::Load()
{
	for (Insect& b : m_insects)
		b.Load();
	// One icon per kind is made up front, each held on its own frame; RenderIcon later draws just
	// the asked one.
	if (m_pSceneMgr && MiniGameKit::CanDraw())
		for (int k = 0; k < KINDS; ++k)
		{
			NMAspriteSceneNode* node = NewBugNode(m_pSceneMgr);
			node->setPosition(IconPos());
			node->SetFrame(k);
			m_promptNodes[k] = node;
		}
	const std::wstring title = FillTextGap(MiniGameKit::Text(250), k_Gap, nullptr);
	m_fTitleBGScale = GetTitleBGScale(m_pTitleFont, title.c_str(), -1, false, -7);
	SetPuzzleTitleBG(m_viewportX + m_viewportW / 2, k_TitleY, m_fTitleBGScale, 255);
	SetMiniGameName(MiniGameKit::Text(105), (int)((float)m_viewportX + (float)m_viewportW * 0.03f),
			(int)((float)m_viewportY + (float)m_viewportH * 0.15f));
	m_nResultMarkOffsetY = -50;
	// The answers are figures of the file: without one there is nothing to tell apart.
	m_figures.m_levels.clear();
	if (!m_figures.Load(k_FigureFile))
		Logging::Warn(LogCat::MiniGame, "BugCounter: cannot read the figures of \"%s\"; the minigame cannot be played\n", k_FigureFile);
	else if (m_figures.m_levels.empty())
		Logging::Warn(LogCat::MiniGame, "BugCounter: \"%s\" holds no usable figure; the minigame cannot be played\n", k_FigureFile);
	// A missing or empty figure file doesn't fail Load; it is logged and recorded in this flag.
	m_bFiguresOk = !m_figures.m_levels.empty();
	if (MiniGameKit::LoadSprite("BugCounter", m_buttonSprite, k_ButtonSprite, k_ButtonImage))
		m_buttonSprite.SetScale(1.5f, 1.5f);
	return true;
}

// ------------------------------------------------------------------ puzzle

void MiniGameBugCounter::GeneratePuzzle()
{
	const int L = m_nCurLevel + 1;
	const int* row = LevelRow(L);
	m_bugCount = row[1];
	m_answer = Rand(row[2], row[3]);
	// Rises evenly with the level, from 0.824 at level 1 to 3.2 at level 100.
	m_speedFactor = (float)L * 2.4f / 100.0f + 0.8f;

	for (int k = 0; k < KINDS; ++k)
		m_kinds[k] = k;
	const int K = Rand(0, 4);
	for (int j = 0; j < m_answer; ++j)
		m_bugKind[j] = K;
	// Overwrites the asked kind with the last one, so the first four entries are the four other
	// kinds. For K = 1 they become 0, 4, 2, 3. The fill below therefore can't add to the asked
	// count, which stays exactly m_answer.
	m_kinds[K] = m_kinds[4];
	for (int j = m_answer; j < m_bugCount; ++j)
		m_bugKind[j] = m_kinds[Rand(0, 3)];
	m_askedKind = K;

	// The pool is reused between puzzles, so insects of the previous one must be put to sleep
	// first.
	for (Insect& b : m_insects)
		b.active = false;
	int taken[KINDS] = {};
	for (int j = 0; j < m_bugCount; ++j)
	{
		const int k = m_bugKind[j];
		// By the level table one kind can appear at most six times, either as the asked one or as
		// all the others together, so CLONES must not be below six.
		NM_ASSERT(taken[k] < CLONES);
		Insect& b = m_insects[CLONES * k + taken[k]++];
		b.active = true;
		if (b.node)
			b.node->setScale(core::vector3df(0.05f, 0.05f, 0.05f));
		b.minX = 83;
		b.maxX = m_viewportW - 83;
		b.minY = 75;
		b.maxY = 274;
		b.speed = m_speedFactor * 0.2f;
		b.x = (float)Math::Rand(b.minX, b.maxX);
		b.y = (float)Math::Rand(b.minY, b.maxY);
		// Comes last because it reads the bounds, speed and position set above.
		b.ChangeTarget();
		m_bugs[j] = &b;
	}

	m_rightButton = Rand(0, 2);
	m_answerList->SetAnswerCount(3);
	const int w = MiniGameKit::FrameWidth(m_buttonSprite, 0), h = MiniGameKit::FrameHeight(m_buttonSprite, 0);
	// Buttons stand a fifth of the viewport apart: 854 pixels give centres 257, 427 and 597. The
	// touch rectangles are built around the same points DrawButtons paints at.
	const int cx = m_viewportX + m_viewportW / 2, cy = m_viewportY + m_viewportH / 2 + 170, step = m_viewportW / 5;
	for (int i = 0; i < 3; ++i)
	{
		const int x = cx + (i - 1) * step;
		m_buttonPos[i][0] = x;
		m_buttonPos[i][1] = cy;
		core::rect<int> r(x - w / 2, cy - h / 2, x - w / 2 + w, cy - h / 2 + h);
		m_answerList->SetAnswerRect(i, r);
	}
	SetTriangles();
	// The text is measured again before the asked icon is moved to the gap.
	BuildTitleLine();
	if (m_promptNodes[K])
		m_promptNodes[K]->setPosition(IconPos());
}

void MiniGameBugCounter::SetTriangles()
{
	int d1 = 0, d2 = 0;
	TriangleAnswers::WrongCounts(*this, m_answer, d1, d2);
	const int sizes[2] = {d1, d2};
	int next = 0;
	const float x[3] = {-375.0f, 0.0f, 375.0f};
	for (int i = 0; i < 3; ++i)
	{
		BugTriangleCollection& f = *m_buttonFigures[i];
		// The right button gets the true count and the other two take the wrong counts in order.
		// With m_rightButton = 1, button 0 gets d1 and button 2 gets d2.
		const int n = i == m_rightButton ? m_answer : sizes[next++];
		// Emptied in place before the new figure is picked, so the pointers made in the
		// constructor stay valid.
		f = BugTriangleCollection();
		TriangleAnswers::PickFigure(m_figures, n, f);
		f.SetRotation((float)Math::Rand(0, 360));
		f.SetPosition(core::vector3df(x[i], -365.0f, 400.0f));
	}
}

const core::rect<int>& MiniGameBugCounter::ButtonRect(int i) const
{
	return m_answerList->GetAnswerRect(i);
}

// ------------------------------------------------------------------ states

void MiniGameBugCounter::MoveBugs()
{
	// Movement follows the game clock, while the wing animation in update follows
	// gRealTimeInterval.
	const float dt = (float)UniqueTimer::GetGameClock().GetIntervalTime() * 0.7f;
	for (int j = 0; j < m_bugCount; ++j)
		if (m_bugs[j])
			m_bugs[j]->update(dt);
}

int MiniGameBugCounter::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameBugCounter::UpdateOnShowPuzzle()
{
	// The zoom factor widens and narrows the icon in x and y around its base scale of 0.05.
	const float z = SetZoomInOutLining(1, 0.3f, 160, 0.375f);
	if (NMAspriteSceneNode* icon = m_promptNodes[m_askedKind])
		icon->setScale(core::vector3df(0.05f * z, 0.05f * z, 0.05f));
	MoveBugs();
	return GameHelper::m_stateLapse > 500 ? 1 : 0;
}

int MiniGameBugCounter::UpdateOnAnswer()
{
	// Restarts the sound whenever it has run out or been stopped, as on a pause.
	if (!MiniGameServices::IsPlayingOrPending(k_SndButterfly))
		MiniGameServices::Play(k_SndButterfly, -1);
	MoveBugs();
	const int sel = m_answerList->GetSelectedIndex();
	// Just the first selection is judged; later ones are ignored once a result exists.
	if (sel != -1 && m_nAnswerResult == ANSWER_NONE)
		SetAnswerResult(sel == m_rightButton, CalcAnswerSpeed());
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameBugCounter::UpdateOnTutoAnswer()
{
	MoveBugs();
	if (m_tutoStep == 0)
	{
		if (GameHelper::m_stateLapse > 500)
		{
			const core::rect<int>& r = ButtonRect(m_rightButton);
			// Move and press are queued together, so IsActionFinished below covers both before the
			// answer is given.
			m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.8f, false);
			m_pTutoCursor->DoPress(true, false);
			m_tutoStep = 1;
		}
		return 0;
	}
	if (!m_pTutoCursor->IsActionFinished())
		return 0;
	m_answerList->SetSelectedIndex(m_rightButton);
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	m_pTutoCursor->DoRealse(false);
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	m_tutoStep = 0;
	return 1;
}

int MiniGameBugCounter::UpdateOnCheckAnswer()
{
	MoveBugs();
	return GameHelper::m_stateLapse > 500 ? 1 : 0;
}

void MiniGameBugCounter::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	m_tutoStep = 0;
	switch (s)
	{
	case MGS_ShowPuzzle:
	case MGS_Answer:
		// Showing and answering share the title and sound set-up and restart the zoom from zero.
		if (m_pTitleFont)
			m_pTitleFont->SetScale(1.0f);
		if (m_pTitleTex)
			SetPuzzleTitle(m_msg.c_str(), m_viewportX + m_viewportW / 2, 310, Font::FONT_ALIGN_HCENTER, 255, false, -7);
		MiniGameServices::Play(k_SndButterfly, -1);
		m_fZoomScale = 0.0f;
		if (s == MGS_ShowPuzzle)
			m_nZoomElementId = -1;
		else
			m_buttonSprite.GetRenderFX().m_alpha = 1.0f;
		break;
	case MGS_CheckAnswer:
		MiniGameServices::Stop(k_SndButterfly);
		ShowResultMark(true);
		break;
	case MGS_Pause:
		MiniGameServices::Stop(k_SndButterfly);
		break;
	default:
		break;
	}
}

// ------------------------------------------------------------------ drawing

void MiniGameBugCounter::RenderBugs()
{
	// Entries of m_bugs beyond m_bugCount may be left from an earlier, larger puzzle, so loops
	// stop at the count.
	for (int j = 0; j < m_bugCount; ++j)
		if (m_bugs[j] && m_bugs[j]->node && m_bugs[j]->active)
		{
			GFX_Start3DRender(false, m_pSceneMgr);
			m_bugs[j]->node->render();
			GFX_End3DRender();
		}
}

void MiniGameBugCounter::RenderIcon()
{
	if (NMAspriteSceneNode* icon = m_promptNodes[m_askedKind])
		icon->render();
}

void MiniGameBugCounter::DrawButtons(bool pulseSelected)
{
	if (!m_buttonSprite.GetSprite())
		return;
	GFX_Start2DRender();
	// Without pulsing no index matches -1, and all three buttons are drawn plain.
	const int selected = pulseSelected ? m_answerList->GetFocusIndex() : -1;
	for (int i = 0; i < 3; ++i)
	{
		if (i == selected)
			GameHelper::SetPulse(m_buttonSprite.GetRenderFX(), 100, 0);
		m_buttonSprite.PaintFrame(0, (float)m_buttonPos[i][0], (float)m_buttonPos[i][1], 0);
		if (i == selected)
			GameHelper::ResetPulse(m_buttonSprite.GetRenderFX());
	}
	GFX_End2DRender();
}

void MiniGameBugCounter::PaintFigures(video::SColor colour)
{
	if (!MiniGameKit::CanDraw())
		return;
	for (BugTriangleCollection* f : m_buttonFigures)
		f->Paint(colour);
}

void MiniGameBugCounter::RenderOnCreatePuzzle()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	RenderIcon();
	GFX_End3DRender();
}

void MiniGameBugCounter::RenderOnShowPuzzle()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	RenderBugs();
	RenderIcon();
	GFX_End3DRender();
	// The fade-in takes the same 500 ms that UpdateOnShowPuzzle waits for.
	const float a = std::min((float)GameHelper::m_stateLapse / 500.0f, 1.0f);
	m_buttonSprite.GetRenderFX().m_alpha = a;
	DrawButtons(false);
	// Puts the fade into the top byte of a white colour: at 250 ms a is 0.5, alpha 127 and the
	// colour 0x7FFFFFFF. The cast to unsigned keeps the shift from overflowing a signed int.
	PaintFigures(video::SColor(((unsigned)std::min((int)(a * 255.0f), 255) << 24) | 0xFFFFFF));
}

void MiniGameBugCounter::RenderOnAnswer()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	RenderBugs();
	RenderIcon();
	GFX_End3DRender();
	DrawButtons(false);
	PaintFigures(video::SColor(0xFFFFFFFF));
}

void MiniGameBugCounter::RenderOnCheckAnswer()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	RenderIcon();
	RenderBugs();
	GFX_End3DRender();
	// This state alone pulses the focused button, marking the player's choice beside the result
	// mark.
	DrawButtons(true);
	PaintFigures(video::SColor(0xFFFFFFFF));
}
