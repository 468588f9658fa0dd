/*
 * Runs the balance puzzle from level file to answer. Initialize reads the levels and the sprite,
 * and GeneratePuzzle then picks a rule, gives the object kinds their sprite frames, and fills the
 * answer row and the index of the right answer. The update methods return 1 when their state is
 * over and 0 while it goes on, and with no usable data they return 1 at once. Drawing and updating
 * share the frame tables, m_flip, m_nSlide and the state clock, so GeneratePuzzle must have run
 * before a puzzle is drawn. The scale and alpha set on the sprite's RenderFX stay in force until
 * changed, so the drawing methods put the scale back to 1.
 */
#include "MiniGame/MiniGameBalance.h"

#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Lang.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/MyStream.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cstdio>

// Indexed by balance count - 1, then by place. The x is relative to the screen centre, the y is a
// plain screen coordinate, and the unused places hold zeros.
const int MiniGameBalance::kExpressionPositionOffset[3][3][2] = {
	{{0, 225}, {0, 0}, {0, 0}},
	{{-170, 220}, {170, 220}, {0, 0}},
	{{0, 165}, {-195, 282}, {195, 282}},
};
// Indexed by the number of objects on the pan - 1, then by object. These offsets are multiplied by
// the current sprite scale, and the third object sits 45 units higher, between the other two.
const int MiniGameBalance::kObjectPositionOffset[3][3][2] = {
	{{0, 0}, {0, 0}, {0, 0}},
	{{-35, 0}, {35, 0}, {0, 0}},
	{{-35, 0}, {35, 0}, {0, -45}},
};
// Indexed by balance count - 1: a single balance is drawn at 1.5, three share the screen at 0.9.
const float MiniGameBalance::const_fScaleBalance[3] = {1.5f, 1.2f, 0.9f};
// Vertical nudge of each object frame 0..19 inside its answer button; higher frames get none.
const int MiniGameBalance::answerIconOffset[20] = {0, -2, 0, 2, 0, 0, 0, 1, 5, 0, 3, 7, 0, 6, 7, 0, 0, 0, 6, 2};

namespace
{
	const char* const k_LevelFile = "data/minigames/balance/balance.bin";
	const char* const k_Sprite = "data/minigames/balance/minigame_balance.bsprite";
	const char* const k_Image = "data/minigames/balance/minigame_balance.png";
	const int k_SndBalance = 15;
	const int k_TextName = 74;
	const int k_TextQuestion = 208;
	const int k_TextTutorial = 289;
}

MiniGameBalance::MiniGameBalance()
	: MiniGame("Balance"), m_bDataOk(false), m_balanceCurrentLevel(0), m_balanceCurrentRule(0),
	  m_balancePrevRule(0), m_rightFrame(-1), m_rightIdx(-1), m_nSelected(-1), m_pAnswerList(nullptr),
	  m_bSpriteOk(false), m_nSlide(0), m_nSpacing(125), m_nRowY(430)
{
	m_sfx[0] = k_SndBalance;
	m_nSfxCount = 1;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = 570;
	m_nTutoCursorStartY = 438;
	for (bool& f : m_flip)
		f = false;
	for (int& f : m_objectFrame)
		f = 0;
	for (int& d : m_displayOrder)
		d = 0;
	// The first four entries start as a negative frame, which DrawAnswers skips, so nothing is
	// painted for them until GeneratePuzzle fills them.
	for (int i = 0; i < 10; ++i)
		m_answerFrames[i] = i < 4 ? -99999 : 0;
	m_pAnswerList = new AnswerList(this);
}

MiniGameBalance::~MiniGameBalance()
{
	delete m_pAnswerList;
	m_pAnswerList = nullptr;
}

void MiniGameBalance::Release()
{
	MiniGame::Release();
}

