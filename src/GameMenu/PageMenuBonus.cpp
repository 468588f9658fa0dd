/*
 * Builds the menu of bonus games from the current player's record and notes which one is chosen.
 * CreateMenuItemSceneNode fills in each card's flags, textures and label, has the base class build
 * the nodes, then writes the best results into the finished units. Update turns the controller's
 * card index into a game and stores it in m_launch for the owner to read.
 */
#include "GameMenu/PageMenuBonus.h"

#include "GameMenu/PageTB.h"
#include "GameMenu/UIUDef.h"
#include "GameMenu/UIUnit.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGameListBase.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"

const char* const PageMenuBonus::mBGTex[PageMenuBonus::BG_COUNT] = {
	"data/menu/og_bggrey.png",
	"data/menu/bgmask.png",
	"data/menu/bgblue.png",
	"data/menu/bggreen.png",
	"data/menu/bgpurple.png",
	"data/menu/bgred.png",
	"data/menu/bgyellow.png",
	"data/menu/bgautumn.png",
	"data/menu/og_bggrey.png",
	"data/menu/og_bgblue.png",
	"data/menu/og_bgred.png",
	"data/menu/og_bgyellow.png",
	"data/menu/og_bggreen.png",
	"data/menu/og_bgpurple.png",
};

// Entries 0 to 2 follow the order of k_Games; entry 3 is the lock.
const char* const PageMenuBonus::mIconTex[PageMenuBonus::ICON_COUNT] = {
	"data/minigames/crazydrive/icon.png",
	"data/minigames/crazycatch/icon.png",
	"data/minigames/crazyninja/icon.png",
	"data/menu/icon_lock.png",
};

namespace
{
	enum { ITEM_WIDTH = 143, ITEM_HEIGHT = 126 };
	const int k_LabelId[PageMenuBonus::GAME_COUNT] = {149, 148, 147};
	// The card index reads this table, k_LabelId and k_Code alike, so their orders must agree:
	// card 0 is CrazyDrive with code 3. The "Bonus" list must keep this order too, as the lock
	// flags come from it and the best results from here.
	const char* const k_Games[PageMenuBonus::GAME_COUNT] = {"CrazyDrive", "CrazyCatch", "CrazyNinja"};
	//! The code of each item's game.
	const int k_Code[PageMenuBonus::GAME_COUNT] = {3, 2, 1};
}

PageMenuBonus::PageMenuBonus() : m_bonusCode(0)
{
	SetName("test");
}

PageMenuBonus::~PageMenuBonus()
{
	ReleaseItemStr();
}

int PageMenuBonus::CreateMenuItemSceneNode(int)
{
	MiniGameListBase& lists = MiniGameListBase::GetSingleton();
	lists.SetGameList("Bonus");
	m_layout.release();
	m_layout.initSceneMgr();
	ReleaseItemStr();

	m_bonusCode = 0;
	for (int i = 0; i < 5; ++i)
		m_layout.m_unitCores[i].link = -1;
	m_layout.m_core.count = GAME_COUNT;
	const PlayerRecord& record = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
	const int style = GetMenuColorStyle();
	for (int i = 0; i < GAME_COUNT; ++i)
	{
		m_itemTextId[i] = k_LabelId[i];
		const std::string name = lists.GetMiniGame(i);
		UIUnitCore& r = m_layout.m_unitCores[i];
		r.flags = 0;
		if (!record.GetMiniGameUnlock(name))
		{
			r.flags = UNIT_LOCKED;
			m_itemBgTex[i] = mBGTex[0];
			m_itemIconTex[i] = mIconTex[3];
			m_itemTextId[i] = TEXT_LOCKED;
			continue;
		}
		if (record.GetMiniPlayedCntInTraining(name) == 0)
			r.flags = UNIT_NEW;
		m_itemBgTex[i] = mBGTex[style + 2];
		m_itemIconTex[i] = mIconTex[i];
	}

	m_titleId = TITLE;
	m_layout.m_core.itemWidth = ITEM_WIDTH;
	m_layout.m_core.itemHeight = ITEM_HEIGHT;
	BuildMenuNode(false, true);
	Init();

	// This has to follow BuildMenuNode, because the layout was released above and the badges go
	// into its new units.
	for (int i = 0; i < GAME_COUNT; ++i)
	{
		// An unlocked game with a best of 0 shows 200, while a locked one keeps the value read.
		int best = record.GetMiniGameHighestRecord(k_Games[i], 0);
		if (record.GetMiniGameUnlock(k_Games[i]) && best < LEAST_RECORD)
			best = LEAST_RECORD;
		if (UIUIcon* unit = static_cast<UIUIcon*>(m_layout.m_pUnits[i]))
			unit->m_badge = best;
	}
	return 0;
}

int PageMenuBonus::Update()
{
	const int result = UpdateController();
	// Other results pass through and leave the last choice as it was.
	if (result >= 0 && result < GAME_COUNT)
	{
		m_bonusCode = k_Code[result];
		m_bonusGame = k_Games[result];
		MiniGameDatabase& db = MiniGameDatabase::GetSingleton();
		m_launch.name = db.GetMiniGame((unsigned)db.GetMiniGameIdx(m_bonusGame));
		m_launch.value = 0;
		NMGame::removeLabels();
	}
	return result;
}

void PageMenuBonus::Paint()
{
	if (!PageTB::msSingleton)
		return;
	PageTB::msSingleton->Paint(0);
	PageTB::msSingleton->PaintConfirm();
}
