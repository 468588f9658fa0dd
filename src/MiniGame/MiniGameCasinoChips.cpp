/*
 * Builds two piles of chips with unequal totals, shows them as scene nodes on two cloths and
 * judges which pile the player picks. GeneratePuzzle enumerates the ways to make each total in a
 * shared pool, copies one list into each pile and turns the chip values into node ids, through
 * which the chips are then placed, drawn and slid away. The pool serves one total at a time, so
 * ClearPool has to follow each enumeration before the next begins. One alpha value, raised by
 * UpdateFading, brings cloths and chips in together.
 */
#include "MiniGame/MiniGameCasinoChips.h"

#include "3D/NMStageManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"

#include <algorithm>

using namespace irr;

// The descending order makes the enumeration try large chips first. A value's index also selects
// its entry in NUM_BASE and its mesh at mResource[3 + index], so the three tables have to change
// together.
const int MiniGameCasinoChips::CasinoChipsList[5] = {50, 25, 10, 5, 1};
// First node id of each value. The step of 24 gives either pile twelve nodes of one value, enough
// for a pile of MAX_CHIPS equal chips.
const int MiniGameCasinoChips::NUM_BASE[5] = {0, 24, 48, 72, 96};
const char* const MiniGameCasinoChips::mResource[8] = {
	"INDEX 0 LEFT UNUSED",
	"data/minigames/casinochips/minigame_casinochips_bg.bsprite",
	"data/minigames/casinochips/minigame_casinochips_bg.png",
	"data/minigames/casinochips/num_50.x",
	"data/minigames/casinochips/num_25.x",
	"data/minigames/casinochips/num_10.x",
	"data/minigames/casinochips/num_5.x",
	"data/minigames/casinochips/num_1.x",
};

MiniGameCasinoChips::MiniGameCasinoChips()
	: MiniGame("CasinoChips"), m_slideOffset(0), m_fade(0.0f), m_casinoChipsSprite(nullptr),
	  m_pAnswerList(nullptr), m_answerCount(2), m_tier(0), m_numberListIndex(0)
{
	m_pAnswerRects = new core::rect<int>[10];
	for (int i = 0; i < 10; ++i)
		m_pAnswerRects[i] = core::rect<int>(0, 0, 0, 0);
	m_pool = new int*[MAX_LISTS];
	for (int i = 0; i < MAX_LISTS; ++i)
	{
		m_pool[i] = new int[LIST_INTS];
		std::fill(m_pool[i], m_pool[i] + LIST_INTS, -1);
	}
	m_pAnswerList = new AnswerList(this);
	std::fill(m_leftIds, m_leftIds + MAX_CHIPS, -1);
	std::fill(m_rightIds, m_rightIds + MAX_CHIPS, -1);
	std::fill(m_left, m_left + MAX_CHIPS + 1, 0);
	std::fill(m_right, m_right + MAX_CHIPS + 1, 0);
	std::fill(m_tmpNumberList, m_tmpNumberList + MAX_CHIPS, 0);
	m_nTutoTextId = 308;
}

MiniGameCasinoChips::~MiniGameCasinoChips()
{
	delete[] m_pAnswerRects;
	m_pAnswerRects = nullptr;
	delete m_casinoChipsSprite;
	// Sorting swaps row pointers inside the table, so each row is still there exactly once and is
	// freed once.
	for (int i = 0; i < MAX_LISTS; ++i)
		delete[] m_pool[i];
	delete[] m_pool;
	MiniGameKit::RemoveNodes(m_pSceneMgr, 0, 1999);
	delete m_pAnswerList;
}

bool MiniGameCasinoChips::Load()
{
	if (!MiniGame::Load())
		return false;
	// Headless tools play without pictures.
	if (!MiniGameKit::CanDraw())
		return true;
	// Stays null when nothing can be drawn, which is why the fading and drawing code tests it
	// first.
	m_casinoChipsSprite = new AnimObject2D;
	m_casinoChipsSprite->Load(mResource[1], mResource[2]);
	NM_ASSERT(m_casinoChipsSprite->GetSprite());
	for (int v = 0; v < 5; ++v)
		for (int j = 0; j < 24; ++j)
		{
			// A mesh that gives no node leaves its id empty; SetAnimatePosition and DrawAnswers
			// skip such ids.
			scene::ISceneNode* node = MiniGameKit::AddMeshNode(mResource[3 + v], NUM_BASE[v] + j, false);
			if (!node)
				continue;
			node->setVisible(false);
			MiniGameKit::NoDepth(node);
		}
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int titleY = (int)((float)y + 0.22f * (float)h);
	SetPuzzleTitleBG(x + w / 2, titleY, GetTitleBGScale(m_pTitleFont, nullptr, 227, false, -7), 255);
	SetMiniGameName(MiniGameKit::Text(87), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(227), x + w / 2, titleY, false);
	return true;
}

