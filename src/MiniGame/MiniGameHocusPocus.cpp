/*
 * Builds, plays and draws a puzzle in which one symbol of a falling row disappears behind a row of
 * rings and must be picked out again. Load reads the level table and sprites and records the
 * outcome in two flags; with either unset, the update steps return 1 at once and just the titles
 * are drawn. GeneratePuzzle must run first: it measures the ring, deals the symbols and
 * candidates, and starts the clock. UpdateOnShowPuzzle then drives the fade and the drop, and the
 * answer states place the candidates before reading a choice. The drawing methods only read this
 * shared state.
 */
#include "MiniGame/MiniGameHocusPocus.h"

#include "Common/AnimObject2D.h"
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
#include "Utility/MyStream.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
	const char* const k_LevelFile = "data/minigames/hocuspocus/minigame.bin";
	const char* const k_SymbolSprite = "data/minigames/hocuspocus/minigame_hocuspocus_r.bsprite";
	const char* const k_ColourImages[MiniGameHocusPocus::COLOUR_SPRITES] = {
		"data/minigames/hocuspocus/minigame_hocuspocus_coffee.png",
		"data/minigames/hocuspocus/minigame_hocuspocus_c_blue.png",
		"data/minigames/hocuspocus/minigame_hocuspocus_green.png",
		"data/minigames/hocuspocus/minigame_hocuspocus_nacarat.png",
		"data/minigames/hocuspocus/minigame_hocuspocus_n_blue.png",
		"data/minigames/hocuspocus/minigame_hocuspocus_purple.png",
		"data/minigames/hocuspocus/minigame_hocuspocus_red.png",
	};
	const char* const k_RimSprite = "data/minigames/hocuspocus/minigame_hocuspocus_rim.bsprite";
	const char* const k_RimImage = "data/minigames/hocuspocus/minigame_hocuspocus_rim.png";
	const int k_TextName = 83;
	const int k_TextQuestion = 216;
	const int k_TextWatch = 217;
	const int k_TextTutorial = 300;
	// A symbol's id is colour * k_Shapes + shape, so ids run from 0 to 69. GeneratePuzzle builds
	// them and DrawAnswers splits them with this same factor.
	const int k_Shapes = 14;
	// Smaller than COLOUR_SPRITES: Load loads seven images, but puzzles draw their colours from
	// the first five.
	const int k_Colours = 5;
	// Per screen variant; the same for all three.
	const int k_PUZZLE_ITEM_SPEED_Y[3] = {3, 3, 3};
}

MiniGameHocusPocus::MiniGameHocusPocus()
	: MiniGame("HocusPocus"), m_pAnswerList(nullptr), m_pColourSprites(nullptr), m_pHocusRimSprite(nullptr),
	  m_bSpritesOk(false), m_bDataOk(false), m_fItemScaleBase(1.5f), m_fItemScaleX(1.5f), m_fItemScaleY(1.5f),
	  m_nBand(0), m_nShown(0), m_nKinds(0), m_nAskedKind(0), m_nAskedId(0), m_nChoices(0), m_nChoiceKinds(0),
	  m_nDropY(0), m_choiceY(0), m_fRimW(0), m_fRimH(0), m_nStartTime(0), m_fElapsed(0), m_nCarryMs(0),
	  m_bRectsDone(false)
{
	for (unsigned char& b : m_bandStart)
		b = 0;
	for (unsigned short& p : m_patterns)
		p = 0;
	for (int i = 0; i < MAX_KINDS; ++i)
		m_copies[i] = m_shape[i] = m_colour[i] = 0;
	for (int i = 0; i < MAX_CHOICES; ++i)
		m_choiceIds[i] = m_choiceX[i] = 0;
	// The sprite objects are made here and freed in Release; Load only fills them.
	m_pColourSprites = new AnimObject2D*[COLOUR_SPRITES];
	for (int i = 0; i < COLOUR_SPRITES; ++i)
		m_pColourSprites[i] = new AnimObject2D;
	m_pHocusRimSprite = new AnimObject2D;
	m_pAnswerList = new AnswerList(this);
	m_nTutoTextId = k_TextTutorial;
}

MiniGameHocusPocus::~MiniGameHocusPocus()
{
	Release();
	delete m_pAnswerList;
	m_pAnswerList = nullptr;
}

