// The daily-test menu: three cards, the brain, stress and vision tests; the chosen card's
// index is the game mode the main menu starts. Under the brain and stress cards stand the
// player's brain capacity and stress degree.
#ifndef CORTEX_GAMEMENU_PAGEMENUTEST_H
#define CORTEX_GAMEMENU_PAGEMENUTEST_H

#include "GameMenu/GameMenu.h"

class NMAspriteSceneNode;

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
	//! Writes the number under card which (0 brain capacity, 1 stress degree) into its
	//! text node, centred, with its sign at the right.
	void refreshBrainVolume(int which);

	NMAspriteSceneNode* m_pNumber[2];
};

#endif
