/*
 * Shows coloured figures in waves on a board of five by three cells and asks in which hole one
 * colour of the last wave stood. Load clamps the level table and lays out the board from the
 * sprite; GeneratePuzzle then fills m_holes and m_colors, two parallel arrays in which wave s
 * starts at index s * m_perWave. m_nQuestionValue is an index into both, so the colour asked and
 * the hole expected come from one number. The show state moves m_shown and m_popPhase on by a
 * clock, the answer state fills m_chosen, and the render methods draw from these fields.
 */
#include "MiniGame/MiniGameNinja.h"

#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "Lang.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace irr;

const char* const MiniGameNinja::k_LevelFile = "data/minigames/ninja/ninja.bin";
const char* const MiniGameNinja::k_Sprite = "data/minigames/ninja/minigame_ninja.bsprite";
const char* const MiniGameNinja::k_Image = "data/minigames/ninja/minigame_ninja.png";

namespace
{
	const int k_SndMove = 34;
	// Frames 0 to 3 are the colour pictures of the prompt and animations 0 to 3 the ninjas of each
	// colour, so the board and the effects start at 4.
	const int k_BoardFrame = 4;
	const int k_StrikeAnim = 4;
	const int k_PressAnim = 5;
	// PromptText puts this string into the title and ComputePromptX measures it, so the gap and
	// the picture's place change together.
	const wchar_t* const k_Gap = L"     ";
}

MiniGameNinja::MiniGameNinja()
	: MiniGame("Ninja"), m_spriteScale(1.5f), m_boardX(0), m_boardY(0), m_boardW(0), m_boardH(0), m_cellW(0),
	  m_cellH(0), m_perWave(1), m_timeUnits(1), m_waves(1), m_shown(0), m_msPerNinja(33), m_showClock(0),
	  m_popPhase(0), m_pressed(-1), m_chosen(-1), m_promptX(0), m_bPlayable(false), m_bReleased(false)
{
	// Load keeps ninjas per wave times waves within MAX_NINJAS, and GeneratePuzzle writes just
	// that many entries.
	m_colors = new int[MAX_NINJAS]();
	m_holes = new int[MAX_NINJAS]();
	for (auto& c : m_holeCentres)
		c[0] = c[1] = 0;
	m_nTutoTextId = 311;
	m_sfx[0] = 34;
	m_sfx[1] = 35;
	m_sfx[2] = 36;
	m_nSfxCount = 3;
}

MiniGameNinja::~MiniGameNinja()
{
	Release();
}

void MiniGameNinja::Release()
{
	// The destructor calls Release too, so a second run has to stop here before it reaches the
	// base class again.
	if (m_bReleased)
		return;
	m_bReleased = true;
	delete[] m_colors;
	m_colors = nullptr;
	delete[] m_holes;
	m_holes = nullptr;
	m_sprite.Unload();
	MiniGame::Release();
}

std::wstring MiniGameNinja::PromptText() const
{
	// The text is data: its "%ls" is replaced here, never handed to a formatter.
	std::wstring text = MiniGameKit::Text(231);
	const size_t slot = text.find(L"%ls");
	if (slot != std::wstring::npos)
		text.replace(slot, 3, k_Gap);
	return text;
}

bool MiniGameNinja::Load()
{
	MiniGame::Load();
	m_bPlayable = MiniGameKit::ReadLevelFile("Ninja", k_LevelFile, 300, m_data);
	if (m_bPlayable)
		for (int k = 0; k < 100; ++k)
		{
			signed char* r = reinterpret_cast<signed char*>(&m_data[3 * k]);
			// The values as read, kept for the warning below because the clamps write over m_data.
			const int a = r[0], b = r[1], c = r[2];
			// A wave of more than four, or waves past the sixty ninjas, would leave the
			// asked ninja outside the arrays.
			r[0] = (signed char)std::min(4, std::max(1, (int)r[0]));
			r[2] = (signed char)std::max(1, (int)r[2]);
			// With 4 a wave in 20 waves the product is 80, so the waves drop to 60 / 4 = 15.
			if (r[0] * r[2] > MAX_NINJAS)
				r[2] = (signed char)(MAX_NINJAS / r[0]);
			if (r[0] != a || r[2] != c)
				Logging::Warn(LogCat::MiniGame, "Ninja: level %d of \"%s\" has %d ninjas a wave in %d waves; %d in %d are used\n", k,
						k_LevelFile, a, c, r[0], r[2]);
			(void)b;
		}
	MiniGameKit::LoadSprite(m_sprite, k_Sprite, k_Image);

	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int titleY = (int)((float)y + 0.9f * (float)h);
	const std::wstring prompt = PromptText();
	SetPuzzleTitleBG(x + w / 2, titleY, GetTitleBGScale(m_pTitleFont, prompt.c_str(), 231, false, -7), 255);
	SetMiniGameName(MiniGameKit::Text(91), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(230), x + w / 2, titleY, false);
	// Needs the loaded sprite, since the board takes its size from a frame; GeneratePuzzle in turn
	// needs the board for the hole centres.
	CalculateCoordinate();
	ComputePromptX();
	return true;
}

