#include "FaceGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace
{
	const char* FacePath(GlyphFace face)
	{
		switch (face)
		{
		case GlyphFace::CondensedBold:
		case GlyphFace::CondensedHeavy: return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
		case GlyphFace::Condensed: return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
		default: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
		}
	}

	const char* FacePackage(GlyphFace face)
	{
		return face == GlyphFace::Bold ? "fonts-dejavu-core" : "fonts-dejavu-extra";
	}

	FT_Face OpenFace(GlyphFace face, std::string& error)
	{
		static FT_Library library = nullptr;
		static FT_Face faces[3] = {nullptr, nullptr, nullptr};
		FT_Face& f = faces[face == GlyphFace::CondensedBold || face == GlyphFace::CondensedHeavy ? 0 : face == GlyphFace::Bold ? 1 : 2];
		if (f)
			return f;
		if (!library && FT_Init_FreeType(&library) != 0)
		{
			library = nullptr;
			error = "cannot start FreeType for the fonts";
			return nullptr;
		}
		if (FT_New_Face(library, FacePath(face), 0, &f) != 0)
		{
			f = nullptr;
			error = std::string("cannot open the font face ") + FacePath(face) + " (Debian package " + FacePackage(face)
				+ ", which tools/setup.sh installs)";
		}
		return f;
	}

	//! The capitals' height as a share of the em square.
	double CapShare(FT_Face f)
	{
		const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
		if (os2 && os2->version >= 2 && os2->sCapHeight > 0 && f->units_per_EM > 0)
			return (double)os2->sCapHeight / f->units_per_EM;
		return 0.729;
	}

	struct Placed
	{
		int x, y; // the bitmap's top-left, from the pen's start on the baseline (y down)
		int w, h, pitch;
		std::vector<std::uint8_t> pixels;
	};

	//! The text's glyphs at a pixel size, placed along the baseline; false when one fails.
	bool Lay(FT_Face f, const std::wstring& text, FT_UInt width, FT_UInt height, FT_Pos shiftX, FT_Pos shiftY,
			std::vector<Placed>& out, FT_Pos embolden = 0)
	{
		out.clear();
		if (FT_Set_Pixel_Sizes(f, width, height) != 0)
			return false;
		int pen = 0;
		for (wchar_t c : text)
		{
			// Light hinting sets the strokes on whole rows and leaves their widths alone,
			// which keeps the condensed shapes.
			if (FT_Load_Char(f, (FT_ULong)c, FT_LOAD_NO_BITMAP | (embolden > 0 ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_LIGHT)) != 0
					|| f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
				return false;
			if (embolden > 0)
				FT_Outline_EmboldenXY(&f->glyph->outline, embolden, 0);
			FT_Outline_Translate(&f->glyph->outline, shiftX, shiftY);
			if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0)
				return false;
			const FT_Bitmap& bm = f->glyph->bitmap;
			Placed p{pen + f->glyph->bitmap_left, -f->glyph->bitmap_top, (int)bm.width, (int)bm.rows, std::abs(bm.pitch), {}};
			p.pixels.assign(bm.buffer, bm.buffer + (std::size_t)p.pitch * bm.rows);
			out.push_back(std::move(p));
			pen += (int)((f->glyph->advance.x + 32) >> 6);
		}
		return true;
	}
}

namespace
{
	//! The plain capital under an accented one, or the character itself.
	wchar_t BaseLetter(wchar_t c)
	{
		static const wchar_t kBases[] = L"AAAAAA\u00C6CEEEEIIII\u00D0NOOOOO\u00D7\u00D8UUUUY";
		if (c >= 0x00C0 && c <= 0x00DD)
			return kBases[c - 0x00C0];
		return c == 0x0178 ? L'Y' : c;
	}

	enum class Mark
	{
		Dots,   //!< the diaeresis
		Stroke, //!< acute, grave, circumflex and tilde: thin lines
		Other,  //!< the ring
	};

	Mark MarkOf(wchar_t c)
	{
		if (c == 0x00C4 || c == 0x00CB || c == 0x00CF || c == 0x00D6 || c == 0x00DC || c == 0x0178)
			return Mark::Dots;
		return c == 0x00C5 ? Mark::Other : Mark::Stroke;
	}

	//! The drawn accent over a capital: 0 grave, 1 acute, 2 circumflex, 3 tilde, -1 none.
	int StrokeShape(wchar_t c)
	{
		switch (c)
		{
		case 0x00C0: case 0x00C8: case 0x00CC: case 0x00D2: case 0x00D9:
			return 0;
		case 0x00C1: case 0x00C9: case 0x00CD: case 0x00D3: case 0x00DA: case 0x00DD:
			return 1;
		case 0x00C2: case 0x00CA: case 0x00CE: case 0x00D4: case 0x00DB:
			return 2;
		case 0x00C3: case 0x00D1: case 0x00D5:
			return 3;
		default:
			return -1;
		}
	}

	//! The accents drawn anew, in cells two rows tall: squeezed into a few texels, the face's
	//! grave, acute and circumflex came out as one dash ("À" read "Á" and "Â"). Each is a
	//! stroke a cell thick, three cells wide, and a tilde four over a letter that holds them
	//! (three over a narrow one): four cells wide, a grave or an acute lay twice as wide as
	//! tall and read as a bar over the question bars' letters ("MONTON", "NUMERO"), and a
	//! circumflex as two dots ("PRËT"). A null for the marks the face keeps.
	const char* const* StrokePattern(wchar_t c, int letterCells)
	{
		static const char* const kWideTilde[] = {".XX.X", "X.XX.", nullptr};
		static const char* const kShapes[][3] = {
			{"XX.", ".XX", nullptr},   // grave
			{".XX", "XX.", nullptr},   // acute
			{".X.", "X.X", nullptr},   // circumflex
			{".X.X", "X.X.", nullptr}, // tilde, over a narrow letter
		};
		const int shape = StrokeShape(c);
		if (shape < 0)
			return nullptr;
		return letterCells >= 4 && shape == 3 ? kWideTilde : kShapes[shape];
	}

	//! Adds blank columns to a glyph's bitmap, before on its left and after on its right.
	void Pad(Placed& p, int before, int after)
	{
		if (before <= 0 && after <= 0)
			return;
		const int w = p.w + before + after;
		std::vector<std::uint8_t> wider((std::size_t)(p.h * w), 0);
		for (int r = 0; r < p.h; ++r)
			std::copy_n(p.pixels.begin() + (std::ptrdiff_t)(r * p.pitch), p.w, wider.begin() + (std::ptrdiff_t)(r * w + before));
		p.pixels.swap(wider);
		p.x -= before;
		p.w = p.pitch = w;
	}

	//! Widens a glyph's bitmap to at least w columns, the ink in the middle.
	//! Cuts the glyph's columns to those its ink stands in (none cut when it has no ink).
	void TrimToInk(Placed& p)
	{
		int l0 = p.w, l1 = -1;
		for (int r = 0; r < p.h; ++r)
			for (int x = 0; x < p.w; ++x)
				if (p.pixels[(std::size_t)(r * p.pitch + x)])
					l0 = std::min(l0, x), l1 = std::max(l1, x);
		if (l0 > l1 || (l0 == 0 && l1 == p.w - 1))
			return;
		const int w = l1 - l0 + 1;
		std::vector<std::uint8_t> narrower((std::size_t)(p.h * w), 0);
		for (int r = 0; r < p.h; ++r)
			std::copy_n(p.pixels.begin() + (std::ptrdiff_t)(r * p.pitch + l0), w, narrower.begin() + (std::ptrdiff_t)(r * w));
		p.pixels.swap(narrower);
		p.x += l0;
		p.w = p.pitch = w;
	}

