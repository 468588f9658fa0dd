// The brain-training menu: while brain training the player picks another category,
// minigame and level over three pages of the page path (frames 0, 1 and 2). The owner
// reads the choice after each update.
#ifndef CORTEX_GAMEMENU_MENUBRAINTRAINNING_H
#define CORTEX_GAMEMENU_MENUBRAINTRAINNING_H

#include "GameMenu/GameMenu.h"

#include <string>

extern const char* btMiniGameIconResFormat;

class MenuBrainTrainning : public GameMenu
{
public:
	enum Page { PAGE_CATEGORIES = 0, PAGE_MINIGAMES = 1, PAGE_LEVELS = 2 };

	MenuBrainTrainning();
	~MenuBrainTrainning() override;

	//! A page was opened or left: the page of the path's frame is built again; then the
	//! cursor, the choice and the layout's frame.
	int Update() override;
	//! The title bar's buttons.
	void Paint() override;
	//! Builds the page that the page path's current frame names.
	int CreateMenuItemSceneNode(int) override;

	//! The chosen minigame's registry name; empty until a level was chosen.
	std::string m_strChosenGame;
	//! 0 easy, 1 normal, 2 hard.
	int m_nChosenLevel;
	int m_nCategory;
	int m_nGame;
	int m_nLevel;
	int m_nPage;
};

#endif
