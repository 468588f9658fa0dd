// MathLogic: the eighteen rules, the candidates and their step, the guard against the
// last five questions, the level table's weights, questions that leave the display, the
// answer by touch, the tutorial and the check phase.
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameFileWriters.h"
#include "MiniGame/MiniGameLevelWriters.h"
#include "MiniGame/MiniGameMathLogic.h"

#include <algorithm>
#include <array>
#include <set>

namespace
{
	using Row = std::array<short, 84>;

	//! A row opening every rule equally, every hidden place equally, with ranges that
	//! keep the numbers small and positive.
	Row OpenRow()
	{
		// The row has three blocks: 18 rule weights that add up to 100 (10 * 6 + 8 * 5), five
		// weights of 20 for the hidden place, and the number ranges from index 24 on. Index 23
		// stays 0.
		Row r{};
		for (int t = 0; t < 18; ++t)
			r[t] = (short)(t < 10 ? 6 : 5);
		for (int m = 0; m < 5; ++m)
			r[18 + m] = 20;
		const int ranges[10][8] = {{1, 20, 1, 9}, {1, 4, 2, 3}, {1, 20, 1, 5, 1, 3}, {40, 60, 1, 5, 1, 3},
			{20, 40, 1, 6, 1, 4}, {30, 50, 1, 6, 1, 4}, {1, 4, 2, 3, 1, 4}, {5, 7, 2, 3, 1, 3},
			{1, 3, 2, 3, 1, 3, 1, 2}, {6, 9, 2, 2, 1, 2, 1, 2}};
		// The range groups lie back to back, two shorts to a pair: the group at 32 has three
		// pairs, fills 32 to 37, and the next starts at 38. The last, four pairs at 76, ends at
		// 83, the end of the row.
		const int first[10] = {24, 28, 32, 38, 44, 50, 56, 62, 68, 76};
		const int pairs[10] = {2, 2, 3, 3, 3, 3, 3, 3, 4, 4};
		// Bounds are stored in hundredths, so 20 goes in as 2000. The zeros that pad the shorter
		// lists are not copied, because pairs[k] ends the loop.
		for (int k = 0; k < 10; ++k)
			for (int i = 0; i < 2 * pairs[k]; ++i)
				r[first[k] + i] = (short)(100 * ranges[k][i]);
		return r;
	}

	class MathLogicTest : public MiniGameStageFixture
	{
	protected:
		// The files must be written before Mount and Create, since creating the minigame loads
		// them. A full table takes 100 rows.
		MiniGameMathLogic* Start(const std::vector<Row>& rows)
		{
			WriteFile(MiniGameMathLogic::mResource[2], MiniGameFileWriters::MathLogicLevels(rows));
			// Digits 0..9, tile, question mark, button (40 x 24), answer digits, separators.
			std::vector<std::pair<int, int>> sizes(25, {12, 16});
			sizes[10] = {40, 30};
			sizes[12] = {40, 24};
			WriteSprite("data/minigames/mathlogic/mathlogic.bsprite", "data/minigames/mathlogic/mathlogic.png", 25,
					12, 16, 1, 2, sizes);
			Mount();
			return Create<MiniGameMathLogic>("MathLogic");
		}

		// All 100 levels share one row, so a test can change the level and keep the same weights
		// and ranges.
		MiniGameMathLogic* StartOpen() { return Start(std::vector<Row>(100, OpenRow())); }
	};

	// Fields the rule does not use stay -1. A record of more than six values would run past r.
	std::vector<int> Row5(std::initializer_list<int> record)
	{
		int r[6] = {-1, -1, -1, -1, -1, -1};
		std::copy(record.begin(), record.end(), r);
		int x[5];
		MiniGameMathLogic::ComputeRow(r, x);
		return std::vector<int>(x, x + 5);
	}
}