	void Widen(Placed& p, int w)
	{
		if (w > p.w)
			Pad(p, (w - p.w) / 2, w - p.w - (w - p.w) / 2);
	}

	//! The middle across (in columns, a pixel's centre at its index and a half) of the ink
	//! of rows r0 to r1 - 1, or otherwise when they hold none.
	double InkMiddle(const Placed& p, int r0, int r1, double otherwise)
	{
		double sum = 0.0, at = 0.0;
		for (int r = r0; r < r1; ++r)
			for (int x = 0; x < p.w; ++x)
			{
				const int v = p.pixels[(std::size_t)(r * p.pitch + x)];
				sum += v, at += v * (x + 0.5);
			}
		return sum > 0.0 ? at / sum : otherwise;
	}

	//! The box of a letter's texels at threshold or more, from row first down to the
	//! baseline; false when it has none.
	bool LetterBox(const Placed& p, int threshold, int first, int& x0, int& x1, int& y0, int& y1)
	{
		const int base = std::clamp(-p.y, 0, p.h);
		x0 = p.w, x1 = -1, y0 = base, y1 = -1;
		for (int r = first; r < base; ++r)
			for (int x = 0; x < p.w; ++x)
				if (p.pixels[(std::size_t)(r * p.pitch + x)] >= threshold)
					x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, r), y1 = std::max(y1, r);
		return x0 <= x1 && y0 <= y1;
	}

	//! Q's tail and Ç's cedilla drawn anew, two cells tall: the face's, a texel or two of
	//! faint coverage where the fonts are drawn smallest, blurred away ("Q" read "O", "Ç"
	//! read "C"). The tail steps right and down across the bowl's foot; the cedilla hangs
	//! from the middle and turns left. Where `crossing`, the tail starts a cell higher,
	//! inside the bowl: where a texel is half a pixel (the editor's tabs), the part under the
	//! bowl fell on one row of pixels and Q stood two pixels from O.
	void PlainTail(Placed& p, wchar_t c, int cell, bool crossing)
	{
		static const char* const kTail[] = {"XX.", ".XX"};
		static const char* const kCedilla[] = {".X", "XX"};
		const bool tail = c == L'Q';
		const char* const* pattern = tail ? kTail : kCedilla;
		const int cols = (int)std::strlen(pattern[0]), wide = cols * cell;
		const int base = std::clamp(-p.y, 0, p.h); // the first row under the baseline
		Widen(p, wide);
		// The tail crosses the bowl's last row from its middle and runs out right, a cell
		// under the baseline; the cedilla hangs two cells from the middle.
		const int top = tail ? std::max(0, base - cell) : base;
		p.h = top + 2 * cell;
		p.pixels.resize((std::size_t)(p.h * p.pitch), 0);
		std::fill(p.pixels.begin() + (std::ptrdiff_t)(base * p.pitch), p.pixels.end(), 0);
		const int left = std::clamp((int)std::lround(p.w / 2.0 - (tail ? 0.0 : cell)), 0, p.w - wide);
		for (int r = 0; r < 2 * cell; ++r)
			for (int x = left; x < left + wide; ++x)
				if (pattern[r / cell][(x - left) / cell] == 'X')
					p.pixels[(std::size_t)((top + r) * p.pitch + x)] = 255;
		// The tail's first cell reaches a cell up, into the bowl's counter.
		if (tail && crossing)
			for (int r = std::max(0, top - cell); r < top; ++r)
				for (int x = left; x < left + cell; ++x)
					p.pixels[(std::size_t)(r * p.pitch + x)] = 255;
	}

	//! D's stem, at least a cell wide, and its square corners at full ink: blurred at the
	//! smallest sizes, D showed O's round shape ("DOS" read "OOS").
	void SquareD(Placed& p, int cell)
	{
		int x0, x1, y0, y1;
		if (!LetterBox(p, 128, 0, x0, x1, y0, y1))
			return;
		int stem = 0;
		while (x0 + stem < p.w && p.pixels[(std::size_t)(((y0 + y1) / 2) * p.pitch + x0 + stem)] >= 128)
			++stem;
		// At least a cell, or a third of a narrow D (the thin face's).
		stem = std::max(std::min(cell, std::max(1, (x1 - x0 + 1) / 3)), stem);
		for (int r = y0; r <= y1; ++r)
			for (int x = x0; x < std::min(p.w, x0 + 2 * stem); ++x)
				if (x < x0 + stem || r <= y0 + stem || r >= y1 - stem)
					p.pixels[(std::size_t)(r * p.pitch + x)] = 255;
	}

	//! Lays text out, condensed across from `width` until its ink fits boxWidth (hinting may
	//! leave a pixel more); x0 and x1 the ink's span. False when a glyph cannot be laid.
	bool LayWithin(FT_Face f, const std::wstring& text, FT_UInt& width, FT_UInt height, FT_Pos sx, FT_Pos sy,
			int boxWidth, FT_Pos embolden, std::vector<Placed>& glyphs, int& x0, int& x1)
	{
		for (int attempt = 0; attempt < 8; ++attempt)
		{
			if (!Lay(f, text, width, height, sx, sy, glyphs, embolden))
				return false;
			x0 = 1 << 20, x1 = -(1 << 20);
			for (const Placed& p : glyphs)
				if (p.w > 0)
					x0 = std::min(x0, p.x), x1 = std::max(x1, p.x + p.w);
			if (x1 <= x0 || x1 - x0 <= boxWidth || width <= 1)
				break;
			const int narrower = (int)std::floor(width * (double)boxWidth / (x1 - x0)) - (attempt > 2 ? 1 : 0);
			width = (FT_UInt)std::max(1, narrower);
		}
		return true;
	}

	//! B's three bars and G's spur at full ink, a cell thick: blurred where the fonts are
	//! drawn smallest, B showed D's open middle and R's open foot, and G read C. In a G or
	//! an S of a few cells, the top's end turns down at full ink over the cell under the top:
	//! faint there, G showed 6's open top over a bar in its lower half ("GLASSES" read
	//! "6LASSES") and S 5's. Where `turnedS`, an S's top end turns down whatever its height
	//! (the title font's, six cells tall, read 5 on the tutorial's banner).
	void PlainBars(Placed& p, wchar_t c, int cell, bool turnedS)
	{
		int x0, x1, y0, y1;
		if (!LetterBox(p, 128, 0, x0, x1, y0, y1) || y1 - y0 + 1 < 3 * cell)
			return;
		const auto fill = [&](int fx0, int fx1, int fy0, int fy1) {
			for (int r = std::max(0, fy0); r <= std::min(p.h - 1, fy1); ++r)
				for (int x = std::max(0, fx0); x <= std::min(p.w - 1, fx1); ++x)
					p.pixels[(std::size_t)(r * p.pitch + x)] = 255;
		};
		const int mid = (y0 + y1 + 1) / 2 - cell / 2;
		const bool few = y1 - y0 + 1 < 6 * cell;
		if ((few && c != L'B') || (turnedS && c == L'S'))
			fill(x1 - cell + 1, x1, y0 + cell / 2, y0 + cell);
		if (c == L'S')
			return;
		if (c == L'B')
		{
			// The waist where the face joins its two bowls: the middle row of the most ink
			// across the letter's middle third.
			int waist = mid, most = -1;
			for (int r = y0 + (y1 - y0) / 3; r <= y1 - (y1 - y0) / 3; ++r)
			{
				int sum = 0;
				for (int x = x0; x <= x1; ++x)
					sum += p.pixels[(std::size_t)(r * p.pitch + x)];
				if (sum > most)
					most = sum, waist = r;
			}
			fill(x0, x1 - cell, y0, y0 + cell - 1);
			fill(x0, x1 - cell, waist - (cell - 1) / 2, waist + cell / 2);
			fill(x0, x1 - cell, y1 - cell + 1, y1);
		}
		else
		{
			// Under the top's end a blank stays down to the bar.
			if (few)
			{
				for (int r = y0 + cell + 1; r < mid; ++r)
					for (int x = x1 - cell + 1; x <= x1; ++x)
						p.pixels[(std::size_t)(r * p.pitch + x)] = 0;
			}
			fill((x0 + x1 + 1) / 2, x1, mid, mid + cell - 1);
			fill(x1 - cell + 1, x1, mid, y1 - cell);
		}
	}

	//! T's bar at full ink over a cell under its top row: in the cards' font at 0.7 the
	//! face's stood a pixel either side of I's stem over a faint row, and T read as I.
	void HeavyT(Placed& p, int cell)
	{
		int x0, x1, y0, y1;
		if (!LetterBox(p, 128, 0, x0, x1, y0, y1))
			return;
		for (int r = y0 + 1; r <= std::min(y1, y0 + cell); ++r)
			for (int x = x0; x <= x1; ++x)
				if (p.pixels[(std::size_t)(y0 * p.pitch + x)] >= 128)
					p.pixels[(std::size_t)(r * p.pitch + x)] = 255;
	}

	//! E's and L's foot a texel longer than the face draws it: at the smallest sizes its
	//! two ends past the stem, a pixel each, were all that told E from F and L from I. Where
	//! `thick`, the row over the foot takes a half-inked row more: on the editor's tabs, where
	//! a texel is about half a pixel, the foot fell on one row of pixels and E still stood
	//! two pixels from F (at full ink, the read-back took the questions' "IS" for "1S").
	void LongFoot(Placed& p, bool thick)
	{
		int x0, x1, y0, y1;
		if (!LetterBox(p, 128, 0, x0, x1, y0, y1))
			return;
		int end = -1;
		for (int x = 0; x < p.w; ++x)
			if (p.pixels[(std::size_t)(y1 * p.pitch + x)] >= 128)
				end = x;
		Pad(p, 0, end + 1 >= p.w ? 1 : 0);
		int top = y1;
		for (int r = y1; r >= y0 && p.pixels[(std::size_t)(r * p.pitch + end)] >= 128; --r)
		{
			p.pixels[(std::size_t)(r * p.pitch + end + 1)] = p.pixels[(std::size_t)(r * p.pitch + end)];
			top = r;
		}
		if (thick && top > y0)
			for (int x = 0; x < p.w; ++x)
				if (p.pixels[(std::size_t)(top * p.pitch + x)] >= 128)
				{
					std::uint8_t& v = p.pixels[(std::size_t)((top - 1) * p.pitch + x)];
					v = std::max<std::uint8_t>(v, 128);
				}
	}

	//! O's (and Q's) corners cleared, a cell deep from the box of its ink over a quarter, and
	//! its top and bottom between them at full ink, a cell thick: blurred at the smallest
	//! sizes, O filled out to D's square corners and its top faded to U's open one.
	void RoundO(Placed& p, int cell, int capTop, bool tail, bool accented)
	{
		const int base = std::clamp(-p.y, 0, p.h);
		// The letter's rows: under the accent, if any, above the baseline.
		int top = 0;
		bool inked = false;
		for (int r = 0; accented && r < base; ++r)
		{
			int peak = 0;
			for (int x = 0; x < p.w; ++x)
				peak = std::max<int>(peak, p.pixels[(std::size_t)(r * p.pitch + x)]);
			if (peak <= 32 && inked)
				top = r + 1; // a blank row under an accent: the letter starts below it
			inked = inked || peak > 32;
		}
		// The face's overshoot, a row of faint coverage over the capitals' top and under the
		// baseline, folded into the rows inside: O stood a row taller than D and was told
		// from it by that row alone.
		const int capRow = capTop - p.y;
		const auto fold = [&](int from, int into) {
			for (int x = 0; x < p.w; ++x)
			{
				std::uint8_t& v = p.pixels[(std::size_t)(from * p.pitch + x)];
				std::uint8_t& w = p.pixels[(std::size_t)(into * p.pitch + x)];
				w = std::max(v, w);
				v = 0;
			}
		};
		for (int r = top; r < capRow && capRow < base; ++r)
			fold(r, capRow);
		for (int r = base; !tail && r < p.h && base > 0; ++r)
			fold(r, base - 1);
		int x0, x1, y0, y1;
		if (!LetterBox(p, 64, top, x0, x1, y0, y1) || y1 - y0 + 1 < 3 * cell)
			return;
		// A narrow O (the thin face's) keeps the most of its few columns.
		const int round = std::min(cell + 1, std::max(1, (x1 - x0 + 3) / 3));
		for (int r = y0; r <= y1; ++r)
			for (int x = x0; x <= x1; ++x)
			{
				const int side = std::min(x - x0, x1 - x), end = std::min(r - y0, y1 - r);
				std::uint8_t& v = p.pixels[(std::size_t)(r * p.pitch + x)];
				if (side + end < round && v < 128)
					v = 0;
				else if (end < cell && side >= cell)
					v = 255;
			}
	}

	//! Sets an accent apart from its letter and makes it plain at a few pixels: the face's
	//! hinting may set them on neighbouring rows, which filtering then joins, and leaves the
	//! accent a row or two of faint coverage, which filtering wipes out. The accent keeps
	//! gapRows clear rows (at least one) above the letter, stands at least minRows rows tall
	//! (stretched) and, where maxRows is not 0, at most maxRows (squeezed, each row the
	//! strongest of those it takes), and its strongest texel is full ink. A grave, acute,
	//! circumflex or tilde is drawn anew in cells (StrokePattern), an acute in three steps
	//! where slantAcute is set; the two dots become two solid squares with a blank at least
	//! as wide between them: the face's dots, a pixel or two apart, run into one.
	void PlainAccent(Placed& p, int letterTop, int minRows, int gapRows, int maxRows, wchar_t c, int cell, bool slantAcute,
			bool stemAccent, bool slantGrave = false)
	{
		const Mark mark = MarkOf(c);
		const int k = letterTop - p.y; // the letter's first row in the bitmap
		if (k < 1 || k >= p.h)
			return;
		auto rowPeak = [&](int r) {
			int peak = 0;
			for (int x = 0; x < p.w; ++x)
				peak = std::max<int>(peak, p.pixels[(std::size_t)(r * p.pitch + x)]);
			return peak;
		};
		int a0 = -1, a1 = -1, peak = 0;
		for (int r = 0; r < k; ++r)
			if (rowPeak(r) > 32)
			{
				a0 = a0 < 0 ? r : a0;
				a1 = r;
				peak = std::max(peak, rowPeak(r));
			}
		if (a0 < 0)
			return;
		const int rows = a1 - a0 + 1;
		int tall = std::max(rows, minRows);
		if (maxRows > 0)
			tall = std::min(tall, std::max(maxRows, 1));
		// Where the height is capped, the dots stand no taller than asked for: square.
		if (maxRows > 0 && mark == Mark::Dots)
			tall = std::min(tall, std::max(minRows, 1));
		// A drawn accent: two cells tall, over the middle of the face's own; where its height
		// is capped, its cells are flatter, as wide. Capped at an odd height under two cells,
		// a grave, an acute or a tilde takes that height (a tilde's upper cell a row taller;
		// the others drawn below): in two one-row cells, where a texel is a pixel, it blurred
		// into a blot. A circumflex takes a row more there: in three rows, four texels
		// across, the most its height leaves it, its feet faded or its apex filled.
		cell = std::max(1, cell);
		const bool odd = maxRows > 0 && maxRows % 2 && maxRows < 2 * cell, hat = StrokeShape(c) == 2;
		const int cellRows = maxRows > 0 ? std::clamp((maxRows + (odd && hat ? 1 : 0)) / 2, 1, cell) : cell;
		const char* const* pattern = StrokePattern(c, p.w / cell);
		double centre = p.w / 2.0;
		if (pattern)
		{
			tall = odd && !hat ? maxRows : 2 * cellRows;
			centre = InkMiddle(p, a0, a1 + 1, centre);
		}
		// A row that the accent only grazes counts as touching the letter. Where its height is
		// capped (lines set close), the accent keeps only the blank asked for, not the face's
		// wider one, so that the room over the letter holds the accent and a blank row under
		// the line above.
		const int faceGap = maxRows > 0 ? 0 : a1 + 1 < k && rowPeak(k - 1) <= 48 ? k - 1 - a1 : 0;
		const int gap = std::max({1, gapRows, faceGap});
		const int h = tall + gap + (p.h - k);
		std::vector<std::uint8_t> pixels((std::size_t)h * p.pitch, 0);
		for (int r = 0; r < tall; ++r)
		{
			const int from = a0 + r * rows / tall, to = std::max(from + 1, a0 + (r + 1) * rows / tall);
			for (int x = 0; x < p.w; ++x)
			{
				int v = 0;
				for (int f = from; f < to; ++f)
					v = std::max(v, p.pixels[(std::size_t)(f * p.pitch + x)] * 255 / peak);
				pixels[(std::size_t)(r * p.pitch + x)] = (std::uint8_t)std::min(255, v * 3 / 2);
			}
		}
		std::copy(p.pixels.begin() + (std::ptrdiff_t)(k * p.pitch), p.pixels.end(),
			pixels.begin() + (std::ptrdiff_t)((tall + gap) * p.pitch));
		p.pixels.swap(pixels);
		p.y += k - (tall + gap);
		p.h = h;
		if (pattern && stemAccent && BaseLetter(c) == L'I' && (StrokeShape(c) == 0 || StrokeShape(c) == 1))
		{
			// A grave or an acute in the pattern's cells, centred over I's stem: over the face's
			// accent, which leans right, the stem stood at the glyph's left end and the glyph's
			// blank after it grew by the accent's two texels past it (the coach's bubble wrote
			// "DIFÍ CIL"). The columns the face's own accent reached past the stem go.
			int x0 = p.w, x1 = -1;
			for (int r = tall + gap; r < p.h; ++r)
				for (int x = 0; x < p.w; ++x)
					if (p.pixels[(std::size_t)(r * p.pitch + x)] >= 128)
						x0 = std::min(x0, x), x1 = std::max(x1, x);
			if (x0 <= x1)
			{
				const int cols = (int)std::strlen(pattern[0]), wide = cols * cell;
				const int left = x0 - (wide - (x1 - x0 + 1)) / 2;
				// Room for the accent on either side of the stem.
				const int before = std::max(0, -left), after = std::max(0, left + wide - p.w);
				Pad(p, before, after);
				for (int r = 0; r < tall; ++r)
					for (int x = 0; x < p.w; ++x)
					{
						const int col = (x - left - before) / cell;
						const bool on = x >= left + before && col < cols && pattern[r / cellRows][col] == 'X';
						p.pixels[(std::size_t)(r * p.pitch + x)] = on ? 255 : 0;
					}
				TrimToInk(p);
				return;
			}
		}
		if (pattern)
		{
			// A grave or an acute over a letter narrower than the pattern's cells but as wide
			// as its columns: the columns narrow to fit it (widened, the letter moved the pen
			// on further than its plain form, and the narrow face wrote "CÉ RÉBRALE"). I keeps
			// the cells, and so do a circumflex and a tilde: a texel across, their strokes fade.
			const int cols = (int)std::strlen(pattern[0]), shape = StrokeShape(c);
			if (tall % 2 && shape <= 1)
			{
				// Three rows: strokes two texels wide stepping a texel, four across (in cells of
				// two, six across, it lay as a bar; in strokes a texel wide, it blurred).
				const int wide = 4, before = p.w;
				Widen(p, wide);
				centre += (p.w - before) / 2;
				const int left = std::clamp((int)std::lround(centre - wide / 2.0), 0, p.w - wide);
				for (int r = 0; r < tall; ++r)
					for (int x = 0; x < p.w; ++x)
					{
						const int k = x - left;
						const bool on = shape == 0 ? k == r || k == r + 1 : k == wide - 1 - r || k == wide - 2 - r;
						p.pixels[(std::size_t)(r * p.pitch + x)] = on ? 255 : 0;
					}
				return;
			}
			const int across = (shape == 0 || shape == 1) && BaseLetter(c) != L'I' && p.w >= cols && p.w < cols * cell
					? p.w / cols : cell;
			const int wide = cols * across, before = p.w;
			Widen(p, wide);
			centre += (p.w - before) / 2;
			int left = std::clamp((int)std::lround(centre - wide / 2.0), 0, p.w - wide);
			// A grave leaning a texel left, where the acute leans right: over a narrow letter
			// the two stood on the same lower cell, their upper cells two texels apart, and
			// blurred into one mark on the main menu's buttons ("È" read "É").
			if (slantGrave && shape == 0)
				left = std::clamp(left - 1, 0, p.w - wide);
			if (slantAcute && shape == 1)
			{
				// An acute in three steps, its upper cell a cell and a half wide, its lower one's
				// rows a texel apart, leaning a texel right, as a typeface's does: in two, where
				// a texel is about a pixel, the lower cell filtered into a flat dash. A narrow
				// letter's, in one-texel cells, keeps its two steps and only leans: its upper
				// cell a texel wide faded.
				left = std::clamp(left + 1, 0, p.w - wide);
				for (int r = 0; r < tall; ++r)
				{
					const bool upper = r < tall / 2, middle = !upper && r < tall / 2 + std::max(1, tall / 4);
					const int stroke = upper ? std::max(2, across + across / 2) : 2 * across;
					const int x0 = left + (upper ? wide - stroke : middle ? across / 2 : 0);
					for (int x = 0; x < p.w; ++x)
						p.pixels[(std::size_t)(r * p.pitch + x)] = x >= x0 && x < x0 + stroke ? 255 : 0;
				}
				return;
			}
			for (int r = 0; r < tall; ++r)
				for (int x = 0; x < p.w; ++x)
				{
					const int col = (x - left) / across;
					const bool on = x >= left && col < cols && pattern[r * 2 / tall][col] == 'X';
					p.pixels[(std::size_t)(r * p.pitch + x)] = on ? 255 : 0;
				}
			return;
		}
		if (mark != Mark::Dots)
			return;
		// The dots' columns (ink over a quarter).
		int c0 = -1, c1 = -1;
		for (int x = 0; x < p.w; ++x)
			for (int r = 0; r < tall; ++r)
				if (p.pixels[(std::size_t)(r * p.pitch + x)] > 64)
				{
					c0 = c0 < 0 ? x : c0;
					c1 = x;
				}
		if (c0 < 0)
			return;
		int dot = std::max(2, (c1 - c0 + 1) / 3), span = std::max(c1 - c0 + 1, 3 * dot);
		// Drawn in cells: each dot a texel wider than a cell, and as far apart, so that
		// where a texel is half a pixel, filtering still shows each at full ink and the
		// blank between them dark.
		if (cell > 1)
		{
			dot = std::max(dot, cell + 1);
			span = std::max(span, 3 * dot);
		}
		if (span > p.w)
		{
			// Wider than the letter (an I): the glyph grows by the blank the dots need.
			const int before = p.w;
			Widen(p, span);
			c0 += (p.w - before) / 2, c1 += (p.w - before) / 2;
		}
		const int left = std::clamp((c0 + c1 + 1 - span) / 2, 0, p.w - span);
		for (int r = 0; r < tall; ++r)
			for (int x = 0; x < p.w; ++x)
			{
				const bool on = (x >= left && x < left + dot) || (x >= left + span - dot && x < left + span);
				p.pixels[(std::size_t)(r * p.pitch + x)] = on ? 255 : 0;
			}
	}
}

