// The history charts' data and motion (tests packed from the left, the average, bars,
// month graphs and titles, the statistics rows' drag and spring) and the main menu's
// options page (volumes shown and switched, reorientation saved), on the real driver.
#include "MenuFixture.h"

#include "Calendar.h"
#include "GameMenu/PageBrainCharts.h"
#include "GameMenu/PageOptions.h"
#include "GameMenu/UIUnit.h"
#include "Lang.h"
#include "PlayerFiles.h"

#include <cwchar>

namespace
{
	//! Brain tests with the given levels of the five categories, oldest first.
	BrainTestRecord Tests(const std::vector<std::array<int, 5>>& levels)
	{
		BrainTestRecord r{};
		for (const auto& test : levels)
		{
			for (int c = 0; c < 5; ++c)
				r.SetGameLevel(c, test[c]);
			++r.nTestCnt;
		}
		return r;
	}
}

TEST(ChartData, ThreeTestsArePackedFromTheLeftAndAveraged)
{
	ChartHistory charts[PageBrainCharts::CHART_COUNT];
	int levels[5];
	PageBrainCharts::FillBrainCharts(Tests({{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}, {50, 51, 52, 53, 54}}), charts, levels);
	EXPECT_EQ(1, charts[0].values[0]);
	EXPECT_EQ(10, charts[0].values[1]);
	EXPECT_EQ(50, charts[0].values[2]);
	EXPECT_EQ(-1, charts[0].values[3]);
	EXPECT_EQ(54, charts[4].values[2]);
	EXPECT_EQ(3, charts[5].values[0]);
	EXPECT_EQ(52, charts[5].values[2]);
	EXPECT_EQ(-1, charts[5].values[3]);
	EXPECT_EQ(50, levels[0]);
	EXPECT_EQ(54, levels[4]);
	EXPECT_EQ(-1, charts[0].growth);
	// Without a test a category's bar stands empty at 0.
	PageBrainCharts::FillBrainCharts(Tests({}), charts, levels);
	EXPECT_EQ(0, levels[2]);
	EXPECT_EQ(-1, charts[0].values[0]);
}

TEST(ChartData, ABarOfLevelHundredNeedsThirtyFourFrames)
{
	int growth = 0, frames = 0;
	while (true)
	{
		growth += 3;
		++frames;
		if (100 < growth)
			break;
	}
	EXPECT_EQ(34, frames);
	EXPECT_EQ(99, PageBrainCharts::BarValue(100, 99));
	EXPECT_EQ(100, PageBrainCharts::BarValue(100, 102));
	EXPECT_EQ(0, PageBrainCharts::BarValue(0, 3));
}

TEST(ChartData, MonthsKeepTheirDaysAndShortTitles)
{
	MonthRecordGroup g;
	g.InsertRecord(40, CCalendarDate{2026, 3, 5});
	g.InsertRecord(60, CCalendarDate{2026, 3, 9});
	g.InsertRecord(20, CCalendarDate{2026, 4, 1});
	ChartHistory charts[PageBrainCharts::CHART_COUNT];
	wchar_t titles[12][PageBrainCharts::MONTH_TITLE];
	ASSERT_EQ(2, PageBrainCharts::FillMonthCharts(g, charts, titles));
	EXPECT_EQ(20, charts[0].values[0]);  // the newest month first
	EXPECT_EQ(40, charts[1].values[4]);
	EXPECT_EQ(60, charts[1].values[8]);
	EXPECT_EQ(-1, charts[1].values[5]);
	EXPECT_EQ(1, PageBrainCharts::GraphLines(charts[1], 31)) << "days 5 and 9 draw one line";
	EXPECT_EQ(0, PageBrainCharts::GraphLines(charts[0], 31));
	// Without text tables the month name is empty; a title never runs past its buffer.
	wchar_t title[PageBrainCharts::MONTH_TITLE];
	PageBrainCharts::MonthTitle(3, 2026, title);
	EXPECT_LT(std::wcslen(title), size_t(PageBrainCharts::MONTH_TITLE));
	EXPECT_NE(nullptr, std::wcsstr(title, L"2026"));
}

