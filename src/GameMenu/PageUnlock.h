// The page of newly opened minigames.
#ifndef CORTEX_GAMEMENU_PAGEUNLOCK_H
#define CORTEX_GAMEMENU_PAGEUNLOCK_H

#include "GameMenu/GameMenu.h"
#include <string>

class PageUnlock : public GameMenu
{
public:
	PageUnlock();
	~PageUnlock() override;

	//! The names shown; empty names are left out.
	void Initialize(std::string a, std::string b, std::string c, std::string d, std::string e);
	//! -1 while shown; 0 once the player confirms.
	int Update() override;
	void Paint() override {}

	std::string m_names[5];
	int m_nTitleTxtId;
};

#endif
