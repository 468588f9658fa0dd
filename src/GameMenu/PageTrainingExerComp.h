// The exercise-complete page that ends a training's play: it slides in and stays for
// a while.
#ifndef CORTEX_GAMEMENU_PAGETRAININGEXERCOMP_H
#define CORTEX_GAMEMENU_PAGETRAININGEXERCOMP_H

#include "GameMenu/GameMenu.h"

class PageTrainingExerComp : public GameMenu
{
public:
	PageTrainingExerComp();
	~PageTrainingExerComp() override;

	//! Slides the page in, then counts its display time down by the frame interval;
	//! returns the time left in ms, negative once it has run out.
	int Update() override;
	void Paint() override {}
	//! Hides the page.
	void reset();

	enum { REST_Y = 0, START_Y = -300, SHOW_MS = 1500 };
	int m_nY;
	int m_nTimeLeft;
};

#endif
