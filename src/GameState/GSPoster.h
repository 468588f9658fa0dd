// The poster shown between the start-up states and the main menu.
#ifndef CORTEX_GAMESTATE_GSPOSTER_H
#define CORTEX_GAMESTATE_GSPOSTER_H

#include "GameState/GameState.h"

class GSPoster : public GameState
{
public:
	explicit GSPoster(GameStateName name) : GameState(name) {}
};

#endif
