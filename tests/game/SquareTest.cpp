// Square: the generator's pushes and their undoing taps, the answer's taps and pass
// button, the fade's time limit, and the level file's limits.
#include "MiniGameStageFixture.h"

#include "MiniGame/BrainVisionWriters.h"
#include "MiniGame/MiniGameSquare.h"

#include <array>
#include <cstring>

namespace
{
	// Start has to come first in a test, as it puts the game's files in place and creates the game
	// that the other helpers drive.
	class SquareTest : public MiniGameStageFixture
	{
	protected:
		//! Records of {columns, rows, pushes, mode, fade start s, fade s, 0}: the table's
		//! row for every level unless given per level.
		MiniGameSquare* Start(std::vector<std::array<int, 7>> rows = {}, size_t bytes = 1400)
		{
			// 100 levels of 7 shorts make 1400 bytes, the default size; another size cuts the file
			// or pads it with zeros.
			std::vector<int> values;
			for (int l = 0; l < 100; ++l)
			{
				// The default rows grow with the level: level 0 is 3 by 3 with 1 push, level 50 is
				// 4 by 3 with 4, level 99 is 4 by 4 with 8. When rows are given, the last one
				// serves all further levels.
				const std::array<int, 7> r = rows.empty() ? std::array<int, 7>{3 + l / 50, 3 + l / 75, 1 + l * 7 / 99,
																		 l < 50 ? 2 : 1, 30, 5, 0}
														  : rows[std::min((size_t)l, rows.size() - 1)];
				values.insert(values.end(), r.begin(), r.end());
			}
			std::vector<unsigned char> file = BrainVisionWriters::BigEndianShorts(values);
			file.resize(bytes);
			WriteFile(MiniGameSquare::k_LevelFile, file);
			WriteSprite(MiniGameSquare::k_PieceSprite, MiniGameSquare::k_PieceImage, 25, 40, 40);
			WriteSprite(MiniGameSquare::k_BoardSprite, MiniGameSquare::k_BoardImage, 12, 40, 40);
			WriteSprite(MiniGameSquare::k_PassSprite, MiniGameSquare::k_PassImage, 6, 60, 30);
			// Mounted after the last write, so that the files are there when the game is created.
			Mount();
			return Create<MiniGameSquare>("Square");
		}

		//! A touch released at the centre of cell (c, r), then frames until its push has slid.
		void TapCell(MiniGameSquare* g, int c, int r)
		{
			const irr::core::position2d<int> p = g->CellCentre(c, r);
			Release(p.X, p.Y);
			Frame();
			// The cap of 30 frames keeps a push that does not finish from hanging the test.
			for (int i = 0; i < 30 && g->m_animating; ++i)
				Frame();
		}

		static bool Solved(const SquareBoard& b) { return b.IsSolved(); }
	};
}

TEST_F(SquareTest, EveryLevelsPushesAreUndoneByItsMovesFromTheLast)
{
	MiniGameSquare* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (int level : {0, 50, 99})
		for (int round = 0; round < 20; ++round)
		{
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			// A copy, so the taps below do not disturb the game's own board.
			SquareBoard b = *g->m_board;
			ASSERT_EQ(1 + level * 7 / 99, b.m_moveCount);
			EXPECT_FALSE(b.IsSolved()) << "every push leaves a foreign piece inside";
			for (int c : {0, b.m_width - 1})
				for (int r : {0, b.m_height - 1})
					EXPECT_EQ(0, b.m_cells[c][r]) << "corners stay empty";
			// target and pushed kinds come from different families
			for (int c = 0; c < b.m_width; ++c)
				for (int r = 0; r < b.m_height; ++r)
					if (b.m_cells[c][r] != 0 && b.m_cells[c][r] != b.m_target)
						EXPECT_NE((b.m_target - 1) / 6, (b.m_cells[c][r] - 1) / 6);
			// The moves are played from index 0 up. A refused tap stops the test, as each later
			// one counts on the board left by those before it.
			for (int i = 0; i < b.m_moveCount; ++i)
				ASSERT_TRUE(b.Tap(b.m_moves[i].x, b.m_moves[i].y)) << "level " << level << " move " << i;
			EXPECT_TRUE(b.IsSolved()) << "level " << level;
		}
}

TEST_F(SquareTest, TheRightTapsAreJudgedRightAndThePassWrong)
{
	MiniGameSquare* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (int level : {0, 50, 99})
	{
		ASSERT_TRUE(NewPuzzle(level));
		g->SetMiniGameState(MiniGame::MGS_Answer);
		Frame();
		for (int i = 0; i < g->m_board->m_moveCount; ++i)
		{
			// The puzzle must stay unjudged until the final move, so a board that counts as solved
			// too early is caught.
			EXPECT_EQ(ANSWER_NONE, g->m_nAnswerResult) << "level " << level << " before move " << i;
			TapCell(g, g->m_board->m_moves[i].x, g->m_board->m_moves[i].y);
		}
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult) << "level " << level;

		// The first puzzle has been answered by now, so the pass button needs a new one.
		ASSERT_TRUE(NewPuzzle(level));
		const irr::core::position2d<int> pass = g->PassCentre();
		EXPECT_EQ(ANSWER_WRONG, AnswerWithTouch(pass.X, pass.Y)) << "level " << level;
	}
}

