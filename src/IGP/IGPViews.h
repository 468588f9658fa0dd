// The catalogue's screen on the overlay: a title bar with the back button, the page of
// the selected tab (the centred cover of a cover list with its neighbours, the icon grid
// of 16 a page, the review form) or a game's information page, and the tab bar. It
// stands in the portrait surface's points, as the catalogue was laid out.
#ifndef CORTEX_IGP_IGPVIEWS_H
#define CORTEX_IGP_IGPVIEWS_H

#include "IGP/IGP.h"
#include "Platform/OverlayAlert.h"
#include "Platform/OverlayViews.h"

#include <map>
#include <vector>

class IGPCatalogueView : public OverlayView
{
public:
	enum
	{
		TITLE_HEIGHT = 44,
		TAB_TOP = 431,
		ICONS_PER_PAGE = 16,
		ICON_LEFT = 18,
		ICON_TOP = 17,
		ICON_STEP_X = 76,
		ICON_STEP_Y = 92,
		ICON_SIZE = 57
	};

	explicit IGPCatalogueView(IGP& igp);

	//! The tab shown: 0 top games, 1 what's new (covers), 2 the icon grid, 3 the review form.
	int Tab() const { return mTab; }
	void SelectTab(int tab);
	//! The game whose information page shows, null for none.
	IGPGame* InformationGame() const { return mInfo; }
	void OpenInformation(IGPGame* game);
	int IconPage() const { return mPage; }
	int IconPages() const;
	//! Where icon i of the grid stands in the grid's content (pages side by side, 320 wide).
	static void IconOrigin(int i, int& x, int& y);

	//! A touch in the portrait surface's points; true when the view took it (a control).
	bool HandleTouch(const Touch& touch);
	//! Follows the catalogue (lists, texts) once a frame.
	void Refresh();
	void Paint(OverlayCanvas& canvas) const override;

private:
	struct Picture
	{
		int width = 0, height = 0;
		std::vector<unsigned char> rgba;
	};
	const Picture& Decode(const std::string& png) const;
	void DrawPicture(OverlayCanvas& canvas, const std::string& png, int x, int y, int w, int h, float shade) const;
	void Text(OverlayCanvas& canvas, const std::u16string& text, int pixels, int x, int y, int w, int h,
		OverlayColour colour, bool centred = true) const;
	std::vector<IGPGame*> Games() const;

	IGP& mIgp;
	OverlayAlert mAlert;
	mutable std::map<const void*, Picture> mPictures;
	int mTab = 0;
	int mPage = 0;
	IGPGame* mInfo = nullptr;
	unsigned mSeen = 0;
	float mSwipeStartX = -1;
};

#endif
