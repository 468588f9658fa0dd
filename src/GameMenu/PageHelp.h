// The help sheets of the 38 built-in minigames, one at a time: a framed picture, the
// minigame's name and its description, with the navigator's arrows and page counter.
// The layout holds only the navigator and a driver that shows one sheet at a time, so
// the page path's cursor is the sheet shown.
#ifndef CORTEX_GAMEMENU_PAGEHELP_H
#define CORTEX_GAMEMENU_PAGEHELP_H

#include "GameMenu/GameMenu.h"

#include <string>
#include <vector>

class PageHelp : public GameMenu
{
public:
	static const char* const k_HelpPicTipsResFormat;
	static const char* const k_FramePicture;

	PageHelp();
	~PageHelp() override;

	//! The navigator and the driver; the argument is not used.
	int CreateMenuItemSceneNode(int) override;
	//! Only the navigator's arrows change the sheet; -1.
	int Update() override;
	//! The sheet of the path's cursor, then the navigator.
	void Paint() override;

	//! The sheet the cursor shows.
	int GetSheet();

	//! 0 the frame picture, n the help picture of sheet n - 1.
	std::vector<std::string> m_pictures;
	//! 0 empty, n the minigame of sheet n - 1.
	std::vector<std::string> m_names;
};

#endif
