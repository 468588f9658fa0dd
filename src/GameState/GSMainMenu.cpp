/*
 * Runs one menu page at a time and turns its results into page changes or a change to a game mode.
 * A frame goes through Update in a fixed order: greeting, then an open overlay, which takes the
 * whole frame, then the current page, then the title bar's buttons. Pages are rebuilt when shown,
 * while the static page path lives on from one main-menu state to the next and tells the
 * constructor which page to open. Once a mode has been entered, m_bLeft stops further updates.
 */
#include "GameState/GSMainMenu.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "3D/NMStageManager.h"
#include "Common/Graphics.h"
#include "GSManager.h"
#include "Game/CTavnetobject.h"
#include "GameMenu/MenuCheat.h"
#include "GameMenu/MenuMain.h"
#include "GameMenu/MenuTrainningRoom.h"
#include "GameMenu/PageBrainCharts.h"
#include "GameMenu/PageIButton.h"
#include "GameMenu/PageLeaderboard.h"
#include "GameMenu/PageMenuBonus.h"
#include "GameMenu/PageMenuTest.h"
#include "GameMenu/PageOptions.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/ModeCrazyPlay.h"
#include "GameState/GSGameMode.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"

UIPagePath* GSMainMenu::msPagePath = nullptr;
bool GSMainMenu::s_bFirst = true;
int GSMainMenu::s_curSelected = -1;

namespace
{
	enum { TITLE_INFO = 446, SOUND_CHOSEN = 49, COACH_COUNT = 4 };

	PageTB* TitleBar()
	{
		return PageTB::msSingleton;
	}

	// Button and phase must both match: a button that is still held down does not count yet, and
	// without a title bar nothing is released.
	bool Released(int button)
	{
		PageTB* tb = TitleBar();
		return tb && tb->m_nTouchedButton == button && tb->m_nTouchPhase == PageTB::TOUCH_RELEASED;
	}

	NMPlayerMgr& Players()
	{
		return NMPlayerMgr::GetSingleton();
	}

	PlayerRecord& Record()
	{
		return Players().GetCurPlayer()->GetPlayerRecord();
	}

	//! The game mode the state change just made.
	NMMode* NewMode()
	{
		// The name check is what permits the static_cast; for another state the result is null,
		// and the callers' dynamic_cast of it is null too.
		GameState* state = GSManager::GetSingleton().m_pCurrentState;
		return state && state->GetName() == GS_GAME_MODE ? static_cast<GSGameMode*>(state)->m_gameMode : nullptr;
	}

	void EnterGameMode(int mode)
	{
		tagStateParamPool pool(GS_GAME_MODE);
		pool.nInts[0] = mode;
		GSManager::GetSingleton().ChangeGameState(pool);
	}

	// Takes the pointer by reference, so the member itself ends up at the new page. A member that
	// is still null works as well, since deleting null does nothing.
	template <class Page>
	void Remake(Page*& page)
	{
		delete page;
		page = new Page;
	}
}

GSMainMenu::GSMainMenu(GameStateName name)
	: GameState(name), m_overlay(OVERLAY_NONE), m_subState(SMS_MAIN), m_pMainMenu(nullptr), m_pTest(nullptr),
	  m_pTrainingRoom(nullptr), m_pBrainCharts(nullptr), m_pOptions(nullptr), m_pBonus(nullptr), m_pInfo(nullptr),
	  m_pLeaderboard(nullptr), m_bLeft(false)
{
	// Only the first main-menu state resets the path; later ones must find its contents as they
	// were left, because the isPre tests below read them.
	if (!msPagePath)
	{
		msPagePath = new UIPagePath();
		msPagePath->setReset(true);
		msPagePath->reset();
	}
	UILayout::mpUIPagePath = msPagePath;
	if (Root::msSingleton && Root::msSingleton->m_pGame)
		Root::msSingleton->m_pGame->m_nSceneStyle = 0;

	// A player who started a game from a sub-screen comes back to it.
	ShowMenu_State first = SMS_MAIN;
	// The numbers are the ones UpdateSubScreen gets from the main menu: 0 test, 1 training, 2
	// charts, 3 options, 4 bonus. They differ from the ShowMenu_State values, where the test is 1.
	if (msPagePath->isPre(0))
		first = SMS_TEST;
	else if (msPagePath->isPre(1))
		first = SMS_TRAINING;
	else if (msPagePath->isPre(4))
		first = SMS_BONUS;
	else if (msPagePath->isPre(3))
		first = SMS_OPTIONS;
	else if (msPagePath->isPre(2))
		first = SMS_CHARTS;
	SetSubState(first);
	if (AvatarManager::msSingleton)
		AvatarManager::msSingleton->SetAvatarAnim(5, true, -1);
}

