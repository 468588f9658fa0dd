/*
 * Poses a row of five numbers with one hidden. GeneratePuzzle reads a level row and picks from its
 * weights a rule and a hidden cell; SetQuestion draws the rule's parameters into a record, and
 * ComputeRow turns the record into numbers, remade until they fit three digits. The state hooks
 * then fade the row in, take the touch or play the tutorial, and slide the row away. Load has to
 * come first, since the hooks pass straight on while m_bDataOk is false.
 */
#include "MiniGame/MiniGameMathLogic.h"

#include "Common/AnimObject2D.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/MyStream.h"
#include "Utility/UniqueTimer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Where a rule's parameter pairs (low, high) begin in the level row, in the order of LogicType. A
// reversed twin shares the start of its forward rule. The columns before 24 hold weights; type8
// with four pairs from 76 ends at 83, the last column.
const int MiniGameMathLogic::k_PARAMETER_POS[LOGIC_TYPE_COUNT] = {
	24, 24, 28, 28, 32, 38, 32, 38, 44, 50, 56, 62, 56, 62, 68, 76, 68, 76};
const char* const MiniGameMathLogic::k_LOGIC_NAME[LOGIC_TYPE_COUNT] = {"type1", "type1r", "type2", "type2r",
	"type3", "type4", "type3r", "type4r", "typeS1", "typeS2", "type5", "type6", "type5r", "type6r", "type7", "type8",
	"type7r", "type8r"};
const char* const MiniGameMathLogic::mResource[3] = {"INDEX 0 LEFT UNUSED", "data/minigames/mathlogic/mathlogic.bin",
	"data/minigames/mathlogic/mathlogic_level.bin"};
const int MiniGameMathLogic::mNumResources = 2;

namespace
{
	const char* const k_Sprite = "data/minigames/mathlogic/mathlogic.bsprite";
	const char* const k_Image = "data/minigames/mathlogic/mathlogic.png";
	const int k_TextName = 80;
	const int k_TextTitle = 214;
	const int k_TextTutorial = 296;
	const int k_ButtonFrame = 12;
	const int k_TileFrame = 10;
	const int k_QuestionFrame = 11;
	const int k_AnswerDigits = 13;
	// Distances of the wrong candidates from the answer, in tenths of CandidateStep. Zero is left
	// out because it would repeat the answer.
	const int k_OffsetPool[MiniGameMathLogic::OFFSETS] = {6, -4, -3, -2, -1, 5, 1, 2, 3, 4};
	const int k_ROW_BYTES = MiniGameMathLogic::ROW_VALUES * 2;

	bool InDisplay(int v) { return v >= 0 && v <= 999; }
}

MiniGameMathLogic::MiniGameMathLogic()
	: MiniGame("MathLogic"), m_pSprite(nullptr), m_hiddenPos(0), m_rightPlace(0), m_pAnswerList(nullptr),
	  m_offsetList(nullptr), m_offsetPool(nullptr), m_slideOffset(0), m_selected(-1), m_ringIndex(0), m_tutoPhase(0),
	  m_bDataOk(false), m_bSpriteOk(false), m_type(type1)
{
	std::memset(m_puzzle, 0, sizeof m_puzzle);
	std::memset(m_candidates, 0, sizeof m_candidates);
	std::memset(m_levelRow, 0, sizeof m_levelRow);
	m_pAnswerList = new AnswerList(this);
	m_offsetList = new int[OFFSETS]();
	m_offsetPool = new int[OFFSETS]();
	for (auto& r : m_ring)
		for (int& v : r)
			v = -1;
	for (int& v : m_record)
		v = -1;
	m_nTutoTextId = k_TextTutorial;
}

MiniGameMathLogic::~MiniGameMathLogic()
{
	delete m_pSprite;
	delete m_pAnswerList;
	delete[] m_offsetList;
	delete[] m_offsetPool;
}

