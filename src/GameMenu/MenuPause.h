// The pause menu: a row of item cards over a mask laid on the paused minigame, with the
// title bar's back button. Modes give it the label text ids of their items; each item's
// icon follows from its text id and its background from the stage's colour style.
#ifndef CORTEX_GAMEMENU_MENUPAUSE_H
#define CORTEX_GAMEMENU_MENUPAUSE_H

#include "GameMenu/GameMenu.h"

namespace irr
{
	namespace video
	{
		class ITexture;
	}
}

class MenuPause : public GameMenu
{
public:
	enum { RESOURCE_COUNT = 21, ICON_MAP_COUNT = 7, MUSIC = 153 };
	static const char* const mResource[RESOURCE_COUNT];
	//! Pairs of a label text id and the PageRes entry of its icon.
	static const int k_PauseNameIconMap[ICON_MAP_COUNT][2];

	MenuPause();
	~MenuPause() override;

	//! The item count (at most 30) and the items' label text ids, in item order.
	void Init(int count, const int* ids);
	//! The items' pictures; the cards and their driver on the first call, the items flying
	//! in on every call.
	int CreateMenuItemSceneNode(int) override;
	//! Keeps the pause music going; the menu result (the chosen item's index).
	int Update() override;
	void Paint() override;
	//! The darkening mask over the game area.
	void PaintMask();

	//! The PageRes entry of the icon for a label text id; 0 (no picture) for others.
	static int IconEntry(int textId);

	irr::video::ITexture* m_mask;

private:
	irr::video::ITexture* LookUpMask() const;
};

#endif