// Returns true even when the level file or the sprite fails to load. The failure is kept in
// m_bDataOk and m_bSpriteOk, which the later methods test for themselves.
bool MiniGameBalance::Initialize()
{
	MiniGame::Initialize();
	CFileStream file;
	if (!file.RequestRead(k_LevelFile))
	{
		Logging::Warn(LogCat::MiniGame, "Balance: cannot read \"%s\"; every state ends at once\n", k_LevelFile);
		m_bDataOk = false;
	}
	else
		m_bDataOk = !MiniGameKit::LevelFileErased("Balance", k_LevelFile, file) && LoadFile(nullptr, &file);
	m_bSpriteOk = MiniGameServices::LoadSprite(m_sprite, k_Sprite, k_Image);
	if (!m_bSpriteOk)
		Logging::Warn(LogCat::MiniGame, "Balance: cannot load the sprite \"%s\"\n", k_Sprite);
	m_balanceCurrentRule = 0;
	m_balancePrevRule = 0;

	ComputeCameraZ();
	const float scale = GetTitleBGScale(m_pTitleFont, nullptr, k_TextQuestion, true, -7);
	m_fTitleStretch = scale;
	const int vx = m_viewportX, vy = m_viewportY, vw = m_viewportW, vh = m_viewportH;
	SetPuzzleTitleBG(vx + vw / 2, (int)((float)vy + (float)vh * 0.75f), scale, 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)vx + (float)vw * 0.03f), (int)((float)vy + (float)vh * 0.15f));
	ComputeCameraZ();
	if (m_pTitleTex)
		SetPuzzleTitle(GameText(k_TextQuestion), (int)((float)vx + (float)vw / 2 - (float)(SCREEN_WIDTH / 2)),
				(int)((float)(SCREEN_HEIGHT / 2) - ((float)vy + (float)vh * 0.75f)), Font::FONT_ALIGN_HCENTER, 255, true,
				-7);
	m_nSpacing = 125;
	m_nRowY = 430;
	return true;
}

// ---------------------------------------------------------------- data

bool MiniGameBalance::LoadFile(void*, CFileStream* file)
{
	m_moBalanceData = BalanceData();
	CMemoryStream stream;
	stream.Attach(*file);
	bool shortFile = false;
	// Past the end of the data this returns 0 and sets shortFile. The loops test the flag to stop
	// early, and the final check refuses the file.
	auto byte = [&]() -> int {
		unsigned char b = 0;
		if (stream.Read(&b, 1) != 1)
			shortFile = true;
		return b;
	};
	BalanceData& d = m_moBalanceData;
	d.totalLevelNum = byte();
	d.expressionNum = byte();
	if (shortFile || d.totalLevelNum == 0 || d.expressionNum == 0)
	{
		Logging::Warn(LogCat::MiniGame, "Balance: \"%s\" holds no levels or no balances\n", k_LevelFile);
		return false;
	}
	d.levels.resize(d.totalLevelNum);
	for (int l = 0; l < d.totalLevelNum && !shortFile; ++l)
	{
		BalanceLevel& level = d.levels[l];
		level.ruleNum = byte();
		// A count of 0 may also come from a short read; that case is left to the check at the end,
		// which logs the right reason.
		if (level.ruleNum == 0 && !shortFile)
		{
			Logging::Warn(LogCat::MiniGame, "Balance: level %d of \"%s\" has no rules\n", l, k_LevelFile);
			return false;
		}
		level.rules.resize(level.ruleNum);
		for (int r = 0; r < level.ruleNum && !shortFile; ++r)
		{
			BalanceRule& rule = level.rules[r];
			const int n = byte();
			// GeneratePuzzle and DrawPuzzle use n - 1 as an index into tables of three, so n must
			// stay within 1..3. A stored 0 becomes one balance with index 0, and a stored 5
			// becomes 3.
			rule.n = (unsigned char)std::min(std::max(n, 1), 3);
			if (rule.n != n)
				Logging::Warn(LogCat::MiniGame, "Balance: level %d rule %d shows %d balances; %d are used\n", l, r, n, rule.n);
			rule.idx[0] = rule.idx[1] = rule.idx[2] = 0;
			// Runs over the stored count, not the clamped one: with 5 stored, all five bytes are
			// consumed and the first three kept. Stopping at 3 would make the next rule start at
			// the wrong byte.
			for (int i = 0; i < n; ++i)
			{
				int e = byte();
				if (e >= d.expressionNum)
				{
					Logging::Warn(LogCat::MiniGame, "Balance: level %d rule %d names balance %d of %d\n", l, r, e, d.expressionNum);
					// The table has at least one entry, as a count of 0 was refused above, so the
					// last index is valid.
					e = d.expressionNum - 1;
				}
				if (i < 3)
					rule.idx[i] = (unsigned char)e;
			}
		}
	}
	d.expressions.resize(d.expressionNum);
	for (BalanceExpression& e : d.expressions)
	{
		for (unsigned char& s : e.slot)
			s = (unsigned char)byte();
		e.relation = (unsigned char)byte();
	}
	if (shortFile)
	{
		Logging::Warn(LogCat::MiniGame, "Balance: \"%s\" ends too early\n", k_LevelFile);
		return false;
	}
	return true;
}

