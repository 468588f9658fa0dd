// The base of the top-level screens: exactly one state is current at a time and the
// game-state manager updates and paints it once per frame.
#ifndef CORTEX_GAMESTATE_GAMESTATE_H
#define CORTEX_GAMESTATE_GAMESTATE_H

//! A 32-bit number: one outside the list is still a value the state manager can refuse.
enum GameStateName : int
{
	GS_LANGUAGE_SELECTION = 0,
	GS_SOUND_SELECTION = 1,
	GS_POSTER = 2,
	GS_MAIN_MENU = 3,
	GS_GAME_MODE = 4,
	GS_IGP = 5,
	GS_DEBUG = 6,
};

class GameState
{
public:
	explicit GameState(GameStateName name) : m_eName(name) { ++s_nLiveCount; }
	virtual ~GameState() { --s_nLiveCount; }

	virtual void Update() {}
	virtual void Paint() {}
	//! The application came back after an interruption.
	virtual void SetPauseState() {}
	//! An in-game menu is showing.
	virtual bool IsIgm() const { return false; }

	GameStateName GetName() const { return m_eName; }
	//! How many state objects exist; the manager keeps at most two.
	static int GetLiveCount() { return s_nLiveCount; }

private:
	const GameStateName m_eName;
	static inline int s_nLiveCount = 0;
};

#endif
