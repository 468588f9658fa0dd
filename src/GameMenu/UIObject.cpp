/*
 * Polls and paints the touch widgets of the boards. A stack forwards update and paint to its top
 * board, the board to its objects, and a page hands the cursor and button state to its items
 * through clicked, where -1 means no hit. Rectangles are absolute, so moving a page moves its
 * items too. Fonts and sprites are shared between widgets, so state set for one drawing has to be
 * set again or undone for the next. Pages delete their items and tables their pages, but of the
 * widgets only the message box deletes its sprite.
 */
#include "GameMenu/UIObject.h"

#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/ExampleEventReceiver.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "GameMenu/PageLeaderboard.h"
#include "GameMenu/PageTB.h"
#include "Lang.h"
#include "Root.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

Mouse* UIMouse()
{
	return InputManager::msSingleton ? static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0")) : nullptr;
}

int UIFrameWidth(const AnimObject2D* sprite, int frame)
{
	return sprite && sprite->GetSprite() ? sprite->GetFrameWidth(frame) : 0;
}

int UIFrameHeight(const AnimObject2D* sprite, int frame)
{
	return sprite && sprite->GetSprite() ? sprite->GetFrameHeight(frame) : 0;
}

namespace
{
	irr::core::position2d<int> CursorPosition()
	{
		Mouse* m = UIMouse();
		return m ? irr::core::position2d<int>(m->GetCursorX(), m->GetCursorY()) : irr::core::position2d<int>(-1, -1);
	}

	bool ButtonDown()
	{
		Mouse* m = UIMouse();
		return m && m->IsButtonDown(0);
	}

	bool ButtonReleased()
	{
		Mouse* m = UIMouse();
		return m && m->WasButtonReleased(0);
	}

	irr::video::IVideoDriver* Driver()
	{
		return Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	}
}

// ---------------------------------------------------------------- UIObject

UIObject::UIObject()
	: m_id(0), m_left(0), m_top(0), m_right(0), m_bottom(0), m_sprite(nullptr), m_frame(0), m_pressed(false), m_centred(false)
{
}

UIObject::UIObject(int id, AnimObject2D* sprite, int frame, int x, int y, bool centred)
	: m_id(id), m_left(x), m_top(y), m_right(x), m_bottom(y), m_sprite(sprite), m_frame(frame), m_pressed(false),
	  m_centred(centred)
{
	NM_ASSERT(sprite);
	const int w = UIFrameWidth(sprite, frame);
	const int h = UIFrameHeight(sprite, frame);
	if (centred)
	{
		// Halving rounds down, yet CentreX still gives x back: x 200 and width 101 make 150 to
		// 251, whose middle is 200.
		m_left -= w / 2;
		m_top -= h / 2;
	}
	m_right = m_left + w;
	m_bottom = m_top + h;
}

UIObject::~UIObject() = default;

void UIObject::paint()
{
	if (!m_sprite)
		return;
	if (m_pressed)
		GameHelper::SetPulse(m_sprite->GetRenderFX(), 0, 0);
	if (m_centred)
		m_sprite->PaintFrame(m_frame, (float)CentreX(), (float)CentreY(), 0);
	else
		m_sprite->PaintFrame(m_frame, (float)m_left, (float)m_top, 0);
	// The pulse lives in the sprite's render state, which other widgets paint with too, so it must
	// not outlast this one.
	GameHelper::ResetPulse(m_sprite->GetRenderFX());
}

// The id comes from a release inside the rectangle; where the press began is not checked. Each
// call rewrites m_pressed, so a call with both flags false clears it. An id of -1 cannot be told
// from a miss.
int UIObject::clicked(irr::core::position2d<int>& position, bool down, bool released)
{
	m_pressed = false;
	const bool inside = Inside(position.X, position.Y);
	if (inside && down)
		m_pressed = true;
	return inside && released ? m_id : -1;
}

