/*
 * Runs a training session with one minigame: loading, tutorial or play, an exercise-complete page,
 * unloading and the result chart. Update lets the shared states run first and handles the
 * remaining ones itself. Each answer passes through ModifyGameLevel into m_evaluations, which
 * outlives the minigame and feeds the chart, the records and the badge. From the pause the same
 * game can start over, or a change menu supplies another game and band and leads back to loading.
 */
#include "GameMode/ModeBrainTraining.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "3D/NMStageManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "GameMenu/MenuBrainTrainning.h"
#include "GameMenu/MenuPause.h"
#include "GameState/GSMainMenu.h"
#include "GameMenu/PageChart.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIGOptions.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTrainingExerComp.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "GameMode/ModeRecords.h"
#include "GameMode/ModeSteps.h"
#include "Lang.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGameListBase.h"
#include "Root.h"
#include "Platform/Shell.h"
#include "TipsFactory.h"

#include "irrlicht.h"

using namespace ModeCommon;

const int ModeBrainTraining::k_ModeBrainTraining_Pause_ItemStrID[7] = {150, 151, 152, 153, 154, 28, 155};

namespace
{
	const char* const k_BadgeImage = "data/2d/new_record_blue.png";
}

ModeBrainTraining::ModeBrainTraining(GameModeDatabase::GameModeName name)
	: NMMode(name), m_nBand(0), m_nLeaveRequest(-1), m_pExerComp(nullptr), m_pChart(nullptr),
	  m_pChangeMenu(nullptr), m_pBadge(nullptr), m_fBadgeScale(4.0f), m_bNewRecord(false),
	  m_nBadgeDelay(500), m_bCommentStarted(false), m_bFading(false)
{
	m_shareStyle = {15, 15, false, false, 16, true};
	// Title bar 1, release 6, tutorial 8, minigame 10, title bar style 12, question box 15,
	// pause menu 14.
	m_loadPlan = {1, 6, false, 8, 10, -1, 12, 15, true, 14, 7, k_ModeBrainTraining_Pause_ItemStrID};
	CreatePlayParts();
	SetupLoadingPage();
	m_pBadge = NewMenuSprite("data/2d/new_record_blue.bsprite", k_BadgeImage, 1.0f);
	m_nState = STATE_LOADING;
	SetState(STATE_LOADING);
}

// m_pExerComp is deleted by ReleaseResource, so it does not appear here.
ModeBrainTraining::~ModeBrainTraining()
{
	ReleaseResource();
	delete m_pChart;
	delete m_pChangeMenu;
	delete m_pBadge;
}

GameMenu* ModeBrainTraining::NewChangeMenu()
{
	return new MenuBrainTrainning;
}

// The cast relies on m_pChangeMenu coming from NewChangeMenu; a different menu type there needs
// changes here and in ChosenBand. Update takes an empty name to mean that nothing is chosen yet.
std::string ModeBrainTraining::ChosenMiniGame() const
{
	return m_pChangeMenu ? static_cast<MenuBrainTrainning*>(m_pChangeMenu)->m_strChosenGame : std::string();
}

int ModeBrainTraining::ChosenBand() const
{
	return m_pChangeMenu ? static_cast<MenuBrainTrainning*>(m_pChangeMenu)->m_nChosenLevel : m_nBand;
}

int ModeBrainTraining::CategoryOf(const std::string& name) const
{
	return MiniGameListBase::msSingleton ? MiniGameListBase::msSingleton->GetCategoryIdx(name) : -1;
}

void ModeBrainTraining::SetMiniGame(std::string name)
{
	m_name = name;
	m_pLoading->m_strMiniGameName = name;
	m_pLoading->Update(1);
}

// Runs during unloading and again in the destructor, so m_pExerComp has to be null after its
// deletion. The animated background is loaded again straight after its release, so one is there
// once the stage is gone.
void ModeBrainTraining::ReleaseResource()
{
	DestroyMiniGames(m_pPlaying, m_pTutorial);
	if (NMStageManager::msSingleton)
		NMStageManager::msSingleton->ReleaseCurrentStage();
	delete m_pExerComp;
	m_pExerComp = nullptr;
	if (NMStageManager::msSingleton)
	{
		NMStageManager::msSingleton->ReleaseAnimBackGround();
		NMStageManager::msSingleton->LoadAnimBackGround();
	}
}

