/*
 * Drives the daily test as a state machine: UpdateOwnState decides when a state ends,
 * EnterOwnState prepares the page or sound of the next one and PaintOwnState draws it. m_pPlan
 * carries the progress: nPlayedIndex starts at -1, and the game being played is entry nPlayedIndex
 * + 1. The states from progress to chart repeat for each game and put its result into the plan.
 * After the fifth game the play resources are unloaded, the scores saved and the closing pages
 * shown in a fixed order.
 */
#include "GameMode/ModeBrainTest.h"
#include "3D/AvatarManager.h"

#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageBrain.h"
#include "GameMenu/PageBrainCharts.h"
#include "GameMenu/PageCoachTips.h"
#include "GameMenu/PageDTProgress.h"
#include "GameMenu/PageDailyTestChart.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIGOptions.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageRank.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageUnlock.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/DailyTestPlan.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGameListBase.h"
#include "NMGame.h"
#include "GameMode/ModeRecords.h"
#include "GameMode/ModeSteps.h"
#include "TipsFactory.h"
#include "UnlockSystem.h"

#include <algorithm>

using namespace ModeCommon;

const int ModeBrainTest::k_ModeBrainTest_Pause_ItemStrID[5] = {150, 152, 153, 28, 155};
// The answer of the progress screen, kept while it fades out: 1 goes to the charts, 2 to the main
// menu, 3 to loading the next game. Being static they outlive the mode, so the constructor clears
// them.
bool ModeBrainTest::bIsChangeState1 = false;
bool ModeBrainTest::bIsChangeState2 = false;
bool ModeBrainTest::bIsChangeState3 = false;

namespace
{
	// The order from ST_RESULT to ST_UNLOCK_STRESS matters: PaintOwnState works out the closing
	// page from the distance to ST_RESULT.
	enum
	{
		ST_START = 7,
		ST_QUESTION = 8,
		ST_PROGRESS = 9,
		ST_CHART = 10,
		ST_UNLOAD = 11,
		ST_RESULT = 12,
		ST_RANK = 13,
		ST_UNLOCK_GAMES = 14,
		ST_UNLOCK_BONUS = 15,
		ST_UNLOCK_STRESS = 16,
		ST_CHARTS = 17,
		ST_NEVER = 18,
		ST_REMARK = 19,
		ST_LEAVE = 20
	};
}

// Starts six below c, held in 0 to 89, and reaches from ten below that to twenty above, cut to 0
// and 99. For c = 50 this gives 44 with 34 to 64, for c = 3 it gives 0 with 0 to 20, and for c =
// 100 it gives 89 with 79 to 99.
void ModeBrainTest::CalcLevelWindow(int c, int& start, int& lowest, int& highest)
{
	int v = c - 6;
	if (v < 0)
		v = 0;
	if (v > 89)
		v = 89;
	start = v;
	lowest = v - 10 < 0 ? 0 : (v - 10 > 99 ? 99 : v - 10);
	highest = v + 20 > 99 ? 99 : (v + 20 < 0 ? 0 : v + 20);
}

int ModeBrainTest::CalcLevelChange(int s)
{
	return ModeRecords::BrainLevelChange(s);
}

ModeBrainTest::ModeBrainTest(GameModeDatabase::GameModeName name)
	: NMMode(name), m_pPlan(nullptr), m_subState(DailyTestPlan::DTS_START),
	  m_pBrainCharts(nullptr), m_pChart(nullptr), m_pCoachTips(nullptr), m_pProgress(nullptr), m_pBrainPage(nullptr),
	  m_pRankPage(nullptr), m_pUnlockPage(nullptr),
	  m_bChartFading(false), m_bQuitting(false), m_nRank(0), m_nPreviousRank(0)
{
	m_shareStyle = {15, 15, true, true, 20, false};
	// Title bar 8, release of everything 7, minigame 10 initialized at 14, question box
	// 15, pause menu 16.
	m_loadPlan = {8, 7, true, -1, 10, 14, -1, 15, false, 16, 5, k_ModeBrainTest_Pause_ItemStrID};
	CreatePlayParts();
	m_pPlan = new DailyTestPlan(5, 0);
	if (MiniGameListBase::msSingleton)
		MiniGameListBase::msSingleton->SetGameList("Brain");
	SetupLoadingPage();
	CalcLevelWindow(ModeRecords::GetCurBrainCap(), m_nStartLevel, m_nLowestLevel, m_nHighestLevel);
	bIsChangeState1 = bIsChangeState2 = bIsChangeState3 = false;
	m_nState = ST_START;
	SetState(ST_START);
}

