#include "IGP/IGPViews.h"
#include "CDataFileCheck.h"

#include "IGP/IGPDraw.h"

#include "Platform/EAGLView.h"
#include "Platform/Overlay.h"
#include "Platform/OverlayColours.h"
#include "Platform/OverlayFont.h"
#include "Platform/Shell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
	using namespace OverlayColours;
	//! Beside a page narrower than the screen.
	const OverlayColour kMargin = kBlack;
	const float kQuarterTurn = 1.5707963f;
	//! Characters a review may hold.
	const size_t kMaxReview = 1000;

	const int kTabWidth = 80;
	//! The catalogue's text of each tab's title: top games, what's new, catalogue, feedback.
	const int kTabText[4] = {0, 2, 1, 3};

	bool In(const Touch& t, int x, int y, int w, int h)
	{
		return t.x >= x && t.x < x + w && t.y >= y && t.y < y + h;
	}

	//! The icon grid's page dots: one a page, 7 points wide and 16 apart, centred under the
	//! grid; the current page's white, the others dimmed. No pages, no dots.
	const int kDotStep = 16, kDot = 7;
	int FirstDotCentre(int pages) { return 160 - (pages - 1) * kDotStep / 2; }

	void PaintDots(OverlayCanvas& canvas, int pages, int current)
	{
		const int cy = IGPCatalogueView::DOTS_TOP + IGPCatalogueView::DOTS_HEIGHT / 2;
		for (int p = 0; p < pages; ++p)
		{
			const float cx = static_cast<float>(FirstDotCentre(pages) + p * kDotStep);
			const OverlayColour colour = p == current ? kWhite : OverlayColour{255, 255, 255, 90};
			for (int y = cy - kDot / 2 - 1; y <= cy + kDot / 2 + 1; ++y)
				for (int x = static_cast<int>(cx) - kDot / 2 - 1; x <= static_cast<int>(cx) + kDot / 2 + 1; ++x)
				{
					const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
					const float edge = kDot / 2.0f + 0.5f - std::sqrt(dx * dx + dy * dy);
					canvas.Blend(x, y, colour, static_cast<int>(std::min(1.0f, std::max(0.0f, edge)) * 255));
				}
		}
	}

	//! The two-thirds picture: window pixel i covers page pixels 1.5 i to 1.5 i + 1.5, so an
	//! even one takes a whole pixel and half the next, an odd one half a pixel and the next
	//! whole.
	void Taps(int i, int& a, float& wa, int& b, float& wb)
	{
		const int k = i / 2 * 3;
		if (i % 2 == 0)
			a = k, wa = 2.0f / 3.0f, b = k + 1, wb = 1.0f / 3.0f;
		else
			a = k + 1, wa = 1.0f / 3.0f, b = k + 2, wb = 2.0f / 3.0f;
	}

	//! The window pixels [w0, w1), of the first count, that read page pixels in [p0, p1).
	void WindowSpan(int p0, int p1, int count, int& w0, int& w1)
	{
		w0 = count;
		w1 = 0;
		for (int i = 0; i < count; ++i)
		{
			int a, b;
			float wa, wb;
			Taps(i, a, wa, b, wb);
			if (b >= p0 && a < p1)
			{
				w0 = std::min(w0, i);
				w1 = i + 1;
			}
		}
	}

	//! Where the columns [i0, i1) of a box w wide read a picture width wide: byte offsets
	//! into a row.
	std::vector<size_t> SourceColumns(int i0, int i1, int width, int w)
	{
		std::vector<size_t> columns(static_cast<size_t>(std::max(0, i1 - i0)));
		for (int i = i0; i < i1; ++i)
			columns[static_cast<size_t>(i - i0)] = static_cast<size_t>(i * width / w) * 4;
		return columns;
	}

	//! The box, widened by margin on each side, meets the part of the canvas being painted.
	bool Reaches(const OverlayCanvas& canvas, int x, int y, int w, int h, int margin)
	{
		return x + w + margin > canvas.ClipLeft() && x - margin < canvas.ClipRight() &&
			   y + h + margin > canvas.ClipTop() && y - margin < canvas.ClipBottom();
	}

	//! The page's width in the window and the window's rows it fills.
	const int kPageWindowWidth = 213, kPageWindowHeight = 320;
	//! The slideshow's picture in the page: its landscape frame, or its portrait one (which
	//! also holds the loading spinner); left, top, right, bottom.
	const int kLandscapeSlide[4] = {17, 57, 299, 244};
	const int kPortraitSlide[4] = {50, 60, 169, 239};

	bool Exists(const std::string& path)
	{
		std::FILE* f = irr::io::openDataFile(path.c_str());
		if (f)
			std::fclose(f);
		return f != nullptr;
	}
}

IGPCatalogueView::IGPCatalogueView(IGP& igp) : mIgp(igp), mSide(kDefaultLandscapeSide)
{
	// The whole window, centred on the portrait surface's centre.
	SetFrame(-80, 80, 480, 320);
	SetSide(kDefaultLandscapeSide);
	mAlert.AddButton(igp.Text(IGPReviewForm::TEXT_OK));
	mForm.reset(new IGPReviewForm(igp.Library(), [&igp](int id) { return igp.Text(id); }));
	// Names are fitted to the choose-game button at its bold 18-point title size.
	mForm->SetMeasure([](const std::u16string& text, int width, int height) {
		return IGPWrappedWidth(text, 18, width, height, true);
	});
	mTable.reset(new IGPGameTable(igp));
	mInfoPage.reset(new IGPInfoPage([this](const std::string& png, int& w, int& h) {
		const Picture& p = Decode(png);
		w = p.width;
		h = p.height;
		return p.width > 0 && p.height > 0;
	}));
	mReviewAlert.AddButton(igp.Text(IGPReviewForm::TEXT_OK));
}

