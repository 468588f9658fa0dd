// The loading screen (its steps, the touch lock, the black screen and the bar) and the
// question box (its buttons, what Update reports, the box drawn in its colour) on the
// real driver.
#include "MenuFixture.h"

#include "Common/AnimObject2D.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageLoading.h"
#include "PageSheets.h"

namespace
{
	// Three clearly different colours, so that one pixel tells box, button and brain apart.
	const irr::u32 kBox = 0xFF2040C0, kButton = 0xFF20C020, kBrain = 0xFFC02020;
}

// Drives PageLoading and PageDialogBox directly, as local objects, instead of through the menu.
// The step counter is static and the touch lock sits on the shared touch pad, so both outlive a
// PageLoading; each test that calls Setup therefore ends with Reset.
class LoadingDialogRun : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		std::string error;
		ASSERT_TRUE(pagesheets::Write(mDir / "data", "menu/loading_brain", {{40, 40, kBrain}}, {{{0, 2}}}, error)) << error;
		// Frame 0 is the box and frame 1 the button. The placement and drawing tests work out
		// their coordinates from these sizes.
		WriteSheet("menu/confirmbg", {{200, 100, kBox, false}, {80, 36, kButton, false}});
		for (const char* c : {"blue", "green", "purple", "red", "yellow"})
			std::filesystem::copy_file(mDir / "data/menu/confirmbg.png", mDir / "data/menu" / (std::string("confirmbg_") + c + ".png"));
	}

	//! One frame of input and the dialog's update.
	int DialogFrame(PageDialogBox& dialog)
	{
		// The mouse state has to reach the touch pad before the dialog reads it, or the dialog
		// would see a press one frame late.
		mInput->Update();
		TouchPad::Update();
		return dialog.Update();
	}

	// Maps design points to picture pixels at two thirds, after dropping 67 columns on the left.
	// Only x from 67 to 786 lands inside the 480 pixel width.
	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
};

TEST_F(LoadingDialogRun, SetupLocksTheTouchAndResetUnlocksItAndClearsTheSteps)
{
	PageLoading loading;
	EXPECT_EQ(PageLoading::PAGE_LOADING_PLAIN, loading.m_type);
	EXPECT_EQ(20, loading.GetMaxStep());
	loading.Setup(PageLoading::PAGE_LOADING_BRAIN, 16);
	EXPECT_TRUE(Touch().IsLocked());
	EXPECT_EQ(0, PageLoading::s_loadStep);
	EXPECT_EQ(16, loading.GetMaxStep());
	PageLoading::s_loadStep = 7;
	EXPECT_EQ(-1, loading.Update(7));
	EXPECT_EQ(7, loading.m_nShownStep);
	loading.Reset();
	EXPECT_FALSE(Touch().IsLocked());
	EXPECT_EQ(0, PageLoading::s_loadStep);
	EXPECT_EQ(0, loading.m_nShownStep);
	// A counter beyond the last step and one is a bug.
	loading.Setup(PageLoading::PAGE_LOADING_PLAIN, 4);
	// With a maximum of 4 a counter of 5 is still accepted, and 6 is the first value to trip the
	// assertion.
	PageLoading::s_loadStep = 6;
	EXPECT_DEATH(loading.Update(6), "s_loadStep <= GetMaxStep\\(\\) \\+ 1");
	// The assertion fired in a child process, so this process still has the counter at 6 and the
	// touch locked; both are put back here.
	PageLoading::s_loadStep = 0;
	loading.Reset();
}

TEST_F(LoadingDialogRun, TheBarShowsTheStepOfTheMaximumInWholePerCent)
{
	PageLoading loading;
	struct Case
	{
		// The step is clamped to 0 and the maximum, and the percentage is cut to a whole number,
		// so 1 of 3 gives 33. A maximum of 0 gives 0 instead of dividing by it.
		int max, step, percent;
	} cases[] = {{20, 5, 25}, {20, 30, 100}, {20, -3, 0}, {3, 1, 33}, {0, 0, 0}};
	for (const Case& c : cases)
	{
		loading.Setup(PageLoading::PAGE_LOADING_PLAIN, c.max);
		// A step of 30 passes here because the assertion in Update looks at the static counter,
		// which Setup set to 0, and not at the argument.
		loading.Update(c.step);
		EXPECT_EQ(c.percent, loading.GetPercent()) << c.max << " " << c.step;
	}
	loading.Reset();
}

TEST_F(LoadingDialogRun, UpdateClearsTheTitleBarsTouchAndTheBrainTypeStopsTheSounds)
{
	PageLoading loading;
	loading.Setup(PageLoading::PAGE_LOADING_PLAIN, 20);
	// Leaves the title bar in the middle of a touch, so the zeros below can only come from the
	// loading screen's Update.
	mTitleBar->m_nTouchedButton = 3;
	mTitleBar->m_nTouchPhase = PageTB::TOUCH_DOWN;
	loading.Update(1);
	EXPECT_EQ(0, mTitleBar->m_nTouchedButton);
	EXPECT_EQ(0, mTitleBar->m_nTouchPhase);
	EXPECT_EQ(0, mSound.Count("StopAll"));
	loading.Setup(PageLoading::PAGE_LOADING_BRAIN, 20);
	loading.Update(1);
	EXPECT_EQ(1, mSound.Count("StopAll"));
	loading.Reset();
}

