// The online leaderboard page opened from the main menu's title bar. Its boards are not
// built yet: the page shows the title bar and closes on its back button.
#ifndef CORTEX_GAMEMENU_PAGELEADERBOARD_H
#define CORTEX_GAMEMENU_PAGELEADERBOARD_H

#include "GameMenu/GameMenu.h"

class PageLeaderboard : public GameMenu
{
public:
	enum { TITLE = 408 };

	PageLeaderboard();
	~PageLeaderboard() override;

	//! The title bar's title and back button; the argument is not used.
	int CreateMenuItemSceneNode(int) override;
	//! 0 once the player goes back, else -1.
	int Update() override;
	void Paint() override;
};

#endif
