// The contrast of read-back pixels, as the 4.5:1 rule for text measures it.
#pragma once

#include <algorithm>
#include <cmath>

namespace pixelcontrast
{
	//! The relative luminance of an RGB(A) pixel (sRGB), 0 black to 1 white.
	inline double Luminance(const unsigned char* p)
	{
		double l = 0.0;
		const double weight[3] = {0.2126, 0.7152, 0.0722};
		for (int c = 0; c < 3; ++c)
		{
			const double v = p[c] / 255.0;
			l += weight[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
		}
		return l;
	}

	//! The contrast ratio of two pixels, 1 to 21.
	inline double Contrast(const unsigned char* a, const unsigned char* b)
	{
		const double la = Luminance(a), lb = Luminance(b);
		return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
	}
}
