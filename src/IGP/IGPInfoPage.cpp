/*
 * Lays out, scrolls and paints a single game's page. SetGame measures the description and the
 * screenshot and keeps their boxes and the total height in content coordinates, from which the
 * scroll limit follows. HandleTouch turns a drag into mOffset and a lifted tap into a button's
 * action. Paint shifts the content by the rounded offset into an area of its own, which cuts off
 * what is scrolled out, and pastes that below the title line. Without a game no tap gives an
 * action and nothing is painted.
 */
#include "IGP/IGPInfoPage.h"

#include "IGP/IGPDraw.h"
#include "Platform/OverlayColours.h"
#include "Platform/OverlayFont.h"
#include "Platform/OverlayViews.h"

#include <algorithm>
#include <cmath>

namespace
{
	using OverlayColours::kWhite;
	using OverlayColours::kYellow;
	//! The reflection's own alpha, at its top row, fading to none at its bottom.
	const float kReflectionAlpha = 0.4f;
	const float kTapSlop = 10;
	//! Text views keep their text this far inside their frame.
	const int kTextInset = 8;

	// y is the top of the first line; the ascent is added to each top to reach the baseline. Tops
	// only grow, so the loop can stop at the first one below the canvas, while lines that end
	// above it are skipped because later ones may still show.
	void DrawLines(OverlayCanvas& canvas, const std::vector<std::u32string>& lines, int pixels, int x, int y,
		OverlayColour colour, bool bold)
	{
		OverlayFont& font = OverlayFont::Shared(bold);
		const int step = IGPLineHeight(pixels, bold), ascent = font.Line(pixels).ascent;
		for (size_t i = 0; i < lines.size(); ++i)
		{
			const int top = y + static_cast<int>(i) * step;
			if (top > canvas.Height())
				break;
			if (top + step >= 0)
				font.Draw(canvas, lines[i], pixels, x, top + ascent, colour);
		}
	}

	void Centred(OverlayCanvas& canvas, const std::u16string& text, int pixels, const IGPInfoPage::Box& box,
		int dy, OverlayColour colour)
	{
		OverlayFont& font = OverlayFont::Shared();
		const std::u32string t = OverlayDecode(text);
		const OverlayFont::LineMetrics line = font.Line(pixels);
		font.Draw(canvas, t, pixels, box.x + (box.w - font.Measure(t, pixels)) / 2,
			box.y + dy + (box.h - line.ascent - line.descent) / 2 + line.ascent, colour);
	}
}

// Before C++17 a static constexpr member needs this definition outside the class once it is
// odr-used, as kBuy is by the call of Contains; without it the link fails.
constexpr IGPInfoPage::Box IGPInfoPage::kName;
constexpr IGPInfoPage::Box IGPInfoPage::kBuy;
constexpr IGPInfoPage::Box IGPInfoPage::kVideo;
constexpr IGPInfoPage::Box IGPInfoPage::kPrice;

void IGPInfoPage::SetGame(IGPGame* game, const std::string& from, bool newPrice)
{
	mOffset = 0;
	// A touch still down from the previous game must neither scroll nor tap the new page.
	mTracking = mDragging = false;
	mGame = game;
	// Up to 11 characters go with the links.
	mFrom = from.substr(0, 11);
	mNewPrice = newPrice;
	if (!game)
		return;
	// The description is shown whole, measured up to 3000 points, with 40 to spare; the
	// screenshot at its own size 25 below it, centred on the page even when wider; the
	// area ends 10 below that.
	const size_t lines = IGPWrap(OverlayDecode(game->GetDescription()), DESCRIPTION_SIZE, DESCRIPTION_WIDTH).size();
	const int measured = std::min(3000, static_cast<int>(lines) * IGPLineHeight(DESCRIPTION_SIZE));
	mDescription = Box{0, DESCRIPTION_Y, WIDTH, measured + 40};
	int w = 0, h = 0;
	// A screenshot that cannot be measured gets an empty box, which Paint skips.
	if (!mSize || !mSize(game->GetScreenshot(0), w, h))
		w = h = 0;
	mShot = Box{160 - w / 2, mDescription.y + mDescription.h + 25, w, h};
	// With 150 points measured, the description box is 190 high and ends at 292; a 200 x 100
	// screenshot then sits at x 60, y 317, the content is 427 high and MaxOffset is 427 - 395 =
	// 32.
	mContentHeight = mShot.y + mShot.h + 10;
}