float IGPCatalogueView::Turn() const
{
	return mSide == LandscapeSide::HomeLeft ? -kQuarterTurn : kQuarterTurn;
}

void IGPCatalogueView::SetSide(LandscapeSide side)
{
	mSide = side;
	SetRotation(Turn());
}

void IGPCatalogueView::SurfaceToPage(LandscapeSide side, float sx, float sy, float& px, float& py)
{
	// The window's point first, as the window shows the surface turned.
	const float wx = side == LandscapeSide::HomeLeft ? GLView::kSurfaceHeight - sy : sy;
	const float wy = side == LandscapeSide::HomeLeft ? sx : GLView::kSurfaceWidth - sx;
	px = (wx - kPageLeft) / kPageScale;
	py = wy / kPageScale;
}

void IGPCatalogueView::PageToSurface(LandscapeSide side, float px, float py, float& sx, float& sy)
{
	const float wx = px * kPageScale + kPageLeft, wy = py * kPageScale;
	sx = side == LandscapeSide::HomeLeft ? wy : GLView::kSurfaceWidth - wy;
	sy = side == LandscapeSide::HomeLeft ? GLView::kSurfaceHeight - wx : wx;
}

std::vector<IGPGame*> IGPCatalogueView::Games() const
{
	switch (mTab)
	{
	case 0: return mIgp.List(IGP_LIST_BS);
	case 1: return mIgp.List(IGP_LIST_WN);
	case 2: return mIgp.List(IGP_LIST_CATALOG);
	default: return mIgp.List(IGP_LIST_SORTED);
	}
}

void IGPCatalogueView::SelectTab(int tab)
{
	if (tab < 0 || tab > 3)
		return;
	static const IGPList kLists[4] = {IGP_LIST_BS, IGP_LIST_WN, IGP_LIST_CATALOG, IGP_LIST_SORTED};
	mIgp.SetCurrentList(kLists[tab]);
	Update(mTab, tab);
	SetIconPage(0);
	mInfo = nullptr;
	Changed();
}

int IGPCatalogueView::IconPages() const
{
	const int n = static_cast<int>(mIgp.List(IGP_LIST_CATALOG).size());
	return (n + ICONS_PER_PAGE - 1) / ICONS_PER_PAGE;
}

void IGPCatalogueView::SetIconPage(int page)
{
	Update(mPage, page);
	mGridOffset = static_cast<float>(page * GRID_WIDTH);
	Changed();
}

float IGPCatalogueView::GridOffset(float fingerX) const
{
	const float offset = mGridBase - (fingerX - mSwipeStartX);
	return std::min(std::max(offset, 0.0f), static_cast<float>(std::max(0, IconPages() - 1) * GRID_WIDTH));
}

int IGPCatalogueView::GridPage(float offset)
{
	return static_cast<int>(std::floor((offset - GRID_WIDTH / 2.0f) / GRID_WIDTH)) + 1;
}

void IGPCatalogueView::IconOrigin(int i, int& x, int& y)
{
	// Four columns and four rows of icons share the area's spare room in five equal gaps;
	// a row is an icon and its 14-point name.
	const int gapX = (GRID_WIDTH - 4 * ICON_SIZE) / 5, gapY = (GRID_HEIGHT - 4 * (ICON_SIZE + 14)) / 5;
	const int page = i / ICONS_PER_PAGE, k = i % ICONS_PER_PAGE;
	x = gapX + (gapX + ICON_SIZE) * (k % 4) + GRID_WIDTH * page;
	y = gapY + (gapY + ICON_SIZE + 14) * (k / 4);
}

void IGPCatalogueView::OpenInformation(IGPGame* game)
{
	mInfo = game;
	mLinkSpinner = false;
	if (game)
	{
		game->LoadScreenshots(mIgp.Library());
		// Its links say the page was opened from a cover list; the price is yellow once,
		// as opening the page clears the game's new and re-priced marks.
		static const char* const kFrom[4] = {"BS&ctg=INFO", "WN&ctg=INFO", "", ""};
		mInfoPage->SetGame(game, kFrom[mTab], game->m_priceUpdated);
		game->m_priceUpdated = false;
		std::remove(NewMark(*game).c_str());
		mIgp.savePricesStates();
	}
	Changed();
}

std::string IGPCatalogueView::NewMark(const IGPGame& game) const
{
	return mIgp.Library().DocPath(game.GetCode() + "_" + mIgp.Library().lang + "_save");
}

bool IGPCatalogueView::Badged(const IGPGame& game) const
{
	return game.m_priceUpdated || Exists(NewMark(game));
}

int IGPCatalogueView::BadgeCount() const
{
	int count = 0;
	for (const IGPGame* game : mIgp.List(IGP_LIST_CATALOG))
		count += Badged(*game);
	return count;
}

void IGPCatalogueView::DrawBadge(OverlayCanvas& canvas, int x, int y) const
{
	if (mBadgePng.empty())
	{
		const std::string path = mIgp.Library().Find("badge.png");
		std::FILE* f = path.empty() ? nullptr : irr::io::openDataFile(path.c_str());
		char block[4096];
		size_t n = 0;
		while (f && (n = std::fread(block, 1, sizeof(block), f)) > 0 && mBadgePng.size() < (1u << 20))
			mBadgePng.append(block, n);
		if (f)
			std::fclose(f);
		if (mBadgePng.empty())
			mBadgePng = " ";  // none: a plain mark
	}
	if (Decode(mBadgePng).width)
		DrawPicture(canvas, mBadgePng, x, y, 20, 20, 1.0f);
	else
		canvas.Fill(x + 2, y + 2, 16, 16, kBadge);
}

