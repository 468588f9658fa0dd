/*
 * Runs a car race, then asks which car finished at a drawn rank. GeneratePuzzle draws cars, lanes,
 * delays, speeds and button order from the level tables. UpdateOnShowPuzzle moves the cars towards
 * smaller y and appends each to m_finishOrder as it crosses the line. The show state ends only
 * after all cars have left the view, so the order is complete when the answer states compare the
 * tapped car with m_finishOrder[m_askedRank]. Missing sprites stop the car, button and rank
 * drawing but not the race.
 */
#include "MiniGame/MiniGameFinishLine.h"

#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "Lang.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>

// Rows of {first level, cars}, in ascending level order because the last matching row wins: levels
// 9 to 36 race three cars.
const signed char MiniGameFinishLine::m_kLevelCarNum[4][2] = {{1, 2}, {9, 3}, {37, 4}, {67, 5}};
// Rows of {level, shortest, longest} start delay in seconds; LoadLevelData blends between the two.
const float MiniGameFinishLine::m_kLevelCarInterval[2][3] = {{1.0f, 0.5f, 1.0f}, {100.0f, 0.0f, 0.5f}};
// Points of {level, speed} joined by straight lines. Speed climbs within each band of equal car
// count and drops when a car is added, as from 2.5 at level 8 to 1.4 at level 9.
const float MiniGameFinishLine::m_kLevelNormalSpeed[8][2] = {{1, 1.0f}, {8, 2.5f}, {9, 1.4f}, {36, 3.0f}, {37, 1.6f},
	{66, 3.0f}, {67, 1.8f}, {100, 3.0f}};
// Same layout, for the upper limit of the random extra that each car gets on top of the normal
// speed.
const float MiniGameFinishLine::m_kLevelFloatingSpeed[8][2] = {{1, 0.0f}, {8, 2.0f}, {9, 0.6f}, {36, 2.2f},
	{37, 0.8f}, {66, 2.4f}, {67, 1.0f}, {100, 2.6f}};
// Pixels per millisecond for one unit of speed: speed 2 over a 16 ms frame moves a car 4.8 pixels.
const float MiniGameFinishLine::m_kBaseSpeed = 0.15f;
const float MiniGameFinishLine::m_finishLinePos = 168.0f;
// Sprite frame for each car id. Frame 2 is skipped, so id 2 draws frame 3.
const int MiniGameFinishLine::m_kCarResources[MAX_CARS] = {0, 1, 3, 4, 5};
// The rank pictures' image is the last slot: every slot counts.
const char* const MiniGameFinishLine::mResource[8] = {"INDEX 0 LEFT UNUSED", "data/minigames/finishline/car.bsprite",
	"data/minigames/finishline/car.png", "data/minigames/finishline/ground.png",
	"data/minigames/finishline/line.png", "data/minigames/finishline/finish.png",
	"data/minigames/finishline/minigame_finishline.bsprite", "data/minigames/finishline/minigame_finishline.png"};

namespace
{
	const int k_TextName = 103;
	const int k_TextQuestion = 248;
	const int k_TextWatch = 249;
	const int k_TextTutorial = 318;
	const float k_Scale = 1.5f;
	//! Draws of a race that repeats the previous one's cars and lanes; then it is kept.
	const int k_MaxRedraws = 1000;

	//! The line between the entries around m; fallback past the last entry.
	template <size_t N>
	float Interpolated(const float (&table)[N][2], int m, float fallback)
	{
		// Each segment includes its lower level and excludes its upper one. For the normal speed
		// at level 4, the segment 1 to 8 gives 1.0 + 3 * 1.5 / 7, about 1.64. A level below the
		// first entry, or at or past the last, gets the fallback.
		for (size_t i = 0; i + 1 < N; ++i)
			if (table[i][0] <= (float)m && (float)m < table[i + 1][0])
				return table[i][1] + ((float)m - table[i][0]) * (table[i + 1][1] - table[i][1]) /
					(table[i + 1][0] - table[i][0]);
		return fallback;
	}

	const char* Resource(int slot)
	{
		// Slot 0 holds a filler text, not a path, so it gives null just like an index out of
		// range.
		return slot > 0 && slot < MiniGameFinishLine::mNumResources ? MiniGameFinishLine::mResource[slot] : nullptr;
	}