const BalanceLevel& MiniGameBalance::GetCurrentBalanceLevel() const
{
	NM_ASSERT(m_balanceCurrentLevel >= 0 && m_balanceCurrentLevel < m_moBalanceData.totalLevelNum);
	return m_moBalanceData.levels[m_balanceCurrentLevel];
}

const BalanceRule& MiniGameBalance::GetCurrentRule() const
{
	const BalanceLevel& level = GetCurrentBalanceLevel();
	NM_ASSERT(m_balanceCurrentRule >= 0 && m_balanceCurrentRule < level.ruleNum);
	return level.rules[m_balanceCurrentRule];
}

bool MiniGameBalance::RuleHasKind1Slot(const BalanceRule& rule) const
{
	for (int b = 0; b < rule.n; ++b)
		for (unsigned char v : m_moBalanceData.expressions[rule.idx[b]].slot)
			if (v == 1)
				return true;
	return false;
}

bool MiniGameBalance::CountsAsKind1(const BalanceRule& rule, int v) const
{
	// The answer object may stand as a slot of 5..100 only; such a rule still offers it.
	return v >= 5 && v <= 100 && !RuleHasKind1Slot(rule);
}

// Counts the distinct kinds 1..4 on all balances of the rule. Slots 1, 2, 2 and 3 give 3. A slot
// of 5..100 adds kind 1 only if no slot of the rule is kind 1 itself; 0 and values above 100 add
// nothing.
int MiniGameBalance::GetObjectCount(const BalanceRule& rule) const
{
	bool seen[5] = {false, false, false, false, false};
	for (int b = 0; b < rule.n; ++b)
		for (unsigned char v : m_moBalanceData.expressions[rule.idx[b]].slot)
		{
			if (v >= 1 && v <= 4)
				seen[v] = true;
			else if (CountsAsKind1(rule, v))
				seen[1] = true;
		}
	return (int)seen[1] + (int)seen[2] + (int)seen[3] + (int)seen[4];
}

