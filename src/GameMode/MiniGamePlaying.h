// Runs one minigame for a mode: loads it by name, shows the 3-2-1-go countdown, drives
// its state cycle puzzle after puzzle, hands each answer to the mode, keeps the stage
// music playing and ends the play by puzzle count, time or lives.
#ifndef CORTEX_GAMEMODE_MINIGAMEPLAYING_H
#define CORTEX_GAMEMODE_MINIGAMEPLAYING_H

#include <string>

class MiniGame;
class NMMode;

class MiniGamePlaying
{
public:
	enum ControlType
	{
		CONTROL_PUZZLES = 0,
		CONTROL_TIME = 1,
		CONTROL_LIVES = 2
	};

	enum Phase
	{
		PHASE_COUNTDOWN = 0,
		PHASE_CREATE = 1,
		PHASE_SHOW = 2,
		PHASE_ANSWER = 3,
		PHASE_CHECK = 4,
		PHASE_TIME_OVER = 5,
		PHASE_FINISHED = 6
	};

	MiniGamePlaying();
	~MiniGamePlaying();

	//! Replaces the minigame by a new one of that name (not initialised: the mode does
	//! that while loading) and starts over at the countdown.
	bool LoadGame(std::string name);
	void SetGameLevel(int n);
	void SetController(ControlType type, int limit);
	//! One frame; true once the play has finished.
	bool Update();
	void Paint();
	//! The minigame paints over the whole screen this frame: nothing beneath shows.
	bool CoversScreen() const;

	//! The track that plays during a puzzle on that stage; -1 none.
	static int GetStageMusic(int stageId);

	int m_nTimeOverCounter;
	MiniGame* m_pMiniGame;
	std::string m_name;
	int m_nLevel;
	int m_nPhase;
	int m_nSavedPhase;
	int m_nReserved;
	ControlType m_controlType;
	int m_nLimit;
	NMMode* m_pOwner;
	unsigned int m_nPuzzleTime;
	int m_nAvatarAnimFlag;

	//! The countdown step 0..4, shared by all drivers.
	static int s_play321Status;
	//! The countdown voices in step order: male 3, 2, 1, go; then female.
	static const int s_s321go[8];

private:
	void UpdateCountdown();
	void KeepStageMusic();
	void RenderPhase(int phase);

	//! The current countdown has begun (its clock and step are reset); cleared when it ends.
	bool m_bCountdownStarted;
};

#endif
