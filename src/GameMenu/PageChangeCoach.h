// The choice of the coach.
#ifndef CORTEX_GAMEMENU_PAGECHANGECOACH_H
#define CORTEX_GAMEMENU_PAGECHANGECOACH_H

#include "GameMenu/GameMenu.h"

class PageChangeCoach : public GameMenu
{
public:
	PageChangeCoach();
	~PageChangeCoach() override;

	//! Starts the choice.
	void Init();
	int Update() override { return m_bDone ? 1 : 0; }
	void Paint() override {}

	//! Set once a coach has been chosen.
	bool m_bDone;
};

#endif
