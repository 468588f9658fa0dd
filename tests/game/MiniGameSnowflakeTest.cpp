// Snowflake: the level tables and the flakes of a puzzle, the two touch radii, a target
// that escapes, the first result standing, the start row of the game's own viewport,
// playing puzzles by touch and the tutorial's hand.
#include "MiniGameStageFixture.h"
#include "SnowflakeFinger.h"

#include "MiniGame/MiniGameSnowflake.h"

#include <algorithm>
#include <map>

namespace
{
	class SnowflakeTest : public MiniGameStageFixture
	{
	protected:
		MiniGameSnowflake* Start()
		{
			for (int k = 0; k < MiniGameSnowflake::KINDS; ++k)
			{
				WriteMesh(MiniGameSnowflake::k_MESH_NAME[k], 7.0f);
				WriteImage(MiniGameSnowflake::k_SIGN_TEXTURE_NAME[k], 8, 8);
			}
			WriteSprite("data/2d/effect_wave.bsprite", "data/2d/effect_wave.png", 3, 20, 20, 1, 3);
			Mount();
			return Create<MiniGameSnowflake>("Snowflake");
		}

		//! A flake of kind (target or not) put into the list at a screen point.
		void AddFlake(MiniGameSnowflake& g, int kind, int sx, int sy, float below = 0)
		{
			FallingFlake f{};
			for (int id = kind; id < MiniGameSnowflake::POOL; id += MiniGameSnowflake::KINDS)
				if (g.m_meshPoolCount[id] == -1)
				{
					g.m_meshPoolCount[id] = 1;
					f.nodeId = id;
					break;
				}
			f.startX = f.x = (float)(sx - 427);
			f.startY = f.y = (float)(240 - sy) - below;
			f.phase = 2000; // the sway's cosine is 0 at the spawn
			f.spawnTime = (int)GameHelper::m_stateLapse;
			g.m_flakes.push_back(f);
		}

		//! Holds the finger down at (x, y) for one answer frame.
		int Hold(int x, int y)
		{
			Touch().m_cursorX = x;
			Touch().m_cursorY = y;
			Touch().PressButton(0);
			return Frame(1);
		}

		//! A puzzle at level in its answer state with no row spawned yet.
		void Quiet(MiniGameSnowflake& g, int level)
		{
			ASSERT_TRUE(NewPuzzle(level));
			g.SetMiniGameState(MiniGame::MGS_Answer);
			g.m_spawnNow = false;
			g.m_nextRow = g.m_rowsCount;
		}
	};
}

TEST_F(SnowflakeTest, LevelTablesMakeTheColumnsAndTargets)
{
	MiniGameSnowflake* g = Start();
	ASSERT_NE(nullptr, g);
	const struct
	{
		int level, columns, catches, interval, catchR2, wrongR2;
		std::vector<int> counts;
	} cases[] = {{0, 2, 1, 1125, 1800, 720, {1, 2}}, {50, 4, 5, 975, 1400, 560, {2, 3, 3, 3}},
		{99, 5, 7, 825, 1200, 480, {3, 3, 3, 4, 4}}};
	for (const auto& c : cases)
		for (int round = 0; round < 30; ++round)
		{
			SCOPED_TRACE(c.level);
			g->SetCurrentLevel(c.level);
			g->GeneratePuzzle();
			EXPECT_EQ(c.columns, g->m_columns);
			EXPECT_EQ(c.catches, g->m_catchNumber);
			EXPECT_FLOAT_EQ(0.15f, g->m_fallSpeed);
			EXPECT_EQ(c.interval, g->m_spawnInterval);
			EXPECT_EQ(c.catchR2, g->m_catchRadius2);
			EXPECT_EQ(c.wrongR2, g->m_wrongRadius2);
			std::vector<int> counts(g->m_counts, g->m_counts + g->m_columns);
			std::sort(counts.begin(), counts.end());
			EXPECT_EQ(c.counts, counts);
			std::map<int, int> kinds;
			for (int m = 0; m < g->m_columns; ++m)
				for (int r = 0; r < MiniGameSnowflake::MAX_ROWS; ++r)
					if (g->m_grid[m][r] != -1 || r < g->m_counts[m])
					{
						ASSERT_LT(r, g->m_counts[m]);
						++kinds[g->m_grid[m][r]];
					}
			EXPECT_EQ(c.catches, kinds[g->m_nRightAnswer]);
			for (const auto& k : kinds)
				EXPECT_TRUE(k.first >= 0 && k.first < 8 && k.second <= 8);
		}
}