// Pointers are nulled after deletion because the destructor calls this again after an earlier
// Release. The answer list is left alone here and belongs to the destructor.
void MiniGameHocusPocus::Release()
{
	delete m_pHocusRimSprite;
	m_pHocusRimSprite = nullptr;
	if (m_pColourSprites)
	{
		for (int i = 0; i < COLOUR_SPRITES; ++i)
			delete m_pColourSprites[i];
		delete[] m_pColourSprites;
		m_pColourSprites = nullptr;
	}
	m_bSpritesOk = false;
	MiniGame::Release();
}

// Returns true even when the file or a sprite fails: failure is carried by m_bDataOk and
// m_bSpritesOk, which the states test.
bool MiniGameHocusPocus::Load()
{
	MiniGame::Load();
	CFileStream file;
	if (!file.RequestRead(k_LevelFile))
	{
		Logging::Warn(LogCat::MiniGame, "HocusPocus: cannot read \"%s\"; every state ends at once\n", k_LevelFile);
		m_bDataOk = false;
	}
	else
		m_bDataOk = !MiniGameKit::LevelFileErased("HocusPocus", k_LevelFile, file) && LoadFile(nullptr, &file);
	// Once Release has run both pointers are null, so this stays false and the loops below load
	// nothing.
	m_bSpritesOk = m_pHocusRimSprite && m_pColourSprites;
	for (int i = 0; m_bSpritesOk && i < COLOUR_SPRITES; ++i)
		m_bSpritesOk = MiniGameServices::LoadSprite(*m_pColourSprites[i], k_SymbolSprite, k_ColourImages[i]);
	if (m_bSpritesOk)
		m_bSpritesOk = MiniGameServices::LoadSprite(*m_pHocusRimSprite, k_RimSprite, k_RimImage);
	if (!m_bSpritesOk)
		Logging::Warn(LogCat::MiniGame, "HocusPocus: cannot load its sprites; every state ends at once\n");
	Resize();
	return true;
}

bool MiniGameHocusPocus::LoadFile(void*, CFileStream* file)
{
	const unsigned int size = file->GetSize();
	CMemoryStream stream;
	stream.Attach(*file);
	// The file is 39 skipped bytes, 21 band starts and 54 big-endian 16-bit patterns: 39 + 21 +
	// 108 = 168, the size tested below.
	unsigned char skipped[39];
	stream.Read(skipped, 9);
	stream.Read(skipped + 9, 30);
	stream.Read(m_bandStart, 21);
	for (unsigned short& p : m_patterns)
		p = (unsigned short)stream.ReadShortBE();
	if (size < 168)
	{
		Logging::Warn(LogCat::MiniGame, "HocusPocus: \"%s\" holds %u of 168 bytes\n", k_LevelFile, size);
		return false;
	}
	// Every band must name patterns inside the table.
	for (unsigned char& b : m_bandStart)
		if (b > PATTERNS)
		{
			Logging::Warn(LogCat::MiniGame, "HocusPocus: band start %d is past the %d patterns\n", b, PATTERNS);
			// A start equal to PATTERNS is allowed, since each entry also marks the end,
			// exclusive, of the band before it.
			b = PATTERNS;
		}
	for (int i = 0; i < PATTERNS; ++i)
	{
		// Bits 8 to 11 hold the number of symbols and bits 4 to 7 the number of kinds, both capped
		// at 8 to fit the MAX_KINDS arrays.
		int n = std::min((m_patterns[i] >> 8) & 0xF, 8);
		int k = std::min((m_patterns[i] >> 4) & 0xF, 8);
		const int n0 = n, k0 = k;
		// Every kind shown once or twice: 1 <= K <= N <= 2K.
		k = std::max(k, 1);
		// With 5 symbols of 2 kinds, n becomes min(5, 4) = 4; with 0 of 0, k becomes 1 and then n
		// becomes 1. GeneratePuzzle needs this bound, because its dealing loop could not finish
		// with n above 2k.
		n = std::max(std::min(n, 2 * k), k);
		if (n != n0 || k != k0)
		{
			Logging::Warn(LogCat::MiniGame, "HocusPocus: pattern %d shows %d symbols of %d kinds; %d of %d are used\n", i, n0, k0, n, k);
			// Only the two count fields are rewritten; the top and bottom four bits keep their
			// file values.
			m_patterns[i] = (unsigned short)((m_patterns[i] & 0xF00F) | (n << 8) | (k << 4));
		}
	}
	return true;
}

