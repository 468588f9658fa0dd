// SailorFrog: the streams, crossings and distractions per level, the frog's walk down
// the grid, judging the stream it comes out of, and the tutorial.
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameSailorFrog.h"

namespace
{
	// Drives the minigame over generated sprites and meshes and reads its grid, answer list and
	// frog directly. Start() comes first in a test and may give null, so each test checks its
	// result. A puzzle then comes from GeneratePuzzle() or NewPuzzle(), and the frog is walked
	// either by WalkOut() or by the game's own states after a touch.
	class SailorFrogTest : public MiniGameStageFixture
	{
	protected:
		MiniGameSailorFrog* Start()
		{
			// Frames 0..34: labels, streams (14), bridges (21), buttons (23, 24), ripples (26).
			WriteSprite(MiniGameSailorFrog::m_sResource[1], MiniGameSailorFrog::m_sResource[2], 35, 20, 20, 0, 1,
					std::vector<std::pair<int, int>>(15, {20, 20}));
			WriteSprite(MiniGameSailorFrog::m_sResource[3], MiniGameSailorFrog::m_sResource[4], 1, 20, 20);
			for (const char* mesh : MiniGameSailorFrog::k_WaterMesh)
				WriteMesh(mesh, 4.0f);
			for (const char* mesh : {CSailorFrog::k_WaitMesh[0], CSailorFrog::k_WaitMesh[1], CSailorFrog::k_RightMesh,
					 CSailorFrog::k_WrongMesh})
				WriteMesh(mesh, 3.0f, true);
			Mount();
			return Create<MiniGameSailorFrog>("SailorFrog");
		}

		// Counts only the BRIDGE_RIGHT ends. A bridge fills two cells of one rung, BRIDGE_RIGHT in
		// stream s and BRIDGE_LEFT in stream s + 1, so counting both would give two for each
		// bridge.
		static int Bridges(const MiniGameSailorFrog& g)
		{
			int n = 0;
			for (int s = 0; s < g.m_streams; ++s)
				for (int k = 0; k < 10; ++k)
					n += g.m_grid[s][k] == MiniGameSailorFrog::BRIDGE_RIGHT;
			return n;
		}

		//! Walks the frog until it finishes; false when it never does.
		static bool WalkOut(MiniGameSailorFrog& g)
		{
			// The cap of 200 updates makes a frog that never finishes fail the test instead of
			// hanging it.
			for (int i = 0; i < 200; ++i)
			{
				g.m_pFrog->Update(15);
				if (g.m_pFrog->state == CSailorFrog::FINISHED_RIGHT || g.m_pFrog->state == CSailorFrog::FINISHED_WRONG)
					return true;
			}
			return false;
		}
	};
}

TEST_F(SailorFrogTest, StreamsCrossingsAndDistractionsPerLevel)
{
	MiniGameSailorFrog* g = Start();
	ASSERT_NE(nullptr, g);
	for (int round = 0; round < 30; ++round)
	{
		g->SetCurrentLevel(0);
		g->GeneratePuzzle();
		EXPECT_EQ(2, g->m_streams);
		EXPECT_EQ(1, Bridges(*g)) << "one crossing, no distraction";
		// The streams are 0 and 1 here, so the single crossing turns start 0 into end 1 and start
		// 1 into end 0.
		EXPECT_EQ(1 - g->m_start, g->m_end) << "the frog comes out of the other stream";

		for (int level : {20, 50, 99})
		{
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			EXPECT_EQ(g->m_end, g->Follow(g->m_start));
			EXPECT_EQ(g->m_end, g->m_nRightAnswer);
			EXPECT_EQ(g->m_streams, g->GetAnswerList()->GetAnswerCount());
			// Stops one short of the last stream because it looks at neighbours s and s + 1: eight
			// streams make seven pairs.
			for (int s = 0; s + 1 < g->m_streams; ++s)
			{
				int pair = 0;
				for (int k = 0; k < 10; ++k)
				{
					pair += g->m_grid[s][k] == MiniGameSailorFrog::BRIDGE_RIGHT;
					if (g->m_grid[s][k] == MiniGameSailorFrog::BRIDGE_RIGHT)
						EXPECT_EQ(MiniGameSailorFrog::BRIDGE_LEFT, g->m_grid[s + 1][k]);
				}
				EXPECT_GE(pair, 1) << "every pair of streams is joined";
			}
			if (level == 99)
			{
				EXPECT_EQ(8, g->m_streams);
				EXPECT_EQ(7, g->m_crossings);
				// With at least one bridge in each of the seven pairs, the count lies between 7
				// and 28.
				EXPECT_LE(Bridges(*g), 7 + 7 + 14);
			}
		}
	}
}

