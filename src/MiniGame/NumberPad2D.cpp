/*
 * Runs an on-screen keypad that collects a one- or two-digit answer and compares it with an
 * expected number. SetCheckingNumber starts an entry; UpdateNumberPad then polls the mouse through
 * Update, turns a released key into a digit or a deletion, and reports -1 while nothing is
 * decided, 1 for a match and 0 for a mismatch. SetScale builds the key rectangles around the
 * stored centre, so SetPosition has to come before it. Drawing reads the focused key and the typed
 * number these calls leave behind.
 */
#include "MiniGame/NumberPad2D.h"

#include "Common/Assert.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameServices.h"

#include <cstring>

// Column and row of each key relative to the 5 key, in key sizes, with rows growing downwards. The
// index is the digit itself, and the last entry is the delete key.
const float Numberpad2D::k_CALCULATOR_ORIGNAL[k_MAX_NUM_RECT_2D][2] = {
	{0, 2},                      // 0
	{-1, -1}, {0, -1}, {1, -1},  // 1 2 3
	{-1, 0}, {0, 0}, {1, 0},     // 4 5 6
	{-1, 1}, {0, 1}, {1, 1},     // 7 8 9
	{1, 2},                      // delete
};

namespace
{
	const int k_SndCalculator = 27;
	const char* const k_Sprite = "data/2d/calculator.bsprite";
	const char* const k_Image = "data/2d/calculator.png";
}

Numberpad2D::Numberpad2D(MiniGame* owner)
	: m_bOneDigit(0), m_nLastKey(0), m_nTypedCount(0), m_nShowNum(-1), m_pOwner(owner), m_bLoaded(false),
	  m_nCentreX(0), m_nCentreY(0), m_fScale(1.0f), m_nCheckNum(0), m_nFocusIdx(-1), m_nReleasedKey(-1),
	  m_bWasButtonUp(false)
{
	m_nDigits[0] = m_nDigits[1] = 0;
	std::memset(m_prompt, 0, sizeof(m_prompt));
	for (irr::core::rect<int>& r : m_rects)
		r = irr::core::rect<int>(0, 0, 0, 0);
	m_bLoaded = MiniGameServices::LoadSprite(m_calculator, k_Sprite, k_Image);
}

Numberpad2D::~Numberpad2D() = default;

// Stores the centre only; the key rectangles move at the next SetScale that changes the scale.
void Numberpad2D::SetPosition(int x, int y)
{
	m_nCentreX = x;
	m_nCentreY = y;
}

int Numberpad2D::KeyWidth() const
{
	return m_calculator.GetSprite() ? m_calculator.GetFrameWidth(1) : 0;
}

int Numberpad2D::KeyHeight() const
{
	return m_calculator.GetSprite() ? m_calculator.GetFrameHeight(1) : 0;
}

void Numberpad2D::SetScale(float scale)
{
	if (scale == m_fScale)
		return;
	m_fScale = scale;
	m_calculator.GetRenderFX().SetScale(scale, scale);
	const int w = KeyWidth();
	const int h = KeyHeight();
	for (int k = 0; k < k_MAX_NUM_RECT_2D; ++k)
	{
		const float c = k_CALCULATOR_ORIGNAL[k][0];
		const float r = k_CALCULATOR_ORIGNAL[k][1];
		// With the centre at (400, 300) and keys of 60 by 50, key 1 at (-1, -1) gets left 310 and
		// top 225.
		const int left = (int)((float)(m_nCentreX - w / 2) + (float)w * c);
		const int top = (int)((float)(m_nCentreY - h / 2) + (float)h * r);
		m_rects[k] = irr::core::rect<int>(left, top, left + w, top + h);
	}
}

irr::core::rect<int>& Numberpad2D::GetNumRect(int num)
{
	NM_ASSERT(num < k_MAX_NUM_RECT_2D);
	NM_ASSERT(num >= 0);
	return m_rects[num];
}

void Numberpad2D::SetCheckingNumber(int num)
{
	NM_ASSERT(num >= 0 && num < 100);
	// The length of the expected number fixes how many keys complete an entry: one for 7, two for
	// 42.
	m_bOneDigit = num < 10;
	m_nTypedCount = 0;
	m_nCheckNum = num;
	m_nLastKey = -1;
	m_nFocusIdx = -1;
	m_nShowNum = -1;
	m_nReleasedKey = -1;
}

