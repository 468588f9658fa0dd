/*
 * Rasterises the text once into a coverage map, then walks the box and composites the rim and then
 * the fill into each pixel through Blend. The glyphs are rendered before the image is touched, so
 * a failure leaves it unchanged.
 */
#include "DigitArt.h"

#include "FaceGlyphs.h"

#include "Common/ASpriteWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
	//! colour over the pixel at coverage a (0..1), alpha kept as the stronger of the two.
	void Blend(SpriteImage& img, int x, int y, std::uint32_t colour, double a)
	{
		if (a <= 0.0)
			return;
		const std::uint32_t under = img.GetPixel(x, y);
		const double ua = (under >> 24) / 255.0, ca = a * ((colour >> 24) / 255.0);
		// Coverages add as in source-over: 0.5 over an alpha of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
		const double oa = ca + ua * (1.0 - ca);
		// Keeps the division by oa below from dividing by zero.
		if (oa <= 0.0)
			return;
		std::uint32_t out = (std::uint32_t)std::lround(oa * 255.0) << 24;
		for (int s = 0; s < 24; s += 8)
		{
			const double c = ((colour >> s) & 0xFF) * ca + ((under >> s) & 0xFF) * ua * (1.0 - ca);
			out |= (std::uint32_t)std::lround(std::min(255.0, c / oa)) << s;
		}
		img.SetPixel(x, y, out);
	}
}

bool DrawFaceDigits(SpriteImage& img, int x, int y, int w, int h, const std::string& text, int capHeight,
		std::uint32_t fill, int rim, std::uint32_t rimColour)
{
	FaceInk ink;
	std::string error;
	const std::wstring wide(text.begin(), text.end());
	// The width limit leaves room for the rim on both sides.
	if (!RenderCapitals(GlyphFace::Bold, wide, capHeight, std::max(1, w - 2 * rim), ink, error))
		return false;
	const int left = x + (w - ink.width) / 2, top = y + (h - ink.height) / 2;
	auto cover = [&](int px, int py) -> double {
		const int ix = px - left, iy = py - top;
		if (ix < 0 || iy < 0 || ix >= ink.width || iy >= ink.height)
			return 0.0;
		return ink.At(ix, iy) / 255.0;
	};
	for (int py = y; py < y + h; ++py)
		for (int px = x; px < x + w; ++px)
		{
			if (rim > 0)
			{
				// Strongest coverage within a rounded reach: rim 1 takes the diagonals (2 <= 2),
				// rim 2 drops its corners (8 > 6).
				double near = 0.0;
				for (int dy = -rim; dy <= rim; ++dy)
					for (int dx = -rim; dx <= rim; ++dx)
						if (dx * dx + dy * dy <= rim * rim + rim)
							near = std::max(near, cover(px + dx, py + dy));
				// The gain hardens the rim's soft edge: 0.5 becomes 0.75, and two thirds or more
				// is solid.
				Blend(img, px, py, rimColour, std::min(1.0, near * 1.5));
			}
			Blend(img, px, py, fill, cover(px, py));
		}
	return true;
}