TEST_F(SailorFrogTest, WithoutABridgeTheFrogWalksTenRungsThen69Pixels)
{
	MiniGameSailorFrog* g = Start();
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(0);
	g->GeneratePuzzle();
	// Must follow GeneratePuzzle(), which lays the bridges. With all ten rungs of each stream
	// free, nothing can turn the frog aside.
	for (auto& s : g->m_grid)
		std::fill(s, s + 10, (int)MiniGameSailorFrog::FREE);
	CSailorFrog& f = *g->m_pFrog;
	// Positions carry 8 fractional bits, so >> 8 gives whole pixels. They are read before the walk
	// because f refers to the live frog.
	const int startX = f.x >> 8, startY = f.y >> 8;
	// No touch was judged here, so the flag that decides between FINISHED_RIGHT and FINISHED_WRONG
	// is set by hand.
	f.right = true;
	f.SetState(CSailorFrog::WALKING);
	ASSERT_TRUE(WalkOut(*g));
	EXPECT_EQ(CSailorFrog::FINISHED_RIGHT, f.state);
	EXPECT_EQ(11, f.rung);
	EXPECT_EQ(startX, f.x >> 8);
	EXPECT_EQ(startY + 36 + 10 * g->m_rungSpacing + 69, f.y >> 8);
	// Every point of the trail is a new pixel.
	for (int i = 1; i < f.trailCount; ++i)
		EXPECT_FALSE(f.trail[i][0] == f.trail[i - 1][0] && f.trail[i][1] == f.trail[i - 1][1]);
	// One point for each pixel walked: were the rungs 20 apart, the trail would hold 36 + 200 + 69
	// = 305 points.
	EXPECT_EQ(36 + 10 * g->m_rungSpacing + 69, f.trailCount);
}

TEST_F(SailorFrogTest, TheFrogWalksToTheAnswerStream)
{
	MiniGameSailorFrog* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (int pick = 0; pick < 2; ++pick)
		{
			SCOPED_TRACE(level);
			ASSERT_TRUE(NewPuzzle(level));
			// The modulo keeps the wrong pick on the board: with two streams and end 1 it is (1 +
			// 1) % 2 = 0. With two or more streams it never equals m_end.
			const int stream = pick == 0 ? g->m_end : (g->m_end + 1) % g->m_streams;
			const irr::core::rect<int> r = g->GetAnswerList()->GetAnswerRect(stream);
			EXPECT_EQ(pick == 0 ? ANSWER_RIGHT : ANSWER_WRONG, AnswerWithTouch(r.getCenter().X, r.getCenter().Y));
			// Holds for both picks: a wrong touch changes the state the frog finishes in, not the
			// way it walks.
			EXPECT_EQ(g->m_end, g->m_pFrog->stream) << "the walker ends in the answer stream";
			EXPECT_EQ(pick == 0 ? CSailorFrog::FINISHED_RIGHT : CSailorFrog::FINISHED_WRONG, g->m_pFrog->state);
			// The frog's x counts from OriginX(), while StreamX() includes it, so the origin is
			// taken off before comparing.
			EXPECT_EQ(g->StreamX(g->m_end) - g->OriginX() - 3, g->m_pFrog->x >> 8);
			EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
		}
}

TEST_F(SailorFrogTest, TheTutorialSendsTheFrogTheRightWay)
{
	MiniGameSailorFrog* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_EQ(CSailorFrog::FINISHED_RIGHT, g->m_pFrog->state);
}