TEST(ChartData, ChartTipsNeverReachTheCachedTexts)
{
	EXPECT_EQ(1102, PageBrainCharts::TipOf(PageBrainCharts::CHART_PAGE_BRAIN, 0));
	EXPECT_EQ(1128, PageBrainCharts::TipOf(PageBrainCharts::CHART_PAGE_STRESS, 6));
	EXPECT_EQ(-1, PageBrainCharts::TipOf(PageBrainCharts::CHART_PAGE_STRESS, 7));
	EXPECT_EQ(-1, PageBrainCharts::TipOf(PageBrainCharts::CHART_PAGE_VISION, 8));
	EXPECT_EQ(1128, PageBrainCharts::TipOf(PageBrainCharts::CHART_PAGE_VISION, 7));
	EXPECT_EQ(-1, PageBrainCharts::TipOf(PageBrainCharts::CHART_PAGE_MAIN, 0));
}

class ChartPages : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		// The navigator's arrows and plate, the bars, the points and the statistics panel.
		std::vector<Box> arrows(34, Box{4, 4, kGrey, false});
		arrows[0] = arrows[1] = Box{44, 44, kRed, true};
		arrows[2] = Box{104, 40, kGrey, true};
		WriteSheet("menu/ui_arrow", arrows);
		for (const char* colour : {"blue", "green", "purple", "red", "yellow"})
			std::filesystem::copy_file(mDir / "data/menu/ui_arrow.png", mDir / (std::string("data/menu/ui_arrow_") + colour + ".png"));
		WriteSheet("menu/post", std::vector<Box>(5, Box{20, 1, kRed, false}));
		WriteSheet("menu/point", std::vector<Box>(5, Box{6, 6, kRed, false}));
		WriteSheet("menu/ts_brainchart", std::vector<Box>(8, Box{40, 20, kGrey, false}));
		SpriteImage card(300, 176);
		card.FillRect(0, 0, 300, 176, kBlue);
		for (const char* name : {"totalscore", "logic", "math", "memory", "focus", "visual", "average"})
			WritePng(std::string("menu/braincharts_") + name + ".png", card);
		WritePng("menu/stresscharts.png", card);
	}
	void Open(int frame)
	{
		mPath.reset();
		mPath.push(0, true, 0);
		if (frame != 0)
			mPath.push(frame, true, 0);
		auto* page = new PageBrainCharts;
		mMenu.reset(page);
		page->CreateMenuItemSceneNode(0);
	}
	PageBrainCharts& Page() { return static_cast<PageBrainCharts&>(*mMenu); }
	void Finger(int x, int y0, int y1)
	{
		TouchPad::tp_old_state_ = {(unsigned short)x, (unsigned short)y0, 1};
		TouchPad::tp_state_ = {(unsigned short)x, (unsigned short)y1, 1};
		TouchPad::s_nTouchPadState = TPS_HELD;
		TouchPad::s_TouchMoved = true;
	}
	void Lift()
	{
		TouchPad::tp_old_state_ = TouchPad::tp_state_;
		TouchPad::tp_state_.down = 0;
		TouchPad::s_nTouchPadState = TPS_IDLE;
		TouchPad::s_TouchMoved = false;
	}
};

TEST_F(ChartPages, WithoutStressRecordsOneItemIsTitledWithTodaysMonth)
{
	Open(PageBrainCharts::CHART_PAGE_STRESS);
	EXPECT_EQ(PageBrainCharts::CHART_PAGE_STRESS, Page().m_nChartPage);
	EXPECT_EQ(0, Page().m_nMonthCount);
	EXPECT_EQ(1, Page().m_layout.m_core.count);
	EXPECT_EQ(31, Page().m_nHistoryLen);
	Frame();
	auto* nav = static_cast<UIUNavigator*>(Page().m_layout.m_pUnits[UILayout::NAVIGATOR_UNIT]);
	ASSERT_NE(nullptr, nav);
	const CCalendarDate today = CCalendar::GetDate();
	wchar_t expected[PageBrainCharts::MONTH_TITLE];
	PageBrainCharts::MonthTitle(today.month, today.year, expected);
	EXPECT_EQ(std::wstring(expected), nav->GetCaption());
}

