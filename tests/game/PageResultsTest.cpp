// The stress- and vision-test result pages: the score, eye age and grade of a raw result,
// the count and the reels frame by frame, the grade sound, the coach's remark, the title
// bar's confirm at the end, and what they draw on the real driver.
#include "MenuFixture.h"

#include "Common/AnimObject2D.h"
#include "GameMenu/PageDTStress.h"
#include "GameMenu/PageDTVision.h"
#include "GameMenu/PageTips.h"

#include <vector>

class ResultPagesRun : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		// Stress: picture, stamps 1-5, label, digits, gauge; vision: stamps 0-4 and the picture.
		std::vector<Box> stress(43, Box{10, 10, kGrey, false});
		stress[0] = {60, 60, kBlue, false};
		for (int d = 0; d < 10; ++d)
			stress[7 + d] = {12 + d, 20, kRed, false};
		WriteSheet("menu/braincharts_stress_test", stress);
		std::vector<Box> eye(6, Box{30, 30, kRed, false});
		eye[5] = {60, 40, kBlue, false};
		WriteSheet("menu/eye_age", eye);
		std::vector<Box> digits(43, Box{8, 8, kGrey, false});
		for (int d = 0; d < 10; ++d)
			digits[33 + d] = {20, 30, 0xFF000000u | (irr::u32)(0x10 * (d + 1)) << 16, false};
		WriteSheet("2d/font_eyeage", digits);
		if (!mCoaches->m_pPageTips)
			mCoaches->m_pPageTips = new PageTips;
	}

	int Remark() { return mCoaches->m_pPageTips->GetQueue().empty() ? -1 : mCoaches->m_pPageTips->GetQueue()[0].textId[2]; }

	template <class Page>
	Page& Open(int r)
	{
		Page* page = new Page;
		mMenu.reset(page);
		page->CreateMenuItemSceneNode(0);
		mTitleBar->setState(0);
		page->SetupResultShow(r);
		return *page;
	}

	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
};

TEST_F(ResultPagesRun, TheStressScoreGradeAndSoundOfARawResult)
{
	struct Case
	{
		int r, score, grade, sound;
	} cases[] = {{4000, 0, 5, 24}, {3960, 1, 5, 43}, {0, 100, 1, 41}, {-500, 100, 1, 41}, {5000, 0, 5, 24},
		{3200, 20, 5, 43}, {3199, 21, 4, 46}, {2000, 50, 3, 45}, {1000, 75, 2, 42}, {760, 81, 1, 41}};
	for (const Case& c : cases)
	{
		PageDTStress& page = Open<PageDTStress>(c.r);
		EXPECT_EQ(c.score, page.m_nScore) << c.r;
		EXPECT_EQ(c.grade, page.m_nGrade) << c.r;
		mSound.calls.clear();
		for (int i = 0; i < 80 && page.m_fStampScale == 0.0f; ++i)
			EXPECT_EQ(0, page.Update());
		EXPECT_EQ(c.score, page.m_nShown);
		EXPECT_EQ(1, mSound.Count("Play " + std::to_string(c.sound) + " 1")) << c.r;
	}
}

TEST_F(ResultPagesRun, TheStressRemarkFollowsTheResultsBand)
{
	struct Case
	{
		int r, lo, hi;
	} cases[] = {{4001, 118, 118}, {4000, 119, 120}, {3201, 119, 120}, {3200, 121, 123}, {2401, 121, 123},
		{2400, 124, 126}, {1600, 127, 129}, {800, 130, 131}, {1, 130, 131}, {0, 132, 132}, {-7, 132, 132}};
	for (const Case& c : cases)
		for (int k = 0; k < 20; ++k)
		{
			const int id = PageDTStress::RemarkFor(c.r);
			EXPECT_GE(id, c.lo) << c.r;
			EXPECT_LE(id, c.hi) << c.r;
		}
}

TEST_F(ResultPagesRun, TheStressShowCountsStampsAndThenOffersConfirm)
{
	PageDTStress& page = Open<PageDTStress>(1800);  // score 55
	ASSERT_EQ(55, page.m_nScore);
	mCoaches->m_bShowTips = false;
	EXPECT_EQ(0, Frame());
	// The coach steps in with its remark and the chart music starts.
	EXPECT_TRUE(mCoaches->m_bShowTips);
	EXPECT_GE(Remark(), 124);
	EXPECT_LE(Remark(), 126);
	EXPECT_EQ(1, mSound.Count("StopLooping"));
	EXPECT_EQ(1, mSound.Count("Play 131 -1"));
	EXPECT_EQ(2, page.m_nShown);
	int frames = 1;
	while (page.m_nShown < 55)
	{
		EXPECT_EQ(0, Frame());
		++frames;
	}
	// The odd score is overshot for one frame.
	EXPECT_EQ(56, page.m_nShown);
	EXPECT_EQ(28, frames);
	EXPECT_EQ(0, Frame());
	EXPECT_EQ(55, page.m_nShown);
	// The stamp grows over 13 frames, then confirm alone is offered.
	for (int i = 0; i < 13; ++i)
	{
		EXPECT_EQ(0, Frame()) << i;
		EXPECT_EQ(0, mTitleBar->m_nButtonMask);
	}
	EXPECT_EQ(1, mSound.Count("Play 45 1"));
	EXPECT_EQ(-1, Frame());
	EXPECT_EQ(8, mTitleBar->m_nButtonMask);
	const PageTB::Button& confirm = mTitleBar->m_buttons[1];
	EXPECT_EQ(1, Tap(confirm.cx, confirm.cy));
	EXPECT_EQ(1, mSound.Count("Play 45 1"));
}

