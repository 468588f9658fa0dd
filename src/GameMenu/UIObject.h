// The leaderboard's own small widget toolkit: touchable widgets polled once a frame in the
// 854 x 480 design space, a scrolling page of rows, a tabbed table, a message box and a
// rank row; boards built from them and the stack that shows the top board.
#ifndef CORTEX_GAMEMENU_UIOBJECT_H
#define CORTEX_GAMEMENU_UIOBJECT_H

#include "Common/Font.h"

#include <deque>
#include <vector>

#include <irrlicht.h>

class AnimObject2D;
class Mouse;

//! The cursor device of the touch screen, null without input.
Mouse* UIMouse();
//! A frame's painted size; 0 when the sprite did not load (its picture is missing).
int UIFrameWidth(const AnimObject2D* sprite, int frame);
int UIFrameHeight(const AnimObject2D* sprite, int frame);

class UIObject
{
public:
	UIObject();
	//! With a sprite (required): the rectangle is the frame's size at (x, y), or around
	//! it when centred.
	UIObject(int id, AnimObject2D* sprite, int frame, int x, int y, bool centred);
	virtual ~UIObject();

	virtual int update() { return m_id; }
	virtual void paint();
	virtual int clicked(irr::core::position2d<int>& position, bool down, bool released);
	virtual void setArchor(int dx, int dy);

	int CentreX() const { return (m_left + m_right) / 2; }
	int CentreY() const { return (m_top + m_bottom) / 2; }
	bool Inside(int x, int y) const { return m_left <= x && x <= m_right && m_top <= y && y <= m_bottom; }

	int m_id;
	int m_left, m_top, m_right, m_bottom;
	AnimObject2D* m_sprite;
	int m_frame;
	bool m_pressed;
	bool m_centred;
};

class UIItem : public UIObject
{
public:
	UIItem() = default;
	UIItem(int id, AnimObject2D* sprite, int frame, int x, int y, bool centred);
	~UIItem() override;
	void paint() override;

	//! Colour, scale and gap into the font; false without text or font.
	bool PrepareFont() const;
	//! The picture centred on the widget, when set.
	void PaintPicture() const;

	const wchar_t* m_text = nullptr;
	Font* m_font = nullptr;
	int m_baseFrame = 0;
	irr::u32 m_textColor = 0xFF000000;
	float m_textScale = 1.0f;
	float m_horGap = 1.0f;
	float m_textOffX = 0.0f, m_textOffY = 0.0f;
	Font::FontAlign m_align = Font::FONT_ALIGN_HCENTER;
	const char* m_picture = nullptr;
	float m_pictureScale = 1.0f;
	float m_pictureOffX = 0.0f, m_pictureOffY = 0.0f;
};

class UIPage : public UIItem
{
public:
	UIPage() = default;
	UIPage(int id, AnimObject2D* sprite, int frame, int x, int y, bool centred) : UIItem(id, sprite, frame, x, y, centred) {}
	~UIPage() override;

	int update() override;
	void paint() override;
	int clicked(irr::core::position2d<int>& position, bool down, bool released) override;
	void setArchor(int dx, int dy) override;

	UIObject* getItem(int index);
	void addItem(UIObject* item) { m_items.push_back(item); }
	int itemCount() const { return (int)m_items.size(); }
	//! Scrolls its rows, clipped to (left, header bottom, right, bottom - 10) in screen points.
	void makeScrollable();
	//! The distance the spring moves the rows by in one frame for a gap of d.
	static int springStep(int d);

	std::vector<UIObject*> m_items;
	int m_clip[4] = {0, 0, 0, 0};
	bool m_scrollable = false;
	float m_speed = 0.0f;
};

class UITable : public UIPage
{
public:
	//! Tabs of the sprite's tab frame, overlapping by 26 pixels.
	UITable(int id, AnimObject2D* sprite, int frame, int x, int y, int tabFrame);
	~UITable() override;

	int update() override;
	void paint() override;

	UIPage* getPage(int index);
	void addPage(UIPage* page) { m_pages.push_back(page); }
	int pageCount() const { return (int)m_pages.size(); }
	//! The tab indexes in the order they are drawn (the current one last).
	std::vector<int> tabOrder() const;

	std::vector<UIPage*> m_pages;
	int m_current = 0;
	int m_tabFrame;
	int m_tabWidth = 0, m_tabHeight = 0;
};

class UIMsgBox : public UIPage
{
public:
	//! kind 1: two buttons (0 yes, 1 no); kind 0: one button 0. The title is never drawn.
	UIMsgBox(wchar_t* message, wchar_t* title, int x, int y, int kind);
	~UIMsgBox() override;
	void paint() override;

	wchar_t* m_message;
};

class UITextLeaderboard : public UIItem
{
public:
	//! Splits the text in place into rank, name and score.
	UITextLeaderboard(int id, AnimObject2D* sprite, int frame, int x, int y, wchar_t* text, Font* font);
	void paint() override;
	int clicked(irr::core::position2d<int>& position, bool down, bool released) override;

	const wchar_t* m_col[3] = {nullptr, nullptr, nullptr};
	int m_photoList = -1;
	int m_flagRow = -1;
};

class UIMenuStack;

class UIMenu
{
public:
	UIMenu(UIMenuStack& stack, int kind) : m_stack(&stack), m_kind(kind) {}
	virtual ~UIMenu() = default;
	virtual void init() {}
	virtual void deinit() {}
	virtual void update();
	virtual void paint();
	virtual void enter();
	virtual void exit() {}

	std::vector<UIObject*> m_objects;
	int m_result = -1;
	UIMenuStack* m_stack;
	const wchar_t* m_title = nullptr;
	int m_kind;
};

class UIMenuStack
{
public:
	enum UIM_MENUS
	{
		UIM_LEADERBOARD = 0,
		UIM_BRAINTEST = 1,
		UIM_STRESSTEST = 2,
		UIM_VISIONTEST = 3,
		UIM_MINIGAMES = 4,
		UIM_SQUARE = 5,
		UIM_SINGLE = 6,
		UIM_LOGIN = 7,
		UIM_PROCESSING = 8
	};

	virtual ~UIMenuStack() = default;
	virtual void init() {}
	virtual void deinit() {}
	virtual void update();
	virtual void paint();

	//! A new board of the kind, initialised, not pushed; null for an unknown kind.
	UIMenu* CreateMenu(int kind);

	// What the page and the boards do with the stack.
	void Push(int kind);
	void Pop();
	void PopAndReturn();
	void Clear();
	UIMenu* Top() const { return m_menus.empty() ? nullptr : m_menus.back(); }
	bool Empty() const { return m_menus.empty(); }

	std::deque<UIMenu*> m_menus;
};

#endif
