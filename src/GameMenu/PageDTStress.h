// The stress test's result page.
#ifndef CORTEX_GAMEMENU_PAGEDTSTRESS_H
#define CORTEX_GAMEMENU_PAGEDTSTRESS_H

#include "GameMenu/GameMenu.h"

class PageDTStress : public GameMenu
{
public:
	PageDTStress();
	~PageDTStress() override;

	//! Derives the shown value from the test's total (degree = 100 - total / 40 within 0..100) and restarts the show.
	void SetupResultShow(int total);
	//! The title bar's released button: 1 when the player confirms.
	int Update() override;
	void Paint() override {}

	int m_nTotal;
	int m_nShownValue;
};

#endif
