// What the brain- and stress-training menus share: their minigame and level pages, the
// coach's voice when a page is entered forward and the music of the final choice.
#ifndef CORTEX_GAMEMENU_TRAININGMENU_H
#define CORTEX_GAMEMENU_TRAININGMENU_H

#include <string>

class GameMenu;

namespace TrainingMenu
{
	enum { ITEM_WIDTH = 143, ITEM_HEIGHT = 126 };
	//! Voices of a page entered forward, female; the male coaches speak the next id.
	enum { VOICE_MINIGAMES = 80, VOICE_LEVELS = 78 };
	//! The label of a locked minigame.
	enum { TEXT_LOCKED = 441 };

	//! The first `flagged` minigames of the category get the link and their flags (locked,
	//! or new while never trained); the category's minigames become the items: a locked
	//! one grey with the lock, an open one on the style background with its icon (from
	//! iconFormat, written into the menu's scratch buffers) and its name.
	void SetMiniGamePage(GameMenu& menu, int category, int flagged, int link, const char* iconFormat);
	//! The layout emptied for a new page: units, driver and scene go, a new scene comes, the
	//! item labels are freed.
	void StartBuild(GameMenu& menu);
	//! Entering the minigame page: items that open the level page (frame link).
	void EnterMiniGamePage(GameMenu& menu, int link);
	//! Entering the level page: the voice when it was opened forward, and items that end
	//! the menu with a choice.
	void EnterLevelPage(GameMenu& menu);
	//! Three levels; Build shows the records under them.
	void SetLevelPage(GameMenu& menu);
	//! The coach's voice for the page (female id, the male one after it).
	void PlayVoice(int femaleId);
	//! When a page was opened or left the page the path names is built; then the path's
	//! cursor goes to the cursor field of the page shown (cursors[page], one per page).
	void FollowPath(GameMenu& menu, const int& page, int* const* cursors, int pages);
	//! Item width and height, the cards and their driver, the items flying in; on the
	//! level page the minigame's records under them. The new driver starts with no target:
	//! left at "opened", its item-in would pop the page just opened.
	void Build(GameMenu& menu, bool levelPage, const std::string& minigame);
	//! While a level stands chosen: what loops stops and the track follows in 500 ms (again
	//! every frame, so it starts when the owner stops updating the menu), the label strings
	//! are freed, and true.
	bool TakeChoice(GameMenu& menu, int track);
}

#endif
