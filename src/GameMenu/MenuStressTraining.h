// The stress-training menu: while stress training the player picks another stress
// minigame and level over two pages of the page path (frames 0 and 1). The owner reads
// the choice after each update.
#ifndef CORTEX_GAMEMENU_MENUSTRESSTRAINING_H
#define CORTEX_GAMEMENU_MENUSTRESSTRAINING_H

#include "GameMenu/GameMenu.h"

#include <string>

extern const char* stMiniGameIconResFormat;

class MenuStressTraining : public GameMenu
{
public:
	enum Page { PAGE_MINIGAMES = 0, PAGE_LEVELS = 1 };

	MenuStressTraining();
	~MenuStressTraining() override;

	int Update() override;
	void Paint() override;
	int CreateMenuItemSceneNode(int) override;

	//! The chosen minigame's registry name; empty until a level was chosen.
	std::string m_strChosenGame;
	//! 0 easy, 1 normal, 2 hard.
	int m_nChosenLevel;
	int m_nGame;
	int m_nLevel;
	int m_nPage;
};

#endif
