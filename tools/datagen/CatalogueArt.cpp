// The catalogue's "window" pictures for the demo data: buttons whose icons say what they
// do (a cart to buy, a play mark for the video, an arrow back), the tab icons (a star for
// the top games, a burst for what's new, a grid for the catalogue, a speech bubble for
// feedback), the page background with its title band and the screenshot panel. The
// game draws its own words over them, so none carries any.
#include "CatalogueArt.h"
#include "Common.h"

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

		//! Paints every pixel of the box (x0, y0)-(x1, y1) that the test accepts, edges
		//! smoothed by 4 x 4 samples.
		template <class Inside>
		void Shape(Rgba c, Inside inside, float x0, float y0, float x1, float y1)
		{
			for (int y = std::max(0, int(std::floor(y0))); y < std::min(mH, int(std::ceil(y1)) + 1); ++y)
				for (int x = std::max(0, int(std::floor(x0))); x < std::min(mW, int(std::ceil(x1)) + 1); ++x)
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
			}, x, y, x + w, y + h);
		}
		void Disc(float cx, float cy, float r, Rgba c)
		{
			Shape(c, [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; },
				cx - r, cy - r, cx + r, cy + r);
		}
		//! A polygon, filled by the even-odd rule.
		void Polygon(const std::vector<float>& xy, Rgba c)
		{
			float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
			for (size_t i = 0; i + 1 < xy.size(); i += 2)
			{
				x0 = std::min(x0, xy[i]);
				x1 = std::max(x1, xy[i]);
				y0 = std::min(y0, xy[i + 1]);
				y1 = std::max(y1, xy[i + 1]);
			}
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
			}, x0, y0, x1, y1);
		}
		//! A straight stroke of that width between two points, square ends.
		void Line(float x0, float y0, float x1, float y1, float width, Rgba c)
		{
			const float len = std::hypot(x1 - x0, y1 - y0);
			if (len <= 0)
				return;
			const float nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
			Polygon({x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}, c);
		}
		//! A line of the generator's 5 x 7 font, centred on cx, its top at y; a dark copy one
		//! step down and right keeps it legible on any ground.
		void Text(float cx, float y, int scale, const std::string& text, Rgba c, bool shadow = true)
		{
			const float left = cx - (6.0f * text.size() - 1) * scale / 2;
			for (int pass = shadow ? 0 : 1; pass < 2; ++pass)
			{
				const float d = pass ? 0.0f : std::max(1.0f, scale / 2.0f);
				const Rgba ink = pass ? c : Rgba{0, 0, 0, 150};
				for (size_t i = 0; i < text.size(); ++i)
					if (const std::uint8_t* rows = GlyphRows(static_cast<wchar_t>(text[i])))
						for (int r = 0; r < 7; ++r)
							for (int k = 0; k < 5; ++k)
								if (rows[r] & (0x10 >> k))
									RoundRect(left + d + (6 * i + k) * scale, y + d + r * scale, float(scale),
										float(scale), scale * 0.3f, ink);
			}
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
		int Width() const { return mW; }
		int Height() const { return mH; }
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
	//! The price is white, or yellow when new, and crosses the button's middle: a dark green
	//! and a faint sheen keep both at 4.5:1 above the middle and below it.
	std::string BuyButton()
	{
		const Rgba green{10, 60, 16, 255};
		Art a(92, 42);
		a.RoundRect(0, 0, 92, 42, 8, Rgba{5, 30, 8, 255});
		a.RoundRect(1.5f, 1.5f, 92 - 3.0f, 42 - 3.0f, 7, green);
		a.RoundRect(3, 3, 92 - 6.0f, 42 / 2.0f - 3, 5, Rgba{255, 255, 255, 16});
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

	//! A dark burnt orange and plain: the form writes its send and cancel words over it in
	//! white, across its upper half, in thin strokes at two thirds, so its face is dark
	//! (white reads on it at 10:1) and its sheen there faint.
	std::string SendButton()
	{
		Art a(85, 39);
		a.RoundRect(0, 0, 85, 39, 8, Rgba{60, 18, 4, 255});
		a.RoundRect(1.5f, 1.5f, 82, 36, 7, Rgba{118, 36, 8, 255});
		a.RoundRect(3, 3, 79, 16.5f, 5, Rgba{255, 255, 255, 10});
		return a.Png();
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

	//! Night blue under a title band across the top 44 points, dark enough that the pages'
	//! orange titles read on it at 4.5:1.
	std::string Background()
	{
		Art a(320, 480);
		a.Gradient(0, 44, Rgba{16, 20, 38, 255}, Rgba{8, 10, 24, 255});
		// The review form's orange fields and review stand on it from y 150 down: there it is
		// black, as the thin strokes of their words at two thirds need to reach 4.5:1.
		a.Gradient(44, 140, Rgba{16, 22, 48, 255}, Rgba{0, 0, 0, 255});
		a.Gradient(140, 480, Rgba{0, 0, 0, 255}, Rgba{0, 0, 0, 255});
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

	// ---- The demo catalogue's games: covers, icons and screenshots.

	Rgba Of(const unsigned char c[3]) { return Rgba{c[0], c[1], c[2], 255}; }

	//! The colour moved towards another by t (0 keeps it, 1 gives the other).
	Rgba Mix(Rgba a, Rgba b, float t)
	{
		auto m = [t](unsigned char x, unsigned char y) { return static_cast<unsigned char>(x + (y - x) * t + 0.5f); };
		return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), a.a};
	}

	const Rgba kBlack{0, 0, 0, 255}, kInk{30, 34, 48, 255}, kSun{255, 214, 70, 255};
	const Rgba kPetals[5] = {{230, 60, 70, 255}, {245, 140, 190, 255}, {150, 80, 210, 255}, {250, 150, 40, 255},
		{250, 250, 245, 255}};

	int Scaled(int size, float k) { return std::max(1, static_cast<int>(size * k + 0.5f)); }

	void Flower(Art& a, float cx, float cy, float r, Rgba petal)
	{
		for (int p = 0; p < 5; ++p)
		{
			const float t = -1.5707963f + p * 6.2831853f / 5;
			a.Disc(cx + 0.55f * r * std::cos(t), cy + 0.55f * r * std::sin(t), 0.45f * r, petal);
		}
		a.Disc(cx, cy, 0.3f * r, kSun);
	}

	//! A tile of the sliding board, with a flower in bloom or a bud.
	void GardenTile(Art& a, float x, float y, float size, int kind, bool bloom)
	{
		a.RoundRect(x, y, size, size, size * 0.14f, Rgba{150, 110, 60, 255});
		a.RoundRect(x + 1, y + 1, size - 2, size - 3, size * 0.12f, Rgba{238, 220, 176, 255});
		if (bloom)
			Flower(a, x + size / 2, y + size / 2, size * 0.4f, kPetals[kind % 5]);
		else
		{
			a.Line(x + size / 2, y + size * 0.8f, x + size / 2, y + size * 0.45f, std::max(1.5f, size * 0.06f),
				Rgba{60, 140, 60, 255});
			a.Disc(x + size / 2, y + size * 0.42f, size * 0.13f, Rgba{70, 160, 70, 255});
			a.Disc(x + size / 2, y + size * 0.38f, size * 0.07f, kPetals[kind % 5]);
		}
	}

	//! A car seen from behind, its body w wide, its bottom centre at (cx, bottom).
	void CarBehind(Art& a, float cx, float bottom, float w, Rgba body)
	{
		const float h = w * 0.55f;
		a.RoundRect(cx - w * 0.46f, bottom - h * 0.3f, w * 0.2f, h * 0.3f, w * 0.04f, kBlack);
		a.RoundRect(cx + w * 0.26f, bottom - h * 0.3f, w * 0.2f, h * 0.3f, w * 0.04f, kBlack);
		a.Polygon({cx - w * 0.36f, bottom - h * 0.62f, cx - w * 0.26f, bottom - h, cx + w * 0.26f, bottom - h,
					  cx + w * 0.36f, bottom - h * 0.62f},
			Mix(body, kBlack, 0.25f));
		a.Polygon({cx - w * 0.3f, bottom - h * 0.66f, cx - w * 0.23f, bottom - h * 0.92f, cx + w * 0.23f,
					  bottom - h * 0.92f, cx + w * 0.3f, bottom - h * 0.66f},
			Rgba{150, 200, 230, 255});
		a.RoundRect(cx - w / 2, bottom - h * 0.66f, w, h * 0.5f, w * 0.08f, body);
		a.RoundRect(cx - w * 0.44f, bottom - h * 0.56f, w * 0.18f, h * 0.13f, w * 0.03f, Rgba{255, 230, 120, 255});
		a.RoundRect(cx + w * 0.26f, bottom - h * 0.56f, w * 0.18f, h * 0.13f, w * 0.03f, Rgba{255, 230, 120, 255});
		a.RoundRect(cx - w * 0.16f, bottom - h * 0.4f, w * 0.32f, h * 0.14f, w * 0.02f, Rgba{235, 235, 235, 255});
	}

	//! A road from a bottom edge (left, right) at row bottom to a point at (hx, horizon),
	//! with white edges and a dashed middle line.
	void Road(Art& a, float left, float right, float bottom, float hx, float horizon, float phase)
	{
		a.Polygon({left, bottom, right, bottom, hx + 3, horizon, hx - 3, horizon}, Rgba{70, 72, 80, 255});
		const float edge = (right - left) * 0.025f;
		a.Line(left + edge, bottom, hx - 2, horizon, edge * 1.5f, kWhite);
		a.Line(right - edge, bottom, hx + 2, horizon, edge * 1.5f, kWhite);
		const float mx = (left + right) / 2;
		for (int k = 0; k < 8; ++k)
		{
			// Dashes shorten towards the horizon as the road recedes.
			const float t0 = 1 - std::pow(0.72f, k + phase), t1 = 1 - std::pow(0.72f, k + phase + 0.45f);
			a.Line(mx + (hx - mx) * t0, bottom + (horizon - bottom) * t0, mx + (hx - mx) * t1,
				bottom + (horizon - bottom) * t1, edge * 1.6f * (1 - t0) + 0.5f, kWhite);
		}
	}

	//! Where on the road a point lies at depth t (0 at the bottom edge, 1 at the horizon)
	//! and across it at s (-1 left edge, 1 right edge); also the scale there.
	void RoadPoint(float left, float right, float bottom, float hx, float horizon, float t, float s, float& x,
		float& y, float& scale)
	{
		const float mx = (left + right) / 2, half = (right - left) / 2;
		scale = 1 - t;
		x = mx + (hx - mx) * t + s * half * scale;
		y = bottom + (horizon - bottom) * t;
	}

	//! A grid of digit cells: given digits dark, the player's blue, the chosen cell lit.
	const char kNumbers[6][7] = {"123456", "456123", "231564", "564231", "312645", "645312"};

	void NumberBoard(Art& a, float x, float y, int n, float cell, int textScale, int filled, int chosen)
	{
		a.RoundRect(x - 3, y - 3, n * cell + 6, n * cell + 6, 5, Rgba{20, 40, 80, 255});
		for (int r = 0; r < n; ++r)
			for (int c = 0; c < n; ++c)
			{
				const int i = r * n + c, h = (r * 7 + c * 11 + r * c) % 10;
				const bool given = h < 4, mine = !given && h < 4 + filled;
				Rgba ground = kWhite;
				if (i == chosen)
					ground = Rgba{255, 220, 90, 255};
				else if (chosen >= 0 && (r == chosen / n || c == chosen % n))
					ground = Rgba{215, 232, 250, 255};
				a.RoundRect(x + c * cell + 1, y + r * cell + 1, cell - 2, cell - 2, cell * 0.12f, ground);
				if (given || mine)
					a.Text(x + c * cell + cell / 2, y + r * cell + (cell - 7 * textScale) / 2, textScale,
						std::string(1, kNumbers[r % 6][c % 6]), given ? kInk : Rgba{30, 100, 200, 255}, false);
			}
		// Thicker lines between the boxes of two rows by three columns.
		if (n == 6)
		{
			for (int k = 2; k < 6; k += 2)
				a.Line(x, y + k * cell, x + n * cell, y + k * cell, 2, Rgba{20, 40, 80, 255});
			a.Line(x + 3 * cell, y, x + 3 * cell, y + n * cell, 2, Rgba{20, 40, 80, 255});
		}
	}

	//! The hidden-word grid and where its words lie (row, column, length, across or down).
	const char kLetters[8][9] = {"BRAINQZK", "XGAMETOP", "HUNTLWCS", "FMYRDOLT", "CLUESRIA", "JVQPEDXR",
		"STARKBNM", "YFOXWIZE"};
	struct Hidden
	{
		const char* word;
		int row, col;
		bool down;
	};
	const Hidden kHidden[6] = {{"BRAIN", 0, 0, false}, {"WORD", 2, 5, true}, {"GAME", 1, 1, false},
		{"HUNT", 2, 0, false}, {"CLUES", 4, 0, false}, {"STAR", 2, 7, true}};
	const Rgba kMarks[6] = {{240, 90, 90, 150}, {80, 170, 240, 150}, {110, 200, 90, 150}, {250, 160, 40, 150},
		{190, 110, 230, 150}, {40, 200, 190, 150}};

	void LetterGrid(Art& a, float x, float y, int n, float cell, int textScale, int found)
	{
		a.RoundRect(x - 3, y - 3, n * cell + 6, n * cell + 6, 6, Rgba{250, 244, 222, 255});
		for (int w = 0; w < found; ++w)
		{
			const Hidden& h = kHidden[w];
			const int len = static_cast<int>(std::string(h.word).size());
			if (h.row >= n || h.col >= n || (h.down ? h.row : h.col) + len > n)
				continue;
			const float x0 = x + (h.col + 0.5f) * cell, y0 = y + (h.row + 0.5f) * cell;
			const float x1 = h.down ? x0 : x0 + (len - 1) * cell, y1 = h.down ? y0 + (len - 1) * cell : y0;
			a.RoundRect(std::min(x0, x1) - cell * 0.45f, std::min(y0, y1) - cell * 0.45f,
				std::fabs(x1 - x0) + cell * 0.9f, std::fabs(y1 - y0) + cell * 0.9f, cell * 0.45f, kMarks[w]);
		}
		for (int r = 0; r < n; ++r)
			for (int c = 0; c < n; ++c)
				a.Text(x + (c + 0.5f) * cell, y + r * cell + (cell - 7 * textScale) / 2, textScale,
					std::string(1, kLetters[r][c]), Rgba{60, 50, 40, 255}, false);
	}

	void Magnifier(Art& a, float cx, float cy, float r)
	{
		a.Line(cx + r * 0.7f, cy + r * 0.7f, cx + r * 1.6f, cy + r * 1.6f, r * 0.32f, Rgba{110, 60, 30, 255});
		a.Disc(cx, cy, r, Rgba{60, 60, 70, 255});
		a.Disc(cx, cy, r * 0.8f, Rgba{200, 230, 255, 110});
		a.Disc(cx - r * 0.3f, cy - r * 0.3f, r * 0.2f, Rgba{255, 255, 255, 160});
	}

	void Brain(Art& a, float cx, float cy, float k)
	{
		const Rgba pink{245, 160, 185, 255}, fold{200, 100, 135, 255};
		a.RoundRect(cx - 7 * k, cy + 25 * k, 14 * k, 30 * k, 5 * k, fold);
		const float lobes[7][3] = {{-22, -12, 26}, {22, -12, 26}, {0, -26, 24}, {-30, 14, 22}, {30, 14, 22},
			{-10, 20, 22}, {10, 20, 22}};
		for (const auto& l : lobes)
			a.Disc(cx + l[0] * k, cy + l[1] * k, l[2] * k, pink);
		const float w = std::max(1.5f, 3 * k);
		a.Line(cx, cy - 46 * k, cx, cy + 38 * k, w, fold);
		for (int side = -1; side <= 1; side += 2)
		{
			a.Line(cx + side * 12 * k, cy - 30 * k, cx + side * 28 * k, cy - 16 * k, w, fold);
			a.Line(cx + side * 8 * k, cy - 4 * k, cx + side * 32 * k, cy + 4 * k, w, fold);
			a.Line(cx + side * 14 * k, cy + 18 * k, cx + side * 34 * k, cy + 26 * k, w, fold);
		}
	}

	//! The game's emblem centred on (cx, cy): k = 1 on the cover, smaller on the icon.
	void Emblem(Art& a, DemoGameLook look, float cx, float cy, float k)
	{
		switch (look)
		{
		case DemoGameLook::Brain:
			Brain(a, cx, cy, k);
			break;
		case DemoGameLook::Garden:
		{
			const float tile = 38 * k, gap = 4 * k, board = 3 * tile + 4 * gap;
			const float x = cx - board / 2, y = cy - board / 2;
			a.RoundRect(x, y, board, board, 8 * k, Rgba{110, 70, 40, 255});
			for (int i = 0; i < 9; ++i)
				if (i != 5)
					GardenTile(a, x + gap + (i % 3) * (tile + gap), y + gap + (i / 3) * (tile + gap), tile, i, true);
			break;
		}
		case DemoGameLook::Road:
		{
			const float w = 140 * k, h = 120 * k;
			Road(a, cx - w / 2, cx + w / 2, cy + h / 2, cx + 4 * k, cy - h / 2, 0.3f);
			CarBehind(a, cx, cy + h / 2 - 6 * k, 62 * k, Rgba{225, 30, 35, 255});
			break;
		}
		case DemoGameLook::Numbers:
		{
			const float cell = 42 * k;
			NumberBoard(a, cx - 1.5f * cell, cy - 1.5f * cell, 3, cell, Scaled(4, k), 2, 4);
			break;
		}
		case DemoGameLook::Words:
		{
			const float cell = 26 * k;
			LetterGrid(a, cx - 2.5f * cell, cy - 2.5f * cell, 5, cell, Scaled(2, k), 1);
			Magnifier(a, cx + 1.1f * cell, cy + 1.2f * cell, 22 * k);
			break;
		}
		}
	}

	//! The landscape's layers behind the road: sky tinted by the game's colour, the sun,
	//! the sea on the left and the shore on the right.
	void Coast(Art& a, float horizon, Rgba colour, float sunX)
	{
		a.Gradient(0, int(horizon), Mix(colour, Rgba{255, 170, 80, 255}, 0.4f), Rgba{255, 236, 180, 255});
		a.Disc(sunX, horizon - 6, horizon * 0.18f, kSun);
		a.Gradient(int(horizon), a.Height(), Rgba{40, 120, 190, 255}, Rgba{20, 70, 140, 255});
		const float w = float(a.Width()), h = float(a.Height());
		a.Polygon({w * 0.45f, horizon, w, horizon - 8, w, h, w * 0.6f, h}, Rgba{225, 200, 140, 255});
		a.Polygon({w * 0.58f, horizon - 3, w, horizon - 14, w, horizon + 10, w * 0.62f, horizon + 4}, Rgba{70, 140, 70, 255});
	}

	std::string Cover(DemoGameLook look, const std::string& title, Rgba colour)
	{
		// The title stands at the foot: the cover flow puts its new-price mark on the top
		// right corner.
		Art a(161, 255);
		if (look == DemoGameLook::Road)
		{
			Coast(a, 84, colour, 120);
			Road(a, -30, 191, 255, 84, 84, 0.2f);
			float x, y, sc;
			RoadPoint(-30, 191, 255, 84, 84, 0.7f, 0.45f, x, y, sc);
			CarBehind(a, x, y, 92 * sc, Rgba{40, 90, 220, 255});
			CarBehind(a, 80, 194, 92, Rgba{225, 30, 35, 255});
		}
		else
		{
			a.Gradient(0, 255, Mix(colour, kWhite, 0.35f), Mix(colour, kBlack, 0.55f));
			// Soft rays behind the emblem.
			for (int k = 0; k < 12; ++k)
			{
				const float t0 = k * 0.5235988f, t1 = t0 + 0.2f;
				a.Polygon({80.5f, 122, 80.5f + 200 * std::cos(t0), 122 + 200 * std::sin(t0), 80.5f + 200 * std::cos(t1),
							  122 + 200 * std::sin(t1)},
					Rgba{255, 255, 255, 28});
			}
			Emblem(a, look, 80.5f, 122, 1);
		}
		a.RoundRect(0, 196, 161, 59, 0, Rgba{0, 0, 0, 110});
		const size_t space = title.find(' ');
		if (space == std::string::npos)
			a.Text(80.5f, 215, 3, title, kWhite);
		else
		{
			a.Text(80.5f, 202, 3, title.substr(0, space), kWhite);
			a.Text(80.5f, 229, 3, title.substr(space + 1), Rgba{255, 225, 110, 255});
		}
		return a.Png();
	}

	std::string Icon(DemoGameLook look, Rgba colour)
	{
		Art a(57, 57);
		a.RoundRect(0, 0, 57, 57, 11, Mix(colour, kBlack, 0.5f));
		a.RoundRect(1.5f, 1.5f, 54, 54, 10, colour);
		if (look == DemoGameLook::Road)
		{
			a.RoundRect(1.5f, 1.5f, 54, 22, 10, Mix(colour, Rgba{255, 236, 180, 255}, 0.5f));
			a.Disc(40, 16, 6, kSun);
		}
		// The grids hold more, so they are drawn a little smaller to leave the frame showing.
		const bool grid = look == DemoGameLook::Numbers || look == DemoGameLook::Words;
		Emblem(a, look, 28.5f, look == DemoGameLook::Road ? 33 : 29, grid ? 0.34f : 0.36f);
		a.RoundRect(4, 3, 49, 22, 9, Rgba{255, 255, 255, 40});
		return a.Png();
	}

	//! A bar across the top of a screenshot: a clock and the time on the left, a count on the right.
	void Hud(Art& a, const std::string& time, const std::string& count, Rgba mark)
	{
		a.RoundRect(0, 0, float(a.Width()), 22, 0, Rgba{0, 0, 0, 120});
		a.Disc(11, 11, 7, kWhite);
		a.Line(11, 11, 11, 6, 1.5f, kInk);
		a.Line(11, 11, 14.5f, 12.5f, 1.5f, kInk);
		a.Text(22 + (6.0f * time.size() - 1), 4, 2, time, kWhite);
		const float right = a.Width() - 6 - (6.0f * count.size() - 1);
		a.Text(right, 4, 2, count, kWhite);
		a.Disc(right - (6.0f * count.size() - 1) - 10, 11, 6, mark);
	}

	std::string GardenShot(int i, Rgba colour)
	{
		Art a(160, 240);
		a.Gradient(0, 240, Mix(colour, kWhite, 0.3f), Mix(colour, kBlack, 0.4f));
		const int bloomed[3] = {4, 9, 15};
		Hud(a, i == 0 ? "0:18" : i == 1 ? "1:02" : "1:47", std::to_string(bloomed[i]) + "/15", kPetals[0]);
		const float tile = 34, gap = 3, board = 4 * tile + 5 * gap, x = (160 - board) / 2, y = 44;
		a.RoundRect(x, y, board, board, 8, Rgba{110, 70, 40, 255});
		const int empty = i == 0 ? 6 : i == 1 ? 13 : 15;
		for (int t = 0, n = 0; t < 16; ++t)
			if (t != empty)
				GardenTile(a, x + gap + (t % 4) * (tile + gap), y + gap + (t / 4) * (tile + gap), tile, t * 3,
					(t * 7 + 3) % 16 < bloomed[i] || (i == 2 && n++ >= 0));
		// The garden's growth: a bar filling as the beds bloom.
		a.RoundRect(14, 212, 132, 12, 6, Rgba{0, 0, 0, 110});
		a.RoundRect(16, 214, 128.0f * bloomed[i] / 15, 8, 4, Rgba{255, 200, 60, 255});
		Flower(a, 14, 218, 12, kPetals[1]);
		return a.Png();
	}

	std::string NumbersShot(int i, Rgba colour)
	{
		Art a(160, 240);
		a.Gradient(0, 240, Mix(colour, kWhite, 0.25f), Mix(colour, kBlack, 0.5f));
		Hud(a, i == 0 ? "1:05" : i == 1 ? "2:31" : "3:48", i == 2 ? "36/36" : i == 1 ? "27/36" : "19/36",
			Rgba{255, 220, 90, 255});
		NumberBoard(a, 11, 36, 6, 23, 2, i == 2 ? 6 : i * 2 + 1, i == 2 ? -1 : i == 0 ? 14 : 27);
		for (int d = 0; d < 6; ++d)
		{
			const float bx = 6.5f + d * 25;
			a.RoundRect(bx, 192, 22, 30, 5, Mix(colour, kBlack, 0.45f));
			a.RoundRect(bx + 1, 193, 20, 27, 4, kWhite);
			a.Text(bx + 11, 200, 2, std::string(1, char('1' + d)), kInk, false);
		}
		return a.Png();
	}

	std::string WordsShot(int i, Rgba colour)
	{
		Art a(160, 240);
		a.Gradient(0, 240, Mix(colour, kWhite, 0.3f), Mix(colour, kBlack, 0.45f));
		const int found = i == 0 ? 1 : i == 1 ? 3 : 5;
		Hud(a, i == 0 ? "0:52" : i == 1 ? "0:31" : "0:09", std::to_string(found) + "/6", kMarks[0]);
		LetterGrid(a, 8, 32, 8, 18, 2, found);
		// The words to find, those found struck through.
		for (int w = 0; w < 6; ++w)
		{
			const std::string word = kHidden[w].word;
			const float cx = 29 + (w % 3) * 51.0f, y = 194 + (w / 3) * 20.0f;
			a.RoundRect(cx - 24, y - 3, 48, 15, 7, w < found ? kMarks[w] : Rgba{255, 255, 255, 200});
			a.Text(cx, y + 1, 1, word, kInk, false);
			if (w < found)
				a.Line(cx - 18, y + 4.5f, cx + 18, y + 4.5f, 1.2f, kInk);
		}
		return a.Png();
	}

	std::string BrainShot(int i, Rgba colour)
	{
		Art a(160, 240);
		a.Gradient(0, 240, Mix(colour, kWhite, 0.3f), Mix(colour, kBlack, 0.5f));
		Brain(a, 80, 90, 1.1f);
		for (int b = 0; b < 3; ++b)
		{
			const float h = 20.0f + 18 * ((b + i) % 3);
			a.RoundRect(30 + b * 38.0f, 220 - h, 24, h, 4, kPetals[(b + i) % 5]);
		}
		return a.Png();
	}

	//! The race seen from the driver's seat: the lap, the time and the place, other cars
	//! ahead and, in the last picture, the finish banner.
	Art RoadShot(int i, Rgba colour)
	{
		Art a(240, 160);
		const float horizon = 62, hx = i == 0 ? 120.0f : i == 1 ? 150.0f : 104.0f;
		Coast(a, horizon, colour, i == 1 ? 60.0f : 190.0f);
		Road(a, 30, 210, 160, hx, horizon, i * 0.33f);
		const Rgba others[3] = {{40, 90, 220, 255}, {250, 200, 40, 255}, {40, 170, 80, 255}};
		const float place[3][2] = {{0.55f, -0.3f}, {0.35f, 0.4f}, {0.7f, 0.2f}};
		if (i == 2)
		{
			float lx, ly, rx, ry, sc;
			RoadPoint(30, 210, 160, hx, horizon, 0.6f, -1.1f, lx, ly, sc);
			RoadPoint(30, 210, 160, hx, horizon, 0.6f, 1.1f, rx, ry, sc);
			a.Line(lx, ly, lx, ly - 30 * sc - 8, 2, kWhite);
			a.Line(rx, ry, rx, ry - 30 * sc - 8, 2, kWhite);
			const int squares = 12;
			for (int q = 0; q < squares * 2; ++q)
			{
				const float w = (rx - lx) / squares, x = lx + (q % squares) * w, y = ly - 30 * sc - 8 + (q / squares) * w;
				a.RoundRect(x, y, w, w, 0, (q + q / squares) % 2 ? kBlack : kWhite);
			}
		}
		for (int c = 0; c < (i == 2 ? 1 : 2); ++c)
		{
			float x, y, sc;
			RoadPoint(30, 210, 160, hx, horizon, place[(c + i) % 3][0], place[(c + i) % 3][1], x, y, sc);
			CarBehind(a, x, y, 64 * sc, others[(c + i) % 3]);
		}
		CarBehind(a, 120, 156, 70, Rgba{225, 30, 35, 255});
		// The lap and time on the left, the place in a disc on the right.
		a.RoundRect(4, 4, 104, 20, 6, Rgba{0, 0, 0, 120});
		a.Text(56, 7, 2, i == 0 ? "1/3 0:24" : i == 1 ? "2/3 1:10" : "3/3 2:02", kWhite);
		a.Disc(220, 20, 15, Rgba{0, 0, 0, 120});
		a.Text(220, 10, 3, i == 2 ? "1" : i == 1 ? "2" : "3", Rgba{255, 225, 110, 255});
		return a;
	}

	std::string Jpeg(const Art& a)
	{
		unsigned char* bytes = nullptr;
		int length = 0;
		std::string out;
		if (TavnetUtil::UIImageToJPEGBuffer(a.Picture(), &bytes, &length))
			out.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
		delete[] bytes;
		return out;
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


DemoGamePictures DemoGameArt(DemoGameLook look, const std::string& title, const unsigned char colour[3])
{
	DemoGamePictures p;
	const Rgba c = Of(colour);
	p.cover = Cover(look, title, c);
	p.icon = Icon(look, c);
	for (int i = 0; i < 3; ++i)
		switch (look)
		{
		case DemoGameLook::Road: p.screenshots[i] = Jpeg(RoadShot(i, c)); break;
		case DemoGameLook::Garden: p.screenshots[i] = GardenShot(i, c); break;
		case DemoGameLook::Numbers: p.screenshots[i] = NumbersShot(i, c); break;
		case DemoGameLook::Words: p.screenshots[i] = WordsShot(i, c); break;
		case DemoGameLook::Brain: p.screenshots[i] = BrainShot(i, c); break;
		}
	return p;
}

std::string CatalogueBadge()
{
	Art a(24, 24);
	a.Disc(12, 12, 11.5f, kWhite);
	a.Disc(12, 12, 9.5f, Rgba{210, 40, 40, 255});
	a.RoundRect(10.5f, 5, 3, 9, 1.5f, kWhite);
	a.Disc(12, 17.5f, 1.8f, kWhite);
	return a.Png();
}
