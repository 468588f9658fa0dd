// The brain charts: the brain usage and the category levels of the recent tests. The
// charts themselves are not drawn yet; the page is left with the title bar (back in the
// main menu, confirm after a brain test).
#ifndef CORTEX_GAMEMENU_PAGEBRAINCHARTS_H
#define CORTEX_GAMEMENU_PAGEBRAINCHARTS_H

#include "GameMenu/GameMenu.h"

class PageBrainCharts : public GameMenu
{
public:
	PageBrainCharts();
	~PageBrainCharts() override;

	//! An empty layout, so that the back button leads out of the page.
	int CreateMenuItemSceneNode(int) override;
	//! 1 when the player leaves with the title bar's confirm button, else 0.
	int Update() override;
	void Paint() override {}
};

#endif
