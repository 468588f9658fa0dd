/*
 * Shows the music list's rows and a small strip with one scrolling label as native text views over
 * the game's picture. The constructor picks the overlay and builds two clipping views, both
 * hidden, with their labels inside; SetVisible and SetMiniLabelVisible then put them into the
 * overlay or take them out. Labels are placed in their view's upright coordinates, and only the
 * views themselves are turned onto the portrait surface. After a label changes, its view must be
 * refreshed or the old picture stays. The views belong to the file and not to the object, so only
 * one list can exist at a time.
 */
#include "MediaPlayer/SongListView.h"

#include "Common/Assert.h"
#include "MediaPlayer/OverlayClipView.h"
#include "Platform/EAGLView.h"
#include "Platform/GLView.h"
#include "Platform/Overlay.h"
#include "Platform/Shell.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
	// The phone's native views: white text on a clear background.
	const OverlayColour kWhite{255, 255, 255, 255};
	const int kStripWidth = 138, kStripHeight = 14;
	const int kStripCenterX = 144, kStripCenterY = 8;
	const int kMiniLabelWidth = 300, kMiniLabelHeight = 14;

	std::unique_ptr<OverlayClipView> m_pClipView;
	std::unique_ptr<OverlayLabel> m_pLabelList[CSongListView::MAX_ITEMS];
	std::unique_ptr<OverlayClipView> m_pClipMiniView;
	std::unique_ptr<OverlayLabel> m_pMiniLabel;
	Overlay* sOverlay = nullptr;
	//! The overlay the views show in, chosen when they are made.
	Overlay* sShownIn = nullptr;

	// An overlay given through SetOverlay wins over the application's own. Null when there is
	// neither, and Show then keeps the views out.
	Overlay* Target()
	{
		if (sOverlay)
			return sOverlay;
		return g_sharedInstanceUIView ? &g_sharedInstanceUIView->glView().GetOverlay() : nullptr;
	}

	//! A view stands in the overlay only while it shows: a hidden one would draw nothing.
	void Show(OverlayView& view, bool visible)
	{
		view.SetHidden(!visible);
		if (visible && sShownIn)
		{
			if (view.Layer() != sShownIn)
				sShownIn->AddSubview(&view);
		}
		else
			view.RemoveFromLayer();
	}

	//! A landscape point on the portrait surface, for the side the game is turned to.
	void ToPortrait(int x, int y, float& px, float& py)
	{
		// The two cases are half a turn apart: (x, y) becomes (y, height - x) or (width - y, x),
		// and Mirror turns either into the other.
		px = static_cast<float>(g_bIphone ? y : GLView::kSurfaceWidth - y);
		py = static_cast<float>(g_bIphone ? GLView::kSurfaceHeight - x : x);
	}

	void PlaceTurned(OverlayView& view, int x, int y)
	{
		float px = 0, py = 0;
		ToPortrait(x, y, px, py);
		view.SetCenter(px, py);
		view.SetRotation(EAGLView::NativeViewTurn());
	}

	OverlayLabel* MakeLabel(float x, float y, float width, float height, int fontSize)
	{
		OverlayLabel* label = new OverlayLabel();
		label->SetFrame(x, y, width, height);
		label->SetFontSize(fontSize);
		label->SetTextColour(kWhite);
		label->SetAlignment(OverlayAlign::Left);
		return label;
	}

	// Characters above 0xFFFF, possible where wchar_t has 32 bits, become a surrogate pair:
	// 0x1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00. Where wchar_t has 16 bits,
	// existing pairs pass through unchanged. Null gives an empty text.
	std::u16string Utf16(const wchar_t* text)
	{
		std::u16string out;
		for (size_t i = 0; text && text[i]; ++i)
		{
			const char32_t c = static_cast<char32_t>(text[i]);
			if (c >= 0x10000 && c <= 0x10FFFF)
			{
				out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
				out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
			}
			else
				out.push_back(static_cast<char16_t>(c & 0xFFFF));
		}
		return out;
	}

	// Reflects the centre through the middle of the surface, so a second call brings the view
	// back, apart from fractions cut off by the whole-number conversion.
	void Mirror(OverlayView& view)
	{
		const int x = static_cast<int>(view.CenterX());
		const int y = static_cast<int>(view.CenterY());
		view.SetCenter(static_cast<float>(GLView::kSurfaceWidth - x), static_cast<float>(GLView::kSurfaceHeight - y));
		view.SetRotation(EAGLView::NativeViewTurn());
	}
}

