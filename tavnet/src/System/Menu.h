// The online screens' touch buttons: a menu of up to nine items, each a touch rectangle
// with an optional picture, a picture shown while pressed and a centred title. A click
// is reported once the item has shown its pressed picture for six frames.
#ifndef CORTEX_TAVNET_SYSTEM_MENU_H
#define CORTEX_TAVNET_SYSTEM_MENU_H

#include "Game/TavnetStateHandler.h"
#include "System/CTavnetTouchpad.h"

#include <string>

namespace tavnet
{
	class QuorbixObserver;

	//! x <= px < x + width and y <= py < y + height.
	bool IsInRect(const _TouchRect& rect, int x, int y);
}

class MenuItem
{
public:
	//! A picture: a frame of a host sprite at a point; sprite -1 is none.
	struct Picture
	{
		int sprite = -1;
		int frame = -1;
		int x = 0;
		int y = 0;
	};

	MenuItem(tavnet::QuorbixObserver* observer, int id, const tavnet::_TouchRect& rect, const char* title);

	void SetPic(int sprite, int frame, int x, int y);
	void SetSelPic(int sprite, int frame, int x, int y);
	//! Ignored when negative.
	void SetFont(int font);
	//! Ignored when null.
	void SetTitle(const char* title);
	//! Only while visible.
	void SetEnable(bool enable);
	//! Sets visible and enabled both.
	void SetVisible(bool visible);
	void SetSelected(bool selected) { m_selected = selected; }
	bool IsEnable() const { return m_enabled; }
	bool IsVisible() const { return m_visible; }
	bool IsSelected() const { return m_selected; }
	int GetId() const { return m_id; }
	int GetFont() const { return m_font; }
	const tavnet::_TouchRect& GetRect() const { return m_rect; }
	const char* GetTitle() const { return m_hasTitle ? m_title.c_str() : nullptr; }
	//! Reports the click to the observer.
	void OnClicked();
	void Repaint(TavnetStateHandler* host);

private:
	tavnet::_TouchRect m_rect;
	tavnet::QuorbixObserver* m_observer;
	std::string m_title;
	bool m_hasTitle;
	bool m_selected;
	bool m_enabled;
	bool m_visible;
	int m_id;
	int m_font;
	Picture m_pic;
	Picture m_selPic;
};

class Menu
{
public:
	static constexpr int kSlots = 10;
	//! A click needs the item pressed for this many frames.
	static constexpr int kClickFrames = 6;

	Menu(int offsetX, int offsetY);
	~Menu();
	Menu(const Menu&) = delete;
	Menu& operator=(const Menu&) = delete;

	//! Adds an item (its rectangle moved by the offsets) while fewer than nine exist.
	MenuItem* AddMenuItem(tavnet::QuorbixObserver* observer, int id, const char* title, const tavnet::_TouchRect& rect);
	MenuItem* GetItem(int i) const;
	MenuItem* GetItemById(int id) const;
	void RemoveAll();
	//! Once a frame: counts the hold and clicks a released item at its sixth frame.
	bool Update();
	//! Once a frame with the frame's touch.
	bool HandleEvent(const tavnet::_event& event);
	void Repaint(TavnetStateHandler* host);
	int GetCount() const { return m_count; }
	int GetSelectedIndex() const { return m_selected; }

private:
	void Unselect();

	int m_hold;
	int m_offsetX;
	int m_offsetY;
	MenuItem* m_items[kSlots];
	int m_count;
	int m_selected;
	bool m_pressing;
};

//! A box over a grey veil with a title and a wrapped text; screens decide what a touch
//! on it means.
class CTavnetMessageBox
{
public:
	static constexpr int kX = 100, kY = 76, kWidth = 288, kHeight = 160;

	CTavnetMessageBox(const char* title, const char* text);
	virtual ~CTavnetMessageBox();
	void SetTitle(const char* title);
	void SetText(const char* text);
	const char* GetTitle() const { return m_hasTitle ? m_title.c_str() : nullptr; }
	const char* GetText() const { return m_hasText ? m_text.c_str() : nullptr; }
	void Repaint(TavnetStateHandler* host);
	bool IsOn(const tavnet::_TouchPoint& point) const;

private:
	std::string m_title;
	std::string m_text;
	bool m_hasTitle;
	bool m_hasText;
	tavnet::_TouchRect m_rect;
};

#endif