float IGPInfoPage::MaxOffset() const
{
	return static_cast<float>(std::max(0, mContentHeight - HEIGHT));
}

IGPInfoPage::Action IGPInfoPage::HandleTouch(const Touch& t)
{
	switch (t.phase)
	{
	case 0:
		mTracking = t.y >= TOP && t.y < TOP + HEIGHT;
		mDragging = false;
		mStartY = t.y;
		mStartOffset = mOffset;
		return NONE;
	case 1:
	case 2:
		// Once a touch has strayed more than 10 points up or down it stays a drag, so moving back
		// to the start does not press a button.
		if (mTracking && !mDragging && std::fabs(t.y - mStartY) > kTapSlop)
			mDragging = true;
		if (mTracking && mDragging)
			mOffset = std::min(std::max(mStartOffset - (t.y - mStartY), 0.0f), MaxOffset());
		return NONE;
	case 3:
	{
		const bool tap = mTracking && !mDragging;
		mTracking = mDragging = false;
		if (!tap || !mGame)
			return NONE;
		// From page to content: at offset 32 a tap at page y 80 is content y 80 - 45 + 32 = 67,
		// inside kBuy's 43 to 85.
		const float x = t.x, y = t.y - TOP + mOffset;
		return kBuy.Contains(x, y) ? BUY : kVideo.Contains(x, y) ? VIDEO : NONE;
	}
	default:
		mTracking = mDragging = false;
		return NONE;
	}
}

void IGPInfoPage::Paint(OverlayCanvas& page, const DrawPicture& draw, const std::u16string& price,
	const std::string& buyImage, const std::string& videoImage) const
{
	if (!mGame)
		return;
	OverlayCanvas area(WIDTH, HEIGHT);
	const int dy = -static_cast<int>(std::lround(mOffset));
	const std::string& icon = mGame->GetIcon();
	draw(area, icon, ICON_X, ICON_Y + dy, ICON_SIZE, ICON_SIZE);
	// The reflection: the icon's lower rows upside down under it, opaque next to it and
	// fading out downwards, dimmed as a whole.
	OverlayCanvas mirror(ICON_SIZE, ICON_SIZE);
	draw(mirror, icon, 0, 0, ICON_SIZE, ICON_SIZE);
	for (int j = 0; j < REFLECTION_HEIGHT; ++j)
	{
		// Taken at the middle of each row: 0.395 (101 of 255) at the top row, 0.005 (1 of 255) at
		// the last.
		const float alpha = kReflectionAlpha * (1.0f - (j + 0.5f) / REFLECTION_HEIGHT);
		for (int i = 0; i < ICON_SIZE; ++i)
		{
			const OverlayColour p = mirror.At(i, ICON_SIZE - 1 - j);
			if (!p.a)
				continue;
			area.Blend(ICON_X + i, ICON_Y + ICON_SIZE + j + dy, IGPPlainColour(p), static_cast<int>(alpha * 255 + 0.5f));
		}
	}
	OverlayFont& font = OverlayFont::Shared();
	if (font.Ready())
	{
		// The name in bold, the description in the regular face.
		DrawLines(area, IGPWrap(OverlayDecode(mGame->GetName()), NAME_SIZE, kName.w - 2 * kTextInset, true),
			NAME_SIZE, kName.x + kTextInset, kName.y + kTextInset + dy, kWhite, true);
		DrawLines(area,
			IGPWrap(OverlayDecode(mGame->GetDescription()), DESCRIPTION_SIZE, mDescription.w - 2 * kTextInset),
			DESCRIPTION_SIZE, mDescription.x + kTextInset, mDescription.y + kTextInset + dy, kWhite, false);
	}
	if (mShot.w && mShot.h)
		draw(area, mGame->GetScreenshot(0), mShot.x, mShot.y + dy, mShot.w, mShot.h);
	if (!videoImage.empty())
		draw(area, videoImage, kVideo.x, kVideo.y + dy, kVideo.w, kVideo.h);
	if (!buyImage.empty())
		draw(area, buyImage, kBuy.x, kBuy.y + dy, kBuy.w, kBuy.h);
	if (font.Ready())
	{
		// Drawn after the button's picture, so that the price lies on top of it.
		Box priceBox = kPrice;
		priceBox.y += dy;
		Centred(area, price, IGPFitSize(price, 17, kPrice.w), priceBox, 0, mNewPrice ? kYellow : kWhite);
	}
	IGPPaste(page, area, 0, TOP);
}
