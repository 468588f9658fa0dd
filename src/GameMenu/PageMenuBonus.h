// The bonus menu: the three bonus games played with lives, each card with the game's
// icon and name, locked until the game is unlocked, marked new until it was played,
// with the player's best result in a bubble. Choosing a card records the game; the
// main menu (or the bonus mode's pause) then starts it.
#ifndef CORTEX_GAMEMENU_PAGEMENUBONUS_H
#define CORTEX_GAMEMENU_PAGEMENUBONUS_H

#include "GameMenu/GameMenu.h"

#include <string>

class PageMenuBonus : public GameMenu
{
public:
	enum { BG_COUNT = 14, ICON_COUNT = 4, GAME_COUNT = 3, TITLE = 53, TEXT_LOCKED = 441 };
	static const char* const mBGTex[BG_COUNT];
	static const char* const mIconTex[ICON_COUNT];
	//! The lowest best result an unlocked game shows.
	enum { LEAST_RECORD = 200 };

	//! What the main menu reads to start the bonus mode: the registry's name of the game
	//! and 0; an empty name while nothing was chosen.
	struct Launch
	{
		std::string name;
		int value = -1;
	};

	PageMenuBonus();
	~PageMenuBonus() override;

	//! Builds the three cards anew; the argument is not used.
	int CreateMenuItemSceneNode(int) override;
	//! The menu result; a chosen card records its game.
	int Update() override;
	//! The title bar and its buttons; the owner draws the background and the cards.
	void Paint() override;

	//! "CrazyDrive", "CrazyCatch" or "CrazyNinja"; empty until chosen.
	std::string m_bonusGame;
	//! 3 CrazyDrive, 2 CrazyCatch, 1 CrazyNinja; 0 until chosen.
	int m_bonusCode;
	Launch m_launch;
};

#endif
