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
	//! Three levels; the units' numbers are set by ShowLevelRecords after the build.
	void SetLevelPage(GameMenu& menu);
	//! Each level's best score of the minigame, 600 at least.
	void ShowLevelRecords(GameMenu& menu, const std::string& minigame);
	//! The coach's voice for the page (female id, the male one after it).
	void PlayVoice(int femaleId);
	//! The chosen minigame's music: what loops stops and the track follows in 500 ms.
	void ScheduleMusic(int track);
	//! Item width and height, the cards and their driver, the items flying in.
	void Build(GameMenu& menu);
}

#endif