GSMainMenu::~GSMainMenu()
{
	// Several pages can be alive here: opening a sub-screen leaves the main menu's page in place,
	// and a closed information page is kept too.
	delete m_pMainMenu;
	delete m_pTest;
	delete m_pTrainingRoom;
	delete m_pBrainCharts;
	delete m_pOptions;
	delete m_pBonus;
	delete m_pInfo;
	delete m_pLeaderboard;
}

GameMenu* GSMainMenu::CurrentPage() const
{
	switch (m_subState)
	{
	case SMS_MAIN:
		return (GameMenu*)m_pMainMenu;
	case SMS_TEST:
		return (GameMenu*)m_pTest;
	case SMS_TRAINING:
		return (GameMenu*)m_pTrainingRoom;
	case SMS_CHARTS:
		return (GameMenu*)m_pBrainCharts;
	case SMS_OPTIONS:
		return (GameMenu*)m_pOptions;
	case SMS_BONUS:
		return (GameMenu*)m_pBonus;
	}
	// Reached for a value outside the enum. A null result can also come from the cases above, when
	// a launch has deleted the page while m_subState still names it, so callers check for null.
	return nullptr;
}

void GSMainMenu::SetSubState(ShowMenu_State s)
{
	// Stays null for the main menu, which therefore gets neither a path level nor the title bar
	// change below.
	GameMenu* page = nullptr;
	switch (s)
	{
	case SMS_MAIN:
		Remake(m_pMainMenu);
		m_pMainMenu->CreateMenuItemSceneNode(0);
		break;
	case SMS_TEST:
		Remake(m_pTest);
		page = (GameMenu*)m_pTest;
		break;
	case SMS_TRAINING:
		Remake(m_pTrainingRoom);
		page = (GameMenu*)m_pTrainingRoom;
		break;
	case SMS_CHARTS:
		Remake(m_pBrainCharts);
		page = (GameMenu*)m_pBrainCharts;
		break;
	case SMS_OPTIONS:
		Remake(m_pOptions);
		page = (GameMenu*)m_pOptions;
		break;
	case SMS_BONUS:
		Remake(m_pBonus);
		page = (GameMenu*)m_pBonus;
		break;
	}
	if (page)
	{
		// The sub-screen opens a level of its own above the main menu's card.
		UIPagePath* path = UILayout::getPath();
		if (path->getLength() == 0)
			path->push(0, true, 0);
		page->CreateMenuItemSceneNode(0);
		if (PageTB* tb = TitleBar())
			tb->setState(4);
	}
	m_subState = s;
}

void GSMainMenu::Greet()
{
	if (!s_bFirst)
		return;
	// Cleared before anything is played, so the greeting is not repeated by the next update or by
	// a later main-menu state.
	s_bFirst = false;
	PlayerRecord& record = Record();
	const bool male = MiniGameServices::IsMaleCoach();
	// A player's first greeting is sound 84 or 85, later ones 86 or 87, the higher number being
	// the male coach's. The flag is saved at once, so the first greeting does not come back in the
	// next run.
	if (record.bWelcomed == 0)
	{
		record.bWelcomed = 1;
		Players().SavePlayer(Players().m_nCurPlayerIdx);
		MiniGameServices::Play(male ? 85 : 84, 1);
	}
	else
		MiniGameServices::Play(male ? 87 : 86, 1);
}