namespace
{
	//! The columns s0 to s1 of J's stem: the rightmost run at half ink or more in its
	//! middle row; false when the row holds none.
	bool StemOfJ(const Placed& p, int& s0, int& s1)
	{
		const int middle = p.h / 2;
		s0 = s1 = -1;
		for (int x = p.w - 1; x >= 0; --x)
			if (p.pixels[(std::size_t)(middle * p.pitch + x)] >= 128)
			{
				s1 = s1 < 0 ? x : s1;
				s0 = x;
			}
			else if (s1 >= 0)
				break;
		return s0 >= 0;
	}

	//! Draws the raised J's foot anew over its last `rows` rows: squeezed onto the baseline at
	//! a few pixels, the face's hook fades to a smudge beside the stem and J reads as I. The
	//! stem (the columns of the letter's middle row at half ink or more) runs down to the
	//! baseline, where a bar runs left from it, its left end, as wide as the stem (two texels
	//! at least), turned up tipRows rows a texel from the stem: the hook (a texel wide, it
	//! blurred into the bar and J read I; apart from the bar, it stood a dot, and "JOUR" read
	//! ".IOUR"). Where `closed`, the tip runs on to the stem: a texel's counter between them,
	//! where a texel is under a pixel, filtered into a column darker than a light ground, and
	//! the help sheet's "EMPUJA" read "EMPU.IA".
	void DrawHook(Placed& p, int rows, int tipRows, bool closed)
	{
		const int bottom = p.h - 1;
		// A tip as tall as the rows asked for takes a row more, the bar's.
		rows = std::min(std::max(rows, tipRows + 1), p.h / 2);
		if (rows < 2 || p.w <= 0)
			return;
		int s0, s1;
		if (!StemOfJ(p, s0, s1))
			return;
		const int stem = s1 - s0 + 1, tipWidth = std::max(2, stem), reach = tipWidth + 1;
		// Room on the left for the hook.
		const int extra = std::max(0, reach - s0);
		Pad(p, extra, 0);
		s0 += extra, s1 += extra;
		const int left = s0 - reach;
		for (int r = bottom - rows + 1; r <= bottom; ++r)
			for (int x = 0; x < p.w; ++x)
			{
				const bool inStem = x >= s0 && x <= s1 && r < bottom;
				const bool bar = r == bottom && x > left && x <= s1;
				const bool tip = r >= bottom - tipRows && r < bottom && x >= left && x < (closed ? s0 : left + tipWidth);
				std::uint8_t& v = p.pixels[(std::size_t)(r * p.pitch + x)];
				v = inStem || bar || tip ? 255 : x > s1 ? v : 0;
			}
	}

