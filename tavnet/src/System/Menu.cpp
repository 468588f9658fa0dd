/*
 * Tracks one pressed item at a time and reports its click through the observer. HandleEvent
 * selects the item under a press, Update counts frames while it stays selected, and the click goes
 * out at whichever comes second: the release inside the item or the sixth counted frame. Sliding
 * off cancels it. Menu owns its items and paints them with the host's sprites and fonts; the
 * message box only draws itself and tests points.
 */
#include "System/Menu.h"

#include "Gles/CTavnetGraphics.h"
#include "Online/Common/QuorbixObserver.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"

namespace tavnet
{
	bool IsInRect(const _TouchRect& rect, int x, int y)
	{
		return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
	}
}

namespace
{
	void PaintPicture(TavnetStateHandler* host, const MenuItem::Picture& pic)
	{
		// A default Picture holds -1 and so draws nothing.
		if (pic.sprite < 0 || pic.frame < 0)
			return;
		tavnet::CTavnetASprite* sprite = host->GetASprite(pic.sprite);
		if (sprite)
			sprite->PaintFrame(host->GetGraphics(), pic.frame, pic.x, pic.y, 0);
	}
}

// A null title is remembered apart from an empty one, so GetTitle can return null.
MenuItem::MenuItem(tavnet::QuorbixObserver* observer, int id, const tavnet::_TouchRect& rect, const char* title)
	: m_rect(rect), m_observer(observer), m_title(title ? title : ""), m_hasTitle(title != nullptr), m_selected(false),
	  m_enabled(true), m_visible(true), m_id(id), m_font(2)
{
}

void MenuItem::SetPic(int sprite, int frame, int x, int y)
{
	m_pic = Picture{sprite, frame, x, y};
}

void MenuItem::SetSelPic(int sprite, int frame, int x, int y)
{
	m_selPic = Picture{sprite, frame, x, y};
}

void MenuItem::SetFont(int font)
{
	if (font >= 0)
		m_font = font;
}

void MenuItem::SetTitle(const char* title)
{
	if (!title)
		return;
	m_title = title;
	m_hasTitle = true;
}

void MenuItem::SetEnable(bool enable)
{
	if (m_visible)
		m_enabled = enable;
}

void MenuItem::SetVisible(bool visible)
{
	// Showing an item also enables it, so one meant to stay disabled must be disabled again
	// afterwards.
	m_visible = visible;
	m_enabled = visible;
}

void MenuItem::OnClicked()
{
	if (m_observer)
		m_observer->OnMenuItemClicked(m_id);
}

void MenuItem::Repaint(TavnetStateHandler* host)
{
	if (!m_visible || !host)
		return;
	PaintPicture(host, m_pic);
	if (m_selected)
		PaintPicture(host, m_selPic);
	if (!m_hasTitle)
		return;
	tavnet::CTavnetFont* font = host->GetFont(m_font);
	if (!font)
		return;
	// The font is the host's, so its spacing is put back after the drawing.
	const int spacing = font->GetLineSpacing();
	if (m_font == 9)
		font->SetLineSpacing(-7);
	font->InitPage(m_title.c_str(), m_rect.width);
	font->DrawPage(host->GetGraphics(), m_title.c_str(), m_rect.x + m_rect.width / 2, m_rect.y + m_rect.height / 2,
		tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER, 0);
	font->SetLineSpacing(spacing);
}

Menu::Menu(int offsetX, int offsetY)
	: m_hold(-1), m_offsetX(offsetX), m_offsetY(offsetY), m_items(), m_count(0), m_selected(-1), m_pressing(false)
{
}

Menu::~Menu()
{
	RemoveAll();
}

MenuItem* Menu::AddMenuItem(tavnet::QuorbixObserver* observer, int id, const char* title, const tavnet::_TouchRect& rect)
{
	// The last slot is never filled; callers must expect null once nine items exist.
	if (m_count >= kSlots - 1)
		return nullptr;
	tavnet::_TouchRect moved = rect;
	moved.x = (short)(moved.x + m_offsetX);
	moved.y = (short)(moved.y + m_offsetY);
	MenuItem* item = new MenuItem(observer, id, moved, title);
	m_items[m_count++] = item;
	return item;
}

MenuItem* Menu::GetItem(int i) const
{
	return i >= 0 && i < kSlots ? m_items[i] : nullptr;
}

MenuItem* Menu::GetItemById(int id) const
{
	// With duplicate ids the item added first wins.
	for (MenuItem* item : m_items)
		if (item && item->GetId() == id)
			return item;
	return nullptr;
}

void Menu::RemoveAll()
{
	for (MenuItem*& item : m_items)
	{
		delete item;
		item = nullptr;
	}
	m_count = 0;
	m_selected = -1;
	m_hold = -1;
	m_pressing = false;
}