void MiniGameNinja::CalculateCoordinate()
{
	m_spriteScale = 1.5f;
	m_sprite.SetScale(m_spriteScale, m_spriteScale);
	m_boardW = (float)MiniGameKit::FrameWidth(m_sprite, k_BoardFrame);
	m_boardH = (float)MiniGameKit::FrameHeight(m_sprite, k_BoardFrame);
	m_cellW = m_boardW / COLUMNS;
	m_cellH = m_boardH / ROWS;
	m_boardX = (int)((float)m_viewportX + ((float)m_viewportW - m_boardW) / 2.0f);
	m_boardY = (int)((float)m_viewportY + ((float)m_viewportH - m_boardH) / 2.0f - 15.0f);
}

// Finds the middle of the gap in the centred title. The font keeps the scale and spacing set here
// for measuring; UpdatePromptTitle puts the scale back to 1.
void MiniGameNinja::ComputePromptX()
{
	Font* font = m_pTitleFont;
	if (!font)
	{
		m_promptX = m_viewportX + m_viewportW / 2;
		return;
	}
	const bool table = font->GetMode() == Font::MODE_TABLE;
	font->SetScale(table ? 0.7f : 1.5f);
	font->SetHorGap(table ? -7 : 0);
	const std::wstring raw = MiniGameKit::Text(231);
	const std::wstring full = PromptText();
	const size_t slot = raw.find(L"%ls");
	const std::wstring before = slot == std::wstring::npos ? full : raw.substr(0, slot);
	const int wb = font->GetOneLineLength(before.c_str(), -1);
	const int wf = font->GetOneLineLength(full.c_str(), -1);
	const int ws = font->GetOneLineLength(k_Gap, -1);
	const float d = LangMgr::IsSpanish() ? 10.0f : (table ? -5.0f : -30.0f);
	// Centre minus half the text is its left edge, then come the part before the gap and half the
	// gap. With a centre of 640, wf 400, wb 250, ws 40 and d 10 this gives 640 - 200 + 250 + 20 +
	// 10 = 720.
	m_promptX = (int)((float)m_viewportX + (float)m_viewportW / 2.0f - 0.5f * (float)wf + (float)wb + (float)ws / 2.0f + d);
}

int MiniGameNinja::HoleAt(int x, int y) const
{
	if (x < m_boardX || x > m_boardX + (int)m_boardW || y < m_boardY || y > m_boardY + (int)m_boardH)
		return -1;
	// Cells include both edges, so neighbours share one: with m_boardX 100 and cells 80 wide, x
	// 180 fits columns 0 and 1, and the later match, 1, is kept.
	int hole = -1;
	for (int r = 0; r < ROWS; ++r)
		for (int c = 0; c < COLUMNS; ++c)
		{
			const float left = (float)m_boardX + m_cellW * (float)c, top = (float)m_boardY + m_cellH * (float)r;
			if ((float)x >= left && (float)x <= left + m_cellW && (float)y >= top && (float)y <= top + m_cellH)
				hole = r * COLUMNS + c;
		}
	return hole;
}

// ------------------------------------------------------------------ puzzle

