// The bonus menu: the player picks one of the bonus minigames.
#ifndef CORTEX_GAMEMENU_PAGEMENUBONUS_H
#define CORTEX_GAMEMENU_PAGEMENUBONUS_H

#include "GameMenu/GameMenu.h"
#include <string>

class PageMenuBonus : public GameMenu
{
public:
	PageMenuBonus();
	~PageMenuBonus() override;

	int Update() override { return -1; }
	void Paint() override {}

	//! "CrazyDrive", "CrazyNinja" or "CrazyCatch"; empty until chosen.
	std::string m_strChosenMiniGame;
	std::string m_strArrowSprite;
	std::string m_strArrowImage;
};

#endif