void IGPCatalogueView::Refresh()
{
	if (g_sharedInstanceUIView && g_sharedInstanceUIView->glView().GetLandscapeSide() != mSide)
		SetSide(g_sharedInstanceUIView->glView().GetLandscapeSide());
	if (mIgp.m_openInformation)
	{
		mIgp.m_openInformation = false;
		const std::vector<IGPGame*> games = Games();
		const int c = mIgp.Center(mIgp.CurrentList());
		if (static_cast<size_t>(c) < games.size())
			OpenInformation(games[static_cast<size_t>(c)]);
	}
	if (mIgp.m_shownErrorTextId >= 0 && Layer())
	{
		mAlert.SetTitle(u"");
		mAlert.SetMessage(mIgp.Text(mIgp.m_shownErrorTextId));
		mAlert.Show(*Layer(), Turn());
		mIgp.m_shownErrorTextId = -1;
	}
	if (mIgp.m_cheatAlert && Layer())
	{
		mAlert.SetTitle(u"Cheat enabled");
		mAlert.SetMessage(u"Hold the buy button for 3 seconds before releasing to check links");
		mAlert.Show(*Layer(), Turn());
		mIgp.m_cheatAlert = false;
	}
	if (!mIgp.m_checkedLink.empty() && Layer())
	{
		// A checked link: the catalogue's version over the address.
		const std::string& version = mIgp.Library().identity.version;
		mAlert.SetTitle(std::u16string(version.begin(), version.end()));
		mAlert.SetMessage(std::u16string(mIgp.m_checkedLink.begin(), mIgp.m_checkedLink.end()));
		mAlert.Show(*Layer(), Turn());
		mIgp.m_checkedLink.clear();
	}
	if (mLinkSpinner && mIgp.GetState() != IGP_STATE_LINK)
	{
		mLinkSpinner = false;  // the link failed, or opened beside the game
		Changed();
	}
	IGPReviewForm::Alert ended;
	if (mForm->Poll(ended))
	{
		mIgp.m_windowInteraction = true;
		ShowReviewAlert(ended);
	}
	if (mReviewShown.title && !mReviewAlert.IsShown())
	{
		mForm->AlertClosed(mReviewShown);
		mReviewShown = IGPReviewForm::Alert();
		Changed();
	}
	// The slideshow steps on its own timer; the page follows what it shows, repainted
	// only where its picture stands (its fades would otherwise repaint the whole page
	// twenty times a second).
	const int step = mWhatsNew.CurrentScreenshot();
	const float alpha = mWhatsNew.ScreenshotAlpha();
	const bool landscape = mWhatsNew.LandscapeFrame();
	if (mWhatsNew.Tick(IGP::s_clock()) && ShowsCovers() &&
		(step != mWhatsNew.CurrentScreenshot() || alpha != mWhatsNew.ScreenshotAlpha()))
	{
		// The frame the picture left and the one it stands in now.
		for (const int* frame : {landscape ? kLandscapeSlide : kPortraitSlide,
				 mWhatsNew.LandscapeFrame() ? kLandscapeSlide : kPortraitSlide})
		{
			int x0, x1, y0, y1;
			WindowSpan(frame[0], frame[2], kPageWindowWidth, x0, x1);
			WindowSpan(frame[1], frame[3], kPageWindowHeight, y0, y1);
			ChangedArea(kPageLeft + x0, y0, x1 - x0, y1 - y0);
		}
	}
	// What the page shows: the state, the lists and the centre.
	const unsigned seen = static_cast<unsigned>(mIgp.GetState()) * 7919u +
						  static_cast<unsigned>(mIgp.Center(mIgp.CurrentList())) * 31u +
						  static_cast<unsigned>(mIgp.GameCount()) * 131u + (mIgp.m_spinnerShown ? 1u : 0u) +
						  (mForm->Posting() ? 2u : 0u) + (CentreShotsLoaded() ? 4u : 0u) +
						  (mWhatsNew.IsLoading() ? 8u : 0u);
	if (seen != mSeen)
	{
		mSeen = seen;
		Changed();
	}
}

bool IGPCatalogueView::CentreShotsLoaded() const
{
	const std::vector<IGPGame*>& games = mIgp.List(mIgp.CurrentList());
	const size_t c = static_cast<size_t>(mIgp.Center(mIgp.CurrentList()));
	return c < games.size() && games[c]->m_screenshotsLoaded;
}

void IGPCatalogueView::ShowReviewAlert(const IGPReviewForm::Alert& alert)
{
	mReviewShown = alert;
	mReviewAlert.SetTitle(mIgp.Text(alert.title));
	mReviewAlert.SetMessage(mIgp.Text(alert.message));
	if (Layer())
		mReviewAlert.Show(*Layer(), Turn());
	Changed();
}

std::u16string* IGPCatalogueView::Field(int field)
{
	switch (field)
	{
	case 0: return &mForm->nickname;
	case 1: return &mForm->email;
	case 2: return &mForm->review;
	default: return nullptr;
	}
}

bool IGPCatalogueView::InsertText(const std::u32string& text)
{
	std::u16string* field = Field(mField);
	if (!field)
		return false;
	OverlayFont& font = OverlayFont::Shared(true);
	for (char32_t c : text)
	{
		if (mField == 2 ? field->size() >= kMaxReview
						: !font.Ready() || font.Measure(OverlayDecode(*field), 14) >= 320 - 95 - 5)
			break;  // a name field takes no more once its text fills it
		if (c >= 0x10000)
		{
			field->push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
			field->push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
		}
		else
			field->push_back(static_cast<char16_t>(c));
	}
	Changed();
	return true;
}

