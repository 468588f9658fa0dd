// Ascending: counts from the level bytes, the board's areas and symbols, picking by the
// centre triangles, cubes and keys, judging fewest first, the tutorial and a bad or
// missing level file.
#include "MiniGameStageFixture.h"

#include "MiniGame/MiniGameAscending.h"
#include "MiniGame/MiniGameLevelWriters.h"

#include <algorithm>

namespace
{
	// Start has to come first in a test: it writes the data files, mounts them and creates the
	// game. Counts and Cell then read the board that GeneratePuzzle or NewPuzzle laid out, and
	// PickByKeys plays the answer state through the same Frame loop the game runs in.
	class AscendingTest : public MiniGameStageFixture
	{
	protected:
		// An empty vector asks for the default table; a test that cares about particular level
		// bytes passes all 30 itself.
		MiniGameAscending* Start(std::vector<unsigned char> levels = {})
		{
			// The default bytes vary both halves: the high four bits run from 0 to 4 in blocks of
			// six, the low four bits cycle through 0 to 3. Entry 13, for example, is 2 << 4 | 1 =
			// 0x21.
			if (levels.empty())
				for (int i = 0; i < 30; ++i)
					levels.push_back((unsigned char)((i / 6) << 4 | (i % 4)));
			// The level file and the cube meshes must be in place before Create, because a game
			// whose level file is too short comes up unplayable, as the last test shows.
			WriteFile(MiniGameAscending::k_LevelFile, MiniGameLevelWriters::AscendingFile(levels));
			for (const char* mesh : MiniGameAscending::k_CubeMesh)
				WriteMesh(mesh, 2.0f);
			Mount();
			return Create<MiniGameAscending>("Ascending");
		}

		//! Cubes of each colour on the board.
		static std::vector<int> Counts(MiniGameAscending& g)
		{
			// The result is indexed by colour number, so n[g.m_answer[0]] is the size of the
			// smallest group.
			std::vector<int> n(4, 0);
			const AscendingData::SquareData* b = g.m_pData->GetBuffer();
			// The 96 cells are 8 rows of 12 stored row after row. EMPTY has to be skipped before
			// the colour is used as an index into the four counters.
			for (int i = 0; i < 96; ++i)
				if (b[i].color != AscendingData::EMPTY)
					++n[b[i].color];
			return n;
		}

		//! The screen centre of board cell (row, col).
		static irr::core::position2d<int> Cell(MiniGameAscending& g, int row, int col)
		{
			// The origin is the board's top left corner, so half a cell is added on both axes to
			// land in the middle of the cell and not on its border.
			return {g.m_originX + col * g.m_cell + g.m_cell / 2, g.m_originY + row * g.m_cell + g.m_cell / 2};
		}

		//! Picks the colours in this order by keys; the answer result.
		int PickByKeys(const std::vector<int>& colours)
		{
			// Indexed by colour number: 39, 37, 38 and 40 are the right, left, up and down arrows.
			// They match the sides of the colours: orange right, blue left, green top, pink
			// bottom.
			static const unsigned char keys[4] = {39, 37, 38, 40};
			mGame->SetMiniGameState(MiniGame::MGS_Answer);
			for (int c : colours)
			{
				PressKey(keys[c]);
				// Frame returns 1 once the answer state is over. Leaving here means a wrong pick
				// ends the loop and the remaining colours are not pressed.
				if (Frame() == 1)
					return mGame->m_nAnswerResult;
			}
			return mGame->m_nAnswerResult;
		}
	};
}

TEST_F(AscendingTest, CountsOfTheLevelBytes)
{
	MiniGameAscending* g = Start();
	ASSERT_NE(nullptr, g);
	int c[4];
	g->SetCurrentLevel(50);
	for (int round = 0; round < 50; ++round)
	{
		// At level 50 this byte leaves no room for variation: 9 is the lowest count and steps of
		// one lead to 12, so fifty rounds must give the same four numbers.
		g->CountsOf(0x93, c);
		EXPECT_EQ((std::vector<int>{9, 10, 11, 12}), std::vector<int>(c, c + 4));
		// For these bytes the exact counts are left open. What must hold is that they rise
		// strictly and stay within 12.
		for (unsigned char b : {0x00, 0x13, 0x21, 0x52, 0x70})
		{
			g->CountsOf(b, c);
			// Strictly rising counts matter because two equal groups would leave two valid orders,
			// while the game judges against a single one.
			EXPECT_TRUE(c[0] < c[1] && c[1] < c[2] && c[2] < c[3]) << (int)b;
			EXPECT_LE(c[3], 12);
		}
	}
	// The counts depend on the level as well as on the byte: 0x93 gives 9 to 12 at level 50 but 1
	// to 4 at level 0.
	g->SetCurrentLevel(0);
	g->CountsOf(0x93, c);
	EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), std::vector<int>(c, c + 4));
}

