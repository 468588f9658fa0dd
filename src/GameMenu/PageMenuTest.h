// The daily-test menu: three cards, the brain, stress and vision tests; the chosen card's
// index is the game mode the main menu starts. (The numbers under the cards are not
// drawn yet.)
#ifndef CORTEX_GAMEMENU_PAGEMENUTEST_H
#define CORTEX_GAMEMENU_PAGEMENUTEST_H

#include "GameMenu/GameMenu.h"

class PageMenuTest : public GameMenu
{
public:
	enum { TABLE_SIZE = 10, RESOURCE_COUNT = 7, TITLE = 45 };
	static const char* const mBGTex[TABLE_SIZE];
	static const char* const mIconTex[TABLE_SIZE];
	static const char* const mResource[RESOURCE_COUNT];

	PageMenuTest();
	~PageMenuTest() override;

	//! The three cards; the argument is not read.
	int CreateMenuItemSceneNode(int) override;
	//! The menu result: the chosen test's game mode, -1 while none.
	int Update() override { return UpdateController(); }
	//! The title bar.
	void Paint() override;
};

#endif
