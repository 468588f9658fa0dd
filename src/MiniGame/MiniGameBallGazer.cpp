#include "MiniGame/MiniGameBallGazer.h"

#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cstdio>

const signed char MiniGameBallGazer::m_kLevelBallNum[5][2] = {{1, 2}, {7, 3}, {19, 4}, {41, 5}, {67, 6}};
const signed char MiniGameBallGazer::m_kLevelBallColorNum[14][2] = {{1, 1}, {4, 2}, {7, 1}, {9, 2}, {13, 3}, {19, 2},
	{24, 3}, {31, 4}, {41, 2}, {47, 3}, {56, 4}, {67, 3}, {75, 4}, {86, 5}};
const float MiniGameBallGazer::m_kLevelTime[10][2] = {{1, 2.0f}, {6, 1.0f}, {7, 2.0f}, {18, 1.0f}, {19, 2.5f},
	{40, 1.5f}, {41, 3.0f}, {66, 2.0f}, {67, 3.5f}, {100, 1.5f}};
const float MiniGameBallGazer::m_kLargest = 1.7f;
const float MiniGameBallGazer::m_kFlySpeed = 1500.0f;
const int MiniGameBallGazer::m_kBallResources[MAX_COLORS] = {0, 1, 2, 3, 4};
const char* const MiniGameBallGazer::mResource[3] = {"INDEX 0 LEFT UNUSED",
	"data/minigames/ballgazer/small_ball.bsprite", "data/minigames/ballgazer/small_ball.png"};

namespace
{
	const int k_TextName = 102;
	const int k_TextWatch = 246;
	const int k_TextAnswer = 247;
	const int k_TextTutorial = 317;
	const int k_FrameCovered = 6;
	const int k_FrameSlot = 8;
	const float k_Scale = 1.5f;
	//! A palette ball takes a touch within 37.5 pixels of its centre.
	const float k_TouchRadius2 = 1406.25f;
	//! Redraws of a row that repeats the previous one; then it is kept.
	const int k_MaxRedraws = 1000;

	template <size_t N>
	int Stepped(const signed char (&table)[N][2], int d, int fallback)
	{
		int v = fallback;
		for (size_t i = 0; i < N; ++i)
			if (table[i][0] <= d)
				v = table[i][1];
		return v;
	}
}

MiniGameBallGazer::MiniGameBallGazer()
	: MiniGame("BallGazer"), m_bSpriteOk(false), m_showTime(1.5f), m_ballNum(MAX_BALLS), m_prevBallNum(0),
	  m_pickedCount(0), m_colorNum(1), m_pressedColor(-1), m_selectedColor(-1), m_showScale(0), m_pickScale(0),
	  m_titleScale(0), m_paletteNum(4), m_flyOffset(0), m_paletteAlpha(0), m_titleX(0), m_titleY(0), m_tutoIndex(0),
	  m_tutoTargetX(0), m_tutoTargetY(0), m_slotScale(1.0f), m_slotDir(1), m_slotTime(0), m_slotClockSet(false)
{
	for (int i = 0; i < MAX_BALLS; ++i)
		m_puzzleColors[i] = m_prevPuzzleColors[i] = m_guessColors[i] = -1;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = (int)(SCREEN_WIDTH * 0.75);
	m_nTutoCursorStartY = (int)(SCREEN_HEIGHT * 0.88);
	m_sfx[0] = SOUND_GROWTH;
	m_nSfxCount = 1;
}

MiniGameBallGazer::~MiniGameBallGazer() {}

bool MiniGameBallGazer::Load()
{
	m_bSpriteOk = MiniGameKit::LoadSprite("BallGazer", m_ballSprite, mResource[1], mResource[2]);
	m_ballSprite.SetScale(k_Scale, k_Scale);
	m_ballSprite.SetAnimation(0, -1);
	m_ballSprite.SetEnabled(true);
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	m_titleX = 0;
	m_titleY = (int)((float)SCREEN_HEIGHT / 2 - ((float)y + (float)h * 0.85f));
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, nullptr, k_TextWatch, true, -7);
	SetPuzzleTitleBG(x + w / 2, (int)((float)y + (float)h * 0.85f), m_fTitleStretch, 255);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)x + (float)w * 0.03f), (int)((float)y + (float)h * 0.15f));
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(k_TextWatch), m_titleX, m_titleY, true);
	if (m_pPuzzleTitleNode)
		m_pPuzzleTitleNode->setScale(irr::core::vector3df(2.0f, 2.0f, 1.0f));
	m_nResultMarkOffsetX = 150;
	m_nResultMarkOffsetY = 80;
	return true;
}

