/*
 * Leads a player through five minigames, shows the result and rank, and ends with the choice of a
 * coach. Each minigame goes through ST_PROGRESS, loading and play, and leaves its count of right
 * answers in m_nRightAnswers; after the fifth come ST_RESULT, ST_RANK and ST_UNLOCK. A first run
 * then adds ST_COACH and ST_PROFILE before ST_CHOOSE_COACH, whose second half unloads step by
 * step, saves the score and returns to the menus. Quitting from the pause menu is offered when
 * another profile has finished its first play, and it takes that profile up again without saving.
 */
#include "GameMode/ModeFirstPlay.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageBrain.h"
#include "GameMenu/PageChangeCoach.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageDTProgress.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIGOptions.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageProfile.h"
#include "GameMenu/PageRank.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "GameMenu/PageUnlock.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "GameMode/ModeRecords.h"
#include "GameMode/ModeSteps.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGameListBase.h"
#include "NMPlayer.h"
#include "NMPlayerMgr.h"

using namespace ModeCommon;

const int ModeFirstPlay::FIRSTPLAY_SCORE_LIST[6] = {0, 2, 4, 6, 8, 10};
// The two lists agree in their first four entries, so cases 0 to 3 of UpdatePauseMenu() serve
// both; the quit entry has to stay last.
const int ModeFirstPlay::k_ModeFirstPlay_Pause_ItemStrID[4] = {150, 152, 28, 153};
const int ModeFirstPlay::k_ModeFirstPlay_PauseQuit_ItemStrID[5] = {150, 152, 28, 153, 155};
// These are static and so outlive the mode object; the constructor clears them. The first leads
// from play to the result, the second to the next minigame.
bool ModeFirstPlay::bIsChangeState1 = false;
bool ModeFirstPlay::bIsChangeState2 = false;

namespace
{
	enum
	{
		ST_INTRO = 7,
		ST_PROGRESS = 8,
		// ST_RESULT, ST_RANK and ST_UNLOCK have to stay consecutive, because PaintOwnState() turns
		// them into page numbers 0 to 2 by subtraction.
		ST_RESULT = 9,
		ST_RANK = 10,
		ST_UNLOCK = 11,
		ST_COACH = 12,
		ST_PROFILE = 13,
		ST_CHOOSE_COACH = 14
	};

	bool IsFirstRun()
	{
		// Without a player manager there is no profile to create.
		return ModeRecords::HasPlayer() && ModeRecords::IsFirstPlayFlag();
	}

	//! Another profile that has played its first play, -1 when there is none. The daily
	//! tests take a finished first play for granted (its rank above all), so only such a
	//! profile may be current in the main menu.
	int FinishedProfile()
	{
		NMPlayerMgr* players = NMPlayerMgr::msSingleton;
		if (!players || players->IsFirstPlay())
			return -1;
		for (int p = 0; p < 4; ++p)
		{
			// The current profile is skipped, and the lowest matching slot wins: with 2 current
			// and both 1 and 3 finished, the answer is 1.
			NMPlayer* player = p == players->m_nCurPlayerIdx ? nullptr : players->GetPlayer(p);
			if (player && player->GetPlayerRecord().GetGameModePlayedCnt(GameModeDatabase::GAMEMODE_FIRST_PLAY) > 0)
				return p;
		}
		return -1;
	}

	//! Makes the profile current as choosing it in the options does: its avatar, its
	//! coach and the coaches it may choose; the settings remember it.
	void ReturnToProfile(int slot)
	{
		// The slot has to hold a player, since GetPlayer() is dereferenced unchecked;
		// FinishedProfile() returns such a slot or -1, and -1 must not get here.
		NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
		const PlayerRecord& record = players.GetPlayer(slot)->GetPlayerRecord();
		players.m_nCurPlayerIdx = slot;
		if (AvatarManager* avatars = AvatarManager::msSingleton)
		{
			avatars->ReloadProfileActors();
			avatars->SetCurrentProfileID(slot);
			avatars->ReleaseUnusedProfileActors();
		}
		players.SaveGlobal();
		CoachManager* coaches = CoachManager::msSingleton;
		if (!coaches)
			return;
		const int from = coaches->m_nDefaultCoachID;
		// A stored coach outside 0 to COACH_ID_MAX - 1 falls back to coach 0.
		const int to = record.nCoachId >= 0 && record.nCoachId < COACH_ID_MAX ? record.nCoachId : 0;
		if (from != to)
		{
			// The release and reload calls take no id, so the old coach has to be released while
			// m_nDefaultCoachID still names it, and the new one loaded after the change.
			coaches->SetCoachEnable(false, from);
			coaches->ReleaseCurrentCoachRes();
			coaches->m_nDefaultCoachID = to;
			coaches->ReloadCurrentCoachRes();
			coaches->SetCoachEnable(true, to);
		}
		for (int c = 0; c < COACH_ID_MAX; ++c)
			coaches->SetLockCoach(c, !record.coachUnlock[c]);
	}

