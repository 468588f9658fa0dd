// PushOver on small level files: reading the boards, the board picture, the choice of
// boards and their colours, the answer by touch, the fall, the tutorial and a level file
// that cannot be played.
#include "MiniGameStageFixture.h"

#include "MiniGame/MiniGamePushOver.h"
#include "MiniGame/PushOverLevelWriter.h"
#include "MiniGame/TutoCursor.h"

#include <map>

namespace
{
	//! A 5-row board of 8 dominoes with one target, solved only from column 2; six
	//! dominoes stand above row 0.
	std::vector<PushOverDom> LevelOneBoard()
	{
		// Each triple is row, column and target flag. The push at column 2 runs through columns 2,
		// 3 and 4 of rows 1 to 3 and topples the target at row 4, column 5. The push at column 10
		// does not get that far.
		return {{0, 2, 0}, {0, 10, 0}, {1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {4, 5, 1}, {1, 10, 0}, {2, 12, 0}};
	}

	class PushOverTest : public MiniGameStageFixture
	{
	protected:
		void WriteArt()
		{
			WriteSprite("data/minigames/pushover/target_arrow.bsprite", "data/minigames/pushover/target_arrow.png",
					2, 20, 30, 1, 2);
			for (const char* mesh : MiniGamePushOver::DOMINO_MESH_NAME)
				WriteMesh(mesh);
			WriteMesh("data/minigames/pushover/plates_bg.x", 50.0f);
		}

		void WriteLevels(const PushOverLevelWriter& w)
		{
			WriteText("data/minigames/pushover/pushoverlevels.xml", w.Build());
		}

		// The order matters: the files are written, then mounted, and Create comes last because
		// the minigame has read its levels by the time it returns. A null result means the
		// creation failed.
		MiniGamePushOver* Start(const PushOverLevelWriter& w)
		{
			WriteArt();
			WriteLevels(w);
			Mount();
			return Create<MiniGamePushOver>("PushOver");
		}
	};
}

TEST_F(PushOverTest, TheLevelFileKeepsItsBoardsAsTheFormatSays)
{
	PushOverLevelWriter w;
	w.AddRaw(" <Lvl/>\n");  // an empty element: no closing tag, no board
	w.AddRaw(" <Dom r=\"0\" c=\"4\" t=\"0\"/>\n");  // outside every board: joins the next
	// A domino fills its own column and the next one. The first covers columns 4 and 5 of row 1,
	// so the second, at column 5, has no room.
	w.AddBoard({{1, 4, 2}, {1, 5, 0}, {2, 5, 1}, {3, 8, 0}});
	w.AddRaw(" <Lvl><Doms><Dom r=\"2\" c=\"3\"/><Dom r=\"2\" c=\"4\" t=\"1\"/></Doms></Lvl>\n");
	WriteLevels(w);
	Mount();

	PushOverLevels levels;
	ASSERT_TRUE(levels.Load("data/minigames/pushover/pushoverlevels.xml"));
	// Three Lvl elements give two boards: the empty one adds none, and the stray Dom goes into the
	// board that follows it.
	ASSERT_EQ(2u, levels.m_tables.size());
	const DominoSlotTable& a = levels.m_tables[0];
	EXPECT_EQ(DominoSlot::BLUE, a.slots[0][4].color);
	EXPECT_TRUE(a.slots[1][4].target) << "t = 2 is a target";
	EXPECT_EQ(DominoSlot::RIGHT, a.slots[1][5].part) << "the overlapping second domino is dropped";
	EXPECT_FALSE(a.slots[3][8].target) << "no t: no target";
	EXPECT_EQ(DominoSlot::BLUE, a.slots[2][5].color);
	EXPECT_TRUE(a.slots[2][5].target);
	// The dropped domino's target lands on the slot it names, a right half here.
	const DominoSlotTable& b = levels.m_tables[1];
	EXPECT_EQ(DominoSlot::RIGHT, b.slots[2][4].part);
	EXPECT_TRUE(b.slots[2][4].target);

	// A failed Load keeps the boards read earlier, so the count stays at 2.
	EXPECT_FALSE(levels.Load("data/minigames/pushover/none.xml"));
	EXPECT_EQ(2u, levels.m_tables.size());
	// The return value is the number of boards dropped. The first board stays: its domino at row
	// 0, column 4 topples (1, 4), which topples (2, 5), and both are targets.
	EXPECT_EQ(1, levels.DropUnusableTables()) << "the second board's target sits on no domino it can reach";
}

TEST_F(PushOverTest, LevelZeroBoardColoursTouchAreasAndArrows)
{
	PushOverLevelWriter w;
	w.AddBoard(LevelOneBoard());
	MiniGamePushOver* game = Start(w);
	ASSERT_NE(nullptr, game);
	ASSERT_TRUE(game->IsPlayable());
	ASSERT_TRUE(NewPuzzle(0));

	DominoSlotTable& t = game->m_table;
	EXPECT_EQ(5, t.GetRowNum());
	std::map<int, int> colours;
	int targets = 0, dominoes = 0;
	// The whole grid of 9 rows and 18 columns is searched. Part 0 is counted alone, since a domino
	// fills two slots and would otherwise count twice.
	for (int r = 0; r < 9; ++r)
		for (int c = 0; c < 18; ++c)
			if (t.slots[r][c].color != -1 && t.slots[r][c].part == 0)
			{
				++dominoes;
				targets += t.slots[r][c].target;
				if (r == 0)
					EXPECT_EQ(DominoSlot::WHITE, t.slots[r][c].color);
				else
					++colours[t.slots[r][c].color];
			}
	EXPECT_EQ(8, dominoes);
	EXPECT_EQ(1, targets);
	ASSERT_EQ(2u, colours.size());
	std::vector<int> counts;
	for (auto& kv : colours)
	{
		EXPECT_LT(kv.first, 5);
		counts.push_back(kv.second);
	}
	std::sort(counts.begin(), counts.end());
	// 80 percent of six is 4.8 and 20 percent is 1.2, which gives 5 and 1. The counts are sorted
	// because either colour may be the frequent one.
	EXPECT_EQ((std::vector<int>{1, 5}), counts) << "80 / 20 of six dominoes";

	// The answer is column 2 or, mirrored, column 14.
	const bool mirrored = t.slots[0][14].color != -1;
	// Mirroring turns column c into 16 - c, as a domino is two of the 18 columns wide: 2 becomes
	// 14 and 10 becomes 6. Column 14 of row 0 is thus filled on a mirrored board and empty
	// otherwise.
	EXPECT_EQ(mirrored ? 14 : 2, game->m_correctIdx);
	EXPECT_EQ(350, game->m_tableView.posY);
	for (int c : {0, 5, 16})
	{
		// Neighbouring columns are 29 apart but a rectangle is 57 wide, about two columns like the
		// domino itself. Column 5 gives x from 313 to 370 and y from 273 to 354.
		const irr::core::rect<int> r = game->TouchRect(c);
		EXPECT_EQ(29 * c + 168, r.UpperLeftCorner.X);
		EXPECT_EQ(29 * c + 225, r.LowerRightCorner.X);
		EXPECT_EQ(350 - 77, r.UpperLeftCorner.Y);
		EXPECT_EQ(354, r.LowerRightCorner.Y);
	}

	// The view: one node per domino, the target's arrow shown, the rest hidden.
	DominoSlotTableView& v = game->m_tableView;
	ASSERT_EQ(8u, v.m_nodes.size());
	int arrows = 0;
	for (size_t i = 0; i < v.m_slots.size(); ++i)
	{
		EXPECT_NE(nullptr, v.m_nodes[i]);
		// m_arrowIdx links a domino to its arrow: 0 is the first arrow, -1 means none.
		EXPECT_EQ(v.m_slots[i].target ? 0 : -1, v.m_arrowIdx[i]);
		arrows += v.m_slots[i].target;
		// Every first-row domino glows, no other.
		EXPECT_EQ(v.m_slots[i].row == 0 ? 1u : 0u, v.m_nodes[i]->getAnimators().size());
	}
	EXPECT_EQ(1, arrows);
	EXPECT_TRUE(v.m_arrows[0].IsVisible());
	EXPECT_FALSE(v.m_arrows[1].IsVisible());
	// The target's column 5 becomes 11 when mirrored, so the arrow stands at x 342 or 516. Its y
	// is 350 less four rows of 37, less 72.45, plus 5: 134.55, cut to 134.
	EXPECT_EQ(29 * (mirrored ? 11 : 5) + 197, v.m_arrows[0].GetX());
	EXPECT_EQ((int)(350 - 37 * 4 - 72.45f + 5.0f), v.m_arrows[0].GetY());
}

TEST_F(PushOverTest, RightAndWrongTouchesPlayTheFallAndTheTargets)
{
	PushOverLevelWriter w;
	w.AddBoard(LevelOneBoard());
	MiniGamePushOver* game = Start(w);
	ASSERT_NE(nullptr, game);
	for (int round = 0; round < 4; ++round)
	{
		ASSERT_TRUE(NewPuzzle(0));
		// The board may be mirrored anew for each puzzle, so the columns are worked out again in
		// every round.
		const bool mirrored = game->m_table.slots[0][14].color != -1;
		const int right = mirrored ? 14 : 2, wrong = mirrored ? 6 : 10;
		const bool answerRight = round % 2 == 0;
		const irr::core::rect<int> r = game->TouchRect(answerRight ? right : wrong);
		// The log keeps growing over the rounds; counting from here finds the sounds of this round
		// alone.
		const size_t before = mSound.calls.size();
		// The edge of the rectangle still counts.
		EXPECT_EQ(answerRight ? 1 : 0, AnswerWithTouch(r.LowerRightCorner.X, r.UpperLeftCorner.Y));
		EXPECT_EQ(1, std::count(mSound.calls.begin() + before, mSound.calls.end(), "Play 30 1"))
				<< "the push sounds once";
		EXPECT_EQ(answerRight, !game->m_tableView.m_arrows[0].IsVisible()) << "a fallen target's arrow goes";
		// The check has to run to its end before the loop asks for the next puzzle.
		EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	}

	// A touch outside every rectangle is ignored.
	ASSERT_TRUE(NewPuzzle(0));
	mGame->SetMiniGameState(MiniGame::MGS_Answer);
	// The point 2, 2 is left of and above the touch areas, which start at x 168 and y 273. The
	// state goes on waiting and no answer is recorded, not even a wrong one.
	Release(2, 2);
	for (int i = 0; i < 20; ++i)
		EXPECT_EQ(0, Frame());
	EXPECT_EQ(ANSWER_NONE, mGame->m_nAnswerResult);
}

TEST_F(PushOverTest, AnyFirstRowDominoThatTopplesEveryTargetIsRight)
{
	// Both first-row dominoes reach the target; the lower column stays the answer shown.
	PushOverLevelWriter w;
	// The dominoes at columns 2 and 4 of row 0 both reach the one at row 1, column 3, and from
	// there the fall runs straight up to the target.
	w.AddBoard({{0, 2, 0}, {0, 4, 0}, {1, 3, 0}, {2, 3, 0}, {3, 3, 0}, {4, 3, 1}, {4, 10, 0}, {2, 12, 0}});
	MiniGamePushOver* game = Start(w);
	ASSERT_NE(nullptr, game);
	for (int round = 0; round < 6; ++round)
	{
		ASSERT_TRUE(NewPuzzle(0));
		const bool mirrored = game->m_table.slots[0][14].color != -1;
		// Mirrored, 2 becomes 14 and 4 becomes 12, so the two change places. The answer shown is
		// the lower column after mirroring: 12, not 14.
		const int low = mirrored ? 12 : 2, high = mirrored ? 14 : 4;
		EXPECT_EQ(low, game->m_correctIdx);
		const irr::core::rect<int> r = game->TouchRect(round % 2 ? high : low);
		EXPECT_EQ(1, AnswerWithTouch(r.getCenter().X, r.getCenter().Y));
		EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	}
}

TEST_F(PushOverTest, TheBoardsShownLastAreAvoided)
{
	PushOverLevelWriter w;
	std::vector<DominoSlotTable> boards;
	// Seeds are tried until six different boards exist. Equal boards would make it unclear which
	// of them the minigame had picked.
	for (unsigned seed = 1; boards.size() < 6; ++seed)
	{
		DominoSlotTable t;
		ASSERT_TRUE(PushOverLevelWriter::DesignBoard(5, 1, 8, 0, seed, t));
		bool seen = false;
		for (DominoSlotTable& b : boards)
			seen = seen || b.EqualTo(t);
		if (!seen)
		{
			boards.push_back(t);
			w.AddBoard(t);
		}
	}
	MiniGamePushOver* game = Start(w);
	ASSERT_NE(nullptr, game);
	// Five boards are remembered and six exist, so after the first five just board 5 is free.
	// Showing it pushes board 0 out of the memory, which makes board 0 the seventh pick.
	const int expected[7] = {0, 1, 2, 3, 4, 5, 0};
	for (int k = 0; k < 7; ++k)
	{
		ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
		ASSERT_FALSE(game->m_recentTables.empty());
		EXPECT_TRUE(game->m_recentTables.back().EqualTo(game->m_levels.m_tables[expected[k]])) << k;
		EXPECT_LE(game->m_recentTables.size(), 5u);
	}
}

TEST_F(PushOverTest, ColourQuotasOfTheBands)
{
	int q[5];
	// The return value is the number of colours in use, and that many entries of q hold shares in
	// percent. They need not add up to 100: level 28 has 52 + 26 + 21 = 99.
	EXPECT_EQ(3, MiniGamePushOver::GetColourQuotas(28, q));
	EXPECT_EQ(52, q[0]);
	EXPECT_EQ(26, q[1]);
	EXPECT_EQ(21, q[2]);
	EXPECT_EQ(2, MiniGamePushOver::GetColourQuotas(1, q));
	EXPECT_EQ(80, q[0]);
	EXPECT_EQ(20, q[1]);
	EXPECT_EQ(5, MiniGamePushOver::GetColourQuotas(100, q));
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ(20, q[i]);
}

TEST_F(PushOverTest, TheTutorialPushesTheRightDominoAndComesHome)
{
	PushOverLevelWriter w;
	w.AddBoard(LevelOneBoard());
	MiniGamePushOver* game = Start(w);
	ASSERT_NE(nullptr, game);
	ASSERT_TRUE(NewPuzzle(0));
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, game->m_nAnswerResult);
	EXPECT_EQ(ANSWER_SPEED_NORMAL, game->m_nAnswerSpeed);
	EXPECT_TRUE(game->m_table.AllTargetsFallen());
	// The answer state ends before the hand is back, so the cursor is moved on here by itself. The
	// cap of 200 stops the loop if it never arrives.
	for (int i = 0; i < 200 && !game->m_pTutoCursor->IsActionFinished(); ++i)
		game->m_pTutoCursor->Update();
	EXPECT_EQ(550, (int)game->m_pTutoCursor->GetCurX());
	EXPECT_EQ(380, (int)game->m_pTutoCursor->GetCurY());
}

