/*
 * Runs a daily test as a state machine driven by a Variant, so that another test can reuse it with
 * other numbers and overridden hooks. The start state has the plan choose the games and picks the
 * coach's introduction, the already-tested-today talk or loading. Each game then goes through
 * loading, play and chart; the chart state loops back to loading until the plan's last game, then
 * unloads and shows the result page. The plan holds the game names, the index of the current game
 * and the results, while m_nTotal gathers the scores that the result page and SaveScore use.
 */
#include "GameMode/ModeStressTest.h"
#include "GameMode/ModeBrainTest.h"
#include "3D/AvatarManager.h"

#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageDTStress.h"
#include "GameMenu/PageDailyTestChart.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIGOptions.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/DailyTestPlan.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "GameMode/ModeRecords.h"
#include "GameMode/ModeSteps.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGameListBase.h"
#include "Utility/Math.h"

using namespace ModeCommon;

namespace
{
	// States with fixed numbers. The chart, unload and leave states take theirs from the Variant,
	// which is why the update compares with if: a case label must be a constant.
	enum
	{
		ST_START = 7,
		ST_FIRST = 8,
		ST_TODAY = 9,
		ST_RESULT = 12
	};

	// Filled by position, so the values must follow the field order of Variant: 8 and 5 are
	// scoreNum and scoreDen, then 11, 10 and 14 are the chart, unload and leave states. A field
	// added in the middle shifts all values after it.
	const ModeStressTest::Variant k_StressVariant = {1, "Stress", 3, 1, 6, true, 8, 5, 11, 10, 14, 13, 980, 981, 1127, 5,
		1, false};
}

ModeStressTest::ModeStressTest(GameModeDatabase::GameModeName name)
	: ModeStressTest(name, k_StressVariant)
{
}

ModeStressTest::ModeStressTest(GameModeDatabase::GameModeName name, const Variant& variant)
	: NMMode(name), m_pPlan(nullptr), m_subState(DailyTestPlan::DTS_START), m_pChart(nullptr), m_pResultPage(nullptr),
	  m_nTotal(0), m_variant(variant),
	  m_bFading(false), m_bQuitting(false)
{
	// Virtual calls made from here reach this class's versions, not those of a derived test. The
	// choice of games, which needs the overridden hooks, happens in the first update of ST_START.
	Construct();
}

void ModeStressTest::Construct()
{
	m_shareStyle = {15, 15, true, true, 20, false};
	// The variant's steps of the title bar and the release of everything, the minigame
	// 10 initialized at 14, question box 15, pause menu 16.
	m_loadPlan = {m_variant.playingRefStep, m_variant.releaseStep, true, -1, 10, 14, -1, 15, false, 16, 5,
		ModeBrainTest::k_ModeBrainTest_Pause_ItemStrID};
	CreatePlayParts();
	m_pPlan = new DailyTestPlan(m_variant.categories, m_variant.chartFrame);
	if (MiniGameListBase::msSingleton)
		MiniGameListBase::msSingleton->SetGameList(m_variant.list);
	SetupLoadingPage();
	m_nStartLevel = 0;
	m_nLowestLevel = 0;
	m_nHighestLevel = 66;
	m_nState = ST_START;
	SetState(ST_START);
}

ModeStressTest::~ModeStressTest()
{
	// Also a virtual call that stops at this class. The plan is deleted last because the chart was
	// handed the address of a result inside it.
	ReleaseResource();
	delete m_pChart;
	delete m_pResultPage;
	delete m_pPlan;
}

int ModeStressTest::CalcStressDegree(int total)
{
	return ModeRecords::StressDegree(total);
}

// Here n is the play count of mode 0, not of this test. Up to 2 the first minigame is taken, at
// exactly 3 the second, so both have a turn before Math::Rand decides from 4 on.
int ModeStressTest::ChooseIndex(int category, int n) const
{
	// The third category holds a single minigame.
	if (category == 2 || n <= 2)
		return 0;
	if (n == 3)
		return 1;
	return Math::Rand(0, 1);
}

bool ModeStressTest::HasValueToday() const
{
	return ModeRecords::HasStressToday();
}

GameMenu* ModeStressTest::NewResultPage()
{
	return new PageDTStress;
}

