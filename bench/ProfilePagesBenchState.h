// The profile, coach, chart, rank and unlock pages for the bench: a state that owns one
// page, opened as its owner opens it, and updates and paints it every frame.
#ifndef CORTEX_BENCH_PROFILEPAGESBENCHSTATE_H
#define CORTEX_BENCH_PROFILEPAGESBENCHSTATE_H

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "GameMenu/PageBrainCharts.h"
#include "GameMenu/PageChangeCoach.h"
#include "GameMenu/PageProfile.h"
#include "GameMenu/PageRank.h"
#include "GameMenu/PageUnlock.h"
#include "GameMenu/UIPagePath.h"
#include "GameState/GameState.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"

#include <memory>
#include <string>

// Lends the interface a navigation path of its own while the page lives. The constructor puts
// m_path in the shared UILayout::mpUIPagePath before it builds the page, and the destructor gives
// the earlier path back. Every branch sets m_page, so Update and Paint use it without a null test.
class ProfilePagesBenchState : public GameState
{
public:
	explicit ProfilePagesBenchState(const std::string& key) : GameState(GS_LANGUAGE_SELECTION), m_key(key)
	{
		m_path.setReset(true);
		m_path.reset();
		m_previousPath = UILayout::mpUIPagePath;
		UILayout::mpUIPagePath = &m_path;
		if (key == "profiles:brain" || key == "profiles:stats")
		{
			PlayerRecord& r = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
			for (int t = 0; t < 10; ++t)
			{
				// The level is 20 + 7t + c: 20 to 24 in the first test, 83 to 87 in the tenth. The
				// writes go into the current player's own record and outlast this state.
				for (int c = 0; c < 5; ++c)
					r.brainTestRecord.SetGameLevel(c, 20 + 7 * t + c);
				++r.brainTestRecord.nTestCnt;
			}
			m_path.push(0, true, 0);
			// Both keys build the same page; only this second entry on the path differs.
			m_path.push(key == "profiles:brain" ? 1 : 4, true, 0);
			PageBrainCharts* page = new PageBrainCharts;
			page->CreateMenuItemSceneNode(0);
			m_page.reset(page);
		}
		else if (key == "profiles:rank")
			m_page = std::make_unique<PageRank>(12, 10, 1);
		else if (key == "profiles:unlock")
		{
			MiniGameListBase& lists = MiniGameListBase::GetSingleton();
			lists.SetGameList("Brain");
			PageUnlock* page = new PageUnlock;
			page->Initialize(lists.GetMiniGame(0, 0u), lists.GetMiniGame(1, 0u), lists.GetMiniGame(2, 0u),
					lists.GetMiniGame(3, 0u), lists.GetMiniGame(4, 0u));
			m_page.reset(page);
		}
		else if (key == "profiles:coach")
		{
			PageChangeCoach* page = new PageChangeCoach;
			page->Init();
			m_page.reset(page);
		}
		else
		{
			PageProfile* page = new PageProfile;
			page->Init();
			if (key == "profiles:edit")
			{
				// Set after Init, so that Init cannot overwrite these two values.
				page->m_nPage = PageProfile::PROFILE_EDIT;
				page->m_nEditTab = PageProfile::EDIT_TAB_HAIR;
			}
			m_page.reset(page);
		}
	}
	~ProfilePagesBenchState() override
	{
		// The page goes first, while the shared pointer still leads to m_path. Left to its
		// member's destructor, it would go after the old path was back.
		m_page.reset();
		UILayout::mpUIPagePath = m_previousPath;
	}
	void Update() override { m_page->Update(); }
	void Paint() override
	{
		const bool menu = m_key == "profiles:brain" || m_key == "profiles:stats";
		if (menu)
		{
			m_page->DrawBackGround();
			m_page->DrawUIU();
		}
		m_page->Paint();
		// Drawn last, so the coach lies over the chart pages.
		if (menu)
			CoachManager::GetSingleton().Render();
	}

private:
	std::string m_key;
	UIPagePath m_path;
	UIPagePath* m_previousPath;
	std::unique_ptr<GameMenu> m_page;
};

#endif