TEST_F(LoadingDialogRun, ThePlainScreenIsBlackOnly)
{
	PageLoading loading;
	loading.Setup(PageLoading::PAGE_LOADING_PLAIN, 20);
	loading.Update(10);
	// The scene is cleared to magenta, so a black pixel proves that the page painted there.
	driver->beginScene(true, true, irr::video::SColor(255, 200, 0, 200));
	loading.Paint();
	for (const auto& p : {std::pair<int, int>{427, 240}, {427, 416}, {100, 30}, {780, 470}})
		EXPECT_EQ(Rgba(0, 0, 0, 255), Design(p.first, p.second)) << p.first << " " << p.second;
	driver->endScene();
	loading.Reset();
}

TEST_F(LoadingDialogRun, TheBrainScreenFillsAQuarterOfTheTrackAtStepFiveOfTwenty)
{
	PageLoading loading;
	loading.Setup(PageLoading::PAGE_LOADING_BRAIN, 20);
	loading.Update(5);
	driver->beginScene(true, true, irr::video::SColor(255, 200, 0, 200));
	loading.Paint();
	// The brain at the centre.
	EXPECT_EQ(Rgba(0xC0, 0x20, 0x20, 255), Design(427, 240));
	// The bar lies below the text (its depth draws it a little smaller): its middle row
	// is the grey or blue one furthest down the centre line.
	const auto barPixel = [](const Rgba& c) { return c == Rgba(0x45, 0x45, 0x45, 255) || (c.b == 255 && c.r == 0); };
	int barTop = -1, barBottom = -1;
	// Column 300 crosses the left part of the bar. The first and last bar pixels found give its
	// height, and the row halfway between them is scanned below.
	for (int y = 300; y < 480; ++y)
		if (barPixel(Design(300, y)))
		{
			if (barTop < 0)
				barTop = y;
			barBottom = y;
		}
	ASSERT_GE(barTop, 0);
	const int row = ((barTop + barBottom) / 2) * 2 / 3;
	int trackLeft = -1, trackRight = -1, fillRight = -1;
	Rgba lastFill(0, 0, 0, 0);
	// Goes through the whole picture row. The track counts grey and blue pixels alike, while the
	// fill counts only blue, and its last pixel is kept for the colour check.
	for (int px = 0; px < 480; ++px)
	{
		const Rgba c = ReadPixel(row, px);
		if (barPixel(c))
		{
			if (trackLeft < 0)
				trackLeft = px;
			trackRight = px;
		}
		if (c.b == 255 && c.r == 0)
		{
			fillRight = px;
			lastFill = c;
		}
	}
	driver->endScene();
	ASSERT_GT(trackRight, trackLeft);
	const int track = trackRight - trackLeft + 1, fill = fillRight - trackLeft + 1;
	// The fill begins at the track's left end, so its width is measured from there. The tolerance
	// of 1.5 pixels covers the rounding at the edges.
	EXPECT_NEAR(track / 4.0, fill, 1.5) << track << " " << fill;
	// -150 to -75 of the track; the green runs from 132 to 156 across the fill.
	EXPECT_NEAR(156, lastFill.g, 2);
	EXPECT_GE(lastFill.g, 150);
	loading.Reset();
}

TEST_F(LoadingDialogRun, ThePercentageAboveAHundredIsABug)
{
	PageLoading loading;
	// The bar is called directly because the percentage that Update works out stops at 100.
	// Without a Setup nothing is locked, so no Reset is needed.
	EXPECT_DEATH(loading.DrawLoadingBar(101.0f), "percent <= 100");
}

TEST_F(LoadingDialogRun, TheBoxAndItsButtonsArePlacedAroundTheScreenCentre)
{
	PageDialogBox dialog;
	EXPECT_EQ(-1, dialog.m_nDialogId);
	dialog.CreateMenuItemSceneNode(0);
	const PageDialogBox::DialogArea& box = dialog.m_areas[PageDialogBox::AREA_BOX];
	EXPECT_EQ(427, box.x);
	EXPECT_EQ(240, box.y);
	// Half of 200 x 100 taken from the centre (427, 240) gives 327 and 190. The areas use the
	// frame's plain size, not the stretched size Paint draws.
	EXPECT_EQ(327, box.left);
	EXPECT_EQ(190, box.top);
	const PageDialogBox::DialogArea& yes = dialog.GetButtonRect(0);
	const PageDialogBox::DialogArea& no = dialog.GetButtonRect(1);
	// The buttons lie 80 to either side of the centre and 100 below it. Half of 80 x 36 around
	// (347, 340) gives 307 to 387 and 322 to 358.
	EXPECT_EQ(347, yes.x);
	EXPECT_EQ(340, yes.y);
	EXPECT_EQ(307, yes.left);
	EXPECT_EQ(322, yes.top);
	EXPECT_EQ(387, yes.right);
	EXPECT_EQ(358, yes.bottom);
	EXPECT_EQ(507, no.x);
	EXPECT_EQ(467, no.left);
	EXPECT_NE(std::string::npos, std::string(dialog.m_pBox->GetImage()->getName().getPath().c_str()).find("confirmbg_blue.png"));
	// Style 5 shows the yellow box.
	dialog.m_nColor = 5;
	dialog.CreateMenuItemSceneNode(0);
	EXPECT_NE(std::string::npos, std::string(dialog.m_pBox->GetImage()->getName().getPath().c_str()).find("confirmbg_yellow.png"));
}