// ------------------------------------------------------------------ chip lists

bool MiniGameCasinoChips::GetNumberList(int** lists, int remaining, int depth, int first)
{
	if (m_numberListIndex >= MAX_LISTS)
		return false;
	// Only a remainder used up exactly answers true. The level that placed the last chip then
	// stores the list, because it knows the length.
	if (remaining == 0)
		return true;
	// Starting at first keeps values from rising along a list, so one set of chips is not stored
	// again in another order.
	for (int i = first; i < 5; ++i)
	{
		const int c = CasinoChipsList[i];
		if (c > remaining)
			continue;
		// A list that would need a thirteenth chip is dropped: 13 is found as 5+5+1+1+1 but not as
		// thirteen ones.
		if (depth > MAX_CHIPS - 1)
			return false;
		m_tmpNumberList[depth] = c;
		if (GetNumberList(lists, remaining - c, depth + 1, i) && m_numberListIndex < MAX_LISTS)
		{
			int* out = lists[m_numberListIndex++];
			out[0] = depth + 1;
			for (int k = 0; k <= depth; ++k)
				out[k + 1] = m_tmpNumberList[k];
		}
	}
	// False even when lists were stored below; true would make the calling level store its
	// unfinished prefix as a list.
	return false;
}

void MiniGameCasinoChips::ClearPool(int used)
{
	// Only the used rows need wiping. Resetting the index matters most, since the enumeration
	// appends at it.
	for (int i = 0; i < used && i < MAX_LISTS; ++i)
		std::fill(m_pool[i], m_pool[i] + LIST_INTS, -1);
	m_numberListIndex = 0;
}

int MiniGameCasinoChips::EnumerateSorted(int total)
{
	// Places the first chip and lets GetNumberList complete the list. A total of 6 skips 50, 25
	// and 10, stores {5, 1} under the 5 and six ones under the 1, so two lists result. A total
	// equal to one chip is stored here as a list of length 1.
	for (int i = 0; i < 5; ++i)
	{
		const int c = CasinoChipsList[i];
		if (c > total)
			continue;
		m_tmpNumberList[0] = c;
		if (GetNumberList(m_pool, total - c, 1, i) && m_numberListIndex < MAX_LISTS)
		{
			int* out = m_pool[m_numberListIndex++];
			out[0] = 1;
			out[1] = c;
		}
	}
	const int a = m_numberListIndex;
	// Bubble sort by chip count: lists of one count keep their enumeration order.
	for (int end = a - 1; end > 0; --end)
	{
		bool swapped = false;
		for (int i = 0; i < end; ++i)
			if (m_pool[i][0] > m_pool[i + 1][0])
			{
				std::swap(m_pool[i], m_pool[i + 1]);
				swapped = true;
			}
		if (!swapped)
			break;
	}
	return a;
}

std::vector<std::vector<int>> MiniGameCasinoChips::ListsOf(int total)
{
	const int a = EnumerateSorted(total);
	std::vector<std::vector<int>> out;
	for (int i = 0; i < a; ++i)
		out.push_back(std::vector<int>(m_pool[i] + 1, m_pool[i] + 1 + m_pool[i][0]));
	ClearPool(a);
	return out;
}

int MiniGameCasinoChips::Sum(const int* pile) const
{
	int s = 0;
	for (int k = 1; k <= pile[0]; ++k)
		s += pile[k];
	return s;
}

// ------------------------------------------------------------------ puzzle

