/*
 * Runs a three-page picker over the "Brain" minigame list: category, then minigame, then level.
 * The page path decides which page is built, and the page number kept here steers both the
 * building and the reading of cursors. A level taken on the last page is copied out as a name and
 * a level for the owner. The constructor selects the list on the shared MiniGameListBase, and the
 * later lookups rely on that selection.
 */
#include "GameMenu/MenuBrainTrainning.h"

#include "Common/Assert.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/TrainingMenu.h"
#include "GameMenu/UIPagePath.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"

const char* btMiniGameIconResFormat = "data/minigames/%s/icon.png";

MenuBrainTrainning::MenuBrainTrainning() : m_nChosenLevel(0), m_nCategory(0), m_nGame(0), m_nLevel(0), m_nPage(0)
{
	MiniGameListBase& lists = MiniGameListBase::GetSingleton();
	lists.SetGameList("Brain");
	m_layout.m_core.count = lists.GetNumCategories();
}

MenuBrainTrainning::~MenuBrainTrainning()
{
	ReleaseItemStr();
}

int MenuBrainTrainning::CreateMenuItemSceneNode(int)
{
	// Counts every category of the list.
	static const std::string trainName;
	UIPagePath* path = UILayout::getPath();
	TrainingMenu::StartBuild(*this);
	const PlayerRecord& record = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
	MiniGameListBase& lists = MiniGameListBase::GetSingleton();

	// When none of the three frame tests holds, m_nPage keeps its value and the same page is
	// filled again.
	if (path->isGo(0, -1))
	{
		for (int i = 0; i < 5; ++i)
		{
			m_layout.m_unitCores[i].link = 1;
			m_layout.m_unitCores[i].flags =
					record.IsGamesPlayedInTrainByGameList("Brain", lists.GetCategory((unsigned)i)) ? 0 : UNIT_NEW;
		}
		m_nPage = PAGE_CATEGORIES;
	}
	if (path->isGo(1, -1))
	{
		if (m_layout.IsStateJump(UIT_OPENED))
			TrainingMenu::PlayVoice(TrainingMenu::VOICE_MINIGAMES);
		TrainingMenu::EnterMiniGamePage(*this, 2);
		m_nPage = PAGE_MINIGAMES;
	}
	if (path->isGo(2, -1))
	{
		TrainingMenu::EnterLevelPage(*this);
		m_nPage = PAGE_LEVELS;
	}

	switch (m_nPage)
	{
	case PAGE_CATEGORIES:
		m_layout.m_core.count = lists.GetNumCategories(trainName);
		// Card data exists for five categories, so a longer list fills cards 0 to 4 only; card 2
		// gets text id 38.
		for (int i = 0; i < m_layout.m_core.count && i < 5; ++i)
		{
			m_itemBgTex[i] = PageRes[PAGERES_CATEGORY_BG + i];
			m_itemIconTex[i] = PageRes[PAGERES_CATEGORY_ICON + i];
			m_itemTextId[i] = 36 + i;
		}
		break;
	case PAGE_MINIGAMES:
		TrainingMenu::SetMiniGamePage(*this, m_nCategory, 6, 2, btMiniGameIconResFormat);
		break;
	case PAGE_LEVELS:
		TrainingMenu::SetLevelPage(*this);
		break;
	default:
		NM_ASSERT(0);
	}

	TrainingMenu::Build(*this, m_nPage == PAGE_LEVELS, lists.GetMiniGame(m_nCategory, (unsigned)m_nGame));
	return 0;
}

int MenuBrainTrainning::Update()
{
	int* const cursors[] = {&m_nCategory, &m_nGame, &m_nLevel};
	TrainingMenu::FollowPath(*this, m_nPage, cursors, 3);
	// The page test comes first, so TakeChoice runs on the level page only; category 2 passes 141.
	if (m_nPage == PAGE_LEVELS && TrainingMenu::TakeChoice(*this, 139 + m_nCategory))
	{
		m_strChosenGame = MiniGameListBase::GetSingleton().GetMiniGame(m_nCategory, (unsigned)m_nGame);
		m_nChosenLevel = m_nLevel;
	}
	return UpdateController();
}

void MenuBrainTrainning::Paint()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->PaintConfirm();
}
