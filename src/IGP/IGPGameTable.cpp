#include "IGP/IGPGameTable.h"

#include "IGP/IGPDraw.h"
#include "IGP/IGPReview.h"
#include "Platform/OverlayColours.h"
#include "Platform/OverlayFont.h"
#include "Platform/OverlayViews.h"

#include <algorithm>
#include <cmath>

namespace
{
	using OverlayColours::kBlack;
	using OverlayColours::kBlueBottom;
	using OverlayColours::kBlueTop;
	using OverlayColours::kLine;
	using OverlayColours::kWhite;
	const int kCorner = 10;
	//! A finger that moves further than this is scrolling, not tapping.
	const float kTapSlop = 10;

	//! Fills a rectangle whose top and/or bottom corners are rounded, with its colour
	//! shading from top to bottom; corner pixels are covered by how much of them lies inside.
	void FillRounded(OverlayCanvas& canvas, int x, int y, int w, int h, int radius, bool top, bool bottom,
		OverlayColour from, OverlayColour to)
	{
		const int y0 = std::max(y, 0), y1 = std::min(y + h, canvas.Height());
		for (int py = y0; py < y1; ++py)
		{
			const float t = h > 1 ? float(py - y) / float(h - 1) : 0.0f;
			const OverlayColour c{static_cast<std::uint8_t>(from.r + (to.r - from.r) * t + 0.5f),
				static_cast<std::uint8_t>(from.g + (to.g - from.g) * t + 0.5f),
				static_cast<std::uint8_t>(from.b + (to.b - from.b) * t + 0.5f), 255};
			const bool cornerRow = (top && py < y + radius) || (bottom && py >= y + h - radius);
			for (int px = std::max(x, 0); px < std::min(x + w, canvas.Width()); ++px)
			{
				int coverage = 255;
				const bool cornerCol = px < x + radius || px >= x + w - radius;
				if (cornerRow && cornerCol)
				{
					// The corner circle's centre, then 4 x 4 samples of the pixel.
					const float cx = px < x + radius ? x + radius : x + w - radius;
					const float cy = py < y + radius ? y + radius : y + h - radius;
					int inside = 0;
					for (int sy = 0; sy < 4; ++sy)
						for (int sx = 0; sx < 4; ++sx)
						{
							const float dx = px + (sx + 0.5f) / 4 - cx, dy = py + (sy + 0.5f) / 4 - cy;
							inside += dx * dx + dy * dy <= float(radius * radius);
						}
					coverage = inside * 255 / 16;
				}
				canvas.Blend(px, py, c, coverage);
			}
		}
	}
}

int IGPGameTable::Rows() const
{
	return static_cast<int>(mIgp.List(IGP_LIST_SORTED).size()) + 2;
}

std::u16string IGPGameTable::RowText(int row) const
{
	if (row == 0)
		return mIgp.Text(IGPReviewForm::TEXT_ALL_GAMES);
	if (row == 1)
		return IGP::s_mainGameShortTitle;
	const std::vector<IGPGame*>& games = mIgp.List(IGP_LIST_SORTED);
	return row >= 2 && static_cast<size_t>(row - 2) < games.size() ? games[static_cast<size_t>(row - 2)]->GetName()
																  : std::u16string();
}

void IGPGameTable::RowFrame(int row, int& x, int& y, int& w, int& h) const
{
	x = LEFT + INSET;
	w = WIDTH - 2 * INSET;
	y = TOP + INSET + row * ROW_HEIGHT - static_cast<int>(std::lround(mOffset));
	h = ROW_HEIGHT;
}

int IGPGameTable::RowAt(float px, float py) const
{
	if (px < LEFT || px >= LEFT + WIDTH || py < TOP || py >= TOP + HEIGHT)
		return -1;
	int x, y, w, h;
	RowFrame(0, x, y, w, h);
	if (px < x || px >= x + w || py < y)
		return -1;
	const int row = static_cast<int>(py - y) / ROW_HEIGHT;
	return row < Rows() ? row : -1;
}