void UIObject::setArchor(int dx, int dy)
{
	m_left += dx;
	m_top += dy;
	if (m_sprite)
	{
		m_right = m_left + UIFrameWidth(m_sprite, m_frame);
		m_bottom = m_top + UIFrameHeight(m_sprite, m_frame);
	}
}

// ---------------------------------------------------------------- UIItem

UIItem::UIItem(int id, AnimObject2D* sprite, int frame, int x, int y, bool centred)
	: UIObject(id, sprite, frame, x, y, centred), m_baseFrame(frame)
{
}

UIItem::~UIItem() = default;

bool UIItem::PrepareFont() const
{
	if (!m_text || !m_font)
		return false;
	m_font->SetFontColor(m_textColor);
	m_font->SetScale(m_textScale);
	m_font->SetHorGap((int)m_horGap);
	return true;
}

void UIItem::paint()
{
	UIObject::paint();
	PaintPicture();
	if (PrepareFont())
		m_font->DrawText(m_text, (int)(CentreX() + m_textOffX), (int)(CentreY() + m_textOffY), m_align, -1, 2);
}

void UIItem::PaintPicture() const
{
	if (m_picture && Driver() && Root::msSingleton->m_pGraphics)
	{
		// The driver caches textures by name, so asking on each paint does not load the file
		// again; a null texture is left out.
		if (irr::video::ITexture* t = Driver()->getTexture(m_picture))
			Root::msSingleton->m_pGraphics->DrawImagePerspective(t, (int)(CentreX() + m_pictureOffX),
				(int)(CentreY() + m_pictureOffY), 0.0f, false, m_pictureScale, m_pictureScale, 9, nullptr);
	}
}

// ---------------------------------------------------------------- UIPage

UIPage::~UIPage()
{
	for (UIObject* o : m_items)
		delete o;
	m_items.clear();
}

UIObject* UIPage::getItem(int index)
{
	NM_ASSERT(index>=0 && index <(int)m_items.size());
	return m_items[(size_t)index];
}

// Larger gaps close over several frames, and the divisors never turn a gap into a step of 0, so
// the rows do reach their place: 30 gives 3, 10 gives 1, 5 gives 1 and 4 closes at once.
int UIPage::springStep(int d)
{
	const int a = std::abs(d);
	if (a >= 11)
		return d / 9;
	if (a >= 9)
		return d / 7;
	if (a >= 7)
		return d / 5;
	if (a >= 5)
		return d / 3;
	return d;
}

// The band is worked out once from the header's bottom edge, so item 0 must be added and the page
// placed before this call; setArchor does not move m_clip.
void UIPage::makeScrollable()
{
	m_scrollable = true;
	const int headerBottom = m_items.empty() ? m_top : m_items[0]->m_bottom;
	int x1 = m_left, y1 = headerBottom, x2 = m_right, y2 = m_bottom - 10;
	ConvertLogicSpace2Screen(x1, y1);
	ConvertLogicSpace2Screen(x2, y2);
	m_clip[0] = x1;
	m_clip[1] = y1;
	m_clip[2] = x2;
	m_clip[3] = y2;
}

int UIPage::update()
{
	irr::core::position2d<int> p = CursorPosition();
	if (m_scrollable && m_items.size() >= 2)
	{
		const int dy = TouchPad::GetDY();
		if (dy != 0)
			m_speed = (float)std::max(-50, std::min(50, dy));
		// The speed fades by a fifth each frame: a drag of 50 moves the rows 40, then 32, then 25
		// once the finger stops.
		m_speed = (float)(m_speed * 0.8);
		const int rest = m_items[0]->m_bottom + 8;
		const int first = m_items[1]->m_top;
		// A short list, at most seven items with the header, does not follow the finger: the
		// spring replaces the drag speed and holds the first row 8 below the header.
		if (m_items.size() < 8)
			m_speed = (float)springStep(rest - first);
		else
		{
			// A longer list moves freely until its first row sinks below rest or its last rises
			// above floor; then the spring pulls it back.
			if (first > rest)
				m_speed = (float)springStep(rest - first);
			const int last = m_items.back()->m_bottom;
			const int floor = m_bottom - 12;
			if (last < floor)
				m_speed = (float)springStep(floor - last);
		}
		// A speed below one pixel would truncate to no move, while a spring step of 1 must still
		// pass. A frame that scrolls returns from here with the rows unpressed, so this call
		// reports no tap.
		if (std::fabs(m_speed) > 0.999f)
		{
			const int move = (int)m_speed;
			for (size_t i = 1; i < m_items.size(); ++i)
			{
				m_items[i]->setArchor(0, move);
				m_items[i]->clicked(p, false, false);
			}
			return -1;
		}
	}
	if (m_items.empty() || !Inside(p.X, p.Y))
		return -1;
	const bool down = ButtonDown(), released = ButtonReleased();
	for (UIObject* o : m_items)
	{
		const int r = o->clicked(p, down, released);
		if (r != -1)
			return r;
	}
	return -1;
}