bool MiniGameMathLogic::Load()
{
	MiniGame::Load();
	// The first resource is read and let go; only the level table is used.
	irr::IrrlichtDevice* device = Root::msSingleton ? Root::msSingleton->m_pDevice : nullptr;
	if (device && device->getFileSystem()->existFile(mResource[1]))
	{
		CFileStream unused;
		unused.RequestRead(mResource[1]);
	}
	m_bDataOk = MiniGameKit::ReadLevelFile("MathLogic", mResource[2], LEVELS * k_ROW_BYTES, m_levelTable);
	// A second Load renews the level table but keeps the sprite and titles already made, and
	// reports false.
	if (m_pSprite)
		return false;
	m_pSprite = new AnimObject2D;
	m_bSpriteOk = MiniGameKit::LoadSprite("MathLogic", *m_pSprite, k_Sprite, k_Image);
	m_pSprite->GetRenderFX().SetScale(1.5f, 1.5f);
	m_pSprite->SetEnabled(true);
	const int vx = m_viewportX, vy = m_viewportY, vw = m_viewportW, vh = m_viewportH;
	const int c = vx + vw / 2;
	m_nResultMarkOffsetX = vw / 4;
	const float scale = GetTitleBGScale(m_pTitleFont, GameText(k_TextTitle), k_TextTitle, true, -7);
	m_fTitleStretch = scale;
	SetPuzzleTitleBG(c, (int)((float)vy + 0.5f * (float)vh), scale, 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)vx + 0.03f * (float)vw), (int)((float)vy + 0.15f * (float)vh));
	ComputeCameraZ();
	MiniGameKit::PuzzleTitle(*this, GameText(k_TextTitle), c - SCREEN_WIDTH / 2,
			(int)((float)(SCREEN_HEIGHT / 2) - ((float)vy + 0.5f * (float)vh)), true);
	return true;
}

// ---------------------------------------------------------------- questions

void MiniGameMathLogic::ReadLevelRow(int l)
{
	// Values are two bytes, high byte first, and the cast to short restores the sign: 0x01 0x2C
	// gives 300, 0xFF 0x9C gives -100. Row l is not checked here and must be 0 to 99 in a loaded
	// table.
	const unsigned char* p = m_levelTable.data() + l * k_ROW_BYTES;
	for (int i = 0; i < ROW_VALUES; ++i)
		m_levelRow[i] = (short)((p[2 * i] << 8) | p[2 * i + 1]);
}

// The looped rules build a number from the one before; the two typeS rules are filled in
// afterwards, and reversed rules are mirrored at the end. The record holds the rule, the first
// number, an addend [2], a factor [3], and a second addend [4] with its change per step [5].
void MiniGameMathLogic::ComputeRow(const int record[RECORD], int x[5])
{
	// 32-bit arithmetic that wraps as the device's did, without overflowing in C++.
	auto wrap = [](long long v) { return (int)(unsigned int)(unsigned long long)v; };
	const int type = record[0], a = record[1];
	x[0] = a;
	for (int k = 1; k < 5; ++k)
	{
		const long long p = x[k - 1];
		switch (type)
		{
		case type1:
		case type1r:
			x[k] = wrap(p + record[2]);
			break;
		case type2:
		case type2r:
			x[k] = wrap(p * record[3]);
			break;
		case type3:
		case type3r:
			// The difference itself grows: from 1 with record[4] = 2 and record[5] = 1 the row is
			// 1, 3, 6, 10, 15.
			x[k] = wrap(p + record[4] + (k - 1) * (long long)record[5]);
			break;
		case type4:
		case type4r:
			x[k] = wrap(p + record[4] - (k - 1) * (long long)record[5]);
			break;
		case type5:
		case type5r:
			x[k] = wrap(record[3] * p + record[2]);
			break;
		case type6:
		case type6r:
			x[k] = wrap(record[3] * p - record[2]);
			break;
		case type7:
		case type7r:
			x[k] = wrap(record[3] * p + record[4] + (k - 1) * (long long)record[5]);
			break;
		case type8:
		case type8r:
			x[k] = wrap(record[3] * p - record[4] - (k - 1) * (long long)record[5]);
			break;
		default:
			break;
		}
	}
	const long long b = record[4], c = record[5];
	// Two interleaved rows starting from a. With a = 10, b = 2, c = 3 the cells 0, 2, 4 fall as
	// 10, 7, 4 while cells 1 and 3 rise as 12, 15.
	if (type == typeS1)
	{
		x[1] = wrap(a + b);
		x[2] = wrap(a - c);
		x[3] = wrap(a + b + c);
		x[4] = wrap(a - 2 * c);
	}
	else if (type == typeS2)
	{
		x[1] = wrap(a - b);
		x[2] = wrap(a + c);
		x[3] = wrap(a - b - c);
		x[4] = wrap(a + 2 * c);
	}
	// A reversed rule is made forwards and then turned round, so it can use its twin's parameter
	// ranges; the middle cell keeps its place.
	switch (type)
	{
	case type1r:
	case type2r:
	case type3r:
	case type4r:
	case type5r:
	case type6r:
	case type7r:
	case type8r:
		std::swap(x[0], x[4]);
		std::swap(x[1], x[3]);
		break;
	default:
		break;
	}
}

