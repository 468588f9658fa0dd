/*
 * Keeps dominoes on a grid, each as a LEFT half and a RIGHT half in the next column. A push marks
 * dominoes as fallen row by row, and AllTargetsFallen then tells whether the marked targets were
 * reached. ResetAllFellDominos stands them up again between pushes without touching the layout.
 */
#include "MiniGame/DominoTable.h"

#include "Common/Assert.h"

void DominoSlotTable::ResetTable()
{
	for (int r = 0; r < ROWS; ++r)
		for (int c = 0; c < COLS; ++c)
		{
			DominoSlot& s = slots[r][c];
			s.row = r;
			s.col = c;
			// The colour alone tells an empty slot. Its part still reads LEFT, so code must test
			// the colour before the part.
			s.color = DominoSlot::NONE;
			s.part = DominoSlot::LEFT;
			s.fell = false;
			s.target = false;
		}
}

bool DominoSlotTable::SetDomino(int row, int col, DominoSlot::DominoSlotColor color, bool replace)
{
	// The unsigned casts turn negative indices into huge ones, so one comparison rejects both
	// ends. The last column is refused because the right half needs col + 1.
	if ((unsigned)row >= (unsigned)ROWS || (unsigned)col >= (unsigned)(COLS - 1))
		return false;
	DominoSlot& left = slots[row][col];
	DominoSlot& right = slots[row][col + 1];
	if (replace)
	{
		// Replacing works only on a domino in exactly this position; one shifted by a column would
		// lose half of itself.
		if (left.color != DominoSlot::NONE && left.part != DominoSlot::LEFT)
			return false;
		if (right.color != DominoSlot::NONE && right.part != DominoSlot::RIGHT)
			return false;
	}
	else if (left.color != DominoSlot::NONE || right.color != DominoSlot::NONE)
		return false;
	// The fell and target flags aren't written, so a replaced domino keeps its target mark.
	left.row = row;
	left.col = col;
	left.color = color;
	left.part = DominoSlot::LEFT;
	right.row = row;
	right.col = col + 1;
	right.color = color;
	right.part = DominoSlot::RIGHT;
	return true;
}

bool DominoSlotTable::SetTarget(int row, int col)
{
	if ((unsigned)row >= (unsigned)ROWS || (unsigned)col >= (unsigned)(COLS - 1))
		return false;
	if (slots[row][col].color == DominoSlot::NONE)
		return false;
	// Pass the left half's column: FlipY and AllTargetsFallen read the mark only there.
	slots[row][col].target = true;
	return true;
}

void DominoSlotTable::ResetAllFellDominos()
{
	for (int r = 0; r < ROWS; ++r)
		for (int c = 0; c < COLS; ++c)
			slots[r][c].fell = false;
}

int DominoSlotTable::GetRowNum()
{
	// Searching from the far end finds the last used row: a single domino in row 3 gives 4, an
	// empty table 0.
	for (int r = ROWS - 1; r >= 0; --r)
		for (int c = 0; c < COLS; ++c)
			if (slots[r][c].color != DominoSlot::NONE)
				return r + 1;
	return 0;
}

bool DominoSlotTable::EqualTo(DominoSlotTable& other)
{
	for (int r = ROWS - 1; r >= 0; --r)
		for (int c = 0; c < COLS; ++c)
		{
			// The fell and target flags don't take part in the comparison.
			const DominoSlot& a = slots[r][c];
			const DominoSlot& b = other.slots[r][c];
			if (a.row != b.row || a.col != b.col || a.color != b.color || a.part != b.part)
				return false;
		}
	return true;
}

void DominoSlotTable::PushOneDomino(DominoSlot& startDomino)
{
	// The column reach below is counted from the left half.
	NM_ASSERT(startDomino.part != DominoSlot::RIGHT);
	const int row = startDomino.row;
	const int col = startDomino.col;
	slots[row][col].fell = true;
	if (col + 1 < COLS)
		slots[row][col + 1].fell = true;
	// The last row has nothing behind it; this also ends the recursion, which moves one row
	// further per call.
	if (row >= ROWS - 1)
		return;
	for (int c = 0; c < COLS; ++c)
	{
		// A domino at column 4 covers 4 and 5, so it knocks over those in the next row that start
		// at 3, 4 or 5. One reached by two paths is just marked again.
		DominoSlot& t = slots[row + 1][c];
		if (t.color != DominoSlot::NONE && t.part == DominoSlot::LEFT && c >= col - 1 && c <= col + 1)
			PushOneDomino(t);
	}
}

void DominoSlotTable::FlipY()
{
	// The copy is needed because the table is wiped before it is refilled. The reset also drops
	// the fell flags, so the mirrored dominoes all stand.
	const DominoSlotTable copy = *this;
	ResetTable();
	for (int r = 0; r < ROWS; ++r)
		for (int c = 0; c < COLS; ++c)
		{
			const DominoSlot& s = copy.slots[r][c];
			if (s.color == DominoSlot::NONE || s.part != DominoSlot::LEFT)
				continue;
			// The old right half's column mirrors to the new left one: with 10 columns, a domino
			// at 0 and 1 moves to 8 and 9.
			SetDomino(r, COLS - 2 - c, (DominoSlot::DominoSlotColor)s.color, false);
			if (s.target)
				slots[r][COLS - 2 - c].target = true;
		}
}

bool DominoSlotTable::IsFallen(int row, int col) const
{
	// Indices aren't checked and must lie on the grid. A right half gives false even when its
	// domino has fallen.
	const DominoSlot& s = slots[row][col];
	return s.color != DominoSlot::NONE && s.part == DominoSlot::LEFT && s.fell;
}

bool DominoSlotTable::AllTargetsFallen() const
{
	for (int r = ROWS - 1; r >= 0; --r)
		for (int c = 0; c < COLS; ++c)
		{
			const DominoSlot& s = slots[r][c];
			if (s.color != DominoSlot::NONE && s.part == DominoSlot::LEFT && s.target && !s.fell)
				return false;
		}
	// Also true when no target is set.
	return true;
}