void ModeStressTest::SetupResultShow()
{
	static_cast<PageDTStress*>(m_pResultPage)->SetupResultShow(m_nTotal);
}

std::string ModeStressTest::CategoryName(int i) const
{
	static const char* const names[3] = {"Stress::1st", "Stress::2nd", "Stress::3rd"};
	return (i >= 0 && i < 3) ? names[i] : std::string();
}

void ModeStressTest::ReleaseResource()
{
	DestroyMiniGames(m_pPlaying, m_pTutorial);
	ResetStage();
}

void ModeStressTest::SetSubState(DailyTestState s)
{
	m_subState = s;
	DailyTestPlan& plan = *m_pPlan;
	switch (s)
	{
	case DailyTestPlan::DTS_START:
	{
		const int n = ModeRecords::GetGameModePlayedCnt(0);
		m_curMiniGameName = plan.Start([this, n](int i) {
			return MiniGameListBase::GetSingleton().GetMiniGame(CategoryName(i), (unsigned)ChooseIndex(i, n));
		});
		break;
	}
	case DailyTestPlan::DTS_NEXT_GAME:
		// Moves on one game per entry into STATE_LOADING. The index is not checked here; the chart
		// state keeps it in range by not loading again after the last game.
		plan.nPlayedIndex += 1;
		m_curMiniGameName = plan.gameNames[plan.nPlayedIndex];
		break;
	case DailyTestPlan::DTS_END:
		plan.nPlayedIndex = -1;
		break;
	}
}

void ModeStressTest::Initialize()
{
	// Games are chosen anew only when Resume returns true; otherwise the plan's choice stands.
	if (m_pPlan->Resume(m_curMiniGameName))
		SetSubState(DailyTestPlan::DTS_START);
}

void ModeStressTest::ModifyGameLevel(MiniGame* mg)
{
	ScoreInLevelWindow(mg, m_variant.pointsCfg, m_variant.applyLock);
}

void ModeStressTest::SaveScore()
{
	ModeRecords::SaveStressTest(m_nTotal);
}

void ModeStressTest::EnterOwnState(int n)
{
	const Variant& v = m_variant;
	if (n == ST_FIRST)
	{
		CoachSay(v.firstText1, true, 0);
		CoachSay(v.firstText2, false, 0);
		SetTitleBarMask(12);
		CoachMove(77, -140, 180, 32, -120, 150);
	}
	else if (n == ST_TODAY)
	{
		CoachSay(v.todayText, true, 0);
		SetTitleBarMask(12);
		CoachMove(77, -140, 180, 32, -120, 150);
	}
	else if (n == STATE_LOADING)
	{
		CoachClear();
		CoachDefaultPos();
		// The next game's name must be set before the loading steps that use it begin.
		SetSubState(DailyTestPlan::DTS_NEXT_GAME);
		SetupLoadingPage();
	}
	else if (n == v.stUnload)
		SetupLoadingPage();
	else if (n == ST_RESULT)
	{
		// The page is made on first entry to this state, and the update and paint of ST_RESULT
		// rely on it being there.
		if (!m_pResultPage)
			m_pResultPage = NewResultPage();
		m_pResultPage->CreateMenuItemSceneNode(0);
		SetCoachShow(false);
		SetPageTitle(L"", 15);
		SetTitleBarMask(0);
		SetupResultShow();
		// Reached after a repeated test too; ModeRecords then only raises the play count and keeps
		// the value already stored today.
		SaveScore();
	}
	else if (n == v.stLeave)
	{
		LeaveToMenu();
		CoachClear();
		CoachMove(32, -120, 150, 47, -129, 190);
		if (m_pages.m_pDialogBox)
			m_pages.m_pDialogBox->releaseRes();
	}
}

void ModeStressTest::LoadStep(int step)
{
	// Comes after step 14, where the load plan initializes the minigame. The play time is 60000
	// ms.
	if (step == 18)
		SetupTimedPlay(m_pPlaying, 60000, 1);
}

void ModeStressTest::UpdatePause()
{
	UpdateQuestionPause(m_bQuitting, [this] { return UpdateTestPauseMenu(*this, m_pages, m_variant.resumeSound); });
}