	//! The profile page draws its own avatars; the four slots' stay off meanwhile.
	void DisableProfileAvatars()
	{
		if (AvatarManager::msSingleton)
			for (int p = 0; p < 4; ++p)
				AvatarManager::msSingleton->SetAvatarEnable(false, p);
	}
}

ModeFirstPlay::ModeFirstPlay(GameModeDatabase::GameModeName name)
	: NMMode(name), m_nGameIndex(0), m_pBrainPage(nullptr), m_pProgress(nullptr), m_pProfile(nullptr),
	  m_pChangeCoach(nullptr), m_pUnlockPage(nullptr), m_pRankPage(nullptr), m_nRightAnswers(), m_bLeaving(false),
	  m_bFading(false),
	  m_bProfileChangeState(false), m_bCoachChangeState(false), m_bQuitting(false)
{
	// Looked up before the load plan, which needs it to decide whether the pause menu gets its
	// fifth entry and the question box is loaded.
	m_nReturnProfile = FinishedProfile();
	m_shareStyle = {8, 8, false, true, 20, true};
	// Release 1, the pause menu at 2 (with the question box and the quit item when there is
	// a profile to go back to), minigame 6 initialized at 10, tutorial 16.
	const bool canQuit = m_nReturnProfile >= 0;
	m_loadPlan = {-1, 1, false, 16, 6, 10, -1, canQuit ? 2 : -1, false, 2, canQuit ? 5 : 4,
		canQuit ? k_ModeFirstPlay_PauseQuit_ItemStrID : k_ModeFirstPlay_Pause_ItemStrID};
	CreatePlayParts();
	if (MiniGameListBase::msSingleton)
	{
		MiniGameListBase::msSingleton->SetGameList("Brain");
		m_curMiniGameName = MiniGameListBase::msSingleton->GetMiniGame(0, 0u);
	}
	m_pProgress = new PageDTProgress;
	m_pProfile = new PageProfile;
	m_pChangeCoach = new PageChangeCoach;
	bIsChangeState1 = bIsChangeState2 = false;
	m_nState = ST_INTRO;
	// Virtual calls from this constructor body reach ModeFirstPlay's own overrides, so the intro
	// is set up here and not on the first update.
	SetState(ST_INTRO);
}

ModeFirstPlay::~ModeFirstPlay()
{
	ReleaseResource();
	// Some of these may be null, either not yet created or already freed after their state, which
	// delete accepts.
	delete m_pBrainPage;
	delete m_pProgress;
	delete m_pProfile;
	delete m_pChangeCoach;
	delete m_pUnlockPage;
	delete m_pRankPage;
}

void ModeFirstPlay::ReleaseResource()
{
	DestroyMiniGames(m_pPlaying, m_pTutorial);
	ResetStage();
}

int ModeFirstPlay::GetBrainUsage() const
{
	int sum = 0;
	for (int r : m_nRightAnswers)
		sum += FIRSTPLAY_SCORE_LIST[r < 0 ? 0 : (r > 5 ? 5 : r)];
	return sum / 5;
}

void ModeFirstPlay::ModifyGameLevel(MiniGame* mg)
{
	// The answer is added before the combo is read, so the in-a-row level already includes it. The
	// level then rises by 5 whatever the answer was: 5 becomes 10.
	m_evaluations.Add({mg->m_nAnswerResult, mg->m_nAnswerSpeed, (int)mg->m_nAnswerClock, 0, 0});
	s_InARowLelvel = GetInARowLevel(m_evaluations.GetCorrectComboCnt());
	mg->SetCurrentLevel(mg->GetCurrentLevel() + 5);
}

