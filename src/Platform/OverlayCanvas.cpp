/*
 * Holds a picture whose painting is bounded by a clip, which starts as the whole picture and which
 * SetClip replaces.
 */
#include "Platform/OverlayCanvas.h"

#include <algorithm>

OverlayCanvas::OverlayCanvas(int width, int height)
	: mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mClipRight(mWidth), mClipBottom(mHeight),
	  mPixels(size_t(mWidth) * mHeight * 4, 0)
{
}

void OverlayCanvas::SetClip(int x, int y, int width, int height)
{
	mClipLeft = std::clamp(x, 0, mWidth);
	mClipTop = std::clamp(y, 0, mHeight);
	// Kept at or right of the left edge, so a rectangle outside the picture gives an empty clip.
	// In a picture 100 wide, x = -5 with width 20 gives 0 to 15.
	mClipRight = std::clamp(x + std::max(width, 0), mClipLeft, mWidth);
	mClipBottom = std::clamp(y + std::max(height, 0), mClipTop, mHeight);
}

void OverlayCanvas::Fill(int x, int y, int width, int height, OverlayColour colour)
{
	const int x0 = std::max(x, mClipLeft), y0 = std::max(y, mClipTop);
	const int x1 = std::min(x + width, mClipRight), y1 = std::min(y + height, mClipBottom);
	for (int py = y0; py < y1; ++py)
		for (int px = x0; px < x1; ++px)
			BlendInside(px, py, colour, 255);
}

OverlayColour OverlayCanvas::At(int x, int y) const
{
	const std::uint8_t* p = &mPixels[(size_t(y) * mWidth + x) * 4];
	return OverlayColour{p[0], p[1], p[2], p[3]};
}