// A key counts when the button is released over the key that had the focus, so sliding off before
// letting go cancels it.
void Numberpad2D::Update()
{
	if (!m_pOwner || !(m_pOwner->m_nInputFlags & 2))
		return;
	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	if (!mouse)
		return;
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	bool touching = false;
	for (int k = 0; k < k_MAX_NUM_RECT_2D; ++k)
	{
		const irr::core::rect<int>& r = m_rects[k];
		if (r.UpperLeftCorner.X <= x && x <= r.LowerRightCorner.X && r.UpperLeftCorner.Y <= y
				&& y <= r.LowerRightCorner.Y && mouse->IsButtonDown(0))
		{
			m_nFocusIdx = k;
			touching = true;
			// Tests the button state of the previous call, so the click sounds on the press and
			// not on every frame it is held.
			if (m_bWasButtonUp)
				MiniGameServices::Play(k_SndCalculator, 1);
		}
	}
	m_bWasButtonUp = mouse->IsButtonUp(0);
	// Uses the focus left by the earlier frames, so it has to run before the clearing at the end.
	if ((mouse->WasButtonReleased(0) || mouse->WasButtonReleased(2)) && m_nFocusIdx != -1)
	{
		const irr::core::rect<int>& r = m_rects[m_nFocusIdx];
		if (r.UpperLeftCorner.X <= x && x <= r.LowerRightCorner.X && r.UpperLeftCorner.Y <= y
				&& y <= r.LowerRightCorner.Y)
		{
			m_nReleasedKey = m_nFocusIdx;
			m_nFocusIdx = -1;
			return;
		}
	}
	if (!touching)
		m_nFocusIdx = -1;
}

int Numberpad2D::UpdateNumberPad()
{
	Update();
	if (m_nReleasedKey == -1)
	{
		m_nLastKey = -1;
		return -1;
	}
	const int k = m_nReleasedKey;
	m_nFocusIdx = -1;
	m_nReleasedKey = -1;
	m_nLastKey = k;
	if (k == KEY_DELETE)
	{
		// Only the first of two digits can be taken back, since a one-digit entry is complete at
		// its first key and a two-digit one at its second.
		if (!m_bOneDigit && m_nTypedCount == 1)
		{
			m_nTypedCount = 0;
			m_nShowNum = -1;
		}
		return -1;
	}
	// Room for two digits: an owner that goes on feeding keys after a complete entry
	// gets no further entry instead of a write past them.
	if (m_nTypedCount >= 2)
		return -1;
	m_nDigits[m_nTypedCount++] = k;
	if (m_bOneDigit)
	{
		m_nShowNum = m_nDigits[0];
		return m_nShowNum == m_nCheckNum ? 1 : 0;
	}
	if (m_nTypedCount == 1)
	{
		m_nShowNum = m_nDigits[0];
		return -1;
	}
	// For 42, the 4 is shown and gives -1, and the 2 then makes 4 * 10 + 2 and gives 1.
	m_nShowNum = m_nDigits[0] * 10 + m_nDigits[1];
	return m_nShowNum == m_nCheckNum ? 1 : 0;
}

void Numberpad2D::DrawAnswerNumberPad()
{
	if (!m_bLoaded)
		return;
	m_calculator.PaintFrame(0, (float)m_nCentreX, (float)m_nCentreY, 0);
	// Frame 0 is the whole pad, so the frame of a pressed key is its index plus one.
	if (m_nFocusIdx >= 0 && m_nFocusIdx < k_MAX_NUM_RECT_2D)
	{
		const int w = KeyWidth();
		const int h = KeyHeight();
		const float c = k_CALCULATOR_ORIGNAL[m_nFocusIdx][0];
		const float r = k_CALCULATOR_ORIGNAL[m_nFocusIdx][1];
		m_calculator.PaintFrame(m_nFocusIdx + 1, (float)(int)((float)m_nCentreX + (float)w * c),
				(float)(int)((float)m_nCentreY + (float)h * r), 0);
	}
	// Tests for 0 or more because a typed 0 must show; -1 stands for no entry.
	if (m_nShowNum >= 0)
		DrawPrompt();
}

void Numberpad2D::DrawPrompt()
{
	// Runs that draw without fonts (headless tools) show no number.
	Font* font = FontManager::msSingleton ? FontManager::msSingleton->GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF)
										  : nullptr;
	if (!font)
		return;
	font->SetScale(0.6f * m_fScale);
	font->SetHorGap(-9);
	font->SetFontColor(0xFFFFFFFF);
	sprintfW(m_prompt, L"%d", m_nShowNum);
	const int keyH = m_calculator.GetSprite() ? m_calculator.GetFrameHeight(1) : 0;
	// Sits 2.2 key heights above the centre, clear of the top key row, which ends 1.5 heights
	// above it.
	font->DrawText(m_prompt, m_nCentreX, (int)((float)m_nCentreY - 2.2f * (float)keyH), Font::FONT_ALIGN_HCENTER, -1,
			2);
	// Puts scale and gap back to plain values so that a later user of the same font does not
	// inherit them.
	font->SetScale(1.0f);
	font->SetHorGap(0);
}
