// The catalogue's "window" pictures for the demo data: buttons whose icons say what they
// do (a cart to buy, a play mark for the video, an arrow back), the tab icons (a star for
// the top games, a burst for what's new, a grid for the catalogue, a speech bubble for
// feedback), the page background with its title band and the screenshot panel. The
// game draws its own words over them, so none carries any.
#include "CatalogueArt.h"

#include "Game/TavnetUtil.h"
#include "IGP/IGPFiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
	struct Rgba
	{
		unsigned char r, g, b, a;
	};

	class Art
	{
	public:
		Art(int w, int h) : mW(w), mH(h), mPixels(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}

		//! Paints every pixel whose centre the test accepts, edges smoothed by 4 x 4 samples.
		template <class Inside>
		void Shape(Rgba c, Inside inside)
		{
			for (int y = 0; y < mH; ++y)
				for (int x = 0; x < mW; ++x)
				{
					int hits = 0;
					for (int k = 0; k < 16; ++k)
						hits += inside(x + (k % 4 + 0.5f) / 4, y + (k / 4 + 0.5f) / 4) ? 1 : 0;
					if (hits)
						Blend(x, y, c, hits / 16.0f);
				}
		}
		void RoundRect(float x, float y, float w, float h, float r, Rgba c)
		{
			Shape(c, [=](float px, float py) {
				const float dx = std::max({x + r - px, px - (x + w - r), 0.0f});
				const float dy = std::max({y + r - py, py - (y + h - r), 0.0f});
				return px >= x && px < x + w && py >= y && py < y + h && dx * dx + dy * dy <= r * r;
			});
		}
		void Disc(float cx, float cy, float r, Rgba c)
		{
			Shape(c, [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; });
		}
		//! A polygon, filled by the even-odd rule.
		void Polygon(const std::vector<float>& xy, Rgba c)
		{
			Shape(c, [&xy](float px, float py) {
				bool in = false;
				const size_t n = xy.size() / 2;
				for (size_t i = 0, j = n - 1; i < n; j = i++)
				{
					const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
					if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
						in = !in;
				}
				return in;
			});
		}
		//! A vertical gradient from top to bottom colour.
		void Gradient(int y0, int y1, Rgba top, Rgba bottom)
		{
			for (int y = std::max(0, y0); y < std::min(mH, y1); ++y)
			{
				const float t = y1 > y0 + 1 ? float(y - y0) / (y1 - y0 - 1) : 0;
				const Rgba c{static_cast<unsigned char>(top.r + (bottom.r - top.r) * t),
					static_cast<unsigned char>(top.g + (bottom.g - top.g) * t),
					static_cast<unsigned char>(top.b + (bottom.b - top.b) * t), 255};
				for (int x = 0; x < mW; ++x)
					mPixels[static_cast<size_t>(y) * mW + x] = c;
			}
		}
		std::string Png() const
		{
			std::vector<unsigned char> rgba;
			rgba.reserve(mPixels.size() * 4);
			for (const Rgba& p : mPixels)
				rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
			return igpfile::EncodePng(mW, mH, rgba);
		}
		TavnetPicture Picture() const
		{
			TavnetPicture p;
			p.width = mW;
			p.height = mH;
			for (const Rgba& c : mPixels)
				p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, 255});
			return p;
		}

	private:
		void Blend(int x, int y, Rgba c, float cover)
		{
			Rgba& d = mPixels[static_cast<size_t>(y) * mW + x];
			const float a = c.a / 255.0f * cover, da = d.a / 255.0f, oa = a + da * (1 - a);
			auto mix = [&](unsigned char s, unsigned char t) {
				return static_cast<unsigned char>(oa > 0 ? (s * a + t * da * (1 - a)) / oa + 0.5f : 0);
			};
			d = Rgba{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<unsigned char>(oa * 255 + 0.5f)};
		}

		int mW, mH;
		std::vector<Rgba> mPixels;
	};

	const Rgba kWhite{255, 255, 255, 255};
	const Rgba kShadow{0, 0, 0, 110};

	//! A glossy button of that colour: lighter above its middle, a dark rim.
	Art Button(int w, int h, Rgba c)
	{
		Art a(w, h);
		a.RoundRect(0, 0, float(w), float(h), 8, Rgba{static_cast<unsigned char>(c.r / 2),
													 static_cast<unsigned char>(c.g / 2),
													 static_cast<unsigned char>(c.b / 2), 255});
		a.RoundRect(1.5f, 1.5f, w - 3.0f, h - 3.0f, 7, c);
		a.RoundRect(3, 3, w - 6.0f, h / 2.0f - 3, 5, Rgba{255, 255, 255, 60});
		return a;
	}

	std::string ArrowUp()
	{
		Art a(20, 20);
		a.Polygon({10, 2, 18, 12, 13, 12, 13, 18, 7, 18, 7, 12, 2, 12}, Rgba{60, 60, 60, 255});
		return a.Png();
	}

	std::string ArrowDown()
	{
		Art a(20, 20);
		a.Polygon({10, 18, 18, 8, 13, 8, 13, 2, 7, 2, 7, 8, 2, 8}, Rgba{60, 60, 60, 255});
		return a.Png();
	}

	//! A small gold star: the mark of a recommended game.
	std::string Star(int size, Rgba c)
	{
		Art a(size, size);
		std::vector<float> xy;
		for (int k = 0; k < 10; ++k)
		{
			const float r = (k % 2 ? 0.2f : 0.47f) * size, t = -1.5707963f + k * 3.14159265f / 5;
			xy.push_back(size / 2.0f + r * std::cos(t));
			xy.push_back(size / 2.0f + 0.03f * size + r * std::sin(t));
		}
		a.Polygon(xy, c);
		return a.Png();
	}

	//! Green, with a shopping cart in its left part (the price stands in the right part).
	std::string BuyButton()
	{
		Art a = Button(92, 42, Rgba{50, 160, 60, 255});
		a.Polygon({6, 11, 11, 11, 14, 25, 28, 25, 31, 15, 13, 15, 12, 13, 9, 13, 9, 11}, kWhite);
		a.Disc(16, 30, 2.5f, kWhite);
		a.Disc(26, 30, 2.5f, kWhite);
		return a.Png();
	}

	//! Blue, with an arrow pointing back (left).
	std::string BackButton()
	{
		Art a = Button(70, 36, Rgba{60, 90, 170, 255});
		a.Polygon({20, 18, 34, 8, 34, 14, 52, 14, 52, 22, 34, 22, 34, 28}, kWhite);
		return a.Png();
	}

	//! Dark red, with a play mark in a ring.
	std::string VideoButton()
	{
		Art a = Button(92, 42, Rgba{180, 40, 40, 255});
		a.Disc(46, 21, 14, kWhite);
		a.Disc(46, 21, 11.5f, Rgba{180, 40, 40, 255});
		a.Polygon({41, 13, 55, 21, 41, 29}, kWhite);
		return a.Png();
	}

	//! Orange and plain: the form writes its send and cancel words over it.
	std::string SendButton()
	{
		return Button(85, 39, Rgba{235, 110, 30, 255}).Png();
	}

	//! A blue disc with a white "i".
	std::string InfoButton()
	{
		Art a(32, 32);
		a.Disc(16, 16, 15, Rgba{60, 110, 210, 255});
		a.Disc(16, 9, 2.5f, kWhite);
		a.RoundRect(14, 13, 4, 12, 1, kWhite);
		return a.Png();
	}

	//! Night blue with a lighter title band across the top 44 points.
	std::string Background()
	{
		Art a(320, 480);
		a.Gradient(0, 44, Rgba{70, 90, 150, 255}, Rgba{35, 48, 95, 255});
		a.Gradient(44, 480, Rgba{22, 30, 64, 255}, Rgba{6, 8, 20, 255});
		a.Gradient(44, 45, Rgba{10, 12, 30, 255}, Rgba{10, 12, 30, 255});
		return a.Png();
	}

	std::string BurstIcon()
	{
		Art a(30, 30);
		std::vector<float> xy;
		for (int k = 0; k < 16; ++k)
		{
			const float r = k % 2 ? 8.5f : 14.0f, t = k * 3.14159265f / 8;
			xy.push_back(15 + r * std::cos(t));
			xy.push_back(15 + r * std::sin(t));
		}
		a.Polygon(xy, kWhite);
		a.Disc(15, 15, 5, Rgba{235, 110, 30, 255});
		return a.Png();
	}

	std::string GridIcon()
	{
		Art a(30, 30);
		for (int k = 0; k < 4; ++k)
			a.RoundRect(3.0f + 13 * (k % 2), 3.0f + 13 * (k / 2), 11, 11, 2, kWhite);
		return a.Png();
	}

	std::string BubbleIcon()
	{
		Art a(30, 30);
		a.RoundRect(2, 3, 26, 18, 6, kWhite);
		a.Polygon({8, 19, 16, 19, 7, 28}, kWhite);
		for (int k = 0; k < 3; ++k)
			a.Disc(9.0f + 6 * k, 12, 1.8f, Rgba{40, 56, 110, 255});
		return a.Png();
	}

	//! The screenshot's panel: a dark frame with a soft inner edge.
	std::string ScreenshotPanel()
	{
		Art a(310, 210);
		a.RoundRect(0, 0, 310, 210, 10, Rgba{12, 16, 36, 255});
		a.RoundRect(2, 2, 306, 206, 9, Rgba{70, 90, 150, 255});
		a.RoundRect(5, 5, 300, 200, 7, Rgba{30, 40, 80, 255});
		return a.Png();
	}
}

