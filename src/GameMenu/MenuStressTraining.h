// The stress-training menu: the player picks a minigame and a difficulty band.
#ifndef CORTEX_GAMEMENU_MENUSTRESSTRAINING_H
#define CORTEX_GAMEMENU_MENUSTRESSTRAINING_H

#include "GameMenu/GameMenu.h"
#include <string>

class MenuStressTraining : public GameMenu
{
public:
	MenuStressTraining();
	~MenuStressTraining() override;

	int Update() override { return -1; }
	void Paint() override {}

	//! Empty until the player confirms a minigame.
	std::string m_strChosenMiniGame;
	//! MINIGAME_DIFF_ENUM: 0 easy, 1 normal, 2 hard.
	int m_nChosenBand;
	std::string m_strArrowSprite;
	std::string m_strArrowImage;
};

#endif
