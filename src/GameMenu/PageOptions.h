// The options page of the main menu: a strip of six cards (music and effect volume,
// profile, coach, language, reorientation), left with the title bar's back button. The
// cards do not open their settings yet.
#ifndef CORTEX_GAMEMENU_PAGEOPTIONS_H
#define CORTEX_GAMEMENU_PAGEOPTIONS_H

#include "GameMenu/GameMenu.h"

class PageOptions : public GameMenu
{
public:
	enum { ITEM_COUNT = 6, TITLE = 59 };
	//! PageRes entries of the cards' icons and their label text ids.
	static const int kMenuOptionIconID[ITEM_COUNT];
	static const int kMenuOptionID[ITEM_COUNT];

	PageOptions();
	~PageOptions() override;

	//! The strip; the argument is not used.
	int CreateMenuItemSceneNode(int) override;
	int Update() override { return UpdateController(); }
	//! The title bar.
	void Paint() override;
};

#endif
