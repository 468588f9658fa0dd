// The base of every menu and of most pages: up to 30 items shown as animated 3-D cards
// by the embedded layout, their pictures and labels, the title, the navigator's arrow
// sprite; and the scrolling row list some pages show.
#ifndef CORTEX_GAMEMENU_GAMEMENU_H
#define CORTEX_GAMEMENU_GAMEMENU_H

#include "GameMenu/UILayout.h"

#include <string>

//! Rows of a list shown a page at a time.
class GameMenuList
{
public:
	GameMenuList() : m_nRowsPerPage(0), m_nFirstRow(0), m_nRowCount(0) {}

	//! One row back, not before the first.
	void ScrollUp();
	//! One row on, while a full page still fits.
	void ScrollDown();

	int m_nRowsPerPage;
	int m_nFirstRow;
	int m_nRowCount;
};

//! Replaces *dst by a new copy of the wide text src, freeing the old one.
void new_cpystr(wchar_t** dst, const void* src);
//! Replaces *dst by a new copy of the text src, freeing the old one.
void new_cpystr(const char** dst, const char* src);

class GameMenu
{
public:
	enum { MAX_ITEMS = 30, PATH_BUFFERS = 10, PATH_BUFFER_SIZE = 128 };

	GameMenu();
	virtual ~GameMenu();

	//! The page's frame; what it returns is the page's own (most give the layout's result).
	virtual int Update() = 0;
	virtual void Paint() = 0;
	//! Builds the page's items; the argument is the page's own selector.
	virtual int CreateMenuItemSceneNode(int) { return 0; }
	//! The layout's frame and the click sound of a released item: the menu result.
	virtual int UpdateController();

	//! The items fly in and the title goes on the title bar.
	void Init();
	//! Frees the item label strings; every label text id back to -1.
	void ReleaseItemStr();
	//! Frees the items' picture paths and label strings.
	void ReleaseMenuItem();
	//! The layout's root node, one card per item, the navigator in unit 39 when asked and
	//! a driver. The second argument is not read.
	void BuildMenuNode(bool navigator, bool);
	//! True once the player went back from the root frame and the items are in again.
	bool CanBack();
	static void DrawBackGround();
	void DrawUIU();

	//! The layout's name (at most 15 characters).
	void SetName(const char* name);
	std::string GetName() const { return m_layout.m_name; }
	//! Item i's own label, copied.
	void SetItemStr(int i, const wchar_t* text);

	const char* m_arrowSprite;
	const char* m_arrowImage;
	UILayout m_layout;
	//! Owned copies (new[]) or entries of PageRes, as each menu says.
	const char* m_itemBgTex[MAX_ITEMS];
	const char* m_itemIconTex[MAX_ITEMS];
	//! Scratch buffers for item paths; item i uses buffer i.
	char** m_pathBuf;
	int m_titleId;
	int m_itemTextId[MAX_ITEMS];
	wchar_t* m_title;
	wchar_t** m_itemStr;

private:
	GameMenu(const GameMenu&) = delete;
	GameMenu& operator=(const GameMenu&) = delete;
};

#endif