void MiniGameNinja::GeneratePuzzle()
{
	// Three bytes a level, repeating after 100 levels: level 102 reads from byte 6.
	const int k = 3 * (m_nCurLevel % 100);
	m_perWave = (signed char)m_data[k];
	m_timeUnits = (signed char)m_data[k + 1];
	m_waves = (signed char)m_data[k + 2];
	const int A = m_perWave, C = m_waves;

	// One shuffle of the four colours serves the whole puzzle. A wave uses its first A entries, so
	// all waves show the same colours.
	int p[4];
	Math::InitRandomTable(0, 3);
	for (int i = 0; i < 4; ++i)
		p[i] = GetRandFromTable();

	// Draws all waves again while some position j has the same hole in two waves running. The test
	// goes by position, not by colour.
	for (bool repeated = true; repeated;)
	{
		for (int s = 0; s < C; ++s)
		{
			Math::InitRandomTable(0, HOLES - 1);
			const int start = Rand(0, A - 1);
			for (int j = 0; j < A; ++j)
			{
				m_holes[s * A + j] = GetRandFromTable();
				// The colours are turned by start: with A = 3 and start = 1 the positions get
				// p[1], p[2], p[0].
				m_colors[s * A + j] = p[(j + start) % A];
			}
		}
		repeated = false;
		for (int s = 1; s < C && !repeated; ++s)
			for (int j = 0; j < A && !repeated; ++j)
				repeated = m_holes[s * A + j] == m_holes[(s - 1) * A + j];
	}

	const int previous = m_nQuestionValue;
	int q;
	// The asked index lies in the last wave: 3 a wave in 4 waves gives 12 minus 1 to 3, so 9 to
	// 11. A wave of one has a single choice, and without the A > 1 test the loop could run for
	// ever.
	do
		q = A * C - Rand(1, A);
	while (A > 1 && q == previous);
	m_nQuestionValue = q;

	m_msPerNinja = 33 * m_timeUnits;
	m_shown = A;
	for (int r = 0; r < ROWS; ++r)
		for (int c = 0; c < COLUMNS; ++c)
		{
			m_holeCentres[r * COLUMNS + c][0] = (int)((float)m_boardX + m_cellW * (float)c + m_cellW / 2.0f);
			m_holeCentres[r * COLUMNS + c][1] = (int)((float)m_boardY + m_cellH * (float)r + m_cellH / 2.0f);
		}
	m_popPhase = 0;
	m_pressed = -1;
	m_chosen = -1;
	m_showClock = 0;
	ComputePromptX();
}

// ------------------------------------------------------------------ drawing

void MiniGameNinja::DrawBoard()
{
	m_sprite.PaintFrame(k_BoardFrame, (float)m_boardX, (float)m_boardY, 0);
}

void MiniGameNinja::DrawNinja(int i)
{
	const int color = m_colors[i];
	NM_ASSERT(color < 4);
	if (!m_sprite.GetSprite())
		return;
	const int* c = m_holeCentres[m_holes[i]];
	m_sprite.GetSprite()->PaintAFrame(color, m_popPhase, (float)(c[0] + 1), (float)(c[1] + 1), 0, m_sprite.GetImage(), 0,
			0, &m_sprite.GetRenderFX());
}

void MiniGameNinja::DrawPrompt()
{
	const int y = (int)((float)m_viewportY + 0.9f * (float)m_viewportH);
	const unsigned ms = GameHelper::m_stateLapse;
	// The angle grows by 0.6 degrees a millisecond, one turn in 600 ms. At 750 ms the sine is 1
	// and the size 1.2 * 1.5 = 1.8; at 450 ms it is -1 and the size 0.8 * 1.5 = 1.2.
	if (m_curState == MGS_Answer && ms >= 200)
	{
		// Below zero the pulse turns the centred picture over, which looks the same as
		// its size; the paint scale takes sizes only.
		const float s = std::fabs(((float)std::sin(0.6 * (double)ms * core::DEGTORAD64) + 0.2f) * 1.5f);
		m_sprite.SetScale(s, s);
	}
	m_sprite.PaintFrame(m_colors[m_nQuestionValue], (float)m_promptX, (float)y, 0);
	// The board and the ninjas use the same sprite, so the pulse must not stay in its scale.
	m_sprite.SetScale(m_spriteScale, m_spriteScale);
	if (m_pressed >= 0 && m_sprite.GetSprite())
	{
		const int* c = m_holeCentres[m_pressed];
		m_sprite.GetSprite()->PaintAFrame(k_PressAnim, (ms / 330) & 1, (float)c[0] - m_cellW / 2.0f,
				(float)c[1] - m_cellH / 2.0f, 0, m_sprite.GetImage(), 0, 0, &m_sprite.GetRenderFX());
	}
}

