// Answer areas and the tutorial hand.
#include "MiniGameFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/TutoCursor.h"

namespace
{
	// Checks how answer rectangles turn touches and keys into a focused and a selected index, and
	// how the tutorial hand works through its queued actions. The first fixture builds a fake game
	// and a list of four answers, with the third stretched over the edge of the fourth. Touches
	// are set on the shared touch state and delivered by updating mInput, while arrow keys are
	// followed by an update of the list. The hand's tests make their own cursors and set
	// gRealTimeInterval, the milliseconds by which each Update moves on.
	class AnswerAreaTest : public MiniGameFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameFixture::SetUp();
			mGame = new FakeMiniGame;
			mList = new AnswerList(mGame);
			mList->SetAnswerCount(4);
			// four answers in a row, 2 and 3 overlapping
			for (int i = 0; i < 4; ++i)
			{
				// Answer 2 spans x 300 to 420 and answer 3 spans 400 to 480, so x = 410 lies in
				// both.
				irr::core::rect<int> r(100 + 100 * i, 200, 180 + 100 * i + (i == 2 ? 40 : 0), 260);
				mList->SetAnswerRect(i, r);
			}
		}

		void TearDown() override
		{
			// The list was built on the game, so it goes first.
			delete mList;
			delete mGame;
			MiniGameFixture::TearDown();
		}

		void HoldAt(int x, int y)
		{
			// The button is pressed and not released, so the update sees a finger still down.
			Touch().m_cursorX = x;
			Touch().m_cursorY = y;
			Touch().PressButton(0);
			mInput->Update();
		}

		FakeMiniGame* mGame = nullptr;
		AnswerList* mList = nullptr;
	};
}

TEST_F(AnswerAreaTest, TouchTable)
{
	struct Case
	{
		const char* what;
		int x, y;
		bool release;
		int focus, selected;
	};
	const Case cases[] = {
		{"release on answer 0", 140, 230, true, 0, 0},
		{"release in the overlap of 2 and 3", 410, 230, true, 3, 3},
		{"edges count", 180, 260, true, 0, 0},
		{"release beside the answers", 50, 50, true, -1, -1},
	};
	for (const Case& c : cases)
	{
		// Without this, an answer selected by an earlier case could remain, and the tap beside the
		// answers could not show that it selects nothing.
		mList->SetSelectedIndex(-1);
		if (c.release)
			TapAt(c.x, c.y);
		EXPECT_EQ(c.selected, mList->GetSelectedIndex()) << c.what;
		EXPECT_EQ(c.focus, mList->GetFocusIndex()) << c.what;
	}
}

TEST_F(AnswerAreaTest, HeldTouchFocusesButDoesNotSelect)
{
	HoldAt(240, 230);
	EXPECT_EQ(-1, mList->GetSelectedIndex());
	EXPECT_EQ(1, mList->GetFocusIndex());
	Touch().ReleaseButton(0);
	mInput->Update();
	EXPECT_EQ(1, mList->GetSelectedIndex());
}

TEST_F(AnswerAreaTest, BeforeTheFirstTouchNoAnswerIsUnderTheCursor)
{
	// Rectangles beyond the answer count are all (0, 0, 0, 0), where an untouched
	// cursor rests.
	mList->SetAnswerCount(2);
	mInput->Update();
	EXPECT_EQ(-1, mList->GetSelectedIndex());
	EXPECT_EQ(-1, mList->GetFocusIndex());
}

TEST_F(AnswerAreaTest, KeysMoveTheFocusWithinTheAnswersAndConfirmSelects)
{
	TapAt(50, 50);  // the finger on no answer: focus -1, key mode
	mList->Update();
	EXPECT_EQ(-1, mList->GetFocusIndex());
	PressKey(39);
	mList->Update();
	EXPECT_EQ(1, mList->GetFocusIndex());  // last focus 0 + 1
	mInput->Update();
	mList->Update();
	EXPECT_EQ(1, mList->GetFocusIndex());  // kept while the finger is on no answer
	// Four more steps from 1 would reach 5; the focus must stop at 3, the last answer.
	for (int i = 0; i < 4; ++i)
	{
		PressKey(39);
		mList->Update();
	}
	EXPECT_EQ(3, mList->GetFocusIndex());
	// Five steps back from 3 would reach -2; the focus must stop at 0.
	for (int i = 0; i < 5; ++i)
	{
		PressKey(37);
		mList->Update();
	}
	EXPECT_EQ(0, mList->GetFocusIndex());
	PressKey(13);
	EXPECT_EQ(0, mList->GetSelectedIndex());
}

TEST_F(AnswerAreaTest, InputBitOffIgnoresTouchesAndKeys)
{
	TapAt(140, 230);
	EXPECT_EQ(0, mList->GetSelectedIndex());
	mGame->m_nInputFlags &= ~2;
	TapAt(240, 230);
	// The tap lies on answer 1, so a 0 here means that neither selection nor focus has moved.
	EXPECT_EQ(0, mList->GetSelectedIndex());
	EXPECT_EQ(0, mList->GetFocusIndex());
	PressKey(39);
	EXPECT_EQ(0, mList->GetSelectedIndex());
	EXPECT_EQ(0, mList->GetFocusIndex());
}