// Returns true also in the frame in which an overlay closes, so the page below it runs again only
// from the next update on.
bool GSMainMenu::UpdateOverlay()
{
	switch (m_overlay)
	{
	case OVERLAY_ONLINE:
		// Undoes StartOnline: the labels are shown again and the coach's resources, released
		// there, are loaded back. Without a gpTavnet the overlay ends at its first update.
		if (!gpTavnet || !gpTavnet->isRunning())
		{
			m_overlay = OVERLAY_NONE;
			NMGame::showLabels();
			if (CoachManager::msSingleton)
				CoachManager::msSingleton->ReloadCurrentCoachRes();
		}
		return true;
	case OVERLAY_LEADERBOARD:
		if (m_pLeaderboard->Update() == 0)
		{
			delete m_pLeaderboard;
			m_pLeaderboard = nullptr;
			m_overlay = OVERLAY_NONE;
		}
		return true;
	case OVERLAY_INFO:
		// The page object is kept; the next OpenInfo or the destructor deletes it.
		if (m_pInfo->Update() == 0)
		{
			m_overlay = OVERLAY_NONE;
			UILayout::getPath()->pop(1, false);
		}
		return true;
	default:
		return false;
	}
}

// The pointers are nulled after the delete because the destructor deletes them again. SetSubState
// then builds a fresh main menu page.
void GSMainMenu::BackToMainMenu()
{
	switch (m_subState)
	{
	case SMS_TEST:
		delete m_pTest;
		m_pTest = nullptr;
		break;
	case SMS_TRAINING:
		delete m_pTrainingRoom;
		m_pTrainingRoom = nullptr;
		break;
	case SMS_CHARTS:
		delete m_pBrainCharts;
		m_pBrainCharts = nullptr;
		break;
	case SMS_OPTIONS:
		delete m_pOptions;
		m_pOptions = nullptr;
		break;
	case SMS_BONUS:
		delete m_pBonus;
		m_pBonus = nullptr;
		break;
	default:
		break;
	}
	SetSubState(SMS_MAIN);
}

