// The brain test's result page: its four show stages at a steady frame rate, the music
// of a rise or a fall, the rolling number with its rank sound, the clouds and thunder
// after a fall, the title bar offered only once the number stopped, and the earlier
// capacity's digits on the real driver.
#include "MenuFixture.h"

#include "Common/AnimObject2D.h"
#include "GameMenu/PageBrain.h"
#include "GameMenu/PageTips.h"
#include "PageSheets.h"

namespace
{
	const irr::u32 kDigit = 0xFF20C020, kSign = 0xFFC0C020;
}

class BrainPageRun : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		using pagesheets::Box;
		std::string error;
		const std::filesystem::path data = mDir / "data";
		ASSERT_TRUE(pagesheets::Write(data, "menu/brain", std::vector<Box>(5, Box{20, 20, kBlue}), {{{0, 2}, {4, 2}}}, error)) << error;
		std::vector<Box> number(11, Box{10, 14, kDigit});
		number[10] = {10, 14, kSign};
		ASSERT_TRUE(pagesheets::Write(data, "menu/font_brainnum", number, {}, error)) << error;
		std::filesystem::copy_file(mDir / "data/menu/font_brainnum.png", mDir / "data/menu/font_brainnum_black.png");
		std::vector<Box> rolling(43, Box{10, 14, kDigit});
		rolling[5] = {10, 14, kSign};
		std::vector<pagesheets::Anim> anims(11, pagesheets::Anim{{0, 1}});
		anims[10] = {{33, 1}, {34, 1}};
		ASSERT_TRUE(pagesheets::Write(data, "2d/font_motionblur", rolling, anims, error)) << error;
		ASSERT_TRUE(pagesheets::Write(data, "2d/blackclouds", {{40, 20, kGrey}, {40, 20, kGrey}}, {{{0, 1}}, {{1, 1}}}, error))
			<< error;
		if (!mCoaches->m_pPageTips)
			mCoaches->m_pPageTips = new PageTips;
	}

	PageBrain& Open(int current, int last)
	{
		PageBrain* page = new PageBrain;
		mMenu.reset(page);
		page->CreateMenuItemSceneNode(0);
		tagDailyTestDataEvaluation data = {};
		data.nHasLast = 1;
		data.nCurrent = current;
		data.nLast = last;
		page->SetTestData(data);
		return *page;
	}

	//! Frames until the rolling number stopped; the frames it took.
	int RunToTheEnd(PageBrain& page, int limit = 400)
	{
		for (int i = 0; i < limit; ++i)
		{
			Frame();
			if (page.RollEnded() && page.m_nStageCount >= 2)
				return i;
		}
		return -1;
	}

	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
};

TEST_F(BrainPageRun, TheStagesPassEightyPerCentOnTheirTimeline)
{
	PageBrain& page = Open(60, 50);
	EXPECT_EQ(0, mTitleBar->m_nButtonMask);
	// 25 ms a frame: 500, 1125, 1750 and 2375 ms are frames 20, 45, 70 and 95.
	const int passes[4] = {20, 45, 70, 95};
	int stage = 0;
	for (int frame = 1; frame <= 100; ++frame)
	{
		device->getTimer()->setTime(device->getTimer()->getTime() + 25);
		mClock->Tick();
		page.Update();
		if (stage < 4 && frame == passes[stage])
			++stage;
		EXPECT_EQ(stage, page.m_nStageCount) << frame;
	}
	// The coach stepped in with the remark once the third stage passed.
	EXPECT_TRUE(mCoaches->m_bShowTips);
	EXPECT_FALSE(page.m_bCoachCue);
	EXPECT_FALSE(mCoaches->m_pPageTips->GetQueue().empty());
}

TEST_F(BrainPageRun, TheRankSoundOfACapacity)
{
	struct Case
	{
		int capacity, sound;
	} cases[] = {{100, 24}, {49, 20}, {50, 21}, {0, 20}, {69, 21}, {70, 22}, {89, 22}, {90, 23}, {99, 23}, {101, -1}};
	for (const Case& c : cases)
		EXPECT_EQ(c.sound, PageBrain::RankSound(c.capacity)) << c.capacity;
}

