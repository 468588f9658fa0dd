// A game's information page under the catalogue's title line: its icon with a fading
// reflection, its name, the video and buy buttons (the price on the buy button, yellow
// when new), its description at full length and its first screenshot, all in one area
// that scrolls up and down when it is longer than the page.
#ifndef CORTEX_IGP_IGPINFOPAGE_H
#define CORTEX_IGP_IGPINFOPAGE_H

#include "IGP/IGP.h"
#include "Platform/OverlayCanvas.h"

#include <functional>
#include <string>

class IGPInfoPage
{
public:
	enum
	{
		// The scrolling area in the page.
		TOP = 45,
		WIDTH = 320,
		HEIGHT = 395,
		// In the area's content.
		ICON_X = 10,
		ICON_Y = 10,
		ICON_SIZE = 63,
		REFLECTION_HEIGHT = 40,  // 0.65 of the icon, whole points
		DESCRIPTION_Y = 102,
		DESCRIPTION_WIDTH = 310,  // what the description is measured in
		DESCRIPTION_SIZE = 12,
		NAME_SIZE = 14
	};
	struct Box
	{
		int x = 0, y = 0, w = 0, h = 0;
		bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
	};
	static constexpr Box kName{75, 0, 200, 48};
	static constexpr Box kBuy{220, 43, 92, 42};
	static constexpr Box kVideo{116, 43, 92, 42};
	//! The price over the buy button: its right part, taller than the button.
	static constexpr Box kPrice{220 + 33, 43 + 42 / 2 - 29, 92 - 36, 60};

	//! How big a picture is, false when it cannot be read.
	using PictureSize = std::function<bool(const std::string& png, int& w, int& h)>;
	//! Draws a picture scaled into a box of a canvas, its alpha times the given one.
	using DrawPicture = std::function<void(OverlayCanvas&, const std::string& png, int x, int y, int w, int h)>;

	explicit IGPInfoPage(PictureSize size) : mSize(std::move(size)) {}

	//! Fills the page for a game; from goes with its links; newPrice shows the price in
	//! yellow. Back at the top.
	void SetGame(IGPGame* game, const std::string& from, bool newPrice);
	IGPGame* Game() const { return mGame; }
	const std::string& From() const { return mFrom; }
	bool NewPrice() const { return mNewPrice; }

	Box Description() const { return mDescription; }
	Box Screenshot() const { return mShot; }
	int ContentHeight() const { return mContentHeight; }
	float Offset() const { return mOffset; }
	float MaxOffset() const;

	enum Action
	{
		NONE,
		BUY,
		VIDEO
	};
	//! A touch in the page's points: a drag scrolls, a tap on a button is its action.
	Action HandleTouch(const Touch& touch);
	bool Tracking() const { return mTracking; }

	//! Paints the area into the page (320 x 480) with the price and the buttons' pictures.
	void Paint(OverlayCanvas& page, const DrawPicture& draw, const std::u16string& price, const std::string& buyImage,
		const std::string& videoImage) const;

private:
	PictureSize mSize;
	IGPGame* mGame = nullptr;
	std::string mFrom;
	bool mNewPrice = false;
	Box mDescription, mShot;
	int mContentHeight = 0;
	float mOffset = 0, mStartY = 0, mStartOffset = 0;
	bool mTracking = false, mDragging = false;
};

#endif