TEST(MathLogicRules, EachRuleMakesItsRow)
{
	using M = MiniGameMathLogic;
	// An r type gives the same five numbers backwards. Worked from the records: type3 starts at 1
	// and adds 1, 3, 5, 7; typeS1 starts at 10 and swings by +5, -7, +9, -11; type6 doubles and
	// takes off 3 (5 * 2 - 3 = 7); type7 doubles and adds 1, 2, 3, 4 (19 * 2 + 4 = 42).
	const struct
	{
		std::vector<int> row, expected;
	} cases[] = {
		{Row5({M::type1, 3, 4}), {3, 7, 11, 15, 19}},
		{Row5({M::type1r, 3, 4}), {19, 15, 11, 7, 3}},
		{Row5({M::type2, 2, -1, 3}), {2, 6, 18, 54, 162}},
		{Row5({M::type2r, 2, -1, 3}), {162, 54, 18, 6, 2}},
		{Row5({M::type3, 1, -1, -1, 1, 2}), {1, 2, 5, 10, 17}},
		{Row5({M::type3r, 1, -1, -1, 1, 2}), {17, 10, 5, 2, 1}},
		{Row5({M::type4, 20, -1, -1, 8, 2}), {20, 28, 34, 38, 40}},
		{Row5({M::typeS1, 10, -1, -1, 5, 2}), {10, 15, 8, 17, 6}},
		{Row5({M::typeS2, 10, -1, -1, 5, 2}), {10, 5, 12, 3, 14}},
		{Row5({M::type5, 1, 1, 2}), {1, 3, 7, 15, 31}},
		{Row5({M::type6, 5, 3, 2}), {5, 7, 11, 19, 35}},
		{Row5({M::type7, 1, -1, 2, 1, 1}), {1, 3, 8, 19, 42}},
		{Row5({M::type8, 10, -1, 2, 1, 1}), {10, 19, 36, 69, 134}},
		{Row5({M::type8r, 10, -1, 2, 1, 1}), {134, 69, 36, 19, 10}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.expected, c.row);
}

TEST(MathLogicRules, TheCandidateStep)
{
	// The pairs fit three bands: below 10, the smallest multiple of the number that reaches 10 (4
	// gives 12, 9 gives 18); from 10 to 450, the number itself; above that, half of it rounded
	// down (451 gives 225).
	const int cases[][2] = {{4, 12}, {1, 10}, {3, 12}, {5, 10}, {9, 18}, {10, 10}, {450, 450}, {451, 225}, {600, 300}};
	for (const auto& c : cases)
		EXPECT_EQ(c[1], MiniGameMathLogic::CandidateStep(c[0])) << c[0];
}

TEST_F(MathLogicTest, CandidatesTakeTheOffsetsInOrderSkippingNegatives)
{
	MiniGameMathLogic* g = StartOpen();
	ASSERT_NE(nullptr, g);
	const int list[10] = {3, -1, 6, 5, 1, 2, 4, -2, -3, -4};
	std::copy(list, list + 10, g->m_offsetList);
	// The second argument is the place of the right answer. The other places take answer + offset
	// * step / 10, with the quotient cut towards zero: answer 4 has step 12, so offset 3 adds 36 /
	// 10 = 3 and makes 7, -1 makes 3, and 6 makes 11.
	g->MakeCandidates(4, 1);
	EXPECT_EQ((std::vector<int>{7, 4, 3, 11}), std::vector<int>(g->m_candidates, g->m_candidates + 4));
	const int low[10] = {-4, -3, 2, -2, -1, 6, 5, 1, 3, 4};
	std::copy(low, low + 10, g->m_offsetList);
	// The step for 600 is 300, so one unit of offset is worth 30: -4 gives 480, -3 gives 510 and 2
	// gives 660.
	g->MakeCandidates(600, 3);
	EXPECT_EQ((std::vector<int>{480, 510, 660, 600}), std::vector<int>(g->m_candidates, g->m_candidates + 4));
	// Answer 1, step 10: -4 and -3 would go below 0 and are passed over.
	g->MakeCandidates(1, 0);
	// Offset -2 would give -1 and is skipped as well, while -1 gives 0, which is allowed.
	EXPECT_EQ((std::vector<int>{1, 3, 0, 7}), std::vector<int>(g->m_candidates, g->m_candidates + 4));
}

TEST_F(MathLogicTest, ARecordOfTheLastFiveIsDrawnAgain)
{
	Row row = OpenRow();
	row[24] = row[25] = 500;   // type1: a = 5
	row[26] = 200;             // d = 2 or 3
	row[27] = 300;
	MiniGameMathLogic* g = Start(std::vector<Row>(100, row));
	ASSERT_NE(nullptr, g);
	g->ReadLevelRow(0);
	for (int round = 0; round < 20; ++round)
	{
		// The whole ring is refilled each round, because SetQuestion writes its own record into
		// it. With a fixed at 5, d = 2 is then a repeat and only d = 3 is new.
		for (auto& r : g->m_ring)
		{
			const int seen[6] = {MiniGameMathLogic::type1, 5, 2, -1, -1, -1};
			std::copy(seen, seen + 6, r);
		}
		g->SetQuestion(MiniGameMathLogic::type1);
		EXPECT_EQ(3, g->m_record[2]);
		EXPECT_EQ((std::vector<int>{5, 8, 11, 14, 17}), std::vector<int>(g->m_puzzle, g->m_puzzle + 5));
	}
	// With no other draw left the repeat stands after 300 tries, and goes into the ring.
	g->m_levelRow[27] = 200;
	// Both bounds of d are now 2, and four slots of the ring still hold that record, since the
	// last round replaced just one with d = 3.
	g->SetQuestion(MiniGameMathLogic::type1);
	EXPECT_EQ(2, g->m_record[2]);
	// m_ringIndex is the slot to be written next; adding 4 modulo 5 steps back to the one just
	// written, so 0 leads to 4.
	const int written = (g->m_ringIndex + 4) % 5;
	EXPECT_EQ(2, g->m_ring[written][2]);
}

TEST_F(MathLogicTest, RuleWeightsAddUp)
{
	Row row = OpenRow();
	for (int t = 0; t < 18; ++t)
		row[t] = 0;
	MiniGameMathLogic* g = Start(std::vector<Row>(100, row));
	ASSERT_NE(nullptr, g);
	std::set<int> types;
	// A draw of 0 has to come up at least once in these rounds for type1 to enter the set.
	for (int i = 0; i < 1000; ++i)
	{
		g->SetCurrentLevel(10);
		g->GeneratePuzzle();
		types.insert(g->m_type);
	}
	// With every weight 0, a draw of 0 makes type1 and any other draw type8r.
	EXPECT_EQ((std::set<int>{MiniGameMathLogic::type1, MiniGameMathLogic::type8r}), types);
}

TEST_F(MathLogicTest, PuzzlesAtLevels0_50_99AreSolvableAndJudgedByTouch)
{
	MiniGameMathLogic* g = StartOpen();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (int round = 0; round < 20; ++round)
		{
			SCOPED_TRACE(level);
			ASSERT_TRUE(NewPuzzle(level));
			int x[5];
			MiniGameMathLogic::ComputeRow(g->m_record, x);
			EXPECT_EQ(std::vector<int>(x, x + 5), std::vector<int>(g->m_puzzle, g->m_puzzle + 5));
			// Read before the touch below, which writes the chosen value over the hidden number in
			// m_puzzle.
			const int answer = g->m_puzzle[g->m_hiddenPos];
			EXPECT_GE(answer, 1);
			EXPECT_EQ(answer, g->m_candidates[g->m_rightPlace]);
			EXPECT_EQ(4u, std::set<int>(g->m_candidates, g->m_candidates + 4).size());
			for (int c : g->m_candidates)
				EXPECT_TRUE(c >= 0 && c <= 999) << c;
			// Later rounds check only the generated puzzle. Round 0 touches the right button and
			// round 1 the one after it, wrapping from 3 to 0; as the four values differ, that one
			// must be wrong.
			if (round > 1)
				continue;
			const int pick = round == 0 ? g->m_rightPlace : (g->m_rightPlace + 1) % 4;
			const irr::core::rect<int> r = g->m_pAnswerList->GetAnswerRect(pick);
			EXPECT_EQ(round == 0 ? ANSWER_RIGHT : ANSWER_WRONG, AnswerWithTouch(r.getCenter().X, r.getCenter().Y));
			// The chosen value stands in the gap.
			EXPECT_EQ(g->m_candidates[pick], g->m_puzzle[g->m_hiddenPos]);
			EXPECT_EQ(pick, g->m_selected);
		}
}

TEST_F(MathLogicTest, TheLevelRisesAfterEachQuestionUpTo99)
{
	MiniGameMathLogic* g = StartOpen();
	ASSERT_NE(nullptr, g);
	// The table's last row is 99, so a level of 99 has to stay where it is.
	for (const auto& c : {std::make_pair(40, 41), std::make_pair(98, 99), std::make_pair(99, 99)})
	{
		g->SetCurrentLevel(c.first);
		g->GeneratePuzzle();
		EXPECT_EQ(c.second, g->m_nCurLevel) << c.first;
	}
}

TEST_F(MathLogicTest, QuestionsThatLeaveTheDisplayAreMadeAgainOrPlain)
{
	// Every rule makes numbers of 2,000 and more: none fits, so the plain question is used.
	Row big = OpenRow();
	// In hundredths these bounds are 200 and 210. A type1 row from 200 in steps of 200 reaches
	// 1000 at its fifth number, one past the 999 that the candidates may show.
	for (int i = 24; i < 84; ++i)
		big[i] = (short)((i % 2 ? 2100 : 2000) * 10);
	// Rows whose answers are 0 or below.
	Row low = OpenRow();
	for (int t = 0; t < 18; ++t)
		low[t] = t < 2 ? 50 : 0;
	// type1 now starts between -50 and -40 and climbs by at most 9, so its fifth number is at most
	// -40 + 4 * 9 = -4.
	low[24] = -5000;
	low[25] = -4000;
	std::vector<Row> rows(100, OpenRow());
	rows[0] = big;
	rows[1] = low;
	MiniGameMathLogic* g = Start(rows);
	ASSERT_NE(nullptr, g);
	for (int level : {0, 1})
		for (int round = 0; round < 5; ++round)
		{
			// Set again each round: GeneratePuzzle leaves the level one higher, and the next
			// puzzle would come from another row.
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			EXPECT_EQ(MiniGameMathLogic::type1, g->m_type);
			EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), std::vector<int>(g->m_puzzle, g->m_puzzle + 5));
			for (int c : g->m_candidates)
				EXPECT_TRUE(c >= 0 && c <= 999);
			EXPECT_EQ(g->m_puzzle[g->m_hiddenPos], g->m_candidates[g->m_rightPlace]);
		}
}

