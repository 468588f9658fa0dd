// The base of every menu and page, and the scrolling row list some of them show.
#ifndef CORTEX_GAMEMENU_GAMEMENU_H
#define CORTEX_GAMEMENU_GAMEMENU_H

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

class GameMenu
{
public:
	GameMenu();
	virtual ~GameMenu();

	virtual int Update() { return -1; }
	virtual void Paint() {}
	//! Builds the page's items; called with 0 right after creation.
	virtual int CreateMenuItemSceneNode(int) { return 0; }
	virtual void UpdateController() {}

	const std::string& GetName() const { return m_strName; }

protected:
	std::string m_strName;
};

#endif