TEST_F(SnowflakeTest, TouchesBetweenTheTwoRadiiOfAnotherShapeDoNothing)
{
	MiniGameSnowflake* g = Start();
	ASSERT_NE(nullptr, g);
	Quiet(*g, 0);
	const int other = (g->m_nRightAnswer + 1) % 8;
	// Two columns: catch radius² 1800, wrong-touch radius² 720.
	AddFlake(*g, other, 400, 200);
	EXPECT_EQ(0, Hold(400 + 30, 200)) << "900 px²: within reach but not a wrong touch";
	EXPECT_EQ(1u, g->m_flakes.size());
	EXPECT_EQ(ANSWER_NONE, g->m_nAnswerResult);
	EXPECT_EQ(1, Hold(400 + 20, 200)) << "400 px²: a wrong touch";
	EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult);
	EXPECT_TRUE(g->m_flakes.empty());
}

TEST_F(SnowflakeTest, TheLastCatchIsRightAtOnce)
{
	MiniGameSnowflake* g = Start();
	ASSERT_NE(nullptr, g);
	Quiet(*g, 6); // two targets
	ASSERT_EQ(2, g->m_catchNumber);
	AddFlake(*g, g->m_nRightAnswer, 300, 200);
	AddFlake(*g, g->m_nRightAnswer, 600, 200);
	EXPECT_EQ(0, Hold(310, 205));
	EXPECT_EQ(1, g->m_caught);
	EXPECT_NE(-1, g->m_effectNode);
	EXPECT_EQ(1, Hold(590, 195));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_EQ(2, mSound.Count("Play 52 1"));
}

TEST_F(SnowflakeTest, TheFirstTargetToEscapeEndsThePuzzleWrongAndTheFirstResultStands)
{
	MiniGameSnowflake* g = Start();
	ASSERT_NE(nullptr, g);
	Quiet(*g, 0);
	// 15 pixels below the bottom is the line: a frame of 33 ms (5 px) keeps this one in.
	AddFlake(*g, g->m_nRightAnswer, 427, 480);
	EXPECT_EQ(0, Frame(1));
	ASSERT_EQ(1u, g->m_flakes.size());
	// In one frame of 100 ms the target escapes and another is caught under the finger:
	// the escape counted first and stands, its answer time too.
	AddFlake(*g, g->m_nRightAnswer, 300, 200);
	Advance(100);
	EXPECT_EQ(1, Hold(300, 200));
	EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult);
	EXPECT_EQ(1, g->m_caught);
	EXPECT_LT(g->m_nAnswerClock, 1000u) << "the recorded answer time, not a clock reading";
}

TEST_F(SnowflakeTest, TheStartRowComesFromTheGamesOwnViewport)
{
	MiniGameSnowflake* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	Frame();
	EXPECT_EQ(35, g->m_startScreenY);
	g->SetViewport(0, 100, 854, 380);
	Frame();
	EXPECT_EQ(100 + 190 - 190 - 15, g->m_startScreenY);
}

TEST_F(SnowflakeTest, PuzzlesAtLevels0_50_99AreCaughtRightOrTouchedWrong)
{
	MiniGameSnowflake* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (bool right : {true, false})
		{
			SCOPED_TRACE(level);
			ASSERT_TRUE(NewPuzzle(level));
			g->SetMiniGameState(MiniGame::MGS_Answer);
			int r = 0;
			for (int frame = 0; frame < 2000 && r == 0; ++frame)
			{
				FollowLowestFlake(Touch(), *g, right);
				r = Frame();
			}
			Touch().ReleaseButton(0);
			EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, g->m_nAnswerResult);
			ASSERT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
		}
}

TEST_F(SnowflakeTest, TheTutorialCatchesEveryTarget)
{
	MiniGameSnowflake* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 30})
	{
		ASSERT_TRUE(NewPuzzle(level));
		ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer, 3000));
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		EXPECT_EQ(g->m_catchNumber, g->m_caught);
	}
}