// Books the answer first, so the combo count and the point total include it. The level is then the
// start level plus a tenth of the points: from 20 with 35 points it becomes 23. An s_lockLvl other
// than -1 overrides this.
void ModeBrainTraining::ModifyGameLevel(MiniGame* game)
{
	const int base = game->m_cfg[game->GetDiffLevel()];
	m_evaluations.Add({game->m_nAnswerResult, game->m_nAnswerSpeed, (int)game->m_nAnswerClock, CalcScore(game),
		CalcPoint(game, base)});
	s_InARowLelvel = GetInARowLevel(m_evaluations.GetCorrectComboCnt());
	game->SetCurrentLevel(s_lockLvl != -1 ? s_lockLvl : m_nStartLevel + m_evaluations.GetTotalPoint() / 10);
}

ChartData ModeBrainTraining::MakeChartData() const
{
	ChartData d = {};
	d.nRight = m_evaluations.GetCorrectCnt();
	d.nWrong = m_evaluations.GetWrongCnt();
	// A negative total shows as 0, but the grade is taken from the unclamped value.
	const int total = m_evaluations.GetTotalScore();
	d.nScore = total < 0 ? 0 : total;
	d.nGrade = PlayEvaluationCollection::CalculateGrade(total);
	return d;
}

void ModeBrainTraining::SaveRecords()
{
	const int idx = MiniGameDatabase::msSingleton ? MiniGameDatabase::msSingleton->GetMiniGameIdx(m_name) : -1;
	if (ModeRecords::SaveTraining(m_name, m_nBand, m_evaluations, idx, CategoryOf(m_name)))
		m_bNewRecord = true;
}

// Builds the chart just before ST_CHART is entered. The coach's comment is only generated here;
// Update has it spoken once the chart is complete.
void ModeBrainTraining::ShowResult()
{
	delete m_pChart;
	m_pChart = new PageChart;
	m_pChart->CreateMenuItemSceneNode(0);
	ChartData data = MakeChartData();
	const int voice = GradeVoice(data.nGrade);
	if (ChartSoundsAtOnce())
	{
		MusicOn(131, 0);
		MiniGameServices::Play(voice, 1);
	}
	else
	{
		MusicOn(131, 500);
		PlayIn(500, voice, 1);
	}
	m_pChart->setScoreBoardData(&data);
	const int total = m_evaluations.GetTotalScore();
	// A total of 800 or more plays animation 10, 400 to 799 animation 6, and 399 or less animation
	// 7.
	if (AvatarManager::msSingleton)
		AvatarManager::msSingleton->SetAvatarAnim(total > 799 ? 10 : (total <= 399 ? 7 : 6), true, -1);
	if (CoachTips())
		TipsFactory::GenTrainingComment(data);
}

bool ModeBrainTraining::IsHomeState(int state) const
{
	return NMMode::IsHomeState(state) || state == ST_CHANGE_GAME;
}

void ModeBrainTraining::EnterOwnState(int n)
{
	switch (n)
	{
	case ST_CHANGE_GAME:
		ShowPauseTitle(PlayingMiniGame(), m_shareStyle.pauseTitleFlags);
		break;
	case ST_UNLOAD:
		SetupLoadingPage();
		break;
	case ST_CHART:
		SaveRecords();
		break;
	default:
		break;
	}
}

void ModeBrainTraining::LoadStep(int step)
{
	if (step == 10)
	{
		// The band is set before the level is read, so that the start level is the one for that
		// band. m_loadPlan has no initialising step (-1), so Initialize is called here.
		MiniGame* mg = m_pPlaying->m_pMiniGame;
		mg->SetDiffLevel((MINIGAME_DIFF_ENUM)m_nBand);
		m_nStartLevel = mg->GetCurrentLevel();
		m_nLowestLevel = 0;
		m_nHighestLevel = 99;
		mg->Initialize();
		m_pPlaying->SetController(MiniGamePlaying::CONTROL_TIME, 90000);
		m_pPlaying->m_pOwner = this;
	}
	else if (step == 12)
	{
		delete m_pExerComp;
		m_pExerComp = new PageTrainingExerComp;
		m_pExerComp->CreateMenuItemSceneNode(0);
	}
}

void ModeBrainTraining::LoadingDone()
{
	StartPlayOrTutorial(*this, m_name);
}

