// The promotion catalogue as a top-level state: it frees the game's sounds, fonts,
// textures and coach, hands the screen to the catalogue until it closes, then shows the
// loading page for eleven steps (reloading the coach at step 3) and returns to the
// main menu.
#ifndef CORTEX_IGP_GSIGP_H
#define CORTEX_IGP_GSIGP_H

#include "GameState/GameState.h"

class PageLoading;

class GSIGP : public GameState
{
public:
	explicit GSIGP(GameStateName name) : GameState(name) {}
	~GSIGP() override;

	void Update() override;
	void Paint() override;
	//! Frees what the game holds before the catalogue opens.
	void ReleaseResForIGP();

	PageLoading* m_pLoading = nullptr;
	bool m_bReturning = false;
};

#endif