	//! A (under its accent, if any), R or 8 drawn anew over the capitals' rows in whole
	//! texels, strokes two texels wide round counters two texels across, no wider than the
	//! face's: the face's left A's counter a texel's notch over its bar, R's a texel beside its
	//! stem and 8's upper bowl a texel, and filtered between two pixels they filled to a slab
	//! (the bonus games, a texel about a pixel, and the coach's bubble, two thirds of one).
	//! Capitals up to eleven texels tall take shapes of nine rows (A and 8), taller ones of
	//! thirteen (A and R); A keeps a narrow apex, 8 a narrower waist.
	void SquareCounters(Placed& p, wchar_t c, int capTop, bool accented)
	{
		static const char* const kA[] = {"..##..", ".####.", ".#..#.", "##..##", "##..##", "######", "##..##", "##..##",
			"##..##"};
		static const char* const k8[] = {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", "##..##",
			".####."};
		static const char* const kTallA[] = {"...##...", "..####..", "..####..", ".##..##.", ".##..##.", ".##..##.",
			".##..##.", ".######.", ".######.", "##....##", "##....##", "##....##", "##....##"};
		static const char* const kTallR[] = {"#####..", "######.", "##..##.", "##..##.", "##..##.", "######.", "#####..",
			"##.##..", "##..##.", "##..##.", "##...##", "##...##", "##...##"};
		const int base = std::clamp(-p.y, 0, p.h), top = std::clamp(capTop - p.y, 0, base), rows = base - top;
		const bool tall = rows >= 12;
		if (rows < 5 || (tall && c == L'8') || (!tall && c == L'R'))
			return;
		const char* const* pattern = tall ? (c == L'R' ? kTallR : kTallA) : c == L'8' ? k8 : kA;
		const int cols = (int)std::strlen(pattern[0]), patternRows = tall ? 13 : 9;
		const double middle = InkMiddle(p, top, base, p.w / 2.0);
		const int before = p.w;
		Widen(p, cols);
		const int left = std::clamp((int)std::lround(middle + (p.w - before) / 2 - cols / 2.0), 0, p.w - cols);
		// Nothing under the baseline, and over the capitals' top only an accent.
		p.h = base;
		p.pixels.resize((std::size_t)(p.h * p.pitch));
		for (int r = accented ? top : 0; r < base; ++r)
			for (int x = 0; x < p.w; ++x)
			{
				const bool on = r >= top && x >= left && x < left + cols
						&& pattern[(r - top) * patternRows / rows][x - left] == '#';
				p.pixels[(std::size_t)(r * p.pitch + x)] = on ? 255 : 0;
			}
		// The glyph as wide as its ink: the face's faint edges are gone.
		TrimToInk(p);
	}