void ModeBrainTraining::UpdatePause()
{
	// Two ways out of the pause: the first callback replays the same game from the countdown with
	// the full 90 seconds, the second opens the menu for another one.
	UpdateTrainingPause(m_bFading, m_name, [this] {
		if (m_pPlaying->m_pMiniGame)
			m_pPlaying->m_pMiniGame->SetDiffLevel((MINIGAME_DIFF_ENUM)m_nBand);
		m_pages.m_pDialogBox->m_nDialogId = -1;
		m_pPlaying->m_nPhase = MiniGamePlaying::PHASE_COUNTDOWN;
		SetState(STATE_PLAYING);
		m_pPlaying->SetController(MiniGamePlaying::CONTROL_TIME, 90000);
		SetSuppressedButton(-1);
	}, [this] {
		// A new menu each time, so ChosenMiniGame cannot return the pick from an earlier visit.
		delete m_pChangeMenu;
		m_pChangeMenu = NewChangeMenu();
		OpenChangePage(m_pChangeMenu);
		SetTitleBarMask(4);
		m_evaluations.Clear();
		if (m_pPlaying->m_pMiniGame)
			m_pPlaying->m_pMiniGame->SetDiffLevel((MINIGAME_DIFF_ENUM)m_nBand);
		SetState(ST_CHANGE_GAME);
	});
}

// Works through one loading step per call: step 3 frees the minigame, step 15 goes to the main
// menu or to the chart. The return there keeps the counter from being raised after Reset.
void ModeBrainTraining::UpdateUnload(bool quitting)
{
	const int step = PageLoading::s_loadStep;
	m_pLoading->Update(step);
	if (step == 3)
		ReleaseResource();
	if (step == 15)
	{
		if (quitting)
		{
			QuitToMainMenu(m_bReturnedToMenu, true);
		}
		else
		{
			ShowResult();
			SetState(ST_CHART);
		}
		m_pLoading->Reset();
		return;
	}
	PageLoading::s_loadStep += 1;
}

// Drops the badge onto the finished chart: after a delay of 500 ms its scale shrinks from 4.0 by
// 5.6 a second and reaches 1.5 in about 0.45 seconds. A frame of 20 ms takes off 0.112. Once the
// scale is 1.5 the first check returns, so the landing sound is not repeated.
void ModeBrainTraining::UpdateBadge()
{
	if (!m_bNewRecord || !m_pChart->IsShowComplete() || m_fBadgeScale <= 1.5f)
		return;
	if (m_nBadgeDelay > 0)
	{
		m_nBadgeDelay -= gRealTimeInterval;
		return;
	}
	m_fBadgeScale += (float)gRealTimeInterval / 1000.0f * -5.6f;
	if (m_fBadgeScale < 1.5f)
	{
		MiniGameServices::Play(MiniGameServices::IsPlayingOrPending(43) ? 44 : 43, 0);
		m_fBadgeScale = 1.5f;
	}
}

void ModeBrainTraining::CoachReactToChart()
{
	CoachManager* coaches = CoachManager::msSingleton;
	if (!coaches)
		return;
	const int grade = MakeChartData().nGrade;
	// Grade 0 surprises the coach, 1 to 3 please and higher ones disappoint. Only the first
	// enabled coach reacts.
	const int anim = grade == 0 ? COACH_ANIM_SURPRISE : (grade <= 3 ? COACH_ANIM_HAPPY : COACH_ANIM_DISAPPOINT);
	for (int c = 0; c < COACH_ID_MAX; ++c)
		if (coaches->m_pCoachNode[c] && coaches->GetCoachEnable(c))
		{
			coaches->SetCurrentAnim(anim, false, false, false, c);
			return;
		}
}

void ModeBrainTraining::Leave()
{
	m_fBadgeScale = 4.0f;
	m_bNewRecord = false;
	m_nBadgeDelay = 500;
	m_bCommentStarted = false;
	// The main menu opens again on the page before the minigame's.
	if (GSMainMenu::msPagePath)
		for (int i = 0; i < LeavePops(); ++i)
			GSMainMenu::msPagePath->pop(1, false);
	LeaveToMenu();
}

void ModeBrainTraining::PaintBadge()
{
	GFX_Start2DRender();
	if (irr::IrrlichtDevice* device = MiniGameServices::GetDevice())
		m_pBadge->SetImage(device->getVideoDriver()->getTexture(k_BadgeImage));
	m_pBadge->SetScale(m_fBadgeScale, m_fBadgeScale);
	// Landed, it pulses for half a second.
	const bool pulse = m_nBadgeDelay > -500 && m_fBadgeScale == 1.5f;
	if (pulse)
	{
		// The used-up delay doubles as the clock of the pulse and runs on from 0 or just below to
		// -500. UpdateBadge no longer touches it once the scale is 1.5.
		m_nBadgeDelay -= gRealTimeInterval;
		GameHelper::SetPulse(m_pBadge->GetRenderFX(), 80, 0);
	}
	m_pBadge->PaintFrame((int)LangMgr::GetLangId(), 305, 400, 0);
	if (pulse)
		GameHelper::ResetPulse(m_pBadge->GetRenderFX());
	GFX_End2DRender();
}

