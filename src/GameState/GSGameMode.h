// The state in which the player plays: a thin owner of one game mode, made from the
// game mode named by the state change's pool.
#ifndef CORTEX_GAMESTATE_GSGAMEMODE_H
#define CORTEX_GAMESTATE_GSGAMEMODE_H

#include "GameState/GameState.h"

class NMMode;

class GSGameMode : public GameState
{
public:
	explicit GSGameMode(GameStateName name);
	~GSGameMode() override;

	void Update() override;
	void Paint() override;
	void SetPauseState() override;
	bool IsIgm() const override;

	NMMode* m_gameMode;
};

#endif
