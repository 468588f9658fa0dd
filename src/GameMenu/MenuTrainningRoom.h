// The training room: the way into brain training (one brain minigame at a chosen level)
// and stress training (one stress minigame). Four pages follow the page path's frames:
// 0 the choice of training, 1 the brain categories, 2 the minigames of the category,
// 3 the levels. Choosing a level ends the menu; the main-menu state then starts the mode.
#ifndef CORTEX_GAMEMENU_MENUTRAINNINGROOM_H
#define CORTEX_GAMEMENU_MENUTRAINNINGROOM_H

#include "GameMenu/GameMenu.h"

#include <string>

extern const char* ctMiniGameIconResFormat;

class MenuTrainningRoom : public GameMenu
{
public:
	enum Frame { FRAME_CHOICE = 0, FRAME_CATEGORIES = 1, FRAME_MINIGAMES = 2, FRAME_LEVELS = 3 };
	//! Titles of the brain categories' minigame pages.
	static const int k_CategoryNameID[5];

	MenuTrainningRoom();
	~MenuTrainningRoom() override;

	//! Builds the page the path's top frame names; the argument is not used.
	int CreateMenuItemSceneNode(int) override;
	//! A page opened or left is built again; the cursors follow the pages; a chosen level
	//! names the minigame and queues its category's music. The menu result.
	int Update() override;
	//! The title bar; the owner draws the background and the cards.
	void Paint() override;

	//! The list the room works on, "Brain" or "TrainingStress"; it outlives the menus.
	static const std::string& TrainName();

	//! The chosen minigame's registry name; empty until a level was chosen.
	std::string m_miniGameName;
	//! The chosen difficulty band: 0 easy, 1 normal, 2 hard.
	int m_level;
	int m_category;
	int m_gameIndex;
	int m_levelCursor;
	//! The game mode to start: -1 none, 6 brain training, 7 stress training.
	int m_gameMode;
	int m_frame;
};

#endif
