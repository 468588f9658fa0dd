// CasinoChips: the chip lists of a total and their order, the totals per level, the two
// piles and their sides, the judge by touch and the tutorial.
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameCasinoChips.h"

#include <set>

namespace
{
	// Start supplies the sprite and the five chip meshes before creating the game. Sum gives a
	// pile's total, so the tests judge the piles by their chips and not by a total the game
	// reports.
	class CasinoChipsTest : public MiniGameStageFixture
	{
	protected:
		MiniGameCasinoChips* Start()
		{
			WriteSprite(MiniGameCasinoChips::mResource[1], MiniGameCasinoChips::mResource[2], 1, 60, 40);
			for (int v = 0; v < 5; ++v)
				WriteMesh(MiniGameCasinoChips::mResource[3 + v], 3.0f);
			Mount();
			return Create<MiniGameCasinoChips>("CasinoChips");
		}

		// The first entry of a pile is its number of chips and the values follow: {3, 10, 5, 1} is
		// three chips worth 16.
		static int Sum(const int* pile)
		{
			int s = 0;
			for (int k = 1; k <= pile[0]; ++k)
				s += pile[k];
			return s;
		}
	};
}

TEST_F(CasinoChipsTest, TheListsOfATotalComeLargestChipsFirstAndByCount)
{
	MiniGameCasinoChips* g = Start();
	ASSERT_NE(nullptr, g);
	// Ten can be made in four ways, listed by their number of chips: 1, 2, 6 and 10. Within a list
	// the larger chips come first.
	const std::vector<std::vector<int>> ten = {{10}, {5, 5}, {5, 1, 1, 1, 1, 1}, std::vector<int>(10, 1)};
	EXPECT_EQ(ten, g->ListsOf(10));
	EXPECT_EQ(0, g->m_numberListIndex);

	// 16: enumerated {10, 5, 1}, {10, 1 x 6}, {5, 5, 5, 1}, {5, 5, 1 x 6}, {5, 1 x 11}
	// (sixteen ones need more than twelve chips); by count, stable.
	const std::vector<std::vector<int>> sixteen = g->ListsOf(16);
	ASSERT_EQ(5u, sixteen.size());
	EXPECT_EQ((std::vector<int>{10, 5, 1}), sixteen[0]);
	EXPECT_EQ((std::vector<int>{5, 5, 5, 1}), sixteen[1]);
	EXPECT_EQ((std::vector<int>{10, 1, 1, 1, 1, 1, 1}), sixteen[2]);
	// The last two lists are checked by length: {5, 5} with six ones has 8 chips, {5} with eleven
	// ones has 12.
	EXPECT_EQ(8u, sixteen[3].size());
	EXPECT_EQ(12u, sixteen[4].size());
	// A larger total is checked by its rules: the values add up, twelve chips are the limit, and
	// no chip is larger than the one before it.
	for (const std::vector<int>& l : g->ListsOf(97))
	{
		int s = 0;
		for (int v : l)
			s += v;
		EXPECT_EQ(97, s);
		EXPECT_LE(l.size(), 12u);
		EXPECT_TRUE(std::is_sorted(l.rbegin(), l.rend()));
	}
	// Larger totals have more combinations, so the list is held to 200 entries.
	EXPECT_LE(g->ListsOf(150).size(), 200u);
}

TEST_F(CasinoChipsTest, TotalsPerLevelAndTheRicherPile)
{
	MiniGameCasinoChips* g = Start();
	ASSERT_NE(nullptr, g);
	// The totals the poorer pile may have at level 0. The richer one is 14 above it, so 5 stands
	// against 19.
	const std::set<int> levelZero = {5, 6, 7, 10, 11, 12};
	for (int round = 0; round < 60; ++round)
	{
		g->SetCurrentLevel(0);
		g->GeneratePuzzle();
		const int a = Sum(g->m_left), b = Sum(g->m_right);
		EXPECT_EQ(14, std::abs(a - b));
		EXPECT_EQ(1u, levelZero.count(std::min(a, b))) << std::min(a, b);
		// Answer 0 is the left pile and 1 the right. A tie cannot occur, since the totals differ
		// by 14 here and by 1 at level 99.
		EXPECT_EQ(a > b ? 0 : 1, g->m_nRightAnswer);

		g->SetCurrentLevel(99);
		g->GeneratePuzzle();
		const int c = Sum(g->m_left), d = Sum(g->m_right);
		EXPECT_EQ(1, std::abs(c - d));
		EXPECT_EQ(c > d ? 0 : 1, g->m_nRightAnswer);
		for (const int* pile : {g->m_left, g->m_right})
		{
			// A pile must have at least one chip to be seen and at most the twelve that a list may
			// hold.
			EXPECT_GE(pile[0], 1);
			EXPECT_LE(pile[0], 12);
		}
		// Every chip has a node of its value on its side.
		for (int k = 0; k < g->m_left[0]; ++k)
			EXPECT_LT(g->m_leftIds[k] % 24, 12);
		// Node numbers come in blocks of 24, the lower twelve for the left side and the upper
		// twelve for the right: 30 % 24 = 6 is left, 40 % 24 = 16 is right.
		for (int k = 0; k < g->m_right[0]; ++k)
			EXPECT_GE(g->m_rightIds[k] % 24, 12);
	}
}

TEST_F(CasinoChipsTest, TouchesJudgeTheRicherPileAndTheGapSelectsNothing)
{
	MiniGameCasinoChips* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (int side = 0; side < 2; ++side)
		{
			SCOPED_TRACE(level);
			ASSERT_TRUE(NewPuzzle(level));
			const irr::core::rect<int> r = g->GetAnswerList()->GetAnswerRect(side);
			// Both sides are touched at each level, so the right pile and the wrong one are each
			// judged once per level.
			EXPECT_EQ(side == g->m_nRightAnswer ? ANSWER_RIGHT : ANSWER_WRONG,
					AnswerWithTouch(r.getCenter().X, r.getCenter().Y));
			EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
			EXPECT_GT(g->m_slideOffset, 854);
		}
	ASSERT_TRUE(NewPuzzle(20));
	mGame->SetMiniGameState(MiniGame::MGS_Answer);
	Release(427, 240 + 50);
	// Several frames pass after the touch in the gap, so an answer that came late would be noticed
	// too.
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ(0, Frame());
	EXPECT_EQ(ANSWER_NONE, g->m_nAnswerResult);
}

TEST_F(CasinoChipsTest, TheTutorialTouchesTheRicherPile)
{
	MiniGameCasinoChips* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	// The tutorial must record the pile it touched as the given answer, the same way a player's
	// touch does.
	EXPECT_EQ(g->m_nRightAnswer, g->m_nGivenAnswer);
}
