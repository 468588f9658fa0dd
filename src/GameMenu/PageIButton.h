// The information page behind the title bar's information button: three cards (help,
// the social-network link, about); it hosts the chosen page until the player comes back
// with the title bar's back button.
#ifndef CORTEX_GAMEMENU_PAGEIBUTTON_H
#define CORTEX_GAMEMENU_PAGEIBUTTON_H

#include "GameMenu/GameMenu.h"

class AnimObject2D;
class PageAbout;
class PageHelp;

class PageIButton : public GameMenu
{
public:
	enum SubState { SUB_CARDS = 0, SUB_HELP = 1, SUB_LINK = 2, SUB_ABOUT = 3 };
	enum { TITLE = 446, TITLE_HELP = 66, TITLE_ABOUT = 68, TITLE_MAIN_MENU = 44, TEXT_LINK_FAILED = 496 };
	enum Item { ITEM_HELP, ITEM_LINK, ITEM_ABOUT, ITEM_COUNT };
	//! The cards' labels, by item.
	static const int k_Label[ITEM_COUNT];

	PageIButton();
	~PageIButton() override;

	//! The three cards; the argument is not used.
	int CreateMenuItemSceneNode(int) override;
	//! 0 when the page is to close, else -1.
	int Update() override;
	//! The cards or the page they opened, then the title bar.
	void Paint() override;

	//! The link request's activity indicator, once the link was asked for.
	void PaintIndicator();

	int m_subState;
	PageAbout* m_about;
	PageHelp* m_help;
	AnimObject2D* m_errorSprite;
	//! The link request's activity indicator, the wait board's spinner.
	AnimObject2D* m_spinner;
};

#endif
