// The promotion catalogue as a top-level state.
#ifndef CORTEX_IGP_GSIGP_H
#define CORTEX_IGP_GSIGP_H

#include "GameState/GameState.h"

class GSIGP : public GameState
{
public:
	explicit GSIGP(GameStateName name) : GameState(name) {}
};

#endif
