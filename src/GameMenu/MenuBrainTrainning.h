// The brain-training menu: the player picks a minigame and a difficulty band.
#ifndef CORTEX_GAMEMENU_MENUBRAINTRAINNING_H
#define CORTEX_GAMEMENU_MENUBRAINTRAINNING_H

#include "GameMenu/GameMenu.h"
#include <string>

class MenuBrainTrainning : public GameMenu
{
public:
	MenuBrainTrainning();
	~MenuBrainTrainning() override;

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
