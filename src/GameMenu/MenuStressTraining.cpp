/*
 * Runs a two-page picker over the stress minigames: the minigame, then its level. The page path
 * selects the page to build, and the update feeds the cursors back and copies out a taken level.
 * All lookups use category 0 of the list selected on the shared MiniGameListBase.
 */
#include "GameMenu/MenuStressTraining.h"

#include "Common/Assert.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/TrainingMenu.h"
#include "GameMenu/UIPagePath.h"
#include "MiniGameListBase.h"

const char* stMiniGameIconResFormat = "data/minigames/%s/icon.png";

MenuStressTraining::MenuStressTraining() : m_nChosenLevel(0), m_nGame(0), m_nLevel(0), m_nPage(0)
{
	MiniGameListBase& lists = MiniGameListBase::GetSingleton();
	lists.SetGameList("TrainingStress");
	m_layout.m_core.count = lists.GetNumMiniGames(0);
}

MenuStressTraining::~MenuStressTraining()
{
	ReleaseItemStr();
}

int MenuStressTraining::CreateMenuItemSceneNode(int)
{
	UIPagePath* path = UILayout::getPath();
	TrainingMenu::StartBuild(*this);
	MiniGameListBase& lists = MiniGameListBase::GetSingleton();

	if (path->isGo(0, -1))
	{
		// The list is selected again on entering, because other menus switch the same singleton to
		// their own lists.
		lists.SetGameList("TrainingStress");
		TrainingMenu::EnterMiniGamePage(*this, 1);
		m_nPage = PAGE_MINIGAMES;
	}
	if (path->isGo(1, -1))
	{
		TrainingMenu::EnterLevelPage(*this);
		m_nPage = PAGE_LEVELS;
	}

	switch (m_nPage)
	{
	case PAGE_MINIGAMES:
		// The third argument is counted from the list here, where the brain menu passes a fixed 6;
		// the 1 after it is the level page's frame.
		TrainingMenu::SetMiniGamePage(*this, 0, lists.GetNumMiniGames(std::string("Stress::1st")), 1,
				stMiniGameIconResFormat);
		break;
	case PAGE_LEVELS:
		TrainingMenu::SetLevelPage(*this);
		break;
	default:
		NM_ASSERT(0);
	}

	TrainingMenu::Build(*this, m_nPage == PAGE_LEVELS, lists.GetMiniGame(0, (unsigned)m_nGame));
	return 0;
}

int MenuStressTraining::Update()
{
	// In page order, so that m_nPage is the index of the page's own cursor.
	int* const cursors[] = {&m_nGame, &m_nLevel};
	TrainingMenu::FollowPath(*this, m_nPage, cursors, 2);
	if (m_nPage == PAGE_LEVELS && TrainingMenu::TakeChoice(*this, 139))
	{
		m_strChosenGame = MiniGameListBase::GetSingleton().GetMiniGame(0, (unsigned)m_nGame);
		m_nChosenLevel = m_nLevel;
	}
	return UpdateController();
}

void MenuStressTraining::Paint()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->PaintConfirm();
}