	//! The language's row of rank pictures; the first while none is chosen.
	int LanguageIndex()
	{
		// Clamped at both ends, so the frame index in DrawRankIcon starts from a valid language
		// row.
		return std::min(std::max((int)LangMgr::GetLangId(), 0), LangMgr::k_LangNum - 1);
	}

	unsigned FrameInterval()
	{
		return UniqueTimer::GetGameClock().GetIntervalTime();
	}
}

MiniGameFinishLine::MiniGameFinishLine()
	: MiniGame("FinishLine"), m_kButtonWidth(100), m_kButtonHeight(100), m_bSpriteOk(false), m_carIntervalMin(0),
	  m_carIntervalMax(0), m_carNum(MAX_CARS), m_prevCarNum(0), m_normalSpeed(0), m_floatingSpeed(0), m_askedRank(0),
	  m_chosenCar(-1), m_finishedCount(0), m_pressedButton(-1), m_selectedButton(-1), m_buttonAlpha(0),
	  m_titleOffsetX(0), m_titleY(0), m_clipState(-2), m_clip(240, 160, 240, 160), m_tutoTargetX(0), m_tutoTargetY(0),
	  m_badgeScale(k_Scale), m_badgeTime(0), m_rankIconX(0), m_checkScale(1.0f), m_checkDir(1), m_checkTime(0)
{
	for (int i = 0; i < MAX_CARS; ++i)
	{
		m_carDelay[i] = 0;
		m_carIds[i] = m_candidates[i] = m_finishOrder[i] = m_prevCarIds[i] = m_carLanes[i] = m_prevCarLanes[i] = 0;
		m_carSpeed[i] = m_carY[i] = 0;
		m_kPuzzleTrackPoses[i] = 0;
	}
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = (int)(SCREEN_WIDTH * 0.75);
	m_nTutoCursorStartY = (int)(SCREEN_HEIGHT * 0.7);
	// Each car has its own sound id, counted up from SOUND_CAR, so the ids must stay consecutive.
	for (int i = 0; i < MAX_CARS; ++i)
		m_sfx[i] = SOUND_CAR + i;
	m_nSfxCount = MAX_CARS;
}

MiniGameFinishLine::~MiniGameFinishLine() {}

bool MiniGameFinishLine::Initialize()
{
	MiniGame::Initialize();
	ComputeRankIconX();
	return true;
}

bool MiniGameFinishLine::Load()
{
	const bool cars = MiniGameKit::LoadSprite("FinishLine", m_carSprite, Resource(1), Resource(2));
	const bool ranks = MiniGameKit::LoadSprite("FinishLine", m_rankSprite, Resource(6), Resource(7));
	// Both loads are tried even if the first fails. The flag only gates drawing; Load still
	// returns true and the race can be played out.
	m_bSpriteOk = cars && ranks;
	m_carSprite.SetScale(k_Scale, k_Scale);
	m_rankSprite.SetScale(k_Scale, k_Scale);
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	m_titleOffsetX = x + w / 2 - SCREEN_WIDTH / 2;
	m_titleY = (int)((float)y + (float)h * 0.93f);
	const std::wstring line = QuestionLine(nullptr, nullptr);
	// Measured on the question line although the watch text is shown first, so the background
	// keeps one width through both states.
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, line.c_str(), -1, false, -7);
	SetPuzzleTitleBG(x + w / 2, m_titleY, m_fTitleStretch, 255);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)x + (float)w * 0.03f), (int)((float)y + (float)h * 0.15f));
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(k_TextWatch), m_titleOffsetX, SCREEN_HEIGHT / 2 - m_titleY, true);
	return true;
}

void MiniGameFinishLine::LoadLevelData(int m)
{
	// Stays at MAX_CARS only for a level below the table's first row.
	m_carNum = MAX_CARS;
	for (const auto& e : m_kLevelCarNum)
		if (e[0] <= m)
			m_carNum = e[1];
	// Used outside the table's range; they equal its last row, so nothing jumps at level 100.
	m_carIntervalMin = 0.0f;
	m_carIntervalMax = 0.5f;
	const float (&iv)[2][3] = m_kLevelCarInterval;
	if (iv[0][0] <= (float)m && (float)m < iv[1][0])
	{
		// At level 50, f is 49/99, about 0.495, so delays run from about 0.25 to 0.75 seconds.
		const float f = ((float)m - iv[0][0]) / (iv[1][0] - iv[0][0]);
		m_carIntervalMin = iv[0][1] + f * (iv[1][1] - iv[0][1]);
		m_carIntervalMax = iv[0][2] + f * (iv[1][2] - iv[0][2]);
	}
	m_normalSpeed = Interpolated(m_kLevelNormalSpeed, m, 3.0f);
	m_floatingSpeed = Interpolated(m_kLevelFloatingSpeed, m, 2.6f);
}