void UIPage::paint()
{
	// UIObject's paint is called, not UIItem's, so the page's own m_text is not drawn here; a
	// table uses it as the tab label. Item 0 is painted before the scissor is set, so the header
	// is not cut.
	UIObject::paint();
	if (m_items.empty())
		return;
	m_items[0]->paint();
	irr::video::IVideoDriver* driver = Driver();
	if (m_scrollable && driver)
		driver->setScissor(irr::core::rect<irr::s32>(m_clip[0], m_clip[1], m_clip[2], m_clip[3]));
	// Rows wholly outside the clipped band would draw nothing: they are skipped.
	const int bandTop = m_items[0]->m_bottom, bandBottom = m_bottom - 10;
	for (size_t i = 1; i < m_items.size(); ++i)
		if (!m_scrollable || (m_items[i]->m_bottom >= bandTop && m_items[i]->m_top <= bandBottom))
			m_items[i]->paint();
	if (m_scrollable && driver)
		driver->resetScissor();
}

int UIPage::clicked(irr::core::position2d<int>& position, bool down, bool released)
{
	for (UIObject* o : m_items)
	{
		const int r = o->clicked(position, down, released);
		if (r != -1)
			return r;
	}
	return -1;
}

void UIPage::setArchor(int dx, int dy)
{
	UIObject::setArchor(dx, dy);
	for (UIObject* o : m_items)
		o->setArchor(dx, dy);
}

// ---------------------------------------------------------------- UITable

UITable::UITable(int id, AnimObject2D* sprite, int frame, int x, int y, int tabFrame)
	: UIPage(id, sprite, frame, x, y, false), m_tabFrame(tabFrame)
{
	m_tabWidth = UIFrameWidth(sprite, tabFrame) - 26;
	m_tabHeight = UIFrameHeight(sprite, tabFrame);
}

UITable::~UITable()
{
	for (UIPage* p : m_pages)
		delete p;
	m_pages.clear();
}

UIPage* UITable::getPage(int index)
{
	NM_ASSERT(index>=0 && index <(int)m_pages.size());
	return m_pages[(size_t)index];
}

int UITable::update()
{
	irr::core::position2d<int> p = CursorPosition();
	if (ButtonDown())
	{
		for (int c = 0; c < (int)m_pages.size(); ++c)
		{
			// Tabs stand above the table's top edge and switch on press, not release. Both ends
			// count, so an x shared by two tabs goes to the left one, found first.
			if (m_left + c * m_tabWidth <= p.X && p.X <= m_left + (c + 1) * m_tabWidth && m_top - m_tabHeight <= p.Y
				&& p.Y <= m_top)
			{
				m_current = c;
				break;
			}
		}
	}
	UIPage* page = getPage(m_current);
	page->update();
	return page->clicked(p, ButtonDown(), ButtonReleased());
}

// Tabs nearer the current one cover those further out: with five tabs and tab 2 current the order
// is 0, 1, 4, 3, 2.
std::vector<int> UITable::tabOrder() const
{
	std::vector<int> order;
	for (int i = 0; i < m_current; ++i)
		order.push_back(i);
	for (int i = (int)m_pages.size() - 1; i > m_current; --i)
		order.push_back(i);
	order.push_back(m_current);
	return order;
}

