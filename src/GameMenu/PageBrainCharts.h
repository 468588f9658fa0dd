// The brain charts: the brain usage and the category levels of the recent tests.
#ifndef CORTEX_GAMEMENU_PAGEBRAINCHARTS_H
#define CORTEX_GAMEMENU_PAGEBRAINCHARTS_H

#include "GameMenu/GameMenu.h"

class PageBrainCharts : public GameMenu
{
public:
	PageBrainCharts();
	~PageBrainCharts() override;

	//! 1 when the player leaves (title bar confirm), else 0.
	int Update() override;
	void Paint() override {}
};

#endif
