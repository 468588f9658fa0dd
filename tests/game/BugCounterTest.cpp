// BugCounter on a small figure file: the bugs of each level, the asked kind, the three
// figures and their counts, the judge, the tutorial, and bugs steering to near targets.
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/CountingLevelWriters.h"
#include "MiniGame/MiniGameBugCounter.h"

#include <set>

namespace
{
	//! A fan of n triangles around point 0.
	TriangleCollection Fan(int n)
	{
		TriangleCollection f;
		f.m_points.push_back({0.0f, 0.0f});
		// One more point than triangles, hence <=: Fan(2) sets points at x -50, 0 and 50 and joins
		// them as {0, 1, 2} and {0, 2, 3}.
		for (int i = 0; i <= n; ++i)
			f.m_points.push_back({100.0f * (float)i / (float)n - 50.0f, 60.0f});
		for (int i = 0; i < n; ++i)
			f.m_triangles.push_back({0, i + 1, i + 2});
		return f;
	}

	class BugCounterTest : public MiniGameStageFixture
	{
	protected:
		// Writes the figure file and both sprites, mounts them and creates the game last, in that
		// order. Each test calls it first and checks the result for null.
		MiniGameBugCounter* Start()
		{
			std::vector<TriangleCollection> figures;
			// Two figures for each count from 1 to 12. The largest right count asked for below is
			// 6, whose wrong counts reach 8, so every count a button may need is in the file.
			for (int n = 1; n <= 12; ++n)
				for (int k = 0; k < 2; ++k)
					figures.push_back(Fan(n));
			WriteText(MiniGameBugCounter::k_FigureFile, CountingLevelWriters::TriangleLevelsXml(figures));
			WriteSprite(MiniGameBugCounter::k_BugSprite, MiniGameBugCounter::k_BugImage, 5, 20, 20, 10, 2);
			WriteSprite(MiniGameBugCounter::k_ButtonSprite, MiniGameBugCounter::k_ButtonImage, 1, 60, 40);
			Mount();
			return Create<MiniGameBugCounter>("BugCounter");
		}

		//! Bugs of each kind in the puzzle.
		static std::vector<int> KindCounts(const MiniGameBugCounter& g)
		{
			// One slot per kind, indexed by mType, which must therefore stay within 0 to 4.
			std::vector<int> n(5, 0);
			for (int j = 0; j < g.m_bugCount; ++j)
			{
				EXPECT_TRUE(g.m_bugs[j]->active);
				++n[g.m_bugs[j]->mType];
			}
			return n;
		}
	};
}

TEST_F(BugCounterTest, WrongCountsAreTwoOthersOfTheNearCounts)
{
	MiniGameBugCounter* g = Start();
	ASSERT_NE(nullptr, g);
	// The allowed counts lie one or two away from n, without those below 1: 6 allows 4, 5, 7 and
	// 8, but 1 allows just 2 and 3.
	const std::pair<int, std::set<int>> cases[] = {{1, {3, 2}}, {2, {4, 3, 1}}, {3, {5, 4, 2, 1}}, {6, {8, 7, 5, 4}}};
	for (const auto& [n, allowed] : cases)
	{
		std::set<int> seen;
		// The pair is drawn at random, so many draws are needed before each allowed count can be
		// expected to have turned up.
		for (int k = 0; k < 60; ++k)
		{
			int a = 0, b = 0;
			TriangleAnswers::WrongCounts(*g, n, a, b);
			EXPECT_NE(a, b) << n;
			EXPECT_EQ(1u, allowed.count(a)) << n << " gave " << a;
			EXPECT_EQ(1u, allowed.count(b)) << n << " gave " << b;
			seen.insert(a);
			seen.insert(b);
		}
		// Equal sets also catch an allowed count that is never given, which the checks inside the
		// loop cannot see.
		EXPECT_EQ(allowed, seen) << n;
	}
}