bool MiniGameHocusPocus::Initialize()
{
	MiniGame::Initialize();
	m_nStartTime = 0;
	const float scale = GetTitleBGScale(m_pTitleFont, nullptr, k_TextQuestion, false, -7);
	m_fTitleStretch = scale;
	const int vx = m_viewportX, vy = m_viewportY, vw = m_viewportW, vh = m_viewportH;
	// SetMiniGameState repeats this height for its titles, so change both together or the text
	// leaves its background.
	const int titleY = (int)((float)vy + 0.72f * (float)vh);
	SetPuzzleTitleBG(vx + vw / 2, titleY, scale, 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)vx + 0.03f * (float)vw), (int)((float)vy + 0.15f * (float)vh));
	if (m_pTitleTex)
		SetPuzzleTitle(GameText(k_TextQuestion), vx + vw / 2, titleY, Font::FONT_ALIGN_HCENTER, 255, false, -7);
	return true;
}

void MiniGameHocusPocus::Resize()
{
	// A viewport twice SCREEN_WIDTH wide gives 2 * 1.5 = 3.0. The two axes scale separately, so a
	// viewport of other proportions stretches the symbols.
	m_fItemScaleX = (float)m_viewportW / (float)SCREEN_WIDTH * m_fItemScaleBase;
	m_fItemScaleY = (float)m_viewportH / (float)SCREEN_HEIGHT * m_fItemScaleBase;
	if (m_pColourSprites)
		for (int i = 0; i < COLOUR_SPRITES; ++i)
			m_pColourSprites[i]->GetRenderFX().SetScale(m_fItemScaleX, m_fItemScaleY);
	if (m_pHocusRimSprite)
		m_pHocusRimSprite->GetRenderFX().SetScale(m_fItemScaleX, m_fItemScaleY);
}

float MiniGameHocusPocus::RimWidth() const
{
	return m_bSpritesOk ? (float)m_pHocusRimSprite->GetFrameWidth(0) : 0.0f;
}

float MiniGameHocusPocus::RimHeight() const
{
	return m_bSpritesOk ? (float)m_pHocusRimSprite->GetFrameHeight(0) : 0.0f;
}

int MiniGameHocusPocus::RimsY() const
{
	return (int)((float)CentreY() - 0.5f * m_fRimH);
}

unsigned int MiniGameHocusPocus::RealTime() const
{
	return UniqueTimer::GetGameClock().GetRealTime();
}

// ---------------------------------------------------------------- puzzle