void ModeStressTest::UpdateOwnState(int state, int btn)
{
	const Variant& v = m_variant;
	DailyTestPlan& plan = *m_pPlan;
	if (state == ST_START)
	{
		Initialize();
		m_pPlaying->m_pOwner = this;
		m_pLoading->Update(1);
		// The play count is tested first, so a player new to this test gets the introduction. A
		// value stored today only changes the coach's talk: the test can still be played from
		// ST_TODAY.
		if (ModeRecords::GetGameModePlayedCnt(v.mode) == 0)
			SetState(ST_FIRST);
		else if (HasValueToday())
			SetState(ST_TODAY);
		else
			SetState(STATE_LOADING);
	}
	else if (state == ST_FIRST || state == ST_TODAY)
	{
		MusicOn(133, 500);
		const int r = CoachUpdate();
		if (btn == 0 && !m_bFading)
		{
			LeaveToMenu();
			CoachClear();
			CoachMove(32, -120, 150, 47, -129, 190);
		}
		else
		{
			// Button 1 counts only in a frame where CoachUpdate returns -1. Once the fade has
			// begun, button 0 no longer leaves.
			if (btn == 1 && r == -1)
				m_bFading = true;
			if (FadeOutOver(m_bFading))
			{
				SetState(STATE_LOADING);
				FadeIn();
			}
		}
	}
	else if (state == STATE_TUTORIAL)
		UpdateTestTutorial(*this, m_nPrevState, btn);
	else if (state == STATE_PLAYING)
	{
		if (m_pPlaying->Update())
		{
			if (AvatarManager::msSingleton)
				AvatarManager::msSingleton->SetAvatarEnable(true, -1);
			const int k = plan.nPlayedIndex;
			delete m_pChart;
			m_pChart = new PageDailyTestChart;
			m_pChart->CreateMenuItemSceneNode(0);
			m_pChart->m_nChartFrame = plan.nChartFrame;
			// Guards the fixed-size results array; outside it nothing is scored and the chart gets
			// no data.
			if (k >= 0 && k < DailyTestPlan::MAX_GAMES)
			{
				// Must read the evaluations before the chart state clears them. The chart below
				// gets the address of this stored entry, not of a temporary.
				plan.results[k] = DailyTestPlan::GameResult(m_evaluations, v.scoreNum, v.scoreDen);
				m_nTotal += plan.results[k].nScore;
				if (!MiniGameServices::IsPlayingOrPending(131))
				{
					MiniGameServices::StopLoopingSound();
					MiniGameServices::Play(131, -1);
				}
				MiniGameServices::Play(GradeVoice(plan.results[k].nGrade), 1);
				m_pChart->setScoreBoardData(&plan.results[k]);
			}
			// The chart follows without an entry action.
			m_nState = v.stChart;
			SetTitleBarMask(0);
		}
	}
	else if (state == v.stChart)
	{
		if (!m_bFading && m_pChart->Update() == 1)
			m_bFading = true;
		if (FadeOutOver(m_bFading))
		{
			// Emptied so that the next game's result counts only its own answers. With three
			// games, indexes 0 and 1 go back to loading and 2 goes on to unloading.
			m_evaluations.Clear();
			SetState(plan.nPlayedIndex < plan.nGameCount - 1 ? (int)STATE_LOADING : v.stUnload);
		}
	}
	else if (state == v.stUnload)
	{
		if (UpdateResultUnloading())
		{
			SetState(ST_RESULT);
			FadeIn();
		}
	}
	else if (state == ST_RESULT)
	{
		CoachUpdate();
		if (m_pResultPage->Update() == 1)
			SetState(v.stLeave);
	}
	else if (state == STATE_UNLOADING)
		UpdateQuitUnloading(m_pLoading, [this] { ReleaseResource(); }, m_bReturnedToMenu, true);
	else
		NM_ASSERT(0);
}

void ModeStressTest::PaintOwnState()
{
	if (m_nState == ST_FIRST || m_nState == ST_TODAY)
		PaintCoachConfirm();
	else if (m_nState == m_variant.stUnload)
		m_pLoading->Paint();
	else if (m_nState == m_variant.stChart)
		PaintPage(m_pChart, true);
	else if (m_nState == ST_RESULT)
		PaintPage(m_pResultPage, true);
}