void MiniGameMathLogic::SetQuestion(LogicType type)
{
	const short* P = m_levelRow + k_PARAMETER_POS[type];
	// Bounds are stored in hundredths and cut to whole numbers, so a pair of 100 and 900 draws
	// between 1 and 9.
	auto draw = [&](int pair) { return Rand(P[2 * pair] / 100, P[2 * pair + 1] / 100); };
	int repeats = 0;
	for (;;)
	{
		// The comparison below looks at the whole record, so unused entries must be equal; a
		// leftover from another rule would hide a repeat.
		for (int& v : m_record)
			v = -1;
		m_record[0] = type;
		m_record[1] = draw(0);
		switch (type)
		{
		case type1:
		case type1r:
			m_record[2] = draw(1);
			break;
		case type2:
		case type2r:
			m_record[3] = draw(1);
			break;
		case type5:
		case type6:
		case type5r:
		case type6r:
			m_record[3] = draw(1);
			m_record[2] = draw(2);
			break;
		case type7:
		case type8:
		case type7r:
		case type8r:
			m_record[3] = draw(1);
			m_record[4] = draw(2);
			m_record[5] = draw(3);
			break;
		default: // type3, type4, typeS1, typeS2 and their twins
			m_record[4] = draw(1);
			m_record[5] = draw(2);
			break;
		}
		bool repeated = false;
		for (const auto& r : m_ring)
			repeated = repeated || std::memcmp(r, m_record, sizeof m_record) == 0;
		// A narrow range may hold nothing but recent records, so the 300th repeat is accepted.
		if (!repeated || ++repeats >= 300)
			break;
	}
	Logging::Debug(LogCat::MiniGame, "Type : %s\n", k_LOGIC_NAME[type]);
	m_type = type;
	ComputeRow(m_record, m_puzzle);
	// Overwrites the oldest of the five records. Questions that GeneratePuzzle rejects are entered
	// too, which steers a remake away from them.
	std::memcpy(m_ring[m_ringIndex], m_record, sizeof m_record);
	m_ringIndex = (m_ringIndex + 1) % RING;
}

// Takes the smallest multiple of a that is 10 or more, so that a tenth of it is at least 1 and no
// offset vanishes in the division; above 450 it is halved. Thus 3 gives 12 and 500 gives 250. With
// a = 0 the loop would not end.
int MiniGameMathLogic::CandidateStep(int a)
{
	int s = a;
	for (int k = 2; s < 10; ++k)
		s = k * a;
	return s > 450 ? s >> 1 : s;
}

// Walks through the shuffled offsets with one shared index, so no offset serves twice and the
// candidates differ. For a = 12, right = 1 and offsets 6, -4, -3 the step is 12 and the result 19,
// 12, 8, 9.
void MiniGameMathLogic::MakeCandidates(int a, int right)
{
	const int s = CandidateStep(a);
	int next = 0;
	for (int j = 0; j < 4; ++j)
	{
		if (j == right)
		{
			m_candidates[j] = a;
			continue;
		}
		// Ten offsets, at most four of them negative: three places always find one.
		int v = -1;
		while (v < 0 && next < OFFSETS)
			v = a + s * m_offsetList[next++] / 10;
		m_candidates[j] = v;
	}
}