TEST_F(AnswerAreaTest, NewCountClearsTheOldPuzzle)
{
	TapAt(140, 230);
	EXPECT_EQ(0, mList->GetSelectedIndex());
	// The count is the same as before, yet setting it still empties the selection and the
	// rectangles: the right edge of answer 1 goes from 280 to 0.
	mList->SetAnswerCount(4);
	mInput->Update();
	EXPECT_EQ(-1, mList->GetSelectedIndex());
	EXPECT_EQ(0, mList->GetAnswerRect(1).LowerRightCorner.X);
}

TEST_F(AnswerAreaTest, IndexesOutsideTheListStop)
{
	irr::core::rect<int> r(0, 0, 1, 1);
	// A rectangle's index is checked against the fixed room of the list, a selection against the
	// current count of 4. -1 is a valid selection, meaning none, so -2 is the first one refused.
	EXPECT_DEATH(mList->SetAnswerRect(10, r), "idx < k_MAX_ANSWE_RRECT");
	EXPECT_DEATH(mList->SetAnswerRect(-1, r), "idx >= 0");
	EXPECT_DEATH(mList->SetSelectedIndex(4), "idx < m_answerCnt");
	EXPECT_DEATH(mList->SetSelectedIndex(-2), "idx >= -1");
}

// ---------------------------------------------------------------- the hand

namespace
{
	class TutoCursorTest : public MiniGameFixture
	{
	};
}

TEST_F(TutoCursorTest, MoveSnapsToItsTarget)
{
	TutoCursor cursor;
	// At 0.3 pixels per ms a frame of 20 ms moves 6 pixels. Sixteen frames reach 96, and the
	// seventeenth would reach 102 but snaps to 100.
	gRealTimeInterval = 20;
	cursor.DoMoveTo(100, 0, 0.3f, false);
	EXPECT_FALSE(cursor.IsActionFinished());
	std::vector<float> xs;
	while (!cursor.Update() && xs.size() < 100)
		xs.push_back(cursor.GetCurX());
	ASSERT_GE(xs.size(), 17u);
	EXPECT_NEAR(96.0f, xs[15], 1e-3);
	EXPECT_EQ(100.0f, xs[16]);
	EXPECT_EQ(100.0f, cursor.GetCurX());
	EXPECT_EQ(0.0f, cursor.GetCurY());
	EXPECT_TRUE(cursor.IsActionFinished());

	TutoCursor still;
	still.DoMoveTo(0, 0, 0.3f, false);
	// A move to where the hand already is still takes one Update to end; the next one reports that
	// nothing is left.
	still.Update();
	EXPECT_FALSE(still.IsRunning());
	EXPECT_TRUE(still.Update());
}

TEST_F(TutoCursorTest, QueuedMovesKeepTheDirectionOfTheirQueuingAndSnap)
{
	TutoCursor cursor;
	gRealTimeInterval = 10;
	cursor.DoMoveTo(100, 0, 1.0f, false);
	cursor.DoMoveTo(100, 100, 1.0f, false);  // direction from (0, 0): diagonal
	int frames = 0;
	while (!cursor.Update() && frames < 1000)
		++frames;
	// The second move starts at (100, 0) but heads diagonally, so only the snap brings it to (100,
	// 100).
	EXPECT_EQ(100.0f, cursor.GetCurX());
	EXPECT_EQ(100.0f, cursor.GetCurY());
}

TEST_F(TutoCursorTest, StayEndsOnItsSixtyFourthFrame)
{
	TutoCursor cursor;
	gRealTimeInterval = 16;
	cursor.DoStay(1000, false);
	int frame = 0;
	do
	{
		cursor.Update();
		++frame;
	} while (cursor.IsRunning() && frame < 200);
	EXPECT_EQ(64, frame);
	EXPECT_EQ(1008 + 16, TutoCursor::s_timerTick);  // 1008 when the 64th frame began
}

TEST_F(TutoCursorTest, ClearDropsTheQueueAndPressHoldsFor280ms)
{
	TutoCursor cursor;
	gRealTimeInterval = 20;
	cursor.DoMoveTo(300, 0, 0.1f, false);
	cursor.DoStay(100, false);
	cursor.Update();
	EXPECT_TRUE(cursor.IsRunning());
	// The true clears the running move and the waiting stay, leaving the click alone in the queue
	// until an Update starts it.
	cursor.DoClick(true);
	EXPECT_FALSE(cursor.IsRunning());
	EXPECT_EQ(1, cursor.GetQueuedCount());

	TutoCursor press;
	press.DoPress(false, false);
	press.DoRealse(false);
	int frames = 0;
	while (press.GetCurrentKind() != TutoCursor::ACTION_RELEASE && frames < 100)
	{
		press.Update();
		++frames;
		if (frames == 1)
			EXPECT_TRUE(press.IsPressed());
	}
	EXPECT_EQ(16, frames);  // 15 frames of 20 ms reach 300 > 279, the 16th starts the release
	EXPECT_FALSE(press.IsPressed());
	while (!press.Update() && frames < 200)
		++frames;
	EXPECT_TRUE(press.IsActionFinished());
}