void MiniGameNinja::RenderOnCreatePuzzle()
{
	if (!m_bPlayable)
		return;
	GFX_Start2DRender();
	DrawBoard();
	GFX_End2DRender();
	MiniGameKit::DrawTitles(*this);
}

void MiniGameNinja::RenderOnShowPuzzle()
{
	if (!m_bPlayable)
		return;
	GFX_Start2DRender();
	DrawBoard();
	// Just the current wave: with 3 a wave and m_shown at 6, indices 3 to 5.
	for (int i = std::max(0, m_shown - m_perWave); i < m_shown; ++i)
		DrawNinja(i);
	GFX_End2DRender();
	MiniGameKit::DrawTitles(*this);
}

void MiniGameNinja::RenderOnAnswer()
{
	if (!m_bPlayable)
		return;
	// The title first: the colour picture stands in its gap.
	MiniGameKit::DrawTitles(*this);
	GFX_Start2DRender();
	DrawBoard();
	DrawPrompt();
	GFX_End2DRender();
}

void MiniGameNinja::RenderOnCheckAnswer()
{
	if (!m_bPlayable)
		return;
	const unsigned s = GameHelper::m_stateLapse;
	MiniGameKit::DrawTitles(*this);
	GFX_Start2DRender();
	DrawBoard();
	DrawPrompt();
	// At 50 ms a frame, frames 0 to 5 of the strike fit in here. Afterwards the asked ninja is
	// revealed, together with the one in the chosen hole if the last wave had one there.
	if (s < 300)
	{
		if (m_chosen >= 0 && m_sprite.GetSprite())
		{
			const int* c = m_holeCentres[m_chosen];
			m_sprite.GetSprite()->PaintAFrame(k_StrikeAnim, (s / 50) % 7, (float)c[0], (float)c[1], 0,
					m_sprite.GetImage(), 0, 0, &m_sprite.GetRenderFX());
		}
	}
	else
	{
		const int first = m_perWave * (m_waves - 1);
		// DrawNinja reads m_popPhase, so the last phase is lent to it for this loop and the old
		// value put back.
		const int keptPhase = m_popPhase;
		m_popPhase = 3;
		for (int i = first; i < m_perWave * m_waves; ++i)
			if (i == m_nQuestionValue || m_holes[i] == m_chosen)
				DrawNinja(i);
		m_popPhase = keptPhase;
	}
	GFX_End2DRender();
}

// ------------------------------------------------------------------ states

void MiniGameNinja::ScaleTitle()
{
	if (!m_pPuzzleTitleNode)
		return;
	m_pPuzzleTitleNode->setScale(core::vector3df(m_fZoomScale, m_fZoomScale, 1.0f));
	m_pPuzzleTitleNode->updateAbsolutePosition();
}

void MiniGameNinja::UpdatePromptTitle()
{
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	if (m_pPuzzleTitleNode)
		m_pPuzzleTitleNode->setScale(core::vector3df(1.0f, 1.0f, 1.0f));
	// Drawn in screen coordinates, where the colour picture stands in its gap.
	MiniGameKit::PuzzleTitle(*this, PromptText().c_str(), m_viewportX + m_viewportW / 2,
			(int)((float)m_viewportY + 0.9f * (float)m_viewportH), false);
}

void MiniGameNinja::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (!m_bPlayable)
		return;
	switch (s)
	{
	case MGS_ShowPuzzle:
		// These coordinates count from the middle of the screen with y upward, hence the
		// conversion.
		MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(230), m_viewportX + m_viewportW / 2 - SCREEN_WIDTH / 2,
				SCREEN_HEIGHT / 2 - (int)((float)m_viewportY + 0.9f * (float)m_viewportH), true);
		m_nZoomElementId = -1;
		MiniGameServices::Play(k_SndMove, 1);
		break;
	case MGS_Answer:
		UpdatePromptTitle();
		break;
	case MGS_TutoAnswer:
	{
		m_pressed = -1;
		// The right hole is chosen at once; UpdateOnTutoAnswer then waits for the cursor to finish
		// its move and click.
		m_chosen = m_holes[m_nQuestionValue];
		m_nGivenAnswer = m_chosen;
		const int* c = m_holeCentres[m_chosen];
		m_pTutoCursor->DoMoveTo(c[0], c[1], 0.5f, false);
		m_pTutoCursor->DoClick(false);
		UpdatePromptTitle();
		break;
	}
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
}

