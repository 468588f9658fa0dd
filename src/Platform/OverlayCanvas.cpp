#include "Platform/OverlayCanvas.h"

#include <algorithm>

namespace
{
	// x * y / 255, rounded, for bytes.
	inline int Mul255(int x, int y)
	{
		const int t = x * y + 128;
		return (t + (t >> 8)) >> 8;
	}
}

OverlayCanvas::OverlayCanvas(int width, int height)
	: mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mClipRight(mWidth), mClipBottom(mHeight),
	  mPixels(size_t(mWidth) * mHeight * 4, 0)
{
}

void OverlayCanvas::SetClip(int x, int y, int width, int height)
{
	mClipLeft = std::clamp(x, 0, mWidth);
	mClipTop = std::clamp(y, 0, mHeight);
	mClipRight = std::clamp(x + std::max(width, 0), mClipLeft, mWidth);
	mClipBottom = std::clamp(y + std::max(height, 0), mClipTop, mHeight);
}

void OverlayCanvas::BlendInside(int x, int y, OverlayColour colour, int coverage)
{
	std::uint8_t* p = &mPixels[(size_t(y) * mWidth + x) * 4];
	const int a = Mul255(colour.a, std::min(coverage, 255));
	const int keep = 255 - a;
	p[0] = static_cast<std::uint8_t>(Mul255(colour.r, a) + Mul255(p[0], keep));
	p[1] = static_cast<std::uint8_t>(Mul255(colour.g, a) + Mul255(p[1], keep));
	p[2] = static_cast<std::uint8_t>(Mul255(colour.b, a) + Mul255(p[2], keep));
	p[3] = static_cast<std::uint8_t>(a + Mul255(p[3], keep));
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