void MiniGameBallGazer::LoadLevelData(int level)
{
	const int d = level + 1;
	m_ballNum = Stepped(m_kLevelBallNum, d, MAX_BALLS);
	m_colorNum = Stepped(m_kLevelBallColorNum, d, MAX_COLORS);
	m_showTime = 1.5f;
	for (int i = 0; i + 1 < 10; ++i)
	{
		const float x0 = m_kLevelTime[i][0], x1 = m_kLevelTime[i + 1][0];
		if (x0 <= (float)d && (float)d < x1)
			m_showTime = m_kLevelTime[i][1] + ((float)d - x0) * (m_kLevelTime[i + 1][1] - m_kLevelTime[i][1]) / (x1 - x0);
	}
}

int MiniGameBallGazer::RowX(int n, int i)
{
	const int x0 = (int)((float)(n - 1) * -0.5f * 88.0f + 427.0f);
	return (int)((float)i * 88.0f + (float)x0);
}

float MiniGameBallGazer::PopScale(float t)
{
	if (t < (float)m_kZoomInTime)
		return m_kLargest - m_kLargest * ((float)m_kZoomInTime - t) / (float)m_kZoomInTime;
	if (t < (float)(m_kZoomInTime + m_kZoomOutTime))
		return m_kLargest - (m_kLargest - k_Scale) * (t - (float)m_kZoomInTime) / (float)m_kZoomOutTime;
	return k_Scale;
}

void MiniGameBallGazer::GeneratePuzzle()
{
	m_prevBallNum = m_ballNum;
	std::copy(m_puzzleColors, m_puzzleColors + MAX_BALLS, m_prevPuzzleColors);
	LoadLevelData(m_nCurLevel);
	const int n = m_ballNum, c = m_colorNum;
	for (int tries = 0;; ++tries)
	{
		Math::InitRandomTable(0, n < 5 ? 3 : 4);
		for (int i = 0; i < c; ++i)
			m_guessColors[i] = Math::GetRandFromTable();
		for (int i = c; i < n; ++i)
		{
			Math::InitRandomTable(0, c - 1);
			m_guessColors[i] = m_guessColors[Math::GetRandFromTable()];
		}
		Math::InitRandomTable(0, n - 1);
		for (int i = 0; i < n; ++i)
			m_puzzleColors[i] = m_guessColors[Math::GetRandFromTable()];
		const bool repeat = n == m_prevBallNum && std::equal(m_puzzleColors, m_puzzleColors + n, m_prevPuzzleColors);
		if (!repeat || tries >= k_MaxRedraws)
			break;
	}
	std::fill(m_guessColors, m_guessColors + MAX_BALLS, -1);
	m_pickedCount = 0;
	m_pressedColor = m_selectedColor = -1;
	m_paletteAlpha = 0;
	m_paletteNum = n < 5 ? 4 : 5;
	m_nRightAnswer = 0;
}

void MiniGameBallGazer::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	auto titles = [&](int text) {
		SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)x + (float)w * 0.03f),
				(int)((float)y + (float)h * 0.15f));
		MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(text), m_titleX, m_titleY, true);
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(irr::core::vector3df(0.0f, 0.0f, 1.0f));
	};
	switch (s)
	{
	case MGS_ShowPuzzle:
		titles(k_TextWatch);
		m_nZoomElementId = -1;
		break;
	case MGS_Answer:
		m_titleScale = 0;
		titles(k_TextAnswer);
		break;
	case MGS_TutoAnswer:
		m_pickScale = 0;
		m_titleScale = 0;
		titles(k_TextAnswer);
		m_tutoIndex = 0;
		m_tutoTargetX = RowX(m_paletteNum, m_puzzleColors[0]);
		m_tutoTargetY = k_PaletteY;
		m_pTutoCursor->DoStay(500, true);
		m_pTutoCursor->DoMoveTo(m_tutoTargetX, m_tutoTargetY, 0.5f, false);
		break;
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
}