void GSMainMenu::UpdateSubScreen()
{
	GSManager& states = GSManager::GetSingleton();
	switch (m_subState)
	{
	case SMS_MAIN:
	{
		const int r = m_pMainMenu->Update();
		ModeCommon::MusicOn(MUSIC_MENU, 500);
		// The item stands in the upper 16 bits of the result: 0x00020005 gives 2 and opens the
		// charts, while -1 stays -1 after the shift and opens nothing.
		switch (r >> 16)
		{
		case 0:
			SetSubState(SMS_TEST);
			break;
		case 1:
			SetSubState(SMS_TRAINING);
			break;
		case 2:
			// Comes after the menu music request above, so the chart music is the last one asked
			// for. The charts case below requests no music of its own.
			ModeCommon::MusicOn(MUSIC_CHART, 500);
			SetSubState(SMS_CHARTS);
			break;
		case 3:
			SetSubState(SMS_OPTIONS);
			break;
		case 4:
			SetSubState(SMS_BONUS);
			break;
		default:
			break;
		}
		return;
	}
	case SMS_TEST:
	{
		const int r = m_pTest->Update();
		ModeCommon::MusicOn(MUSIC_MENU, 500);
		// The page's results 0 to 2 are used directly as game mode numbers: brain, stress and
		// vision test. The choice is kept in s_curSelected while the fade runs over the following
		// frames.
		if (r >= 0 && r <= 2)
		{
			s_curSelected = r;
			states.SetFade(FADE_MS, GSManager::FADE_OUT);
			NMGame::removeLabels();
		}
		// The check on s_curSelected keeps a fade-out that was not started by a choice from
		// launching a mode.
		if (states.IsFadeOver(GSManager::FADE_OUT) && s_curSelected >= 0)
		{
			// The lines after the change still use this state's members, so they count on this
			// object outliving ChangeGameState.
			EnterGameMode(s_curSelected);
			delete m_pTest;
			m_pTest = nullptr;
			s_curSelected = -1;
			states.SetFade(FADE_MS, GSManager::FADE_IN);
			if (PageTB* tb = TitleBar())
			{
				tb->m_nBlockedButton = -1;
				tb->SetHeadEnable(false);
			}
			m_bLeft = true;
			return;
		}
		break;
	}
	case SMS_TRAINING:
	{
		m_pTrainingRoom->Update();
		ModeCommon::MusicOn(MUSIC_MENU, 500);
		// A non-empty name is the training room's sign that a mini game was chosen. While it is
		// set, this branch runs each frame until the fade is over.
		if (!m_pTrainingRoom->m_miniGameName.empty())
		{
			NMGame::removeLabels();
			states.SetFade(FADE_MS, GSManager::FADE_OUT);
			if (states.IsFadeOver(GSManager::FADE_OUT))
			{
				EnterGameMode(m_pTrainingRoom->m_gameMode);
				// The name and level are read out of the training room, so it may be deleted only
				// after this block. A mode that is not a ModeBrainTraining gets neither.
				if (ModeBrainTraining* mode = dynamic_cast<ModeBrainTraining*>(NewMode()))
				{
					mode->SetMiniGame(m_pTrainingRoom->m_miniGameName);
					mode->m_nBand = m_pTrainingRoom->m_level;
				}
				delete m_pTrainingRoom;
				m_pTrainingRoom = nullptr;
				m_bLeft = true;
				return;
			}
		}
		break;
	}
	case SMS_CHARTS:
		m_pBrainCharts->Update();
		break;
	case SMS_OPTIONS:
		m_pOptions->Update();
		// Options return before the common back check below, because leaving them must also save
		// the player.
		if (m_pOptions->CanBack())
		{
			BackToMainMenu();
			// Option changes reach the player's file when the player leaves the options.
			Players().SavePlayer(Players().m_nCurPlayerIdx);
		}
		return;
	case SMS_BONUS:
		m_pBonus->Update();
		// The launch needs both parts: a name and a value other than -1.
		if (!m_pBonus->m_launch.name.empty() && m_pBonus->m_launch.value != -1)
		{
			EnterGameMode(GameModeDatabase::GAMEMODE_CRAZY_PLAY);
			if (ModeCrazyPlay* mode = dynamic_cast<ModeCrazyPlay*>(NewMode()))
				mode->SetMiniGame(m_pBonus->m_launch.name);
			m_bLeft = true;
			return;
		}
		break;
	}
	// Reached by the test, training, charts and bonus cases when no mode was launched; the main
	// menu and the options have returned above.
	GameMenu* page = CurrentPage();
	if (page && page->CanBack())
		BackToMainMenu();
}

void GSMainMenu::OpenInfo()
{
	MiniGameServices::Play(SOUND_CHOSEN, 1);
	m_overlay = OVERLAY_INFO;
	Remake(m_pInfo);
	UIPagePath* path = UILayout::getPath();
	// The cursor is copied before the two pushes change the path, and goes into the first of them.
	const int cursor = *path->active();
	path->push(1, false, cursor);
	path->push(0, true, 0);
	m_pInfo->CreateMenuItemSceneNode(0);
	if (PageTB* tb = TitleBar())
	{
		tb->setState(4);
		tb->SetTitle(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, TITLE_INFO), 0, 5);
	}
}