float IGPGameTable::MaxOffset() const
{
	const int content = INSET + Rows() * ROW_HEIGHT + INSET;
	return static_cast<float>(std::max(0, content - HEIGHT));
}

void IGPGameTable::Appear()
{
	mHighlighted = -1;
	mTracking = mDragging = false;
	mOffset = std::min(mOffset, MaxOffset());
}

int IGPGameTable::HandleTouch(const Touch& t)
{
	switch (t.phase)
	{
	case 0:
		mTracking = t.x >= LEFT && t.x < LEFT + WIDTH && t.y >= TOP && t.y < TOP + HEIGHT;
		mDragging = false;
		mStartY = t.y;
		mStartOffset = mOffset;
		mHighlighted = mTracking ? RowAt(t.x, t.y) : -1;
		return -1;
	case 1:
	case 2:
		if (!mTracking)
			return -1;
		if (!mDragging && std::fabs(t.y - mStartY) > kTapSlop)
		{
			mDragging = true;
			mHighlighted = -1;
		}
		if (mDragging)
			mOffset = std::min(std::max(mStartOffset - (t.y - mStartY), 0.0f), MaxOffset());
		return -1;
	case 3:
	{
		const bool tap = mTracking && !mDragging && mHighlighted >= 0 && RowAt(t.x, t.y) == mHighlighted;
		mTracking = mDragging = false;
		if (!tap)
		{
			mHighlighted = -1;
			return -1;
		}
		// The chosen row stays blue until the list shows again.
		mLastRow = mHighlighted;
		return mHighlighted;
	}
	default:
		mTracking = mDragging = false;
		mHighlighted = -1;
		return -1;
	}
}

void IGPGameTable::Choose(int row, IGPReviewForm& form) const
{
	const std::vector<IGPGame*>& games = mIgp.List(IGP_LIST_SORTED);
	if (row == 0)
		form.ChooseGame(nullptr);
	else if (row == 1)
		form.ChooseRunningGame(IGP::s_mainGameShortTitle);
	else if (row >= 2 && static_cast<size_t>(row - 2) < games.size())
		form.ChooseGame(games[static_cast<size_t>(row - 2)]);
}

void IGPGameTable::Paint(OverlayCanvas& page) const
{
	// The rows are painted into the table's own picture, so that scrolled rows are cut at
	// its edges, and that picture over the page (the table itself is clear).
	OverlayCanvas table(WIDTH, HEIGHT);
	const int rows = Rows();
	int x, y, w, h;
	RowFrame(0, x, y, w, h);
	x -= LEFT;
	y -= TOP;
	FillRounded(table, x, y, w, rows * ROW_HEIGHT, kCorner, true, true, kLine, kLine);
	OverlayFont& font = OverlayFont::Shared();
	for (int r = 0; r < rows; ++r)
	{
		const int top = y + r * ROW_HEIGHT;
		if (top + ROW_HEIGHT <= 0 || top >= HEIGHT)
			continue;
		// Inside the border: the first row's top line is the border, every row's last line
		// is the separator below it (the last row's the border).
		const int inner = top + (r == 0 ? 1 : 0), innerH = top + ROW_HEIGHT - 1 - inner;
		const bool lit = r == mHighlighted;
		FillRounded(table, x + 1, inner, w - 2, innerH, kCorner - 1, r == 0, r == rows - 1, lit ? kBlueTop : kWhite,
			lit ? kBlueBottom : kWhite);
		if (!font.Ready())
			continue;
		const std::u32string text = font.FitTail(OverlayDecode(RowText(r)), TEXT_SIZE, w - 20);
		const OverlayFont::LineMetrics line = font.Line(TEXT_SIZE);
		const int baseline = top + (ROW_HEIGHT - 1 - (line.ascent + line.descent)) / 2 + line.ascent;
		font.Draw(table, text, TEXT_SIZE, x + 10, baseline, lit ? kWhite : kBlack);
	}
	IGPPaste(page, table, LEFT, TOP);
}
