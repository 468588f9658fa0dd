// The vision test's result page.
#ifndef CORTEX_GAMEMENU_PAGEDTVISION_H
#define CORTEX_GAMEMENU_PAGEDTVISION_H

#include "GameMenu/GameMenu.h"

class PageDTVision : public GameMenu
{
public:
	PageDTVision();
	~PageDTVision() override;

	//! Derives the shown value from the test's total (70 for no total, else 69 - total / 100, never below 20) and restarts the show.
	void SetupResultShow(int total);
	//! The title bar's released button: 1 when the player confirms.
	int Update() override;
	void Paint() override {}

	int m_nTotal;
	int m_nShownValue;
};

#endif