void ModeFirstPlay::SaveScore()
{
	ModeRecords::SaveFirstPlay(m_nRightAnswers);
}

void ModeFirstPlay::EnterOwnState(int n)
{
	switch (n)
	{
	case ST_INTRO:
		CoachSay(1117, true, 0);
		SetTitleBarMask(8);
		CoachMove(77, -140, 180, 32, -120, 150);
		break;
	case ST_PROGRESS:
	{
		m_pPlaying->m_pOwner = this;
		m_pTutorial->m_pOwner = this;
		// Before the first minigame this passes -1, meaning that none is finished; after the first
		// it passes 0.
		ShowProgressPage(m_pProgress, m_nGameIndex - 1, 0, 8);
		break;
	}
	case ST_RESULT:
	{
		// The five minigames are over and their counts are in m_nRightAnswers, so the play objects
		// can go before the result page is built.
		ReleaseResource();
		delete m_pBrainPage;
		m_pBrainPage = new PageBrain;
		m_pBrainPage->CreateMenuItemSceneNode(0);
		tagDailyTestDataEvaluation data = {};
		data.nHasLast = 0;
		data.nCurrent = GetBrainUsage();
		m_pBrainPage->SetTestData(data);
		SetPageTitle(GameText(m_pBrainPage->m_nTitleTxtId), 0);
		break;
	}
	case ST_RANK:
		delete m_pRankPage;
		m_pRankPage = new PageRank(PageRank::CalRank(GetBrainUsage()), 0, 1);
		SetPageTitle(GameText(m_pRankPage->m_nTitleTxtId), 0);
		break;
	case ST_UNLOCK:
	{
		CoachSay(1118, true, 1);
		delete m_pUnlockPage;
		m_pUnlockPage = new PageUnlock;
		MiniGameListBase& lists = MiniGameListBase::GetSingleton();
		// The same GetMiniGame() calls, list 0 to 4 and entry 0, chose the minigames of this run,
		// so the page receives those five.
		m_pUnlockPage->Initialize(lists.GetMiniGame(0, 0u), lists.GetMiniGame(1, 0u), lists.GetMiniGame(2, 0u),
				lists.GetMiniGame(3, 0u), lists.GetMiniGame(4, 0u));
		SetPageTitle(GameText(m_pUnlockPage->m_nTitleTxtId), 0);
		break;
	}
	case ST_COACH:
		CoachSay(885, true, 0);
		CoachMove(47, -129, 190, 32, -120, 150);
		break;
	case ST_CHOOSE_COACH:
		if (PageTips* tips = CoachTips())
			tips->resetText();
		m_pChangeCoach->Init();
		SetTitleBarMask(0);
		break;
	default:
		break;
	}
}

void ModeFirstPlay::LoadStep(int step)
{
	if (step == 10)
	{
		// Five puzzles per minigame match the 0 to 5 range of FIRSTPLAY_SCORE_LIST; a different
		// number needs a different table.
		m_pPlaying->SetController(MiniGamePlaying::CONTROL_PUZZLES, 5);
		m_pPlaying->SetGameLevel(0);
	}
	else if (step == 18)
	{
		SetTitle(L"", 3, 15);
		SetTitleBarMask(512);
	}
}