	//! The face's J hook, squeezed onto the baseline, a texel wider to the left: in the
	//! coach's bubble, where a texel is two thirds of a pixel, it stood a faint pixel beside
	//! the stem and J read I.
	void WiderHook(Placed& p)
	{
		int s0, s1;
		if (!StemOfJ(p, s0, s1))
			return;
		Pad(p, 1, 0);
		s0 += 1;
		for (int r = p.h / 2; r < p.h; ++r)
			for (int x = 0; x + 1 < s0; ++x)
			{
				std::uint8_t& v = p.pixels[(std::size_t)(r * p.pitch + x)];
				v = std::max(v, p.pixels[(std::size_t)(r * p.pitch + x + 1)]);
			}
	}

	//! The stem (the leftmost run of columns inked at a quarter on the letter's last row) at
	//! full ink over the columns it touches, from the capitals' top row (top) to the baseline;
	//! I's (a stem alone, with no arms to light its side) a half-inked texel wider, on the side
	//! with more room.
	void InkedStem(Placed& p, wchar_t letter, int top)
	{
		const int base = std::clamp(-p.y, 0, p.h);
		top = std::clamp(top, 0, base);
		const auto inked = [&](int x) { return p.pixels[(std::size_t)((base - 1) * p.pitch + x)] >= 64; };
		int s0 = 0;
		while (s0 < p.w && !inked(s0))
			++s0;
		if (s0 == p.w)
			return;
		int s1 = s0;
		while (s1 + 1 < p.w && inked(s1 + 1))
			++s1;
		for (int x = s0; x <= s1; ++x)
			for (int r = top; r < base; ++r)
				p.pixels[(std::size_t)(r * p.pitch + x)] = 255;
		if (letter != L'I')
			return;
		int side = s0 - 1;
		if (s0 <= p.w - 1 - s1)
		{
			if (s1 + 1 >= p.w)
				Pad(p, 0, 1);
			side = s1 + 1;
		}
		for (int r = top; r < base; ++r)
			p.pixels[(std::size_t)(r * p.pitch + side)] = 128;
	}