TEST_F(ChartPages, StatisticsRowsDragOnlyInsideThePanelAndSpringBackTwoPixelsAMillisecond)
{
	Open(PageBrainCharts::CHART_PAGE_STATS);
	PageBrainCharts& page = Page();
	EXPECT_EQ(PageBrainCharts::CHART_PAGE_STATS, page.m_nChartPage);
	// Outside x 128..527, y 115..369 nothing scrolls.
	for (const auto& p : {std::pair<int, int>{127, 200}, {528, 200}, {300, 114}, {300, 370}})
	{
		Finger(p.first, p.second + 40, p.second);
		page.UpdateStatsScroll(33);
		EXPECT_EQ(0, page.m_nStatsScroll) << p.first << "," << p.second;
	}
	Finger(300, 200, 240);
	page.UpdateStatsScroll(33);
	EXPECT_EQ(20, page.m_nStatsScroll);  // (0 + 40) / 2
	Lift();
	page.UpdateStatsScroll(5);
	EXPECT_EQ(10, page.m_nStatsScroll);
	page.UpdateStatsScroll(5);
	EXPECT_EQ(0, page.m_nStatsScroll);
	page.m_nStatsScroll = -600;
	page.UpdateStatsScroll(10);
	EXPECT_EQ(-580, page.m_nStatsScroll);
	page.UpdateStatsScroll(33);
	EXPECT_EQ(-560, page.m_nStatsScroll);
	page.m_nStatsScroll = -300;
	page.UpdateStatsScroll(33);
	EXPECT_EQ(-300, page.m_nStatsScroll) << "between the ends the rows stay";
}

TEST_F(ChartPages, TheBrainBarsGrowThreeAFrameWhileTheirItemIsShown)
{
	PlayerRecord& record = mPlayers->GetCurPlayer()->GetPlayerRecord();
	record.brainTestRecord = Tests({{0, 100, 20, 30, 40}});
	Open(PageBrainCharts::CHART_PAGE_BRAIN);
	EXPECT_EQ(100, Page().m_anLevel[1]);
	int frames = 0;
	while (!Page().m_bBarsDone && frames < 200)
	{
		Frame();
		++frames;
	}
	EXPECT_TRUE(Page().m_bBarsDone);
	EXPECT_EQ(102, Page().m_nBarGrowth);
	EXPECT_EQ(0, mSound.Count("Play 60 1") == 0) << "the rising sound played";
	EXPECT_GE(mSound.Count("Stop 60"), 1);
}

class MainOptions : public MenuFixture
{
protected:
	PlayerRecord& Record() { return mPlayers->GetCurPlayer()->GetPlayerRecord(); }
	PageOptions& Open()
	{
		mPath.reset();
		mPath.push(0, true, 0);
		auto* page = new PageOptions;
		mMenu.reset(page);
		UILayout::setBasePos(0);
		page->CreateMenuItemSceneNode(0);
		Settle();
		return *page;
	}
	UIUIcon* Unit(int n) { return static_cast<UIUIcon*>(mMenu->m_layout.m_pUnits[n]); }
	void TapItem(int i)
	{
		*mPath.active() = i;
		Settle();
		const irr::core::position2d<int> p = ItemAt(i);
		Tap(p.X, p.Y);
	}
};

TEST_F(MainOptions, AVolumeOfZeroShowsOneAndTwoTapsRestoreIt)
{
	Record().nMusicVolume = 0;
	Record().nSoundEffectVolume = 40;
	PageOptions& page = Open();
	EXPECT_EQ(59, page.m_titleId);
	EXPECT_EQ(6, page.m_layout.m_core.count);
	EXPECT_EQ(3, page.m_layout.m_unitCores[2].link);
	EXPECT_EQ(-2, page.m_layout.m_unitCores[5].link);
	EXPECT_EQ(1, Unit(0)->m_sliderValue);
	EXPECT_EQ(1, Record().nMusicVolume);
	TapItem(1);
	EXPECT_EQ(-40, Record().nSoundEffectVolume);
	EXPECT_EQ(0, mSound.effects);
	TapItem(1);
	EXPECT_EQ(40, Record().nSoundEffectVolume);
	EXPECT_EQ(40, mSound.effects);
}

TEST_F(MainOptions, EachReorientationChangeSavesTheSettings)
{
	Open();
	const std::filesystem::path settings = mDir / "docs" / NMPlayerMgr::GlobalSaveFileName;
	TapItem(5);
	ASSERT_TRUE(std::filesystem::exists(settings));
	EXPECT_TRUE(mPlayers->m_bReorientation);
	const std::vector<unsigned char> on = playertest::ReadBytes(settings);
	TapItem(5);
	EXPECT_FALSE(mPlayers->m_bReorientation);
	EXPECT_NE(on, playertest::ReadBytes(settings));
}
