// BallMaster on a small level file: the file and its clamps, the ten kinds of question
// and their judge, the first puzzles' kinds, bounces, collisions and the tutorial.
#include "MiniGameStageFixture.h"

#include "MiniGame/MiniGameBallMaster.h"
#include "MiniGame/StressBonusFileWriters.h"

#include <algorithm>
#include <set>

namespace
{
	// Start gives all 100 levels the same settings, so the level asked for doesn't change the
	// number of balls or the range of K. The tests then place the balls themselves, tap through
	// TapBall and go by m_pick, where 0 marks a ball the question asks for.
	class BallMasterTest : public MiniGameStageFixture
	{
	protected:
		MiniGameBallMaster* Start(StressBonusFileWriters::BallMasterLevel level = {8, 2, 5})
		{
			// Percent of full size: the parser turns 70 into a scale of 0.7.
			const int sizes[5] = {70, 80, 90, 100, 110};
			WriteFile("data/minigames/ballmaster/ballmaster.bin",
					StressBonusFileWriters::BallMasterFile(std::vector<StressBonusFileWriters::BallMasterLevel>(100, level),
							sizes));
			WriteSprite(MiniGameBallMaster::m_Resource[2], MiniGameBallMaster::m_Resource[3], 6, 52, 52);
			Mount();
			return Create<MiniGameBallMaster>("BallMaster");
		}

		//! Puts the balls in play on a grid, apart and still, so a tap finds one ball.
		void Spread(MiniGameBallMaster& g)
		{
			// Six to a row: ball 7 goes to column 1 of row 1, at 230, 270. The twelve balls a
			// level can hold fill two rows.
			for (int i = 0; i < g.m_ballCount; ++i)
			{
				BallMaster& b = g.m_manager.m_balls[i];
				b.m_x = 130.0f + 100.0f * (float)(i % 6);
				b.m_y = 120.0f + 150.0f * (float)(i / 6);
				b.m_speed = 0.0f;
			}
		}

		//! Taps ball i where it stands; the hook's result.
		int TapBall(MiniGameBallMaster& g, int i)
		{
			const BallMaster& b = g.m_manager.m_balls[i];
			Release((int)b.m_x, (int)b.m_y);
			return Frame();
		}

		//! Asked balls by the question's own terms, checked against the picks.
		void ExpectAskedBalls(const MiniGameBallMaster& g)
		{
			const BallMaster* balls = g.m_manager.m_balls;
			const int N = g.m_ballCount, K = g.m_pickParam;
			int asked = 0;
			for (int i = 0; i < N; ++i)
				asked += g.m_pick[i] == 0;
			EXPECT_EQ(g.NeededTaps(), asked) << "kind " << g.m_kind;
			EXPECT_GE(asked, 1) << "kind " << g.m_kind;
			switch (g.m_kind)
			{
			case 0:
			case 1:
				for (int i = 0; i < N; ++i)
				{
					// Kind 0 asks for the smallest size and kind 1 for the largest; the others
					// must not have it, or the question would have a further right ball.
					const float s = balls[i].m_targetScale;
					if (g.m_pick[i] == 0)
						EXPECT_FLOAT_EQ(g.m_sizes[g.m_kind == 0 ? 0 : 4], s);
					else
						EXPECT_NE(g.m_sizes[g.m_kind == 0 ? 0 : 4], s);
				}
				break;
			case 2:
			case 3:
			case 4:
			case 5:
			{
				// Kinds 2 and 3 compare frames, 4 and 5 numbers, with ball 0 as the pattern. The
				// even kind asks for the balls like it, the odd kind for the rest.
				const bool colour = g.m_kind <= 3;
				const int v = colour ? balls[0].m_frame : balls[0].m_number;
				int same = 0;
				for (int i = 0; i < N; ++i)
				{
					const bool match = (colour ? balls[i].m_frame : balls[i].m_number) == v;
					same += match;
					EXPECT_EQ(match == (g.m_kind % 2 == 0), g.m_pick[i] == 0) << "kind " << g.m_kind;
				}
				// K counts the balls like ball 0, itself included: with 6 balls and K 4 an even
				// kind asks for 4 and an odd one for 2. K = N would leave an odd kind with none.
				EXPECT_EQ(K, same);
				if (g.m_kind == 3 || g.m_kind == 5)
					EXPECT_LT(K, N);
				break;
			}
			case 6:
			case 7:
				for (int i = 0; i < N; ++i)
					EXPECT_EQ((balls[i].m_number % 2 == 0) == (g.m_kind == 6), g.m_pick[i] == 0);
				break;
			default:
				// Ball 0 holds the smallest number in kind 8 and the largest in kind 9. The
				// comparison is strict, so no other ball ties with it.
				for (int i = 1; i < N; ++i)
					if (g.m_kind == 8)
						EXPECT_GT(balls[i].m_number, balls[0].m_number);
					else
						EXPECT_LT(balls[i].m_number, balls[0].m_number);
				EXPECT_EQ(0, g.m_pick[0]);
				break;
			}
		}
	};
}