bool IGPCatalogueView::KeyDown(int key)
{
	std::u16string* field = Field(mField);
	if (!field)
		return false;
	if (key == OverlayTextField::KEY_BACKSPACE && !field->empty())
		field->pop_back();
	else if (key == OverlayTextField::KEY_RETURN)
	{
		if (mField == 2)
			field->push_back(u'\n');
		else
		{
			mField = -1;
			if (Layer())
				Layer()->ResignFirstResponder(this);
		}
	}
	Changed();
	return true;
}

bool IGPCatalogueView::FormTouch(const Touch& t)
{
	if (t.phase != 3)
		return true;
	if (mForm->Posting())
		return true;  // the page takes no touches while posting
	if (mGameList)
		return true;
	int field = -1;
	if (In(t, 15, 50, 290, 50))
	{
		// An empty review holds a blank while the list shows, as when editing ends.
		if (mForm->review.empty())
			mForm->review.assign(1, u' ');
		mGameList = true;
		mTable->Appear();
		mField = -1;
		if (Layer())
			Layer()->ResignFirstResponder(this);
	}
	else if (In(t, 230, 105, 85, 39))
	{
		mField = -1;
		if (Layer())
			Layer()->ResignFirstResponder(this);
		IGPReviewForm::Alert alert;
		if (mForm->Send(alert))
			ShowReviewAlert(alert);
		else
			mIgp.m_windowInteraction = false;
	}
	else if (In(t, 0, 150, 320, 17))
		field = 0;
	else if (In(t, 0, 167, 320, 20))
		field = 1;
	else if (In(t, 0, 187, 320, 107))
		field = 2;
	if (field >= 0)
	{
		// A field still showing its hint empties when typing starts.
		static const int kHints[3] = {IGPReviewForm::TEXT_NICKNAME_HINT, IGPReviewForm::TEXT_EMAIL_HINT,
			IGPReviewForm::TEXT_REVIEW_HINT};
		std::u16string* text = Field(field);
		if (*text == mIgp.Text(kHints[field]) || (field == 2 && *text == u" "))
			text->clear();
		mField = field;
		if (Layer())
			Layer()->MakeFirstResponder(this);
	}
	Changed();
	return true;
}

bool IGPCatalogueView::HandleTouch(const Touch& t)
{
	for (OverlayAlert* alert : {&mAlert, &mReviewAlert})
		if (alert->IsShown())
		{
			float sx, sy;
			PageToSurface(mSide, t.x, t.y, sx, sy);
			return alert->HandleTouch(t.phase, sx, sy);
		}
	if (mTab == 3 && mGameList && !mInfo &&
		(mTable->Tracking() || (t.y >= IGPGameTable::TOP && t.y < IGPGameTable::TOP + IGPGameTable::HEIGHT)))
	{
		// The game list: a tap on a row chooses its game and returns to the form.
		const int row = mTable->HandleTouch(t);
		if (row >= 0)
		{
			mTable->Choose(row, *mForm);
			mGameList = false;
		}
		Changed();
		return true;
	}
	if (mInfo && (mInfoPage->Tracking() || (t.y >= IGPInfoPage::TOP && t.y < TAB_TOP)))
	{
		// The game's page scrolls; its buy and video buttons ask for their links, with a
		// spinner unless links are only being checked.
		const IGPInfoPage::Action action = mInfoPage->HandleTouch(t);
		if (action != IGPInfoPage::NONE && mIgp.GetState() != IGP_STATE_LINK)
		{
			mLinkSpinner = !mIgp.getCheatState();
			mIgp.OpenBuyLink(*mInfo, mInfoPage->From(), action == IGPInfoPage::VIDEO);
		}
		Changed();
		return true;
	}
	const bool grid = mTab == 2 && !mInfo;
	if (t.phase == 0)
	{
		mSwipeStartX = t.x;
		mGridDrag = grid && In(t, 0, GRID_TOP, GRID_WIDTH, GRID_HEIGHT);
		mGridBase = mGridOffset;
		mPressedIcon = -1;
		mTouchLeftIcon = false;
		if (grid)
		{
			const std::vector<IGPGame*> games = Games();
			for (size_t i = 0; i < games.size() && mPressedIcon < 0; ++i)
			{
				int x, y;
				IconOrigin(static_cast<int>(i), x, y);
				if (In(t, x - mPage * 320, y + GRID_TOP, ICON_SIZE, ICON_SIZE))
					mPressedIcon = static_cast<int>(i);
			}
		}
		return t.y < TITLE_HEIGHT || t.y >= TAB_TOP || mInfo || mTab >= 2;
	}
	if (t.phase == 4 && mGridDrag)
	{
		// A cancelled drag settles on the page the dots show.
		mGridDrag = false;
		SetIconPage(mPage);
	}
	if (t.phase == 1 && mGridDrag)
	{
		// The icons follow the finger; the page dots turn once past half a page.
		mGridOffset = GridOffset(t.x);
		Update(mPage, GridPage(mGridOffset));
		Changed();
	}
	if (t.phase == 1 && mPressedIcon >= 0)
	{
		// An icon's press ends without action once the finger has left it, even when it
		// comes back; its right and bottom edges still count as on it.
		int x, y;
		IconOrigin(mPressedIcon, x, y);
		const float ix = t.x - (x - mPage * 320), iy = t.y - (y + GRID_TOP);
		if (ix < 0 || iy < 0 || ix > ICON_SIZE || iy > ICON_SIZE)
			mTouchLeftIcon = true;
	}
	if (t.phase != 3)
		return t.y < TITLE_HEIGHT || t.y >= TAB_TOP || mInfo || mTab >= 2;
	// Taps, on lifting the finger.
	if (In(t, BACK_X, BACK_Y, BACK_WIDTH, BACK_HEIGHT))
	{
		if (mTab == 3 && mForm->Posting())
			return true;
		if (mGameList)
		{
			mGameList = false;
			mTable->Pop();
			mForm->ChooseDefault();
			Changed();
		}
		else if (mInfo)
			OpenInformation(nullptr);
		else if (mIgp.GetState() != IGP_STATE_LINK)  // a link being opened finishes first
			mIgp.setState(IGP_STATE_QUIT);
		return true;
	}
	if (t.y >= TAB_TOP)
	{
		if (!mForm->Posting())
			SelectTab(static_cast<int>(t.x) / kTabWidth);
		return true;
	}
	if (mInfo)
		return true;
	if (mTab == 3)
		return FormTouch(t);
	if (mTab <= 1 && In(t, 5, 45, 310, 210))
	{
		// The cover tabs' panel: buy, video, or the screenshot, which opens the game's page;
		// all for the slideshow's game, and buy and video not while its screenshots load.
		const std::string category = mTab ? "WN" : "BS";
		IGPGame* game = mWhatsNew.CurrentGame();
		if (!game || mIgp.GetState() == IGP_STATE_LINK)
			return true;
		const bool buy = In(t, 200, 65, 92, 42), video = In(t, 210, 195, 71, 41);
		if ((buy || video) && !mWhatsNew.IsLoading())
			mIgp.OpenBuyLink(*game, category, video);
		else if (!buy && !video)
			OpenInformation(game);
		return true;
	}
	if (grid && In(t, 0, DOTS_TOP, 320, DOTS_HEIGHT) && IconPages() > 0)
	{
		// The page dots: a tap right of the current dot turns to the next page, left of
		// it to the one before.
		const int current = FirstDotCentre(IconPages()) + mPage * kDotStep;
		if (t.x > current && mPage + 1 < IconPages())
			SetIconPage(mPage + 1);
		else if (t.x < current && mPage > 0)
			SetIconPage(mPage - 1);
		return true;
	}
	if (grid)
	{
		// Let go, the grid settles on the page most of whose width shows.
		const int page = mGridDrag ? GridPage(GridOffset(t.x)) : mPage;
		mGridDrag = false;
		if (page != mPage)
			SetIconPage(page);
		else
		{
			SetIconPage(page);
			if (mPressedIcon >= 0 && !mTouchLeftIcon)
				OpenInformation(Games()[static_cast<size_t>(mPressedIcon)]);
		}
		mPressedIcon = -1;
		return true;
	}
	return false;
}