void MiniGameBalance::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	const BalanceData& d = m_moBalanceData;
	// Maps the level scale onto eight steps and caps it at the last level in the file: 50 gives 50
	// * 8 / 100 = 4, but 2 if the file has three levels.
	m_balanceCurrentLevel = std::min(m_nCurLevel * 8 / 100, d.totalLevelNum - 1);
	const BalanceLevel& level = GetCurrentBalanceLevel();
	// Draw a rule other than the previous one; a level of one rule has only that one.
	int rule = 0;
	// The loop can end only if there is a second rule to draw, hence the test for more than one.
	// The previous index is kept across levels.
	if (level.ruleNum > 1)
		do
			rule = Math::Rand(0, level.ruleNum - 1);
		while (rule == m_balancePrevRule);
	m_balanceCurrentRule = rule;
	m_balancePrevRule = rule;
	const BalanceRule& r = GetCurrentRule();

	int count = GetObjectCount(r);
	const BalanceExpression& e0 = d.expressions[r.idx[0]];
	for (bool& f : m_flip)
		f = Math::Rand(0, 1) == 1;

	const int set = Math::Rand(0, 4);
	Math::InitRandomTable(0, 3);
	// Each set is a block of four frames, so set 2 uses frames 8..11. Kind k + 1 gets
	// m_objectFrame[k], and puzzles and answers both look it up there, so they show the same
	// picture.
	for (int k = 0; k < 4; ++k)
		m_objectFrame[k] = set * 4 + Math::GetRandFromTable(0);

	// With several balances the answers are the frames of the first count kinds in random order.
	// This relies on a rule numbering its kinds from 1 without gaps.
	if (r.n > 1)
	{
		if (count > 0)
		{
			Math::InitRandomTable(0, count - 1);
			for (int i = 0; i < count; ++i)
				m_answerFrames[i] = m_objectFrame[Math::GetRandFromTable(0)];
		}
	}
	else
	{
		for (int i = 0; i < count && i < 4; ++i)
			m_answerFrames[i] = m_objectFrame[i];
		const int rel = e0.relation;
		// For these cases the answers are listed by first appearance, right pan's slots before the
		// left's, instead of by kind. Slots {1, 0, 0} and {2, 0, 0} then give kind 2 first, kind 1
		// second.
		if ((m_flip[0] && (rel == 0 || rel == 1)) || (!m_flip[0] && rel == 2))
		{
			static const int k_Order[6] = {3, 4, 5, 0, 1, 2};
			bool used[5] = {false, false, false, false, false};
			int n = 0;
			for (int s : k_Order)
			{
				int v = e0.slot[s];
				if (CountsAsKind1(r, v))
					v = 1;
				if (v < 1 || v > 4 || used[v])
					continue;
				used[v] = true;
				if (n < 10)
					m_answerFrames[n++] = m_objectFrame[v - 1];
			}
		}
	}
	// Right pan slots above 100 in the rule's first balance are added as extra answers after the
	// others, for example slot 101 as frame 68. The limit of 10 is the size of m_answerFrames.
	for (int s = 3; s < 6; ++s)
		if (e0.slot[s] > 100 && count < 10)
			m_answerFrames[count++] = e0.slot[s] - 33;
	m_nAnswerCount = count;
	// Kind 1 is the right answer. This must be set before ShowRightAnswer, which searches the
	// answer row for this frame.
	m_rightFrame = m_objectFrame[0];

	Math::InitRandomTable(0, r.n - 1);
	for (int i = 0; i < r.n; ++i)
		m_displayOrder[i] = r.idx[Math::GetRandFromTable(0)];

	// The middle button, or the left one of the two middle ones: 3 answers give index 1, and so do
	// 4.
	m_nDefaultFocusIdx = (count - 1) >> 1;
	m_rightIdx = ShowRightAnswer();
	m_nRightAnswer = m_rightIdx;
	m_pAnswerList->SetAnswerCount(count);
	m_fZoomScale = 0.0f;
	m_nZoomElementId = 0;
}

// Moves the focus to the button showing the right frame and returns its index. If no button shows
// it, the focus stays where it was and that index is returned.
int MiniGameBalance::ShowRightAnswer()
{
	int found = -1;
	for (int i = 0; i < m_nAnswerCount; ++i)
		if (m_answerFrames[i] == m_rightFrame)
			found = i;
	if (found == -1)
		return m_nFocusIdx;
	m_nFocusIdx = found;
	return found;
}

// ---------------------------------------------------------------- states

void MiniGameBalance::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (!m_bDataOk)
		return;
	if (s == MGS_TutoAnswer)
	{
		// The cursor's target is read from the answer rectangles, so they have to be set before it
		// is sent there.
		LayoutAnswers();
		if (m_rightIdx >= 0 && m_rightIdx < m_nAnswerCount)
		{
			const irr::core::rect<int>& r = m_pAnswerList->GetAnswerRect(m_rightIdx);
			m_pTutoCursor->DoMoveTo((r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2,
					(r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2, 0.3f, false);
			m_pTutoCursor->DoClick(false);
		}
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(true);
}

int MiniGameBalance::UpdateOnCreatePuzzle()
{
	m_nSlide = 0;
	m_nSelected = -1;
	GeneratePuzzle();
	return 1;
}

int MiniGameBalance::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	// The fade in lasts until the clock reaches 300. The beams start to turn at 100, when the
	// alpha is a third, and both finish together.
	const unsigned int t = GameHelper::m_stateLapse;
	m_sprite.GetRenderFX().m_alpha = std::min((float)t / 300.0f, 1.0f);
	if (t > 100)
		MiniGameServices::Play(k_SndBalance, 1);
	return t >= 300 ? 1 : 0;
}

int MiniGameBalance::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	m_sprite.GetRenderFX().m_alpha = 1.0f;
	// The rectangles are refreshed each update before the selection is read. The state lasts until
	// the list reports an index other than -1.
	LayoutAnswers();
	const int selected = m_pAnswerList->GetSelectedIndex();
	if (selected == -1)
		return 0;
	m_nSelected = selected;
	SetAnswerResult(selected == m_rightIdx, CalcAnswerSpeed());
	return 1;
}

