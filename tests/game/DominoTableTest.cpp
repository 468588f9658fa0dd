// The push-over board: placing, targets, the fall through the rows, comparing and
// mirroring; and the designed boards of the level writer.
#include "MiniGame/DominoTable.h"
#include "MiniGame/MiniGamePushOver.h"
#include "MiniGame/PushOverLevelWriter.h"

#include <gtest/gtest.h>

namespace
{
	// Returned by value, so each test fills and flips a board of its own that starts from
	// ResetTable.
	DominoSlotTable Empty()
	{
		DominoSlotTable t;
		t.ResetTable();
		return t;
	}
}

// Colour -1 is what marks a slot empty. Part is 0 there too, so part alone cannot tell an empty
// slot from a left half.
TEST(DominoTable, ResetGivesEveryEmptySlotItsOwnPlace)
{
	DominoSlotTable t = Empty();
	for (int r = 0; r < 9; ++r)
		for (int c = 0; c < 18; ++c)
		{
			const DominoSlot& s = t.slots[r][c];
			EXPECT_EQ(r, s.row);
			EXPECT_EQ(c, s.col);
			EXPECT_EQ(-1, s.color);
			EXPECT_EQ(0, s.part);
			EXPECT_FALSE(s.fell);
			EXPECT_FALSE(s.target);
		}
	EXPECT_EQ(0, t.GetRowNum());
}

// A domino takes its column and the next one, so on 18 columns the last start is 16, with its
// right half at 17.
TEST(DominoTable, PlacementAndTargetsRefuseBadPositions)
{
	DominoSlotTable t = Empty();
	EXPECT_TRUE(t.SetDomino(0, 16, DominoSlot::GREEN, false));
	EXPECT_EQ(DominoSlot::RIGHT, t.slots[0][17].part);
	EXPECT_EQ(DominoSlot::GREEN, t.slots[0][17].color);
	struct
	{
		// (0, 17) fails twice over: a domino there would need column 18, and the slot already
		// holds the right half of the green one, which cannot be named as a target. The others lie
		// off the 9 by 18 board.
		int row, col;
	} bad[] = {{0, 17}, {-1, 0}, {9, 0}, {0, -1}, {3, 18}};
	for (const auto& b : bad)
	{
		EXPECT_FALSE(t.SetDomino(b.row, b.col, DominoSlot::RED, false)) << b.row << "," << b.col;
		EXPECT_FALSE(t.SetTarget(b.row, b.col)) << b.row << "," << b.col;
	}
	EXPECT_FALSE(t.SetTarget(2, 2)) << "an empty slot";
	EXPECT_TRUE(t.SetTarget(0, 16));
	EXPECT_TRUE(t.slots[0][16].target);
}

// The last argument of SetDomino permits replacing, but only a domino that starts at the same
// column, so no half is ever left without its partner.
TEST(DominoTable, ReplaceOnlyOnTheSameTwoSlotsKeepingTheFlags)
{
	DominoSlotTable t = Empty();
	ASSERT_TRUE(t.SetDomino(2, 4, DominoSlot::BLUE, false));
	ASSERT_TRUE(t.SetTarget(2, 4));
	t.slots[2][4].fell = true;
	// The blue domino covers columns 4 and 5. A start at 5 would cover 5 and 6, a start at 3 would
	// cover 3 and 4, so each shares one slot with it.
	EXPECT_FALSE(t.SetDomino(2, 5, DominoSlot::RED, false));
	EXPECT_FALSE(t.SetDomino(2, 3, DominoSlot::RED, false));
	EXPECT_FALSE(t.SetDomino(2, 5, DominoSlot::RED, true)) << "its left half would be a right half";
	EXPECT_FALSE(t.SetDomino(2, 3, DominoSlot::RED, true)) << "its right half would be a left half";
	EXPECT_TRUE(t.SetDomino(2, 4, DominoSlot::RED, true));
	EXPECT_EQ(DominoSlot::RED, t.slots[2][4].color);
	EXPECT_EQ(DominoSlot::RED, t.slots[2][5].color);
	EXPECT_TRUE(t.slots[2][4].target);
	EXPECT_TRUE(t.slots[2][4].fell);
	// The row number is the highest occupied row plus one, not a count of filled rows: one domino
	// in row 2 gives 3.
	EXPECT_EQ(3, t.GetRowNum());
}

// The pushed domino covers columns 4 and 5. Starts 3, 4 and 5 in the next row share at least one
// of them; start 2 covers 2 and 3 and start 6 covers 6 and 7, so both stay standing.
TEST(DominoTable, APushToppleOnlyTheOverlappingDominoesOfTheNextRow)
{
	// A row-0 domino at column 4 and one row-1 domino at each column in turn.
	const struct
	{
		int col;
		bool falls;
	} cases[] = {{2, false}, {3, true}, {4, true}, {5, true}, {6, false}};
	for (const auto& k : cases)
	{
		DominoSlotTable t = Empty();
		t.SetDomino(0, 4, DominoSlot::WHITE, false);
		t.SetDomino(1, k.col, DominoSlot::GREEN, false);
		t.PushOneDomino(t.slots[0][4]);
		EXPECT_TRUE(t.slots[0][4].fell);
		EXPECT_TRUE(t.slots[0][5].fell);
		// Both halves are checked because the flag is kept per slot and the two must agree.
		EXPECT_EQ(k.falls, t.slots[1][k.col].fell) << k.col;
		EXPECT_EQ(k.falls, t.slots[1][k.col + 1].fell) << k.col;
	}
}