void MiniGameHocusPocus::GeneratePuzzle()
{
	// Leaves the previous puzzle's values untouched; the update steps make the same test and end
	// before using them.
	if (!m_bDataOk || !m_bSpritesOk)
		return;
	NM_ASSERT(m_pHocusRimSprite);
	// Measured once per puzzle and then used for the drop, the rings and the candidates, so these
	// stay in step with each other.
	m_fRimW = RimWidth();
	m_fRimH = RimHeight();
	const float cy = (float)CentreY();
	m_nDropY = (int)(cy - 1.8f * m_fRimH);
	m_nCarryMs = 0;
	m_bRectsDone = false;

	// Five levels share a band: m_nCurLevel 37 gives band 7, which reads entries 7 and 8. The cap
	// at 19 keeps the m_nBand + 1 below inside the 21 entries.
	m_nBand = std::min(m_nCurLevel / 5, BANDS - 1);
	const int first = std::min((int)m_bandStart[m_nBand], PATTERNS - 1);
	// An empty band plays its first pattern.
	const int last = std::max(std::min((int)m_bandStart[m_nBand + 1] - 1, PATTERNS - 1), first);
	const int word = m_patterns[Rand(first, last)];
	m_nShown = std::min((word >> 8) & 0xF, 8);
	m_nKinds = std::min((word >> 4) & 0xF, 8);

	for (int i = 0; i < MAX_KINDS; ++i)
		m_copies[i] = 0;
	// The first m_nKinds symbols give each kind one copy; the rest go to random kinds. A third
	// copy is undone and the turn repeated, so no kind exceeds two.
	for (int i = 0; i < m_nShown; ++i)
	{
		if (i < m_nKinds)
		{
			m_copies[i] = 1;
			continue;
		}
		const int k = Rand(0, m_nKinds - 1);
		if (++m_copies[k] == 3)
		{
			m_copies[k] = 2;
			--i;
		}
	}

	int perm[k_Shapes];
	Math::InitRandomTable(0, k_Colours - 1);
	for (int i = 0; i < k_Colours; ++i)
		perm[i] = GetRandFromTable();
	// With eight kinds and five colours, kinds 5 to 7 take the colours of kinds 0 to 2. Shapes
	// need no such reuse, as there are 14.
	for (int k = 0; k < MAX_KINDS; ++k)
		m_colour[k] = perm[k % k_Colours];
	Math::InitRandomTable(0, k_Shapes - 1);
	for (int i = 0; i < k_Shapes; ++i)
		perm[i] = GetRandFromTable();
	for (int k = 0; k < MAX_KINDS; ++k)
		m_shape[k] = perm[k % k_Shapes];

	m_nAskedKind = Rand(0, m_nKinds - 1);
	m_nAskedId = m_colour[m_nAskedKind] * k_Shapes + m_shape[m_nAskedKind];
	m_nChoices = std::min(m_nShown + 1, (int)MAX_CHOICES);
	// Counts the asked kind too. 5 symbols of 3 kinds give 6 candidates: the asked one, the 2
	// other shown kinds and 3 random ids. 8 of 8 give 4 other kinds, the asked one and 1 random
	// id.
	m_nChoiceKinds = std::min(m_nChoices - 1, m_nKinds);

	std::vector<int> others;
	for (int k = 0; k < m_nKinds; ++k)
		if (k != m_nAskedKind)
			others.push_back(k);
	int n = 0;
	for (int j = 0; j < m_nChoiceKinds - 1; ++j)
	{
		const int r = Rand(0, (int)others.size() - 1);
		m_choiceIds[n++] = m_colour[others[r]] * k_Shapes + m_shape[others[r]];
		// Removing the drawn kind prevents a duplicate candidate. The list holds m_nKinds - 1
		// entries and at most that many are drawn, so it never runs empty before a draw.
		others.erase(others.begin() + r);
	}
	m_choiceIds[n++] = m_nAskedId;
	while (n < m_nChoices)
	{
		int id;
		bool taken;
		// Redraws until the id is new to the list. With 70 ids and at most 6 candidates a free one
		// exists. A shown kind left out above may still turn up here.
		do
		{
			id = Rand(0, k_Colours * k_Shapes - 1);
			taken = std::find(m_choiceIds, m_choiceIds + n, id) != m_choiceIds + n;
		} while (taken);
		m_choiceIds[n++] = id;
	}
	for (int i = 0; i < m_nChoices; ++i)
		std::swap(m_choiceIds[i], m_choiceIds[Rand(0, m_nChoices - 1)]);
	// Must follow the shuffle, which moves the asked id away from its place in the list.
	m_nRightAnswer = (int)(std::find(m_choiceIds, m_choiceIds + m_nChoices, m_nAskedId) - m_choiceIds);

	m_nDefaultFocusIdx = (m_nChoices - 1) / 2;
	m_nZoomElementId = 0;
	m_nStartTime = RealTime();
	m_fElapsed = 0.0f;
	m_pAnswerList->SetAnswerCount(m_nChoices);
	m_nGivenAnswer = -1;
}

void MiniGameHocusPocus::LayoutAnswers()
{
	if (!m_bSpritesOk || m_nChoices <= 0)
		return;
	const int s = (int)(1.5f * m_fRimW);
	// Centres the row: 4 candidates at a spacing of 60 start 90 left of the middle and stand at
	// -90, -30, 30 and 90.
	const int x0 = (m_viewportX + m_viewportW / 2) - (m_nChoices - 1) * s / 2;
	m_choiceY = (int)((float)CentreY() + 2.5f * m_fRimH);
	// Frame 22 is what DrawAnswers paints behind the chosen candidate, so the touch area matches
	// that picture.
	const float fw = (float)m_pHocusRimSprite->GetFrameWidth(22);
	const float fh = (float)m_pHocusRimSprite->GetFrameHeight(22);
	for (int k = 0; k < m_nChoices; ++k)
	{
		m_choiceX[k] = x0 + k * s;
		const int left = (int)((float)m_choiceX[k] - fw / 2);
		const int top = (int)((float)m_choiceY - fh / 2);
		irr::core::rect<int> r(left, top, left + (int)fw, top + (int)fh);
		m_pAnswerList->SetAnswerRect(k, r);
	}
	m_bRectsDone = true;
}

// ---------------------------------------------------------------- states

