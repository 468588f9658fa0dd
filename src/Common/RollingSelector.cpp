/*
 * Turns finger movement into a pixel offset, m_nScroll, from which the drawing, the clicks and the
 * selected index are derived. At 0 the first item is on the line, and negative offsets bring up
 * later ones, down to Low() for the last. Update applies a drag at once; without one it wraps a
 * looping wheel, then snaps, coasts or springs back.
 */
#include "Common/RollingSelector.h"

#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"

#include <cstdlib>
#include <cwchar>

namespace
{
	// Speeds are in thousandths of a pixel per frame: 2000 moves the wheel 2 pixels.
	enum { SNAP_SPEED = 2000, SPEED_STEP = 1000, SNAP_STEP = 2, FIRST_MONTH_TEXT = 170 };
}

RollingSelector::RollingSelector()
	: m_pWheelSprite(nullptr), m_pFont(nullptr), m_nWidth(100), m_nHeight(200), m_nPosX(0), m_nPosY(0), m_nMin(0),
	  m_nMax(30), m_nItemHeight(60), m_nOffsetX(0), m_nOffsetY(100), m_nScroll(0), m_nSpeed(0), m_nLastTick(-1),
	  m_eType(ST_NUMBER), m_bLoop(0), m_bTouched(0)
{
}

RollingSelector::~RollingSelector()
{
	delete m_pWheelSprite;
}

void RollingSelector::SetRange(int min, int max)
{
	m_nMin = min;
	m_nMax = max;
}

void RollingSelector::SetType(SelectorType type)
{
	m_eType = type;
	if (type == ST_MONTH)
		SetRange(0, 11);
}

void RollingSelector::SetPos(int x, int y)
{
	m_nPosX = x;
	m_nPosY = y;
}

void RollingSelector::FetchFont()
{
	if (!FontManager::msSingleton)
		return;
	m_pFont = LangMgr::IsJapanese() ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.8f, 0xFF000000)
									: FontManager::msSingleton->GetFont(FontManager::FONT_ENTER_NAME, 2, 1.8f, 0xFF000000);
}

void RollingSelector::Load()
{
	m_nScroll = 0;
	if (!m_pWheelSprite)
	{
		m_pWheelSprite = new AnimObject2D();
		MiniGameServices::LoadSprite(*m_pWheelSprite, "data/menu/enter_brithday.bsprite", "data/menu/enter_brithday.png");
		m_pWheelSprite->SetEnabled(true);
		m_pWheelSprite->SetVisible(true);
		m_pWheelSprite->SetScale(1.5f, 1.5f);
	}
	if (!m_pFont && FontManager::msSingleton)
		m_pFont = LangMgr::IsJapanese() ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.0f, 0xFFFFFFFF)
										: FontManager::msSingleton->GetFont(FontManager::FONT_ENTER_NAME, 2, 1.8f, 0xFF000000);
	// Without its sprite file the wheel keeps the size it has.
	if (!m_pWheelSprite->GetSprite())
		return;
	m_nWidth = m_pWheelSprite->GetFrameWidth(0) / 2;
	m_nHeight = m_pWheelSprite->GetFrameHeight(0);
}

int RollingSelector::GetValue() const
{
	if (m_nScroll % m_nItemHeight != 0)
		return -1;
	// With items 60 high, -120 gives 2. This is an index, to which m_nMin is added for the number
	// shown.
	return std::abs(m_nScroll / m_nItemHeight);
}

void RollingSelector::Tick()
{
	MiniGameServices::Stop(SND_TICK);
	MiniGameServices::Play(SND_TICK, 1);
	m_nLastTick = m_nScroll;
}

void RollingSelector::TickInDirection(int speed)
{
	// Division cuts toward zero: on the way down from -60, -119 still counts as item 1 and stays
	// silent, and -120 clicks.
	const int last = m_nLastTick / m_nItemHeight, now = m_nScroll / m_nItemHeight;
	if (speed > 0 ? last < now : last > now)
		Tick();
}