ModeBrainTest::~ModeBrainTest()
{
	ReleaseResource();
	delete m_pBrainCharts;
	delete m_pChart;
	delete m_pCoachTips;
	delete m_pBrainPage;
	delete m_pProgress;
	delete m_pRankPage;
	delete m_pUnlockPage;
	delete m_pPlan;
}

// Frees the minigames and the stage but not the pages or the plan, which the destructor deletes
// afterwards. Quitting uses it too, through UpdateQuitUnloading.
void ModeBrainTest::ReleaseResource()
{
	DestroyMiniGames(m_pPlaying, m_pTutorial);
	ResetStage();
}

void ModeBrainTest::SetSubState(DailyTestState s)
{
	m_subState = s;
	DailyTestPlan& plan = *m_pPlan;
	switch (s)
	{
	case DailyTestPlan::DTS_START:
	{
		// One stored index from 0 to 5 serves all the categories: with index 3 the callback
		// returns GetMiniGame(i, 3) for whichever i the plan asks for. The negated string in the
		// assertion is always false, so only the range is checked.
		const int index = ModeRecords::GetTestGameIndex();
		NM_ASSERT(!"brainTestRecord.nTestGameIndex>=0&&brainTestRecord.nTestGameIndex<6" || (index >= 0 && index < 6));
		m_curMiniGameName = plan.Start([index](int i) {
			return MiniGameListBase::GetSingleton().GetMiniGame(i, (unsigned)index);
		});
		break;
	}
	case DailyTestPlan::DTS_NEXT_GAME:
		// From -1 the index goes to 0, and entry 1, the second game, is next. It may be 2 at most
		// before this step: 3 then leads to entry 4, the last of five.
		plan.nPlayedIndex += 1;
		m_curMiniGameName = plan.gameNames[plan.nPlayedIndex + 1];
		break;
	case DailyTestPlan::DTS_END:
		plan.nPlayedIndex = -1;
		break;
	}
}

// Picks new games only if Resume returns true. ST_START calls this before it hands
// m_curMiniGameName to the loading page.
void ModeBrainTest::Initialize()
{
	if (m_pPlan->Resume(m_curMiniGameName))
		SetSubState(DailyTestPlan::DTS_START);
}

void ModeBrainTest::ModifyGameLevel(MiniGame* mg)
{
	ScoreInLevelWindow(mg, 3, true);
}

void ModeBrainTest::SaveScore()
{
	int levels[5];
	ModeRecords::SaveBrainTest(m_pPlan->results, levels);
}

// The lists are tried in the order games, bonus, stress. Each is emptied when its page opens, so
// it is not shown twice. With no unlock system or nothing new the charts follow.
int ModeBrainTest::NextUnlockState() const
{
	UnlockSystem* u = UnlockSystem::msSingleton;
	if (u && !u->m_newUnlocked.empty())
		return ST_UNLOCK_GAMES;
	if (u && !u->m_newBonus.empty())
		return ST_UNLOCK_BONUS;
	if (!u || u->m_newStress.empty())
		return ST_CHARTS;
	return ST_UNLOCK_STRESS;
}

void ModeBrainTest::OpenUnlockPage(const std::string* names, int count, int coachText)
{
	delete m_pUnlockPage;
	m_pUnlockPage = new PageUnlock;
	// The names are copied because the caller empties its list right after this call; unused
	// places stay empty strings. A count of 0 never touches names.
	std::string n[5];
	for (int i = 0; i < count && i < 5; ++i)
		n[i] = names[i];
	m_pUnlockPage->Initialize(n[0], n[1], n[2], n[3], n[4]);
	CoachSay(coachText, true, 1);
	SetPageTitle(GameText(m_pUnlockPage->m_nTitleTxtId), 0);
}

