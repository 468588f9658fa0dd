// The options page the game modes open from their pause menu: music volume, effect
// volume and reorientation on a strip of three cards. The volumes are sliders that a tap
// switches off and on, the reorientation card is a switch; every change is stored at
// once and the volumes reach the sound player every frame.
#ifndef CORTEX_GAMEMENU_PAGEIGOPTIONS_H
#define CORTEX_GAMEMENU_PAGEIGOPTIONS_H

#include "GameMenu/GameMenu.h"

class AnimObject2D;
class UIUIcon;

class PageIGOptions : public GameMenu
{
public:
	enum { ITEM_MUSIC = 0, ITEM_EFFECTS = 1, ITEM_REORIENTATION = 2, ITEM_COUNT = 3 };
	static const int kMenuOptionIconID[ITEM_COUNT];
	static const int kMenuOptionID[ITEM_COUNT];

	PageIGOptions();
	~PageIGOptions() override;

	//! The strip when the page path's current frame is 0; at frame 3 only the title.
	int CreateMenuItemSceneNode(int) override;
	//! The frame: switches, stores what changed, hands the volumes to the sound player.
	int Update() override;
	//! The title bar's buttons.
	void Paint() override;

	UIUIcon* Unit(int n) const;

	int m_nSubPage;
	AnimObject2D* m_pIconMisc;
};

#endif
