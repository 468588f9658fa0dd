// The coach's page before and after the brain test: the stage background, the title bar
// and the coach walking toward the player, speaking through its speech page.
#ifndef CORTEX_GAMEMENU_PAGECOACHTIPS_H
#define CORTEX_GAMEMENU_PAGECOACHTIPS_H

#include "GameMenu/GameMenu.h"
#include <string>

class PageCoachTips : public GameMenu
{
public:
	PageCoachTips();
	~PageCoachTips() override;

	//! Keeps a copy of the name as the page's title string.
	void SetPageName(const wchar_t* name);
	//! Places the coach and starts its walk; the first call also sets up the title bar.
	int CreateMenuItemSceneNode(int) override;
	//! Keeps the coach's music going; the title bar's button released this frame, -1 none.
	int Update() override;
	void Paint() override;

	std::wstring m_pageName;
};

#endif