void ModeBrainTest::EnterOwnState(int n)
{
	switch (n)
	{
	case ST_PROGRESS:
	{
		MiniGameServices::StopLoopingSound();
		// The sound follows the progress: id 139 before the first game (index -1), 143 before the
		// fifth (index 3).
		PlayIn(500, 140 + m_pPlan->nPlayedIndex, 0);
		ShowProgressPage(m_pProgress, m_pPlan->nPlayedIndex, 15, m_pPlan->nPlayedIndex == -1 ? 12 : 8);
		break;
	}
	case STATE_LOADING:
	case ST_UNLOAD:
		SetupLoadingPage();
		break;
	case ST_RESULT:
	{
		if (!m_pBrainPage)
		{
			m_pBrainPage = new PageBrain;
			SetPageTitle(GameText(m_pBrainPage->m_nTitleTxtId), 15);
		}
		m_pBrainPage->CreateMenuItemSceneNode(0);
		SetCoachShow(false);
		// Saved before the values below are read, so that the page and both ranks reflect this
		// test.
		SaveScore();
		tagDailyTestDataEvaluation data = {};
		data.nHasLast = 1;
		data.nCurrent = ModeRecords::GetCurBrainCap();
		data.nLast = ModeRecords::GetLastBrainCap();
		m_nRank = PageRank::CalRank(data.nCurrent);
		m_nPreviousRank = PageRank::CalRank(data.nLast);
		m_pBrainPage->SetTestData(data);
		break;
	}
	case ST_RANK:
	{
		delete m_pRankPage;
		m_pRankPage = new PageRank(m_nRank, m_nPreviousRank, 1);
		ModeRecords::UnlockRankAndSave(m_nRank);
		break;
	}
	case ST_UNLOCK_GAMES:
	{
		UnlockSystem& u = UnlockSystem::GetSingleton();
		OpenUnlockPage(u.m_newUnlocked.data(), u.m_newUnlocked.size() == 1 ? 1 : (int)std::min<size_t>(2, u.m_newUnlocked.size()), 1118);
		u.m_newUnlocked.clear();
		break;
	}
	case ST_UNLOCK_BONUS:
	{
		UnlockSystem& u = UnlockSystem::GetSingleton();
		OpenUnlockPage(u.m_newBonus.data(), u.m_newBonus.empty() ? 0 : 1, 1120);
		u.m_newBonus.clear();
		break;
	}
	case ST_UNLOCK_STRESS:
	{
		UnlockSystem& u = UnlockSystem::GetSingleton();
		OpenUnlockPage(u.m_newStress.data(), (int)std::min<size_t>(5, u.m_newStress.size()), 1119);
		u.m_newStress.clear();
		break;
	}
	case ST_CHARTS:
		if (!m_pBrainCharts)
			m_pBrainCharts = new PageBrainCharts;
		if (UILayout::mpUIPagePath)
			UILayout::mpUIPagePath->push(1, false, -1);
		m_pBrainCharts->CreateMenuItemSceneNode(1);
		SetTitleBarMask(8);
		// One update on entry, so the charts have been updated before their first Paint; its
		// result is not used.
		m_pBrainCharts->Update();
		break;
	case ST_REMARK:
		CoachMove(77, -140, 180, 32, -120, 150);
		break;
	case ST_LEAVE:
		LeaveToMenu();
		CoachClear();
		CoachMove(32, -120, 150, 47, -129, 190);
		if (m_pages.m_pDialogBox)
			m_pages.m_pDialogBox->releaseRes();
		break;
	default:
		break;
	}
}

// Step 18 comes after the minigame's initialisation at step 14 and gives the game 50000 ms and the
// start level worked out in the constructor.
void ModeBrainTest::LoadStep(int step)
{
	if (step == 18)
		SetupTimedPlay(m_pPlaying, 50000, m_nStartLevel);
}

void ModeBrainTest::UpdatePause()
{
	UpdateQuestionPause(m_bQuitting, [this] { return UpdateTestPauseMenu(*this, m_pages, true); });
}

