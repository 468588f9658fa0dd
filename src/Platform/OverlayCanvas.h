// A small RGBA picture the overlay's views paint into before it becomes a texture.
// Pixels are premultiplied by their alpha, top row first, so that layers of one view
// (a shadow under its text) compose with plain additions and the finished picture
// blends over the game's frame with one blend function.
#ifndef CORTEX_PLATFORM_OVERLAYCANVAS_H
#define CORTEX_PLATFORM_OVERLAYCANVAS_H

#include <cstddef>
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

	//! Lays colour, scaled by coverage (0..255), over the pixel; outside the clip nothing.
	void Blend(int x, int y, OverlayColour colour, int coverage)
	{
		if (x < mClipLeft || y < mClipTop || x >= mClipRight || y >= mClipBottom || coverage <= 0 || colour.a == 0)
			return;
		BlendInside(x, y, colour, coverage);
	}
	//! Lays colour over a rectangle (cut to the clip).
	void Fill(int x, int y, int width, int height, OverlayColour colour);

	//! Later Blends and Fills reach only this rectangle (cut to the picture); the whole
	//! picture until set. A part painted again under a clip comes out as the same pixels
	//! a whole painting gives there.
	void SetClip(int x, int y, int width, int height);
	int ClipLeft() const { return mClipLeft; }
	int ClipTop() const { return mClipTop; }
	//! Past the clip's last column and row.
	int ClipRight() const { return mClipRight; }
	int ClipBottom() const { return mClipBottom; }

	//! The premultiplied pixel at (x, y), which must lie inside.
	OverlayColour At(int x, int y) const;

private:
	//! x * y / 255, rounded, for bytes.
	static int Mul255(int x, int y)
	{
		const int t = x * y + 128;
		return (t + (t >> 8)) >> 8;
	}
	void BlendInside(int x, int y, OverlayColour colour, int coverage)
	{
		std::uint8_t* p = &mPixels[(size_t(y) * mWidth + x) * 4];
		const int a = Mul255(colour.a, coverage < 255 ? coverage : 255);
		if (a == 255)
		{
			// Opaque: the colour itself (what the sums below give).
			p[0] = colour.r;
			p[1] = colour.g;
			p[2] = colour.b;
			p[3] = 255;
			return;
		}
		const int keep = 255 - a;
		p[0] = static_cast<std::uint8_t>(Mul255(colour.r, a) + Mul255(p[0], keep));
		p[1] = static_cast<std::uint8_t>(Mul255(colour.g, a) + Mul255(p[1], keep));
		p[2] = static_cast<std::uint8_t>(Mul255(colour.b, a) + Mul255(p[2], keep));
		p[3] = static_cast<std::uint8_t>(a + Mul255(p[3], keep));
	}

	int mWidth;
	int mHeight;
	int mClipLeft = 0, mClipTop = 0, mClipRight, mClipBottom;
	std::vector<std::uint8_t> mPixels;
};

#endif