void MiniGameMathLogic::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	ReadLevelRow(m_nCurLevel);
	bool fits = false;
	for (int attempt = 0; attempt < REMAKE_LIMIT && !fits; ++attempt)
	{
		// The weights are summed until the sum reaches r: with 50 and 30 first, r = 60 passes 50
		// but not 80 and gives rule 1. The last rule takes what the weights leave over.
		int r = Rand(0, 99), sum = 0, type = LOGIC_TYPE_COUNT - 1;
		for (int k = 0; k < LOGIC_TYPE_COUNT - 1; ++k)
		{
			sum += m_levelRow[k];
			if (r <= sum)
			{
				type = k;
				break;
			}
		}
		SetQuestion((LogicType)type);
		r = Rand(0, 99);
		sum = 0;
		m_hiddenPos = 4;
		for (int m = 0; m < 4; ++m)
		{
			sum += m_levelRow[18 + m];
			if (r <= sum)
			{
				m_hiddenPos = m;
				break;
			}
		}
		m_rightPlace = Rand(0, 3);
		std::memcpy(m_offsetPool, k_OffsetPool, sizeof k_OffsetPool);
		GameHelper::RandNoOverlap(m_offsetPool, m_offsetList, OFFSETS, OFFSETS);
		// An answer below 1 has no candidate step; numbers beyond 999 cannot be drawn.
		fits = m_puzzle[m_hiddenPos] >= 1;
		for (int v : m_puzzle)
			fits = fits && InDisplay(v);
		// By now the answer is known to be at least 1, as CandidateStep requires. A candidate can
		// still leave the display: 900 has step 450, and offset 6 makes 1170.
		if (fits)
		{
			MakeCandidates(m_puzzle[m_hiddenPos], m_rightPlace);
			for (int v : m_candidates)
				fits = fits && InDisplay(v);
		}
	}
	if (!fits)
	{
		Logging::Warn(LogCat::MiniGame, "MathLogic: level %d made no question that fits the display; a plain one is used\n", m_nCurLevel);
		// Gives the row 1, 2, 3, 4, 5. The hidden cell, right place and offsets of the last
		// attempt stay in use; the candidates then reach 11 at most.
		const int plain[RECORD] = {type1, 1, 1, -1, -1, -1};
		std::memcpy(m_record, plain, sizeof plain);
		m_type = type1;
		ComputeRow(m_record, m_puzzle);
		MakeCandidates(m_puzzle[m_hiddenPos], m_rightPlace);
	}

	m_pAnswerList->SetAnswerCount(4);
	const int w = MiniGameKit::FrameWidth(*m_pSprite, k_ButtonFrame);
	const int h = MiniGameKit::FrameHeight(*m_pSprite, k_ButtonFrame);
	for (int j = 0; j < 4; ++j)
	{
		// Button centres lie at -232, -77, 78 and 233 from the viewport's middle, where
		// DrawAnswers paints them; both must change together.
		const int left = m_viewportX + m_viewportW / 2 - 232 - w / 2 + 155 * j;
		const int top = 370 - h / 2;
		irr::core::rect<int> r(left, top, left + w, top + h);
		m_pAnswerList->SetAnswerRect(j, r);
	}
	m_nRightAnswer = m_rightPlace;
	m_selected = -1;
	m_slideOffset = 0;
	// The next puzzle is one level harder, up to the top level.
	if (m_nCurLevel < 99)
		++m_nCurLevel;
	m_fZoomScale = 0.0f;
	m_nZoomElementId = 0;
}

// ---------------------------------------------------------------- states

void MiniGameMathLogic::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	if (m_pSprite)
		m_pSprite->SetAnimation(0, 100000);
	m_tutoPhase = 0;
}

