// The online client's demo data in "tavnet/": its configuration, naming the stand-in
// server at its default port; the fonts ("tvn_font.pak"); the five sprites of its screens
// ("tvn_res.pak"); and its texts in five languages ("tvn_str.pak").
#include "Common.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetState.h"
#include "System/StringManager.h"
#include "System/TavnetWriters.h"

#include "StandinServer.h"
#include "FaceGlyphs.h"
#include "System/CTavnetFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	using tavnet::Bytes;
	using tavnet::GtxWriter;
	using tavnet::TavnetPackWriter;
	using tavnet::TavnetSpriteWriter;

	// ------------------------------------------------------------ drawing helpers

	void Frame(GtxWriter& img, int x, int y, int w, int h, std::uint32_t fill, std::uint32_t border)
	{
		img.FillRect(x, y, w, h, border);
		img.FillRect(x + 2, y + 2, w - 4, h - 4, fill);
	}

	void Disc(GtxWriter& img, int cx, int cy, int r, std::uint32_t colour)
	{
		for (int y = -r; y <= r; ++y)
			for (int x = -r; x <= r; ++x)
				if (x * x + y * y <= r * r)
					img.SetPixel(cx + x, cy + y, colour);
	}

	void Char(GtxWriter& img, int x, int y, int scale, char c, std::uint32_t colour)
	{
		const std::uint8_t* rows = GlyphRows((wchar_t)(unsigned char)c);
		if (!rows)
			return;
		for (int r = 0; r < 7; ++r)
			for (int b = 0; b < 5; ++b)
				if (rows[r] & (16 >> b))
					img.FillRect(x + b * scale, y + r * scale, scale, scale, colour);
	}

	bool Pack(TavnetPackWriter& pack, const std::string& name, const Bytes& bytes, std::string& error)
	{
		if (!pack.Add(name, bytes))
		{
			error = "two names of one pack share a hash: " + name;
			return false;
		}
		return true;
	}

	//! A palette image when the picture has few enough colours, else RGBA.
	Bytes Image(const GtxWriter& img)
	{
		Bytes out;
		return img.BuildPalette(8, out) ? out : img.BuildRgba();
	}

	// ------------------------------------------------------------ fonts

	//! The character glyph g shows: ASCII from 0 to 94, the client's table of Latin-1
	//! letters and signs from 161 to 218, the French ligature at 219; 0 where it has none
	//! (the unknown character's box).
	wchar_t GlyphCharacter(int g)
	{
		if (g >= 0 && g <= 94)
			return (wchar_t)(g + 32);
		static const std::vector<wchar_t> table = [] {
			std::vector<wchar_t> t(256, 0);
			// The euro sign before the currency sign, which shares its glyph.
			std::vector<unsigned> points = {0x20AC, 0x2122, 0x2022, 0x0152};
			for (unsigned c = 0xA0; c <= 0xFF; ++c)
				points.push_back(c);
			for (unsigned c : points)
			{
				char utf8[4] = {};
				if (c < 0x800)
					utf8[0] = (char)(0xC0 | c >> 6), utf8[1] = (char)(0x80 | (c & 63));
				else
					utf8[0] = (char)(0xE0 | c >> 12), utf8[1] = (char)(0x80 | (c >> 6 & 63)), utf8[2] = (char)(0x80 | (c & 63));
				int position = 0;
				const int g = tavnet::CTavnetFont::GetChar(utf8, position);
				if (g >= 161 && g < 256 && !t[(size_t)g])
					t[(size_t)g] = (wchar_t)c;
			}
			return t;
		}();
		return g >= 161 && g <= 255 ? table[(size_t)g] : 0;
	}

	const int kLastGlyph = 219;

	//! One glyph set in the atlas, drawn from the typeface: capitals capHeight pixels tall
	//! and narrowed to `narrow` of their width, standing `lift` rows above the bottom of a
	//! line box `height` tall (the box module 0, the space, measures), letters `gap` apart,
	//! a space `space` wide, white or gold with a dark edge to the right and below.
	struct GlyphSet
	{
		int capHeight;
		double narrow;
		int lift;
		int height;
		int gap;
		int space;
		std::uint32_t colour;
		//! Rows a glyph's module reaches above its line box (accents) and below it (tails).
		int above;
		int below;
		//! The pixels of a drawn accent's cell (grave, acute, circumflex, tilde: two cells tall).
		int accentCell;
		//! Rows of J's foot drawn anew with a hook (0: the face's own), where the face's hook,
		//! squeezed onto the baseline, fades beside the stem.
		int hook;
	};

	//! A glyph of a set, rendered: its ink's coverage with the baseline at row `baseline`.
	struct SetGlyph
	{
		FaceInk ink;
		int advance = 0; // the step to the next letter, before the font's own spacing
	};

	//! Room right of a glyph for the widest of the fonts' spacings (-6), and a clear column.
	const int kCellPad = 7;

	//! Where each glyph of a set lies in the atlas, from row `top` of it; false when the
	//! atlas has no room left.
	bool PlaceSet(const GlyphSet& set, const std::vector<SetGlyph>& glyphs, int top, int atlasWidth, int atlasHeight,
			std::vector<std::pair<int, int>>& at, int& end)
	{
		const int rowHeight = set.above + set.height + set.below + 1;
		int x = 0, y = top;
		at.assign(glyphs.size(), {0, 0});
		for (size_t g = 0; g < glyphs.size(); ++g)
		{
			if (!glyphs[g].advance)
				continue;
			const int w = glyphs[g].advance + kCellPad;
			if (x + w > atlasWidth)
				x = 0, y += rowHeight;
			at[g] = {x, y};
			x += w;
		}
		end = y + rowHeight;
		return end <= atlasHeight;
	}

	//! The glyphs of a set: each character's capitals (the sharp s as "SS"), the unknown
	//! character an open box.
	bool RenderSet(const GlyphSet& set, std::vector<SetGlyph>& glyphs, std::string& error)
	{
		glyphs.assign(kLastGlyph + 1, SetGlyph{});
		for (int g = 0; g <= kLastGlyph; ++g)
		{
			SetGlyph& out = glyphs[(size_t)g];
			const wchar_t c = GlyphCharacter(g);
			if (c == L' ')
			{
				out.advance = set.space;
				continue;
			}
			// Codes between the two tables never come out of the client's decoding.
			if (g == 208 || (c == 0 && g > 95 && g < 160))
				continue;
			if (c == 0)
			{
				// The unknown character: an open box as tall as a capital.
				const int w = std::max(3, set.capHeight * 3 / 5);
				out.ink.width = w, out.ink.height = set.capHeight, out.ink.top = set.capHeight;
				out.ink.coverage.assign((size_t)(w * set.capHeight), 0);
				for (int y = 0; y < set.capHeight; ++y)
					for (int x = 0; x < w; ++x)
						if (x == 0 || y == 0 || x == w - 1 || y == set.capHeight - 1)
							out.ink.coverage[(size_t)(y * w + x)] = 255;
				out.advance = w + set.gap;
				continue;
			}
			const std::wstring text = CapitalForm(c);
			if (!RenderCapitals(GlyphFace::CondensedBold, text, set.capHeight, 4 * set.capHeight * (int)text.size(), out.ink,
					error, 0.0, 0.0, 2, 1, 0, set.accentCell, set.hook))
				return false;
			// Narrow strokes (I, 1, !) keep their width: narrowed they fall between pixels and fade.
			const int narrower = (int)std::lround(out.ink.width * set.narrow);
			if (2 * out.ink.width > set.capHeight && narrower < out.ink.width
					&& !RenderCapitals(GlyphFace::CondensedBold, text, set.capHeight, std::max(1, narrower), out.ink, error,
						0.0, 0.0, 2, 1, 0, set.accentCell, set.hook))
				return false;
			out.advance = out.ink.width + set.gap;
		}
		return true;
	}

	//! Ink (coverage) over the dark edge of the same ink one pixel right and below.
	void DrawGlyph(GtxWriter& img, const GlyphSet& set, const FaceInk& ink, int x, int baseline)
	{
		const auto cover = [&](int k, int r) { return k >= 0 && r >= 0 && k < ink.width && r < ink.height ? ink.At(k, r) : 0; };
		for (int r = 0; r <= ink.height; ++r)
			for (int k = 0; k <= ink.width; ++k)
			{
				const double a = cover(k, r) / 255.0, shade = cover(k - 1, r - 1) / 255.0;
				const double alpha = a + shade * (1 - a);
				if (alpha <= 0)
					continue;
				std::uint32_t argb = (std::uint32_t)std::lround(alpha * 255) << 24;
				for (int shift : {16, 8, 0})
				{
					const double lit = (set.colour >> shift & 255) * a + 0x20 * shade * (1 - a);
					argb |= (std::uint32_t)std::lround(lit / alpha) << shift;
				}
				img.SetPixel(x + k, baseline - ink.top + r, argb);
			}
	}

	Bytes FontSprite(const GlyphSet& set, const std::vector<SetGlyph>& glyphs, const std::vector<std::pair<int, int>>& at,
			int spacing)
	{
		TavnetSpriteWriter w;
		for (int g = 0; g <= kLastGlyph; ++g)
		{
			const SetGlyph& glyph = glyphs[(size_t)g];
			const int x = at[(size_t)g].first, y = at[(size_t)g].second;
			// The module's width is the step less the font's spacing, so that the letters
			// stand as the face spaces them whatever the font's spacing.
			const int width = glyph.advance ? std::max(0, glyph.advance - spacing) : 0;
			if (g == 0)
				w.AddGlyph(x, y + set.above, width, set.height);
			else
				w.AddGlyph(x, y, width, set.above + set.height + set.below, -set.above);
		}
		// Frame 13 holds the '-' that dashed numbers draw; frames 1-12 the same.
		const int dash = '-' - 32;
		const int module = w.AddModule(at[dash].first, at[dash].second, std::max(0, glyphs[dash].advance - spacing),
			set.above + set.height + set.below);
		for (int f = 1; f <= 13; ++f)
			w.AddFrame({{module, 0, -set.above, 0}});
		return w.Build();
	}

	bool WriteFonts(const fs::path& dir, int& files, std::string& error)
	{
		// The typeface's condensed bold capitals at the size each font is drawn on the
		// screen: titles large, numbers gold, the rest small; the line boxes as tall as
		// the screens lay their lines out for. The titles' accents are drawn in cells of two
		// pixels (their capitals leave seven rows over them), the others' in single pixels,
		// where two-pixel cells would stand wider than the letter; the smaller sets' J is
		// given a hook.
		const GlyphSet large = {17, 0.85, 3, 27, 2, 6, 0xFFFFFFFF, 0, 3, 2, 0};
		const GlyphSet small = {10, 0.8, 2, 18, 1, 3, 0xFFFFFFFF, 0, 3, 1, 2};
		const GlyphSet gold = {10, 0.8, 2, 18, 1, 3, 0xFFFFD040, 0, 3, 1, 2};
		const GlyphSet tiny = {7, 0.85, 0, 11, 1, 3, 0xFFFFFFFF, 1, 3, 1, 2};
		const GlyphSet* const sets[] = {&large, &small, &gold, &tiny};
		// The sets one under the other in an image 512 wide, as tall as they need.
		const int atlasWidth = 512, atlasLimit = 2048;
		std::vector<SetGlyph> glyphs[4];
		std::vector<std::pair<int, int>> at[4];
		int top = 0;
		for (int s = 0; s < 4; ++s)
			if (!RenderSet(*sets[s], glyphs[s], error))
				return false;
			else if (!PlaceSet(*sets[s], glyphs[s], top, atlasWidth, atlasLimit, at[s], top))
			{
				error = "the online fonts' glyphs do not fit their atlas";
				return false;
			}
		int atlasHeight = 1;
		while (atlasHeight < top)
			atlasHeight *= 2;
		GtxWriter atlas(atlasWidth, atlasHeight);
		for (int s = 0; s < 4; ++s)
			for (int g = 0; g <= kLastGlyph; ++g)
				if (!glyphs[s][(size_t)g].ink.coverage.empty())
					DrawGlyph(atlas, *sets[s], glyphs[s][(size_t)g].ink, at[s][(size_t)g].first,
						at[s][(size_t)g].second + sets[s]->above + sets[s]->height - sets[s]->lift);
		// Fonts 1-14: titles large, numbers gold, the rest small; fonts 6 and 14, which set
		// states, dates and notes in narrow columns (a friend's "Offline", a message's date
		// and time on two lines), tiny; so is font 7, the running text of the message box,
		// the conditions, the advert and a trophy's description, which must leave the
		// message box's Yes and No keys below it.
		const int kSets[CTavnet::kFonts] = {0, 0, 1, 1, 1, 3, 3, 0, 1, 1, 2, 1, 1, 3};
		TavnetPackWriter pack;
		for (int i = 0; i < CTavnet::kFonts; ++i)
		{
			const int s = kSets[i];
			if (!Pack(pack, "font" + std::to_string(i + 1) + ".bsprite",
					FontSprite(*sets[s], glyphs[s], at[s], CTavnet::szFontCharSpace[i]), error))
				return false;
		}
		// Full colour: the letters' edges are partly transparent.
		if (!Pack(pack, "font.gtx", atlas.BuildRgba(), error))
			return false;
		++files;
		return tavnet::WriteBytesFile((dir / "tvn_font.pak").string(), pack.Build(), error);
	}

	// ------------------------------------------------------------ sprites

	// The screens' colours: panels, buttons (normal and held), text fields, highlights.
	const std::uint32_t kPanelFill = 0xFF1C3154, kPanelRim = 0xFF7FA6D6;
	const std::uint32_t kButtonFill = 0xFF2C5C9C, kButtonRim = 0xFFB0CCF0;
	const std::uint32_t kHeldFill = 0xFF4C8CDC, kHeldRim = 0xFFFFFFFF;
	const std::uint32_t kFieldFill = 0xFF0E1A2C, kFieldRim = 0xFF7890B0;
	const std::uint32_t kGold = 0xFFFFD040, kWhite = 0xFFFFFFFF, kGreen = 0xFF3CC878, kGrey = 0xFF6F8098;
	const std::uint32_t kRed = 0xFFD04040, kDark = 0xFF101820;

	//! A thick line: discs along it.
	void Line(GtxWriter& img, int x0, int y0, int x1, int y1, int r, std::uint32_t colour)
	{
		const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
		for (int i = 0; i <= n; ++i)
			Disc(img, x0 + (x1 - x0) * i / std::max(n, 1), y0 + (y1 - y0) * i / std::max(n, 1), r, colour);
	}

	//! A rim of thickness t around (x, y, w, h), the inside left as it is.
	void Rim(GtxWriter& img, int x, int y, int w, int h, int t, std::uint32_t colour)
	{
		img.FillRect(x, y, w, t, colour);
		img.FillRect(x, y + h - t, w, t, colour);
		img.FillRect(x, y, t, h, colour);
		img.FillRect(x + w - t, y, t, h, colour);
	}

	void Ring(GtxWriter& img, int cx, int cy, int r, int t, std::uint32_t colour)
	{
		for (int y = -r; y <= r; ++y)
			for (int x = -r; x <= r; ++x)
				if (x * x + y * y <= r * r && x * x + y * y > (r - t) * (r - t))
					img.SetPixel(cx + x, cy + y, colour);
	}

	//! A five-pointed star in the box (x, y, s, s), filled or outlined.
	void Star(GtxWriter& img, int x, int y, int s, std::uint32_t colour, bool filled)
	{
		double px[10], py[10];
		for (int i = 0; i < 10; ++i)
		{
			const double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5, r = (i % 2 ? 0.2 : 0.5) * s;
			px[i] = s / 2.0 + r * std::cos(a);
			py[i] = s / 2.0 + 0.06 * s + r * std::sin(a);
		}
		const auto inside = [&](double qx, double qy) {
			bool in = false;
			for (int i = 0, j = 9; i < 10; j = i++)
				if ((py[i] > qy) != (py[j] > qy) && qx < (px[j] - px[i]) * (qy - py[i]) / (py[j] - py[i]) + px[i])
					in = !in;
			return in;
		};
		for (int v = 0; v < s; ++v)
			for (int u = 0; u < s; ++u)
			{
				const bool in = inside(u + 0.5, v + 0.5);
				const bool edge = in && (!inside(u - 0.5, v + 0.5) || !inside(u + 1.5, v + 0.5) || !inside(u + 0.5, v - 0.5)
											|| !inside(u + 0.5, v + 1.5));
				if (in && (filled || edge))
					img.SetPixel(x + u, y + v, colour);
			}
	}

	// Icons drawn centred in a box (x, y, w, h), in one colour.
	void IconCup(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		const int s = std::min(w, h), cx = x + w / 2, top = y + (h - s) / 2;
		img.FillRect(cx - s / 4, top + s / 8, s / 2, s * 3 / 8, c);
		Disc(img, cx, top + s / 2, s / 4, c);
		Ring(img, cx - s / 4, top + s / 3, s / 7, std::max(1, s / 16), c);
		Ring(img, cx + s / 4, top + s / 3, s / 7, std::max(1, s / 16), c);
		img.FillRect(cx - std::max(1, s / 16), top + s * 5 / 8, std::max(2, s / 8), s / 5, c);
		img.FillRect(cx - s / 4, top + s * 13 / 16, s / 2, std::max(2, s / 10), c);
	}

	void IconPerson(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		const int s = std::min(w, h), cx = x + w / 2, top = y + (h - s) / 2;
		Disc(img, cx, top + s * 3 / 10, s / 5, c);
		for (int v = 0; v < s * 3 / 10; ++v)
		{
			const int half = s / 5 + v / 2;
			img.FillRect(cx - half, top + s * 6 / 10 + v, 2 * half, 1, c);
		}
	}

	void IconBubble(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		// A pill as wide as the box: its round ends' discs reach a quarter beyond the body.
		const int s = std::min(w, h), cx = x + w / 2, top = y + (h - s) / 2;
		img.FillRect(cx - s / 4, top + s / 6, s / 2, s / 2, c);
		Disc(img, cx - s / 4, top + s * 5 / 12, s / 4, c);
		Disc(img, cx + s / 4 - 1, top + s * 5 / 12, s / 4, c);
		Line(img, cx - s / 8, top + s * 2 / 3, cx - s / 4, top + s * 9 / 10, std::max(1, s / 14), c);
	}

	void IconPencil(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		const int s = std::min(w, h), x0 = x + (w - s) / 2, y0 = y + (h - s) / 2;
		Line(img, x0 + s * 3 / 4, y0 + s / 5, x0 + s / 3, y0 + s * 2 / 3, std::max(2, s / 9), c);
		Line(img, x0 + s / 3, y0 + s * 2 / 3, x0 + s / 5, y0 + s * 4 / 5, std::max(1, s / 18), c);
	}

	void IconCross(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		const int s = std::min(w, h), x0 = x + (w - s) / 2, y0 = y + (h - s) / 2, t = std::max(1, s / 10);
		Line(img, x0 + s / 4, y0 + s / 4, x0 + s * 3 / 4, y0 + s * 3 / 4, t, c);
		Line(img, x0 + s * 3 / 4, y0 + s / 4, x0 + s / 4, y0 + s * 3 / 4, t, c);
	}

	void IconTick(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		const int s = std::min(w, h), x0 = x + (w - s) / 2, y0 = y + (h - s) / 2, t = std::max(1, s / 10);
		Line(img, x0 + s / 5, y0 + s / 2, x0 + s * 2 / 5, y0 + s * 3 / 4, t, c);
		Line(img, x0 + s * 2 / 5, y0 + s * 3 / 4, x0 + s * 4 / 5, y0 + s / 4, t, c);
	}

	void IconPlus(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		const int s = std::min(w, h), cx = x + w / 2, cy = y + h / 2, t = std::max(2, s / 6);
		img.FillRect(cx - s * 3 / 8, cy - t / 2, s * 3 / 4, t, c);
		img.FillRect(cx - t / 2, cy - s * 3 / 8, t, s * 3 / 4, c);
	}

	//! An arrow from (x0, y0) to (x1, y1) with its head at the end.
	void Arrow(GtxWriter& img, int x0, int y0, int x1, int y1, int t, std::uint32_t c)
	{
		Line(img, x0, y0, x1, y1, t, c);
		const double a = std::atan2(y1 - y0, x1 - x0), l = 4.0 * t + 3;
		for (double d : {2.5, -2.5})
			Line(img, x1, y1, x1 - (int)std::lround(l * std::cos(a + d / 3)), y1 - (int)std::lround(l * std::sin(a + d / 3)), t, c);
	}

	//! An envelope; open shows its flap up.
	void IconEnvelope(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c, bool open)
	{
		const int ew = w * 8 / 10, eh = h * 6 / 10, ex = x + (w - ew) / 2, ey = y + h - eh - h / 10;
		Rim(img, ex, ey, ew, eh, 2, c);
		Line(img, ex, ey + (open ? eh / 3 : 0), ex + ew / 2, ey + eh / 2, 1, c);
		Line(img, ex + ew - 1, ey + (open ? eh / 3 : 0), ex + ew / 2, ey + eh / 2, 1, c);
		if (open)
		{
			Line(img, ex, ey, ex + ew / 2, y + h / 10, 1, c);
			Line(img, ex + ew - 1, ey, ex + ew / 2, y + h / 10, 1, c);
		}
	}

	void IconGlobe(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		const int r = std::min(w, h) / 2 - 1, cx = x + w / 2, cy = y + h / 2;
		Ring(img, cx, cy, r, 2, c);
		img.FillRect(cx - r, cy - 1, 2 * r, 2, c);
		img.FillRect(cx - 1, cy - r, 2, 2 * r, c);
		for (int v = -r; v <= r; ++v)
		{
			const int half = (int)std::lround(0.5 * std::sqrt((double)(r * r - v * v)));
			img.FillRect(cx - half - 1, cy + v, 2, 1, c);
			img.FillRect(cx + half, cy + v, 2, 1, c);
		}
		img.FillRect(cx - r * 8 / 10, cy - r / 2, r * 16 / 10, 2, c);
		img.FillRect(cx - r * 8 / 10, cy + r / 2, r * 16 / 10, 2, c);
	}

	void IconLock(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		const int s = std::min(w, h), cx = x + w / 2, top = y + (h - s) / 2;
		Ring(img, cx, top + s * 4 / 10, s / 4, std::max(2, s / 10), c);
		img.FillRect(cx - s * 3 / 8, top + s * 4 / 10, s * 3 / 4, s / 2, c);
		img.FillRect(cx - 1, top + s * 6 / 10, 3, s / 5, kDark);
	}

	void IconRefresh(GtxWriter& img, int x, int y, int w, int h, std::uint32_t c)
	{
		const int s = std::min(w, h), cx = x + w / 2, cy = y + h / 2, r = s * 3 / 8;
		Ring(img, cx, cy, r, std::max(2, s / 9), c);
		img.FillRect(cx, cy - r - 2, r + 3, r, 0);
		Arrow(img, cx - 1, cy - r + 1, cx + s / 6, cy - r + 1, 1, c);
	}

	//! A square button of the screens: rim and fill, held or not.
	void Button(GtxWriter& img, int x, int y, int w, int h, bool held)
	{
		Frame(img, x, y, w, h, held ? kHeldFill : kButtonFill, held ? kHeldRim : kButtonRim);
		img.FillRect(x + 3, y + 3, w - 6, std::max(1, h / 8), held ? 0xFF6CA8EC : 0xFF3C6EB0);
	}

	//! Places the pictures of one sprite in free areas of its image, row by row, and makes
	//! each a module.
	struct Atlas
	{
		struct Area
		{
			int left, top, right, bottom;
		};

		GtxWriter& img;
		TavnetSpriteWriter& sw;
		std::vector<Area> areas;
		size_t area = 0;
		int x, y, rowHeight = 0;
		// Tall narrow pictures (rims, scroll bars) stand in columns at the right of the
		// first area, so that they do not make a row as tall as themselves.
		int columnX, columnY;
		bool full = false;

		Atlas(GtxWriter& image, TavnetSpriteWriter& writer, std::vector<Area> free)
			: img(image), sw(writer), areas(std::move(free)), x(areas[0].left), y(areas[0].top),
			  columnX(areas[0].right), columnY(areas[0].top)
		{
			areas[0].right -= 48;
		}

		//! A w x h module drawn by draw(x, y).
		template<typename Draw>
		int Add(int w, int h, Draw draw)
		{
			int px, py;
			Place(w, h, px, py);
			draw(px, py);
			return sw.AddModule(px, py, w, h);
		}

		//! A module with a one-texel apron round it in the image, drawn by draw(x, y) over
		//! the module and its apron: a turned draw that samples just past the module's edge
		//! takes the module's own colours there.
		template<typename Draw>
		int AddWithApron(int w, int h, Draw draw)
		{
			int px, py;
			Place(w + 2, h + 2, px, py);
			draw(px, py);
			return sw.AddModule(px + 1, py + 1, w, h);
		}

		//! Where the next w x h picture goes in the image.
		void Place(int w, int h, int& px, int& py)
		{
			px = x;
			py = y;
			if (w <= 10 && h > 40)
			{
				if (columnY + h > areas[0].bottom)
				{
					columnX -= 11;
					columnY = areas[0].top;
				}
				px = columnX - 11;
				py = columnY;
				columnY += h + 1;
				full = full || px < areas[0].right;
			}
			else
			{
				if (x + w > areas[area].right)
				{
					x = areas[area].left;
					y += rowHeight + 1;
					rowHeight = 0;
				}
				if (y + h > areas[area].bottom && area + 1 < areas.size())
				{
					++area;
					x = areas[area].left;
					y = areas[area].top;
				}
				px = x;
				py = y;
				x += w + 1;
				rowHeight = std::max(rowHeight, h);
				full = full || y + h > areas[area].bottom || x - 1 > areas[area].right;
			}
		}

		int AddButton(int w, int h, bool held)
		{
			return Add(w, h, [&](int px, int py) { Button(img, px, py, w, h, held); });
		}

		//! A button with an icon drawn by icon(x, y, w, h, colour) on it.
		template<typename Icon>
		int AddIconButton(int w, int h, bool held, Icon icon)
		{
			return Add(w, h, [&](int px, int py) {
				Button(img, px, py, w, h, held);
				icon(img, px + 4, py + 4, w - 8, h - 8, held ? kGold : kWhite);
			});
		}

		int AddField(int w, int h)
		{
			return Add(w, h, [&](int px, int py) { Frame(img, px, py, w, h, kFieldFill, kFieldRim); });
		}

		//! The held mark of a field or a box: a gold rim, the inside left clear.
		int AddHeldRim(int w, int h)
		{
			return Add(w, h, [&](int px, int py) { Rim(img, px, py, w, h, 3, kGold); });
		}

		int AddIcon(int w, int h, void (*icon)(GtxWriter&, int, int, int, int, std::uint32_t), std::uint32_t c)
		{
			return Add(w, h, [&](int px, int py) { icon(img, px, py, w, h, c); });
		}

		//! A rim only, made of four strips (big panels cost little image room so).
		std::vector<TavnetSpriteWriter::FModule> Outline(int x0, int y0, int w, int h, std::uint32_t c)
		{
			const int top = Add(w, 3, [&](int px, int py) { img.FillRect(px, py, w, 3, c); });
			const int side = Add(3, h, [&](int px, int py) { img.FillRect(px, py, 3, h, c); });
			return {{top, x0, y0, 0}, {top, x0, y0 + h - 3, 0}, {side, x0, y0, 0}, {side, x0 + w - 3, y0, 0}};
		}
		//! A filled panel with a rim: one small square of the fill laid over its area.
		std::vector<TavnetSpriteWriter::FModule> Panel(int x0, int y0, int w, int h, std::uint32_t fill, std::uint32_t c)
		{
			const int t = std::min({32, w, h});
			const int tile = AddWithApron(t, t, [&](int px, int py) { img.FillRect(px, py, t + 2, t + 2, fill); });
			std::vector<TavnetSpriteWriter::FModule> out;
			for (int ty = 0; ty < h; ty += t)
				for (int tx = 0; tx < w; tx += t)
					out.push_back({tile, x0 + std::min(tx, w - t), y0 + std::min(ty, h - t), 0});
			for (const auto& m : Outline(x0, y0, w, h, c))
				out.push_back(m);
			return out;
		}
	};

	using FrameList = std::vector<std::vector<TavnetSpriteWriter::FModule>>;

	bool WriteSprite(TavnetPackWriter& pack, const std::string& name, const TavnetSpriteWriter& sw, const GtxWriter& img,
		std::string& error)
	{
		return Pack(pack, name + ".bsprite", sw.Build(), error) && Pack(pack, name + ".gtx", Image(img), error);
	}

	//! "BG1": the screens' background (frame 0) and the background with a panel (1, 2).
	bool WriteBackground(TavnetPackWriter& pack, std::string& error)
	{
		GtxWriter img(512, 512);
		for (int y = 0; y < 320; ++y)
		{
			const int step = y / 20;
			img.FillRect(0, y, 480, 1, 0xFF000000u | (std::uint32_t)(18 + 3 * step) << 16 | (std::uint32_t)(40 + 4 * step) << 8
					| (std::uint32_t)(84 + 3 * step));
		}
		// The header band holds the screens' titles (the lowest reach y 53) above its line.
		img.FillRect(0, 0, 480, 54, 0xFF0E2440);
		img.FillRect(0, 54, 480, 2, 0xFF6FA0D0);
		Frame(img, 0, 330, 440, 170, 0xFF1C3154, 0xFF7FA6D6);
		TavnetSpriteWriter sw;
		const int bg = sw.AddModule(0, 0, 480, 320), panel = sw.AddModule(0, 330, 440, 170);
		sw.AddFrame({{bg, 0, 0, 0}});
		sw.AddFrame({{bg, 0, 0, 0}, {panel, 20, 70, 0}});
		sw.AddFrame({{bg, 0, 0, 0}, {panel, 20, 56, 0}});
		sw.AddFrame({{bg, 0, 0, 0}});
		return WriteSprite(pack, "BG1", sw, img, error);
	}

	//! The per-language frames of the online menu: one picture for every language offset.
	void PerLanguage(FrameList& frames, int first, const std::vector<TavnetSpriteWriter::FModule>& picture)
	{
		for (int k = 0; k <= 4; ++k)
			frames[first + k] = picture;
	}

	//! "menu": every frame the online screens draw: the header, soft keys, buttons with
	//! icons where the screen draws no title, text fields with their held marks, check
	//! boxes, stars, state lights, scroll bars, list rows, panels, the avatars, the loading
	//! spinner and the picture grids' arrows. Frames drawn at (0, 0) hold their picture at
	//! the place of the screen it belongs to.
	bool WriteMenu(TavnetPackWriter& pack, std::string& error)
	{
		GtxWriter img(1024, 1024);
		TavnetSpriteWriter sw;
		// Soft keys: back (15, pressed 149) and go (16, pressed 150).
		Frame(img, 0, 0, 72, 32, 0xFF1E3C6E, 0xFF8CB4E6);
		Frame(img, 72, 0, 72, 32, 0xFF3C78C8, 0xFFFFFFFF);
		Frame(img, 144, 0, 72, 32, 0xFF1E6E3C, 0xFF8CE6B4);
		Frame(img, 216, 0, 72, 32, 0xFF3CC878, 0xFFFFFFFF);
		const int back = sw.AddModule(0, 0, 72, 32), backDown = sw.AddModule(72, 0, 72, 32);
		const int go = sw.AddModule(144, 0, 72, 32), goDown = sw.AddModule(216, 0, 72, 32);
		// The default avatar: a head and shoulders.
		img.FillRect(288, 0, 64, 64, 0xFF4A5A6A);
		Disc(img, 320, 24, 13, 0xFFC8D0D8);
		Disc(img, 320, 70, 26, 0xFFC8D0D8);
		img.FillRect(288, 64, 64, 40, 0);
		const int avatar = sw.AddModule(288, 0, 64, 64);
		// Header bar, loading box and spinner dot, a panel.
		// The header bar (frames 0 and 1): its band twice, one below the other, and its line
		// at y 54, under the titles the screens write on it.
		img.FillRect(0, 104, 480, 44, 0xFF16345C);
		img.FillRect(0, 148, 480, 2, 0xFF6FA0D0);
		const int band = sw.AddModule(0, 104, 480, 44), bandLine = sw.AddModule(0, 148, 480, 2);
		// Light, so that the spinner's blue dots show on it, with the faint ring they run
		// round (the box is one picture for every language: no words on it).
		Frame(img, 352, 0, 160, 48, 0xFFD8E0EC, 0xFF6FA0D0);
		for (int k = 0; k < 12; ++k)
		{
			const double a = 2.0 * 3.14159265358979 * k / 12.0;
			Disc(img, 352 + 80 + (int)std::lround(16.0 * std::cos(a)), 24 + (int)std::lround(16.0 * std::sin(a)), 3, 0xFFB4C4DA);
		}
		const int box = sw.AddModule(352, 0, 160, 48);
		Disc(img, 357, 57, 5, 0xFFFFFFFF);
		const int dot = sw.AddModule(352, 52, 11, 11);
		Frame(img, 0, 150, 440, 204, 0xFF1C3154, 0xFF7FA6D6);
		const int panel = sw.AddModule(0, 150, 440, 204);
		// Inside the panel's rim, with a texel of the fill round it (a turned draw may sample
		// just past its edge): the middle of the trophy card's fill.
		const int cardFill = sw.AddModule(3, 153, 206, 107);
		// Page dots of the picture grids: the current page's and the others'.
		Disc(img, 371, 57, 4, 0xFFFFFFFF);
		Disc(img, 383, 57, 4, 0xFF6F8098);
		const int dotOn = sw.AddModule(366, 52, 10, 10), dotOff = sw.AddModule(378, 52, 10, 10);

		// Every frame number up to the per-language log-out key (260 + 4) and its held one.
		FrameList frames(266);
		frames[0] = {{band, 0, 0, 0}, {band, 0, 10, 0}, {bandLine, 0, 54, 0}};
		frames[1] = frames[0];
		frames[15] = {{back, 0, 0, 0}};
		frames[149] = {{backDown, 0, 0, 0}};
		frames[16] = {{go, 0, 0, 0}};
		frames[150] = {{goDown, 0, 0, 0}};
		// The default avatar and the no-picture avatars of the five languages.
		for (int k = 0; k <= 5; ++k)
			frames[113 + k] = {{avatar, 0, 0, 0}};
		// The panel behind the picture grids and their page dots: the profile's panel, so
		// that the grid's big slot and name stand clear of the profile's own beneath.
		frames[120] = {{panel, 20, 56, 0}};
		frames[124] = {{dotOn, 0, 0, 0}};
		frames[125] = {{dotOff, 0, 0, 0}};
		frames[136] = {{box, 160, 136, 0}};
		for (int k = 0; k < 12; ++k)
		{
			const double a = 2.0 * 3.14159265358979 * k / 12.0;
			frames[137 + k] = {{dot, 240 - 5 + (int)std::lround(16.0 * std::cos(a)), 160 - 5 + (int)std::lround(16.0 * std::sin(a)), 0}};
		}
		frames[182] = {{panel, 20, 56, 0}};

		// The compare views (frame 210 under them, 216 over their list): one panel whose
		// upper part holds both players and the column titles, which end at y 128 (in the
		// detail the game and its rows of figures), over the well of the list, four rows of
		// 40 from y 130 between x 32 and the scroll bar at 428; the rows' backgrounds (214
		// even, 215 odd).
		Frame(img, 0, 664, 400, 168, 0xFF142640, 0xFF5A7EAE);
		const int well = sw.AddModule(0, 664, 400, 168);
		img.FillRect(0, 932, 396, 40, 0xFF25406A);
		img.FillRect(0, 971, 396, 1, 0xFF3E5E8E);
		img.FillRect(0, 974, 396, 40, 0xFF1E3658);
		img.FillRect(0, 1013, 396, 1, 0xFF3E5E8E);
		const int rowEven = sw.AddModule(0, 932, 396, 40), rowOdd = sw.AddModule(0, 974, 396, 40);
		img.FillRect(402, 664, 3, 168, 0xFF7FA6D6);
		img.FillRect(0, 1016, 400, 3, 0xFF7FA6D6);
		const int rimSide = sw.AddModule(402, 664, 3, 168), rimEdge = sw.AddModule(0, 1016, 400, 3);
		// The panel (8, 14, 464, 282): tiles of its fill, its rim of the list's rim strips.
		img.FillRect(0, 834, 32, 32, kPanelFill);
		const int panelTile = sw.AddModule(0, 834, 32, 32);
		for (int ty = 0; ty < 282; ty += 32)
			for (int tx = 0; tx < 464; tx += 32)
				frames[210].push_back({panelTile, 8 + std::min(tx, 464 - 32), 14 + std::min(ty, 282 - 32), 0});
		for (int y : {14, 293})
			for (int x : {8, 72})
				frames[210].push_back({rimEdge, x, y, 0});
		for (int x : {8, 469})
			for (int y : {14, 128})
				frames[210].push_back({rimSide, x, y, 0});
		frames[210].push_back({well, 30, 128, 0});
		frames[214] = {{rowEven, 0, 0, 0}};
		frames[215] = {{rowOdd, 0, 0, 0}};
		frames[216] = {{rimEdge, 30, 128, 0}, {rimEdge, 30, 291, 0}, {rimSide, 30, 128, 0}, {rimSide, 427, 128, 0}};

		// The rest goes in the image's right half, and the room the first pictures leave.
		Atlas at(img, sw, {{512, 0, 1024, 1024}, {0, 356, 512, 512}, {318, 512, 512, 662}});
		// Under the profile's panel (182) a band almost black behind the e-mail box and its
		// note: the note stays clear to read where the avatar and country grids dim the
		// page with their grey veil.
		const int noteBand = at.Add(44, 44, [&](int x, int y) { img.FillRect(x, y, 44, 44, 0xFF060A10); });
		for (int x = 20; x < 460; x += 44)
			frames[182].push_back({noteBand, x, 260, 0});
		// The log-in form: the name and password fields (A and B, shown 15 points up) and
		// their held marks (184, 185); a check box (131), its tick (132), its held mark
		// (194, 7 points out) and the box when it cannot be ticked (230).
		const int loginField = at.AddField(266, 48);
		frames[8] = {{loginField, 107, 94, 0}, {loginField, 107, 143, 0}};
		frames[184] = at.Outline(107, 94, 266, 48, kGold);
		frames[185] = at.Outline(107, 143, 266, 48, kGold);
		const int checkBox = at.AddField(20, 20);
		const int tick = at.AddIcon(20, 20, IconTick, kGreen);
		const int checkHeld = at.AddHeldRim(34, 34);
		const int checkOff = at.Add(20, 20, [&](int x, int y) { Frame(img, x, y, 20, 20, 0xFF2A3440, kGrey); });
		frames[131] = {{checkBox, 0, 0, 0}};
		frames[132] = {{tick, 0, 0, 0}};
		frames[194] = {{checkHeld, 0, 0, 0}};
		frames[230] = {{checkOff, 0, 0, 0}};
		// The registration form: four fields (A, D, B, C), their held marks (187-190), the
		// e-mail consent box (128, held 195, tick 129) and the submit key (134, held 178).
		// Each field is framed whole, its label inside at the top and its value below it, so
		// that a label reads as its own field's; the frame's rim is thin, which leaves the
		// room under the value's letters (a name's "_") inside it.
		const int regField = at.Add(172, 45, [&](int x, int y) {
			img.FillRect(x, y, 172, 45, kFieldRim);
			img.FillRect(x + 1, y + 1, 170, 43, kFieldFill);
		});
		const int regX[4] = {56, 251, 56, 251}, regY[4] = {97, 97, 152, 152};
		for (int i = 0; i < 4; ++i)
		{
			frames[127].push_back({regField, regX[i], regY[i], 0});
			frames[187 + i] = at.Outline(regX[i], regY[i], 172, 45, kGold);
		}
		frames[128] = {{checkBox, 60, 215, 0}};
		frames[129] = {{tick, 60, 215, 0}};
		frames[195] = {{checkHeld, 53, 208, 0}};
		frames[134] = {{at.AddButton(247, 36, false), 107, 248, 0}};
		frames[178] = {{at.AddButton(247, 36, true), 107, 248, 0}};
		// A single field (the forgotten password's, the profile's passwords: 130) and its
		// held marks (192, six points out; 186 at the forgotten password's field). The
		// password view stacks three of them 60 apart from y 90 with a label over each and
		// its key at y 255: a field ends before the next label and the key.
		frames[130] = {{at.AddField(266, 44), 0, 0, 0}};
		frames[192] = at.Outline(0, 0, 278, 56, kGold);
		frames[186] = at.Outline(101, 105, 278, 56, kGold);
		// The emblem of the online screens beside their forms: left of the registration's
		// fields (x 56), where it is drawn in place, and in the text entry (drawn 90 right
		// and 20 up, at 0.8 about the top right corner) below its title.
		frames[63] = {{at.AddIcon(46, 46, IconGlobe, kPanelRim), 4, 124, 0}};
		// The log-in form's keys: log in (14, held 180), sign up (12, 181), forgotten password
		// (13, 179); the screens write their titles on them.
		const int wide = at.AddButton(267, 36, false), wideHeld = at.AddButton(267, 36, true);
		frames[14] = {{wide, 107, 203, 0}};
		frames[180] = {{wideHeld, 107, 203, 0}};
		const int half = at.AddButton(127, 36, false), halfHeld = at.AddButton(127, 36, true);
		frames[12] = {{half, 107, 256, 0}};
		frames[181] = {{halfHeld, 107, 256, 0}};
		frames[13] = {{half, 246, 256, 0}};
		frames[179] = {{halfHeld, 246, 256, 0}};
		// The conditions: their panel (250), the accept key with a tick, per language
		// (240 + 2k, greyed 241 + 2k) and held (239, nine points out).
		frames[250] = at.Panel(0, 0, 390, 210, kPanelFill, kPanelRim);
		const int accept = at.AddIconButton(127, 36, false, IconTick);
		const int acceptOff = at.Add(127, 36, [&](int x, int y) {
			Frame(img, x, y, 127, 36, 0xFF2A3440, kGrey);
			IconTick(img, x + 4, y + 4, 119, 28, kGrey);
		});
		for (int k = 0; k <= 4; ++k)
		{
			frames[240 + 2 * k] = {{accept, 0, 0, 0}};
			frames[241 + 2 * k] = {{acceptOff, 0, 0, 0}};
		}
		frames[239] = at.Outline(0, 0, 145, 54, kGold);
		// The confirmation keys No (60, held 161) and Yes (61, 162), shown nine points down;
		// the chat colours' OK key (62, held 163).
		const int small = at.AddButton(79, 32, false), smallHeld = at.AddButton(79, 32, true);
		frames[60] = {{small, 136, 181, 0}};
		frames[161] = {{smallHeld, 136, 181, 0}};
		frames[61] = {{small, 263, 181, 0}};
		frames[162] = {{smallHeld, 263, 181, 0}};
		frames[62] = {{small, 202, 198, 0}};
		frames[163] = {{smallHeld, 202, 198, 0}};

		// The online menu: trophies (79 + k), profile (85 + k), chat (91 + k), held 174-176;
		// friends (204, held 205-207) and messages (199, held 200-202, blinking 218) with
		// their icons; log out (196, held 197); the exit key (260 + k, held 265); the advert's
		// frame (78, shown 30 points up).
		const auto iconKey = [&](int first, int held, int x, int y, void (*icon)(GtxWriter&, int, int, int, int, std::uint32_t)) {
			PerLanguage(frames, first, {{at.AddIconButton(50, 48, false, icon), x, y, 0}});
			frames[held] = {{at.AddIconButton(50, 48, true, icon), x, y, 0}};
		};
		iconKey(79, 174, 196, 221, IconCup);
		iconKey(85, 175, 287, 221, IconPerson);
		iconKey(91, 176, 377, 221, IconBubble);
		// The friends' and messages' keys: the icon's part filled, and only a rim where the
		// menu writes their counts ("Friends 2", "Message 1"), since the messages' key is
		// drawn after its text.
		const int iconWidth = 55;
		const auto listKey = [&](bool held, void (*icon)(GtxWriter&, int, int, int, int, std::uint32_t)) {
			return at.Add(134, 39, [&](int x, int y) {
				Rim(img, x, y, 134, 39, 2, held ? kHeldRim : kButtonRim);
				Button(img, x, y, iconWidth, 39, held);
				icon(img, x + 6, y + 4, 32, 31, held ? kGold : kWhite);
			});
		};
		const auto people = [](GtxWriter& g, int x, int y, int w, int h, std::uint32_t c) {
			IconPerson(g, x - w / 4, y, w, h, c);
			IconPerson(g, x + w / 4, y, w, h, c);
		};
		const auto mail = [](GtxWriter& g, int x, int y, int w, int h, std::uint32_t c) { IconEnvelope(g, x, y, w, h, c, false); };
		frames[204] = {{listKey(false, people), 286, 55, 0}};
		const int friendsHeld = listKey(true, people);
		for (int p = 1; p <= 3; ++p)
			frames[204 + p] = {{friendsHeld, 286, 55, 0}};
		frames[199] = {{listKey(false, mail), 286, 94, 0}};
		const int messagesHeld = listKey(true, mail);
		for (int p = 1; p <= 3; ++p)
			frames[199 + p] = {{messagesHeld, 286, 94, 0}};
		frames[218] = {{at.Add(134, 39, [&](int x, int y) {
			Rim(img, x, y, 134, 39, 2, kGold);
			Frame(img, x, y, iconWidth, 39, kButtonFill, kGold);
			IconEnvelope(img, x + 6, y + 4, 32, 31, kGold, false);
		}), 286, 91, 0}};
		frames[196] = {{at.AddButton(67, 26, false), 362, 20, 0}};
		frames[197] = {{at.AddButton(67, 26, true), 362, 20, 0}};
		PerLanguage(frames, 260, {{at.AddButton(195, 28, false), 285, 281, 0}});
		frames[265] = {{at.AddButton(195, 28, true), 285, 281, 0}};
		frames[78] = at.Panel(190, 179, 238, 68, kPanelFill, kPanelRim);

		// Rating stars (74 full, 76 empty), the list's small ones (98 the empty row of five,
		// 99 one full), the trophy mark (133), the friend's state lights (72 online, 73 not).
		frames[74] = {{at.Add(19, 19, [&](int x, int y) { Star(img, x, y, 19, kGold, true); }), 0, 0, 0}};
		frames[76] = {{at.Add(19, 19, [&](int x, int y) { Star(img, x, y, 19, kGrey, false); }), 0, 0, 0}};
		frames[98] = {{at.Add(55, 10, [&](int x, int y) {
			for (int k = 0; k < 5; ++k)
				Star(img, x + 11 * k, y, 10, kGrey, false);
		}), 0, 0, 0}};
		frames[99] = {{at.Add(10, 10, [&](int x, int y) { Star(img, x, y, 10, kGold, true); }), 0, 0, 0}};
		frames[133] = {{at.AddIcon(20, 20, IconCup, kGold), 0, 0, 0}};
		frames[72] = {{at.Add(16, 16, [&](int x, int y) { Disc(img, x + 8, y + 8, 7, kGreen); }), 0, 0, 0}};
		frames[73] = {{at.Add(16, 16, [&](int x, int y) { Disc(img, x + 8, y + 8, 7, kGrey); }), 0, 0, 0}};

		// Scroll bars: tracks (68 the log-in conditions' and the trophies', 69 the message
		// lists' at x 434, 211 the friends list's, 231 the reading view's at (393, 102), 232
		// the writing view's) and the thumb's ten-point piece (183).
		const auto track = [&](int h) {
			return at.Add(10, h, [&](int x, int y) { Frame(img, x, y, 10, h, kDark, 0xFF3E5E8E); });
		};
		frames[68] = {{track(198), 0, 0, 0}};
		frames[69] = {{track(188), 215, 58, 0}};
		frames[211] = {{track(235), 0, 0, 0}};
		frames[231] = {{track(110), 393, 102, 0}};
		frames[232] = {{track(162), 0, 0, 0}};
		frames[183] = {{at.Add(10, 10, [&](int x, int y) { img.FillRect(x + 1, y, 8, 10, kPanelRim); }), 0, 0, 0}};

		// List rows of the friends and the messages (4 even, 5 odd), the lists' rims (2 the
		// message lists', 217 the friends list's), unread and read mail (221, 222). A row's
		// rim starts 2 below its top: the header's line lies over the first row's top 2.
		frames[4] = {{at.Add(396, 45, [&](int x, int y) { Frame(img, x, y + 2, 396, 43, 0xFF25406A, 0xFF3E5E8E); }), 0, 0, 0}};
		frames[5] = {{at.Add(396, 45, [&](int x, int y) { Frame(img, x, y + 2, 396, 43, 0xFF1E3658, 0xFF3E5E8E); }), 0, 0, 0}};
		// The lists' titles reach down to their rows: no rim above them.
		frames[2] = at.Outline(30, 54, 404, 196, kPanelRim);
		frames[2].erase(frames[2].begin());
		frames[217] = at.Outline(28, 50, 420, 241, kPanelRim);
		frames[217].erase(frames[217].begin());
		frames[221] = {{at.Add(32, 22, [&](int x, int y) { IconEnvelope(img, x, y, 32, 22, kGold, false); }), 0, 0, 0}};
		frames[222] = {{at.Add(32, 27, [&](int x, int y) { IconEnvelope(img, x, y, 32, 27, kGrey, true); }), 0, 0, 0}};

		// The message screen's keys: write (18 + k), delete (24 + k), sent box (224 + k),
		// held 154, 155, 157; reply (42 + k), delete (48 + k), add the sender (54 + k), held
		// 158-160; refresh (198, held 153, two points down); pick a friend's held mark (151).
		const auto outbox = [](GtxWriter& g, int x, int y, int w, int h, std::uint32_t c) {
			g.FillRect(x + w / 6, y + h * 3 / 4, w * 2 / 3, 3, c);
			g.FillRect(x + w / 6, y + h / 2, 3, h / 4, c);
			g.FillRect(x + w * 5 / 6 - 3, y + h / 2, 3, h / 4, c);
			Arrow(g, x + w / 2, y + h * 2 / 3, x + w / 2, y + h / 8, 1, c);
		};
		const auto reply = [](GtxWriter& g, int x, int y, int w, int h, std::uint32_t c) {
			Arrow(g, x + w * 3 / 4, y + h * 3 / 4, x + w / 5, y + h / 3, 2, c);
		};
		const auto addFriend = [](GtxWriter& g, int x, int y, int w, int h, std::uint32_t c) {
			IconPerson(g, x - w / 8, y, w, h, c);
			IconPlus(g, x + w * 5 / 8, y, w * 3 / 8, h * 3 / 8, kGreen);
		};
		iconKey(18, 154, 114, 250, IconPencil);
		iconKey(24, 155, 233, 250, IconCross);
		iconKey(224, 157, 349, 250, outbox);
		iconKey(42, 158, 114, 232, reply);
		iconKey(48, 159, 215, 232, IconCross);
		iconKey(54, 160, 315, 232, addFriend);
		frames[198] = {{at.AddIconButton(60, 35, false, IconRefresh), 380, 20, 0}};
		frames[153] = {{at.AddIconButton(60, 35, true, IconRefresh), 380, 20, 0}};
		frames[151] = at.Outline(355, 65, 40, 30, kGold);
		// The reading and writing views: the sender's bar (3), the body's wells (9 reading,
		// 10 writing), the received and sent marks before the name (101 + k, 107 + k).
		frames[3] = at.Panel(66, 62, 348, 36, kPanelFill, kPanelRim);
		frames[9] = at.Outline(84, 102, 322, 120, kFieldRim);
		frames[10] = at.Outline(84, 102, 322, 166, kFieldRim);
		PerLanguage(frames, 101, {{at.Add(50, 20, [&](int x, int y) {
			IconEnvelope(img, x, y, 30, 20, kWhite, false);
			Arrow(img, x + 48, y + 10, x + 32, y + 10, 1, kGreen);
		}), 0, 0, 0}});
		PerLanguage(frames, 107, {{at.Add(50, 20, [&](int x, int y) {
			IconEnvelope(img, x, y, 30, 20, kWhite, false);
			Arrow(img, x + 32, y + 10, x + 48, y + 10, 1, kGold);
		}), 0, 0, 0}});

		// The friends screen: add a friend (17, held 152, two points up), delete this friend
		// (71, held 168), the friend's page keys that carry their titles (65-67, held
		// 165-167), the compare lists' held and missing trophy marks (212, 213).
		frames[17] = {{at.AddIconButton(42, 37, false, addFriend), 390, 18, 0}};
		frames[152] = {{at.AddIconButton(42, 37, true, addFriend), 390, 18, 0}};
		frames[71] = {{at.AddIconButton(36, 36, false, IconCross), 379, 38, 0}};
		frames[168] = {{at.AddIconButton(36, 36, true, IconCross), 379, 38, 0}};
		const int big = at.AddButton(157, 56, false), bigHeld = at.AddButton(157, 56, true);
		const int bigX[3] = {256, 68, 256}, bigY[3] = {135, 212, 212};
		for (int i = 0; i < 3; ++i)
		{
			frames[65 + i] = {{big, bigX[i], bigY[i], 0}};
			frames[165 + i] = {{bigHeld, bigX[i], bigY[i], 0}};
		}
		frames[212] = {{at.AddIcon(24, 24, IconTick, kGreen), 0, 0, 0}};
		frames[213] = {{at.Add(24, 24, [&](int x, int y) { img.FillRect(x + 6, y + 11, 12, 3, kGrey); }), 0, 0, 0}};

		// The trophy screen: a game's card (7), a trophy not held (223).
		// The card is drawn turned on both sides of the screen, so its fill is few quads: the
		// tiles along its edge, whose edges its outline follows, and two large pieces over the
		// middle that reach a little under them (the one's edge meets the other's).
		{
			const std::vector<TavnetSpriteWriter::FModule> card = at.Panel(0, 0, 262, 270, kPanelFill, kPanelRim);
			frames[7].clear();
			for (size_t i = 0; i + 4 < card.size(); ++i)
				if (card[i].dx == 0 || card[i].dy == 0 || card[i].dx + 32 == 262 || card[i].dy + 32 == 270)
					frames[7].push_back(card[i]);
			frames[7].push_back({cardFill, 28, 28, 0});
			frames[7].push_back({cardFill, 28, 28 + 107, 0});
			frames[7].insert(frames[7].end(), card.end() - 4, card.end());
		}
		frames[223] = {{at.AddIcon(54, 48, IconLock, kGrey), 0, 0, 0}};

		// The profile: change keys (208, held 209 nine points out), the picture grid's add-a-
		// photo tile (258), its in-use and locked badges (257, 256), the delete badge of edit
		// mode (255), and the replace grid's panel (259).
		frames[208] = {{at.AddButton(79, 26, false), 0, 0, 0}};
		frames[209] = {{at.Add(97, 44, [&](int x, int y) { Button(img, x + 9, y + 9, 79, 26, true); Rim(img, x, y, 97, 44, 3, kGold); }), 0, 0, 0}};
		// The add tile is drawn unscaled in the grid's cells of 51 (the pictures beside it are
		// scaled to 51), so it is no larger, or it would run into the cell below.
		frames[258] = {{at.Add(51, 51, [&](int x, int y) {
			Frame(img, x, y, 51, 51, kPanelFill, kPanelRim);
			IconPlus(img, x + 7, y + 7, 37, 37, kWhite);
		}), 0, 0, 0}};
		frames[257] = {{at.Add(20, 20, [&](int x, int y) { Disc(img, x + 10, y + 10, 9, kGreen); IconTick(img, x + 2, y + 2, 16, 16, kWhite); }), 0, 0, 0}};
		frames[256] = {{at.Add(20, 20, [&](int x, int y) { Disc(img, x + 10, y + 10, 9, kDark); IconLock(img, x + 3, y + 3, 14, 14, kWhite); }), 0, 0, 0}};
		frames[255] = {{at.Add(18, 18, [&](int x, int y) { Disc(img, x + 9, y + 9, 8, kRed); IconCross(img, x + 1, y + 1, 16, 16, kWhite); }), 0, 0, 0}};
		frames[259] = at.Panel(0, 0, 424, 190, kPanelFill, kPanelRim);

		// The chat's side keys: invite a friend (235), leave the screen (236), leave the room
		// (237), and their held mark (238).
		const auto leave = [](GtxWriter& g, int x, int y, int w, int h, std::uint32_t c) {
			Rim(g, x + w / 2 - h / 2, y + 1, h / 2, h - 2, 2, c);
			Arrow(g, x + w / 2 - h / 4, y + h / 2, x + w / 2 + h / 2, y + h / 2, 1, c);
		};
		frames[235] = {{at.AddIconButton(69, 28, false, addFriend), 0, 0, 0}};
		frames[236] = {{at.AddIconButton(69, 28, false, leave), 0, 0, 0}};
		frames[237] = {{at.AddIconButton(69, 28, false, IconCross), 0, 0, 0}};
		frames[238] = at.Outline(0, 0, 69, 28, kGold);

		// The picture grids' page arrows beside the grid panel: held (253 left, 254
		// right) and, as animations 0 and 1, nudging outwards over six frames.
		const auto arrow = [&](int x, int y, bool right, std::uint32_t fill) {
			for (int r = 0; r < 28; ++r)
			{
				const int len = 14 - std::abs(r - 14) + 1;
				img.FillRect(right ? x + 4 : x + 20 - len, y + 2 + r, len, 1, fill);
			}
		};
		arrow(410, 664, false, 0xFFFFFFFF);
		arrow(410, 700, true, 0xFFFFFFFF);
		arrow(440, 664, false, 0xFFFFD040);
		arrow(440, 700, true, 0xFFFFD040);
		const int left = sw.AddModule(410, 664, 26, 32), right = sw.AddModule(410, 700, 26, 32);
		const int leftHeld = sw.AddModule(440, 664, 26, 32), rightHeld = sw.AddModule(440, 700, 26, 32);
		frames[253] = {{leftHeld, 50, 169, 0}};
		frames[254] = {{rightHeld, 404, 169, 0}};
		// The nudges take frame numbers no screen draws (29-40): an animation names its
		// frames in a byte, so they must stay below 256.
		const int firstNudge = 29;
		const int nudge[6] = {0, 1, 2, 3, 2, 1};
		for (int k = 0; k < 6; ++k)
		{
			frames[firstNudge + k] = {{left, 50 - nudge[k], 169, 0}};
			frames[firstNudge + 6 + k] = {{right, 404 + nudge[k], 169, 0}};
		}
		for (const auto& f : frames)
			sw.AddFrame(f);
		for (int side = 0; side < 2; ++side)
		{
			std::vector<TavnetSpriteWriter::AFrame> a;
			for (int k = 0; k < 6; ++k)
				a.push_back({firstNudge + 6 * side + k, 1, 0, 0, 0});
			sw.AddAnim(a);
		}
		if (at.full)
		{
			error = "the online menu's pictures do not fit their image";
			return false;
		}
		return WriteSprite(pack, "menu", sw, img, error);
	}

	//! "flag": one flag per country index (1-83, in the client's country order), 48 by 32:
	//! the country grid draws them whole in its cells of 63, the profile and the friends'
	//! pages at 0.8 and 0.6, where their codes must still read.
	bool WriteFlags(TavnetPackWriter& pack, std::string& error)
	{
		static const std::uint32_t kColours[] = {0xFFC8102E, 0xFF012169, 0xFF009246, 0xFFFFCD00, 0xFF0055A4, 0xFFFFFFFF,
			0xFF000000, 0xFFEF7D00};
		GtxWriter img(512, 512);
		TavnetSpriteWriter sw;
		for (int i = 0; i <= 84; ++i)
		{
			const int x = (i % 10) * 48, y = (i / 10) * 32;
			img.FillRect(x, y, 48, 16, kColours[i % 8]);
			img.FillRect(x, y + 16, 48, 16, kColours[(i * 3 + 1) % 8]);
			if (i >= 1 && i <= 83)
			{
				img.FillRect(x + 8, y + 6, 32, 20, 0xFFF0F0F0);
				const char* code = TavnetState::IndexToCountry(i);
				Char(img, x + 12, y + 9, 2, code[0], 0xFF000000);
				Char(img, x + 26, y + 9, 2, code[1], 0xFF000000);
			}
			sw.AddFrame({{sw.AddModule(x, y, 48, 32), 0, 0, 0}});
		}
		return WriteSprite(pack, "flag", sw, img, error);
	}

	//! "textbox": the dialog panel (12), the message box (13), the profile's row lines
	//! (14), the selected list rows (1, 2), the waiting animations of pictures (3-10, and the
	//! small one 15-22), and the chat's pictures: name tag (23), bubbles (24 + colour) and
	//! their tails (32 + colour), keys (41, held 61; the colour key 63, held 60), colour
	//! swatches (42 + colour) and their marks (64 + colour), room tabs (50 current, 52 the
	//! others, 53-59 the new-room tab; each with a gap where it covers the add-friend mark),
	//! the scroll thumb (73-75) and the add-friend mark (76).
	bool WriteTextBox(TavnetPackWriter& pack, std::string& error)
	{
		GtxWriter img(1024, 512);
		TavnetSpriteWriter sw;
		Frame(img, 0, 0, 340, 200, 0xFF203A60, 0xFF9AB8E0);
		const int dialog = sw.AddModule(0, 0, 340, 200);
		Frame(img, 0, 200, 288, 160, 0xFF203A60, 0xFF9AB8E0);
		img.FillRect(2, 202, 284, 26, 0xFF34609C);
		const int message = sw.AddModule(0, 200, 288, 160);
		// The waiting animation (3 to 10): a grey square and a white dot going round it.
		img.FillRect(0, 362, 64, 64, 0xFF4A5A6A);
		const int waitSquare = sw.AddModule(0, 362, 64, 64);
		Disc(img, 72, 368, 6, 0xFFFFFFFF);
		const int waitDot = sw.AddModule(66, 362, 13, 13);
		FrameList frames(80);
		frames[12] = {{dialog, 70, 60, 0}};
		frames[13] = {{message, 100, 76, 0}};
		for (int k = 0; k < 8; ++k)
		{
			const double a = 2.0 * 3.14159265358979 * k / 8.0;
			frames[3 + k] = {{waitSquare, 0, 0, 0},
				{waitDot, 32 + (int)std::lround(18 * std::cos(a)) - 6, 32 + (int)std::lround(18 * std::sin(a)) - 6, 0}};
		}

		// The rest beside the dialogs and the waiting frames (up to x 80 from y 362): a
		// picture laid over a waiting frame would show in it while a picture loads.
		Atlas at(img, sw, {{344, 0, 1024, 512}, {0, 428, 344, 512}});
		frames[14] = {{at.Add(396, 2, [&](int x, int y) { img.FillRect(x, y, 396, 2, 0xFF3E5E8E); }), 0, 0, 0}};
		// The chosen message's row (drawn 4 above the row): its rim below the list's top and
		// the header's line, as the rows' own.
		frames[1] = at.Panel(0, 6, 396, 45, 0xFF2E5A8E, kGold);
		frames[2] = at.Panel(0, 6, 396, 45, 0xFF356AA6, kGold);
		for (int k = 0; k < 8; ++k)
		{
			const double a = 2.0 * 3.14159265358979 * k / 8.0;
			frames[15 + k] = {{at.Add(30, 30, [&](int x, int y) {
				Ring(img, x + 15, y + 15, 13, 2, kGrey);
				Disc(img, x + 15 + (int)std::lround(10 * std::cos(a)), y + 15 + (int)std::lround(10 * std::sin(a)), 3, kWhite);
			}), 0, 0, 0}};
		}
		// The chat's eight colours.
		static const std::uint32_t kColours[8] = {0xFF3C6EB0, 0xFF3C9C5C, 0xFFB04848, 0xFF9C7A2C, 0xFF7A4CA8, 0xFF2C8C96,
			0xFFB0508C, 0xFF5A6470};
		frames[23] = {{at.Add(78, 26, [&](int x, int y) { Frame(img, x, y, 78, 26, kPanelFill, kPanelRim); }), 0, 0, 0}};
		for (int c = 0; c < 8; ++c)
		{
			// Laid from small pieces: the chat scales the whole bubble to its text.
			frames[24 + c] = at.Panel(0, 0, 276, 104, kColours[c], 0xFFDDE6F0);
			frames[32 + c] = {{at.Add(12, 12, [&](int x, int y) {
				for (int r = 0; r < 12; ++r)
					img.FillRect(x, y + r, 12 - r, 1, kColours[c]);
			}), 0, 8, 0}};
			frames[42 + c] = {{at.Add(56, 36, [&](int x, int y) { Frame(img, x, y, 56, 36, kColours[c], kWhite); }), 0, 0, 0}};
			frames[64 + c] = at.Outline(0, 0, 76, 52, kGold);
		}
		frames[41] = {{at.AddButton(72, 32, false), 0, 0, 0}};
		// The message form's other key, which has no title: a cross, as it leaves the
		// message unsent.
		frames[40] = {{at.AddIconButton(44, 32, false, IconCross), 0, 0, 0}};
		frames[61] = {{at.Add(88, 48, [&](int x, int y) { Button(img, x + 8, y + 8, 72, 32, true); Rim(img, x, y, 88, 48, 3, kGold); }), 0, 0, 0}};
		const auto palette = [&](int x, int y, int w, int h) {
			for (int i = 0; i < 4; ++i)
				Disc(img, x + w / 2 - 9 + 6 * i, y + h / 2 - 3 + (i % 2) * 6, 4, kColours[i * 2]);
		};
		frames[63] = {{at.Add(39, 28, [&](int x, int y) { Button(img, x, y, 39, 28, false); palette(x, y, 39, 28); }), 0, 0, 0}};
		frames[60] = {{at.Add(55, 44, [&](int x, int y) {
			Button(img, x + 8, y + 8, 39, 28, true);
			palette(x + 8, y + 8, 39, 28);
			Rim(img, x, y, 55, 44, 3, kGold);
		}), 0, 0, 0}};
		// The tabs are drawn over the other member's add-friend mark (76 at 398, -2 in a room
		// of two, its disc's middle at 404, 4): whichever tab lies there leaves the disc a
		// round gap, rimmed, in its top edge.
		const int markX = 404, markY = 4;
		const auto bite = [&](int x, int y, int w, int h, int cx) {
			for (int py = 0; py < h; ++py)
				for (int px = 0; px < w; ++px)
				{
					const int d = (px - cx) * (px - cx) + (py - markY) * (py - markY);
					if (d <= 36)
						img.SetPixel(x + px, y + py, 0);
					else if (d <= 64)
						img.SetPixel(x + px, y + py, kPanelRim);
				}
		};
		frames[50] = {{at.Add(60, 22, [&](int x, int y) {
			Frame(img, x, y, 60, 22, 0xFF356AA6, kGold);
			bite(x, y, 60, 22, markX - 360);
		}), 0, 0, 0}};
		frames[52] = {{at.Add(60, 22, [&](int x, int y) {
			Frame(img, x, y, 60, 22, kPanelFill, kPanelRim);
			bite(x, y, 60, 22, markX - 360);
		}), 0, 0, 0}};
		// The new-room tab fills the bar right of the rooms' tabs: 60 - rooms wide as the rest.
		// Where it lies on the mark it is laid from small pieces round a bitten one.
		const int plus = at.AddIcon(16, 16, IconPlus, kGreen);
		const std::uint32_t tabFill = 0xFF16345C;
		const int t = 22;
		const int fillPiece = at.AddWithApron(t, t, [&](int x, int y) { img.FillRect(x, y, t + 2, t + 2, tabFill); });
		const int bitten = at.AddWithApron(t, t, [&](int x, int y) {
			img.FillRect(x, y, t + 2, t + 2, tabFill);
			img.FillRect(x, y, t + 2, 4, kPanelRim);
			bite(x + 1, y + 1, t, t, t / 2);
		});
		const int rimAcross = at.Add(t, 3, [&](int x, int y) { img.FillRect(x, y, t, 3, kPanelRim); });
		const int rimDown = at.Add(3, t, [&](int x, int y) { img.FillRect(x, y, 3, t, kPanelRim); });
		// Pieces t wide laid over from..to of a row, the last flush with its end.
		const auto lay = [&](std::vector<TavnetSpriteWriter::FModule>& f, int piece, int from, int to, int y) {
			for (int x = from; x < to; x += t)
				f.push_back({piece, std::min(x, to - t), y, 0});
		};
		for (int rooms = 1; rooms <= 7; ++rooms)
		{
			const int w = 480 - 60 * rooms, a = markX - 60 * rooms - t / 2;
			if (a >= t)
			{
				std::vector<TavnetSpriteWriter::FModule> f;
				lay(f, fillPiece, 0, a, 0);
				lay(f, fillPiece, a + t, w, 0);
				f.push_back({bitten, a, 0, 0});
				lay(f, rimAcross, 0, a, 0);
				lay(f, rimAcross, a + t, w, 0);
				lay(f, rimAcross, 0, w, t - 3);
				f.push_back({rimDown, 0, 0, 0});
				f.push_back({rimDown, w - 3, 0, 0});
				frames[60 - rooms] = f;
			}
			else
				frames[60 - rooms] = at.Panel(0, 0, w, 22, tabFill, kPanelRim);
			frames[60 - rooms].push_back({plus, 4, 3, 0});
		}
		frames[73] = {{at.Add(10, 3, [&](int x, int y) { img.FillRect(x + 2, y + 1, 6, 2, kPanelRim); }), 0, 0, 0}};
		frames[74] = {{at.Add(10, 25, [&](int x, int y) { img.FillRect(x + 1, y, 8, 25, kPanelRim); }), 0, 0, 0}};
		frames[75] = {{at.Add(10, 3, [&](int x, int y) { img.FillRect(x + 2, y, 6, 2, kPanelRim); }), 0, 0, 0}};
		// Small enough to sit on the talker's plate corner above the name, not on its letters.
		frames[76] = {{at.Add(12, 12, [&](int x, int y) {
			Disc(img, x + 6, y + 6, 5, kGreen);
			IconPlus(img, x + 2, y + 2, 8, 8, kWhite);
		}), 0, 0, 0}};
		for (const auto& f : frames)
			sw.AddFrame(f);
		if (at.full)
		{
			error = "the online text boxes' pictures do not fit their image";
			return false;
		}
		return WriteSprite(pack, "textbox", sw, img, error);
	}

	//! "evaluate": the good and bad votes: idle animations 0 and 1 (five frames), pressed
	//! animations 2 and 3 (four frames).
	bool WriteEvaluate(TavnetPackWriter& pack, std::string& error)
	{
		GtxWriter img(512, 256);
		TavnetSpriteWriter sw;
		std::vector<int> frames;
		for (int i = 0; i < 18; ++i)
		{
			const bool good = i < 5 || (i >= 10 && i < 14);
			const bool pressed = i >= 10;
			const int x = (i % 8) * 64, y = (i / 8) * 64;
			const int glow = pressed ? 60 : (i % 5) * 12;
			const std::uint32_t colour = good ? 0xFF000000u | (std::uint32_t)(40 + glow) << 16 | (std::uint32_t)(150 + glow) << 8 | 60
											  : 0xFF000000u | (std::uint32_t)(170 + glow) << 16 | 50u << 8 | 50;
			Disc(img, x + 32, y + 32, 28, colour);
			img.FillRect(x + 16, y + 29, 32, 6, 0xFFFFFFFF);
			if (good)
				img.FillRect(x + 29, y + 16, 6, 32, 0xFFFFFFFF);
			frames.push_back(sw.AddFrame({{sw.AddModule(x, y, 64, 64), 0, 0, 0}}));
		}
		auto anim = [&](int from, int count) {
			std::vector<TavnetSpriteWriter::AFrame> a;
			for (int i = 0; i < count; ++i)
				a.push_back({frames[from + i], 1, 0, 0, 0});
			sw.AddAnim(a);
		};
		anim(0, 5);
		anim(5, 5);
		anim(10, 4);
		anim(14, 4);
		return WriteSprite(pack, "evaluate", sw, img, error);
	}

	// ------------------------------------------------------------ texts

	//! The English texts whose use the screens give; the others are numbered.
	std::string EnglishText(int id)
	{
		// In the order of the client's country codes.
		static const char* const kCountryNames[83] = {"United States", "Argentina", "Australia", "Austria", "Belgium",
			"Botswana", "Brazil", "Bulgaria", "Central African Rep.", "Cameroon", "Canada", "Chile", "Colombia", "Croatia",
			"Czech Republic", "Denmark", "Dominican Rep.", "Finland", "France", "Ecuador", "Egypt", "El Salvador", "Estonia",
			"Germany", "Greece", "Guatemala", "Guinea", "Honduras", "Hong Kong", "Hungary", "India", "Indonesia", "Ireland",
			"Italy", "Ivory Coast", "Jamaica", "Japan", "Jordan", "Kenya", "Latvia", "Liechtenstein", "Lithuania",
			"Luxembourg", "Macau", "Macedonia", "Madagascar", "Malaysia", "Mali", "Malta", "Mauritius", "Mexico", "Moldova",
			"Montenegro", "Netherlands", "New Zealand", "Nicaragua", "Niger", "Norway", "Panama", "Paraguay", "Peru",
			"Philippines", "Poland", "Portugal", "Puerto Rico", "Romania", "Russia", "American Samoa", "Senegal", "Singapore",
			"South Africa", "Spain", "Slovenia", "Sweden", "Switzerland", "Taiwan", "Thailand", "Turkey",
			"United Arab Emirates", "United Kingdom", "Uruguay", "Virgin Islands", "Venezuela"};
		if (id >= 51 && id <= 133)
			return kCountryNames[id - 51];
		switch (id)
		{
		case 0: return "Back";
		case 1: return "Cancel";
		case 2: return "Log out";
		case 3: return "Go";
		case 4: return "User name";
		case 5: return "Password";
		case 6: return "Log in";
		case 7: return "Forgot password";
		case 8: return "Enter your user name and we send your password to your e-mail address.";
		case 10: return "User name";
		case 11: return "E-mail";
		case 12: return "Password";
		case 13: return "Confirm password";
		case 14: return "Show my e-mail address to other players.";
		case 15: return "Sign up";
		case 22: return "Sorry";
		case 23: return "Messages";
		case 24: return "You have %d new messages.";
		case 25: return "Message";
		case 26: return "Friends";
		case 27: return "News";
		case 28: return "Friends";
		case 29: return "Playing %s";
		case 30: return "Online";
		case 31: return "Offline";
		case 33: return "Invite";
		case 34: return "Write";
		case 35: return "Compare";
		case 36: return "Delete this friend?";
		case 37: return "Note";
		case 38: return "Messages";
		case 41: return "Send";
		case 42: return "E-mail";
		case 43: return "Name";
		case 44: return "Password";
		case 45: return "Remember me";
		case 46: return "Change password";
		case 47: return "Old password";
		case 48: return "New password";
		case 49: return "Confirm password";
		case 50: return "Change";
		case 134: return "Profile";
		case 135: return "The network cannot be reached. Please try again later.";
		case 136: return "The server did not answer in time.";
		case 137: return "Please enter your user name.";
		case 138: return "Please enter your password.";
		case 139: return "This user name is already taken.";
		case 140: return "Wrong user name or password.";
		case 141: return "Please enter your e-mail address.";
		case 142: return "This player is already your friend.";
		case 143: return "This player is not your friend.";
		case 144: return "You cannot add yourself as a friend.";
		case 145: return "This message cannot be found.";
		case 147: return "The passwords do not match.";
		case 148: return "To";
		case 149: return "Let's be friends!";
		case 150: return "Accept";
		case 151: return "Refuse";
		case 152: return "Please enter your old password.";
		case 153: return "Please enter a new password.";
		case 154: return "Score";
		case 155: return "Trophies";
		case 156: return "New room";
		case 157: return "Come and chat with me!";
		case 158: return "%s has left.";
		case 159: return "Vantrel";
		case 160: return "Disconnected (%d).";
		case 161: return "Yes";
		case 162: return "No";
		case 163: return "Invitation from ";
		case 164: return "Invitation";
		case 165: return "Rate this player";
		case 166: return "Add a friend";
		case 167: return "Reputation";
		case 168: return "vote";
		case 169: return "votes";
		case 170: return "%s has joined.";
		case 172: return "Connection lost.";
		case 173: return "This is your own name. Pick another player.";
		case 174: return "This player does not exist.";
		case 175: return "Delete this message?";
		case 176: return "Your message was sent.";
		case 177: return "Please enter a recipient.";
		case 182: return "An e-mail address has no spaces.";
		case 183: return "This request is not allowed.";
		case 184: return "Your password was sent to your e-mail address.";
		case 185: return "Waiting for confirmation";
		case 186: return "Please write a message.";
		case 187: return "Game invitation";
		case 188: return "Use only the letters A-Z, digits and _ in names and passwords.";
		case 189: return "The new password is the same as the old one.";
		case 190: return "Pick a friend first.";
		case 194: return "The trophies of %s on this device belong to no account. Give them to yours for %s?";
		case 195: return "The trophies of %s on this device belong to another account. Replace them with yours for %s?";
		case 196: return "Thank you for your vote.";
		case 197: return "Leave this room?";
		case 198: return "Leave the chat?";
		case 200: return "Add %s as a friend?";
		case 201: return "I have read the notice.";
		case 202: return "Welcome to the room.";
		case 203: return "Your account is ready. Log in now?";
		case 204: return "This room is full.";
		case 205: return "The picture cannot be sent.";
		case 206: return "You have left the room.";
		case 208: return "This friend is gone.";
		case 209: return "Upload this photo?";
		case 210: return "In use";
		case 211: return "Locked";
		case 212: return "Delete this avatar?";
		case 213: return "You have too many avatars. Replace one?";
		case 214: return "Replace an avatar";
		case 215: return "This room no longer exists.";
		default: return "Text " + std::to_string(id);
		}
	}

	//! The screens' texts in German, French, Italian and Spanish; a text missing here would
	//! show as the English one marked with the language.
	struct Translation
	{
		int id;
		const char* de;
		const char* fr;
		const char* it;
		const char* sp;
	};
	const Translation kTranslations[] = {
		{0, "Zurück", "Retour", "Indietro", "Atrás"},
		{1, "Zurück", "Annuler", "Annulla", "Cancelar"},
		// The online menu's log-out key.
		{2, "Abmelden", "Quitter", "Esci", "Salir"},
		{3, "OK", "OK", "OK", "OK"},
		{4, "Name", "Nom", "Nome", "Nombre"},
		{5, "Passwort", "Mot de passe", "Password", "Contraseña"},
		{6, "Anmelden", "Connexion", "Accedi", "Entrar"},
		// The forgotten password's key is small: one line in every language.
		{7, "Vergessen?", "Oublié ?", "Dimenticata?", "¿Contraseña?"},
		{10, "Benutzername", "Nom d'utilisateur", "Nome utente", "Nombre de usuario"},
		{11, "E-Mail", "E-mail", "E-mail", "Correo"},
		{12, "Passwort", "Mot de passe", "Password", "Contraseña"},
		{13, "Passwort bestätigen", "Confirmation", "Conferma password", "Repetir contraseña"},
		{14, "Meine E-Mail-Adresse anderen Spielern zeigen.", "Montrer mon adresse e-mail aux autres joueurs.", "Mostra il mio indirizzo e-mail agli altri giocatori.", "Mostrar mi correo a los demás jugadores."},
		{15, "Neues Konto", "Inscription", "Registrati", "Registrarse"},
		{22, "Leider", "Désolé", "Spiacenti", "Lo sentimos"},
		{23, "Nachrichten", "Messages", "Messaggi", "Mensajes"},
		{25, "Nachricht", "Message", "Messaggio", "Mensaje"},
		{26, "Freunde", "Amis", "Amici", "Amigos"},
		{27, "News", "Infos", "Notizie", "Noticias"},
		{28, "Freunde", "Amis", "Amici", "Amigos"},
		{30, "Online", "En ligne", "Online", "En línea"},
		{31, "Offline", "Hors ligne", "Offline", "Desconectado"},
		{33, "Einladen", "Inviter", "Invita", "Invitar"},
		{34, "Schreiben", "Écrire", "Scrivi", "Escribir"},
		{35, "Vergleichen", "Comparer", "Confronta", "Comparar"},
		{37, "Hinweis", "Remarque", "Nota", "Nota"},
		{38, "Nachrichten", "Messages", "Messaggi", "Mensajes"},
		{41, "Senden", "Envoyer", "Invia", "Enviar"},
		{42, "E-Mail", "E-mail", "E-mail", "Correo"},
		{43, "Name", "Nom", "Nome", "Nombre"},
		{44, "Passwort", "Mot de passe", "Password", "Contraseña"},
		{45, "Angemeldet bleiben", "Rester connecté", "Ricordami", "Recordarme"},
		{50, "Ändern", "Modifier", "Cambia", "Cambiar"},
		{134, "Profil", "Profil", "Profilo", "Perfil"},
		{154, "Punkte", "Score", "Punti", "Puntos"},
		{155, "Trophäen", "Trophées", "Trofei", "Trofeos"},
		{156, "Neuer Raum", "Nouveau salon", "Nuova stanza", "Nueva sala"},
		{161, "Ja", "Oui", "Sì", "Sí"},
		{162, "Nein", "Non", "No", "No"},
		{170, "%s ist da.", "%s est arrivé.", "%s è arrivato.", "%s ha llegado."},
		{176, "Deine Nachricht wurde gesendet.", "Ton message a été envoyé.", "Il tuo messaggio è stato inviato.", "Tu mensaje se ha enviado."},
		{194, "Die Trophäen von %s auf diesem Gerät gehören zu keinem Konto. Deinem Konto für %s geben?", "Les trophées de %s sur cet appareil n'appartiennent à aucun compte. Les donner au tien pour %s ?", "I trofei di %s su questo dispositivo non appartengono a nessun account. Darli al tuo per %s?", "Los trofeos de %s en este dispositivo no son de ninguna cuenta. ¿Dárselos a la tuya para %s?"},
		{197, "Diesen Raum verlassen?", "Quitter ce salon ?", "Lasciare questa stanza?", "¿Salir de esta sala?"},
		{198, "Den Chat verlassen?", "Quitter le chat ?", "Lasciare la chat?", "¿Salir del chat?"},
		{202, "Willkommen im Raum.", "Bienvenue dans le salon.", "Benvenuto nella stanza.", "Bienvenido a la sala."},
		{209, "Dieses Foto hochladen?", "Envoyer cette photo ?", "Caricare questa foto?", "¿Subir esta foto?"},
		{8, "Gib deinen Benutzernamen ein, dann senden wir dein Passwort an deine E-Mail-Adresse.", "Saisis ton nom d'utilisateur et nous enverrons ton mot de passe à ton adresse e-mail.", "Inserisci il tuo nome utente e invieremo la tua password al tuo indirizzo e-mail.", "Escribe tu nombre de usuario y enviaremos tu contraseña a tu correo."},
		{24, "Du hast %d neue Nachrichten.", "Tu as %d nouveaux messages.", "Hai %d nuovi messaggi.", "Tienes %d mensajes nuevos."},
		{29, "Spielt %s", "Joue à %s", "Gioca a %s", "Juega a %s"},
		{36, "Diesen Freund entfernen?", "Supprimer cet ami ?", "Eliminare questo amico?", "¿Eliminar a este amigo?"},
		{46, "Passwort ändern", "Changer le mot de passe", "Cambia password", "Cambiar contraseña"},
		{47, "Altes Passwort", "Ancien mot de passe", "Vecchia password", "Contraseña actual"},
		{48, "Neues Passwort", "Nouveau mot de passe", "Nuova password", "Contraseña nueva"},
		{49, "Passwort bestätigen", "Confirmer le mot de passe", "Conferma password", "Confirmar contraseña"},
		{135, "Das Netz ist nicht erreichbar. Bitte versuche es später noch einmal.", "Le réseau est injoignable. Réessaie plus tard.", "La rete non è raggiungibile. Riprova più tardi.", "No se puede acceder a la red. Inténtalo más tarde."},
		{136, "Der Server hat nicht rechtzeitig geantwortet.", "Le serveur n'a pas répondu à temps.", "Il server non ha risposto in tempo.", "El servidor no ha respondido a tiempo."},
		{137, "Bitte gib deinen Benutzernamen ein.", "Saisis ton nom d'utilisateur.", "Inserisci il tuo nome utente.", "Escribe tu nombre de usuario."},
		{138, "Bitte gib dein Passwort ein.", "Saisis ton mot de passe.", "Inserisci la tua password.", "Escribe tu contraseña."},
		{139, "Dieser Benutzername ist schon vergeben.", "Ce nom d'utilisateur est déjà pris.", "Questo nome utente è già in uso.", "Este nombre de usuario ya está ocupado."},
		{140, "Benutzername oder Passwort ist falsch.", "Nom d'utilisateur ou mot de passe incorrect.", "Nome utente o password errati.", "El nombre de usuario o la contraseña no son correctos."},
		{141, "Bitte gib deine E-Mail-Adresse ein.", "Saisis ton adresse e-mail.", "Inserisci il tuo indirizzo e-mail.", "Escribe tu correo."},
		{142, "Dieser Spieler ist schon dein Freund.", "Ce joueur est déjà ton ami.", "Questo giocatore è già tuo amico.", "Este jugador ya es tu amigo."},
		{143, "Dieser Spieler ist nicht dein Freund.", "Ce joueur n'est pas ton ami.", "Questo giocatore non è tuo amico.", "Este jugador no es tu amigo."},
		{144, "Du kannst dich nicht selbst als Freund hinzufügen.", "Tu ne peux pas t'ajouter comme ami.", "Non puoi aggiungere te stesso come amico.", "No puedes añadirte como amigo."},
		{145, "Diese Nachricht wurde nicht gefunden.", "Ce message est introuvable.", "Questo messaggio non è stato trovato.", "No se encuentra este mensaje."},
		{147, "Die Passwörter stimmen nicht überein.", "Les mots de passe ne correspondent pas.", "Le password non coincidono.", "Las contraseñas no coinciden."},
		{148, "An", "À", "A", "Para"},
		{149, "Lass uns Freunde sein!", "Soyons amis !", "Diventiamo amici!", "¡Seamos amigos!"},
		{150, "Annehmen", "Accepter", "Accetta", "Aceptar"},
		{151, "Ablehnen", "Refuser", "Rifiuta", "Rechazar"},
		{152, "Bitte gib dein altes Passwort ein.", "Saisis ton ancien mot de passe.", "Inserisci la vecchia password.", "Escribe tu contraseña actual."},
		{153, "Bitte gib ein neues Passwort ein.", "Saisis un nouveau mot de passe.", "Inserisci una nuova password.", "Escribe una contraseña nueva."},
		{157, "Komm und chatte mit mir!", "Viens discuter avec moi !", "Vieni a chattare con me!", "¡Ven a chatear conmigo!"},
		// A name: the same in every language.
		{159, "Vantrel", "Vantrel", "Vantrel", "Vantrel"},
		{158, "%s ist gegangen.", "%s est parti.", "%s se n'è andato.", "%s se ha ido."},
		{160, "Verbindung getrennt (%d).", "Déconnecté (%d).", "Disconnesso (%d).", "Desconectado (%d)."},
		{163, "Einladung von ", "Invitation de ", "Invito da ", "Invitación de "},
		{164, "Einladung", "Invitation", "Invito", "Invitación"},
		{165, "Diesen Spieler bewerten", "Évaluer ce joueur", "Valuta questo giocatore", "Valorar a este jugador"},
		{166, "Freund hinzufügen", "Ajouter un ami", "Aggiungi un amico", "Añadir un amigo"},
		{167, "Ruf", "Réputation", "Reputazione", "Reputación"},
		{168, "Stimme", "vote", "voto", "voto"},
		{169, "Stimmen", "votes", "voti", "votos"},
		{172, "Die Verbindung ist abgebrochen.", "La connexion est perdue.", "Connessione persa.", "Se ha perdido la conexión."},
		{173, "Das ist dein eigener Name. Wähle einen anderen Spieler.", "C'est ton propre nom. Choisis un autre joueur.", "Questo è il tuo nome. Scegli un altro giocatore.", "Ese es tu propio nombre. Elige a otro jugador."},
		{174, "Diesen Spieler gibt es nicht.", "Ce joueur n'existe pas.", "Questo giocatore non esiste.", "Este jugador no existe."},
		{175, "Diese Nachricht löschen?", "Supprimer ce message ?", "Eliminare questo messaggio?", "¿Borrar este mensaje?"},
		{177, "Bitte gib einen Empfänger ein.", "Saisis un destinataire.", "Inserisci un destinatario.", "Escribe un destinatario."},
		{182, "Eine E-Mail-Adresse enthält keine Leerzeichen.", "Une adresse e-mail ne contient pas d'espace.", "Un indirizzo e-mail non contiene spazi.", "Un correo no lleva espacios."},
		{183, "Diese Anfrage ist nicht erlaubt.", "Cette demande n'est pas autorisée.", "Questa richiesta non è consentita.", "Esta solicitud no está permitida."},
		{184, "Dein Passwort wurde an deine E-Mail-Adresse gesendet.", "Ton mot de passe a été envoyé à ton adresse e-mail.", "La tua password è stata inviata al tuo indirizzo e-mail.", "Tu contraseña se ha enviado a tu correo."},
		{185, "Wartet auf Bestätigung", "En attente de confirmation", "In attesa di conferma", "Esperando confirmación"},
		{186, "Bitte schreib eine Nachricht.", "Écris un message.", "Scrivi un messaggio.", "Escribe un mensaje."},
		{187, "Spieleinladung", "Invitation à jouer", "Invito a giocare", "Invitación a jugar"},
		{188, "Verwende in Namen und Passwörtern nur die Buchstaben A-Z, Ziffern und _.", "N'utilise que les lettres A-Z, les chiffres et _ dans les noms et mots de passe.", "Usa solo le lettere A-Z, le cifre e _ in nomi e password.", "Usa solo las letras A-Z, cifras y _ en nombres y contraseñas."},
		{189, "Das neue Passwort ist dasselbe wie das alte.", "Le nouveau mot de passe est identique à l'ancien.", "La nuova password è uguale alla vecchia.", "La contraseña nueva es igual a la actual."},
		{190, "Wähle zuerst einen Freund.", "Choisis d'abord un ami.", "Scegli prima un amico.", "Elige primero a un amigo."},
		{195, "Die Trophäen von %s auf diesem Gerät gehören zu einem anderen Konto. Durch deine für %s ersetzen?", "Les trophées de %s sur cet appareil appartiennent à un autre compte. Les remplacer par les tiens pour %s ?", "I trofei di %s su questo dispositivo appartengono a un altro account. Sostituirli con i tuoi per %s?", "Los trofeos de %s en este dispositivo son de otra cuenta. ¿Cambiarlos por los tuyos para %s?"},
		{196, "Danke für deine Stimme.", "Merci pour ton vote.", "Grazie per il tuo voto.", "Gracias por tu voto."},
		{200, "%s als Freund hinzufügen?", "Ajouter %s comme ami ?", "Aggiungere %s come amico?", "¿Añadir a %s como amigo?"},
		{201, "Ich habe den Hinweis gelesen.", "J'ai lu la notice.", "Ho letto l'avviso.", "He leído el aviso."},
		{203, "Dein Konto ist bereit. Jetzt anmelden?", "Ton compte est prêt. Te connecter maintenant ?", "Il tuo account è pronto. Accedere ora?", "Tu cuenta está lista. ¿Entrar ahora?"},
		{204, "Dieser Raum ist voll.", "Ce salon est plein.", "Questa stanza è piena.", "Esta sala está llena."},
		{205, "Das Bild kann nicht gesendet werden.", "L'image ne peut pas être envoyée.", "L'immagine non può essere inviata.", "No se puede enviar la imagen."},
		{206, "Du hast den Raum verlassen.", "Tu as quitté le salon.", "Hai lasciato la stanza.", "Has salido de la sala."},
		{208, "Dieser Freund ist nicht mehr da.", "Cet ami n'est plus là.", "Questo amico non c'è più.", "Este amigo ya no está."},
		{210, "Benutzt", "Utilisé", "In uso", "En uso"},
		{211, "Gesperrt", "Verrouillé", "Bloccato", "Bloqueado"},
		{212, "Diesen Avatar löschen?", "Supprimer cet avatar ?", "Eliminare questo avatar?", "¿Borrar este avatar?"},
		{213, "Du hast zu viele Avatare. Einen ersetzen?", "Tu as trop d'avatars. En remplacer un ?", "Hai troppi avatar. Sostituirne uno?", "Tienes demasiados avatares. ¿Cambiar uno?"},
		{214, "Einen Avatar ersetzen", "Remplacer un avatar", "Sostituisci un avatar", "Cambiar un avatar"},
		{215, "Diesen Raum gibt es nicht mehr.", "Ce salon n'existe plus.", "Questa stanza non esiste più.", "Esta sala ya no existe."},
	};

	// The country names in German, French, Italian and Spanish, in the order of the English.
	const char* const kCountries[4][83] = {
		{"Vereinigte Staaten", "Argentinien", "Australien", "Österreich", "Belgien", "Botsuana", "Brasilien", "Bulgarien",
			"Zentralafrik. Rep.", "Kamerun", "Kanada", "Chile", "Kolumbien", "Kroatien", "Tschechien", "Dänemark",
			"Dominikan. Rep.", "Finnland", "Frankreich", "Ecuador", "Ägypten", "El Salvador", "Estland", "Deutschland",
			"Griechenland", "Guatemala", "Guinea", "Honduras", "Hongkong", "Ungarn", "Indien", "Indonesien", "Irland",
			"Italien", "Elfenbeinküste", "Jamaika", "Japan", "Jordanien", "Kenia", "Lettland", "Liechtenstein", "Litauen",
			"Luxemburg", "Macau", "Mazedonien", "Madagaskar", "Malaysia", "Mali", "Malta", "Mauritius", "Mexiko", "Moldau",
			"Montenegro", "Niederlande", "Neuseeland", "Nicaragua", "Niger", "Norwegen", "Panama", "Paraguay", "Peru",
			"Philippinen", "Polen", "Portugal", "Puerto Rico", "Rumänien", "Russland", "Amerik.-Samoa", "Senegal",
			"Singapur", "Südafrika", "Spanien", "Slowenien", "Schweden", "Schweiz", "Taiwan", "Thailand", "Türkei",
			"Ver. Arab. Emirate", "Grossbritannien", "Uruguay", "Jungferninseln", "Venezuela"},
		{"États-Unis", "Argentine", "Australie", "Autriche", "Belgique", "Botswana", "Brésil", "Bulgarie", "Centrafrique",
			"Cameroun", "Canada", "Chili", "Colombie", "Croatie", "Tchéquie", "Danemark", "Rép. dominicaine", "Finlande",
			"France", "Équateur", "Égypte", "Salvador", "Estonie", "Allemagne", "Grèce", "Guatemala", "Guinée", "Honduras",
			"Hong Kong", "Hongrie", "Inde", "Indonésie", "Irlande", "Italie", "Côte d'Ivoire", "Jamaïque", "Japon",
			"Jordanie", "Kenya", "Lettonie", "Liechtenstein", "Lituanie", "Luxembourg", "Macao", "Macédoine", "Madagascar",
			"Malaisie", "Mali", "Malte", "Maurice", "Mexique", "Moldavie", "Monténégro", "Pays-Bas", "Nouvelle-Zélande",
			"Nicaragua", "Niger", "Norvège", "Panama", "Paraguay", "Pérou", "Philippines", "Pologne", "Portugal",
			"Porto Rico", "Roumanie", "Russie", "Samoa américaines", "Sénégal", "Singapour", "Afrique du Sud", "Espagne",
			"Slovénie", "Suède", "Suisse", "Taïwan", "Thaïlande", "Turquie", "Émirats arabes unis", "Royaume-Uni",
			"Uruguay", "Îles Vierges", "Venezuela"},
		{"Stati Uniti", "Argentina", "Australia", "Austria", "Belgio", "Botswana", "Brasile", "Bulgaria", "Centrafrica",
			"Camerun", "Canada", "Cile", "Colombia", "Croazia", "Rep. Ceca", "Danimarca", "Rep. Dominicana", "Finlandia",
			"Francia", "Ecuador", "Egitto", "El Salvador", "Estonia", "Germania", "Grecia", "Guatemala", "Guinea", "Honduras",
			"Hong Kong", "Ungheria", "India", "Indonesia", "Irlanda", "Italia", "Costa d'Avorio", "Giamaica", "Giappone",
			"Giordania", "Kenya", "Lettonia", "Liechtenstein", "Lituania", "Lussemburgo", "Macao", "Macedonia", "Madagascar",
			"Malesia", "Mali", "Malta", "Mauritius", "Messico", "Moldavia", "Montenegro", "Paesi Bassi", "Nuova Zelanda",
			"Nicaragua", "Niger", "Norvegia", "Panama", "Paraguay", "Perù", "Filippine", "Polonia", "Portogallo",
			"Porto Rico", "Romania", "Russia", "Samoa Americane", "Senegal", "Singapore", "Sudafrica", "Spagna", "Slovenia",
			"Svezia", "Svizzera", "Taiwan", "Thailandia", "Turchia", "Emirati Arabi Uniti", "Regno Unito", "Uruguay",
			"Isole Vergini", "Venezuela"},
		{"Estados Unidos", "Argentina", "Australia", "Austria", "Bélgica", "Botsuana", "Brasil", "Bulgaria",
			"Rep. Centroafricana", "Camerún", "Canadá", "Chile", "Colombia", "Croacia", "Rep. Checa", "Dinamarca",
			"Rep. Dominicana", "Finlandia", "Francia", "Ecuador", "Egipto", "El Salvador", "Estonia", "Alemania", "Grecia",
			"Guatemala", "Guinea", "Honduras", "Hong Kong", "Hungría", "India", "Indonesia", "Irlanda", "Italia",
			"Costa de Marfil", "Jamaica", "Japón", "Jordania", "Kenia", "Letonia", "Liechtenstein", "Lituania", "Luxemburgo",
			"Macao", "Macedonia", "Madagascar", "Malasia", "Malí", "Malta", "Mauricio", "México", "Moldavia", "Montenegro",
			"Países Bajos", "Nueva Zelanda", "Nicaragua", "Níger", "Noruega", "Panamá", "Paraguay", "Perú", "Filipinas",
			"Polonia", "Portugal", "Puerto Rico", "Rumanía", "Rusia", "Samoa Americana", "Senegal", "Singapur", "Sudáfrica",
			"España", "Eslovenia", "Suecia", "Suiza", "Taiwán", "Tailandia", "Turquía", "Emiratos Árabes", "Reino Unido",
			"Uruguay", "Islas Vírgenes", "Venezuela"},
	};

	std::string LocalText(const std::string& code, int id)
	{
		if (code == "EN")
			return EnglishText(id);
		if (id >= 51 && id <= 133)
			return kCountries[code == "DE" ? 0 : code == "FR" ? 1 : code == "IT" ? 2 : 3][id - 51];
		for (const Translation& t : kTranslations)
			if (t.id == id)
				return code == "DE" ? t.de : code == "FR" ? t.fr : code == "IT" ? t.it : t.sp;
		return EnglishText(id) + " (" + code + ")";
	}

	bool WriteTexts(const fs::path& dir, int& files, std::string& error)
	{
		TavnetPackWriter pack;
		for (const char* stem : {"EN", "DE", "FR", "IT", "SP"})
		{
			tavnet::TavnetStringWriter w;
			const std::string code = stem;
			for (int id = 0; id <= tavnet::StringManager::kMaxId; ++id)
				w.Add(LocalText(code, id));
			if (!Pack(pack, code + ".off", w.BuildOffsets(), error) || !Pack(pack, code + ".bin", w.BuildTexts(), error))
				return false;
		}
		++files;
		return tavnet::WriteBytesFile((dir / "tvn_str.pak").string(), pack.Build(), error);
	}
}

bool WriteDemoTavnet(const fs::path& dataDir, int& files, std::string& error)
{
	const fs::path dir = dataDir / "tavnet";
	const std::string config = tavnet::BuildTavnetConfig({{"VGI", "1027"},
		{"QuorbixURL", "http://127.0.0.1:" + std::to_string(StandinServer::kDefaultPort) + "/tavnet/api.php"},
		{"QBPHPVerNo", "1.0"}, {"ChatServer", "127.0.0.1:15222"}, {"ChatDomian", "localhost"},
		{"ChatRoomDomian", "conference.localhost"}, {"CAFile", "data/tavnet/chat-ca.pem"}});
	if (!tavnet::WriteBytesFile((dir / "oconf.bar").string(), Bytes(config.begin(), config.end()), error))
		return false;
	++files;
	if (!WriteFonts(dir, files, error) || !WriteTexts(dir, files, error))
		return false;
	TavnetPackWriter res;
	if (!WriteBackground(res, error) || !WriteMenu(res, error) || !WriteFlags(res, error) || !WriteTextBox(res, error)
		|| !WriteEvaluate(res, error))
		return false;
	++files;
	return tavnet::WriteBytesFile((dir / "tvn_res.pak").string(), res.Build(), error);
}