int MiniGameBalance::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	m_sprite.GetRenderFX().m_alpha = 1.0f;
	LayoutAnswers();
	// Waits for the move and click queued in SetMiniGameState. Only then is the right button
	// marked as selected and the answer recorded as correct.
	if (!m_pTutoCursor->IsActionFinished())
		return 0;
	if (m_rightIdx >= 0 && m_rightIdx < m_nAnswerCount)
	{
		m_pAnswerList->SetSelectedIndex(m_rightIdx);
		m_nSelected = m_rightIdx;
	}
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	m_pTutoCursor->DoMoveTo(570, 438, 0.8f, false);
	return 1;
}

int MiniGameBalance::UpdateOnCheckAnswer()
{
	if (!m_bDataOk)
		return 1;
	if (GameHelper::m_stateLapse <= 300)
		return 0;
	// After a pause of 300 the answer row slides out to the right at two pixels per clock unit, so
	// frame rate does not change the speed. The state ends once the shift exceeds the viewport
	// width.
	m_nSlide += 2 * (int)UniqueTimer::GetGameClock().GetIntervalTime();
	return m_nSlide > m_viewportW ? 1 : 0;
}

// ---------------------------------------------------------------- drawing

int MiniGameBalance::AnswerX(int i) const
{
	const int spacing = m_nAnswerCount <= 2 ? 150 : 125;
	// Centres the row on the screen and adds the slide. With three answers and no slide the
	// offsets from the centre are 62 - 187 + i * 125, that is -125, 0 and 125; two answers stand
	// at -75 and 75.
	return SCREEN_WIDTH / 2 + spacing / 2 + m_nSlide + (-m_nAnswerCount * spacing) / 2 + i * spacing;
}

void MiniGameBalance::LayoutAnswers()
{
	if (!m_bSpriteOk)
		return;
	const int w = m_sprite.GetFrameWidth(25);
	const int h = m_sprite.GetFrameHeight(25);
	for (int i = 0; i < m_nAnswerCount && i < 10; ++i)
	{
		const int x = AnswerX(i);
		// The far edges are the near ones plus the full size, so an odd width or height does not
		// lose a pixel to the halving.
		irr::core::rect<int> r(x - w / 2, m_nRowY - h / 2, x - w / 2 + w, m_nRowY - h / 2 + h);
		m_pAnswerList->SetAnswerRect(i, r);
	}
}

// Kinds 1..4 take this puzzle's frames, 5..100 the right answer's, and higher values a fixed
// frame. An empty slot would give -33, which DrawExpression's range check rejects.
int MiniGameBalance::FrameOfSlot(int v) const
{
	if (v >= 1 && v <= 4)
		return m_objectFrame[v - 1];
	if (v >= 5 && v <= 100)
		return m_rightFrame;
	return v - 33;
}

void MiniGameBalance::DrawAnswers()
{
	const ASprite* sprite = m_sprite.GetSprite().get();
	const int frames = sprite ? sprite->GetNumberOfFrames() : 0;
	RenderFX& fx = m_sprite.GetRenderFX();
	for (int i = 0; i < m_nAnswerCount && i < 10; ++i)
	{
		const int x = AnswerX(i);
		fx.SetScale(1.2f, 1.2f);
		if (i == m_nSelected)
		{
			if (m_curState == MGS_CheckAnswer)
				GameHelper::SetPulse(fx, 100, 0);
			m_sprite.PaintFrame(24, (float)x, (float)m_nRowY, 0);
			GameHelper::ResetPulse(fx);
		}
		else
			m_sprite.PaintFrame(25, (float)x, (float)m_nRowY, 0);
		fx.SetScale(1.4f, 1.4f);
		const int f = m_answerFrames[i];
		// The range check also protects against slot values that name no frame of the sprite.
		// Frame 11 on row 430 is painted at y = 430 + 8 + 7 = 445.
		if (f >= 0 && f < frames)
			m_sprite.PaintFrame(f, (float)x, (float)(m_nRowY + 8 + (f < 20 ? answerIconOffset[f] : 0)), 0);
		fx.SetScale(1.0f, 1.0f);
	}
}

