// The main menu and its sub-screens.
#ifndef CORTEX_GAMESTATE_GSMAINMENU_H
#define CORTEX_GAMESTATE_GSMAINMENU_H

#include "GameState/GameState.h"

class GSMainMenu : public GameState
{
public:
	explicit GSMainMenu(GameStateName name) : GameState(name) {}
};

#endif
