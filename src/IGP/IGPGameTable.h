// The feedback form's game picker: a grouped table, one section of rows (all games, the
// running game, then the catalogue's games by name) in the page's points under the title
// line. A tap on a row highlights it in blue and chooses its game; a drag scrolls the
// table when its rows do not fit.
#ifndef CORTEX_IGP_IGPGAMETABLE_H
#define CORTEX_IGP_IGPGAMETABLE_H

#include "IGP/IGP.h"
#include "Platform/OverlayCanvas.h"

#include <string>

class IGPReviewForm;

class IGPGameTable
{
public:
	enum
	{
		// The table's frame in the page.
		LEFT = 0,
		TOP = 50,
		WIDTH = 320,
		HEIGHT = 380,
		// A grouped section stands inset from the table's sides and top; each row is 44
		// points high, its last point the separator.
		INSET = 10,
		ROW_HEIGHT = 44,
		TEXT_SIZE = 20
	};

	explicit IGPGameTable(const IGP& igp) : mIgp(igp) {}

	int Rows() const;
	std::u16string RowText(int row) const;
	//! The row's cell in the page's points (it may lie outside the table when scrolled).
	void RowFrame(int row, int& x, int& y, int& w, int& h) const;
	//! The row under a point of the page, -1 for none.
	int RowAt(float x, float y) const;

	//! The list comes on show: no row is highlighted and the rows are read anew.
	void Appear();
	//! Left by its back button: no row was chosen.
	void Pop() { mLastRow = -1; }

	//! A touch in the page's points; the row chosen when a tap ends on one, else -1.
	int HandleTouch(const Touch& touch);
	//! Tells the form which game a row stands for.
	void Choose(int row, IGPReviewForm& form) const;

	int Highlighted() const { return mHighlighted; }
	//! A touch that began on the table is being followed.
	bool Tracking() const { return mTracking; }
	//! The row chosen last, -1 at first and after leaving without a choice.
	int LastRow() const { return mLastRow; }
	float Offset() const { return mOffset; }
	//! How far the rows can scroll: 0 when they fit.
	float MaxOffset() const;

	//! Paints the table into the page (320 x 480).
	void Paint(OverlayCanvas& page) const;

private:
	const IGP& mIgp;
	int mHighlighted = -1;
	int mLastRow = -1;
	float mOffset = 0;
	float mStartY = 0, mStartOffset = 0;
	bool mDragging = false;
	bool mTracking = false;
};

#endif