void MiniGameBalance::DrawPuzzle()
{
	const BalanceRule& r = GetCurrentRule();
	const int n = r.n;
	// Must be set before DrawExpression, which reads the scale back to place the pans and objects.
	m_sprite.GetRenderFX().SetScale(const_fScaleBalance[n - 1], const_fScaleBalance[n - 1]);
	for (int i = 0; i < n; ++i)
		DrawExpression(m_moBalanceData.expressions[m_displayOrder[i]],
				SCREEN_WIDTH / 2 + kExpressionPositionOffset[n - 1][i][0], kExpressionPositionOffset[n - 1][i][1],
				m_flip[i]);
	m_sprite.GetRenderFX().SetScale(1.0f, 1.0f);
}

void MiniGameBalance::DrawExpression(const BalanceExpression& e, int x, int y, bool flip)
{
	const int t = (int)GameHelper::m_stateLapse;
	const int rel = e.relation;
	const bool show = m_curState == MGS_ShowPuzzle;
	const float J = m_sprite.GetRenderFX().GetScaleX();
	// Which way the beam turns: the left pan lower (not flipped) takes 27..33.
	const bool firstSeries = (rel == 1) != flip;
	// Frame 26 is the level beam. While the puzzle is shown, a tilted beam stays level up to 100
	// and then steps through seven frames: at 200 the step is 3, giving frame 30 or 37. In other
	// states it is at step 6, fully tilted.
	int beam = 26;
	if (rel != 0)
	{
		int s = 6;
		if (show)
			s = t <= 100 ? -1 : std::min((6 * t - 600) / 200, 6);
		if (s >= 0)
			beam = (firstSeries ? 27 : 34) + s;
	}
	m_sprite.PaintFrame(beam, (float)x, (float)y, 0);

	// Pan heights follow the beam's timing, and y grows downwards, so the lower pan adds to the
	// base. At scale 1.5 the base is -30, and the pans end at -6 and -54.
	const int base = (int)(J * -20.0f);
	int left = base, right = base;
	if (rel != 0)
	{
		float m = 1.0f;
		if (show)
			m = t > 100 ? std::min((float)(t - 100) / 200.0f, 1.0f) : 0.0f;
		const int lower = (int)((float)base + J * 16.0f * m);
		const int upper = (int)((float)base - J * 16.0f * m);
		left = rel == 1 ? lower : upper;
		right = rel == 1 ? upper : lower;
	}
	const int a = (int)(J * -70.0f), b = (int)(J * 70.0f);
	// left and right belong to the data's pans, not to screen sides. A flip therefore swaps only
	// the x positions, and each pan keeps its own height.
	const int leftX = flip ? b : a;
	const int rightX = flip ? a : b;
	const ASprite* sprite = m_sprite.GetSprite().get();
	const int frames = sprite ? sprite->GetNumberOfFrames() : 0;
	for (int pan = 0; pan < 2; ++pan)
	{
		const unsigned char* slots = e.slot + pan * 3;
		int k = 0;
		// The first zero ends the pan, so objects must fill the slots from the front. The count
		// chooses the row of offsets; an empty pan skips the loop below, so k - 1 is not used with
		// k at 0.
		while (k < 3 && slots[k] != 0)
			++k;
		for (int j = 0; j < k; ++j)
		{
			const int f = FrameOfSlot(slots[j]);
			if (f < 0 || f >= frames)
				continue;
			const int px = (pan ? rightX : leftX) + (int)((float)x + (float)kObjectPositionOffset[k - 1][j][0] * J);
			const int py = (pan ? right : left) + (int)((float)y + (float)kObjectPositionOffset[k - 1][j][1] * J);
			m_sprite.PaintFrame(f, (float)px, (float)py, 0);
		}
	}
}

void MiniGameBalance::RenderOnCreatePuzzle()
{
	RenderTitleNodes();
}

void MiniGameBalance::RenderOnShowPuzzle()
{
	RenderTitleNodes();
	if (!m_bDataOk)
		return;
	GFX_Start2DRender();
	DrawAnswers();
	DrawPuzzle();
	GFX_End2DRender();
}

void MiniGameBalance::RenderOnAnswer()
{
	// The same drawing serves both states; DrawExpression sees from m_curState that the tilt is
	// complete.
	RenderOnShowPuzzle();
}

void MiniGameBalance::RenderOnCheckAnswer()
{
	RenderTitleNodes();
	if (!m_bDataOk)
		return;
	GFX_Start2DRender();
	// The balances go first here, so the sliding answer buttons pass in front of them.
	DrawPuzzle();
	DrawAnswers();
	GFX_End2DRender();
}
