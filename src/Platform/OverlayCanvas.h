// A small RGBA picture the overlay's views paint into before it becomes a texture.
// Pixels are premultiplied by their alpha, top row first, so that layers of one view
// (a shadow under its text) compose with plain additions and the finished picture
// blends over the game's frame with one blend function.
#ifndef CORTEX_PLATFORM_OVERLAYCANVAS_H
#define CORTEX_PLATFORM_OVERLAYCANVAS_H

#include <cstdint>
#include <vector>

struct OverlayColour
{
	std::uint8_t r = 0, g = 0, b = 0, a = 0;
	bool operator==(const OverlayColour& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
	bool operator!=(const OverlayColour& o) const { return !(*this == o); }
};

class OverlayCanvas
{
public:
	//! A clear (fully transparent) picture; negative sizes count as 0.
	OverlayCanvas(int width, int height);

	int Width() const { return mWidth; }
	int Height() const { return mHeight; }
	const std::uint8_t* Pixels() const { return mPixels.data(); }

	//! Lays colour, scaled by coverage (0..255), over the pixel; outside the picture nothing.
	void Blend(int x, int y, OverlayColour colour, int coverage)
	{
		if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || coverage <= 0 || colour.a == 0)
			return;
		BlendInside(x, y, colour, coverage);
	}
	//! Lays colour over a rectangle (clipped to the picture).
	void Fill(int x, int y, int width, int height, OverlayColour colour);

	//! The premultiplied pixel at (x, y), which must lie inside.
	OverlayColour At(int x, int y) const;

private:
	void BlendInside(int x, int y, OverlayColour colour, int coverage);

	int mWidth;
	int mHeight;
	std::vector<std::uint8_t> mPixels;
};

#endif