	//! A, B, D, K, P, R and V (and A's accented forms) drawn anew on the texel grid in a box
	//! `wide` (six) texels across, from the capitals' top row `top` to the baseline: strokes
	//! two texels thick, the outer columns at the face's partial ink, and counters two
	//! texels wide. In a box a third as wide as the letter is tall, the bold face's strokes,
	//! thickened across, left counters a texel wide or less, which filtered into a slab where
	//! a texel is under a pixel (the ranking button's R a grey block, A a blob), and V's arms
	//! met a third of its height over its foot (read as Y); at full ink to their edges, the
	//! letters stood brighter than the face's and the read-back lost the accent of the about
	//! page's "VERSIÓN". K's arms on the grid: beside the grid R and A, the face's K, grey,
	//! read as L ("RANLINS"). I's and F's stems take full ink over the columns they touch,
	//! I's a half-inked texel more: a stem a texel and a half wide stood a white column
	//! beside a grey one where it fell between two pixels, and read grey on the main menu's
	//! buttons (at two texels I alone still did: under two pixels, half its pixels are a
	//! stem's edge). Other letters keep the face's shapes.
	void GridLetter(Placed& p, wchar_t letter, int top, int wide)
	{
		const int base = std::clamp(-p.y, 0, p.h);
		top = std::clamp(top, 0, base);
		const int n = base - top;
		if (n < 10)
			return;
		if (letter == L'I' || letter == L'F')
		{
			InkedStem(p, letter, top);
			return;
		}
		if (wide != 6 || !std::wcschr(L"ABDKPRV", letter))
			return;
		Widen(p, wide);
		const int left = (p.w - wide) / 2;
		// The rows of each shape: the bowls' counters share what the three bars leave, the
		// upper one no taller; A's bar stands a third of its height over the baseline; V's
		// arms step in under its top and meet at its foot, two rows tall.
		const int upper = (n - 6) / 2, bar = n - 5;
		for (int r = 0; r < n; ++r)
		{
			const char* row = "##..##";
			switch (letter)
			{
			case L'A':
				row = r == 0 ? "..##.." : r == 1 ? ".####." : r == bar || r == bar + 1 ? "######" : "##..##";
				break;
			case L'B':
				row = r == 0 || r == n - 1 || r == 2 + upper ? "#####."
						: r == 1 || r == n - 2 || r == 3 + upper ? "######" : "##..##";
				break;
			case L'D':
				row = r == 0 || r == n - 1 ? "####.." : r == 1 || r == n - 2 ? "#####." : "##..##";
				break;
			case L'K':
				row = r < 2 || r >= n - 2 ? "##..##" : r < 4 || r >= n - 4 ? "##.##."
						: r < n / 2 - 1 || r >= n / 2 + 1 ? "####.." : "###...";
				break;
			case L'P':
				row = r == 0 || r == 3 + upper ? "#####." : r == 1 || r == 2 + upper ? "######"
						: r > 3 + upper ? "##...." : "##..##";
				break;
			case L'R':
				row = r == 0 || r == 3 + upper ? "#####." : r == 1 || r == 2 + upper ? "######"
						: r > 3 + upper && r <= 5 + upper ? "##.##." : "##..##";
				break;
			default: // V
				row = r >= n - 2 ? "..##.." : r >= n - 5 ? ".####." : "##..##";
				break;
			}
			for (int x = 0; x < p.w; ++x)
			{
				const int k = x - left;
				p.pixels[(std::size_t)((top + r) * p.pitch + x)] =
						k >= 0 && k < wide && row[k] == '#'
						? ((k == 0 && row[2] == '.') || (k == wide - 1 && row[wide - 3] == '.') ? 110 : 255) : 0;
			}
		}
	}
}

namespace
{
	//! The shapes TexelShape draws, twelve texels tall, or null: strokes two texels thick and
	//! counters three texels square, so that where a texel is about half a pixel (the avatar
	//! editor's tabs) every counter keeps a dark pixel inside a ring of bright ones. '#' is
	//! full ink, '+' faint.
	const char* const* TexelPattern(wchar_t c)
	{
		// A: its bar a row higher than the face's, under a counter three texels wide (the
		// face's, a texel wide, filled at every size up to the questions'), a faint tip over
		// its apex, and its legs from the bar down flared by a faint texel each side: with
		// its legs upright from its counter down, the read-back took its A for H or R
		// ("OBERTEILFHRBE", "CORCH"); its apex flat, "DIAGRAMME" for "DIHGRAMME"; its tip at
		// full ink, "RECUERDA" for "RECUERDÁ" and "LA" for "LÀ".
		static const char* const kA[] = {"....+....", "...+#+...", "...###...", "..##.##..", "..##.##..", ".##...##.",
			".##...##.", "+#######+", "+#######+", "+##...##+", "+##...##+", "+##...##+"};
		// R: a stem two texels wide and a bowl round a counter three texels square (the face's
		// stem a texel and a half and its counter one: on the tabs it filled and R read 8).
		static const char* const kR[] = {"######.", "#######", "##...##", "##...##", "##...##", "#######", "######.",
			"##.##..", "##..##.", "##..##.", "##...##", "##...##"};
		// V: its arms apart down to the last two rows, where they meet in a foot four texels
		// wide (the face's met in a stem three rows over the foot, Y's, on the tutorial's
		// banner; nine texels wide, its foot a stem on the editor's tabs), and ten texels
		// across its top at full ink (its arms a texel further in, or its top corners faint,
		// the tabs' "CHEVEUX" read "CHEUEUX").
		static const char* const kV[] = {"##......##", "##......##", "##......##", ".##....##.", ".##....##.", ".##....##.",
			"..##..##..", "..##..##..", "..##..##..", "..##..##..", "...####...", "...####..."};
		// 8: two counters three texels square, a waist between them.
		static const char* const k8[] = {".#####.", "#######", "##...##", "##...##", "##...##", ".#####.", ".#####.",
			"##...##", "##...##", "##...##", "#######", ".#####."};
		// 9 and 6: the bowl round a counter three texels square.
		static const char* const k9[] = {".#####.", "#######", "##...##", "##...##", "##...##", "#######", ".######",
			".....##", ".....##", "....##.", ".#####.", ".####.."};
		static const char* const k6[] = {"..####.", ".#####.", ".##....", "##.....", "##.....", "######.", "#######",
			"##...##", "##...##", "##...##", "#######", ".#####."};
		// F: its middle arm two texels shorter than E's (the same, on the tabs E stood two pixels
		// from F, its foot's two ends).
		static const char* const kF[] = {"######.", "######.", "##.....", "##.....", "##.....", "####...", "####...",
			"##.....", "##.....", "##.....", "##.....", "##....."};
		switch (c)
		{
		case L'A': return kA;
		case L'F': return kF;
		case L'R': return kR;
		case L'V': return kV;
		case L'8': return k8;
		case L'9': return k9;
		case L'6': return k6;
		default: return nullptr;
		}
	}