TEST_F(BugCounterTest, PuzzlesFollowTheLevelTableAndTheRightFigureCountsTheAskedBugs)
{
	MiniGameBugCounter* g = Start();
	ASSERT_NE(nullptr, g);
	struct Case
	{
		int level, bugs, least, most;
	};
	// Levels 4 and 5, and 85 and 86, stand on either side of a step in the number of bugs.
	const Case cases[] = {{0, 3, 1, 2}, {4, 3, 1, 2}, {5, 4, 1, 3}, {50, 7, 2, 5}, {85, 9, 3, 6}, {86, 10, 4, 6},
		{99, 10, 4, 6}};
	for (const Case& c : cases)
		for (int round = 0; round < 8; ++round)
		{
			g->SetCurrentLevel(c.level);
			ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
			EXPECT_EQ(c.bugs, g->m_bugCount) << c.level;
			EXPECT_GE(g->m_answer, c.least) << c.level;
			EXPECT_LE(g->m_answer, c.most) << c.level;
			// The bugs are counted afresh by kind, so the answer is checked against what is really
			// in the puzzle.
			EXPECT_EQ(g->m_answer, KindCounts(*g)[g->m_askedKind]) << c.level;
			std::set<int> counts;
			for (int i = 0; i < 3; ++i)
				counts.insert((int)g->m_buttonFigures[i]->m_triangles.size());
			// Equal counts would collapse in the set. Three different ones mean that just one
			// button can match the answer.
			EXPECT_EQ(3u, counts.size()) << "the three figures differ";
			EXPECT_EQ(g->m_answer, (int)g->m_buttonFigures[g->m_rightButton]->m_triangles.size());
			for (int j = 0; j < g->m_bugCount; ++j)
			{
				const MiniGameBugCounter::Insect& b = *g->m_bugs[j];
				EXPECT_GE(b.x, 83.0f);
				EXPECT_LE(b.x, 854.0f - 83.0f);
				EXPECT_GE(b.y, 75.0f);
				EXPECT_LE(b.y, 274.0f);
			}
		}
}

TEST_F(BugCounterTest, OnlyTheRightButtonIsRightAndTheTutorialPressesIt)
{
	MiniGameBugCounter* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (int b = 0; b < 3; ++b)
		{
			// A touch settles the puzzle, so every button gets a new one, and the right button is
			// read from that puzzle.
			ASSERT_TRUE(NewPuzzle(level));
			// Three buttons centred 170 apart on y 410.
			const irr::core::rect<int>& r = g->ButtonRect(b);
			EXPECT_EQ(427 + (b - 1) * 170, r.getCenter().X);
			EXPECT_EQ(410, r.getCenter().Y);
			EXPECT_EQ(b == g->m_rightButton ? ANSWER_RIGHT : ANSWER_WRONG,
					AnswerWithTouch(r.getCenter().X, r.getCenter().Y));
			EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
		}
	// No touch is sent here: the right result has to come from the tutorial state itself.
	ASSERT_TRUE(NewPuzzle(0));
	EXPECT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
}

TEST_F(BugCounterTest, BugsStayInTheirBoxAndANearTargetTakesOneStep)
{
	MiniGameBugCounter* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(99));
	MiniGameBugCounter::Insect& b = *g->m_bugs[0];
	// A target right on the bug: one step, no division by zero.
	b.minX = b.maxX = 200;
	b.minY = b.maxY = 100;
	b.x = 200.0f;
	b.y = 100.0f;
	// With the box shrunk to the bug's own place, the distance to any target is 0. A division by
	// it would give NaN or infinity, and neither equals 0.
	b.ChangeTarget();
	EXPECT_EQ(0.0f, b.velocityX);
	EXPECT_EQ(0.0f, b.velocityY);
	// Bug 0 gets the full box back before the frames run, or it would not roam like the others.
	b.minX = 83;
	b.maxX = 771;
	b.minY = 75;
	b.maxY = 274;
	g->SetMiniGameState(MiniGame::MGS_Answer);
	for (int i = 0; i < 300; ++i)
	{
		Frame();
		for (int j = 0; j < g->m_bugCount; ++j)
		{
			const MiniGameBugCounter::Insect& k = *g->m_bugs[j];
			// One step may overshoot before the bug turns back.
			EXPECT_GT(k.x, 83.0f - 40.0f);
			EXPECT_LT(k.x, 771.0f + 40.0f);
			EXPECT_GT(k.y, 75.0f - 40.0f);
			EXPECT_LT(k.y, 274.0f + 40.0f);
		}
	}
}