int MiniGameMathLogic::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameMathLogic::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	// The fade lasts 350 on the state clock, so 175 gives alpha 0.5. The end sets exactly 1,
	// whatever the last frame's lapse.
	const float a = (float)GameHelper::m_stateLapse / 350.0f;
	if (a >= 1.0f)
	{
		m_pSprite->GetRenderFX().m_alpha = 1.0f;
		return 1;
	}
	m_pSprite->GetRenderFX().m_alpha = a;
	return 0;
}

int MiniGameMathLogic::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	m_pSprite->Update((float)UniqueTimer::GetGameClock().GetIntervalTime());
	const int i = m_pAnswerList->GetSelectedIndex();
	m_selected = i;
	if (i == -1)
		return 0;
	// The chosen number goes into the row even when wrong, since DrawPuzzle shows the cell from
	// m_puzzle once m_selected is set.
	m_puzzle[m_hiddenPos] = m_candidates[i];
	SetAnswerResult(i == m_rightPlace, CalcAnswerSpeed());
	return 1;
}

// Plays the answer with the cursor: phase 0 waits and sends it to the right button, phase 1 clicks
// once it has arrived, phase 2 enters the answer and sends it home.
int MiniGameMathLogic::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	static int subState = 0;
	static int frame = 0;
	m_pSprite->Update((float)UniqueTimer::GetGameClock().GetIntervalTime());
	TutoCursor& cursor = *m_pTutoCursor;
	switch (m_tutoPhase)
	{
	case 0:
		if (GameHelper::m_stateLapse > 500)
		{
			const irr::core::rect<int>& r = m_pAnswerList->GetAnswerRect(m_rightPlace);
			cursor.DoMoveTo((r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2,
					(r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2, 0.8f, false);
			m_tutoPhase = 1;
		}
		break;
	case 1:
		if (cursor.IsActionFinished())
		{
			cursor.DoClick(false);
			// These two are static and outlive a tutorial, so they are reset for each click.
			subState = 0;
			frame = 0;
			m_tutoPhase = 2;
		}
		break;
	default:
		if (subState == 0)
		{
			if (frame > 1)
				subState = 1;
			++frame;
		}
		// A click shorter than the count still records the answer before the hook ends.
		if (subState == 1 || (cursor.IsActionFinished() && m_nAnswerResult == ANSWER_NONE))
		{
			m_puzzle[m_hiddenPos] = m_candidates[m_rightPlace];
			m_selected = m_rightPlace;
			SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		}
		if (cursor.IsActionFinished())
		{
			cursor.DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
			return 1;
		}
		break;
	}
	return 0;
}

int MiniGameMathLogic::UpdateOnCheckAnswer()
{
	if (!m_bDataOk)
		return 1;
	const unsigned int t = GameHelper::m_stateLapse;
	if (t <= 400)
		return 0;
	// The row moves right by one viewport width between 400 and 800; at 600 it stands half a width
	// aside. The return above keeps the unsigned subtraction from wrapping.
	m_slideOffset = (int)(t - 400) * m_viewportW / 400;
	return t > 800 ? 1 : 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameMathLogic::DrawPuzzleNumber(int value, int x, int y)
{
	// Frames 0 to 9 are the digits, spaced around x by the width of frame 0: 57 puts 5 half a
	// width to the left and 7 half a width to the right.
	AnimObject2D& s = *m_pSprite;
	s.PaintFrame(k_TileFrame, (float)x, (float)y, 0);
	const float w = (float)s.GetFrameWidth(0);
	if (value < 0)
	{
		if (m_curState == MGS_Answer || m_curState == MGS_TutoAnswer)
		{
			const float t = (float)(GameHelper::m_stateLapse % 2000) / 2000.0f;
			const float k = 1.5f + std::sin(2.0f * 3.14159265f * t) / 3.0f;
			s.GetRenderFX().SetScale(k, k);
		}
		s.PaintFrame(k_QuestionFrame, (float)x, (float)y, 0);
		// The scale belongs to the shared sprite, so the 1.5 set by Load is restored before other
		// cells are drawn.
		s.GetRenderFX().SetScale(1.5f, 1.5f);
		return;
	}
	if (value < 10)
		s.PaintFrame(value, (float)x, (float)y, 0);
	else if (value < 100)
	{
		s.PaintFrame(value / 10, (float)x - w / 2, (float)y, 0);
		s.PaintFrame(value % 10, (float)x + w / 2, (float)y, 0);
	}
	else
	{
		s.PaintFrame(value / 100 % 10, (float)x - w, (float)y, 0);
		s.PaintFrame(value / 10 % 10, (float)x, (float)y, 0);
		s.PaintFrame(value % 10, (float)x + w, (float)y, 0);
	}
}

void MiniGameMathLogic::DrawAnswerNumber(int value, int x, int y)
{
	AnimObject2D& s = *m_pSprite;
	s.PaintFrame(k_ButtonFrame, (float)x, (float)y, 0);
	const float w = (float)s.GetFrameWidth(k_AnswerDigits);
	if (value < 0)
		return;
	if (value < 10)
		s.PaintFrame(k_AnswerDigits + value, (float)x, (float)y, 0);
	else if (value < 100)
	{
		s.PaintFrame(k_AnswerDigits + value / 10, (float)x - w / 2, (float)y, 0);
		s.PaintFrame(k_AnswerDigits + value % 10, (float)x + w / 2, (float)y, 0);
	}
	else
	{
		s.PaintFrame(k_AnswerDigits + value / 100 % 10, (float)x - w, (float)y, 0);
		s.PaintFrame(k_AnswerDigits + value / 10 % 10, (float)x, (float)y, 0);
		s.PaintFrame(k_AnswerDigits + value % 10, (float)x + w, (float)y, 0);
	}
}

void MiniGameMathLogic::DrawPuzzle()
{
	const int c = m_viewportX + m_viewportW / 2;
	for (int i = 0; i < 5; ++i)
	{
		// Tiles stand 120 apart from c - 240 to c + 240, with the sprite's animation drawn halfway
		// between neighbours. The value -1 asks for the question mark.
		const int x = m_slideOffset + c - 240 + 120 * i;
		DrawPuzzleNumber(i == m_hiddenPos && m_selected == -1 ? -1 : m_puzzle[i], x, 140);
		if (i < 4)
		{
			m_pSprite->SetPosition(x + 60, 140, 0);
			m_pSprite->Draw();
		}
	}
}

void MiniGameMathLogic::DrawAnswers()
{
	const int c = m_viewportX + m_viewportW / 2;
	const int xs[4] = {c - 232, c - 77, c + 78, c + 233};
	for (int j = 0; j < 4; ++j)
	{
		if (j == m_selected)
		{
			GameHelper::SetPulse(m_pSprite->GetRenderFX(), 100, 0);
			DrawAnswerNumber(m_candidates[j], xs[j], 370);
			GameHelper::ResetPulse(m_pSprite->GetRenderFX());
		}
		else
			DrawAnswerNumber(m_candidates[j], xs[j], 370);
	}
}

void MiniGameMathLogic::RenderOnCreatePuzzle()
{
	RenderTitleNodes();
}

void MiniGameMathLogic::RenderOnShowPuzzle()
{
	RenderTitleNodes();
	if (!m_bDataOk || !m_bSpriteOk)
		return;
	GFX_Start2DRender();
	DrawPuzzle();
	DrawAnswers();
	GFX_End2DRender();
}

void MiniGameMathLogic::RenderOnAnswer()
{
	RenderOnShowPuzzle();
}

void MiniGameMathLogic::RenderOnCheckAnswer()
{
	RenderTitleNodes();
	if (!m_bDataOk || !m_bSpriteOk)
		return;
	GFX_Start2DRender();
	DrawPuzzle();
	// The buttons go at 400, just as UpdateOnCheckAnswer starts to slide the row.
	if (GameHelper::m_stateLapse < 400)
		DrawAnswers();
	GFX_End2DRender();
}