TEST_F(BrainPageRun, ARiseRollsToTheNumberAndPlaysItsRankSound)
{
	PageBrain& page = Open(100, 80);
	Frame();
	EXPECT_TRUE(mSound.IsInDelayedPool(149));
	EXPECT_FALSE(mSound.IsInDelayedPool(135));
	ASSERT_GE(RunToTheEnd(page), 0);
	// While it rolled the raise sound played and the title bar took nothing.
	EXPECT_GE(mSound.Count("Play 60 1"), 1);
	EXPECT_EQ(0, mTitleBar->m_nButtonMask);
	Frame();
	EXPECT_EQ(1, mSound.Count("Stop 60"));
	EXPECT_EQ(1, mSound.Count("Play 24 1"));
	EXPECT_EQ(100, page.m_nShown);
	EXPECT_EQ(0, mSound.Count("Play 62 1"));
	EXPECT_EQ(8, mTitleBar->m_nButtonMask);
	EXPECT_TRUE(page.m_bBarRestored);
	const PageTB::Button& confirm = mTitleBar->m_buttons[1];
	EXPECT_EQ(1, Tap(confirm.cx, confirm.cy));
	EXPECT_EQ(1, mSound.Count("Play 24 1"));
}

TEST_F(BrainPageRun, TheTitleBarTakesNothingWhileTheNumberRolls)
{
	PageBrain& page = Open(50, 50);
	mTitleBar->setState(8);
	const PageTB::Button& confirm = mTitleBar->m_buttons[1];
	for (int i = 0; i < 10; ++i)
		EXPECT_EQ(-1, Tap(confirm.cx, confirm.cy)) << i;
	ASSERT_GE(RunToTheEnd(page), 0);
	Frame();
	// Equal: the reward music, the rank sound of 50, no clouds, no thunder.
	EXPECT_TRUE(mSound.IsInDelayedPool(149));
	EXPECT_EQ(1, mSound.Count("Play 21 1"));
	EXPECT_EQ(0, mSound.Count("Play 62 1"));
	EXPECT_EQ(1, Tap(confirm.cx, confirm.cy));
}

TEST_F(BrainPageRun, AReleaseInTheFrameTheNumberStopsIsTheConfirm)
{
	PageBrain& page = Open(50, 50);
	const PageTB::Button& confirm = mTitleBar->m_buttons[1];
	// The finger rests on the confirm button while the number rolls, and lifts in the
	// first frame the page offers the bar.
	Touch().m_cursorX = confirm.cx;
	Touch().m_cursorY = confirm.cy;
	Touch().PressButton(0);
	ASSERT_GE(RunToTheEnd(page), 0);
	EXPECT_EQ(0, mTitleBar->m_nButtonMask);
	Touch().ReleaseButton(0);
	EXPECT_EQ(1, Frame());
	EXPECT_EQ(8, mTitleBar->m_nButtonMask);
	EXPECT_EQ(-1, Frame());
}

TEST_F(BrainPageRun, AFallBringsCloudsAndThunderAgainAndAgain)
{
	PageBrain& page = Open(49, 70);
	Frame();
	EXPECT_TRUE(mSound.IsInDelayedPool(135));
	ASSERT_GE(RunToTheEnd(page), 0);
	Frame();
	EXPECT_EQ(1, mSound.Count("Play 20 1"));
	EXPECT_EQ(1, mSound.Count("Play 62 1"));
	// Once the thunder stopped it plays again.
	mSound.Stop(62);
	Frame();
	EXPECT_EQ(2, mSound.Count("Play 62 1"));
}

TEST_F(BrainPageRun, TheEarlierCapacityZeroIsADigitAndTheSign)
{
	PageBrain& page = Open(10, 0);
	for (int i = 0; i < 30; ++i)
		Frame();
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	page.Paint();
	// Digit 0 at x = 170 - 20, the sign at 150 + 1.7 x 22; 10 x 14 at 1.7.
	EXPECT_EQ(Rgba(0x20, 0xC0, 0x20, 255), Design(150, 241));
	EXPECT_EQ(Rgba(0xC0, 0xC0, 0x20, 255), Design(187, 241));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(168, 241));
	driver->endScene();
	// A negative capacity draws its brain at scale 0.
	PageBrain& negative = Open(-5, -5);
	for (int i = 0; i < 80; ++i)
		Frame();
	EXPECT_LE(negative.m_nShown, 0);
}