void GSMainMenu::StartOnline()
{
	MiniGameServices::Play(SOUND_CHOSEN, 1);
	m_overlay = OVERLAY_ONLINE;
	if (SoundPlayer* sound = MiniGameServices::GetSoundPlayer())
		sound->StopAll();
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->ReleaseCurrentCoachRes();
	// One trophy for each full 5 in the low byte, taken as signed: 23 gives 4, so trophies 0 to 3
	// are set. Below 5, or with a byte of 0x80 and above, which counts as negative, the loop sets
	// none.
	const int trophies = (signed char)(Record().brainTestRecord.GetCurBrainCap() & 0xFF) / 5;
	for (int t = 0; t < trophies; ++t)
		CTavnetobject::setTrophy(t);
	NMGame::hideLabels();
	g_liveSupportReorientation = Players().m_bReorientation;
	if (gpTavnet)
		gpTavnet->startRun();
	if (PageTB* tb = TitleBar())
	{
		// Forgets the release that opened the overlay; otherwise Released could still find it when
		// the overlay has ended and start the run again.
		tb->m_nTouchedButton = 0;
		tb->m_nTouchPhase = PageTB::TOUCH_NONE;
	}
}

void GSMainMenu::UnlockAll()
{
	PlayerRecord& record = Record();
	MiniGameDatabase& db = MiniGameDatabase::GetSingleton();
	for (int i = 0; i < db.GetNumMiniGames(); ++i)
		record.SetMiniGameUnlock(db.GetMiniGame((unsigned)i), true);
	for (int m = 0; m < GameModeDatabase::GAMEMODE_COUNT; ++m)
		record.SetGameModeUnlock(m, true);
	for (int c = 0; c < COACH_COUNT; ++c)
	{
		// The record and the coach manager each hold the lock, so both are changed; without a
		// manager only the record is.
		record.coachUnlock[c] = 1;
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->SetLockCoach(c, false);
	}
}

void GSMainMenu::UpdateTitleBarActions()
{
	// At most one action is taken per frame, and the unlock command is looked at only when none of
	// the three buttons was released.
	if (Released(BUTTON_INFO))
		OpenInfo();
	else if (Released(BUTTON_LEADERBOARD))
	{
		MiniGameServices::Play(SOUND_CHOSEN, 1);
		m_overlay = OVERLAY_LEADERBOARD;
		Remake(m_pLeaderboard);
		m_pLeaderboard->CreateMenuItemSceneNode(0);
	}
	else if (Released(BUTTON_ONLINE))
		StartOnline();
	else
	{
		NMGame* game = Root::msSingleton ? Root::msSingleton->m_pGame : nullptr;
		if (game && game->m_pMenuCheat && game->m_pMenuCheat->IsInputCommand(MenuCheat::CHEAT_UNLOCK_ALL))
			UnlockAll();
	}
}

void GSMainMenu::Update()
{
	if (m_bLeft)
		return;
	Greet();
	if (UpdateOverlay())
		return;
	UpdateSubScreen();
	// The page's update may have changed the state; a title bar action must not then open an
	// overlay on a menu that is no longer current.
	if (m_bLeft || GSManager::GetSingleton().m_pCurrentState != this)
		return;
	UpdateTitleBarActions();
}

void GSMainMenu::Paint()
{
	GFX_Start2DRender();
	if (NMStageManager::msSingleton)
		NMStageManager::msSingleton->RenderAnimBackGround();
	GFX_End2DRender();
	if (m_overlay == OVERLAY_LEADERBOARD)
	{
		// The leaderboard is painted without the coach and the title bar, hence the early return.
		m_pLeaderboard->Paint();
		return;
	}
	if (m_overlay == OVERLAY_NONE)
	{
		// With the online overlay up neither branch applies, so just the background, the coach and
		// the title bar's part are drawn.
		if (GameMenu* page = CurrentPage())
		{
			page->DrawUIU();
			page->Paint();
		}
	}
	else if (m_overlay == OVERLAY_INFO)
		m_pInfo->Paint();
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->Render();
	if (PageTB* tb = TitleBar())
		tb->PaintConfirm();
}