	//! Draws a letter's (or figure's) rows anew in whole texels from TexelPattern, centred on
	//! its ink, where it stands twelve texels tall (capTop the capitals' top row, from the
	//! pen's baseline); its accent, if any, stays (accented: the letter has one). Where a
	//! texel is about half a pixel, the face's antialiased strokes, a texel and a half wide,
	//! filtered into their counters.
	void TexelShape(Placed& p, wchar_t c, int capTop, bool accented)
	{
		const char* const* pattern = TexelPattern(c);
		const int rows = 12, base = std::clamp(-p.y, 0, p.h), top = capTop - p.y;
		if (!pattern || top < 0 || base - top != rows)
			return;
		// R's and F's outer strokes take a faint texel beside them (A's are drawn in its
		// pattern): two texels wide, a stroke that fell between two pixels at the profile
		// page's buttons' size stood two grey columns, and "EFFACER" read at 3.9 to 1 on its
		// button.
		const int drawn = (int)std::strlen(pattern[0]);
		const int fringe = c == L'R' || c == L'F' ? 1 : 0;
		const int wide = drawn + 2 * fringe, before = p.w;
		double centre = InkMiddle(p, top, base, p.w / 2.0);
		Widen(p, wide);
		centre += (p.w - before) / 2;
		const int left = std::clamp((int)std::lround(centre - wide / 2.0), 0, p.w - wide) + fringe;
		for (int r = top; r < base; ++r)
		{
			const char* row = pattern[r - top];
			for (int x = 0; x < p.w; ++x)
			{
				const int k = x - left;
				std::uint8_t v = 0;
				// Under an accent the faint texels of the top row take full ink: A's faint tip
				// widened the blank under the accent by a row, and "MÁS" read "MAS".
				if (k >= 0 && k < drawn)
					v = row[k] == '#' ? 255 : row[k] == '+' ? (accented && r == top ? 255 : 110) : 0;
				else if (fringe && ((k == -1 && row[0] == '#') || (k == drawn && row[drawn - 1] == '#')))
					v = 96;
				p.pixels[(std::size_t)(r * p.pitch + x)] = v;
			}
		}
	}
}

std::wstring CapitalForm(wchar_t c)
{
	if (c == 0x00DF)
		return L"SS";
	if (c >= L'a' && c <= L'z')
		return std::wstring(1, wchar_t(c - 0x20));
	if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)
		return std::wstring(1, wchar_t(c - 0x20));
	if (c == 0x00FF)
		return std::wstring(1, wchar_t(0x0178));
	if (c == 0x0153)
		return std::wstring(1, wchar_t(0x0152));
	return std::wstring(1, c);
}

bool HasCircumflex(wchar_t capital)
{
	return StrokeShape(capital) == 2;
}

bool FaceHas(GlyphFace face, const std::wstring& text)
{
	std::string error;
	FT_Face f = OpenFace(face, error);
	if (!f)
		return false;
	for (wchar_t c : text)
		if (FT_Get_Char_Index(f, (FT_ULong)c) == 0)
			return false;
	return true;
}

