// The daily stress test: three minigames of the "Stress" list, 60 seconds each, a chart
// with the coach's graded voice after each, then the stress result page; the stress
// degree (0 best .. 100) is stored under today's date at most once a day.
#ifndef CORTEX_GAMEMODE_MODESTRESSTEST_H
#define CORTEX_GAMEMODE_MODESTRESSTEST_H

#include "GameMode/DailyTestPlan.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/NMMode.h"

#include <string>

class GameMenu;
class PageDailyTestChart;
class PageLoading;

class ModeStressTest : public NMMode
{
public:
	typedef DailyTestPlan::DailyTestState DailyTestState;

	explicit ModeStressTest(GameModeDatabase::GameModeName name);
	~ModeStressTest() override;

	void Initialize() override;
	void OnMessage(NMMessage*) override {}
	void* GetMessenger() override { return nullptr; }
	void ModifyGameLevel(MiniGame* mg) override;
	virtual void SaveScore();

	void SetSubState(DailyTestState s);
	void ReleaseResource() override;

	static int CalcStressDegree(int total);

	DailyTestPlan* m_pPlan;
	DailyTestState m_subState;
	PageDailyTestChart* m_pChart;
	//! PageDTStress, or PageDTVision for the vision test.
	GameMenu* m_pResultPage;
	//! The sum of the games' scaled scores.
	int m_nTotal;
	ModePageSlots* GetPageSlots() override { return &m_pages; }

	//! What the vision test does differently.
	struct Variant
	{
		int mode;            //!< the game mode whose play count tells the first test
		const char* list;    //!< the game list
		int categories;      //!< games played
		int chartFrame;
		int pointsCfg;       //!< first tuning value of the test's points
		bool applyLock;      //!< the developer level lock applies after each answer
		int scoreNum, scoreDen;
		int stChart, stUnload, stLeave, stNever;
		int firstText1, firstText2, todayText;
		int releaseStep, playingRefStep;
		bool resumeSound;
	};

protected:
	ModeStressTest(GameModeDatabase::GameModeName name, const Variant& variant);

	//! The index of the minigame of category i for a player with n brain tests.
	virtual int ChooseIndex(int category, int n) const;
	virtual bool HasValueToday() const;
	virtual GameMenu* NewResultPage();
	virtual void SetupResultShow();
	//! The names of the list's categories.
	virtual std::string CategoryName(int i) const;

	Variant m_variant;

private:
	void Construct();
	void EnterOwnState(int n) override;
	void UpdateOwnState(int state, int btn) override;
	void PaintOwnState() override;
	void LoadStep(int step) override;
	void UpdatePause() override;

	bool m_bFading;
	bool m_bQuitting;
};

#endif
