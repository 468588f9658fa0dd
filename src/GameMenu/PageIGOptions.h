// The in-game options page (volumes and the music panel switch).
#ifndef CORTEX_GAMEMENU_PAGEIGOPTIONS_H
#define CORTEX_GAMEMENU_PAGEIGOPTIONS_H

#include "GameMenu/GameMenu.h"

class PageIGOptions : public GameMenu
{
public:
	PageIGOptions();
	~PageIGOptions() override;

	int Update() override { return -1; }
	void Paint() override {}

	//! The layout's base position (1 in game).
	int m_nBasePos;
};

#endif
