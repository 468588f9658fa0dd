// The top-level state machine: the current screen, the one it replaced (kept alive for
// one more change so a state may change the screen from inside its own update), and the
// black fade that covers every change.
#ifndef CORTEX_GSMANAGER_H
#define CORTEX_GSMANAGER_H

#include "Common/Singleton.h"
#include "GameState/GameState.h"

#include <string>

//! What a state change asks for; copied whole into the manager and kept there.
struct tagStateParamPool
{
	enum { INT_COUNT = 10, STRING_COUNT = 10 };

	explicit tagStateParamPool(GameStateName s = GS_MAIN_MENU)
		: state(s), nValue(0), bDeleteCurrent(false), nInts(), strs()
	{
	}

	GameStateName state;
	//! Carried and kept; no state reads it.
	int nValue;
	//! The current state is deleted at once instead of kept as the previous one.
	bool bDeleteCurrent;
	//! nInts[0] is the game mode the game-mode state creates.
	int nInts[INT_COUNT];
	std::string strs[STRING_COUNT];
};

class GSManager : public Singleton<GSManager>
{
public:
	enum FadeType
	{
		FADE_NONE = -1,
		FADE_OUT = 0,  //!< the screen darkens to black
		FADE_IN = 1,   //!< the black cover clears
	};

	GSManager();
	virtual ~GSManager();

	//! Makes the pool's state current; the state that was current stays alive as the
	//! previous one until the next change, unless the pool asks to delete it.
	void ChangeGameState(tagStateParamPool pool);
	GameState* CreateGameState(GameStateName name);

	void Update();
	void Paint();
	//! Advances and draws the fade; called after everything but the cheat menu.
	void PaintFade();
	void SetPauseState();
	bool IsIgm() const;

	//! Starts a fade of time ms unless one is running; the touch device is locked until
	//! the fade has been ended.
	void SetFade(int time, FadeType type);
	//! True once a fade of that type has finished; ends it.
	bool IsFadeOver(FadeType type);
	void ResetFade();

	FadeType GetFadeType() const { return m_eFadeType; }
	bool IsFadeFinished() const { return m_nFadeFinished != 0; }
	int GetFadeTime() const { return m_nFadeTime; }
	//! The cover's opacity, 0.0 to 1.0; it keeps its value after a fade ends.
	static float GetFadeAlpha();

	GameState* m_pCurrentState;
	GameState* m_pPreviousState;
	GameStateName m_ePreviousStateName;
	//! The pool of the last change; the game-mode state reads its game mode here.
	tagStateParamPool m_stateParamPool;

private:
	FadeType m_eFadeType;
	int m_nFadeFinished;
	int m_nFadeTime;
};

#endif
