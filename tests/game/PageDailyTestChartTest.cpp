// The daily test's chart: the card of the scene style, the avatar's voice by the score,
// the show from the banner to the avatar and the title bar's button offered at its end.
#include "MenuFixture.h"

#include "GameMenu/PageDailyTestChart.h"

class DailyChartRun : public MenuFixture
{
protected:
	PageDailyTestChart& Open(int score, int grade)
	{
		PageDailyTestChart* page = new PageDailyTestChart;
		mMenu.reset(page);
		page->CreateMenuItemSceneNode(0);
		page->m_nChartFrame = 0;
		mTitleBar->setState(0);
		ChartData data = {0, 3, 1, score, grade};
		page->setScoreBoardData(&data);
		return *page;
	}
};

TEST_F(DailyChartRun, TheCardOfTheSceneStyle)
{
	struct Case
	{
		int style;
		const char* image;
	} cases[] = {{0, "exercise_complete_blue.png"}, {3, "exercise_complete_red.png"}, {4, "exercise_complete_yellow.png"},
		{5, "exercise_complete_yellow.png"}, {-1, "exercise_complete_blue.png"}, {6, "exercise_complete_blue.png"}};
	for (const Case& c : cases)
		EXPECT_NE(std::string::npos, std::string(PageDailyTestChart::CardImage(c.style)).find(c.image)) << c.style;
}

TEST_F(DailyChartRun, TheAvatarsVoiceByTheScore)
{
	struct Case
	{
		int total, girl, boy, anim;
	} cases[] = {{0, 124, 127, 14}, {398, 124, 127, 14}, {399, 122, 125, 19}, {798, 122, 125, 19}, {799, 123, 126, 18}};
	for (const Case& c : cases)
	{
		int anim = -1;
		EXPECT_EQ(c.girl, PageDailyTestChart::Voice(c.total, false, &anim)) << c.total;
		EXPECT_EQ(c.anim, anim) << c.total;
		EXPECT_EQ(c.boy, PageDailyTestChart::Voice(c.total, true, nullptr)) << c.total;
	}
}

TEST_F(DailyChartRun, TheShowEndsWithTheAvatarAndOffersConfirm)
{
	PageDailyTestChart& page = Open(500, 2);
	int frames = 0;
	for (; frames < 400 && mTitleBar->m_nButtonMask != 8; ++frames)
		EXPECT_EQ(-1, Frame());
	ASSERT_LT(frames, 400);
	// The banner landed with its sound, the rows arrived, the stamp rests, the voice waits.
	EXPECT_EQ(1, mSound.Count("Play 69 1"));
	EXPECT_EQ(1, mSound.Count("Play 54 1"));
	EXPECT_EQ(4, page.m_nRowsArrived);
	for (const PageDailyTestChart::Row& row : page.m_rows)
	{
		EXPECT_EQ(304, row.x);
		EXPECT_FLOAT_EQ(1.0f, row.alpha);
	}
	EXPECT_FLOAT_EQ(1.5f, page.m_fStampZoom);
	EXPECT_GE(mSound.Count("Play 45 1"), 1);
	EXPECT_TRUE(mSound.IsInDelayedPool(122));
	EXPECT_EQ(70, page.m_nAvatarDepth);
	// About 0.45 + 0.7 + 0.32 + 1.5 + 0.86 s at 33 ms a frame.
	EXPECT_GT(frames, 90);
	const PageTB::Button& confirm = mTitleBar->m_buttons[1];
	EXPECT_EQ(1, Tap(confirm.cx, confirm.cy));
}

TEST_F(DailyChartRun, CreatingTheChartAgainStartsTheShowOver)
{
	PageDailyTestChart& page = Open(100, 5);
	for (int i = 0; i < 40; ++i)
		Frame();
	EXPECT_TRUE(page.m_banner.done);
	page.CreateMenuItemSceneNode(0);
	EXPECT_FALSE(page.m_banner.done);
	EXPECT_EQ(-100, page.m_banner.y);
	EXPECT_EQ(-1, page.m_nChartFrame);
	EXPECT_EQ(-296, page.m_rows[0].x);
	EXPECT_EQ(-1196, page.m_rows[3].x);
}