TEST_F(PushOverTest, ALevelWithoutBoardsTakesTheNearestLevelThatHasThem)
{
	PushOverLevelWriter w;
	w.AddBoard(LevelOneBoard());
	MiniGamePushOver* game = Start(w);
	ASSERT_NE(nullptr, game);
	EXPECT_EQ(0, game->BoardLevel(0));
	// The file has boards for level 0 alone, so even level 99 falls back to it. The five rows
	// below confirm that the level 0 board is the one played.
	EXPECT_EQ(0, game->BoardLevel(99));
	ASSERT_TRUE(NewPuzzle(99));
	EXPECT_EQ(5, game->m_table.GetRowNum());
	const irr::core::rect<int> r = game->TouchRect(game->m_correctIdx);
	EXPECT_EQ(1, AnswerWithTouch(r.getCenter().X, r.getCenter().Y));
}

TEST_F(PushOverTest, AMissingLevelFileEndsEveryStateAtOnce)
{
	WriteArt();
	Mount();
	MiniGamePushOver* game = Create<MiniGamePushOver>("PushOver");
	// Create still returns a minigame without the level file. The failure shows in IsPlayable,
	// which callers have to ask.
	ASSERT_NE(nullptr, game);
	EXPECT_FALSE(game->IsPlayable());
	ExpectEveryStateEndsAtOnce();
}

TEST_F(PushOverTest, ALevelFileWithoutASolvableBoardEndsEveryStateAtOnce)
{
	PushOverLevelWriter w;
	// Neither board can be solved: in the first the domino at column 2 cannot reach the target at
	// row 3, column 10, and the second has no target.
	w.AddBoard({{0, 2, 0}, {3, 10, 1}});
	w.AddBoard({{0, 2, 0}, {1, 2, 0}});
	MiniGamePushOver* game = Start(w);
	ASSERT_NE(nullptr, game);
	EXPECT_FALSE(game->IsPlayable());
	// The file was read, but both boards were dropped. An empty table list is treated like a
	// missing file.
	EXPECT_TRUE(game->m_levels.m_tables.empty());
	ExpectEveryStateEndsAtOnce();
}