void RollingSelector::Update()
{
	const int x = TouchPad::GetX(), y = TouchPad::GetY();
	// Without a finger GetX and GetY give 0, which may lie inside this box, so the drag below also
	// asks PointerIsDown.
	m_bTouched = x >= m_nPosX && x <= m_nPosX + m_nWidth && y >= m_nPosY - 50 && y <= m_nPosY + m_nHeight - 50;
	if (m_nLastTick == -1)
		m_nLastTick = m_nScroll;

	if (m_bTouched && TouchPad::PointerIsDown())
	{
		const int dy = TouchPad::GetDY();
		// The last drag step leaves the fling speed: 20 pixels give 5000, so inside the range the
		// wheel then moves 5, 4 and 3 pixels before it starts to snap.
		m_nSpeed = 250 * dy;
		m_nScroll += dy;
		TickInDirection(m_nSpeed);
		return;
	}

	const int low = Low(), span = Span();
	if (m_bLoop)
	{
		// The last click moves with the wrap, or the jump of a whole span would pass for items
		// going by.
		if (m_nScroll > 0)
			m_nLastTick = m_nScroll = m_nScroll - span;
		else if (m_nScroll <= -span)
			m_nLastTick = m_nScroll = m_nScroll + span;
	}
	const bool inside = m_bLoop || (m_nScroll > low && m_nScroll < 0);
	if (inside && std::abs(m_nSpeed) <= SNAP_SPEED)
	{
		const int rem = std::abs(m_nScroll % m_nItemHeight);
		if (rem == 0)
			m_nSpeed = 0;
		else
		{
			int target, dir;
			// At -70 with no speed rem is 10, so the wheel returns to -60; at -100 rem is 40 and
			// it goes on to -120. A remaining speed decides by its sign instead.
			if (m_nSpeed > 0 || (m_nSpeed == 0 && rem <= m_nItemHeight / 2))
				target = m_nScroll + rem, dir = 1;
			else
				target = m_nScroll - (m_nItemHeight - rem), dir = -1;
			m_nScroll += SNAP_STEP * dir;
			if ((target - m_nScroll) * dir <= 0)
			{
				m_nScroll = target;
				m_nSpeed = 0;
			}
		}
		// rem dates from before the step, so the click comes one frame after landing.
		if (m_nScroll != m_nLastTick && rem == 0 && m_nSpeed == 0)
			Tick();
	}
	else if (inside)
	{
		const int before = m_nSpeed;
		m_nScroll += m_nSpeed / 1000;
		if (m_nSpeed > 0)
			m_nSpeed = m_nSpeed > SPEED_STEP ? m_nSpeed - SPEED_STEP : 0;
		else
			m_nSpeed = m_nSpeed < -SPEED_STEP ? m_nSpeed + SPEED_STEP : 0;
		TickInDirection(before);
	}
	else
	{
		m_nSpeed = 0;
		if (m_nScroll > 0)
		{
			// Halving takes 100 to 50, 25, 13, 7, 4 and 0. The cut at 2 is needed because 1 >> 1
			// is 0 and would leave the wheel stuck at 1.
			m_nScroll -= m_nScroll >> 1;
			if (m_nScroll <= 2)
				m_nScroll = 0;
		}
		else if (m_nScroll < low)
		{
			m_nScroll += (low - m_nScroll) / 2;
			if (m_nScroll > low - 2)
				m_nScroll = low;
		}
		if (m_nScroll != m_nLastTick && m_nScroll % m_nItemHeight == 0)
			Tick();
	}
}

void RollingSelector::Paint(bool)
{
	if (!m_pFont)
		return;
	m_pFont->SetFontColor(0xFF000000);
	const int x = m_nOffsetX + m_nPosX + m_nWidth / 2;
	const int top = m_nScroll + m_nPosY + m_nOffsetY;
	const int count = m_nMax - m_nMin + 1;
	for (int i = 0; i < count; ++i)
		DrawItem(i, x, top + i * m_nItemHeight);
	// One copy a span below and one a span above fill the gaps at the ends of a looping wheel.
	if (m_bLoop)
		for (int copy : {Span(), -Span()})
			for (int i = 0; i < count; ++i)
				DrawItem(i, x, top + copy + i * m_nItemHeight);
}

void RollingSelector::DrawItem(int index, int x, int y)
{
	FetchFont();
	if (!m_pFont || y < m_nPosY - 60 || y > m_nPosY + m_nHeight - 40)
		return;
	wchar_t text[64];
	if (!ItemText(index, text, 64, m_pFont->GetMode() != Font::MODE_TABLE))
		return;
	m_pFont->DrawText(text, m_eType == ST_NUMBER ? x + 13 : x, y - 13, Font::FONT_ALIGN_HCENTER, -1, 2);
}

bool RollingSelector::ItemText(int index, wchar_t* out, int size, bool daySign) const
{
	out[0] = 0;
	if (m_eType == ST_NUMBER)
	{
		const int nNum = index + m_nMin;
		NM_ASSERT(nNum < 100);
		std::swprintf(out, size, LangMgr::IsGerman() ? L"%d." : L"%d", nNum);
		if (daySign)
			std::wcsncat(out, L"\x65E5", size - std::wcslen(out) - 1);
		return true;
	}
	if (m_eType != ST_MONTH)
		return false;
	const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, FIRST_MONTH_TEXT + index);
	if (!text)
		return false;
	std::wcsncpy(out, text, size - 1);
	// wcsncpy writes no terminator when the text fills the room.
	out[size - 1] = 0;
	return true;
}