TEST_F(MathLogicTest, TheTutorialPicksTheRightCandidate)
{
	MiniGameMathLogic* g = StartOpen();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(3));
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_EQ(g->m_rightPlace, g->m_selected);
}

TEST_F(MathLogicTest, TheCheckLastsEightHundredMillisecondsAndSlidesTheRowOut)
{
	MiniGameMathLogic* g = StartOpen();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(3));
	g->SetMiniGameState(MiniGame::MGS_CheckAnswer);
	int frames = 0;
	// The cap on frames makes a state that never ends fail the count below instead of hanging the
	// test.
	while (Frame(100) == 0 && frames < 100)
		++frames;
	EXPECT_EQ(9, frames) << "updates at 0, 100 .. 800 ms keep the state; the one at 900 ms ends it";
	// The slide starts at 400 ms and covers 854 in each 400 ms, so at 900 ms the offset is 500 *
	// 854 / 400 = 1067 in whole numbers.
	EXPECT_EQ((900 - 400) * 854 / 400, g->m_slideOffset);
	EXPECT_FALSE(g->Load()) << "a second load makes no second sprite";
}

TEST_F(MathLogicTest, AShortLevelTableEndsEveryStateAtOnce)
{
	// One byte short of the full table: 100 rows * 84 shorts * 2 bytes = 16800.
	WriteFile(MiniGameMathLogic::mResource[2], std::vector<unsigned char>(16799, 0));
	Mount();
	MiniGameMathLogic* g = Create<MiniGameMathLogic>("MathLogic");
	ASSERT_NE(nullptr, g);
	EXPECT_FALSE(g->IsPlayable());
	ExpectEveryStateEndsAtOnce();
}
