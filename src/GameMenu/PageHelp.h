// The help page opened from the pause menu.
#ifndef CORTEX_GAMEMENU_PAGEHELP_H
#define CORTEX_GAMEMENU_PAGEHELP_H

#include "GameMenu/GameMenu.h"
#include <string>

class PageHelp : public GameMenu
{
public:
	PageHelp();
	~PageHelp() override;

	int Update() override { return -1; }
	void Paint() override {}

	std::string m_strArrowSprite;
	std::string m_strArrowImage;
};

#endif
