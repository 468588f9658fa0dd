// Developer mode: plays one minigame puzzle after puzzle, one level up after each
// right answer, with the debug overlay; no countdown, time, music or scoring. The
// minigame names are the first strings of the change to the game-mode state (an
// empty or unknown name plays the placeholder).
#ifndef CORTEX_GAMEMODE_MODETESTONEMINIGAME_H
#define CORTEX_GAMEMODE_MODETESTONEMINIGAME_H

#include "GameMode/NMMode.h"

#include <string>

class ModeTestOneMiniGame : public NMMode
{
public:
	explicit ModeTestOneMiniGame(GameModeDatabase::GameModeName name);
	~ModeTestOneMiniGame() override;

	void Update() override;
	void Paint() override;
	void OnMessage(NMMessage*) override {}
	void* GetMessenger() override { return nullptr; }
	void SetState(int) override {}
	void ModifyGameLevel(MiniGame*) override {}

	std::string m_miniGameName;
	MiniGame* m_pMiniGame;
	int m_nSavedState;
};

// Developer mode: four minigames at once, each in a quarter of the screen.
class ModeTestFourMiniGames : public NMMode
{
public:
	explicit ModeTestFourMiniGames(GameModeDatabase::GameModeName name);
	~ModeTestFourMiniGames() override;

	void Update() override;
	void Paint() override;
	void OnMessage(NMMessage*) override {}
	void* GetMessenger() override { return nullptr; }
	void SetState(int) override {}
	void ModifyGameLevel(MiniGame*) override {}

	std::string m_miniGameNames[4];
	MiniGame* m_pMiniGames[4];
	int m_nSavedStates[4];
	int m_nStates[4];
};

#endif
