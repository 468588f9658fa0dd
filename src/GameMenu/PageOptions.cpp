/*
 * Hosts the options strip and three sub-pages, with m_nSubPage deciding which one Update and Paint
 * serve. The page path is the source of that choice: CreateMenuItemSceneNode reads its current
 * frame and builds the strip or a sub-page to match. A finished sub-page pops the path and has the
 * page built again. After the profile and coach pages a loading screen comes first, stepped by the
 * shared PageLoading::s_loadStep, with the slow work placed on single steps.
 */
#include "GameMenu/PageOptions.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "Common/AnimObject2D.h"
#include "GSManager.h"
#include "GameMenu/PageChangeCoach.h"
#include "GameMenu/PageLanguage.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageProfile.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"
#include "GameMenu/UIUnit.h"
#include "GameMenu/VolumeStrip.h"
#include "GameMode/ModeCommon.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"

// Both tables are indexed by card, in the order of the ITEM_ constants.
const int PageOptions::kMenuOptionIconID[PageOptions::ITEM_COUNT] = {36, 37, 38, 39, 40, 41};
const int PageOptions::kMenuOptionID[PageOptions::ITEM_COUNT] = {15, 16, 20, 17, 21, 22};

namespace
{
	enum { ITEM_WIDTH = 143, ITEM_HEIGHT = 126, MUSIC_MENU = 144, MUSIC_SUBPAGE = 131, LAST_LOADING_STEP = 10 };
	enum { FIRST_PLAY_MODE = 3 };

	void MenuMusic()
	{
		ModeCommon::MusicOn(MUSIC_MENU, 500);
	}

	void CoachRender(bool on)
	{
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->m_bRender = on;
	}

	void DisableProfileActors()
	{
		if (AvatarManager* a = AvatarManager::msSingleton)
			for (int i = 0; i < 4; ++i)
				a->SetAvatarEnable(false, i);
	}

	void TitleBarState(int mask)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->setState(mask);
	}
}

PageOptions::PageOptions()
	: m_nSubPage(SUB_STRIP), m_pIconMisc(nullptr), m_pPageProfile(nullptr), m_pPageChangeCoach(nullptr),
	  m_pPageLanguage(nullptr), m_pPageLoading(nullptr), m_bCoachFinishing(false)
{
	SetName("PageOptions");
	m_layout.m_core.count = 0;
	// These three pages live as long as the options page; the language page is made when it is
	// opened.
	m_pPageLoading = new PageLoading;
	m_pPageChangeCoach = new PageChangeCoach;
	m_pPageProfile = new PageProfile;
}

PageOptions::~PageOptions()
{
	ReleaseMenuItem();
	delete m_pIconMisc;
	delete m_pPageProfile;
	delete m_pPageChangeCoach;
	delete m_pPageLanguage;
	delete m_pPageLoading;
}

void PageOptions::BuildStrip()
{
	m_nSubPage = SUB_STRIP;
	if (PageTB::msSingleton)
	{
		const wchar_t* title = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_titleId >= 0 ? m_titleId : TITLE);
		PageTB::msSingleton->SetTitle(title ? title : L"", 0, 15);
	}
	ReleaseMenuItem();
	delete m_pIconMisc;
	m_pIconMisc = NewMenuSprite(UIUIcon::k_MarksSprite, UIUIcon::k_MarksImage, 1.0f);
	m_layout.m_core.count = ITEM_COUNT;
	m_titleId = TITLE;
	for (int n = 0; n < ITEM_COUNT; ++n)
	{
		// The link is the path frame a tap leads to: card 2 gives 3, SUB_PROFILE, card 3 gives 4,
		// SUB_COACH, and card 4 gives 5, SUB_LANGUAGE.
		m_layout.m_unitCores[n].link = n + 1;
		new_cpystr(&m_itemBgTex[n], PageRes[PAGERES_CATEGORY_BG]);
		new_cpystr(&m_itemIconTex[n], PageRes[kMenuOptionIconID[n]]);
		m_itemTextId[n] = kMenuOptionID[n];
	}
	// These cards stay on the page when tapped: the tap is reported as the clicked item.
	for (int n : {ITEM_MUSIC, ITEM_EFFECTS, ITEM_REORIENTATION})
		m_layout.m_unitCores[n].link = -2;
	m_layout.release();
	m_layout.initSceneMgr();
	m_layout.m_core.itemWidth = ITEM_WIDTH;
	m_layout.m_core.itemHeight = ITEM_HEIGHT;
	BuildMenuNode(false, true);
	Init();
	VolumeStrip::Load(m_layout, ITEM_MUSIC, ITEM_EFFECTS, ITEM_REORIENTATION);
	m_layout.reset();
}