void ModeFirstPlay::UpdateUnloading()
{
	// One step is done per call. The numbers without a case just advance the loading page, and 20
	// has to match the count given to m_pLoading->Setup() in ST_CHOOSE_COACH.
	const int step = PageLoading::s_loadStep;
	m_pLoading->Update(step);
	switch (step)
	{
	case 3:
		SetCoachShow(true);
		if (CoachManager* coach = CoachManager::msSingleton)
		{
			// The coach choice draws its coaches with the render switch on only while it
			// paints them and leaves it off: the menus after it would show no coach.
			coach->m_bRender = true;
			// The coach choice gave every coach a node. A hidden node still animates,
			// and once a stage clears the mesh cache the other coaches' animations are
			// gone from under it: only the chosen coach stays, at its default place.
			coach->ReleaseNotCurrentCoachRes();
			coach->ResetDefaultPos();
			for (int id = 0; id < 4; ++id)
				if (id != coach->m_nDefaultCoachID)
					coach->SetCoachEnable(false, id);
			coach->SetCoachPositon(irr::core::vector3df(47, -129, 190));
		}
		break;
	case 5:
		ReleaseResource();
		break;
	case 7:
		// The score is saved on this way out and not on a quit, which goes through STATE_UNLOADING
		// instead.
		SaveScore();
		break;
	case 20:
		ResetPagePaths();
		LeaveToMenu();
		FadeIn();
		m_pChangeCoach->m_bDone = false;
		m_pLoading->Reset();
		m_bLeaving = false;
		// The choice held the coach to its plain stand; the menus idle as they like.
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->m_bStandIdleOnly = false;
		// Leaves before the increment below, so the counter is not advanced after Reset().
		return;
	default:
		break;
	}
	PageLoading::s_loadStep += 1;
}

void ModeFirstPlay::UpdatePause()
{
	UpdateQuestionPause(m_bQuitting, [this] {
		UpdatePauseMenu();
		return false;
	});
}

void ModeFirstPlay::UpdatePauseMenu()
{
	switch (m_pages.m_pMenuPause->Update())
	{
	case 0:
		SetState(STATE_PLAYING);
		break;
	case 1:
		m_pages.OpenOptions(1);
		SetState(STATE_OPTIONS);
		break;
	case 2:
		m_pages.OpenHelp(2);
		SetState(STATE_HELP);
		break;
	case 3:
		SetState(STATE_TUTORIAL);
		SetTitleBarMask(1024);
		break;
	// The constructor adds this entry when m_nReturnProfile is valid, which ReturnToProfile()
	// relies on after a confirmed quit.
	case 4:
		// Leaving saves nothing: this profile's first play starts again when it is chosen.
		m_pages.OpenDialog(4, 364);
		break;
	default:
		break;
	}
}

