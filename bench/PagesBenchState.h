// The pages between the minigames for the bench: a state that owns one page (the loading
// screen, the question box, the progress screen, a daily test's chart or result page, the
// coach's question, a training's chart), updates and paints it every frame as its mode does.
#ifndef CORTEX_BENCH_PAGESBENCHSTATE_H
#define CORTEX_BENCH_PAGESBENCHSTATE_H

#include "3D/CoachManager.h"
#include "GameMenu/PageBrain.h"
#include "GameMenu/PageChart.h"
#include "GameMenu/PageCoachTips.h"
#include "GameMenu/PageTips.h"
#include "GameMenu/PageDTStress.h"
#include "GameMenu/PageDTVision.h"
#include "GameMenu/PageDTProgress.h"
#include "GameMenu/PageDailyTestChart.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageLoading.h"
#include "GameState/GameState.h"

#include <memory>
#include <string>

// Builds one page from a key, fills it with fixed figures, and drives it through the Update and
// Paint calls a game state gets. One of four owning pointers is set, and both methods test each in
// turn, so a key without a branch gives a state that does nothing. The text box of the coach's
// question is different: it belongs to CoachManager and is only borrowed.
class PagesBenchState : public GameState
{
public:
	// A new page needs a branch here and a row with the same key, prefix included, in AllScreens
	// of game_bench.cpp.
	explicit PagesBenchState(const std::string& key) : GameState(GS_LANGUAGE_SELECTION)
	{
		if (key == "page:loading")
		{
			m_loading = std::make_unique<PageLoading>();
			m_loading->Setup(PageLoading::PAGE_LOADING_BRAIN, 20);
		}
		else if (key == "page:dialog")
		{
			m_dialog = std::make_unique<PageDialogBox>();
			m_dialog->CreateMenuItemSceneNode(0);
			m_dialog->Open(0, 364, 201, 202);
		}
		else if (key == "page:stress")
		{
			// A typed pointer holds the page until it is set up, because m_page keeps it as a
			// plain GameMenu.
			PageDTStress* page = new PageDTStress;
			page->CreateMenuItemSceneNode(0);
			page->SetupResultShow(1800);
			m_page.reset(page);
		}
		else if (key == "page:vision")
		{
			PageDTVision* page = new PageDTVision;
			page->CreateMenuItemSceneNode(0);
			page->SetupResultShow(3200);
			m_page.reset(page);
		}
		else if (key == "page:progress")
		{
			m_progress = std::make_unique<PageDTProgress>();
			m_progress->m_strMiniGameName = "PushOver";
			m_progress->m_nGameIndex = 1;
		}
		else if (key == "page:chart")
		{
			PageDailyTestChart* page = new PageDailyTestChart;
			page->CreateMenuItemSceneNode(0);
			page->m_nChartFrame = 0;
			ChartData data = {0, 8, 2, 620, 2};
			page->setScoreBoardData(&data);
			m_page.reset(page);
		}
		else if (key == "page:coach")
		{
			PageCoachTips* page = new PageCoachTips;
			page->CreateMenuItemSceneNode(0);
			m_page.reset(page);
			if (CoachManager::msSingleton && CoachManager::msSingleton->m_pPageTips)
			{
				m_tips = CoachManager::msSingleton->m_pPageTips;
				CoachManager::msSingleton->m_bRender = true;
				tagTipsData question;
				// Slots 2, 4 and 5 get texts below; the others keep what Clear leaves in them.
				question.Clear();
				question.textId[2] = 243; // "Do you think you have a good memory?"
				question.textId[4] = 556; // "Yes"
				question.textId[5] = 557; // "No"
				m_tips->pushText(-1, false, 1);
				m_tips->pushText(question);
			}
		}
		else if (key == "page:training_chart")
		{
			PageChart* page = new PageChart;
			page->CreateMenuItemSceneNode(0);
			ChartData data = {0, 8, 2, 620, 2};
			page->setScoreBoardData(&data);
			m_page.reset(page);
		}
		else if (key == "page:brain")
		{
			PageBrain* page = new PageBrain;
			page->CreateMenuItemSceneNode(0);
			tagDailyTestDataEvaluation data = {};
			data.nHasLast = 1;
			data.nCurrent = 72;
			data.nLast = 64;
			page->SetTestData(data);
			m_page.reset(page);
		}
	}
	~PagesBenchState() override
	{
		if (m_loading)
			m_loading->Reset();
	}
	void Update() override
	{
		if (m_loading)
		{
			// The step runs from 0 to 20 and wraps, 20 giving 21 % 21 = 0, so it keeps moving
			// however many frames are run. It is a static of PageLoading and carries on from its
			// earlier value.
			PageLoading::s_loadStep = (PageLoading::s_loadStep + 1) % 21;
			m_loading->Update(PageLoading::s_loadStep);
		}
		if (m_dialog)
			m_dialog->Update();
		if (m_progress)
			m_progress->Update();
		if (m_page)
			m_page->Update();
		if (m_tips)
			m_tips->Update();
	}
	void Paint() override
	{
		if (m_loading)
			m_loading->Paint();
		if (m_dialog)
			m_dialog->Paint();
		if (m_progress)
			m_progress->Paint();
		if (m_page)
		{
			// The coach's page draws the menu background itself, as its mode leaves it to.
			if (!dynamic_cast<PageCoachTips*>(m_page.get()))
				m_page->DrawBackGround();
			m_page->Paint();
		}
	}

private:
	std::unique_ptr<PageLoading> m_loading;
	std::unique_ptr<PageDialogBox> m_dialog;
	std::unique_ptr<PageDTProgress> m_progress;
	// Destroyed through the base type, which relies on GameMenu having a virtual destructor.
	std::unique_ptr<GameMenu> m_page;
	// Not owned, so not deleted here. It stays null without a coach manager or its tips page, and
	// then no question is pushed.
	PageTips* m_tips = nullptr;
};

#endif