// The layout is still built for a sub-page but with a count of 0, so it holds no cards while the
// hosted page does its own drawing.
void PageOptions::BuildSubPage(int sub, int title)
{
	m_nSubPage = sub;
	ReleaseMenuItem();
	m_layout.m_core.count = 0;
	m_titleId = title;
	if (sub == SUB_COACH)
		m_pPageChangeCoach->Init();
	else
	{
		m_pPageProfile->Init();
		// Init clears this flag, so it can only be set afterwards.
		m_pPageProfile->m_bCanGoBack = 1;
	}
	TitleBarState(-1);
	m_layout.release();
	m_layout.initSceneMgr();
	m_layout.m_core.itemWidth = ITEM_WIDTH;
	m_layout.m_core.itemHeight = ITEM_HEIGHT;
	BuildMenuNode(false, true);
	m_layout.ResetState();
	m_layout.reset();
}

int PageOptions::CreateMenuItemSceneNode(int)
{
	m_layout.m_core.renderEnabled = true;
	UIPagePath* path = UILayout::getPath();
	if (path->isGo(0, -1))
		BuildStrip();
	else if (path->isGo(4, -1))
	{
		NMGame::removeLabels();
		BuildSubPage(SUB_COACH, TITLE_COACH);
	}
	else if (path->isGo(3, -1))
		BuildSubPage(SUB_PROFILE, TITLE_PROFILE);
	else if (path->isGo(5, -1))
	{
		m_nSubPage = SUB_LANGUAGE;
		// Each opening starts with a fresh chooser; the one from the last visit is freed here or
		// by the destructor.
		delete m_pPageLanguage;
		m_pPageLanguage = new PageLanguage;
		CoachRender(false);
		TitleBarState(-1);
		// Turns the layout's rendering off under the chooser. UpdateLanguage turns it on again, as
		// does the next call of this method.
		m_layout.m_core.renderEnabled = false;
		m_layout.release();
		m_layout.initSceneMgr();
		m_layout.m_core.itemWidth = ITEM_WIDTH;
		m_layout.m_core.itemHeight = ITEM_HEIGHT;
		BuildMenuNode(false, true);
		Init();
		m_layout.reset();
	}
	else if (path->isGo(6, -1) || !m_layout.m_pDriver)
	{
		// A page not yet built for another frame shows the strip rather than nothing.
		if (!m_layout.m_pDriver)
		{
			BuildStrip();
			return 0;
		}
		m_nSubPage = SUB_STRIP;
		if (PageTB::msSingleton)
		{
			const wchar_t* title = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_titleId);
			PageTB::msSingleton->SetTitle(title ? title : L"", 0, 15);
		}
	}
	return 0;
}

// Builds the page again when it is opened or returned to, then runs the current sub-page. A
// sub-page yields -1, so the owner sees a card index only from the strip.
int PageOptions::Update()
{
	if (m_layout.IsStateJump(UIT_OPENED))
	{
		MenuMusic();
		CreateMenuItemSceneNode(0);
	}
	else if (m_layout.IsStateJump(UIT_BACK))
	{
		MenuMusic();
		CreateMenuItemSceneNode(0);
		DisableProfileActors();
		if (AvatarManager::msSingleton)
			AvatarManager::msSingleton->SetAvatarAnim(0, true, -1);
	}
	// The avatars are hidden before the sub-page runs, since the profile page enables the ones it
	// shows during its own update. The other order would hide them again.
	DisableProfileActors();
	switch (m_nSubPage)
	{
	case SUB_PROFILE:
		UpdateProfile();
		return -1;
	case SUB_COACH:
		UpdateChangeCoach();
		return -1;
	case SUB_LANGUAGE:
		UpdateLanguage();
		return -1;
	default:
		return UpdateStrip();
	}
}

int PageOptions::UpdateStrip()
{
	MenuMusic();
	TitleBarState(4);
	const int result = UpdateController();
	VolumeStrip::Update(m_layout, ITEM_MUSIC, ITEM_EFFECTS, ITEM_REORIENTATION);
	return result;
}

void PageOptions::ReturnToStrip()
{
	// The pop must come first, because the rebuild reads the path's current frame.
	UILayout::getPath()->pop(1, false);
	CreateMenuItemSceneNode(0);
}

