// The board of the push-over puzzles: 9 rows of 18 half-slots on which dominoes stand,
// each domino on two neighbouring half-slots of one row. Pushing a domino makes it fall
// onto the next row up, toppling every domino there that shares a column with it, and so
// on row after row; the fell flags record what fell. A plain value: copied whole.
#ifndef CORTEX_MINIGAME_DOMINOTABLE_H
#define CORTEX_MINIGAME_DOMINOTABLE_H

struct DominoSlot
{
	enum DominoSlotColor
	{
		NONE = -1,
		GREEN = 0,
		BLUE = 1,
		RED = 2,
		YELLOW = 3,
		PURPLE = 4,
		WHITE = 5
	};
	enum { LEFT = 0, RIGHT = 1 };

	DominoSlot() {}
	~DominoSlot() {}

	int row;
	int col;
	int color; //!< DominoSlotColor, -1 empty
	int part;  //!< LEFT or RIGHT half of its domino
	bool fell;
	bool target;
};

class DominoSlotTable
{
public:
	enum { ROWS = 9, COLS = 18 };

	//! Leaves the slots as they are: call ResetTable (or copy a table in) first.
	DominoSlotTable() {}
	~DominoSlotTable() {}

	void ResetTable();
	//! A domino with its left half at (row, col), col 0..16. Without replace both slots
	//! must be empty; with replace they may hold exactly one domino on the same two
	//! slots (recolouring it; its flags stay). False, changing nothing, otherwise.
	bool SetDomino(int row, int col, DominoSlot::DominoSlotColor color, bool replace);
	//! Marks the slot (col 0..16, not empty) as a target.
	bool SetTarget(int row, int col);
	void ResetAllFellDominos();
	//! The highest row holding anything, plus one; 0 when empty.
	int GetRowNum();
	//! Same row, column, colour and part in every slot (flags not compared).
	bool EqualTo(DominoSlotTable& other);
	//! Pushes the domino whose left half is startDomino and lets the fall run upwards.
	void PushOneDomino(DominoSlot& startDomino);
	//! Mirrors the board left to right; fell flags are cleared, targets stay.
	void FlipY();

	//! Whether the domino with its left half at (row, col) fell in the last push.
	bool IsFallen(int row, int col) const;
	//! Whether every target fell in the last push.
	bool AllTargetsFallen() const;

	DominoSlot slots[ROWS][COLS];
};

#endif