TEST_F(SquareTest, AnInteriorTapPlaysAndAnimatesButMovesNothing)
{
	MiniGameSquare* g = Start();
	ASSERT_TRUE(g && NewPuzzle(50));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	Frame();
	// Row 0 and column 0 are the border, so the search begins at the first inside cell and walks
	// along row 1 to a piece.
	int c = 1, r = 1;
	while (g->m_board->m_cells[c][r] == 0)
		++c;
	const SquareBoard before = *g->m_board;
	const int plays = mSound.Count("Play 52 1");
	const irr::core::position2d<int> p = g->CellCentre(c, r);
	Release(p.X, p.Y);
	Frame();
	EXPECT_EQ(plays + 1, mSound.Count("Play 52 1"));
	EXPECT_TRUE(g->m_animating);
	// another tap during the push is not taken
	const irr::core::position2d<int> border = g->CellCentre(g->m_board->m_moves[0].x, g->m_board->m_moves[0].y);
	// This is the first solving tap, which would shift pieces if it were taken, so unchanged cells
	// prove that it was ignored.
	Release(border.X, border.Y);
	Frame(100);
	EXPECT_EQ(0, std::memcmp(before.m_cells, g->m_board->m_cells, sizeof before.m_cells));
	// With the 100 ms before, these frames add up to 350 ms, past the end of the push.
	Frame(100);
	Frame(150);
	Frame();
	EXPECT_FALSE(g->m_animating) << "a push lasts 300 ms";
	EXPECT_EQ(ANSWER_NONE, g->m_nAnswerResult);
}

TEST_F(SquareTest, APassHeldLightsAndOnlyAReleaseInsideGivesUp)
{
	MiniGameSquare* g = Start();
	ASSERT_TRUE(g && NewPuzzle(0));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	Frame();
	const irr::core::position2d<int> pass = g->PassCentre();
	Touch().m_cursorX = pass.X;
	Touch().m_cursorY = pass.Y;
	Touch().PressButton(0);
	const int plays = mSound.Count("Play 51 1");
	Frame();
	EXPECT_EQ(1, g->m_passHeld);
	EXPECT_EQ(plays + 1, mSound.Count("Play 51 1"));
	// let go outside: nothing given up
	Touch().m_cursorX = pass.X - 300;
	// The press began on the button, so it is the place of the release that decides.
	Touch().ReleaseButton(0);
	Frame();
	EXPECT_EQ(0, g->m_passHeld);
	EXPECT_EQ(ANSWER_NONE, g->m_nAnswerResult);
	EXPECT_EQ(ANSWER_WRONG, AnswerWithTouch(pass.X, pass.Y));
}

TEST_F(SquareTest, WhenTheFadeRunsOutTheAnswerIsWrongEvenOneTapFromSolving)
{
	// 4 x 4 inside, four pushes, fading from 2 s for 1 s.
	MiniGameSquare* g = Start({{4, 4, 4, 1, 2, 1, 0}});
	ASSERT_TRUE(g && NewPuzzle(10));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	Frame();
	// Stops one short: three of the four moves are played, leaving the board a single tap from
	// solved.
	for (int i = 0; i + 1 < g->m_board->m_moveCount; ++i)
		TapCell(g, g->m_board->m_moves[i].x, g->m_board->m_moves[i].y);
	ASSERT_EQ(ANSWER_NONE, g->m_nAnswerResult);
	int frames = 0;
	// The limit is 2 s plus 1 s of fading, so the cap of 100 frames, 10 s, just guards against an
	// answer that does not come.
	while (Frame(100) == 0 && frames < 100)
		++frames;
	EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult);
	EXPECT_GE(g->m_elapsed, 3000);
}

TEST_F(SquareTest, LevelValuesAreBroughtIntoTheBoardsLimits)
{
	// 9 x 9 inside, 20 pushes in the rows-only mode; then nothing inside and no push.
	MiniGameSquare* g = Start({{9, 9, 20, 0, 5, 5, 0}, {0, -2, 0, 1, -1, 5, 0}});
	ASSERT_TRUE(g && g->IsPlayable());
	EXPECT_EQ((std::array<int, 3>{5, 4, 4}), (std::array<int, 3>{g->m_levels[0][0], g->m_levels[0][1], g->m_levels[0][2]}))
		<< "rows only: no more pushes than rows";
	// The -2 must be read as a signed short: taken as 65534 it would end at the upper limit of 4
	// rows and not at 1.
	EXPECT_EQ((std::array<int, 3>{1, 1, 1}), (std::array<int, 3>{g->m_levels[1][0], g->m_levels[1][1], g->m_levels[1][2]}));
	g->SetCurrentLevel(0);
	g->GeneratePuzzle();
	EXPECT_EQ(4, g->m_board->m_moveCount);
	g->SetCurrentLevel(1);
	g->GeneratePuzzle();
	EXPECT_EQ(1, g->m_board->m_moveCount);
	// The width counts the border on both sides: 1 column inside plus 2.
	EXPECT_EQ(3, g->m_board->m_width);
}

TEST_F(SquareTest, AShortLevelFileIsRefusedLikeAMissingOne)
{
	// One short less than the full table, so even a file lacking just its last value is refused.
	// The game object is still created, but is not playable.
	MiniGameSquare* g = Start({}, 1398);
	ASSERT_NE(nullptr, g);
	EXPECT_FALSE(g->IsPlayable());
	ExpectEveryStateEndsAtOnce();
}