// Fills the gap in the question text with spaces, leaving room for the rank picture.
// ComputeRankIconX measures the returned prefix and blank to find that room, so both have to come
// from the same call as the line.
std::wstring MiniGameFinishLine::QuestionLine(std::wstring* prefix, std::wstring* blank) const
{
	const std::wstring filler = LangMgr::IsSpanish() || LangMgr::IsGerman() || LangMgr::IsItalian() ? L"   " : L"     ";
	if (blank)
		*blank = filler;
	return FillTextGap(MiniGameKit::Text(k_TextQuestion), filler, prefix);
}

// Finds the x of the rank picture in the question's gap by measuring the text in the title font.
// Without a font it settles for the viewport's centre.
void MiniGameFinishLine::ComputeRankIconX()
{
	std::wstring prefix, blank;
	const std::wstring line = QuestionLine(&prefix, &blank);
	Font* font = m_pTitleFont;
	const double cx = (double)(m_viewportX + m_viewportW / 2);
	if (!font)
	{
		m_rankIconX = (float)cx;
		return;
	}
	GetTitleBGScale(font, line.c_str(), -1, false, -7);
	const bool flagged = font->GetMode() == Font::MODE_TABLE;
	const int whole = font->GetOneLineLength(line.c_str(), (int)line.size());
	const int before = prefix == line ? whole : font->GetOneLineLength(prefix.c_str(), (int)prefix.size());
	const int gap = font->GetOneLineLength(blank.c_str(), (int)blank.size());
	// The line is centred on cx, so it starts at cx - whole / 2; the prefix and half the gap lead
	// to the gap's middle. With cx 427, whole 400, before 150, gap 40 and a horizontal gap of 2
	// this gives 399, then 404 in table mode or 369 otherwise.
	double x = cx - (double)whole / 2.0 + (double)before + (double)(gap / 2) + (double)font->GetHorGap();
	x += flagged ? 5.0 : -30.0;
	m_rankIconX = (float)x;
}

void MiniGameFinishLine::GeneratePuzzle()
{
	// Saved before LoadLevelData overwrites m_carNum and the loop below overwrites ids and lanes.
	m_prevCarNum = m_carNum;
	std::copy(m_carIds, m_carIds + MAX_CARS, m_prevCarIds);
	std::copy(m_carLanes, m_carLanes + MAX_CARS, m_prevCarLanes);
	LoadLevelData(m_nCurLevel + 1);
	const int n = m_carNum;
	for (int tries = 0;; ++tries)
	{
		// Ids and lanes must each be distinct within a race, or cars would overlap or share an
		// answer. The table is set up afresh before each group of draws.
		Math::InitRandomTable(0, 4);
		for (int i = 0; i < n; ++i)
			m_carIds[i] = Math::GetRandFromTable();
		Math::InitRandomTable(0, 4);
		for (int i = 0; i < n; ++i)
			m_carLanes[i] = Math::GetRandFromTable();
		// A race counts as a repeat only if the car count, all ids and all lanes match the
		// previous one.
		bool differs = n != m_prevCarNum;
		for (int i = 0; i < n && !differs; ++i)
			differs = m_carIds[i] != m_prevCarIds[i] || m_carLanes[i] != m_prevCarLanes[i];
		if (differs || tries >= k_MaxRedraws)
			break;
	}
	m_finishedCount = 0;
	m_pressedButton = m_selectedButton = m_chosenCar = -1;
	Math::InitRandomTable(0, n - 1);
	m_askedRank = Math::GetRandFromTable();
	// The first car does not wait. The others' delays are later multiplied by their index, so they
	// start roughly one after another.
	m_carDelay[0] = 0;
	for (int i = 1; i < n; ++i)
		m_carDelay[i] = Math::GetRandomFloat(m_carIntervalMin, m_carIntervalMax);
	for (int i = 0; i < n; ++i)
	{
		// Must be exactly CarStartY(), because UpdateOnShowPuzzle recognises a car that has not
		// moved by comparing with it.
		m_carY[i] = CarStartY();
		m_carSpeed[i] = m_normalSpeed + Math::GetRandomFloat(0.0f, m_floatingSpeed);
	}
	// Makes the last car at least as fast as the one before it, so the late starter can still
	// catch up. Needs n to be at least 2, which the level table guarantees.
	if (m_carSpeed[n - 1] < m_carSpeed[n - 2])
		std::swap(m_carSpeed[n - 1], m_carSpeed[n - 2]);
	// The buttons offer the same cars as the race, in a separately drawn order.
	Math::InitRandomTable(0, n - 1);
	for (int i = 0; i < n; ++i)
		m_candidates[i] = m_carIds[Math::GetRandFromTable()];
	const int tracks[MAX_CARS] = {275, 350, 425, 500, 575};
	std::copy(tracks, tracks + MAX_CARS, m_kPuzzleTrackPoses);
	// Replaces the constructor's size and has to come before the positions, which are computed
	// from it.
	m_kButtonWidth = 160;
	m_kButtonHeight = 150;
	CalcAnswerCandidatePositions();
	ComputeRankIconX();
	m_nRightAnswer = -1;
}

