// The daily brain test: an optional coach question, then five minigames, one per
// "Brain" category, each with a progress screen, loading, tutorial, 50 seconds of play
// and a chart; then the result, rank and unlock pages, the brain charts and the way
// back to the main menu. Only a completed fifth game changes the player's record.
#ifndef CORTEX_GAMEMODE_MODEBRAINTEST_H
#define CORTEX_GAMEMODE_MODEBRAINTEST_H

#include "GameMode/DailyTestPlan.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/NMMode.h"

#include <string>

class PageBrain;
class PageBrainCharts;
class PageCoachTips;
class PageDTProgress;
class PageDailyTestChart;
class PageLoading;
class PageRank;
class PageUnlock;

class ModeBrainTest : public NMMode
{
public:
	typedef DailyTestPlan::DailyTestState DailyTestState;

	explicit ModeBrainTest(GameModeDatabase::GameModeName name);
	~ModeBrainTest() override;

	void Initialize() override;
	void OnMessage(NMMessage*) override {}
	void* GetMessenger() override { return nullptr; }
	void ModifyGameLevel(MiniGame* mg) override;
	virtual void SaveScore();

	void SetSubState(DailyTestState s);
	void ReleaseResource() override;

	//! The start level and its window for a newest brain usage c.
	static void CalcLevelWindow(int c, int& start, int& lowest, int& highest);
	//! The change of a category's level for a game score.
	static int CalcLevelChange(int score);

	DailyTestPlan* m_pPlan;
	DailyTestState m_subState;
	PageBrainCharts* m_pBrainCharts;
	PageDailyTestChart* m_pChart;
	PageCoachTips* m_pCoachTips;
	PageDTProgress* m_pProgress;
	PageBrain* m_pBrainPage;
	PageRank* m_pRankPage;
	PageUnlock* m_pUnlockPage;
	ModePageSlots* GetPageSlots() override { return &m_pages; }

	static const int k_ModeBrainTest_Pause_ItemStrID[5];
	static bool bIsChangeState1;
	static bool bIsChangeState2;
	static bool bIsChangeState3;

private:
	void EnterOwnState(int n) override;
	void UpdateOwnState(int state, int btn) override;
	void PaintOwnState() override;
	void LoadStep(int step) override;
	void UpdatePause() override;
	int NextUnlockState() const;
	void OpenUnlockPage(const std::string* names, int count, int coachText);

	//! A fade-out requested in the chart state, repeated until it ends.
	bool m_bChartFading;
	//! The quit question was confirmed: the pause fades out, then unloads.
	bool m_bQuitting;
	//! The newest rank and the one before, for the rank page.
	int m_nRank;
	int m_nPreviousRank;
};

#endif