void ModeBrainTest::UpdateOwnState(int state, int btn)
{
	DailyTestPlan& plan = *m_pPlan;
	switch (state)
	{
	case ST_START:
	{
		Initialize();
		if (!m_pCoachTips)
		{
			m_pCoachTips = new PageCoachTips;
			m_pCoachTips->SetPageName(GameText(46));
		}
		if (!m_pProgress)
			m_pProgress = new PageDTProgress;
		m_pLoading->m_strMiniGameName = m_curMiniGameName;
		m_pLoading->Update(1);
		m_pPlaying->m_pOwner = this;
		if (plan.nPlayedIndex == -1)
		{
			// The question needs both the coach tips and a text generated by the factory;
			// otherwise the test goes straight to the progress screen.
			if (CoachTips() && TipsFactory::GenTextQuizzB())
			{
				m_pCoachTips->CreateMenuItemSceneNode(0);
				m_pCoachTips->Update();
				SetState(ST_QUESTION);
			}
			else
				SetState(ST_PROGRESS);
		}
		break;
	}
	case ST_QUESTION:
	{
		if (!MiniGameServices::IsPlayingOrPending(133))
		{
			MiniGameServices::StopLoopingSound();
			PlayIn(2000, 133, -1);
		}
		SetTitleBarMask(12);
		const int r = CoachUpdate();
		// Confirming counts only once the coach has nothing left to say (-1). From then on the
		// fade flag shuts out the other button until the fade is over.
		if (btn == 1 && r == -1)
		{
			NMGame::removeLabels();
			m_bChartFading = true;
		}
		if (m_bChartFading)
		{
			FadeOut();
			if (IsFadeOutOver())
			{
				m_bChartFading = false;
				CoachClear();
				CoachDefaultPos();
				SetState(ST_PROGRESS);
				FadeIn();
			}
		}
		else if (btn == 0)
		{
			LeaveToMenu();
			CoachClear();
			CoachDefaultPos();
			PlayIn(500, 144, -1);
		}
		break;
	}
	case ST_PROGRESS:
	{
		// The page is not asked again while a flag is set, so its first answer stands until the
		// fade-out has ended.
		if (!bIsChangeState1 && !bIsChangeState2 && !bIsChangeState3)
		{
			const int r = m_pProgress->Update();
			if (r == 1)
			{
				if (plan.nPlayedIndex == -1 || plan.nPlayedIndex < 4)
					bIsChangeState3 = true;
				else
					bIsChangeState1 = true;
			}
			else if (r == 0)
				bIsChangeState2 = true;
		}
		if (bIsChangeState1 || bIsChangeState2 || bIsChangeState3)
		{
			FadeOut();
			if (IsFadeOutOver())
			{
				if (bIsChangeState1)
				{
					SetState(ST_CHARTS);
					FadeIn();
				}
				else if (bIsChangeState2)
				{
					PlayIn(500, 144, -1);
					LeaveToMenu();
					CoachClear();
					FadeIn();
				}
				else
				{
					m_pProgress->reset();
					SetState(STATE_LOADING);
				}
				bIsChangeState1 = bIsChangeState2 = bIsChangeState3 = false;
			}
		}
		break;
	}
	case STATE_TUTORIAL:
		UpdateTestTutorial(*this, m_nPrevState, btn);
		break;
	case STATE_PLAYING:
		if (m_pPlaying->Update())
		{
			if (AvatarManager::msSingleton)
				AvatarManager::msSingleton->SetAvatarEnable(true, -1);
			// Entry of the game just played: 0 for index -1, 4 for index 3. Its result has to be
			// worked out before the evaluations are cleared for the next game.
			const int k = plan.nPlayedIndex + 1;
			delete m_pChart;
			m_pChart = new PageDailyTestChart;
			m_pChart->CreateMenuItemSceneNode(0);
			m_pChart->m_nChartFrame = plan.nChartFrame;
			plan.results[k] = DailyTestPlan::GameResult(m_evaluations, 9, 5);
			m_evaluations.Clear();
			if (!MiniGameServices::IsPlayingOrPending(131))
			{
				MiniGameServices::StopLoopingSound();
				MiniGameServices::Play(131, -1);
			}
			m_pChart->setScoreBoardData(&plan.results[k]);
			SetState(ST_CHART);
			SetTitleBarMask(0);
		}
		break;
	case ST_CHART:
		if (!m_bChartFading && m_pChart->Update() == 1)
			m_bChartFading = true;
		if (FadeOutOver(m_bChartFading))
		{
			// After the first game the index is -1, and 0 < 4 goes on to the next; after the fifth
			// it is 3, and 4 < 4 fails.
			if (plan.nPlayedIndex + 1 < 4)
			{
				CoachClear();
				CoachDefaultPos();
				SetSubState(DailyTestPlan::DTS_NEXT_GAME);
				SetState(ST_PROGRESS);
			}
			else
				SetState(ST_UNLOAD);
			FadeIn();
		}
		break;
	case ST_UNLOAD:
		if (UpdateResultUnloading())
		{
			SetState(ST_RESULT);
			FadeIn();
		}
		break;
	case ST_RESULT:
		CoachUpdate();
		if (m_pBrainPage->Update() == 1)
		{
			// The rank page is for a rank that is not unlocked yet and lies above the highest one;
			// otherwise the unlock pages or the charts come next.
			if (ModeRecords::HasPlayer() && !ModeRecords::GetRankUnlock(m_nRank) && m_nRank > ModeRecords::GetHighestRank())
				SetState(ST_RANK);
			else
				SetState(NextUnlockState());
		}
		break;
	case ST_RANK:
		if (PageAnswered(m_pRankPage))
			SetState(NextUnlockState());
		break;
	case ST_UNLOCK_GAMES:
	case ST_UNLOCK_BONUS:
	case ST_UNLOCK_STRESS:
		CoachUpdate();
		if (PageAnswered(m_pUnlockPage))
		{
			// Moves forward only: after games come bonus, stress and charts, and a list already
			// passed is not looked at again.
			UnlockSystem* u = UnlockSystem::msSingleton;
			if (state == ST_UNLOCK_GAMES && u && !u->m_newBonus.empty())
				SetState(ST_UNLOCK_BONUS);
			else if (state != ST_UNLOCK_STRESS && u && !u->m_newStress.empty())
				SetState(ST_UNLOCK_STRESS);
			else
				SetState(ST_CHARTS);
		}
		break;
	case ST_CHARTS:
		CoachUpdate();
		if (m_pBrainCharts->Update() == 1)
			SetState(CoachTips() && TipsFactory::GenTextQuizzE() ? ST_REMARK : ST_LEAVE);
		break;
	case ST_REMARK:
	{
		SetTitleBarMask(8);
		const int r = CoachUpdate();
		m_pCoachTips->Update();
		if (btn == 1 && r == -1)
			SetState(ST_LEAVE);
		break;
	}
	case STATE_UNLOADING:
		UpdateQuitUnloading(m_pLoading, [this] { ReleaseResource(); }, m_bReturnedToMenu, true);
		break;
	case ST_NEVER:
		break;
	default:
		NM_ASSERT(0);
	}
}