// Centres the buttons around (427, 240) with neighbours touching. At 160 by 150, four cars form a
// square at x 347 and 507, y 165 and 315; five put three at x 267, 427 and 587 above two at 347
// and 507.
void MiniGameFinishLine::CalcAnswerCandidatePositions()
{
	const int w = m_kButtonWidth, h = m_kButtonHeight, cx = 427, cy = 240;
	using P = irr::core::position2d<int>;
	switch (m_carNum)
	{
	case 2:
		m_kCarSelectionPoses[0] = P(cx - w / 2, cy);
		m_kCarSelectionPoses[1] = P(cx + w / 2, cy);
		break;
	case 3:
		m_kCarSelectionPoses[0] = P(cx - w, cy);
		m_kCarSelectionPoses[1] = P(cx, cy);
		m_kCarSelectionPoses[2] = P(cx + w, cy);
		break;
	case 4:
		m_kCarSelectionPoses[0] = P(cx - w / 2, cy - h / 2);
		m_kCarSelectionPoses[1] = P(cx + w / 2, cy - h / 2);
		m_kCarSelectionPoses[2] = P(cx - w / 2, cy + h / 2);
		m_kCarSelectionPoses[3] = P(cx + w / 2, cy + h / 2);
		break;
	default:
		m_kCarSelectionPoses[0] = P(cx - w, cy - h / 2);
		m_kCarSelectionPoses[1] = P(cx, cy - h / 2);
		m_kCarSelectionPoses[2] = P(cx + w, cy - h / 2);
		m_kCarSelectionPoses[3] = P(cx - w / 2, cy + h / 2);
		m_kCarSelectionPoses[4] = P(cx + w / 2, cy + h / 2);
		break;
	}
}

int MiniGameFinishLine::ButtonAt(int x, int y) const
{
	for (int i = 0; i < m_carNum; ++i)
	{
		const irr::core::position2d<int>& c = m_kCarSelectionPoses[i];
		// Edges are inclusive on both sides, so a touch on a shared edge goes to the lower index:
		// with two cars, (427, 240) is button 0.
		if (x >= c.X - m_kButtonWidth / 2 && x <= c.X + m_kButtonWidth / 2 && y >= c.Y - m_kButtonHeight / 2 &&
				y <= c.Y + m_kButtonHeight / 2)
			return i;
	}
	return -1;
}

// The reverse of m_candidates; -1 if the car is not offered.
int MiniGameFinishLine::ButtonOf(int car) const
{
	for (int i = 0; i < m_carNum; ++i)
		if (m_candidates[i] == car)
			return i;
	return -1;
}