const IGPCatalogueView::Picture& IGPCatalogueView::Decode(const std::string& png) const
{
	// Keyed by the bytes, not by where they are: screenshots come as copies.
	const std::pair<size_t, size_t> key(std::hash<std::string>()(png), png.size());
	auto found = mPictures.find(key);
	if (found != mPictures.end())
		return found->second;
	Picture& p = mPictures[key];
	igpfile::DecodePicture(png.data(), png.size(), p.width, p.height, p.rgba);
	return p;
}

void IGPCatalogueView::DrawPicture(OverlayCanvas& canvas, const std::string& png, int x, int y, int w, int h,
	float shade, float alpha) const
{
	const Picture& p = Decode(png);
	if (!p.width || !p.height)
	{
		canvas.Fill(x, y, w, h, kGrey);
		return;
	}
	const int i0 = std::max(0, canvas.ClipLeft() - x), i1 = std::min(w, canvas.ClipRight() - x);
	const int j0 = std::max(0, canvas.ClipTop() - y), j1 = std::min(h, canvas.ClipBottom() - y);
	const std::vector<size_t> columns = SourceColumns(i0, i1, p.width, w);
	for (int j = j0; j < j1; ++j)
		for (int i = i0; i < i1; ++i)
		{
			const unsigned char* s = &p.rgba[static_cast<size_t>(j * p.height / h) * p.width * 4 + columns[static_cast<size_t>(i - i0)]];
			canvas.Blend(x + i, y + j,
				OverlayColour{static_cast<std::uint8_t>(s[0] * shade), static_cast<std::uint8_t>(s[1] * shade),
					static_cast<std::uint8_t>(s[2] * shade), static_cast<std::uint8_t>(s[3] * alpha)},
				255);
		}
}

void IGPCatalogueView::DrawWindow(OverlayCanvas& canvas, IGP::WindowImage image, int x, int y, int w, int h,
	bool quarterTurn) const
{
	const std::string& bytes = mIgp.WindowPicture(image);
	const Picture& p = Decode(bytes);
	if (bytes.empty() || !p.width || !p.height)
		return;
	if (!w)
		w = p.width, h = p.height;
	const int i0 = std::max(0, canvas.ClipLeft() - x), i1 = std::min(w, canvas.ClipRight() - x);
	const int j0 = std::max(0, canvas.ClipTop() - y), j1 = std::min(h, canvas.ClipBottom() - y);
	if (!quarterTurn)
	{
		const std::vector<size_t> columns = SourceColumns(i0, i1, p.width, w);
		for (int j = j0; j < j1; ++j)
		{
			const unsigned char* row = &p.rgba[static_cast<size_t>(j * p.height / h) * p.width * 4];
			for (int i = i0; i < i1; ++i)
			{
				const unsigned char* s = row + columns[static_cast<size_t>(i - i0)];
				canvas.Blend(x + i, y + j, OverlayColour{s[0], s[1], s[2], s[3]}, 255);
			}
		}
		return;
	}
	for (int j = j0; j < j1; ++j)
		for (int i = i0; i < i1; ++i)
		{
			// Turned clockwise: the picture's left column becomes the box's top row.
			const int u = j * p.width / h, v = (w - 1 - i) * p.height / w;
			const unsigned char* s = &p.rgba[(static_cast<size_t>(v) * p.width + u) * 4];
			canvas.Blend(x + i, y + j, OverlayColour{s[0], s[1], s[2], s[3]}, 255);
		}
}