void Menu::Unselect()
{
	if (MenuItem* item = GetItem(m_selected))
		item->SetSelected(false);
	m_selected = -1;
	m_hold = -1;
}

bool Menu::Update()
{
	MenuItem* item = GetItem(m_selected);
	if (!item)
		return false;
	// A press sets the count to 0, so the sixth Update after it brings 6.
	++m_hold;
	if (m_pressing || m_hold < kClickFrames)
		return false;
	// The selection is cleared first, so the observer finds the menu idle; item was fetched
	// earlier because Unselect drops the index.
	Unselect();
	item->OnClicked();
	return true;
}

bool Menu::HandleEvent(const tavnet::_event& event)
{
	switch (event.type)
	{
	// Where enabled items overlap, the lowest slot takes the press.
	case tavnet::TOUCH_PRESS:
		for (int i = 0; i < kSlots; ++i)
		{
			MenuItem* item = m_items[i];
			if (!item || !item->IsEnable() || !tavnet::IsInRect(item->GetRect(), event.x, event.y))
				continue;
			m_pressing = true;
			if (MenuItem* previous = GetItem(m_selected))
				previous->SetSelected(false);
			m_selected = i;
			item->SetSelected(true);
			m_hold = 0;
			return true;
		}
		return false;
	case tavnet::TOUCH_RELEASE:
	{
		MenuItem* item = GetItem(m_selected);
		if (!item || !tavnet::IsInRect(item->GetRect(), event.x, event.y))
			return false;
		m_pressing = false;
		// Released at count 3, the item stays selected and Update clicks it three calls later; at
		// count 8 the click goes out here.
		if (m_hold >= kClickFrames)
		{
			Unselect();
			item->OnClicked();
		}
		return true;
	}
	case tavnet::TOUCH_HELD:
	{
		MenuItem* item = GetItem(m_selected);
		if (!item || tavnet::IsInRect(item->GetRect(), event.x, event.y))
			return false;
		// Sliding back on does not select the item again; only a new press does.
		m_pressing = false;
		Unselect();
		return true;
	}
	default:
		return false;
	}
}

void Menu::Repaint(TavnetStateHandler* host)
{
	// Later items paint over earlier ones.
	for (int i = 0; i < m_count; ++i)
		if (m_items[i])
			m_items[i]->Repaint(host);
}

CTavnetMessageBox::CTavnetMessageBox(const char* title, const char* text)
	: m_title(title ? title : ""), m_text(text ? text : ""), m_hasTitle(title != nullptr), m_hasText(text != nullptr),
	  m_rect{kX, kY, kWidth, kHeight}
{
}

CTavnetMessageBox::~CTavnetMessageBox()
{
}

void CTavnetMessageBox::SetTitle(const char* title)
{
	// Null removes the title, whereas SetText ignores null.
	m_title = title ? title : "";
	m_hasTitle = title != nullptr;
}

void CTavnetMessageBox::SetText(const char* text)
{
	if (!text)
		return;
	m_text = text;
	m_hasText = true;
}

bool CTavnetMessageBox::IsOn(const tavnet::_TouchPoint& point) const
{
	return tavnet::IsInRect(m_rect, point.x, point.y);
}

void CTavnetMessageBox::Repaint(TavnetStateHandler* host)
{
	if (!host)
		return;
	tavnet::CTavnetGraphics* g = host->GetGraphics();
	if (!g)
		return;
	g->Restart2D();
	g->m_color = 0x80888888;
	g->FillRect(0, 0, 480, 320);
	if (tavnet::CTavnetASprite* box = host->GetASprite(3))
		box->PaintFrame(g, 13, 0, 0, 0);
	if (m_hasTitle)
		if (tavnet::CTavnetFont* font = host->GetFont(2))
			font->DrawString(g, m_title.c_str(), m_rect.x + 5, m_rect.y + 3, tavnet::ANCHOR_TOP | tavnet::ANCHOR_LEFT);
	if (m_hasText)
		if (tavnet::CTavnetFont* font = host->GetFont(6))
		{
			// The running-text face is small: up to half as large again, as large as keeps
			// the text clear of the keys, whose tops stand at y 190.
			const int y = m_rect.y + m_rect.height / 2 - 5;
			// y is 76 + 80 - 5 = 151, so the height allowed is 2 * (182 - 151) = 62: text centred
			// on y spans 120 to 182 at most, 8 above the keys. The width allowed is 288 - 32 =
			// 256.
			font->DrawFitPage(g, m_text.c_str(), 240, y, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER, m_rect.width - 32,
				2 * (190 - 8 - y), 1.5f);
		}
}
