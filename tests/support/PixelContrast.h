// The contrast of read-back pixels, as the 4.5:1 rule for text measures it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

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

	//! How a text stands out of its ground, as drawn: over the pixels (x, y) of the box
	//! left..right, top..bottom, the ink is every pixel of the picture, text(x, y), whose
	//! contrast with its ground there, ground(x, y), is 1.25 at least. The figure is the
	//! contrast that the strongest part of the ink (strongest, a share of it) reaches, so
	//! that the text's filtered edges are left out; 0 with no ink. inkPixels and boxPixels
	//! receive the ink's count and the box's.
	template <class Text, class Ground>
	double InkContrast(int left, int top, int right, int bottom, const Text& text, const Ground& ground, double strongest,
			std::size_t* inkPixels = nullptr, std::size_t* boxPixels = nullptr)
	{
		std::vector<double> ink;
		std::size_t all = 0;
		for (int y = top; y <= bottom; ++y)
			for (int x = left; x <= right; ++x, ++all)
			{
				const double c = Contrast(text(x, y), ground(x, y));
				if (c >= 1.25)
					ink.push_back(c);
			}
		if (inkPixels)
			*inkPixels = ink.size();
		if (boxPixels)
			*boxPixels = all;
		if (ink.empty())
			return 0.0;
		std::sort(ink.begin(), ink.end());
		return ink[ink.size() - 1 - (std::size_t)((double)ink.size() * strongest)];
	}

	//! The commonest colour of the pixels at(x, y) of the box, written to rgb.
	template <class At> void Commonest(int left, int top, int right, int bottom, const At& at, unsigned char rgb[3])
	{
		std::map<std::uint32_t, int> counts;
		for (int y = top; y <= bottom; ++y)
			for (int x = left; x <= right; ++x)
			{
				const unsigned char* p = at(x, y);
				++counts[(std::uint32_t)p[0] << 16 | (std::uint32_t)p[1] << 8 | p[2]];
			}
		std::uint32_t most = 0;
		int n = 0;
		for (const auto& c : counts)
			if (c.second > n)
				most = c.first, n = c.second;
		for (int c = 0; c < 3; ++c)
			rgb[c] = (unsigned char)(most >> (16 - 8 * c));
	}
}