void PageOptions::UpdateProfile()
{
	// Testing for playing or pending keeps the music from starting over each frame. It is not
	// started at all on the name page.
	if (!MiniGameServices::IsPlayingOrPending(MUSIC_SUBPAGE))
	{
		MiniGameServices::StopLoopingSound();
		if (m_pPageProfile->m_nPage != PageProfile::PROFILE_NAME)
			MiniGameServices::Play(MUSIC_SUBPAGE, -1);
	}
	CoachRender(false);
	// The editor runs until it sets m_bFinished; from then on each call is one loading step
	// instead.
	if (!m_pPageProfile->m_bFinished)
	{
		m_pPageProfile->Update();
		return;
	}
	// A reference to the shared counter, so the increment below is what moves the load on. Setup
	// runs at 0 only, which is once per load.
	int& s = PageLoading::s_loadStep;
	if (s == 0)
		m_pPageLoading->Setup(PageLoading::PAGE_LOADING_BRAIN, LAST_LOADING_STEP);
	m_pPageLoading->Update(s);
	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	if (s == 2 && AvatarManager::msSingleton)
	{
		AvatarManager::msSingleton->ReleaseUnusedProfileActors();
		DisableProfileActors();
		AvatarManager::msSingleton->SetAvatarAnim(0, true, -1);
	}
	else if (s == 4 && CoachManager::msSingleton)
	{
		CoachManager& coaches = *CoachManager::msSingleton;
		const int a = coaches.m_nDefaultCoachID, b = players.GetCurPlayer()->GetPlayerRecord().nCoachId;
		// The default id changes between the release and the reload, as neither call takes an id.
		// An unchanged coach skips the whole swap.
		if (a != b)
		{
			coaches.SetCoachEnable(false, a);
			coaches.ReleaseCurrentCoachRes();
			coaches.m_nDefaultCoachID = b;
			coaches.ReloadCurrentCoachRes();
			coaches.SetCoachEnable(true, b);
		}
	}
	s += 1;
	CoachRender(false);
	// Steps 0 to 10 take one frame each, eleven in all; the code below runs when the counter
	// reaches 11.
	if (s <= LAST_LOADING_STEP)
		return;
	if (players.GetCurPlayer()->GetPlayerRecord().GetGameModePlayedCnt(FIRST_PLAY_MODE) == 0)
	{
		tagStateParamPool pool(GS_GAME_MODE);
		pool.nValue = 0;
		pool.bDeleteCurrent = false;
		pool.nInts[0] = FIRST_PLAY_MODE;
		GSManager::GetSingleton().ChangeGameState(pool);
	}
	else
		ReturnToStrip();
	// Both ways out pass here: the counter goes back to 0 for the next load, touch is unlocked,
	// and the editor can run again.
	m_pPageLoading->Reset();
	m_pPageProfile->m_bFinished = 0;
	CoachRender(true);
}

void PageOptions::UpdateChangeCoach()
{
	ModeCommon::MusicOn(MUSIC_SUBPAGE, 0);
	m_pPageChangeCoach->Update();
	// Until the coach page is done there is no loading; after that each call is one step.
	if (!m_pPageChangeCoach->m_bDone)
		return;
	int& s = PageLoading::s_loadStep;
	// The coach page leaves the shared counter at 1 when choosing begins; the loading
	// screen is set up when finishing starts, whatever the counter holds.
	if (!m_bCoachFinishing)
	{
		m_pPageLoading->Setup(PageLoading::PAGE_LOADING_BRAIN, LAST_LOADING_STEP);
		m_bCoachFinishing = true;
	}
	m_pPageLoading->Update(s);
	if (s == 3)
	{
		// The save goes to the avatar manager's current profile, or to slot 0 without a manager.
		const int slot = AvatarManager::msSingleton ? AvatarManager::msSingleton->GetCurrentProfileID() : 0;
		NMPlayerMgr::GetSingleton().SavePlayer(slot);
		if (CoachManager* coaches = CoachManager::msSingleton)
		{
			coaches->ReleaseNotCurrentCoachRes();
			coaches->ResetDefaultPos();
			for (int i = 0; i < 4; ++i)
				if (i != coaches->m_nDefaultCoachID)
					coaches->SetCoachEnable(false, i);
		}
	}
	s += 1;
	CoachRender(false);
	if (s <= LAST_LOADING_STEP)
		return;
	m_pPageLoading->Reset();
	m_bCoachFinishing = false;
	m_pPageChangeCoach->m_bDone = false;
	ReturnToStrip();
	CoachRender(true);
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->m_bStandIdleOnly = false;
}

void PageOptions::UpdateLanguage()
{
	// A result of 0 means the chooser is done; any other value keeps it open.
	if (!m_pPageLanguage || m_pPageLanguage->Update() != 0)
		return;
	ReturnToStrip();
	CoachRender(true);
	TitleBarState(4);
	m_layout.m_core.renderEnabled = true;
}

void PageOptions::Paint()
{
	switch (m_nSubPage)
	{
	case SUB_PROFILE:
		// The flag that sends UpdateProfile into loading also picks the picture here, so the two
		// stay in step. The coach page does the same with m_bDone.
		if (m_pPageProfile->m_bFinished && m_pPageLoading)
			m_pPageLoading->Paint();
		else
			m_pPageProfile->Paint();
		break;
	case SUB_COACH:
		if (m_pPageChangeCoach->m_bDone && m_pPageLoading)
			m_pPageLoading->Paint();
		else
			m_pPageChangeCoach->Paint();
		break;
	case SUB_LANGUAGE:
		if (m_pPageLanguage)
			m_pPageLanguage->Paint();
		break;
	default:
		if (PageTB::msSingleton)
		{
			PageTB::msSingleton->Paint(0);
			PageTB::msSingleton->PaintConfirm();
		}
		break;
	}
}