void MiniGameFinishLine::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int nameX = (int)((float)x + (float)w * 0.03f), nameY = (int)((float)y + (float)h * 0.15f);
	// Shared by the normal and tutorial answer states. The zero alpha lets UpdateOnAnswer fade the
	// buttons in.
	auto questionTitles = [&]() {
		SetPuzzleTitleBG(x + w / 2, m_titleY, m_fTitleStretch, 255);
		SetMiniGameName(MiniGameKit::Text(k_TextName), nameX, nameY);
		MiniGameKit::PuzzleTitle(*this, QuestionLine(nullptr, nullptr).c_str(), x + w / 2, m_titleY, false);
		m_buttonAlpha = 0;
	};
	switch (s)
	{
	case MGS_ShowPuzzle:
		SetPuzzleTitleBG(x + w / 2, (int)((float)y + (float)h * 0.93f), m_fTitleStretch, 255);
		SetMiniGameName(MiniGameKit::Text(k_TextName), nameX, nameY);
		MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(k_TextWatch), m_titleOffsetX, SCREEN_HEIGHT / 2 - m_titleY,
				true);
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(irr::core::vector3df(0.0f, 0.0f, 1.0f));
		m_nZoomElementId = -1;
		// Starts opening the view from an empty rectangle; StepClip does the rest. Without this
		// the state could still be -2 from the last race.
		m_clipState = 1;
		m_clip = irr::core::rect<float>(240, 160, 240, 160);
		break;
	case MGS_Answer:
		m_badgeTime = 0;
		questionTitles();
		break;
	case MGS_TutoAnswer:
	{
		questionTitles();
		// The max keeps the index valid should the right car not be found.
		const int b = std::max(0, ButtonOf(m_finishOrder[m_askedRank]));
		m_tutoTargetX = m_kCarSelectionPoses[b].X;
		m_tutoTargetY = m_kCarSelectionPoses[b].Y;
		// The cursor moves to the right button and then clicks; UpdateOnTutoAnswer waits for both
		// to end.
		m_pTutoCursor->DoMoveTo(m_tutoTargetX, m_tutoTargetY, 0.6f, false);
		m_pTutoCursor->DoClick(false);
		break;
	}
	case MGS_CheckAnswer:
		m_checkScale = 1.0f;
		m_checkDir = 1;
		// Stamped here so that the first step in RenderOnCheckAnswer counts only from the start of
		// this state.
		m_checkTime = UniqueTimer::GetGameClock().GetCurrentTime();
		break;
	default:
		break;
	}
}

int MiniGameFinishLine::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

// One pulse of 200 ms: the scale rises from 1.5 to 2.5 in the first 100 ms and falls back in the
// next. At 50 ms and at 150 ms it is 2.0. Setting m_badgeTime to 0 starts it again.
void MiniGameFinishLine::UpdateBadge()
{
	const float t = (float)m_badgeTime;
	if (t < 100.0f)
		m_badgeScale = k_Scale + t / 100.0f;
	else if (t < 200.0f)
		m_badgeScale = 2.5f - (t - 100.0f) / 100.0f;
	else
		m_badgeScale = k_Scale;
}

// m_clipState is 1 while opening, -1 when open, 2 while closing and -2 when closed. Each call
// moves every edge by step, then snaps to a fixed rectangle at the end. With a step of 8, the top
// edge goes from 160 past -50 in 27 calls.
void MiniGameFinishLine::StepClip(float step)
{
	if (m_clipState == 1)
	{
		m_clip.UpperLeftCorner -= irr::core::vector2df(step, step);
		m_clip.LowerRightCorner += irr::core::vector2df(step, step);
		if (m_clip.UpperLeftCorner.Y < -50.0f)
		{
			m_clipState = -1;
			m_clip = irr::core::rect<float>(240 - 160 - 50, -50, 240 + 160 + 50, 320 + 50);
		}
	}
	else if (m_clipState == 2)
	{
		m_clip.UpperLeftCorner += irr::core::vector2df(step, step);
		m_clip.LowerRightCorner -= irr::core::vector2df(step, step);
		// The edges have crossed, so nothing is visible any more.
		if (m_clip.LowerRightCorner.Y < m_clip.UpperLeftCorner.Y)
		{
			m_clipState = -2;
			m_clip = irr::core::rect<float>(240, 160, 240, 160);
		}
	}
}