void MiniGameHocusPocus::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	const int vx = m_viewportX, vy = m_viewportY, vw = m_viewportW, vh = m_viewportH;
	const int titleY = (int)((float)vy + 0.72f * (float)vh);
	auto title = [&](int text) {
		if (m_pTitleFont)
			m_pTitleFont->SetScale(1.0f);
		if (m_pTitleTex)
			SetPuzzleTitle(GameText(text), vx + vw / 2, titleY, Font::FONT_ALIGN_HCENTER, 255, false, -7);
	};
	switch (s)
	{
	case MGS_CreatePuzzle:
	case MGS_ShowPuzzle:
		title(k_TextWatch);
		break;
	case MGS_TutoAnswer:
		m_nTutoCursorStartX = (int)((float)vx + 0.7f * (float)vw);
		m_pTutoCursor->SetPos((float)m_nTutoCursorStartX, (float)m_nTutoCursorStartY);
		// The rectangles must exist before the cursor can be sent to the right answer;
		// GeneratePuzzle cleared m_bRectsDone.
		LayoutAnswers();
		if (m_nRightAnswer >= 0 && m_nRightAnswer < m_nChoices && m_bRectsDone)
		{
			const irr::core::rect<int>& r = m_pAnswerList->GetAnswerRect(m_nRightAnswer);
			m_pTutoCursor->DoMoveTo((r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2,
					(r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2, 0.24f, false);
		}
		title(k_TextQuestion);
		break;
	case MGS_Answer:
		title(k_TextQuestion);
		break;
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
}

int MiniGameHocusPocus::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameHocusPocus::UpdateOnShowPuzzle()
{
	if (!m_bDataOk || !m_bSpritesOk)
		return 1;
	PopPuzzleTitle(1);
	// The first second only fades the row in through m_fElapsed; the drop starts after it.
	const unsigned int elapsed = RealTime() - m_nStartTime;
	if (elapsed <= 1000)
	{
		m_fElapsed = (float)elapsed / 1000.0f;
		return 0;
	}
	m_fElapsed = 1.0f;
	const int target = (int)((float)CentreY() + 0.5f * m_fRimH);
	if (m_nDropY < target)
	{
		// A frame too short for a whole step hands its milliseconds on, so the drop
		// keeps moving at any frame rate; from 10 ms a frame it moves as written.
		m_nCarryMs += gRealTimeInterval;
		const int speed = k_PUZZLE_ITEM_SPEED_Y[std::min(std::max(m_nScreenVariant, 0), 2)];
		// Integer division drops fractions: 16 ms gives 2 * (48 / 30) = 2 pixels and 33 ms gives
		// 6. At 9 ms the result is 0, so the time is carried and the next 9 ms make 18, which
		// moves 2.
		const int step = 2 * (speed * m_nCarryMs / 30);
		if (step > 0)
		{
			m_nDropY += step;
			m_nCarryMs = 0;
		}
		return 0;
	}
	// The last step may overshoot, so the row is set exactly on its resting place.
	m_nDropY = target;
	// Restarts the clock so that DrawAnswers fades the candidates in from this moment.
	m_nStartTime = RealTime();
	return 1;
}

int MiniGameHocusPocus::UpdateOnAnswer()
{
	if (!m_bDataOk || !m_bSpritesOk)
		return 1;
	// Placed here rather than in drawing, so the rectangles are set before the selection is read.
	LayoutAnswers();
	const int s = m_pAnswerList->GetSelectedIndex();
	if (s == -1)
		return 0;
	m_nGivenAnswer = s;
	SetAnswerResult(s == m_nRightAnswer, CalcAnswerSpeed());
	return 1;
}

int MiniGameHocusPocus::UpdateOnTutoAnswer()
{
	if (!m_bDataOk || !m_bSpritesOk)
		return 1;
	LayoutAnswers();
	// Waits for the move begun in SetMiniGameState; only then does the cursor click, and the right
	// answer is entered as if the player had picked it.
	if (!m_pTutoCursor->IsActionFinished())
		return 0;
	m_pTutoCursor->DoClick(false);
	if (m_nRightAnswer >= 0 && m_nRightAnswer < m_nChoices)
		m_pAnswerList->SetSelectedIndex(m_nRightAnswer);
	m_nGivenAnswer = m_nRightAnswer;
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

int MiniGameHocusPocus::UpdateOnCheckAnswer()
{
	if (!m_bDataOk || !m_bSpritesOk)
		return 1;
	return GameHelper::m_stateLapse >= 500 ? 1 : 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameHocusPocus::DrawPuzzle()
{
	// With the middle at 160 and a ring height of 60, the row starts at 52, passes the vanishing
	// point at 120 and rests at 190. From there one symbol fewer is laid out, which recentres the
	// row.
	const bool vanished = m_nDropY > RimsY() - 10;
	const int shown = vanished ? m_nShown - 1 : m_nShown;
	const int w = (int)m_fRimW;
	int x = (int)((float)CentreX() - (float)(shown - 1) * m_fRimW / 2.0f);
	for (int k = 0; k < m_nKinds; ++k)
		for (int c = 0; c < m_copies[k]; ++c)
		{
			// Only the first copy is dropped; if the asked kind was dealt twice, its other copy
			// stays in view.
			if (vanished && k == m_nAskedKind && c == 0)
				continue;
			AnimObject2D* sprite = m_pColourSprites[m_colour[k]];
			RenderFX& fx = sprite->GetRenderFX();
			fx.SetScale(0.8f * m_fItemScaleX, 0.8f * m_fItemScaleY);
			fx.m_alpha = m_fElapsed;
			sprite->PaintFrame(m_shape[k], (float)x, (float)m_nDropY, 0);
			// Kinds of one colour and the candidates share this sprite, so its scale and opacity
			// are put back after each symbol.
			fx.SetScale(m_fItemScaleX, m_fItemScaleY);
			fx.m_alpha = 1.0f;
			x += w;
		}
}

void MiniGameHocusPocus::DrawMask()
{
	if (m_nShown <= 0)
		return;
	const int y = RimsY();
	// Uses the full m_nShown, so the rings keep their places when the symbols close up.
	const int x0 = (int)((float)CentreX() - (float)(m_nShown - 1) * m_fRimW / 2.0f);
	const int w = (int)m_fRimW;
	m_pHocusRimSprite->PaintFrame(1, (float)x0, (float)y, 0);
	for (int k = 0; k < m_nShown; ++k)
		m_pHocusRimSprite->PaintFrame(0, (float)(x0 + k * w), (float)y, 0);
	m_pHocusRimSprite->PaintFrame(3, (float)(x0 + (m_nShown - 1) * w), (float)y, 0);
}

void MiniGameHocusPocus::DrawAnswers()
{
	if (!m_bRectsDone)
		return;
	const unsigned int t = RealTime() - m_nStartTime;
	const float alpha = t < 500 ? (float)t / 500.0f : 1.0f;
	for (int k = 0; k < m_nChoices; ++k)
	{
		const int id = m_choiceIds[k];
		// Id 33 splits into colour 33 / 14 = 2 and shape 33 % 14 = 5.
		AnimObject2D* sprite = m_pColourSprites[std::min(id / k_Shapes, COLOUR_SPRITES - 1)];
		RenderFX& fx = sprite->GetRenderFX();
		fx.m_alpha = alpha;
		if (k == m_nGivenAnswer)
		{
			RenderFX& rim = m_pHocusRimSprite->GetRenderFX();
			// The chosen candidate's frame pulses only during the check. The pulse is reset after
			// painting because DrawMask uses the same rim sprite.
			if (m_curState == MGS_CheckAnswer)
				GameHelper::SetPulse(rim, 100, 0);
			m_pHocusRimSprite->PaintFrame(22, (float)m_choiceX[k], (float)m_choiceY, 0);
			sprite->PaintFrame(id % k_Shapes, (float)m_choiceX[k], (float)m_choiceY, 0);
			GameHelper::ResetPulse(rim);
		}
		else
			sprite->PaintFrame(id % k_Shapes, (float)m_choiceX[k], (float)m_choiceY, 0);
		fx.m_alpha = 1.0f;
	}
}

void MiniGameHocusPocus::RenderOnCreatePuzzle()
{
	if (m_bDataOk && m_bSpritesOk)
	{
		GFX_Start2DRender();
		DrawMask();
		GFX_End2DRender();
	}
	RenderTitleNodes();
}

void MiniGameHocusPocus::RenderOnShowPuzzle()
{
	if (m_bDataOk && m_bSpritesOk)
	{
		GFX_Start2DRender();
		// The symbols are painted before the rings so that the rings cover them as they pass.
		DrawPuzzle();
		DrawMask();
		GFX_End2DRender();
	}
	RenderTitleNodes();
}

void MiniGameHocusPocus::RenderOnAnswer()
{
	if (m_bDataOk && m_bSpritesOk)
	{
		GFX_Start2DRender();
		DrawPuzzle();
		DrawMask();
		DrawAnswers();
		GFX_End2DRender();
	}
	RenderTitleNodes();
}