bool RenderCapitals(GlyphFace face, const std::wstring& text, int capHeight, int boxWidth, FaceInk& ink,
		std::string& error, double shiftX, double shiftY, int accentRows, int accentGap, int accentMost, int accentCell,
		int hookRows, bool evenO, const DrawnShapes& shapes)
{
	// FreeType's y runs up: a shift down is a negative one.
	const FT_Pos sx = (FT_Pos)std::lround(shiftX * 64);
	FT_Pos sy = (FT_Pos)-std::lround(shiftY * 64);
	FT_Face f = OpenFace(face, error);
	if (!f)
		return false;
	// The thin face goes into boxes far narrower than its letters, which thins its upright
	// strokes below a pixel: they are thickened across by a third of a pixel. The heavy face
	// (the bold one in the same narrow boxes) by a fifth: more ran H's stems into N's slant.
	const FT_Pos embolden = face == GlyphFace::CondensedHeavy ? 12 : face == GlyphFace::Condensed ? 20 : 0;
	FT_UInt height = (FT_UInt)std::max(1L, std::lround(capHeight / CapShare(f)));
	FT_UInt width = height;
	std::vector<Placed> glyphs;
	// A capital that reaches under the baseline (the face's J) is drawn shorter and raised,
	// so that it stands on the baseline as tall as the others.
	const bool capital = text.size() == 1 && text[0] >= L'A' && text[0] <= L'Z' && text[0] != L'Q';
	const FT_UInt fullHeight = height;
	const FT_Pos fullShiftY = sy;
	bool raised = false;
	if (capital && Lay(f, text, width, height, sx, sy, glyphs, embolden) && !glyphs.empty())
	{
		const int top = -glyphs[0].y, below = glyphs[0].y + glyphs[0].h;
		if (below > 0 && top > 0)
		{
			const double share = (double)top / (top + below);
			height = (FT_UInt)std::max(1L, std::lround(height * share));
			sy += (FT_Pos)std::lround(below * share * 64);
			raised = true;
		}
	}
	int x0 = 0, x1 = 0;
	const FT_UInt uncondensed = width;
	if (!LayWithin(f, text, width, height, sx, sy, boxWidth, embolden, glyphs, x0, x1))
	{
		error = "cannot render a glyph of " + std::string(FacePath(face));
		return false;
	}
	// A letter of the heavy face narrow enough to fit its box as it is (I, J) takes its H's
	// condensing in the same box: at its own, it kept the bold face's whole stem, a block
	// beside the condensed letters' ("ONLINE" on the main menu read with a bar for its I).
	// Marks and figures keep their own width: condensed so, a point or a comma thinned
	// below a pixel and faded. Letters: A to Z and the Latin ones with marks (U+00C0 to
	// U+024F, but for the signs x and /), not the dashes, quotes and ellipsis above them.
	const wchar_t c = text.size() == 1 ? text[0] : 0;
	const bool letter = (c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
	if (face == GlyphFace::CondensedHeavy && letter && text != L"H" && width == uncondensed)
	{
		FT_UInt across = width;
		std::vector<Placed> h;
		int h0, h1;
		if (LayWithin(f, L"H", across, height, sx, sy, boxWidth, embolden, h, h0, h1) && across < width)
		{
			width = across;
			if (!LayWithin(f, text, width, height, sx, sy, boxWidth, embolden, glyphs, x0, x1))
			{
				error = "cannot render a glyph of " + std::string(FacePath(face));
				return false;
			}
		}
	}
	if (x1 <= x0)
	{
		ink = FaceInk{};
		return true;
	}
	// The heavy face's Y moved across by the quarter of a pixel that sets its strokes most
	// on whole pixels (the most of the sum of their coverage's squares), within its box:
	// condensed into a box far narrower than the letter, its stem fell between two columns
	// and read grey on the main menu's buttons. The others keep their place: moved so, round
	// letters grew square ends ("SCORES" read "SÛQRES") and F read fainter.
	if (text.size() == 1 && face == GlyphFace::CondensedHeavy && text[0] == L'Y')
	{
		const auto sharpness = [](const std::vector<Placed>& g) {
			double sum = 0.0;
			for (const Placed& p : g)
				for (int r = 0; r < p.h; ++r)
					for (int k = 0; k < p.w; ++k)
					{
						const double v = p.pixels[(std::size_t)(r * p.pitch + k)];
						sum += v * v;
					}
			return sum;
		};
		const auto inkWidth = [](const std::vector<Placed>& g) {
			return g.empty() || g[0].w <= 0 ? 0 : g[0].w;
		};
		double best = sharpness(glyphs);
		FT_Pos bestMove = 0;
		const int most = std::max(boxWidth, x1 - x0);
		std::vector<Placed> trial;
		for (FT_Pos move = 16; move < 64; move += 16)
			if (Lay(f, text, width, height, sx + move, sy, trial, embolden) && inkWidth(trial) <= most
					&& sharpness(trial) > best)
				best = sharpness(trial), bestMove = move;
		if (bestMove != 0)
		{
			if (!Lay(f, text, width, height, sx + bestMove, sy, glyphs, embolden))
			{
				error = "cannot render a glyph of " + std::string(FacePath(face));
				return false;
			}
			x0 = glyphs[0].x, x1 = glyphs[0].x + glyphs[0].w;
		}
	}
	// O (and its accented forms, and Q), where asked: its outline moved by the fraction that
	// sets its middle on a texel's edge or middle, so that both sides take the same
	// coverage (the face's O stood a fifth of a texel off, one side fainter).
	if (evenO && text.size() == 1 && (BaseLetter(text[0]) == L'O' || text[0] == L'Q'))
	{
		std::vector<Placed> o;
		if (Lay(f, L"O", width, height, sx, sy, o, embolden) && !o.empty() && o[0].w > 0)
		{
			const double middle = InkMiddle(o[0], 0, o[0].h, 0.0);
			const FT_Pos move = (FT_Pos)std::lround((std::round(2.0 * middle) / 2.0 - middle) * 64);
			if (move != 0 && !Lay(f, text, width, height, sx + move, sy, glyphs, embolden))
			{
				error = "cannot render a glyph of " + std::string(FacePath(face));
				return false;
			}
		}
	}
	// Hinting may still leave the raised J's hook a part of a row under the baseline: the
	// glyph is lifted by the coverage that hangs there, so that it stands on the line.
	if (raised)
	{
		const Placed& p = glyphs[0];
		double hang = 0.0;
		for (int r = std::max(0, -p.y); r < p.h; ++r)
		{
			int peak = 0;
			for (int k = 0; k < p.w; ++k)
				peak = std::max<int>(peak, p.pixels[(std::size_t)(r * p.pitch + k)]);
			hang += peak / 255.0;
		}
		if (hang > 0.0 && !Lay(f, text, width, height, sx, sy + (FT_Pos)std::lround(hang * 64), glyphs, embolden))
		{
			error = "cannot render a glyph of " + std::string(FacePath(face));
			return false;
		}
		// What faint coverage still hangs there is left out.
		glyphs[0].h = std::max(0, std::min(glyphs[0].h, -glyphs[0].y));
		// Hinted at its own smaller size, the raised J may stand a row or two over the
		// capitals' top (the coach's J stood two rows taller than its neighbours): cut there.
		// (The thin face's round capitals, raised by a row of faint overshoot under the
		// baseline, keep theirs.)
		std::vector<Placed> h;
		if (text == L"J" && Lay(f, L"H", width, fullHeight, sx, fullShiftY, h, embolden) && !h.empty() && h[0].h > 0)
		{
			Placed& p = glyphs[0];
			const int over = std::clamp(h[0].y - p.y, 0, p.h);
			p.pixels.erase(p.pixels.begin(), p.pixels.begin() + (std::ptrdiff_t)(over * p.pitch));
			p.y += over;
			p.h -= over;
		}
		if (hookRows > 0 && text == L"J")
			DrawHook(glyphs[0], hookRows, std::max(1, shapes.hookTip), shapes.closedHook);
		else if (shapes.widerHook && text == L"J")
			WiderHook(glyphs[0]);
	}
	if (text.size() == 1 && BaseLetter(text[0]) != text[0])
	{
		std::vector<Placed> base;
		if (Lay(f, std::wstring(1, BaseLetter(text[0])), width, height, sx, sy, base, embolden) && !base.empty()
				&& base[0].h > 0 && base[0].y > glyphs[0].y)
		{
			PlainAccent(glyphs[0], base[0].y, accentRows, accentGap, accentMost, text[0], accentCell, shapes.slantAcutes,
				shapes.stemAccents, shapes.slantGraves);
			// An accent centred over I's stem: the glyph takes its own columns, not those the
			// face's accent reached.
			if (shapes.stemAccents && BaseLetter(text[0]) == L'I' && (StrokeShape(text[0]) == 0 || StrokeShape(text[0]) == 1))
				x0 = glyphs[0].x, x1 = glyphs[0].x + glyphs[0].w;
		}
	}
	if (accentCell > 1 && text.size() == 1 && (text[0] == L'Q' || text[0] == 0x00C7))
		PlainTail(glyphs[0], text[0], accentCell, shapes.crossedQ);
	// The capitals' top row (from the pen's baseline): H's first, laid as this glyph was.
	int capTop = 0;
	const auto capitalsTop = [&]() {
		std::vector<Placed> h;
		if (!Lay(f, L"H", width, height, sx, sy, h, embolden) || h.empty() || h[0].h <= 0)
			return false;
		capTop = h[0].y;
		return true;
	};
	if (accentCell > 1 && text.size() == 1 && (BaseLetter(text[0]) == L'O' || text[0] == L'Q') && capitalsTop())
		RoundO(glyphs[0], accentCell, capTop, text[0] == L'Q', text[0] != L'O' && text[0] != L'Q');
	if (accentCell > 1 && (text == L"B" || text == L"G" || text == L"S"))
		PlainBars(glyphs[0], text[0], accentCell, shapes.turnedS);
	if (accentCell > 1 && text == L"D")
		SquareD(glyphs[0], accentCell);
	// Where a texel is under a pixel (the fonts whose J's hook is drawn anew).
	if (accentCell > 1 && hookRows > 0 && text.size() == 1 && (BaseLetter(text[0]) == L'E' || text[0] == L'L'))
	{
		LongFoot(glyphs[0], shapes.thickFoot);
		if (shapes.longerL && text[0] == L'L')
			LongFoot(glyphs[0], false);
	}
	if (accentCell > 1 && shapes.heavyT && text == L"T")
		HeavyT(glyphs[0], accentCell);
	if (shapes.squareCounters && text.size() == 1 && (BaseLetter(text[0]) == L'A' || text[0] == L'R' || text[0] == L'8')
			&& std::wcschr(shapes.squareCounters, BaseLetter(text[0])) && capitalsTop())
	{
		const bool accented = BaseLetter(text[0]) != text[0];
		SquareCounters(glyphs[0], BaseLetter(text[0]), capTop, accented);
		// The plain glyph takes the drawn shape's columns, not the face's; an accented one
		// keeps its accent's room.
		if (!accented)
			x0 = glyphs[0].x, x1 = glyphs[0].x + glyphs[0].w;
	}
	if (shapes.gridLetters && text.size() == 1 && capitalsTop())
		GridLetter(glyphs[0], BaseLetter(text[0]), capTop - glyphs[0].y, boxWidth);
	if (shapes.inkedStems && text.size() == 1 && std::wcschr(shapes.inkedStems, text[0]) && capitalsTop())
		InkedStem(glyphs[0], text[0], capTop - glyphs[0].y);
	if (shapes.texelShapes && text.size() == 1 && TexelPattern(BaseLetter(text[0])) && capitalsTop())
		TexelShape(glyphs[0], BaseLetter(text[0]), capTop, BaseLetter(text[0]) != text[0]);
	// The dots of a narrow letter may reach past its ink: the glyph takes their width.
	const int before = x1 - x0;
	for (const Placed& p : glyphs)
		if (p.w > 0)
			x0 = std::min(x0, p.x), x1 = std::max(x1, p.x + p.w);
	int y0 = 1 << 20, y1 = -(1 << 20);
	for (const Placed& p : glyphs)
		if (p.w > 0 && p.h > 0)
			y0 = std::min(y0, p.y), y1 = std::max(y1, p.y + p.h);
	ink.width = std::min(x1 - x0, std::max(boxWidth, 1) + (x1 - x0 - before));
	ink.height = y1 - y0;
	ink.left = (boxWidth - ink.width) / 2;
	ink.top = -y0;
	ink.coverage.assign((std::size_t)(ink.width * ink.height), 0);
	for (const Placed& p : glyphs)
		for (int r = 0; r < p.h; ++r)
			for (int k = 0; k < p.w; ++k)
			{
				const int x = p.x - x0 + k, y = p.y - y0 + r;
				if (x < 0 || x >= ink.width)
					continue;
				std::uint8_t& d = ink.coverage[(std::size_t)(y * ink.width + x)];
				d = std::max(d, p.pixels[(std::size_t)(r * p.pitch + k)]);
			}
	return true;
}