int MiniGameNinja::UpdateOnCreatePuzzle()
{
	if (m_bPlayable)
		GeneratePuzzle();
	return 1;
}

int MiniGameNinja::UpdateOnShowPuzzle()
{
	if (!m_bPlayable)
		return 1;
	SetZoomInOutLining(1, 0.3f, 160, 0.375f);
	m_showClock += gRealTimeInterval;
	const int total = m_perWave * m_waves;
	// The clock runs on through all waves, so a wave ends at m_msPerNinja * m_shown: with 3 a wave
	// at 330 ms each, after 990, 1980 and 2970 ms.
	if (m_shown < total && m_showClock > m_msPerNinja * m_shown)
	{
		m_shown += m_perWave;
		m_popPhase = 0;
		MiniGameServices::Stop(k_SndMove);
		MiniGameServices::Play(k_SndMove, 1);
	}
	else if (m_shown == total && m_showClock > m_msPerNinja * m_shown)
		return 1;
	const float T = (float)(m_msPerNinja * m_shown), AP = (float)(m_perWave * m_msPerNinja);
	const float t = (float)m_showClock;
	// T is the end of this wave and AP its length. In a first wave of 990 ms, phases 1, 2 and 3
	// start after 99, 198 and 297 ms, and 3 holds to the end.
	if (t > T - 0.7f * AP)
		m_popPhase = 3;
	else if (t > T - 0.8f * AP)
		m_popPhase = 2;
	else if (t > T - 0.9f * AP)
		m_popPhase = 1;
	ScaleTitle();
	return 0;
}

int MiniGameNinja::UpdateOnAnswer()
{
	if (!m_bPlayable)
		return 1;
	if (Mouse* mouse = MiniGameKit::GetMouse())
	{
		// The pressed hole follows the held button, and leaving the board drops it, so sliding off
		// cancels the touch. The release turns the last held hole into the choice.
		const int hole = HoleAt(mouse->GetCursorX(), mouse->GetCursorY());
		if (hole < 0)
			m_pressed = -1;
		else if (mouse->IsButtonDown(0))
			m_pressed = hole;
		if ((mouse->WasButtonReleased(0) || mouse->WasButtonReleased(2)) && m_pressed != -1)
		{
			m_chosen = m_pressed;
			m_pressed = -1;
		}
	}
	if (m_chosen >= 0 && m_nAnswerResult == ANSWER_NONE)
	{
		m_nGivenAnswer = m_chosen;
		SetAnswerResult(m_chosen == m_holes[m_nQuestionValue], CalcAnswerSpeed());
	}
	if (m_pPuzzleTitleNode)
		m_pPuzzleTitleNode->updateAbsolutePosition();
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameNinja::UpdateOnTutoAnswer()
{
	if (!m_bPlayable)
	{
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		return 1;
	}
	if (m_pPuzzleTitleNode)
		m_pPuzzleTitleNode->updateAbsolutePosition();
	if (!m_pTutoCursor->IsActionFinished())
		return 0;
	m_pressed = m_chosen;
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

int MiniGameNinja::UpdateOnCheckAnswer()
{
	if (!m_bPlayable)
		return 1;
	// The result mark waits off screen while the strike plays.
	const unsigned s = GameHelper::m_stateLapse;
	if (s < 300)
	{
		// From 300 to 499 ms the offsets keep these values, so the mark appears 200 ms after the
		// ninjas are revealed.
		m_nResultMarkOffsetX = -1000;
		m_nResultMarkOffsetY = -2000;
	}
	else if (s >= 500)
		m_nResultMarkOffsetX = m_nResultMarkOffsetY = 0;
	return s > 1500 ? 1 : 0;
}