int MiniGameFinishLine::UpdateOnShowPuzzle()
{
	// The race, the view's clip and the badge all move here, so runs that draw nothing
	// end the race as drawn ones do.
	const unsigned interval = FrameInterval();
	m_badgeTime += (irr::u32)gRealTimeInterval;
	UpdateBadge();
	PopPuzzleTitle(1);
	StepClip((float)interval * 0.5f);
	const int n = m_carNum;
	bool onScreen = false;
	// A car still waiting at its start counts as on screen, so the race cannot end before it has
	// run.
	for (int j = 0; j < n; ++j)
		onScreen = onScreen || m_carY[j] > -50.0f;
	if (!onScreen)
	{
		for (int j = 0; j < n; ++j)
			MiniGameServices::Stop(SOUND_CAR + j);
		// The state ends only after the view has closed. The first frame without cars sets state
		// 2, and StepClip shrinks the view over the following frames.
		if (m_clipState == -2)
			return 1;
		if (m_clipState != 2)
			m_clipState = 2;
		return 0;
	}
	for (int j = 0; j < n; ++j)
	{
		// The delay in seconds times the car's index, in milliseconds: car 2 with 0.6 starts after
		// 1200 ms.
		const float start = (float)j * m_carDelay[j] * 1000.0f;
		if ((float)GameHelper::m_stateLapse <= start)
			continue;
		// True only until the first move, so any earlier playback of this sound is stopped once,
		// just before the car sets off.
		if (m_carY[j] == CarStartY())
			MiniGameServices::Stop(SOUND_CAR + j);
		MiniGameServices::Play(SOUND_CAR + j, 1);
		const float before = m_carY[j];
		m_carY[j] -= m_carSpeed[j] * m_kBaseSpeed * (float)interval;
		// Testing both positions counts a car once, in the frame that carries it over the line,
		// however large the step. Cars that cross in the same frame are ranked by index. The count
		// check keeps m_finishOrder within its bounds.
		if (before > m_finishLinePos && m_carY[j] <= m_finishLinePos && m_finishedCount < MAX_CARS)
		{
			m_finishOrder[m_finishedCount++] = m_carIds[j];
			// Pulses the badge again for the new rank.
			m_badgeTime = 0;
		}
	}
	return 0;
}

int MiniGameFinishLine::UpdateOnAnswer()
{
	m_badgeTime += FrameInterval();
	UpdateBadge();
	// Fades in over half a second: 0.5 at 250 ms. After a choice the alpha is left as it stands.
	if (m_chosenCar < 0)
		m_buttonAlpha = std::min(1.0f, (float)GameHelper::m_stateLapse / 500.0f);
	Mouse* mouse = MiniGameKit::GetMouse();
	if (mouse && mouse->WasButtonReleased(0))
	{
		// A touch beside the buttons gives -1; with no car chosen yet, the state simply goes on
		// waiting.
		m_pressedButton = ButtonAt(mouse->GetCursorX(), mouse->GetCursorY());
		m_selectedButton = m_pressedButton;
		m_pressedButton = -1;
		if (m_selectedButton >= 0)
		{
			m_chosenCar = m_candidates[m_selectedButton];
			GameHelper::ResetTimer();
		}
	}
	if (m_chosenCar < 0)
		return 0;
	SetAnswerResult(m_chosenCar == m_finishOrder[m_askedRank], CalcAnswerSpeed());
	return 1;
}

// Runs the normal answer step first, so the player can still tap a button. Once the cursor has
// finished, the right car is chosen here, and the next frame's UpdateOnAnswer judges it and ends
// the state.
int MiniGameFinishLine::UpdateOnTutoAnswer()
{
	if (UpdateOnAnswer() == 1)
	{
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
		return 1;
	}
	if (m_pTutoCursor->IsActionFinished())
	{
		m_chosenCar = m_finishOrder[m_askedRank];
		m_selectedButton = ButtonOf(m_chosenCar);
		GameHelper::ResetTimer();
	}
	return 0;
}

