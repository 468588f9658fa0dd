/*
 * Lays out five cards, marks those that hold something unplayed, and turns input into a menu
 * result, a coach voice or the move to the catalogue state. The cards' data is refreshed whenever
 * the menu is entered, but the scene nodes are built once. Each update sets the title bar first,
 * lets the controller run, and then corrects the bar from the layout state the controller left.
 */
#include "GameMenu/MenuMain.h"

#include "GSManager.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "MiniGame/MiniGameServices.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Root.h"

// Both tables are indexed by card, in the order of the ITEM_ constants below.
const int MenuMain::kMainMenuItemStrID[MenuMain::ITEM_COUNT] = {0, 4, 8, 14, 13};
const int MenuMain::k_MenuMainIconID[MenuMain::ITEM_COUNT] = {14, 15, 16, 19, 28};

namespace
{
	enum { ITEM_WIDTH = 143, ITEM_HEIGHT = 126 };
	enum { ITEM_TESTS = 0, ITEM_TRAINING = 1, ITEM_CHARTS = 2, ITEM_OPTIONS = 3, ITEM_BONUS = 4 };
	enum { MODE_STRESS_TEST = 1, MODE_VISION_TEST = 2 };

	// A mode counts as new once it is unlocked and until its first play.
	bool NewMode(const PlayerRecord& r, int mode)
	{
		return r.GetGameModeUnlock(mode) && r.GetGameModePlayedCnt(mode) == 0;
	}
}

MenuMain::MenuMain()
{
	SetName("main");
}

MenuMain::~MenuMain() = default;

int MenuMain::CreateMenuItemSceneNode(int)
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->setState(0);
	m_titleId = TITLE;
	const PlayerRecord& record = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
	// Starts all false; charts and options are not set below, so they carry no new mark.
	bool isNew[ITEM_COUNT] = {};
	isNew[ITEM_TESTS] = NewMode(record, MODE_VISION_TEST) || NewMode(record, MODE_STRESS_TEST);
	isNew[ITEM_TRAINING] = !record.IsGamesPlayedInTrainByGameList("Brain", "")
			|| !record.IsGamesPlayedInTrainByGameList("TrainingStress", "");
	// While every bonus game is locked the card stays unmarked, since there is nothing to play
	// yet.
	isNew[ITEM_BONUS] = !record.IsGamesAllLockedInGameList("Bonus", "")
			&& !record.IsGamesPlayedInTrainByGameList("Bonus", "");
	m_layout.m_core.count = ITEM_COUNT;
	for (int i = 0; i < ITEM_COUNT; ++i)
	{
		UIUnitCore& r = m_layout.m_unitCores[i];
		r.link = i;
		r.flags = isNew[i] ? UNIT_NEW : 0;
		r.pulse = true;
		m_itemBgTex[i] = PageRes[PAGERES_CATEGORY_BG];
		m_itemTextId[i] = kMainMenuItemStrID[i];
		m_itemIconTex[i] = PageRes[k_MenuMainIconID[i]];
	}
	UILayout::setBasePos(0);
	m_layout.m_core.clickEnabled = true;
	// The scene manager doubles as the "already built" mark, so a second call skips building the
	// nodes again.
	if (!m_layout.m_core.smgr)
	{
		m_layout.initSceneMgr();
		m_layout.m_core.itemWidth = ITEM_WIDTH;
		m_layout.m_core.itemHeight = ITEM_HEIGHT;
		BuildMenuNode(false, true);
	}
	Init();
	return 0;
}

int MenuMain::Update()
{
	PageTB* titleBar = PageTB::msSingleton;
	if (titleBar)
		titleBar->setState(TITLE_BAR_MASK);
	const int result = UpdateController();
	const int state = m_layout.m_core.state;
	// Overrides the mask set above while the cards fly in or out.
	if (titleBar && (state == UIDS_ITEM_IN || state == UIDS_ITEM_OUT))
		titleBar->setState(-1);
	if (result != -1)
	{
		const bool male = MiniGameServices::IsMaleCoach();
		// The low byte is the card: a result of 0x0101 gives 1, the training card.
		switch (result & 0xFF)
		{
		case ITEM_TESTS:
			MiniGameServices::Play(male ? 75 : 74, 1);
			break;
		case ITEM_TRAINING:
			MiniGameServices::Play(male ? 83 : 82, 1);
			break;
		default:
			break;
		}
	}
	NMGame* game = Root::msSingleton ? Root::msSingleton->m_pGame : nullptr;
	const bool catalogue = titleBar && titleBar->m_nTouchedButton == CATALOGUE_BUTTON
			&& titleBar->m_nTouchPhase == PageTB::TOUCH_RELEASED;
	// m_bBackFromIGP survives the updates in which the release is still seen, and is cleared by
	// the first update without one; after that the button works again.
	if (catalogue)
	{
		// The release that closed the catalogue must not open it again.
		if (!game || !game->m_bBackFromIGP)
		{
			NMGame::removeLabels();
			GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_IGP));
		}
	}
	else if (game)
		game->m_bBackFromIGP = 0;
	return result;
}

void MenuMain::Paint()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->Paint(0);
}