void IGPCatalogueView::Text(OverlayCanvas& canvas, const std::u16string& text, int pixels, int x, int y, int w, int h,
	OverlayColour colour, bool centred, bool bold) const
{
	// A text away from the part being painted (its glyphs stay within a size of its box)
	// is not laid out at all.
	if (!Reaches(canvas, x, y, w, h, pixels))
		return;
	OverlayFont& font = OverlayFont::Shared(bold);
	if (!font.Ready())
		return;
	const std::u32string fitted = font.FitTail(OverlayDecode(text), pixels, w);
	const OverlayFont::LineMetrics line = font.Line(pixels);
	const int baseline = y + (h - (line.ascent + line.descent)) / 2 + line.ascent;
	font.Draw(canvas, fitted, pixels, centred ? x + (w - font.Measure(fitted, pixels)) / 2 : x, baseline, colour);
}

void IGPCatalogueView::Paint(OverlayCanvas& canvas) const
{
	PaintArea(canvas, 0, 0);
}

bool IGPCatalogueView::PaintArea(OverlayCanvas& canvas, int ox, int oy) const
{
	const int width = static_cast<int>(std::lround(Width())), height = static_cast<int>(std::lround(Height()));
	// The bars either side of the page.
	canvas.Fill(-ox, -oy, kPageLeft, height, kMargin);
	canvas.Fill(kPageLeft + kPageWindowWidth - ox, -oy, width - kPageLeft - kPageWindowWidth, height, kMargin);
	// The page's window pixels in the area, and the page pixels they read: only those are
	// painted.
	const int i0 = std::max(0, ox - kPageLeft), i1 = std::min(kPageWindowWidth, ox + canvas.Width() - kPageLeft);
	const int j0 = std::max(0, oy), j1 = std::min({kPageWindowHeight, height, oy + canvas.Height()});
	if (i0 >= i1 || j0 >= j1)
		return true;
	int left, right, top, bottom, unused;
	float w;
	Taps(i0, left, w, unused, w);
	Taps(i1 - 1, unused, w, right, w);
	Taps(j0, top, w, unused, w);
	Taps(j1 - 1, unused, w, bottom, w);
	// The page's picture needs to reach only as far as the part read from it.
	right = std::min(right, 319);
	bottom = std::min(bottom, 479);
	OverlayCanvas page(right + 1, bottom + 1);
	page.SetClip(left, top, right + 1 - left, bottom + 1 - top);
	PaintPage(page);
	const std::uint8_t* src = page.Pixels();
	const size_t stride = static_cast<size_t>(page.Width()) * 4;
	// The taps of the area's columns, found once.
	struct Column
	{
		int xs[2];
		float wx[2];
	};
	std::vector<Column> columns(static_cast<size_t>(i1 - i0));
	for (int i = i0; i < i1; ++i)
	{
		Column& c = columns[static_cast<size_t>(i - i0)];
		Taps(i, c.xs[0], c.wx[0], c.xs[1], c.wx[1]);
		c.xs[1] = std::min(c.xs[1], right);
	}
	for (int j = j0; j < j1; ++j)
	{
		int ya, yb;
		float wya, wyb;
		Taps(j, ya, wya, yb, wyb);
		const std::uint8_t* rows[2] = {src + static_cast<size_t>(ya) * stride,
			src + static_cast<size_t>(std::min(yb, bottom)) * stride};
		for (int i = i0; i < i1; ++i)
		{
			const Column& c = columns[static_cast<size_t>(i - i0)];
			const std::uint8_t* p00 = rows[0] + c.xs[0] * 4;
			const std::uint8_t* p01 = rows[0] + c.xs[1] * 4;
			const std::uint8_t* p10 = rows[1] + c.xs[0] * 4;
			const std::uint8_t* p11 = rows[1] + c.xs[1] * 4;
			// The page is premultiplied: its clear parts stay clear for the GL picture.
			if (!(p00[3] | p01[3] | p10[3] | p11[3]))
				continue;
			float sum[4];
			for (int k = 0; k < 4; ++k)
				sum[k] = p00[k] * c.wx[0] * wya + p01[k] * c.wx[1] * wya + p10[k] * c.wx[0] * wyb +
						 p11[k] * c.wx[1] * wyb;
			const float a = sum[3] + 0.5f;
			if (a < 1)
				continue;
			auto straight = [a](float v) { return static_cast<std::uint8_t>(std::min(255.0f, v * 255.0f / a + 0.5f)); };
			canvas.Blend(kPageLeft + i - ox, j - oy,
				OverlayColour{straight(sum[0]), straight(sum[1]), straight(sum[2]), static_cast<std::uint8_t>(a)}, 255);
		}
	}
	return true;
}