int MiniGameBallGazer::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameBallGazer::UpdateOnShowPuzzle()
{
	const float t = (float)GameHelper::m_stateLapse;
	m_showScale = PopScale(t);
	if (t < (float)m_kZoomInTime)
		MiniGameServices::Play(SOUND_GROWTH, 1);
	SetZoomInOutLining(1, 0.3f, 160, 0.375f);
	if (m_pPuzzleTitleNode)
	{
		m_pPuzzleTitleNode->setScale(irr::core::vector3df(m_showScale / k_Scale, m_showScale / k_Scale, 1.0f));
		m_pPuzzleTitleNode->updateAbsolutePosition(false);
	}
	return t >= m_showTime * 1000.0f + (float)(m_kZoomInTime + m_kZoomOutTime) ? 1 : 0;
}

void MiniGameBallGazer::PlaceColor(int color)
{
	m_selectedColor = color;
	m_guessColors[m_pickedCount++] = color;
	GameHelper::ResetTimer();
	m_pickScale = 0;
}

int MiniGameBallGazer::UpdateOnAnswer()
{
	SetZoomInOutLining(2, 0.3f, 160, 0.375f);
	if (m_pPuzzleTitleNode)
	{
		m_pPuzzleTitleNode->setScale(irr::core::vector3df(m_titleScale / k_Scale, m_titleScale / k_Scale, 1.0f));
		m_pPuzzleTitleNode->updateAbsolutePosition(false);
	}
	if (GameHelper::m_stateLapse > 100)
		m_selectedColor = -1;
	if (m_pickedCount == 0)
	{
		m_titleScale = PopScale((float)GameHelper::m_stateLapse);
		m_paletteAlpha = std::min(1.0f, (float)GameHelper::m_stateLapse / 500.0f);
	}
	Mouse* mouse = MiniGameKit::GetMouse();
	if (mouse && mouse->WasButtonReleased(0) && m_titleScale == k_Scale)
	{
		const float mx = (float)mouse->GetCursorX(), my = (float)mouse->GetCursorY();
		m_pressedColor = -1;
		for (int k = 0; k < m_paletteNum && m_pressedColor < 0; ++k)
		{
			const float dx = mx - (float)RowX(m_paletteNum, k), dy = my - (float)k_PaletteY;
			if (dx * dx + dy * dy <= k_TouchRadius2)
				m_pressedColor = k;
		}
		const int selected = m_pressedColor;
		m_pressedColor = -1;
		if (selected >= 0 && m_pickedCount < m_ballNum)
			PlaceColor(selected);
		else if (selected >= 0)
			m_selectedColor = selected;
	}
	m_pickScale = PopScale((float)GameHelper::m_stateLapse);
	if (m_pickedCount > 0 && m_titleScale == k_Scale && GameHelper::m_stateLapse < (unsigned)m_kZoomInTime)
	{
		MiniGameServices::Stop(SOUND_GROWTH);
		MiniGameServices::Play(SOUND_GROWTH, 1);
	}
	if (m_pickedCount < m_ballNum)
	{
		m_ballSprite.Update((float)UniqueTimer::GetGameClock().GetIntervalTime());
		return 0;
	}
	if (GameHelper::m_stateLapse < (unsigned)(m_kZoomInTime + m_kZoomOutTime + 500))
		return 0;
	const bool right = std::equal(m_guessColors, m_guessColors + m_ballNum, m_puzzleColors);
	SetAnswerResult(right, CalcAnswerSpeed());
	return 1;
}

int MiniGameBallGazer::UpdateOnTutoAnswer()
{
	if (UpdateOnAnswer() == 1)
		return 1;
	if (!m_pTutoCursor->IsActionFinished() || m_tutoIndex >= m_ballNum)
		return 0;
	m_pTutoCursor->DoClick(true);
	PlaceColor(m_puzzleColors[m_tutoIndex]);
	++m_tutoIndex;
	if (m_tutoIndex < m_ballNum)
	{
		m_tutoTargetX = RowX(m_paletteNum, m_puzzleColors[m_tutoIndex]);
		m_tutoTargetY = k_PaletteY;
		m_pTutoCursor->DoStay(300, false);
		m_pTutoCursor->DoMoveTo(m_tutoTargetX, m_tutoTargetY, 0.24f, false);
	}
	else
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 0;
}

