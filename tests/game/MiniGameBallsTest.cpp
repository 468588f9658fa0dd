// Balls: strengths per level, the bounce to a fixed height, picking in the air and in the
// answer row, the freeze after a pick and the tutorial.
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameBalls.h"

#include <set>

namespace
{
	// Start supplies the sprite and creates the game. Strength turns a ball's start speed back
	// into the number it was drawn with, so tests can compare balls without watching them fly.
	class BallsTest : public MiniGameStageFixture
	{
	protected:
		MiniGameBalls* Start()
		{
			// Frame 0 sizes the balls (radius 20), frame 1 the answer buttons.
			WriteSprite(MiniGameBalls::k_Sprite, MiniGameBalls::k_Image, 11, 40, 40);
			Mount();
			return Create<MiniGameBalls>("Balls");
		}

		//! The jump strength a ball was given, from its start speed.
		static int Strength(const Balls& b) { return -b.bounceVy / 64; }
	};
}

TEST_F(BallsTest, StrengthsAndBallsPerLevel)
{
	MiniGameBalls* g = Start();
	ASSERT_NE(nullptr, g);
	// The puzzle is generated anew in each round, as the strengths may land on the balls in a
	// different order.
	for (int round = 0; round < 30; ++round)
	{
		g->SetCurrentLevel(0);
		g->GeneratePuzzle();
		ASSERT_EQ(2, g->m_ballCount);
		// The table values are scaled by 0.85 and cut to whole numbers: 56 becomes 47 and 23
		// becomes 19. Comparing sets leaves open which ball got which.
		EXPECT_EQ((std::set<int>{(int)(56 * 0.85f), (int)(23 * 0.85f)}),
				(std::set<int>{Strength(g->m_balls[0]), Strength(g->m_balls[1])}));
		EXPECT_EQ((int)(56 * 0.85f), Strength(g->m_balls[g->m_nRightAnswer])) << "the 56 ball is right";
		EXPECT_LE(g->m_balls[0].vx, 3 * 64) << "at most one sideways step at level 0";

		g->SetCurrentLevel(99);
		g->GeneratePuzzle();
		ASSERT_EQ(7, g->m_ballCount);
		std::set<int> strengths;
		for (int k = 0; k < 7; ++k)
		{
			strengths.insert(Strength(g->m_balls[k]));
			if (k != g->m_nRightAnswer)
				EXPECT_LT(Strength(g->m_balls[k]), Strength(g->m_balls[g->m_nRightAnswer])) << "one highest ball";
		}
		// The draw is checked on the used flags and not on the size of the strength set, because
		// cutting to whole numbers can merge neighbours: 20 and 21 would both become 17.
		EXPECT_EQ(7, std::count(g->m_used, g->m_used + 10, true)) << "seven different strengths drawn";
		for (int s : strengths)
		{
			bool inRow = false;
			// Level 99 is in band 2, the hard one, so its strengths have to come from row 2 of the
			// table.
			for (int v : MiniGameBalls::k_VYS[2])
				inRow = inRow || s == (int)(v * 0.85f);
			EXPECT_TRUE(inRow) << s;
		}
		EXPECT_EQ(7, g->GetAnswerList()->GetAnswerCount());
	}
}

TEST_F(BallsTest, ABallAlwaysSpringsBackWithItsStartSpeed)
{
	MiniGameBalls* g = Start();
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(50);
	g->GeneratePuzzle();
	Balls& b = g->m_balls[0];
	int bounces = 0, highest = 0, firstPeak = 0;
	const size_t sounds = mSound.calls.size();
	for (int i = 0; i < 2000 && bounces < 4; ++i)
	{
		b.UpdateMoving(1.0f / 30.0f);
		// Positions are in 1/256 pixel and grow downwards, so the smallest y is the highest point
		// of the flight.
		highest = std::min(highest, b.y);
		if (b.squash == 4)  // it hit the floor in this step
		{
			++bounces;
			// The stretch before the first bounce is not used for comparison. The flight between
			// the first and second bounce sets the height that later flights must reach exactly.
			if (bounces == 2)
				firstPeak = highest;
			if (bounces > 2)
				EXPECT_EQ(firstPeak, highest) << "the same height every time";
			// Reset to floor level so that the next flight's peak is measured on its own.
			highest = 0;
		}
	}
	EXPECT_EQ(4, bounces);
	EXPECT_LT(firstPeak, -100 * 256);
	// Counting starts at the number of calls noted before the loop, so sounds from creating the
	// game are left out; four bounces must give four plays.
	EXPECT_EQ(4, std::count(mSound.calls.begin() + sounds, mSound.calls.end(), "Play 16 1"));
}

TEST_F(BallsTest, TheHighestBallIsRightInTheRowAndInTheAir)
{
	MiniGameBalls* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (int pick = 0; pick < 2; ++pick)
		{
			SCOPED_TRACE(level);
			ASSERT_TRUE(NewPuzzle(level));
			mGame->SetMiniGameState(MiniGame::MGS_Answer);
			// The test waits until the row has appeared, as its answer rectangles are what gets
			// touched next.
			for (int i = 0; i < 12; ++i)
				ASSERT_EQ(0, Frame()) << "the answer row appears first";
			// The wrong pick is the next ball, wrapping at the end: with ball 6 right among 7, (6
			// + 1) % 7 gives ball 0.
			const int target = pick == 0 ? g->m_nRightAnswer : (g->m_nRightAnswer + 1) % g->m_ballCount;
			const irr::core::rect<int> r = g->GetAnswerList()->GetAnswerRect(target);
			EXPECT_EQ(pick == 0 ? ANSWER_RIGHT : ANSWER_WRONG, AnswerWithTouch(r.getCenter().X, r.getCenter().Y));
			for (int k = 0; k < g->m_ballCount; ++k)
			{
				EXPECT_FALSE(g->m_balls[k].moving) << "all balls stop";
				EXPECT_EQ(k == target, g->m_balls[k].fading) << "only the picked one fades";
			}
			EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
			EXPECT_GT(g->m_scrollOffset, 854);
		}

	// In the air: the ball's box, the lower-numbered ball when two overlap.
	ASSERT_TRUE(NewPuzzle(50));
	Balls& a = g->m_balls[0];
	Balls& b = g->m_balls[1];
	// The two balls are stopped and placed 5 pixels apart, so that their boxes overlap at a known
	// spot.
	a.moving = b.moving = false;
	b.x = a.x + 5 * 256;
	b.y = a.y;
	b.baseline = a.baseline;
	// Shifting by 8 turns the position into pixels. Three pixels right of ball 0 is two pixels
	// left of ball 1, so the point lies in both boxes.
	Release((a.x >> 8) + 3, (a.y >> 8) + a.baseline);
	// The input is updated by hand because SelectInTheAir is called directly here, without a
	// Frame.
	mInput->Update();
	EXPECT_EQ(0, g->SelectInTheAir());
	Release(5, 5);
	mInput->Update();
	EXPECT_EQ(-1, g->SelectInTheAir());
}

TEST_F(BallsTest, TheTutorialPicksTheHighestBall)
{
	MiniGameBalls* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	// Without any touch from the test, the tutorial must choose the right ball and start its fade
	// just as a player's pick would.
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_TRUE(g->m_balls[g->m_nRightAnswer].fading);
}