void ModeFirstPlay::UpdateOwnState(int state, int btn)
{
	switch (state)
	{
	case ST_INTRO:
	{
		MusicOn(133, 500);
		const int r = CoachUpdate();
		// The button counts when CoachUpdate() returns -1 in the same update. m_bFading then holds
		// the decision, so the fade goes on without further input.
		if (btn == 1 && r == -1)
			m_bFading = true;
		if (FadeOutOver(m_bFading))
		{
			SetState(ST_PROGRESS);
			FadeIn();
		}
		break;
	}
	case ST_PROGRESS:
		// The page is not updated during the fade, so it cannot answer a second time.
		if (!m_bFading && m_pProgress->Update() == 1)
			m_bFading = true;
		if (FadeOutOver(m_bFading))
		{
			m_pLoading->m_strMiniGameName = m_curMiniGameName;
			SetupLoadingPage();
			m_pProgress->reset();
			SetState(STATE_LOADING);
		}
		break;
	case STATE_TUTORIAL:
		UpdateTutorial(*this, m_nPrevState, btn, -1, [] { LoadTitleBarStyle(); });
		break;
	case STATE_PLAYING:
		// Once a minigame has ended, one of the flags holds off further play updates until the
		// fade is over; otherwise the index could advance twice.
		if (!bIsChangeState1 && !bIsChangeState2)
		{
			if (m_pPlaying->Update())
			{
				const int k = m_nGameIndex;
				// The count has to be stored before m_evaluations is cleared for the next
				// minigame.
				if (k >= 0 && k < 5)
					m_nRightAnswers[k] = m_evaluations.GetCorrectCnt();
				m_evaluations.Clear();
				// With k at 3 the index becomes 4 and the fifth minigame follows; with k at 4 the
				// run is complete and the result comes next.
				if (k > 3)
					bIsChangeState1 = true;
				else
					bIsChangeState2 = true;
				m_nGameIndex += 1;
			}
		}
		if (bIsChangeState1 || bIsChangeState2)
		{
			FadeOut();
			if (IsFadeOutOver())
			{
				if (bIsChangeState1)
					SetState(ST_RESULT);
				else
				{
					// m_nGameIndex was already raised when the minigame ended, so this names the
					// next one.
					m_curMiniGameName = MiniGameListBase::GetSingleton().GetMiniGame(m_nGameIndex, 0u);
					SetState(ST_PROGRESS);
				}
				bIsChangeState1 = bIsChangeState2 = false;
				FadeIn();
			}
		}
		break;
	case ST_RESULT:
		CoachUpdate();
		if (m_pBrainPage->Update() == 1)
		{
			delete m_pBrainPage;
			// Set to null because the destructor deletes this pointer too.
			m_pBrainPage = nullptr;
			SetState(ST_RANK);
		}
		break;
	case ST_RANK:
		MusicOn(131, 500);
		if (PageAnswered(m_pRankPage))
			SetState(ST_UNLOCK);
		break;
	case ST_UNLOCK:
		MusicOn(131, 500);
		CoachUpdate();
		if (PageAnswered(m_pUnlockPage))
			SetState(IsFirstRun() ? ST_COACH : ST_CHOOSE_COACH);
		break;
	case ST_COACH:
		if (CoachUpdate() == -1)
		{
			m_pProfile->Init();
			SetState(ST_PROFILE);
		}
		break;
	case ST_PROFILE:
		// The looping music is silenced while the name page is open and comes back on the other
		// pages.
		if (m_pProfile->m_nPage == PageProfile::PROFILE_NAME)
			MiniGameServices::StopLoopingSound();
		else
			MusicOn(131, 500);
		DisableProfileAvatars();
		m_pProfile->Update();
		if (m_bProfileChangeState)
		{
			FadeOut();
			if (IsFadeOutOver())
			{
				if (AvatarManager::msSingleton)
				{
					AvatarManager::msSingleton->ReleaseUnusedProfileActors();
					DisableProfileAvatars();
					AvatarManager::msSingleton->SetAvatarAnim(0, true, -1);
				}
				m_bProfileChangeState = false;
				SetState(ST_CHOOSE_COACH);
				m_bLeaving = false;
			}
		}
		else if (m_pProfile->m_bFinished)
			m_bProfileChangeState = true;
		break;
	case ST_CHOOSE_COACH:
		MusicOn(131, 500);
		// The state has two halves: choosing a coach, then, with m_bLeaving set, unloading.
		// PaintOwnState() uses the same flag to switch from the choice to the loading page.
		if (!m_bLeaving)
		{
			m_pChangeCoach->Update();
			if (m_bCoachChangeState)
			{
				FadeOut();
				if (IsFadeOutOver())
				{
					m_bCoachChangeState = false;
					m_bLeaving = true;
					m_pLoading->Setup(PageLoading::PAGE_LOADING_BRAIN, 20);
					m_pLoading->m_strMiniGameName = "Change Coach";
				}
			}
			else if (m_pChangeCoach->m_bDone)
				m_bCoachChangeState = true;
		}
		else
			UpdateUnloading();
		break;
	case STATE_UNLOADING:
		// Only a confirmed quit comes here, and there is a profile to go back to.
		UpdateQuitUnloading(m_pLoading, [this] {
			// The minigames are released before the profile switch, which reloads avatars and
			// possibly the coach.
			ReleaseResource();
			ReturnToProfile(m_nReturnProfile);
		}, m_bReturnedToMenu, true);
		break;
	default:
		NM_ASSERT(0);
	}
}

void ModeFirstPlay::PaintOwnState()
{
	switch (m_nState)
	{
	case ST_PROGRESS:
		m_pProgress->Paint();
		break;
	case ST_RESULT:
	case ST_RANK:
	case ST_UNLOCK:
		PaintClosingPage(m_nState - ST_RESULT, m_pBrainPage, m_pRankPage, m_pUnlockPage);
		break;
	case ST_PROFILE:
		PaintPage(m_pProfile, true);
		break;
	case ST_CHOOSE_COACH:
		GameMenu::DrawBackGround();
		if (m_bLeaving)
			m_pLoading->Paint();
		else
			m_pChangeCoach->Paint();
		break;
	case ST_INTRO:
	case ST_COACH:
		PaintCoachConfirm();
		break;
	default:
		break;
	}
}