void ModeBrainTest::PaintOwnState()
{
	switch (m_nState)
	{
	case ST_START:
	case ST_QUESTION:
		if (m_pPlan->nPlayedIndex == -1 && m_pCoachTips)
			m_pCoachTips->Paint();
		break;
	case ST_PROGRESS:
		m_pProgress->m_nGameIndex = m_pPlan->nPlayedIndex;
		m_pProgress->Paint();
		break;
	case ST_CHART:
		m_pChart->Paint();
		break;
	case ST_UNLOAD:
		m_pLoading->Paint();
		break;
	case ST_RESULT:
	case ST_RANK:
	case ST_UNLOCK_GAMES:
	case ST_UNLOCK_BONUS:
	case ST_UNLOCK_STRESS:
		// ST_RESULT gives 0, ST_RANK 1, and the unlock states 2, 3 and 4, which min cuts to 2
		// because they share one page.
		PaintClosingPage(std::min(m_nState - ST_RESULT, 2), m_pBrainPage, m_pRankPage, m_pUnlockPage);
		break;
	case ST_CHARTS:
		GameMenu::DrawBackGround();
		m_pBrainCharts->DrawUIU();
		m_pBrainCharts->Paint();
		CoachRender();
		if (PageTB* tb = TitleBar())
			tb->PaintConfirm();
		break;
	case ST_REMARK:
		PaintPage(m_pCoachTips, false);
		break;
	default:
		break;
	}
}
