// The progress screen of the daily brain test: the next minigame's picture and
// category jingle, left with the title bar's confirm or back button.
#ifndef CORTEX_GAMEMENU_PAGEDTPROGRESS_H
#define CORTEX_GAMEMENU_PAGEDTPROGRESS_H

#include "GameMenu/GameMenu.h"
#include <string>

class PageDTProgress : public GameMenu
{
public:
	PageDTProgress();
	~PageDTProgress() override;

	//! The title bar's released button: 1 confirm, 0 back, -1 none.
	int Update() override;
	void Paint() override {}
	void reset();

	//! The minigame shown next.
	std::string m_strMiniGameName;
	//! The last finished game, -1 before the first.
	int m_nGameIndex;
};

#endif