int MiniGameBallGazer::UpdateOnCheckAnswer()
{
	m_flyOffset = 0;
	const float t = (float)GameHelper::m_stateLapse;
	if (t > 1500.0f)
		return 1;
	if (t > 500.0f && m_nAnswerResult == ANSWER_RIGHT)
		m_flyOffset = (t - 500.0f) / 1000.0f * m_kFlySpeed;
	return 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameBallGazer::DrawRow(float offset, bool covered, float scale)
{
	m_ballSprite.SetScale(scale, scale);
	for (int i = 0; i < m_ballNum; ++i)
		m_ballSprite.PaintFrame(covered ? k_FrameCovered : Frame(m_puzzleColors[i]),
				(float)RowX(m_ballNum, i) + offset, (float)k_RowY, 0);
	m_ballSprite.SetScale(k_Scale, k_Scale);
}

void MiniGameBallGazer::DrawPalette()
{
	RenderFX& fx = m_ballSprite.GetRenderFX();
	const float kept = fx.m_alpha;
	for (int k = 0; k < m_paletteNum; ++k)
	{
		fx.m_alpha = std::min(1.0f, m_paletteAlpha);
		if (k == m_selectedColor)
			GameHelper::SetPulse(fx, 100, 0);
		m_ballSprite.PaintFrame(Frame(k), (float)RowX(m_paletteNum, k), (float)k_PaletteY, 0);
		if (k == m_selectedColor)
			GameHelper::ResetPulse(fx);
	}
	fx.m_alpha = kept;
}

void MiniGameBallGazer::DrawPlaced(float offset, bool withSlots)
{
	for (int i = 0; i < m_ballNum; ++i)
	{
		const float x = (float)RowX(m_ballNum, i) + offset;
		if (i < m_pickedCount)
		{
			const float s = i == m_pickedCount - 1 ? m_pickScale : k_Scale;
			m_ballSprite.SetScale(s, s);
			m_ballSprite.PaintFrame(Frame(m_guessColors[i]), x, (float)k_SlotY, 0);
		}
		else if (withSlots)
		{
			const float s = i == m_pickedCount ? m_slotScale : 1.0f;
			m_ballSprite.SetScale(s, s);
			m_ballSprite.PaintFrame(k_FrameSlot, x, (float)k_SlotY, 0);
		}
	}
	m_ballSprite.SetScale(k_Scale, k_Scale);
}

void MiniGameBallGazer::DrawMarkers(float offset)
{
	for (int i = 0; i < m_ballNum; ++i)
	{
		m_ballSprite.SetPosition((int)((float)RowX(m_ballNum, i) + offset), k_MarkerY, 0);
		m_ballSprite.Draw();
	}
}

void MiniGameBallGazer::RenderOnShowPuzzle()
{
	MiniGameKit::DrawTitles(*this);
	if (!m_bSpriteOk)
		return;
	GFX_Start2DRender();
	DrawRow(0, false, m_showScale);
	GFX_End2DRender();
}

void MiniGameBallGazer::RenderOnAnswer()
{
	// The next empty slot breathes between 1.0 and 1.5.
	const unsigned now = UniqueTimer::GetGameClock().GetCurrentTime();
	if (!m_slotClockSet)
	{
		m_slotTime = now;
		m_slotClockSet = true;
	}
	m_slotScale += (float)m_slotDir * (float)(now - m_slotTime) * 0.0005f;
	m_slotTime = now;
	if (m_slotScale >= 1.5f)
	{
		m_slotScale = 1.5f;
		m_slotDir = -1;
	}
	else if (m_slotScale <= 1.0f)
	{
		m_slotScale = 1.0f;
		m_slotDir = 1;
	}
	MiniGameKit::DrawTitles(*this);
	if (!m_bSpriteOk)
		return;
	GFX_Start2DRender();
	DrawRow(0, true, k_Scale);
	DrawPalette();
	DrawPlaced(0, true);
	DrawMarkers(0);
	GFX_End2DRender();
}

void MiniGameBallGazer::RenderOnCheckAnswer()
{
	MiniGameKit::DrawTitles(*this);
	if (!m_bSpriteOk)
		return;
	GFX_Start2DRender();
	DrawRow(m_flyOffset, false, k_Scale);
	DrawPalette();
	DrawPlaced(m_flyOffset, false);
	DrawMarkers(m_flyOffset);
	GFX_End2DRender();
}