int MiniGameFinishLine::UpdateOnCheckAnswer()
{
	// Holds the result on screen for half a second.
	return GameHelper::m_stateLapse > 500 ? 1 : 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameFinishLine::DrawRankIcon(int rank, float x, float y, float scale)
{
	if (rank < 0)
		return;
	m_rankSprite.SetScale(scale, scale);
	// Each language has five frames in a row: language 2 with rank 3 (counted from 0) draws frame
	// 13. The scale is put back afterwards because the sprite is shared.
	m_rankSprite.PaintFrame(LanguageIndex() * 5 + rank, x, y, 0);
	m_rankSprite.SetScale(k_Scale, k_Scale);
}

void MiniGameFinishLine::RenderOnShowPuzzle()
{
	GFX_Start2DRender();
	irr::video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	Graphics* gfx = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	if (driver && gfx)
	{
		// Limits the drawing below to the opening or closing view; it must be reset before the
		// titles, or they would be cut off too.
		driver->setScissor(irr::core::rect<irr::s32>((irr::s32)m_clip.UpperLeftCorner.X,
				(irr::s32)m_clip.UpperLeftCorner.Y, (irr::s32)m_clip.LowerRightCorner.X,
				(irr::s32)m_clip.LowerRightCorner.Y));
		// Slot in mResource, horizontal scale and top y, drawn back to front; each picture is
		// centred across the screen.
		struct
		{
			int slot;
			float sx;
			int y;
		} const pictures[] = {{3, 3.0f, 50}, {4, 2.2f, 50}, {5, 2.2f, 20}};
		for (const auto& p : pictures)
			if (irr::video::ITexture* t = driver->getTexture(Resource(p.slot)))
				gfx->DrawImagePerspective(t, (int)(((float)SCREEN_WIDTH - p.sx * (float)t->getSize().Width) * 0.5f),
						p.y, 0.0f, false, p.sx, 2.0f, 4, nullptr, 0, 0);
	}
	if (m_bSpriteOk)
	{
		for (int j = 0; j < m_carNum; ++j)
			m_carSprite.PaintFrame(m_kCarResources[m_carIds[j]], (float)m_kPuzzleTrackPoses[m_carLanes[j]], m_carY[j], 0);
		// Shows the rank of the latest finisher, so nothing appears before the first car crosses.
		if (m_finishedCount > 0)
			DrawRankIcon(m_finishedCount - 1, 650.0f, 90.0f, m_badgeScale);
	}
	if (driver)
		driver->resetScissor();
	GFX_End2DRender();
	MiniGameKit::DrawTitles(*this);
}

void MiniGameFinishLine::DrawButtons(bool check)
{
	if (!m_bSpriteOk)
		return;
	RenderFX& fx = m_carSprite.GetRenderFX();
	const int right = m_finishOrder[m_askedRank];
	for (int i = 0; i < m_carNum; ++i)
	{
		const float x = (float)m_kCarSelectionPoses[i].X, y = (float)m_kCarSelectionPoses[i].Y;
		if (check && i == m_selectedButton)
			GameHelper::SetPulse(fx, 100, 0);
		m_carSprite.PaintFrame(FRAME_BUTTON, x, y, 0);
		// After a wrong answer the right car breathes. After a right one only the chosen button's
		// own pulse runs.
		const bool pulse = check && m_candidates[i] == right && m_selectedButton != i;
		if (pulse)
			m_carSprite.SetScale(m_checkScale, m_checkScale);
		m_carSprite.PaintFrame(m_kCarResources[m_candidates[i]], x, y, 0);
		// Restored for every button, or the next background would be drawn at the breathing scale.
		m_carSprite.SetScale(k_Scale, k_Scale);
		if (check && i == m_selectedButton)
			GameHelper::ResetPulse(fx);
	}
}

void MiniGameFinishLine::RenderOnAnswer()
{
	CalcAnswerCandidatePositions();
	MiniGameKit::DrawTitles(*this);
	if (!m_bSpriteOk)
		return;
	GFX_Start2DRender();
	RenderFX& fx = m_carSprite.GetRenderFX();
	fx.m_alpha = m_buttonAlpha;
	DrawButtons(false);
	// Back to opaque, since the car sprite's effect is shared with the other states.
	fx.m_alpha = 1.0f;
	DrawRankIcon(m_askedRank, m_rankIconX, 445.0f, m_badgeScale);
	GFX_End2DRender();
}

void MiniGameFinishLine::RenderOnCheckAnswer()
{
	MiniGameKit::DrawTitles(*this);
	// The right car breathes between 1.0 and 1.5 after a wrong answer.
	const irr::u32 now = UniqueTimer::GetGameClock().GetCurrentTime();
	// At 0.0035 per millisecond, one way between the limits takes about 143 ms. Clamping before
	// turning keeps a long frame from overshooting.
	m_checkScale += (float)m_checkDir * (float)(now - m_checkTime) * 0.0035f;
	m_checkTime = now;
	if (m_checkScale >= 1.5f)
	{
		m_checkScale = 1.5f;
		m_checkDir = -1;
	}
	else if (m_checkScale <= 1.0f)
	{
		m_checkScale = 1.0f;
		m_checkDir = 1;
	}
	if (m_bSpriteOk)
	{
		GFX_Start2DRender();
		DrawButtons(true);
		// At rest: an answer given early in the pulse leaves the badge's scale large.
		DrawRankIcon(m_askedRank, m_rankIconX, 445.0f, k_Scale);
		GFX_End2DRender();
	}
	ShowResultMark(true);
}