std::string CatalogueWindowImage(int i)
{
	switch (i)
	{
	case 0: return ArrowUp();
	case 1: return ArrowDown();
	case 2: return Star(20, Rgba{240, 190, 40, 255});
	case 3: return BuyButton();
	case 4: return BackButton();
	case 5: return VideoButton();
	case 6: return SendButton();
	case 7: return InfoButton();
	case 8: return Background();
	case 9: return Star(30, kWhite);
	case 10: return BurstIcon();
	case 11: return GridIcon();
	case 12: return BubbleIcon();
	default: return ScreenshotPanel();
	}
}

std::string DemoJpegScene(int w, int h, const unsigned char colour[3])
{
	// A sky over a hill with a sun: smooth shades, as a photograph's JPEG holds them.
	Art a(w, h);
	a.Gradient(0, h, Rgba{colour[0], colour[1], colour[2], 255}, Rgba{250, 240, 220, 255});
	a.Disc(w * 0.75f, h * 0.28f, h * 0.14f, Rgba{255, 220, 80, 255});
	a.Disc(w * 0.3f, h * 1.35f, h * 0.75f, Rgba{40, 120, 50, 255});
	unsigned char* bytes = nullptr;
	int length = 0;
	std::string out;
	if (TavnetUtil::UIImageToJPEGBuffer(a.Picture(), &bytes, &length))
		out.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
	delete[] bytes;
	return out;
}
