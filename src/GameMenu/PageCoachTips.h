// The coach's page before and after the brain test: the coach speaks through its tips
// page under a titled bar.
#ifndef CORTEX_GAMEMENU_PAGECOACHTIPS_H
#define CORTEX_GAMEMENU_PAGECOACHTIPS_H

#include "GameMenu/GameMenu.h"
#include <string>

class PageCoachTips : public GameMenu
{
public:
	PageCoachTips();
	~PageCoachTips() override;

	void SetPageName(const wchar_t* name);
	int Update() override { return -1; }
	void Paint() override {}

	std::wstring m_pageName;
};

#endif