TEST_F(AscendingTest, TheBoardHoldsTheCountsInTheColoursAreasWithSymbolsFromLevel11)
{
	MiniGameAscending* g = Start();
	ASSERT_NE(nullptr, g);
	// Levels 10 and 11 lie on either side of the point where symbols may appear; 0 and 99 are the
	// ends of the level range.
	for (int level : {0, 10, 11, 50, 99})
		for (int round = 0; round < 20; ++round)
		{
			SCOPED_TRACE(level);
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			const std::vector<int> n = Counts(*g);
			// m_answer holds colour numbers from the smallest group to the largest, so
			// neighbouring entries are compared through the counts they point at.
			for (int i = 1; i < 4; ++i)
				EXPECT_LT(n[g->m_answer[i - 1]], n[g->m_answer[i]]) << "fewest first";
			if (level == 0)
				for (int i = 0; i < 4; ++i)
					EXPECT_EQ(i + 1, n[g->m_answer[i]]);
			const AscendingData::SquareData* b = g->m_pData->GetBuffer();
			// First mesh of each colour, indexed by colour number. A colour owns five meshes in a
			// row, the first of them blank: blue has 15 to 19, with 15 as the plain cube.
			const int first[4] = {0, 15, 10, 5};
			for (int r = 0; r < 8; ++r)
				for (int col = 0; col < 12; ++col)
				{
					const AscendingData::SquareData& s = b[r * 12 + col];
					// The middle block of 4 by 4 cells has to stay free of cubes, since the colour
					// triangles are picked there.
					const bool centre = r >= 2 && r <= 5 && col >= 4 && col <= 7;
					if (centre)
					{
						EXPECT_EQ(AscendingData::EMPTY, s.color);
						continue;
					}
					if (s.color == AscendingData::EMPTY)
						continue;
					// Strips: orange right, blue left, green top, pink bottom; corners are shared.
					const bool corner = (r < 2 || r > 5) && (col < 4 || col > 7);
					// The row decides before the column, so cell (0, 0) yields GREEN although a
					// corner may hold a neighbouring strip's colour. That is why corners are left
					// out of the comparison. Cell (3, 1) yields BLUE.
					const int strip = r < 2 ? AscendingData::GREEN
						: r > 5 ? AscendingData::PINK
						: col < 4 ? AscendingData::BLUE : AscendingData::ORANGE;
					if (!corner)
						EXPECT_EQ(strip, s.color);
					const bool blank = s.mesh == first[s.color];
					EXPECT_TRUE(s.mesh >= first[s.color] && s.mesh <= first[s.color] + 4);
					// From level 11 on a strip cube may be blank or carry a symbol, so nothing
					// more is asked of it. Corner cubes must be blank at whatever level.
					if (level < 11 || corner)
						EXPECT_TRUE(blank);
				}
		}
}

TEST_F(AscendingTest, TheCentreTrianglesAndTheCubesPickTheirColour)
{
	MiniGameAscending* g = Start();
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(50);
	g->GeneratePuzzle();
	// The triangles meet at (427, 245). Going one cell out from there along an axis lands well
	// inside a triangle.
	const int cx = 427, cy = 240 + 5, d = g->m_cell;
	EXPECT_EQ(AscendingData::BLUE, g->PickAt(cx - d, cy));
	EXPECT_EQ(AscendingData::ORANGE, g->PickAt(cx + d, cy + 1));
	EXPECT_EQ(AscendingData::GREEN, g->PickAt(cx + 1, cy - d));
	EXPECT_EQ(AscendingData::PINK, g->PickAt(cx, cy + d));
	// Equal offsets on both axes put the point exactly on the border between two triangles, here
	// right and bottom, and it counts for neither.
	EXPECT_EQ(-1, g->PickAt(cx + 10, cy + 10)) << "a diagonal picks nothing";
	EXPECT_EQ(-1, g->PickAt(cx - 10, cy + 10));

	// A cube picks its colour; an empty cell beside it too.
	const AscendingData::SquareData* b = g->m_pData->GetBuffer();
	// These cells lie in the blue strip. The loop looks for a blue cube with an empty cell to its
	// left and touches that empty cell, which must still count as blue.
	for (int r = 2; r <= 5; ++r)
		for (int col = 1; col <= 2; ++col)
			if (b[r * 12 + col].color == AscendingData::BLUE && b[r * 12 + col - 1].color == AscendingData::EMPTY)
			{
				const irr::core::position2d<int> p = Cell(*g, r, col - 1);
				EXPECT_EQ(AscendingData::BLUE, g->PickAt(p.X, p.Y)) << r << "," << col;
			}
	// A point near the screen corner is away from both the triangles and the cubes.
	EXPECT_EQ(-1, g->PickAt(5, 5));
}