TEST_F(LoadingDialogRun, TheButtonsReportTheIdOrCloseTheDialog)
{
	PageDialogBox dialog;
	dialog.CreateMenuItemSceneNode(0);
	// Copies that serve as fixed coordinates; the pressed flags have to be read from the dialog's
	// own areas.
	const PageDialogBox::DialogArea yes = dialog.GetButtonRect(0);
	const PageDialogBox::DialogArea no = dialog.GetButtonRect(1);
	// Closed: nothing, even on a button.
	Touch().m_cursorX = yes.x;
	Touch().m_cursorY = yes.y;
	Touch().PressButton(0);
	EXPECT_EQ(-1, DialogFrame(dialog));
	EXPECT_FALSE(dialog.m_areas[PageDialogBox::AREA_LEFT].pressed);
	Touch().ReleaseButton(0);
	EXPECT_EQ(-1, DialogFrame(dialog));

	// The first argument is the id that Update returns when the left button confirms.
	dialog.Open(3, 364, 201, 202);
	// Held on the left button (its corner, bounds included): highlighted.
	Touch().m_cursorX = yes.left;
	Touch().m_cursorY = yes.bottom;
	Touch().PressButton(0);
	EXPECT_EQ(-1, DialogFrame(dialog));
	EXPECT_TRUE(dialog.m_areas[PageDialogBox::AREA_LEFT].pressed);
	Touch().ReleaseButton(0);
	EXPECT_EQ(3, DialogFrame(dialog));
	EXPECT_TRUE(dialog.m_bConfirmed);
	EXPECT_EQ(1, mSound.Count("Play 49 1"));
	// Confirming does not close the question: the id stays, and m_bConfirmed holds only until the
	// next Update.
	EXPECT_EQ(3, dialog.m_nDialogId);
	EXPECT_EQ(-1, DialogFrame(dialog));
	EXPECT_FALSE(dialog.m_bConfirmed);
	EXPECT_FALSE(dialog.m_areas[PageDialogBox::AREA_LEFT].pressed);

	// A release outside both buttons.
	Touch().m_cursorX = yes.right + 1;
	Touch().m_cursorY = yes.y;
	Touch().PressButton(0);
	DialogFrame(dialog);
	Touch().ReleaseButton(0);
	EXPECT_EQ(-1, DialogFrame(dialog));
	EXPECT_FALSE(dialog.m_areas[PageDialogBox::AREA_LEFT].pressed);
	EXPECT_FALSE(dialog.m_areas[PageDialogBox::AREA_RIGHT].pressed);

	// The right button closes the question.
	Touch().m_cursorX = no.x;
	Touch().m_cursorY = no.y;
	Touch().PressButton(0);
	DialogFrame(dialog);
	EXPECT_TRUE(dialog.m_areas[PageDialogBox::AREA_RIGHT].pressed);
	Touch().ReleaseButton(0);
	// -2 reports the right button, so the caller can tell a refusal from a frame in which nothing
	// happened, which gives -1.
	EXPECT_EQ(-2, DialogFrame(dialog));
	EXPECT_EQ(-1, dialog.m_nDialogId);
	EXPECT_FALSE(dialog.m_bConfirmed);
	// One sound for each button used; the release outside both made none.
	EXPECT_EQ(2, mSound.Count("Play 49 1"));
}

TEST_F(LoadingDialogRun, TheBoxIsDrawnStretchedWithItsButtons)
{
	PageDialogBox dialog;
	dialog.CreateMenuItemSceneNode(0);
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	// Paint draws the box even though no question was opened.
	dialog.Paint();
	// 200 x 100 at 1.8 x 1.6: 360 x 160 about the centre.
	EXPECT_EQ(Rgba(0x20, 0x40, 0xC0, 255), Design(427, 200));
	// Half the stretched width is 180, so 170 from the centre is still box and 190 is not. Half
	// the height is 80, so 90 above the centre is outside too.
	EXPECT_EQ(Rgba(0x20, 0x40, 0xC0, 255), Design(427 - 170, 240));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(427 - 190, 240));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(427, 240 - 90));
	// The buttons, 80 x 36 at 1.5.
	EXPECT_EQ(Rgba(0x20, 0xC0, 0x20, 255), Design(347, 340));
	EXPECT_EQ(Rgba(0x20, 0xC0, 0x20, 255), Design(507, 340));
	// At 1.5 the button reaches 60 from its centre. At its plain size it would reach only 40, so a
	// hit at 55 proves the scale.
	EXPECT_EQ(Rgba(0x20, 0xC0, 0x20, 255), Design(347 - 55, 340));
	driver->endScene();
}