TEST_F(BallMasterTest, TheFileIsReadAndItsCountsClamped)
{
	std::vector<StressBonusFileWriters::BallMasterLevel> levels(100, {6, 2, 4});
	levels[1] = {1, 0, 3};    // too few balls, K below 1
	levels[2] = {20, 5, 30};  // too many balls, K past N
	const int sizes[5] = {50, 60, 70, 80, 125};
	const std::vector<unsigned char> bytes = StressBonusFileWriters::BallMasterFile(levels, sizes);
	ASSERT_EQ(610u, bytes.size());
	MiniGameBallMaster::Level read[100];
	float s[5];
	ASSERT_TRUE(MiniGameBallMaster::ParseFile(bytes, read, s));
	EXPECT_EQ(6, read[0].count);
	EXPECT_EQ(2, read[0].kMin);
	EXPECT_EQ(4, read[0].kMax);
	// The count is mended first and K then held to it: 1 ball becomes 2, and kMax 3 comes down to
	// 2, not to 1.
	EXPECT_EQ(2, read[1].count);
	EXPECT_EQ(1, read[1].kMin);
	EXPECT_EQ(2, read[1].kMax);
	EXPECT_EQ(12, read[2].count);
	EXPECT_EQ(5, read[2].kMin);
	EXPECT_EQ(12, read[2].kMax);
	EXPECT_FLOAT_EQ(0.5f, s[0]);
	EXPECT_FLOAT_EQ(1.25f, s[4]);
	EXPECT_FALSE(MiniGameBallMaster::ParseFile(std::vector<unsigned char>(609, 0), read, s));
}

TEST_F(BallMasterTest, EveryKindIsSolvedByTheAskedBallsInAnyOrderAndFailedByAnyOther)
{
	// K as large as N: the "all but" kinds still leave a ball to tap.
	MiniGameBallMaster* g = Start({6, 6, 6});
	ASSERT_NE(nullptr, g);
	std::set<int> kinds, firstKinds;
	int previous = -1;
	// Kinds come at random, so rounds go on until all ten were seen; 400 is only a bound, and the
	// check after the loop fails if a kind is missing.
	for (int round = 0; round < 400 && kinds.size() < 10; ++round)
	{
		ASSERT_TRUE(NewPuzzle(50));
		if (round < 3)
			firstKinds.insert(g->m_kind);
		EXPECT_NE(previous, g->m_kind);
		previous = g->m_kind;
		ExpectAskedBalls(*g);
		if (kinds.count(g->m_kind))
			continue;
		kinds.insert(g->m_kind);
		g->SetMiniGameState(MiniGame::MGS_Answer);
		Spread(*g);
		std::vector<int> asked, others;
		for (int i = 0; i < g->m_ballCount; ++i)
			(g->m_pick[i] == 0 ? asked : others).push_back(i);
		std::reverse(asked.begin(), asked.end());
		// Even rounds are solved, odd ones failed; where all the balls are asked for, there is no
		// wrong one to tap and the round is solved.
		if (round % 2 == 0 || others.empty())
		{
			for (size_t k = 0; k < asked.size(); ++k)
			{
				const int r = TapBall(*g, asked[k]);
				EXPECT_EQ(k + 1 == asked.size() ? 1 : 0, r) << "kind " << g->m_kind;
				// A tap on a popped ball changes nothing.
				if (k == 0 && asked.size() > 1)
					EXPECT_EQ(0, TapBall(*g, asked[0]));
			}
			EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult) << "kind " << g->m_kind;
		}
		else
		{
			if (asked.size() > 1)
				EXPECT_EQ(0, TapBall(*g, asked[0]));
			EXPECT_EQ(1, TapBall(*g, others[0])) << "kind " << g->m_kind;
			EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult) << "kind " << g->m_kind;
		}
		EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	}
	EXPECT_EQ(10u, kinds.size());
	for (int k : firstKinds)
		EXPECT_LE(k, 2) << "the first three puzzles ask kinds 0 to 2";
}

TEST_F(BallMasterTest, BallsBounceInsideTheFieldAndCollidingBallsAlwaysPart)
{
	MiniGameBallMaster* g = Start({12, 2, 5});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	// Two balls on one spot moving alike: the bounded push apart lets the frame end.
	BallMaster& a = g->m_manager.m_balls[0];
	BallMaster& b = g->m_manager.m_balls[1];
	a.m_x = b.m_x = 400.0f;
	a.m_y = b.m_y = 240.0f;
	a.m_angle = b.m_angle = 0.0f;
	a.m_speed = b.m_speed = 25.0f;
	Frame();
	// A stale slot past the count never collides.
	g->m_manager.m_count = 2;
	// Slot 5 is put on top of ball 0 while only two balls count, so a collision would have to move
	// it.
	BallMaster& stale = g->m_manager.m_balls[5];
	stale.m_x = a.m_x;
	stale.m_y = a.m_y;
	const float sx = stale.m_x;
	Frame();
	EXPECT_EQ(sx, stale.m_x);
	g->m_manager.m_count = g->m_ballCount;
	for (int i = 0; i < 300; ++i)
	{
		Frame(50);
		for (int k = 0; k < g->m_ballCount; ++k)
		{
			const BallMaster& m = g->m_manager.m_balls[k];
			const float R = g->m_ballRadius * m.m_scale;
			// The field runs from x 67 to 787, and the ball's edge, not its centre, has to stay
			// inside, give or take 3. A radius of 20 allows centres from 84 to 770.
			EXPECT_GE(m.m_x, R + 67.0f - 3.0f) << k;
			EXPECT_LE(m.m_x, 787.0f - R + 3.0f) << k;
		}
	}
}

TEST_F(BallMasterTest, TheTutorialTapsEveryAskedBall)
{
	MiniGameBallMaster* g = Start();
	ASSERT_NE(nullptr, g);
	for (int round = 0; round < 5; ++round)
	{
		ASSERT_TRUE(NewPuzzle(50));
		EXPECT_TRUE(RunState(MiniGame::MGS_TutoAnswer, 3000)) << "kind " << g->m_kind;
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		// Equal counts show that the hand tapped no more balls than the question needs.
		EXPECT_EQ(g->NeededTaps(), g->PickedCount());
	}
}
