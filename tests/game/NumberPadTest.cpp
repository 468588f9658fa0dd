// The number pad: key layout from the scale, entry of one or two digits with delete,
// the press-and-release rule of a key and the owner's touch switch.
#include "MiniGameGLFixture.h"

#include "Common/ASpriteManager.h"
#include "Common/ASpriteWriter.h"
#include "MiniGame/NumberPad2D.h"

#include <memory>

namespace
{
	//! Keys of 30 x 20 pixels: frame 0 the pad, frames 1..11 the pressed keys.
	const int kKeyW = 30, kKeyH = 20;

	class NumberPadTest : public MiniGameGLFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameGLFixture::SetUp();
			WriteCalculatorSprite(kKeyW, kKeyH);
			Mount();
			mOwner = std::make_unique<FakeMiniGame>();
			mPad = std::make_unique<Numberpad2D>(mOwner.get());
			mPad->SetPosition(400, 200);
			mPad->SetScale(1.5f);
			mPad->SetScale(1.0f);
		}

		void TearDown() override
		{
			mPad.reset();
			mOwner.reset();
			MiniGameGLFixture::TearDown();
		}

		irr::core::position2d<int> Centre(int key)
		{
			const irr::core::rect<int>& r = mPad->GetNumRect(key);
			return {(r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2, (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2};
		}

		//! A press on key and a release there, over two frames; the result of the second.
		int Tap(int key)
		{
			const irr::core::position2d<int> p = Centre(key);
			Touch().m_cursorX = p.X;
			Touch().m_cursorY = p.Y;
			Touch().PressButton(0);
			mInput->Update();
			EXPECT_EQ(-1, mPad->UpdateNumberPad());
			Touch().ReleaseButton(0);
			mInput->Update();
			return mPad->UpdateNumberPad();
		}

		std::unique_ptr<FakeMiniGame> mOwner;
		std::unique_ptr<Numberpad2D> mPad;
	};
}

TEST_F(NumberPadTest, KeysAreLaidOutInCellsOfOneKeyAroundTheCentre)
{
	// 1 2 3 on top, 0 under 8 and delete under 9.
	struct Case { int key, left, top; };
	for (const Case c : std::vector<Case>{{1, 355, 170}, {2, 385, 170}, {3, 415, 170}, {5, 385, 190},
			 {9, 415, 210}, {0, 385, 230}, {10, 415, 230}})
	{
		const irr::core::rect<int>& r = mPad->GetNumRect(c.key);
		EXPECT_EQ(c.left, r.UpperLeftCorner.X) << c.key;
		EXPECT_EQ(c.top, r.UpperLeftCorner.Y) << c.key;
		EXPECT_EQ(c.left + kKeyW, r.LowerRightCorner.X) << c.key;
		EXPECT_EQ(c.top + kKeyH, r.LowerRightCorner.Y) << c.key;
	}
}

TEST_F(NumberPadTest, TheSameScaleLeavesTheKeysAsTheyAre)
{
	Numberpad2D fresh(mOwner.get());
	fresh.SetPosition(400, 200);
	fresh.SetScale(1.0f);
	EXPECT_EQ(irr::core::rect<int>(0, 0, 0, 0), fresh.GetNumRect(5));
	fresh.SetScale(2.0f);
	EXPECT_EQ(irr::core::rect<int>(370, 180, 430, 220), fresh.GetNumRect(5));
}

TEST_F(NumberPadTest, EntriesOfOneAndTwoDigits)
{
	struct Case
	{
		int expected;
		std::vector<int> keys;
		std::vector<int> results;
		std::vector<int> shown;
	};
	const std::vector<Case> cases = {
		{7, {7}, {1}, {7}},
		{7, {3}, {0}, {3}},
		{7, {10, 7}, {-1, 1}, {-1, 7}},
		{42, {4, 2}, {-1, 1}, {4, 42}},
		{42, {4, 10, 4, 2}, {-1, -1, -1, 1}, {4, -1, 4, 42}},
		{42, {2, 4}, {-1, 0}, {2, 24}},
		{42, {10, 4, 2}, {-1, -1, 1}, {-1, 4, 42}},
		{10, {0, 1}, {-1, 0}, {0, 1}},
		{7, {0}, {0}, {0}},
	};
	for (const Case& c : cases)
	{
		mPad->SetCheckingNumber(c.expected);
		EXPECT_EQ(-1, mPad->GetShownNumber());
		for (size_t i = 0; i < c.keys.size(); ++i)
		{
			EXPECT_EQ(c.results[i], Tap(c.keys[i])) << c.expected << " key " << i;
			EXPECT_EQ(c.shown[i], mPad->GetShownNumber()) << c.expected << " key " << i;
			EXPECT_EQ(c.keys[i], mPad->GetLastKey());
		}
	}
}

TEST_F(NumberPadTest, AKeyCountsWhereTheFingerIsLifted)
{
	mPad->SetCheckingNumber(6);
	// a frame with the finger up: the next press begins a click
	mInput->Update();
	EXPECT_EQ(-1, mPad->UpdateNumberPad());
	// pressed on 5, slid onto 6: the highlight follows, 6 is entered
	irr::core::position2d<int> p = Centre(5);
	Touch().m_cursorX = p.X;
	Touch().m_cursorY = p.Y;
	Touch().PressButton(0);
	mInput->Update();
	EXPECT_EQ(-1, mPad->UpdateNumberPad());
	EXPECT_EQ(5, mPad->GetFocusIndex());
	EXPECT_EQ(1, mSound.Count("Play 27 1"));
	p = Centre(6);
	Touch().m_cursorX = p.X;
	Touch().m_cursorY = p.Y;
	mInput->Update();
	EXPECT_EQ(-1, mPad->UpdateNumberPad());
	EXPECT_EQ(6, mPad->GetFocusIndex());
	EXPECT_EQ(1, mSound.Count("Play 27 1")); // sliding does not click
	Touch().ReleaseButton(0);
	mInput->Update();
	EXPECT_EQ(1, mPad->UpdateNumberPad());
	EXPECT_EQ(6, mPad->GetShownNumber());

	// lifted between keys: nothing entered, the focus clears
	mPad->SetCheckingNumber(6);
	p = Centre(6);
	Touch().m_cursorX = p.X;
	Touch().m_cursorY = p.Y;
	Touch().PressButton(0);
	mInput->Update();
	mPad->UpdateNumberPad();
	Touch().m_cursorX = 100;
	Touch().m_cursorY = 100;
	Touch().ReleaseButton(0);
	mInput->Update();
	EXPECT_EQ(-1, mPad->UpdateNumberPad());
	EXPECT_EQ(-1, mPad->GetFocusIndex());
	EXPECT_EQ(-1, mPad->GetShownNumber());
}

TEST_F(NumberPadTest, NothingHappensWhileTheOwnerTakesNoTouches)
{
	mPad->SetCheckingNumber(5);
	mOwner->m_nInputFlags = 1;
	EXPECT_EQ(-1, Tap(5));
	EXPECT_EQ(-1, mPad->GetFocusIndex());
	EXPECT_EQ(-1, mPad->GetShownNumber());
	mOwner->m_nInputFlags = 3;
	EXPECT_EQ(1, Tap(5));
}

TEST_F(NumberPadTest, AKeyIndexPastDeleteStops)
{
	EXPECT_DEATH(mPad->GetNumRect(11), "num < k_MAX_NUM_RECT_2D");
	EXPECT_DEATH(mPad->SetCheckingNumber(100), "num >= 0 && num < 100");
}