// The chain is columns 4-5, then 5-6, then 6-7. Row 3 stands at 9-10 and breaks it, so row 4 stays
// up although it lies right under the row 3 domino's columns.
TEST(DominoTable, TheFallRunsRowByRowAndStopsAtAGap)
{
	DominoSlotTable t = Empty();
	t.SetDomino(0, 4, DominoSlot::WHITE, false);
	t.SetDomino(1, 5, DominoSlot::GREEN, false);
	t.SetDomino(1, 1, DominoSlot::GREEN, false);  // same row: never toppled sideways
	t.SetDomino(2, 6, DominoSlot::GREEN, false);
	t.SetDomino(3, 9, DominoSlot::GREEN, false);  // no overlap with row 2
	t.SetDomino(4, 9, DominoSlot::GREEN, false);
	t.PushOneDomino(t.slots[0][4]);
	EXPECT_TRUE(t.IsFallen(1, 5));
	EXPECT_TRUE(t.IsFallen(2, 6));
	EXPECT_FALSE(t.IsFallen(1, 1));
	EXPECT_FALSE(t.IsFallen(3, 9));
	EXPECT_FALSE(t.IsFallen(4, 9));
	t.ResetAllFellDominos();
	EXPECT_FALSE(t.IsFallen(1, 5));

	DominoSlotTable top = Empty();
	top.SetDomino(8, 0, DominoSlot::GREEN, false);
	// Row 7 shares both columns with the pushed domino, yet stays standing: the fall goes towards
	// higher rows only.
	top.SetDomino(7, 0, DominoSlot::GREEN, false);
	top.PushOneDomino(top.slots[8][0]);
	int fell = 0;
	for (int r = 0; r < 9; ++r)
		for (int c = 0; c < 18; ++c)
			fell += top.slots[r][c].fell;
	EXPECT_EQ(2, fell) << "a push in the last row sets only its own two flags";
}

TEST(DominoTable, EqualityIgnoresFlagsAndTheMirrorTwiceRestoresTheBoard)
{
	DominoSlotTable a = Empty();
	a.SetDomino(0, 0, DominoSlot::WHITE, false);
	a.SetDomino(1, 3, DominoSlot::RED, false);
	a.SetDomino(4, 10, DominoSlot::GREEN, false);
	a.SetTarget(4, 10);
	// The copy differs from its source only in a target and a fallen flag, which the comparison
	// must overlook.
	DominoSlotTable b = a;
	b.slots[4][10].target = false;
	b.slots[1][3].fell = true;
	EXPECT_TRUE(a.EqualTo(b));

	DominoSlotTable m = a;
	// The mirror sends column c to 17 - c, so a domino that starts at s starts at 16 - s
	// afterwards: 3 goes to 13, 10 to 6 and 0 to 16. The halves trade parts, so the left one is
	// again at the lower column.
	m.FlipY();
	EXPECT_FALSE(a.EqualTo(m));
	EXPECT_EQ(DominoSlot::RED, m.slots[1][13].color);
	EXPECT_EQ(DominoSlot::LEFT, m.slots[1][13].part);
	EXPECT_TRUE(m.slots[4][6].target);
	EXPECT_EQ(DominoSlot::WHITE, m.slots[0][16].color);
	// Set before the second flip to show that mirroring clears the fallen flags while it carries
	// the targets along.
	m.slots[1][13].fell = true;
	m.FlipY();
	EXPECT_TRUE(a.EqualTo(m));
	EXPECT_TRUE(m.slots[4][10].target);
	for (int r = 0; r < 9; ++r)
		for (int c = 0; c < 18; ++c)
			EXPECT_FALSE(m.slots[r][c].fell);

	DominoSlotTable sym = Empty();
	// Start 8 covers the two middle columns, and 16 - 8 is 8 again.
	sym.SetDomino(2, 8, DominoSlot::BLUE, false);
	DominoSlotTable flipped = sym;
	flipped.FlipY();
	EXPECT_TRUE(sym.EqualTo(flipped)) << "a symmetric board is its own mirror";
}

TEST(PushOverLevelWriter, DesignedBoardsFitEveryLevelWithOneSolution)
{
	for (int L = 1; L <= 100; ++L)
	{
		int rows, targets, dominoes, occupy;
		MiniGamePushOver::GetBoardNeeds(L, rows, targets, dominoes, occupy);
		// The seed differs for each level but is fixed, so a failing level fails again with the
		// same board.
		DominoSlotTable t;
		ASSERT_TRUE(PushOverLevelWriter::DesignBoard(rows, targets, dominoes, occupy, 100u + L, t)) << L;
		EXPECT_EQ(rows, t.GetRowNum()) << L;
		int d = 0, n = 0, firstRow = -1;
		bool several = false;
		for (int r = 8; r >= 0; --r)
			for (int c = 0; c < 18; ++c)
				if (t.slots[r][c].color != -1 && t.slots[r][c].part == 0)
				{
					++d;
					if (t.slots[r][c].target)
					{
						++n;
						// Holds the row of the last target seen. Comparing neighbours in the scan
						// is enough, since targets in two rows must show a change of row
						// somewhere.
						several = several || (firstRow != -1 && firstRow != r);
						firstRow = r;
					}
				}
		EXPECT_EQ(dominoes, d) << L;
		EXPECT_EQ(targets, n) << L;
		// Need 1 wants targets in more than one row and need 2 wants them all in one; for other
		// values the spread is not checked.
		if (occupy == 1)
			EXPECT_TRUE(several) << L;
		if (occupy == 2)
			EXPECT_FALSE(several) << L;
		EXPECT_EQ(1u, PushOverLevelWriter::Solutions(t).size()) << L;
	}
}