TEST_F(AscendingTest, PicksJudgeTheAscendingOrder)
{
	MiniGameAscending* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
	{
		SCOPED_TRACE(level);
		ASSERT_TRUE(NewPuzzle(level));
		// The right order is taken from the game's own answer, after NewPuzzle has filled it for
		// this level.
		const std::vector<int> right(g->m_answer, g->m_answer + 4);
		EXPECT_EQ(ANSWER_RIGHT, PickByKeys(right));
		EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));

		// A wrong first pick ends the puzzle at once.
		ASSERT_TRUE(NewPuzzle(level));
		// m_answer[1] is the second smallest group, so it is wrong as a first pick even though its
		// turn would come next.
		EXPECT_EQ(ANSWER_WRONG, PickByKeys({g->m_answer[1]}));
		EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));

		// By touch on the centre's triangles; picking one twice does nothing.
		ASSERT_TRUE(NewPuzzle(level));
		mGame->SetMiniGameState(MiniGame::MGS_Answer);
		const int d = g->m_cell;
		// Indexed by colour number like the keys above: right, left, top and bottom triangle, each
		// one cell away from the centre.
		const irr::core::position2d<int> triangle[4] = {{427 + d, 245}, {427 - d, 245}, {427, 245 - d}, {427, 245 + d}};
		// The first triangle is touched twice and the other three once, giving five touches for
		// four picks.
		for (int i = 0; i < 4; ++i)
			for (int twice = 0; twice < (i == 0 ? 2 : 1); ++twice)
			{
				const size_t sounds = mSound.calls.size();
				Release(triangle[g->m_answer[i]].X, triangle[g->m_answer[i]].Y);
				const int r = Frame();
				// A pick that counts makes two sound calls. The repeated touch must make none,
				// which shows that it was ignored and not judged as a wrong second pick.
				EXPECT_EQ(twice ? sounds : sounds + 2, mSound.calls.size());
				// The state goes on until the fourth colour is in, so the result 1 is expected for
				// the last touch alone.
				EXPECT_EQ(i == 3 ? 1 : 0, r);
			}
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	}
}

TEST_F(AscendingTest, TheTutorialPicksEveryColourInOrder)
{
	MiniGameAscending* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	// The tutorial gets no input from the test; it has to make the four picks itself before the
	// state ends.
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_EQ(4, g->m_picked);
}

TEST_F(AscendingTest, SmallStepsAboveThreeAreClamped)
{
	// The low four bits of 0x2F are 15 and are lowered to 3, while the high four bits stay 2, so
	// 0x2F is stored as 0x23.
	std::vector<unsigned char> levels(30, 0x2F);
	MiniGameAscending* g = Start(levels);
	ASSERT_NE(nullptr, g);
	EXPECT_TRUE(g->IsPlayable());
	for (unsigned char b : g->m_levelTable)
		EXPECT_EQ(0x23, b);
	ASSERT_TRUE(NewPuzzle(60));
	// A table that needed clamping must still give a puzzle that can be solved to the end.
	EXPECT_EQ(ANSWER_RIGHT, PickByKeys(std::vector<int>(g->m_answer, g->m_answer + 4)));
}

TEST_F(AscendingTest, AMissingOrShortLevelFileEndsEveryStateAtOnce)
{
	// Start is not used because it would write a complete file. These 20 bytes are fewer than the
	// 30 level entries the table needs.
	WriteFile(MiniGameAscending::k_LevelFile, std::vector<unsigned char>(20, 0x11));
	Mount();
	MiniGameAscending* g = Create<MiniGameAscending>("Ascending");
	ASSERT_NE(nullptr, g);
	EXPECT_FALSE(g->IsPlayable());
	ExpectEveryStateEndsAtOnce();
}