TEST_F(ResultPagesRun, TheStressPageDrawsItsPictureAndCentredNumber)
{
	PageDTStress& page = Open<PageDTStress>(2000);  // score 50
	while (page.m_nShown < 50)
		Frame();
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	page.Paint();
	// The picture, 60 x 60 at 1.5 about (294, 240).
	EXPECT_EQ(Rgba(0x20, 0x40, 0xC0, 255), Design(294 - 40, 240));
	// "50": digits 5 (17 wide) and 0 (12 wide) at 1.5, 43 pixels centred on x 355.
	int left = -1, right = -1;
	for (int x = 250; x < 460; ++x)
		if (Design(x, 290) == Rgba(0xC0, 0x20, 0x20, 255))
		{
			if (left < 0)
				left = x;
			right = x;
		}
	EXPECT_NEAR(355, (left + right) / 2.0, 3.0) << left << " " << right;
	EXPECT_NEAR(43, right - left + 1, 4) << left << " " << right;
	driver->endScene();
}

TEST_F(ResultPagesRun, TheEyeAgeGradeAndRemarkOfARawResult)
{
	struct Case
	{
		int r, age, grade, remark, sound;
	} cases[] = {{0, 70, 0, 1050, 41}, {-3, 70, 0, 1050, 41}, {100, 68, 0, 1050, 41}, {1950, 50, 1, 1051, 42},
		{2000, 49, 2, 1052, 45}, {3500, 34, 3, 1053, 46}, {4000, 29, 4, 1054, 43}, {4998, 20, 4, 1055, 43},
		{9000, 20, 4, 1055, 43}};
	for (const Case& c : cases)
	{
		PageDTVision& page = Open<PageDTVision>(c.r);
		EXPECT_EQ(c.age, page.m_nEyeAge) << c.r;
		EXPECT_EQ(c.grade, page.m_nGrade) << c.r;
		mSound.calls.clear();
		EXPECT_EQ(-1, page.Update());
		EXPECT_EQ(c.remark, Remark()) << c.r;
		for (int i = 0; i < 400 && page.m_fStampScale == 0.0f; ++i)
			EXPECT_EQ(-1, page.Update());
		EXPECT_EQ(c.age, page.m_nShown) << c.r;
		EXPECT_EQ(1, mSound.Count("Play " + std::to_string(c.sound) + " 1")) << c.r;
	}
}

TEST_F(ResultPagesRun, TheReelsSpinAndStopOnTheEyeAge)
{
	PageDTVision& page = Open<PageDTVision>(3200);  // eye age 37
	ASSERT_EQ(37, page.m_nEyeAge);
	std::vector<int> units, tens;
	int last = page.m_nShown;
	units.push_back(last);
	while (page.m_nPhase == PageDTVision::PHASE_UNITS)
	{
		EXPECT_EQ(-1, page.Update());
		if (page.m_nShown != last)
			units.push_back(last = page.m_nShown);
	}
	EXPECT_EQ((std::vector<int>{0, 4, 8, 0, 2, 4, 6, 8, 0, 1, 2, 3, 4, 5, 6, 7}), units);
	int spinsSeen = 0;
	while (page.m_nPhase == PageDTVision::PHASE_TENS)
	{
		const int spins = page.m_nSpins;
		EXPECT_EQ(-1, page.Update());
		if (page.m_nSpins < spins)
			++spinsSeen;
		if (page.m_nShown != last)
			tens.push_back(last = page.m_nShown);
	}
	EXPECT_EQ(5, spinsSeen);
	for (int t : tens)
		EXPECT_EQ(7, t % 10) << t;
	EXPECT_EQ((std::vector<int>{17, 27, 37}), std::vector<int>(tens.end() - 3, tens.end()));
	EXPECT_EQ(PageDTVision::PHASE_STOPPED, page.m_nPhase);
	// The stamp grows over 15 frames, then confirm alone is offered.
	for (int i = 0; i < 15; ++i)
		EXPECT_EQ(-1, page.Update()) << i;
	EXPECT_EQ(0, mTitleBar->m_nButtonMask);
	page.Update();
	EXPECT_EQ(8, mTitleBar->m_nButtonMask);
}

TEST_F(ResultPagesRun, TheVisionPageDrawsBothDigits)
{
	PageDTVision& page = Open<PageDTVision>(4000);  // eye age 29
	while (page.m_nPhase != PageDTVision::PHASE_STOPPED)
		page.Update();
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	page.Paint();
	// The tens digit 2 at (304, 200), the units digit 9 at (394, 200).
	EXPECT_EQ(Rgba(0x30, 0, 0, 255), Design(304, 200));
	EXPECT_EQ(Rgba(0xA0, 0, 0, 255), Design(394, 200));
	// The picture at (344, 290) under the stamp of grade 4 (30 x 30 at scale 0, nothing yet).
	EXPECT_EQ(Rgba(0x20, 0x40, 0xC0, 255), Design(344, 290 + 25));
	driver->endScene();
}