void MiniGameCasinoChips::GeneratePuzzle()
{
	m_slideOffset = 0;
	m_tier = m_nCurLevel / 5;
	std::fill(m_left, m_left + MAX_CHIPS + 1, 0);
	std::fill(m_right, m_right + MAX_CHIPS + 1, 0);
	const int e = m_tier;
	const int f = Math::Rand(2 * e + 6, 7 * e + 11, 0);
	// Rounds f down to a multiple of 5 and adds the second draw: f = 13 with a draw of 2 gives 13
	// + 2 - 3 = 12.
	const int first = f + Math::Rand(0, 2, 0) - (f % 5);

	int a = EnumerateSorted(first);
	// The pool is sorted by chip count, so a higher tier reaches further into the longer lists.
	// With 40 lists, tier 0 takes the shortest and tier 10 takes index 40 * 100 / 400 = 10.
	const int* chosen = m_pool[a * e * e / 400];
	std::copy(chosen, chosen + chosen[0] + 1, m_left);
	ClearPool(a);

	// The gap shrinks from 14 at level 1 to 1 from level 93 on. The floor of 1 keeps the totals
	// different, so there is one right answer.
	const int d = std::max(1, (100 - m_nCurLevel) / 7);
	const int second = first <= 80 ? first + d : first - d;
	a = EnumerateSorted(second);
	// Takes the shortest list with at least as many chips as the first pile, so the chip count
	// gives less away. If there is none, the shortest list of all stands.
	const int* other = m_pool[0];
	for (int i = 0; i < a; ++i)
		if (m_pool[i][0] >= m_left[0])
		{
			other = m_pool[i];
			break;
		}
	std::copy(other, other + other[0] + 1, m_right);
	ClearPool(a);

	if (Math::Rand(255, 65535, 0) % 2 == 0)
		std::swap(m_left, m_right);
	NM_ASSERT(Sum(m_left) != Sum(m_right));
	m_nRightAnswer = Sum(m_left) > Sum(m_right) ? 0 : 1;

	// Mixes the values so they no longer lie in descending order. Slot 0 holds the count and must
	// stay out of the swaps.
	for (int* pile : {m_left, m_right})
		for (int k = 1; k <= pile[0]; ++k)
			if (Math::Rand(0, 1, 0) == 0)
				std::swap(pile[k], pile[Math::Rand(1, pile[0], 0)]);

	std::fill(m_leftIds, m_leftIds + MAX_CHIPS, -1);
	std::fill(m_rightIds, m_rightIds + MAX_CHIPS, -1);
	SetAnimation();
	if (m_casinoChipsSprite)
		m_casinoChipsSprite->GetRenderFX().m_alpha = 0.0f;
	m_fade = 0.0f;
	m_pAnswerList->SetAnswerCount(2);
	UpdateAnswerRects();
}

void MiniGameCasinoChips::GetAnimateIdList(const int* pile, int* ids, int offset)
{
	int seen[5] = {0, 0, 0, 0, 0};
	for (int k = 0; k < MAX_CHIPS; ++k)
	{
		ids[k] = -1;
		if (k >= pile[0] || pile[k + 1] == 0)
			continue;
		int v = 0;
		while (v < 5 && CasinoChipsList[v] != pile[k + 1])
			++v;
		NM_ASSERT(!"GetAnimateIdList" || v < 5);
		// Each chip needs a node of its own, so equal values count upwards. The second 10 in the
		// right pile, with offset 12, gets 48 + 12 + 1 = 61.
		ids[k] = NUM_BASE[v] + offset + seen[v]++;
	}
}

void MiniGameCasinoChips::SetAnimatePosition(const int* ids, int x, int y)
{
	for (int k = 0; k < MAX_CHIPS && ids[k] != -1; ++k)
	{
		scene::ISceneNode* node = MiniGameKit::GetNode(ids[k]);
		if (!node)
			continue;
		node->setScale(core::vector3df(1, 1, 1));
		node->setVisible(true);
		// Three chips to a row, 60 apart: chip 4 falls in column 1, row 1, at x - 30 and y. Twelve
		// chips fill four rows.
		node->setPosition(MiniGameKit::ScreenToWorld(x - 90 + 60 * (k % 3), y - 60 + 60 * (k / 3), 360.0f));
	}
}

void MiniGameCasinoChips::SetAnimation()
{
	GetAnimateIdList(m_left, m_leftIds, 0);
	GetAnimateIdList(m_right, m_rightIds, 12);
	const int w = m_viewportW, h = m_viewportH;
	const float sx = (float)w / 1920.0f;
	// At a width of 1920 without slide, x is 960 - 96 - 250 + 30 = 644 and the right pile starts
	// 500 + 192 further on, at 1336.
	const int x = (int)((float)w / 2.0f - (float)((w / 10) / 2) - 0.5f * 500.0f * sx + 30.0f) + m_slideOffset;
	const int x2 = x + (int)(500.0f * sx + (float)(w / 10));
	const int y = h / 2 + 20;
	SetAnimatePosition(m_leftIds, x, y);
	SetAnimatePosition(m_rightIds, x2, y);
}

void MiniGameCasinoChips::UpdateFading()
{
	if (GameHelper::m_stateLapse >= 1000 || !m_casinoChipsSprite)
		return;
	// The sprite's alpha is the master value and m_fade its copy for the chips. The last step may
	// pass 1, and the next call sets it back to exactly 1.
	float& a = m_casinoChipsSprite->GetRenderFX().m_alpha;
	if (a < 1.0f)
		a += (float)gRealTimeInterval / 500.0f;
	else
		a = 1.0f;
	m_fade = a;
}