// The first row's top is top - gap / 2 + 5: with top 60 and gap 40 it is 45, and the next rows
// start at 85 and 125. The row height also serves as the font size.
CSongListView::CSongListView(int itemNum, int centerX, int centerY, int width, int height, int gap, int rowHeight, int top)
	: m_itemNum(itemNum), m_nRowHeight(rowHeight), m_nGap(gap), m_nFirstTop(top - gap / 2 + 5)
{
	// Strictly less, so the last slot of the label array stays unused.
	NM_ASSERT(itemNum < MAX_ITEMS);
	if (m_itemNum < 0)
		m_itemNum = 0;
	sShownIn = Target();

	m_pClipView.reset(new OverlayClipView());
	m_pClipView->SetFrame(0, 0, static_cast<float>(width), static_cast<float>(height));
	// The frame set before gives only the size; this moves the centre to its place on the surface
	// and turns the view.
	PlaceTurned(*m_pClipView, centerX, centerY);
	m_pClipView->SetHidden(true);
	for (int i = 0; i < m_itemNum; ++i)
	{
		m_pLabelList[i].reset(MakeLabel(0, static_cast<float>(m_nFirstTop + i * gap), static_cast<float>(width),
			static_cast<float>(rowHeight), rowHeight));
		m_pClipView->AddSubview(m_pLabelList[i].get());
	}

	m_pClipMiniView.reset(new OverlayClipView());
	m_pClipMiniView->SetFrame(0, 0, kStripWidth, kStripHeight);
	PlaceTurned(*m_pClipMiniView, kStripCenterX, kStripCenterY);
	m_pClipMiniView->SetHidden(true);
	m_pMiniLabel.reset(MakeLabel(0, 0, kMiniLabelWidth, kMiniLabelHeight, kMiniLabelHeight));
	m_pClipMiniView->AddSubview(m_pMiniLabel.get());
}

CSongListView::~CSongListView()
{
	// Views leave their overlay as they go.
	for (std::unique_ptr<OverlayLabel>& label : m_pLabelList)
		label.reset();
	m_pClipView.reset();
	m_pMiniLabel.reset();
	m_pClipMiniView.reset();
	// The next list chooses its overlay afresh.
	sShownIn = nullptr;
	m_itemNum = 0;
}

void CSongListView::SetVisible(bool visible)
{
	Show(*m_pClipView, visible);
}

void CSongListView::SetMiniLabelVisible(bool visible)
{
	Show(*m_pClipMiniView, visible);
}

void CSongListView::SetText(int itemIndex, const wchar_t* text)
{
	NM_ASSERT(itemIndex >= 0 && itemIndex < m_itemNum);
	m_pLabelList[itemIndex]->SetText(Utf16(text));
	m_pClipView->Refresh();
}

void CSongListView::SetMiniLabelText(const wchar_t* text)
{
	m_pMiniLabel->SetText(Utf16(text));
	m_pClipMiniView->Refresh();
}

// Places the rows from their base position each time, so offY is the whole scroll offset and not a
// step. With first top 45, row height 20, gap 40 and offY -40, row 1 is centred at -40 + 45 + 10 +
// 40 = 55. Rows that leave the view's bounds are clipped.
void CSongListView::UpdateOffY(int offY)
{
	for (int i = 0; i < m_itemNum; ++i)
	{
		OverlayLabel& label = *m_pLabelList[i];
		const float cx = static_cast<float>(static_cast<int>(label.CenterX()));
		label.SetCenter(cx, static_cast<float>(offY + m_nFirstTop + m_nRowHeight / 2 + i * m_nGap));
	}
	m_pClipView->Refresh();
}

void CSongListView::SetMiniLabelWindowPos(int x, int y)
{
	PlaceTurned(*m_pClipMiniView, x, y);
}

void CSongListView::SetMiniLabelTextOffX(int offX)
{
	// Half the width is added because labels are placed by their centre, so offX is the label's
	// left edge in the strip. At -50 the centre is 100, and the 138 wide strip shows the label
	// from 50 to 188.
	m_pMiniLabel->SetCenter(static_cast<float>(offX + kMiniLabelWidth / 2), m_pMiniLabel->CenterY());
	m_pClipMiniView->Refresh();
}

void CSongListView::ChangeOrientation()
{
	// Hidden views are turned as well, so they are in the right place when shown later.
	Mirror(*m_pClipView);
	Mirror(*m_pClipMiniView);
}

OverlayClipView* CSongListView::ListArea()
{
	return m_pClipView.get();
}

OverlayLabel* CSongListView::Row(int i)
{
	// Checked against the array and not the row count: slots past the last row are empty and give
	// null.
	return i >= 0 && i < MAX_ITEMS ? m_pLabelList[i].get() : nullptr;
}

OverlayClipView* CSongListView::Strip()
{
	return m_pClipMiniView.get();
}

OverlayLabel* CSongListView::MiniLabel()
{
	return m_pMiniLabel.get();
}

void CSongListView::SetOverlay(Overlay* overlay)
{
	// Takes effect with the next list constructed, as an existing one keeps the overlay it chose.
	// Null goes back to the application's own.
	sOverlay = overlay;
}
