// The catalogue's screen on the overlay: a title bar with the back button, the page of
// the selected tab (the centred cover of a cover list with its neighbours, the icon grid
// of 16 a page, the review form) or a game's information page, and the tab bar. It is
// laid out in portrait points (320 x 480) as the catalogue was; the view itself is the
// whole landscape window, turned against the window's own turn so it reads upright, and
// shows that portrait page at two thirds of its size in the window's middle. Touches
// come back from the window's points to the page's.
#ifndef CORTEX_IGP_IGPVIEWS_H
#define CORTEX_IGP_IGPVIEWS_H

#include "IGP/IGP.h"
#include "IGP/IGPGameTable.h"
#include "IGP/IGPInfoPage.h"
#include "IGP/IGPReview.h"
#include "IGP/IGPWhatsNew.h"
#include "Platform/OverlayAlert.h"
#include "Platform/OverlayViews.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

enum class LandscapeSide;

class IGPCatalogueView : public OverlayView
{
public:
	enum
	{
		TITLE_HEIGHT = 44,
		TAB_TOP = 431,
		ICONS_PER_PAGE = 16,
		ICON_SIZE = 57,
		// The icon grid's paging area in the page, and its page dots below it.
		GRID_TOP = 40,
		GRID_WIDTH = 320,
		GRID_HEIGHT = 370,
		DOTS_TOP = 410,
		DOTS_HEIGHT = 18,
		// Every page's back button, and the price label over a cover tab's buy button.
		BACK_X = 2,
		BACK_Y = 5,
		BACK_WIDTH = 70,
		BACK_HEIGHT = 36,
		PRICE_X = 233,
		PRICE_Y = 57,
		PRICE_WIDTH = 56,
		PRICE_HEIGHT = 60,
		TAB_ICON = 30
	};

	explicit IGPCatalogueView(IGP& igp);

	//! The tab shown: 0 top games, 1 what's new (covers), 2 the icon grid, 3 the review form.
	int Tab() const { return mTab; }
	void SelectTab(int tab);
	//! The game whose information page shows, null for none.
	IGPGame* InformationGame() const { return mInfo; }
	void OpenInformation(IGPGame* game);
	//! The page the dots show: the one most of whose width is in view.
	int IconPage() const { return mPage; }
	//! How far the grid's content is scrolled, in points (page p at rest: 320 p).
	float IconOffset() const { return mGridOffset; }
	//! The page of the dots for a scroll offset: it changes past half a page.
	static int GridPage(float offset);
	//! The catalogue's games whose icons carry a badge: new or re-priced.
	int BadgeCount() const;
	int IconPages() const;
	//! Where icon i of the grid stands in the grid's content (pages side by side, 320 wide).
	static void IconOrigin(int i, int& x, int& y);

	//! A touch in the page's points; true when the view took it (a control).
	bool HandleTouch(const Touch& touch);

	//! Where the page stands in the window: its left edge, and window points per page point.
	static constexpr int kPageLeft = 133;
	static constexpr float kPageScale = 2.0f / 3.0f;
	//! A point of the portrait surface (as touches arrive) as the page's point, and back,
	//! with the window held on that side.
	static void SurfaceToPage(LandscapeSide side, float sx, float sy, float& px, float& py);
	static void PageToSurface(LandscapeSide side, float px, float py, float& sx, float& sy);
	//! Turns the view to read upright with the window held on that side.
	void SetSide(LandscapeSide side);
	LandscapeSide Side() const { return mSide; }
	//! The page shows a cover tab: the cover row is drawn in GL under the page, which
	//! leaves the area above the tab bar clear for it.
	bool ShowsCovers() const { return mTab <= 1 && !mInfo; }

	//! The cover tabs' screenshot slideshow.
	WhatsNewViewController& WhatsNew() { return mWhatsNew; }
	//! The review form of the fourth tab.
	IGPReviewForm& Form() { return *mForm; }
	//! The catalogue's own alert: failed links and the hidden code.
	OverlayAlert& Alert() { return mAlert; }
	//! The review alert on show, or the last one.
	OverlayAlert& ReviewAlert() { return mReviewAlert; }
	//! The game list of the review form is on show.
	bool GameListShown() const { return mGameList; }
	const IGPGameTable& GameTable() const { return *mTable; }
	const IGPInfoPage& InformationPage() const { return *mInfoPage; }
	//! A link asked for on the game's page is being resolved.
	bool LinkSpinnerShown() const { return mLinkSpinner; }
	//! The form's field being typed into: 0 nickname, 1 e-mail, 2 review, -1 none.
	int EditedField() const { return mField; }

	bool InsertText(const std::u32string& text) override;
	bool KeyDown(int key) override;
	//! Follows the catalogue (lists, texts) once a frame.
	void Refresh();
	void Paint(OverlayCanvas& canvas) const override;
	bool PaintArea(OverlayCanvas& canvas, int x, int y) const override;
	//! Paints the portrait page into a canvas of 320 x 480 (within its clip).
	void PaintPage(OverlayCanvas& canvas) const;

private:
	struct Picture
	{
		int width = 0, height = 0;
		std::vector<unsigned char> rgba;
	};
	const Picture& Decode(const std::string& png) const;
	void DrawPicture(OverlayCanvas& canvas, const std::string& png, int x, int y, int w, int h, float shade,
		float alpha = 1.0f) const;
	//! One of the window's pictures scaled into the box (its own size when w is 0),
	//! turned a quarter clockwise when asked; nothing when the file had none.
	void DrawWindow(OverlayCanvas& canvas, IGP::WindowImage image, int x, int y, int w = 0, int h = 0,
		bool quarterTurn = false) const;
	void Text(OverlayCanvas& canvas, const std::u16string& text, int pixels, int x, int y, int w, int h,
		OverlayColour colour, bool centred = true, bool bold = false) const;
	std::vector<IGPGame*> Games() const;
	bool FormTouch(const Touch& t);
	void SetIconPage(int page);
	//! The grid's offset with the finger at x, within the pages.
	float GridOffset(float fingerX) const;
	//! The Documents file that marks a game new until its page is opened.
	std::string NewMark(const IGPGame& game) const;
	bool Badged(const IGPGame& game) const;
	void DrawBadge(OverlayCanvas& canvas, int x, int y) const;
	void PaintForm(OverlayCanvas& canvas) const;
	static void Spinner(OverlayCanvas& canvas, int cx, int cy);
	//! The centred game's screenshots are in memory (they load a frame after it centres).
	bool CentreShotsLoaded() const;
	void ShowReviewAlert(const IGPReviewForm::Alert& alert);
	std::u16string* Field(int field);
	float Turn() const;

	IGP& mIgp;
	WhatsNewViewController mWhatsNew;
	OverlayAlert mAlert;
	mutable std::map<std::pair<size_t, size_t>, Picture> mPictures;
	mutable std::string mBadgePng;
	int mTab = 0;
	int mPage = 0;
	float mGridOffset = 0;
	float mGridBase = 0;
	bool mGridDrag = false;
	IGPGame* mInfo = nullptr;
	unsigned mSeen = 0;
	float mSwipeStartX = -1;
	std::unique_ptr<IGPReviewForm> mForm;
	std::unique_ptr<IGPGameTable> mTable;
	std::unique_ptr<IGPInfoPage> mInfoPage;
	bool mLinkSpinner = false;
	OverlayAlert mReviewAlert;
	IGPReviewForm::Alert mReviewShown;
	bool mGameList = false;
	int mField = -1;
	int mPressedIcon = -1;
	bool mTouchLeftIcon = false;
	LandscapeSide mSide;
};

#endif