void ModeBrainTraining::Update()
{
	if (!m_bActive || m_bReturnedToMenu)
		return;
	const int btn = TitleBarButton();
	// The state as the frame began: the switch and the home button go by it even if the state
	// changes on the way.
	const int state = m_nState;
	bool homeState = IsHomeState(state);
	// -1: a shared state, updated already.
	switch (UpdateShareState(state, btn) ? -1 : state)
	{
	case -1:
		break;
	case STATE_TUTORIAL:
		UpdateTrainingTutorial(*this, m_nPrevState, btn, m_name);
		break;
	case STATE_PLAYING:
		if (m_pPlaying->Update())
			SetState(ST_EXERCISE_COMPLETE);
		break;
	case ST_CHANGE_GAME:
		m_pChangeMenu->Update();
		if (UILayout::mpUIPagePath && UILayout::mpUIPagePath->isDepthBack())
			SetState(STATE_PAUSE);
		else if (!ChosenMiniGame().empty())
		{
			FadeOut();
			if (IsFadeOutOver())
			{
				SetupLoadingPage();
				m_name = ChosenMiniGame();
				m_pLoading->m_strMiniGameName = m_name;
				m_pLoading->Update(1);
				// LoadStep reads m_nBand at step 10, so it has to be set before loading begins.
				m_nBand = ChosenBand();
				SetState(STATE_LOADING);
				ResetPagePaths();
			}
		}
		break;
	case STATE_UNLOADING:
		UpdateUnload(true);
		break;
	case ST_EXERCISE_COMPLETE:
		// A negative result ends the page. From then on m_bFading short-circuits the test, so the
		// page is not updated during the fade; a missing page goes straight to the fade.
		if (m_bFading || (m_pExerComp && m_pExerComp->Update() < 0) || !m_pExerComp)
		{
			m_bFading = true;
			FadeOut();
			if (IsFadeOutOver())
			{
				m_bFading = false;
				m_pLoading->Reset();
				if (m_pExerComp)
					m_pExerComp->reset();
				SetState(ST_UNLOAD);
			}
		}
		break;
	case ST_UNLOAD:
		UpdateUnload(false);
		break;
	case ST_CHART:
		m_pChart->Update();
		UpdateBadge();
		if (m_pChart->IsShowComplete())
		{
			homeState = true;
			SetTitleBarMask(8);
			if (!m_bCommentStarted)
			{
				m_bCommentStarted = true;
				CoachReactToChart();
			}
			// The coach's speech runs every frame, so its comment shows as soon as the
			// chart has; the confirm button leaves once the coach has nothing left to say.
			const int coach = CoachUpdate();
			// Confirming starts a short wait: the timer is reset, and request 11 keeps this block
			// from running twice. Leave follows below when m_stateLapse has passed 200.
			if (btn == 1 && coach == -1 && m_nLeaveRequest != 11)
			{
				m_pChart->setPageExisting(true);
				GameHelper::ResetTimer();
				m_nLeaveRequest = 11;
				if (AvatarManager::msSingleton)
					AvatarManager::msSingleton->SetAvatarAnim(5, true, -1);
			}
		}
		break;
	default:
		NM_ASSERT(0);
	}
	UpdateMiniCheat(m_pPlaying);
	HandleHome(homeState ? btn : -1);
	if (m_nLeaveRequest == 11 && GameHelper::m_stateLapse > 200)
	{
		m_nLeaveRequest = -1;
		Leave();
	}
	GameHelper::UpdateTimer();
}

void ModeBrainTraining::PaintOwnState()
{
	switch (m_nState)
	{
	case ST_CHANGE_GAME:
		if (m_pChangeMenu)
		{
			m_pChangeMenu->DrawUIU();
			m_pChangeMenu->Paint();
		}
		if (PageTB* tb = TitleBar())
			tb->Paint(GetTitleBarSeconds());
		break;
	case ST_EXERCISE_COMPLETE:
		if (NMStageManager::msSingleton)
			NMStageManager::msSingleton->RenderStageForeGround();
		if (m_pExerComp)
			m_pExerComp->Paint();
		break;
	case ST_CHART:
		GameMenu::DrawBackGround();
		if (m_pChart)
			m_pChart->Paint();
		// The badge first appears when its delay has run out, still at or near its starting scale
		// of 4.0.
		if (m_pBadge && m_bNewRecord && m_pChart && m_pChart->IsShowComplete() && m_nBadgeDelay <= 0)
			PaintBadge();
		break;
	case ST_UNLOAD:
		m_pLoading->Paint();
		break;
	default:
		break;
	}
}