void IGPCatalogueView::PaintForm(OverlayCanvas& canvas) const
{
	// The form's button title, captions, fields and review are bold; the send caption is not.
	OverlayFont& font = OverlayFont::Shared(true);
	if (mGameList)
	{
		mTable->Paint(canvas);
		return;
	}
	canvas.Fill(15, 50, 290, 50, kField);
	const std::u16string& title = mForm->ButtonTitle();
	Text(canvas, title, title.size() < 11 ? 20 : 18, 15, 50, 250, 50, kBlack, true, true);
	// The up arrow turned to point right: the list opens from here.
	DrawWindow(canvas, IGP::ARROW_UP_IMAGE, 15 + 265, 50 + 15, 20, 20, true);
	DrawWindow(canvas, IGP::SEND_BUTTON_IMAGE, 230, 105, 85, 39);
	Text(canvas, mIgp.Text(14), 16, 230, 101, 85, 39, kWhite);
	canvas.Fill(0, 144, 320, 1, kBlack);
	struct Row
	{
		int caption, y;
		const std::u16string& text;
		int bandTop, bandBottom; //!< the rows its words' ink takes
	} rows[2] = {{4, 150, mForm->nickname, 145, 170}, {35, 169, mForm->email, 170, 191}};
	// The black captions stand on a light ground of the form's own: the page's background
	// picture cannot carry it, for the information page shows the same picture with its
	// white description on these rows. The fields' and the review's orange words have no
	// ground of their own and stand on the picture's black.
	canvas.Fill(0, 191, 320, 17, kField);
	for (int r = 0; r < 2; ++r)
	{
		const std::u16string caption = mIgp.Text(rows[r].caption);
		const int left = font.Ready() ? 10 + font.Measure(OverlayDecode(caption), 14) + 5 : 95;
		canvas.Fill(0, rows[r].bandTop, left - 3, rows[r].bandBottom - rows[r].bandTop, kField);
		Text(canvas, caption, 14, 10, rows[r].y - (r ? 4 : 0), 300, 25, kBlack, false, true);
		const int size = rows[r].text.size() > 38 ? 12 : 14;
		Text(canvas, rows[r].text + (mField == r ? u"|" : u""), size, left, rows[r].y + (size == 12 ? 2 : 0),
			315 - left, 25, kOrange, false, true);
	}
	Text(canvas, mIgp.Text(6), 14, 10, 187, 300, 25, kBlack, false, true);
	// The review wraps at line feeds; each line is cut to the page's width. The lines keep
	// a text view's inset below its top: a capital's accent stays clear of the caption's
	// letters, which end on that top.
	std::u16string text = mForm->review + (mField == 2 ? u"|" : u"");
	const int reviewTop = 204, reviewBottom = reviewTop + 90, inset = 4;
	int y = reviewTop + inset;
	for (size_t start = 0; start <= text.size() && y + 18 <= reviewBottom; y += 18)
	{
		size_t end = text.find(u'\n', start);
		if (end == std::u16string::npos)
			end = text.size();
		Text(canvas, text.substr(start, end - start), 14, 10, y, 300, 18, kOrange, false, true);
		start = end + 1;
	}
	if (mForm->Posting())
		Spinner(canvas, 160, 240);
}

void IGPCatalogueView::Spinner(OverlayCanvas& canvas, int cx, int cy)
{
	// Twelve spokes, brightest at the top.
	for (int k = 0; k < 12; ++k)
	{
		const float a = k * 3.14159265f / 6;
		const int x = cx + static_cast<int>(std::lround(11 * std::sin(a))) - 2;
		const int y = cy - static_cast<int>(std::lround(11 * std::cos(a))) - 2;
		const std::uint8_t v = static_cast<std::uint8_t>(255 - k * 15);
		canvas.Fill(x, y, 4, 4, OverlayColour{v, v, v, 255});
	}
}

