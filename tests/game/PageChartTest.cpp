// A training's chart on the real driver: the panel slides in, the rows fade in, the total
// counts up by its digit count and keeps its width, a tap completes the count, the stamp
// falls and the show is complete; the music of the grade.
#include "MenuFixture.h"

#include "GameMenu/PageChart.h"
#include "PageSheets.h"

namespace
{
	const irr::u32 kZero = 0xFF20C020, kNine = 0xFFC0C020, kOther = 0xFF606060;
}

class TrainingChartRun : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		using pagesheets::Box;
		// 0 and 18 the panel (left dark), 1-10 the digits 0-9, 11-17 the stamps.
		std::vector<Box> frames(19, Box{10, 14, kOther});
		frames[0] = frames[18] = {4, 4, 0xFF101010};
		frames[1] = {10, 14, kZero};
		frames[10] = {10, 14, kNine};
		std::string error;
		ASSERT_TRUE(pagesheets::Write(mDir / "data", "menu/tr_brainchart", frames, {}, error)) << error;
	}

	PageChart& Open(int total, int grade)
	{
		PageChart* page = new PageChart;
		mMenu.reset(page);
		page->CreateMenuItemSceneNode(0);
		ChartData data = {0, 7, 3, total, grade};
		page->setScoreBoardData(&data);
		return *page;
	}

	//! Frames until the count started (step 3; a frame paints after its update).
	void RunToTheCount(PageChart& page)
	{
		for (int i = 0; i < 200 && page.m_nShowPhase < 3; ++i)
			Frame();
		ASSERT_GE(page.m_nShowPhase, 3);
	}

	//! The digit drawn at place p of the number (p = 19 x (digits / 2) - 19 x i).
	static Rgba DigitAt(int p) { return Design((int)(304 + 122.4f + 1.5f * (float)p), 179); }
	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
	static Rgba Colour(irr::u32 c) { return Rgba((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255); }
};

TEST_F(TrainingChartRun, ThePanelSlidesTheRowsFadeThenTheCountStarts)
{
	PageChart& page = Open(0, 2);
	for (int i = 0; i < 19; ++i)
		Frame();
	EXPECT_EQ(-30, page.m_nSlide);
	EXPECT_EQ(0, page.m_nShowPhase);
	Frame();
	EXPECT_EQ(0, page.m_nSlide);
	// A row takes 0.625 s: 19 frames of 33 ms.
	for (int i = 0; i < 17; ++i)
		Frame();
	EXPECT_EQ(0, page.m_nShowPhase);
	Frame();
	EXPECT_EQ(1, page.m_nShowPhase);
	// A tap during the rows does nothing.
	Tap(400, 200);
	EXPECT_EQ(1, page.m_nShowPhase);
	EXPECT_EQ(1, mSound.Count("StopLooping"));
}

TEST_F(TrainingChartRun, ATotalOfZeroDrawsOneZeroAndGoesStraightToTheStamp)
{
	PageChart& page = Open(0, 2);
	RunToTheCount(page);
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	page.Paint();
	EXPECT_EQ(Colour(kZero), DigitAt(0));
	EXPECT_EQ(Rgba(0, 0, 0, 255), DigitAt(19));
	driver->endScene();
	EXPECT_EQ(4, page.m_nShowPhase);
	EXPECT_FALSE(page.IsShowComplete());
	for (int i = 0; i < 30 && !page.IsShowComplete(); ++i)
		Frame();
	EXPECT_TRUE(page.IsShowComplete());
	EXPECT_EQ(1.5f, page.m_fScale);
	EXPECT_GE(mSound.Count("Play 45 1"), 1);
}

TEST_F(TrainingChartRun, NinetyNineCountsToNinetyEightThenShowsDoubleZeroThenNinetyNine)
{
	PageChart& page = Open(99, 5);
	RunToTheCount(page);
	std::vector<int> shown;
	for (int i = 0; i < 60 && page.m_nShowPhase == 3; ++i)
	{
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		page.Paint();
		shown.push_back(page.m_nShownTotal);
		if (page.m_nShownTotal == 100)
		{
			EXPECT_EQ(Colour(kZero), DigitAt(0));
			EXPECT_EQ(Colour(kZero), DigitAt(19));
		}
		driver->endScene();
	}
	ASSERT_GE(shown.size(), 3u);
	for (std::size_t i = 1; i + 1 < shown.size(); ++i)
		EXPECT_EQ(shown[i - 1] + 2, shown[i]) << i;
	EXPECT_EQ(98, shown[shown.size() - 3]);
	EXPECT_EQ(100, shown[shown.size() - 2]);
	EXPECT_EQ(99, shown.back());
	EXPECT_GE(mSound.Count("Play 60 1"), 49);
	EXPECT_GE(mSound.Count("Stop 60"), 1);
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	page.Paint();
	EXPECT_EQ(Colour(kNine), DigitAt(0));
	EXPECT_EQ(Colour(kNine), DigitAt(19));
	driver->endScene();
}

TEST_F(TrainingChartRun, ATapDuringTheCountCompletesIt)
{
	PageChart& page = Open(750, 1);
	RunToTheCount(page);
	Frame();
	EXPECT_EQ(3, page.m_nShowPhase);
	EXPECT_LT(page.m_nShownTotal, 750);
	Tap(400, 200);
	EXPECT_EQ(4, page.m_nShowPhase);
	EXPECT_EQ(750, page.m_nShownTotal);
}

TEST_F(TrainingChartRun, TheMusicOfTheGrade)
{
	const int cases[][2] = {{0, 149}, {3, 149}, {4, 135}, {6, 135}, {7, -1}, {-1, -1}};
	for (const auto& c : cases)
		EXPECT_EQ(c[1], PageChart::Music(c[0])) << c[0];
	Open(100, 4);
	Frame();
	EXPECT_TRUE(mSound.IsInDelayedPool(135));
}
