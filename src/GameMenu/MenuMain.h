// The main menu: five cards in one row (daily tests, training room, charts, options,
// bonus games). The chosen card's link names the sub-screen the main-menu state opens;
// the title bar's catalogue button is the menu's own.
#ifndef CORTEX_GAMEMENU_MENUMAIN_H
#define CORTEX_GAMEMENU_MENUMAIN_H

#include "GameMenu/GameMenu.h"

class MenuMain : public GameMenu
{
public:
	enum { ITEM_COUNT = 5, TITLE = 44, TITLE_BAR_MASK = 480, CATALOGUE_BUTTON = 3 };
	static const int kMainMenuItemStrID[ITEM_COUNT];
	//! PageRes entries of the items' icons.
	static const int k_MenuMainIconID[ITEM_COUNT];

	MenuMain();
	~MenuMain() override;

	//! The cards' links and new marks from the player's record; built on the first call,
	//! flying in on every call. The argument is not used.
	int CreateMenuItemSceneNode(int) override;
	//! The menu result: the chosen card in the low bits, its link in the high ones.
	int Update() override;
	//! The title bar.
	void Paint() override;
};

#endif