void IGPCatalogueView::PaintPage(OverlayCanvas& canvas) const
{
	// On a cover tab the GL picture (background, covers) shows through above the tab bar.
	if (!ShowsCovers())
	{
		canvas.Fill(0, 0, 320, 480, kBack);
		DrawWindow(canvas, IGP::BG_IMAGE, 0, 0);
	}
	DrawWindow(canvas, IGP::BACK_BUTTON_IMAGE, BACK_X, BACK_Y, BACK_WIDTH, BACK_HEIGHT);
	const std::vector<IGPGame*> games = Games();
	// The title line of each page, right-aligned in orange as the pages had it.
	static const int kTitleText[4] = {7, 2, 10, 12};
	const bool list = mTab == 3 && mGameList && !mInfo;
	const std::u16string title = mIgp.Text(list ? IGPReviewForm::TEXT_CHOOSE_GAME : mInfo ? 13 : kTitleText[mTab]);
	OverlayFont& titleFont = OverlayFont::Shared(true);
	// The game list's title is smaller in the catalogue's second language; the icon
	// page's never shrinks; the others' does when long. The feedback pages' line starts
	// further right.
	const int titleSize = list ? (mIgp.GetLanguage() == 1 ? 18 : 22) : (mTab == 2 && !mInfo) ? 22
																: title.size() > 18 ? 20 : 22;
	const int titleLeft = mTab == 3 && !mInfo ? 90 : 70;
	const int titleWidth =
		std::min(310 - titleLeft, titleFont.Ready() ? titleFont.Measure(OverlayDecode(title), titleSize) : 0);
	Text(canvas, title, titleSize, 310 - titleWidth, 12, titleWidth + 1, 25, kOrange, false, true);
	if (mIgp.GetState() < IGP_STATE_IDLE && mIgp.GetState() != IGP_STATE_NONE)
	{
		Text(canvas, mIgp.Text(19), 18, 0, 200, 320, 40, kGrey);
		if (mIgp.m_spinnerShown)
			Spinner(canvas, 160, 270);
	}
	else if (mInfo)
	{
		mInfoPage->Paint(
			canvas,
			[this](OverlayCanvas& c, const std::string& png, int x, int y, int w, int h) {
				DrawPicture(c, png, x, y, w, h, 1.0f);
			},
			mInfo->HasPrice() ? std::u16string(mInfo->GetPrice().begin(), mInfo->GetPrice().end()) : mIgp.Text(11),
			mIgp.WindowPicture(IGP::BUY_BUTTON_IMAGE), mIgp.WindowPicture(IGP::VIDEO_BUTTON_IMAGE));
		if (mLinkSpinner)
			Spinner(canvas, 160, 240);
	}
	else if (mTab <= 1)
	{
		// The covers are drawn in GL below; over them, on both cover tabs, the panel with
		// the centred game's screenshot, its buy button with the price and its video button.
		const int c = mIgp.Center(mIgp.CurrentList());
		const IGPGame* centre = static_cast<size_t>(c) < games.size() ? games[static_cast<size_t>(c)] : nullptr;
		if (centre)
		{
			DrawWindow(canvas, IGP::SCREENSHOT_BACKGROUND_IMAGE, 5, 45, 310, 210);
			// The slideshow's game: blank with a spinner while the next one loads.
			const IGPGame* shown = mWhatsNew.CurrentGame();
			if (mWhatsNew.IsLoading())
				Spinner(canvas, 110, 150);
			else if (shown)
			{
				const std::string shot = shown->GetScreenshot(mWhatsNew.CurrentScreenshot());
				const float alpha = mWhatsNew.ScreenshotAlpha();
				if (mWhatsNew.LandscapeFrame())
					DrawPicture(canvas, shot, 17, 57, 282, 187, 1.0f, alpha);
				else
					DrawPicture(canvas, shot, 50, 60, 119, 179, 1.0f, alpha);
			}
			DrawWindow(canvas, IGP::BUY_BUTTON_IMAGE, 200, 65, 92, 42);
			// The price over the buy button's right part, shrunk to fit its label.
			if (Reaches(canvas, PRICE_X, PRICE_Y, PRICE_WIDTH, PRICE_HEIGHT, 17))
			{
				const std::u16string price =
					shown && shown->HasPrice() ? std::u16string(shown->GetPrice().begin(), shown->GetPrice().end())
											   : mIgp.Text(11);
				Text(canvas, price, IGPFitSize(price, 17, PRICE_WIDTH), PRICE_X, PRICE_Y, PRICE_WIDTH, PRICE_HEIGHT,
					shown && shown->m_hasNewPrice ? OverlayColour{255, 230, 0, 255} : kWhite);
			}
			DrawWindow(canvas, IGP::VIDEO_BUTTON_IMAGE, 210, 195, 71, 41);
		}
		// A link asked for from the panel: the catalogue's spinner, where it turns while
		// loading, until the link opens or fails (taps wait meanwhile).
		if (mIgp.GetState() == IGP_STATE_LINK && mIgp.m_spinnerShown)
			Spinner(canvas, 160, 270);
	}
	else if (mTab == 2)
	{
		for (size_t i = 0; i < games.size(); ++i)
		{
			int x, y;
			IconOrigin(static_cast<int>(i), x, y);
			x -= static_cast<int>(std::lround(mGridOffset));
			if (x <= -ICON_SIZE || x >= GRID_WIDTH)
				continue;
			y += GRID_TOP;
			DrawPicture(canvas, games[i]->GetIcon(), x, y, ICON_SIZE, ICON_SIZE, 1.0f);
			// The short name under the icon, three icons wide so a long one rarely needs
			// cutting; one too long still ends in an ellipsis, as a label's text does.
			Text(canvas, games[i]->GetShortName(), 10, x - ICON_SIZE, y + ICON_SIZE, 3 * ICON_SIZE, 14, kWhite);
			if (Badged(*games[i]))
				DrawBadge(canvas, x + 47, y - 10);
		}
		PaintDots(canvas, IconPages(), mPage);
	}
	else
		PaintForm(canvas);
	if (canvas.ClipBottom() <= TAB_TOP)
		return;  // the tab bar is not being painted
	canvas.Fill(0, TAB_TOP, 320, 480 - TAB_TOP, kBar);
	static const IGP::WindowImage kTabIcon[4] = {IGP::BS_TAB_ICON, IGP::WN_TAB_ICON, IGP::CATALOG_TAB_ICON,
		IGP::FEEDBACK_TAB_ICON};
	for (int tab = 0; tab < 4; ++tab)
	{
		if (tab == mTab && !mInfo)
			canvas.Fill(tab * kTabWidth, TAB_TOP, kTabWidth, 480 - TAB_TOP, kSelected);
		// The tab's icon over its title.
		DrawWindow(canvas, kTabIcon[tab], tab * kTabWidth + (kTabWidth - TAB_ICON) / 2, TAB_TOP + 3, TAB_ICON, TAB_ICON);
		const std::u16string title = mIgp.Text(kTabText[tab]);
		Text(canvas, title, IGPFitSize(title, 10, kTabWidth - 4), tab * kTabWidth + 2, TAB_TOP + 3 + TAB_ICON,
			kTabWidth - 4, 480 - TAB_TOP - 3 - TAB_ICON, kWhite);
	}
	// The catalogue tab counts its badged icons.
	if (const int count = BadgeCount())
	{
		const std::string digits = std::to_string(count);
		canvas.Fill(2 * kTabWidth + 52, TAB_TOP + 2, 24, 18, kBadge);
		Text(canvas, std::u16string(digits.begin(), digits.end()), 12, 2 * kTabWidth + 52, TAB_TOP + 2, 24, 18, kWhite);
	}
}
