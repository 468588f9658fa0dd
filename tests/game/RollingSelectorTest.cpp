// The birthday wheel's motion: drags, flings, snapping, the springs at its ends, the wrap
// of a looping wheel and its item texts. The finger is set on the touch pad directly.
#include "Common/RollingSelector.h"
#include "Common/TouchPad.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	class Wheel : public testing::Test
	{
	protected:
		void SetUp() override
		{
			TouchPad::Init();
			MiniGameServices::SetSoundPlayer(&mSound);
			// The wheel of the birthday page without its sprite: 100 wide, 200 high at (300, 150).
			mWheel.SetPos(300, 150);
			mWheel.SetRange(1, 31);
		}
		void TearDown() override
		{
			MiniGameServices::SetSoundPlayer(nullptr);
			LangMgr::SetLangId(LangMgr::LANG_EN);
		}

		//! A frame with the finger moved from y0 to y1 on the wheel.
		void Drag(int y0, int y1)
		{
			TouchPad::tp_old_state_ = {320, (unsigned short)y0, 1};
			TouchPad::tp_state_ = {320, (unsigned short)y1, 1};
			TouchPad::s_nTouchPadState = TPS_HELD;
			mWheel.Update();
		}
		//! A frame without a finger.
		void Free()
		{
			TouchPad::tp_old_state_ = TouchPad::tp_state_;
			TouchPad::tp_state_.down = 0;
			TouchPad::s_nTouchPadState = TPS_IDLE;
			mWheel.Update();
		}
		int Clicks() const { return int(std::count(mSound.calls.begin(), mSound.calls.end(), "Play 61 1")); }

		RecordingSoundPlayer mSound;
		RollingSelector mWheel;
	};
}

TEST_F(Wheel, ValueIsTheItemOnTheLineAndMinusOneBetweenItems)
{
	EXPECT_EQ(0, mWheel.GetValue());
	mWheel.m_nScroll = -120;
	EXPECT_EQ(2, mWheel.GetValue());
	mWheel.m_nScroll = -121;
	EXPECT_EQ(-1, mWheel.GetValue());
	mWheel.m_nScroll = -30;
	EXPECT_EQ(-1, mWheel.GetValue());
}

TEST_F(Wheel, AFlingOfTwentyPixelsMovesFiveFourThreeThenSnapsOn)
{
	mWheel.m_nScroll = -60;
	Drag(200, 220);
	EXPECT_EQ(-40, mWheel.m_nScroll);
	EXPECT_EQ(5000, mWheel.m_nSpeed);
	std::vector<int> steps;
	int last = mWheel.m_nScroll;
	for (int i = 0; i < 4; ++i)
	{
		Free();
		steps.push_back(mWheel.m_nScroll - last);
		last = mWheel.m_nScroll;
	}
	EXPECT_EQ((std::vector<int>{5, 4, 3, 2}), steps);
	// Snapping goes on upward to the boundary at 0: the first item.
	for (int i = 0; i < 40 && mWheel.m_nScroll != 0; ++i)
		Free();
	EXPECT_EQ(0, mWheel.m_nScroll);
	EXPECT_EQ(0, mWheel.m_nSpeed);
	EXPECT_EQ(0, mWheel.GetValue());
}

TEST_F(Wheel, ASlowReleaseSettlesOnTheNearerItemTwoPixelsAFrameAndClicksAfter)
{
	struct Case
	{
		int start, end;
	} cases[] = {{-100, -120}, {-90, -60}, {-70, -60}};  // a tie of half the pitch goes toward the first item
	for (const Case& c : cases)
	{
		mWheel.m_nScroll = c.start;
		mWheel.m_nSpeed = 0;
		mWheel.m_nLastTick = -1;
		Free();
		EXPECT_EQ(2, std::abs(mWheel.m_nScroll - c.start)) << c.start;
		for (int i = 0; i < 40 && mWheel.GetValue() == -1; ++i)
			Free();
		EXPECT_EQ(c.end, mWheel.m_nScroll) << c.start;
		const int before = Clicks();
		Free();
		EXPECT_EQ(before + 1, Clicks()) << "the item reached clicks in the next frame";
	}
}

TEST_F(Wheel, AnEndSpringsBackByHalvesOntoTheEndItem)
{
	mWheel.m_nScroll = 40;
	Free();
	EXPECT_EQ(20, mWheel.m_nScroll);
	for (int i = 0; i < 10; ++i)
		Free();
	EXPECT_EQ(0, mWheel.m_nScroll);
	mWheel.m_nScroll = -1800 - 50;  // below the 31st item
	mWheel.m_nSpeed = 9000;
	Free();
	EXPECT_EQ(-1825, mWheel.m_nScroll);
	EXPECT_EQ(0, mWheel.m_nSpeed);
	for (int i = 0; i < 10; ++i)
		Free();
	EXPECT_EQ(-1800, mWheel.m_nScroll);
	EXPECT_EQ(30, mWheel.GetValue());
}

TEST_F(Wheel, ALoopingDayWheelOnThirtyOneNarrowedToTwentyNineShowsTwo)
{
	mWheel.m_bLoop = 1;
	mWheel.m_nScroll = -30 * 60;
	mWheel.SetRange(1, 29);
	const int clicks = Clicks();
	Free();
	EXPECT_EQ(-60, mWheel.m_nScroll);
	EXPECT_EQ(2, mWheel.GetValue() + mWheel.m_nMin);
	EXPECT_EQ(clicks, Clicks()) << "the jump does not click";
	// Dragged above the first item it shows the last one.
	mWheel.m_nScroll = 0;
	Drag(200, 205);
	Free();
	EXPECT_LT(mWheel.m_nScroll, -29 * 60 + 60);
}

TEST_F(Wheel, DraggingClicksForEachItemPassed)
{
	mWheel.m_nLastTick = 0;
	Drag(300, 235);  // down 65 pixels: one item boundary passed
	EXPECT_EQ(1, Clicks());
	Drag(235, 200);
	EXPECT_EQ(1, Clicks());
	EXPECT_EQ(-35 * 250, mWheel.m_nSpeed) << "speed follows the last move";
}

TEST_F(Wheel, ItemTexts)
{
	wchar_t text[64];
	ASSERT_TRUE(mWheel.ItemText(0, text, 64, false));
	EXPECT_EQ(std::wstring(L"1"), text);
	LangMgr::SetLangId(LangMgr::LANG_DE);
	mWheel.ItemText(4, text, 64, false);
	EXPECT_EQ(std::wstring(L"5."), text);
	LangMgr::SetLangId(LangMgr::LANG_JP);
	mWheel.ItemText(4, text, 64, true);
	EXPECT_EQ(std::wstring(L"5\x65E5"), text);
	mWheel.SetRange(0, 120);
	EXPECT_DEATH(mWheel.ItemText(100, text, 64, false), "nNum < 100");
}

TEST(WheelSetup, MonthsTakeTwelveItemsAndSetRangeKeepsTheOffset)
{
	RollingSelector wheel;
	EXPECT_EQ(100, wheel.m_nWidth);
	EXPECT_EQ(200, wheel.m_nHeight);
	EXPECT_EQ(-1, wheel.m_nLastTick);
	wheel.m_nScroll = -180;
	wheel.SetType(RollingSelector::ST_MONTH);
	EXPECT_EQ(0, wheel.m_nMin);
	EXPECT_EQ(11, wheel.m_nMax);
	EXPECT_EQ(-180, wheel.m_nScroll);
}