void UITable::paint()
{
	UIObject::paint();
	getPage(m_current)->paint();
	for (int i : tabOrder())
	{
		const bool current = i == m_current;
		const int x = m_left + i * m_tabWidth;
		m_sprite->PaintFrame(current ? m_tabFrame - 1 : m_tabFrame, (float)x, (float)(m_top - m_tabHeight), 0);
		const wchar_t* label = m_pages[(size_t)i]->m_text;
		if (!label || !m_font)
			continue;
		if (!current)
			m_font->SetFontColor(m_textColor);
		m_font->SetScale(m_textScale);
		m_font->SetHorGap((int)m_horGap);
		m_font->DrawText(label, m_left + 8 + m_tabWidth / 2 + i * m_tabWidth, m_top - m_tabHeight / 2,
			Font::FONT_ALIGN_HCENTER, -1, 2);
	}
}

// ---------------------------------------------------------------- UIMsgBox

namespace
{
	AnimObject2D* LoadBoxSprite()
	{
		AnimObject2D* s = new AnimObject2D();
		s->Load("data/menu/msgbox.bsprite", "data/menu/msgbox.png");
		s->SetScale(1.8f, 1.8f);
		s->SetEnabled(true);
		s->SetVisible(true);
		return s;
	}

	Font* BoxFont(FontManager::FontType type, int gap)
	{
		if (!FontManager::msSingleton)
			return nullptr;
		return LangMgr::IsJapanese() ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
									 : FontManager::msSingleton->GetFont(type, gap, 1.5f, 0xFFFFFFFF);
	}
}

// The message is kept as a pointer, so its buffer must outlive the box. The answer comes from the
// inherited update: a button's id, or -1 while none is released.
UIMsgBox::UIMsgBox(wchar_t* message, wchar_t* title, int x, int y, int kind)
	: UIPage(-1, LoadBoxSprite(), 0, x, y, true), m_message(message)
{
	Font* font = BoxFont(FontManager::FONT_NO_BOUND, 8);
	const int w = UIFrameWidth(m_sprite, 0), h = UIFrameHeight(m_sprite, 0);
	auto button = [&](int id, int bx, int textId) {
		UIItem* b = new UIItem(id, m_sprite, 1, bx, h - 40, true);
		b->m_text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, textId);
		b->m_font = font;
		b->m_textScale = 1.5f;
		b->m_horGap = 3.0f;
		b->m_textOffY = -10.0f;
		b->m_textColor = 0xFFFFFFFF;
		b->m_baseFrame = 1;
		b->setArchor(m_left, m_top);
		m_items.push_back(b);
	};
	if (kind == 1)
	{
		button(0, w / 2 - 100, 201);
		button(1, w / 2 + 100, 202);
	}
	else if (kind == 0)
		button(0, w / 2, 201);
	m_text = title;
	m_textScale = 1.5f;
	m_horGap = 3.0f;
	m_textOffX = 205.0f;
	m_textOffY = 10.0f;
	m_textColor = 0xFFFFFFFF;
	m_font = font;
}

UIMsgBox::~UIMsgBox()
{
	// Runs before UIPage deletes the buttons; they share this sprite but do not touch it while
	// being destroyed.
	delete m_sprite;
	m_sprite = nullptr;
}

void UIMsgBox::paint()
{
	m_sprite->GetRenderFX().m_alpha = 2.0f;
	UIPage::paint();
	Font* font = BoxFont(FontManager::FONT_ARIALNARROW_24, 0);
	if (!font || !m_message)
		return;
	font->SetVerGap(15);
	if (LangMgr::IsJapanese())
		font->DrawText(m_message, CentreX() + 5, CentreY() - 100, Font::FONT_ALIGN_HCENTER, 20, 2);
	else
		font->DrawText(m_message, CentreX() + 5, CentreY() - 120, Font::FONT_ALIGN_HCENTER, 30, 2);
	// The gap belongs to the shared font, so it goes back to 3 for later text.
	font->SetVerGap(3);
}

