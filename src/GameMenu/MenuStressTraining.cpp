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
	m_layout.release();
	m_layout.initSceneMgr();
	ReleaseItemStr();
	MiniGameListBase& lists = MiniGameListBase::GetSingleton();

	if (path->isGo(0, -1))
	{
		lists.SetGameList("TrainingStress");
		for (int i = 0; i < 10; ++i)
			m_layout.m_unitCores[i].link = 1;
		m_layout.m_unitCores[0].flags = 0;
		m_nPage = PAGE_MINIGAMES;
	}
	if (path->isGo(1, -1))
	{
		if (m_layout.IsStateJump(UIT_OPENED))
			TrainingMenu::PlayVoice(TrainingMenu::VOICE_LEVELS);
		for (int i = 0; i < 6; ++i)
		{
			m_layout.m_unitCores[i].link = -1;
			m_layout.m_unitCores[i].flags = 0;
		}
		m_nPage = PAGE_LEVELS;
	}

	switch (m_nPage)
	{
	case PAGE_MINIGAMES:
		TrainingMenu::SetMiniGamePage(*this, 0, lists.GetNumMiniGames(std::string("Stress::1st")), 1,
				stMiniGameIconResFormat);
		break;
	case PAGE_LEVELS:
		TrainingMenu::SetLevelPage(*this);
		break;
	default:
		NM_ASSERT(0);
	}

	TrainingMenu::Build(*this);
	if (m_nPage == PAGE_LEVELS)
		TrainingMenu::ShowLevelRecords(*this, lists.GetMiniGame(0, (unsigned)m_nGame));
	// The next page's items fly in with no target: an opened one would be popped again.
	m_layout.reset();
	return 0;
}

int MenuStressTraining::Update()
{
	if (m_layout.IsStateJump(UIT_OPENED) || m_layout.IsStateJump(UIT_BACK))
		CreateMenuItemSceneNode(0);
	const int cursor = *UILayout::getPath()->active();
	switch (m_nPage)
	{
	case PAGE_MINIGAMES:
		m_nGame = cursor;
		break;
	case PAGE_LEVELS:
		m_nLevel = cursor;
		break;
	default:
		NM_ASSERT(0);
	}
	if (m_nPage == PAGE_LEVELS && m_layout.IsStateJump(UIT_CHOSEN))
	{
		TrainingMenu::ScheduleMusic(139);
		ReleaseItemStr();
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
