// The debug state: font samples.
#ifndef CORTEX_GAMESTATE_GSDEBUG_H
#define CORTEX_GAMESTATE_GSDEBUG_H

#include "GameState/GameState.h"

class GSDebug : public GameState
{
public:
	explicit GSDebug(GameStateName name) : GameState(name) {}
};

#endif
