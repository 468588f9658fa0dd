#include "GameMenu/PageAbout.h"

#include "Common/AnimObject2D.h"
#include "Common/Font.h"
#include "Common/Graphics.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIUDef.h"
#include "Lang.h"
#include "Platform/Shell.h"
#include "Root.h"

#include <cmath>
#include <cstring>

const char* const PageAbout::mResource[2] = {"data/menu/ts_brainchart.bsprite", "data/menu/ts_brainchart.png"};
// Line numbers of the headings, in rising order; VisibleLines depends on that order and treats the
// line before a heading as a separator.
const int PageAbout::k_Headings[PageAbout::HEADING_COUNT] = {0, 5, 12, 15, 18, 22, 25, 27, 31, 34, 38, 42, 47, 57,
	60, 63, 66, 69, 75, 82, 86, 89, 92, 102, 105, 110, 112, 116, 119, 123, 126, 129};
const wchar_t* const PageAbout::k_Version = L"1.0.7";

namespace
{
	const double kTop = 130.0;   //!< line 0's place while the text rests
	const double kRestart = 400.0;
	const int kLinePitch = 30;
	//! Lines shown in Japanese and in the other languages.
	const int kLinesJapanese = 133, kLinesOther = 109;
	enum { FRAME_BACKGROUND = 0, FRAME_SEPARATOR = 1, VERSION_LINE = 5 };
}

// The end position depends on the language because the Japanese credits have more lines.
PageAbout::PageAbout()
	: m_sprite(nullptr), m_clip{0, 80, 450, 240}, m_scroll(kTop), m_scrollEnd(LangMgr::IsJapanese() ? -3675 : -2870),
	  m_speed(0.0), m_headings(), m_heading(0), m_elapsed(0)
{
	std::memcpy(m_headings, k_Headings, sizeof(m_headings));
	m_sprite = NewMenuSprite(mResource[0], mResource[1], 1.0f);
	if (m_sprite)
		m_sprite->SetScale(2.0f, 1.5f);
	if (PageTB::msSingleton)
		PageTB::msSingleton->SetTitle(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, TITLE), 0, 0);
}

PageAbout::~PageAbout()
{
	delete m_sprite;
}

int PageAbout::Update()
{
	// After the wait the text rises 2 per update until it is 240 past the end, then re-enters from
	// below. With the end at -2870 it jumps to 400 once it has reached -3110.
	if (m_elapsed < WAIT_MS)
		m_elapsed += gRealTimeInterval;
	else if (m_scroll > m_scrollEnd - 240)
		m_scroll -= 2.0;
	else
		m_scroll = kRestart;

	const int released = PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	const int x = TouchPad::GetX(), y = TouchPad::GetY();
	// Outside this rectangle, or with no touch, only the automatic scrolling above takes effect.
	if (!TouchPad::PointerIsDown() || x < 220 || x > 630 || y < 110 || y > 380)
		return released;
	if (TouchPad::IsDrag())
		m_speed = TouchPad::GetDY();
	else if (m_scroll >= m_scrollEnd && m_scroll <= kTop)
	{
		// A touch that no longer drags lets the speed fade: 12 becomes 10, then about 8.3, until
		// it is small enough to be set to zero.
		m_speed /= 1.2;
		if (std::fabs(m_speed) < 0.000001)
			m_speed = 0.0;
	}
	else if (m_scroll > kTop)
	{
		// Pulled below its resting place, the text returns by a tenth of the distance: from 180 at
		// speed 0 the speed becomes -5 and the text moves to 175. A step that would reach or pass
		// the rest position stops on it.
		if (m_scroll + m_speed <= kTop)
		{
			m_scroll = kTop;
			m_speed = 0.0;
		}
		else
			m_speed = (kTop - m_scroll) / 10.0;
	}
	else
	{
		// The same return for text pulled past the end, in the other direction.
		if (m_scroll + m_speed >= m_scrollEnd)
		{
			m_scroll = m_scrollEnd;
			m_speed = 0.0;
		}
		else
			m_speed = (m_scrollEnd - m_scroll) / 10.0;
	}
	m_scroll += m_speed;
	return released;
}

std::wstring PageAbout::LineText(int i)
{
	const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, i);
	// A missing string becomes an empty line, since a std::wstring must not be built from null.
	std::wstring line = text ? text : L"";
	if (i == VERSION_LINE)
		line += std::wstring(L" ") + k_Version;
	return line;
}

std::vector<PageAbout::Line> PageAbout::VisibleLines(int* nextHeading) const
{
	std::vector<Line> lines;
	const int p = (int)m_scroll;
	int first = 0, last = 9;
	if (p <= 129)
	{
		first = (130 - p) / kLinePitch;
		last = first + 9;
	}
	const int count = LangMgr::IsJapanese() ? kLinesJapanese : kLinesOther;
	// Past the end both limits become count, which leaves the result empty.
	if (first > count)
		first = count;
	if (last > count)
		last = count;
	int heading = 0;
	for (int k = 1; k < HEADING_COUNT; ++k)
		if (m_headings[k - 1] < first && first <= m_headings[k])
			heading = k;
	for (int i = first; i < last; ++i)
	{
		Line line{i, p + kLinePitch * i, false, false};
		if (heading < HEADING_COUNT && i == m_headings[heading] - 1)
			line.separator = true;
		else if (heading < HEADING_COUNT && i == m_headings[heading])
		{
			line.heading = true;
			++heading;
		}
		lines.push_back(line);
	}
	if (nextHeading)
		*nextHeading = heading;
	return lines;
}

void PageAbout::Paint()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->Paint(0);
	if (!Root::msSingleton || !Root::msSingleton->m_pDriver)
		return;
	const int W = SCREEN_WIDTH, H = SCREEN_HEIGHT;
	GFX_Start2DRender();
	if (m_sprite)
		m_sprite->PaintFrame(FRAME_BACKGROUND, (float)(W / 2), (float)(H / 2), 0);
	irr::video::IVideoDriver* driver = Root::msSingleton->m_pDriver;
	// Keeps lines that are partly scrolled out from spilling over the page; it must be reset after
	// the loop or later drawing would be clipped too.
	driver->setScissor(irr::core::rect<irr::s32>(m_clip[0], m_clip[1], m_clip[2], m_clip[3]));
	const bool japanese = LangMgr::IsJapanese();
	FontManager* fonts = FontManager::msSingleton;
	const std::vector<Line> lines = VisibleLines(&m_heading);
	for (const Line& line : lines)
	{
		if (line.separator)
		{
			if (m_sprite)
				m_sprite->PaintFrame(FRAME_SEPARATOR, (float)(W / 2), (float)(line.y + 12), 0);
			continue;
		}
		Font* font = nullptr;
		if (fonts && japanese)
		{
			// Japanese uses one font and recolours it per line, so the colour is set for headings
			// and plain lines alike; the other languages switch between two fonts.
			font = fonts->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF);
			if (font)
				font->SetFontColor(line.heading ? 0xFFFFFFFF : 0xFFFFFF00);
		}
		else if (fonts)
			font = fonts->GetFont(line.heading ? FontManager::FONT_WHITE : FontManager::FONT_YELLOW, 2, 1.5f, 0xFFFFFFFF);
		if (font)
			font->DrawText(LineText(line.index).c_str(), W / 2, line.y, Font::FONT_ALIGN_HCENTER, -1, japanese ? 2 : 10);
	}
	driver->resetScissor();
	GFX_End2DRender();
}
