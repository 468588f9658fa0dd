// The first play: the coach introduces the game, the player plays the first minigame of
// each "Brain" category (tutorial and five puzzles from level 0), sees the first brain
// usage, rank and the minigames now open, creates a profile on the game's first run,
// chooses a coach, and the result is stored as the player's first brain test. A later
// profile's first play can be left from the pause, back to a profile that has played it.
#ifndef CORTEX_GAMEMODE_MODEFIRSTPLAY_H
#define CORTEX_GAMEMODE_MODEFIRSTPLAY_H

#include "GameMode/ModeCommon.h"
#include "GameMode/NMMode.h"

#include <string>

class PageBrain;
class PageChangeCoach;
class PageDTProgress;
class PageLoading;
class PageProfile;
class PageRank;
class PageUnlock;

class ModeFirstPlay : public NMMode
{
public:
	explicit ModeFirstPlay(GameModeDatabase::GameModeName name);
	~ModeFirstPlay() override;

	void Initialize() override {}
	void OnMessage(NMMessage*) override {}
	void* GetMessenger() override { return nullptr; }
	void ModifyGameLevel(MiniGame* mg) override;

	void SaveScore();
	void ReleaseResource() override;
	//! The brain usage of the five games: the mean of their levels.
	int GetBrainUsage() const;

	int m_nGameIndex;
	PageBrain* m_pBrainPage;
	PageDTProgress* m_pProgress;
	PageProfile* m_pProfile;
	PageChangeCoach* m_pChangeCoach;
	PageUnlock* m_pUnlockPage;
	PageRank* m_pRankPage;
	int m_nRightAnswers[5];
	bool m_bLeaving;
	ModePageSlots* GetPageSlots() override { return &m_pages; }
	//! The profile a player who leaves from the pause goes back to: one that has played
	//! its first play; -1 (no way out) when there is none, as on the game's first run.
	int m_nReturnProfile;

	static const int FIRSTPLAY_SCORE_LIST[6];
	static const int k_ModeFirstPlay_Pause_ItemStrID[4];
	//! The same items and a fifth, quit, when there is a profile to go back to.
	static const int k_ModeFirstPlay_PauseQuit_ItemStrID[5];
	static bool bIsChangeState1;
	static bool bIsChangeState2;

private:
	void EnterOwnState(int n) override;
	void UpdateOwnState(int state, int btn) override;
	void PaintOwnState() override;
	void LoadStep(int step) override;
	void UpdateUnloading();
	void UpdatePause() override;
	void UpdatePauseMenu();

	//! A fade-out requested by the coach's introduction or the progress screen.
	bool m_bFading;
	bool m_bProfileChangeState;
	bool m_bCoachChangeState;
	//! The quit was confirmed; the fade to black runs.
	bool m_bQuitting;
};

#endif
