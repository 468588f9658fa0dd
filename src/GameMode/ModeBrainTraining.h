// Brain training: one chosen minigame at one chosen difficulty band for 90 seconds,
// with its tutorial the first time, pause (restart, options, tutorial, other minigame,
// help, quit), the exercise-complete page and the result chart with the spoken grade,
// the new-record badge and the coach's comment. Only a training that reaches its chart
// writes records. The stress training is the same machine (ModeStressTraining).
#ifndef CORTEX_GAMEMODE_MODEBRAINTRAINING_H
#define CORTEX_GAMEMODE_MODEBRAINTRAINING_H

#include "GameMode/ChartData.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/NMMode.h"

#include <string>

class AnimObject2D;
class GameMenu;
class PageChart;
class PageLoading;
class PageTrainingExerComp;

class ModeBrainTraining : public NMMode
{
public:
	explicit ModeBrainTraining(GameModeDatabase::GameModeName name);
	~ModeBrainTraining() override;

	void Update() override;
	void OnMessage(NMMessage*) override {}
	void* GetMessenger() override { return nullptr; }
	void ModifyGameLevel(MiniGame* game) override;

	//! The minigame to train; the caller sets the band right after.
	void SetMiniGame(std::string name);
	void ReleaseResource() override;

	enum
	{
		ST_CHANGE_GAME = 7,
		ST_EXERCISE_COMPLETE = 8,
		ST_CHART = 9,
		ST_UNLOAD = 10
	};

	std::string m_name;
	//! MINIGAME_DIFF_ENUM: 0 easy, 1 normal, 2 hard.
	int m_nBand;
	//! -1, or 11 once the player has confirmed the chart.
	int m_nLeaveRequest;
	PageTrainingExerComp* m_pExerComp;
	PageChart* m_pChart;
	//! MenuBrainTrainning, or MenuStressTraining for the stress training.
	GameMenu* m_pChangeMenu;
	AnimObject2D* m_pBadge;
	float m_fBadgeScale;
	bool m_bNewRecord;
	int m_nBadgeDelay;
	bool m_bCommentStarted;
	ModePageSlots* GetPageSlots() override { return &m_pages; }

	static const int k_ModeBrainTraining_Pause_ItemStrID[7];

protected:
	//! The differences of the stress training.
	virtual GameMenu* NewChangeMenu();
	virtual std::string ChosenMiniGame() const;
	virtual int ChosenBand() const;
	virtual int CategoryOf(const std::string& name) const;
	//! The chart's music and grade voice start at once instead of half a second later.
	virtual bool ChartSoundsAtOnce() const { return false; }
	//! Levels the main menu's page path goes back when the chart is left.
	virtual int LeavePops() const { return 2; }

private:
	//! The first enabled coach reacts to the chart's grade.
	void CoachReactToChart();
	//! The new-record badge, pulsing for half a second once it has landed.
	void PaintBadge();
	void EnterOwnState(int n) override;
	bool IsHomeState(int state) const override;
	void PaintOwnState() override;
	void LoadStep(int step) override;
	void LoadingDone() override;
	const std::string& LoadingMiniGame() const override { return m_name; }
	void UpdatePause() override;
	void UpdateUnload(bool quitting);
	void SaveRecords();
	void ShowResult();
	void UpdateBadge();
	void Leave();
	ChartData MakeChartData() const;

	bool m_bFading;
};

#endif
