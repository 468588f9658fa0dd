// The music panel's native text: the list page's rows, in a list area that shows only
// what lies inside it, and the strip with the name of the song now playing. Both are
// views of the GL view's text overlay, placed in landscape points and turned with the
// landscape side; each stands in the overlay only while it is shown. The views are kept
// in file statics: one list view exists at a time.
#ifndef CORTEX_MEDIAPLAYER_SONGLISTVIEW_H
#define CORTEX_MEDIAPLAYER_SONGLISTVIEW_H

class Overlay;
class OverlayClipView;
class OverlayLabel;

class CSongListView
{
public:
	enum
	{
		MAX_ITEMS = 16
	};

	//! Rows, list area centre (landscape points) and size, row gap, row height, top of
	//! the first row. Fewer than 16 rows.
	CSongListView(int itemNum, int centerX, int centerY, int width, int height, int gap, int rowHeight, int top);
	~CSongListView();

	void SetVisible(bool visible);
	void SetMiniLabelVisible(bool visible);
	//! The row's text; the row must exist.
	void SetText(int itemIndex, const wchar_t* text);
	void SetMiniLabelText(const wchar_t* text);
	//! Moves the rows: row i's centre to offY + first top + row height / 2 + i x gap.
	void UpdateOffY(int offY);
	//! Centres the strip at the landscape point.
	void SetMiniLabelWindowPos(int x, int y);
	//! The song name's left edge that many points from the strip's left edge.
	void SetMiniLabelTextOffX(int offX);
	//! To the other landscape side.
	void ChangeOrientation();

	// What tests and the headless run read.
	static OverlayClipView* ListArea();
	static OverlayLabel* Row(int i);
	static OverlayClipView* Strip();
	static OverlayLabel* MiniLabel();
	//! Where the views go; null: the GL view's overlay (when there is one).
	static void SetOverlay(Overlay* overlay);

	int m_itemNum;
	int m_nRowHeight;
	int m_nGap;
	int m_nFirstTop;
};

#endif