// ---------------------------------------------------------------- UITextLeaderboard

UITextLeaderboard::UITextLeaderboard(int id, AnimObject2D* sprite, int frame, int x, int y, wchar_t* text, Font* font)
	: UIItem(id, sprite, frame, x, y, false)
{
	m_text = text;
	m_font = font;
	if (!text)
		return;
	// Rank, name and score: split at the first and the last ':' so that a name holding
	// ':' stays whole and an empty name is an empty column.
	wchar_t* first = std::wcschr(text, L':');
	wchar_t* last = std::wcsrchr(text, L':');
	// The colons are overwritten with terminators, so the columns point into the caller's buffer,
	// which must be writable and outlive the row. The text 12:A:B:340 gives 12, A:B and 340; a
	// single colon leaves the score null, and no colon leaves everything in the first column.
	m_col[0] = text;
	if (!first)
		return;
	*first = 0;
	m_col[1] = first + 1;
	if (last != first)
	{
		*last = 0;
		m_col[2] = last + 1;
	}
}

int UITextLeaderboard::clicked(irr::core::position2d<int>& position, bool down, bool released)
{
	if (m_baseFrame == 6)
		return -1;
	UIObject::clicked(position, down, released);
	if (released && m_id > 0 && Inside(position.X, position.Y))
	{
		m_pressed = false;
		// Only the rightmost 100 pixels answer: a row ending at 700 is hit from 600 to 700.
		if (m_right - 100 <= position.X && position.X <= m_right && m_top <= position.Y && position.Y <= m_bottom)
			return m_id;
	}
	return -1;
}

void UITextLeaderboard::paint()
{
	UIObject::paint();
	PaintPicture();
	if (PrepareFont())
	{
		static const int kColumnX[3] = {80, 180, 380};
		const int y = (int)(CentreY() + m_textOffY);
		for (int c = 0; c < 3; ++c)
		{
			if (m_col[c])
				m_font->DrawText(m_col[c], (int)(CentreX() + m_textOffX + kColumnX[c]), y, m_align, -1, 2);
		}
	}
	if ((m_photoList != -1 || m_flagRow != -1) && gLeaderboard)
		gLeaderboard->DrawAvatarFlag(m_photoList, m_flagRow, CentreX(), m_top);
}

// ---------------------------------------------------------------- boards and the stack

void UIMenu::update()
{
	for (UIObject* o : m_objects)
		o->update();
}

void UIMenu::paint()
{
	for (UIObject* o : m_objects)
		o->paint();
}

void UIMenu::enter()
{
	if (PageTB* tb = PageTB::msSingleton)
	{
		tb->SetTitle(m_title, 0, 0);
		tb->SetHeadEnable(false);
	}
}

void UIMenuStack::update()
{
	if (UIMenu* top = Top())
		top->update();
}

void UIMenuStack::paint()
{
	if (UIMenu* top = Top())
		top->paint();
}

// An unknown kind leaves the stack as it was. The board that was on top gets no exit call; it just
// stops being updated and painted.
void UIMenuStack::Push(int kind)
{
	UIMenu* m = CreateMenu(kind);
	if (!m)
		return;
	m_menus.push_back(m);
	m->enter();
}

// The board is still on top during exit and deinit, and is off the stack before it is deleted. A
// board that pops itself must not touch its members afterwards. The one below is not entered;
// PopAndReturn does that.
void UIMenuStack::Pop()
{
	UIMenu* m = Top();
	if (!m)
		return;
	m->exit();
	m->deinit();
	m_menus.pop_back();
	delete m;
}

void UIMenuStack::PopAndReturn()
{
	Pop();
	if (UIMenu* top = Top())
		top->enter();
}

void UIMenuStack::Clear()
{
	while (!m_menus.empty())
		Pop();
}