void MiniGameCasinoChips::UpdateAnswerRects()
{
	const int w = m_viewportW, h = m_viewportH;
	const float sx = (float)w / 1920.0f, sy = (float)h / 1080.0f;
	// Half the gap between the cloths. At 1920 by 1080 the rectangles span x 364 to 864 and 1056
	// to 1556, both from y 290 to 890.
	const int h10 = (w / 10) / 2;
	const int top = (int)((float)h / 2.0f - 300.0f * sy + 50.0f);
	const int bottom = (int)((float)h / 2.0f + 300.0f * sy + 50.0f);
	core::rect<int> left((int)((float)w / 2.0f - 500.0f * sx - (float)h10), top,
			(int)((float)w / 2.0f - 500.0f * sx - (float)h10 + 500.0f * sx), bottom);
	core::rect<int> right(w / 2 + h10, top, (int)((float)(w / 2 + h10) + 500.0f * sx), bottom);
	m_pAnswerList->SetAnswerRect(0, left);
	m_pAnswerList->SetAnswerRect(1, right);
	m_pAnswerRects[0] = left;
	m_pAnswerRects[1] = right;
}

// ------------------------------------------------------------------ drawing

void MiniGameCasinoChips::DrawAnswers()
{
	const int w = m_viewportW, h = m_viewportH;
	const float sx = (float)w / 1920.0f, sy = (float)h / 1080.0f;
	if (m_fade > 0.001f && m_casinoChipsSprite)
	{
		GFX_Start2DRender();
		AnimObject2D& s = *m_casinoChipsSprite;
		s.SetScale(sx, sy);
		const int x = (int)((float)w / 2.0f - (float)w / 20.0f - 250.0f * sx) + m_slideOffset + 4;
		const int xs[2] = {x, x + (int)(500.0f * sx + (float)(w / 10))};
		for (int i = 0; i < 2; ++i)
		{
			const bool pulse = m_curState == MGS_CheckAnswer && i == m_nGivenAnswer;
			if (pulse)
				GameHelper::SetPulse(s.GetRenderFX(), 100, 0);
			// Both cloths share one sprite, so the pulse is set just before the chosen one is
			// painted and reset right after; otherwise it would carry over to the other cloth.
			s.PaintFrame(0, (float)xs[i], (float)(h / 2 + 50), 0);
			if (pulse)
				GameHelper::ResetPulse(s.GetRenderFX());
		}
		GFX_End2DRender();
	}
	// The chips are drawn after the cloths so that they lie on top of them.
	GFX_Start3DRender(true, m_pSceneMgr);
	for (const int* ids : {m_leftIds, m_rightIds})
		for (int k = 0; k < MAX_CHIPS; ++k)
		{
			scene::ISceneNode* node = ids[k] >= 0 ? MiniGameKit::GetNode(ids[k]) : nullptr;
			if (!node)
				continue;
			MiniGameKit::SetAlpha(node, m_fade);
			if (node->isVisible())
				node->render();
		}
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
}

// ------------------------------------------------------------------ states

void MiniGameCasinoChips::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_TutoAnswer)
	{
		m_nTutoCursorStartX = (int)((float)m_viewportX + 0.5f * (float)m_viewportW);
		m_pTutoCursor->SetPos((float)m_nTutoCursorStartX, (float)m_nTutoCursorStartY);
		// The rectangles set by GeneratePuzzle give the cursor its goal; UpdateOnTutoAnswer waits
		// for this move to finish before it clicks.
		const core::rect<int>& r = m_pAnswerList->GetAnswerRect(m_nRightAnswer);
		m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.24f, false);
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(true);
}

int MiniGameCasinoChips::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	UpdateFading();
	return 1;
}

int MiniGameCasinoChips::UpdateOnShowPuzzle()
{
	UpdateFading();
	return 1;
}

int MiniGameCasinoChips::UpdateOnAnswer()
{
	UpdateFading();
	UpdateAnswerRects();
	const int sel = m_pAnswerList->GetSelectedIndex();
	if (sel == -1)
		return 0;
	m_nGivenAnswer = sel;
	SetAnswerResult(sel == m_nRightAnswer, CalcAnswerSpeed());
	return 1;
}

int MiniGameCasinoChips::UpdateOnTutoAnswer()
{
	UpdateFading();
	if (!m_pTutoCursor->IsActionFinished())
		return 0;
	m_pTutoCursor->DoClick(false);
	m_pAnswerList->SetSelectedIndex(m_nRightAnswer);
	m_nGivenAnswer = m_nRightAnswer;
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

int MiniGameCasinoChips::UpdateOnCheckAnswer()
{
	if (GameHelper::m_stateLapse > 300)
	{
		// The cloths and chips both read this offset, but only the chips need SetAnimation to move
		// their nodes. The state ends once the offset exceeds the viewport width, and
		// GeneratePuzzle sets it back to 0.
		m_slideOffset += 2 * gRealTimeInterval;
		SetAnimation();
	}
	return m_slideOffset > m_viewportW ? 1 : 0;
}
