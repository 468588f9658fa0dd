/*
 * Decodes UTF-8 text into character codes, turns them into glyphs, and paints those from frame 0
 * of a sprite or from a glyph page that covers what the sprite's sheet lacks. Measuring, wrapping
 * and drawing share one pair of steps, GetChar and GlyphWidth, so a string takes the same room in
 * each. InitPage records where lines end and DrawPage reads that table, so InitPage or FitPage
 * must run first on the same text. m_start and m_end narrow drawing to a byte range, while m_width
 * and m_height hold whatever was measured last and are overwritten by the next measurement.
 */
#include "System/CTavnetFont.h"

#include "Gles/CTavnetGraphics.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetGlyphPage.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace tavnet
{
	namespace
	{
		//! Code points 0x80 to 0xFF to glyph codes; 160 is the unknown character's glyph.
		struct CharMap
		{
			unsigned char map[128];
			// Everything starts as the unknown glyph, then the pairs {code point, glyph} overwrite
			// their entries, indexed from 0x80: 0xE9 lands at index 0x69 with glyph 190.
			CharMap()
			{
				std::memset(map, 160, sizeof(map));
				static const unsigned short kPairs[][2] = {{0xA1, 212}, {0xA3, 214}, {0xA4, 213}, {0xA5, 215}, {0xB0, 218},
					{0xBF, 209}, {0xC0, 161}, {0xC1, 162}, {0xC2, 163}, {0xC3, 164}, {0xC4, 165}, {0xC7, 210}, {0xC8, 166},
					{0xC9, 167}, {0xCA, 168}, {0xCB, 169}, {0xCC, 170}, {0xCD, 171}, {0xCE, 172}, {0xCF, 173}, {0xD1, 183},
					{0xD2, 174}, {0xD3, 175}, {0xD4, 176}, {0xD5, 177}, {0xD6, 178}, {0xD9, 179}, {0xDA, 180}, {0xDB, 181},
					{0xDC, 182}, {0xDF, 207}, {0xE0, 184}, {0xE1, 185}, {0xE2, 186}, {0xE3, 187}, {0xE4, 188}, {0xE7, 211},
					{0xE8, 189}, {0xE9, 190}, {0xEA, 191}, {0xEB, 192}, {0xEC, 193}, {0xED, 194}, {0xEE, 195}, {0xEF, 196},
					{0xF1, 206}, {0xF2, 197}, {0xF3, 198}, {0xF4, 199}, {0xF5, 200}, {0xF6, 201}, {0xF9, 202}, {0xFA, 203},
					{0xFB, 204}, {0xFC, 205}, {0xFD, 57}, {0xFE, 48}, {0xFF, 34}};
				for (const auto& p : kPairs)
					map[p[0] - 0x80] = (unsigned char)p[1];
			}
		};

		const CharMap& Map()
		{
			static const CharMap m;
			return m;
		}

		// True for bytes of the form 10xxxxxx. A terminating zero fails the test, so GetChar's
		// chained checks stop at the end of a string cut in mid-character.
		bool IsContinuation(unsigned char b)
		{
			return (b & 0xC0) == 0x80;
		}

		//! Japanese marks that close what comes before them and never start a line.
		bool NeverStartsALine(int code)
		{
			switch (code)
			{
			case 0x3001: // 、
			case 0x3002: // 。
			case 0x3009: // 〉
			case 0x300B: // 》
			case 0x300D: // 」
			case 0x300F: // 』
			case 0x3011: // 】
			case 0x3015: // 〕
			case 0xFF01: // ！
			case 0xFF09: // ）
			case 0xFF0C: // ，
			case 0xFF0E: // ．
			case 0xFF1F: // ？
				return true;
			default:
				return false;
			}
		}

		//! Glyph indexes of the digits and '-', and the unknown character's.
		const int kDigitGlyph = 16;
		// Both indexes equal the ASCII code less 32: '-' is 45 - 32 = 13 and '0' is 48 - 32 = 16.
		const int kMinusGlyph = 13;
		const int kUnknownGlyph = 160;
		//! Œ and œ share one glyph past the Latin-1 table, the sheets drawing every letter as
		//! its capital; a sheet that ends before it leaves the capital to the page.
		const int kLigatureOeGlyph = 219;
		const int kLigatureOeCapital = 0x152;
	}

	CTavnetFont::CTavnetFont()
		: m_sprite(nullptr), m_ownSprite(false), m_lines(), m_lineCount(0), m_start(-1), m_end(-1), m_width(0), m_height(0),
		  m_color(0xFFFFFFFF), m_lineSpacing(4), m_charSpacing(1)
	{
	}

	CTavnetFont::~CTavnetFont()
	{
		if (m_ownSprite)
			delete m_sprite;
	}

	// The page is dropped because it was chosen for the old sprite's height; PageGlyph makes a new
	// one when next needed.
	void CTavnetFont::Load(const char* sprite, const char* image)
	{
		if (m_ownSprite)
			delete m_sprite;
		m_sprite = new CTavnetASprite(sprite, image, 1, false);
		m_ownSprite = true;
		m_page.reset();
	}

	// The caller keeps ownership: the sprite is not deleted here and must stay alive while the
	// font uses it.
	void CTavnetFont::SetSprite(CTavnetASprite* sprite)
	{
		if (m_ownSprite)
			delete m_sprite;
		m_sprite = sprite;
		m_ownSprite = false;
		m_page.reset();
	}

	// Creates the page on first use, sized by the height of module 0. Null means there is no
	// sprite or the page has no such glyph; callers then fall back to the unknown glyph.
	const CTavnetGlyphPage::Glyph* CTavnetFont::PageGlyph(int glyph) const
	{
		if (!m_sprite)
			return nullptr;
		if (!m_page)
			m_page = CTavnetGlyphPage::ForLineBox(m_sprite->GetModuleHeight(0));
		return m_page->Find(PageCodePoint(glyph));
	}

	// Index 219 exists only when frame 0 has at least 220 modules; with fewer, the glyph becomes
	// code point 0x152 and is looked up on the page.
	int CTavnetFont::OnSheetOrPage(int glyph) const
	{
		return glyph == kLigatureOeGlyph && m_sprite && m_sprite->GetFrameModuleCount(0) <= glyph ? kLigatureOeCapital
																								  : glyph;
	}

	// The width excludes character spacing. For a page glyph the spacing is subtracted first, so
	// an advance of 12 with spacing 1 returns 11 and the caller's addition restores 12.
	int CTavnetFont::GlyphWidth(int glyph) const
	{
		if (!m_sprite || glyph < 0)
			return 0;
		glyph = OnSheetOrPage(glyph);
		if (IsPageGlyph(glyph))
		{
			// The page's step whatever the font's spacing, which callers add.
			if (const CTavnetGlyphPage::Glyph* drawn = PageGlyph(glyph))
				return drawn->advance - m_charSpacing;
			glyph = kUnknownGlyph;
		}
		return m_sprite->GetFrameModuleWidth(0, glyph);
	}

	// Needs a sprite and a glyph of at least 0; DrawStringEN checks both before calling. Resolves
	// the glyph in the same order as GlyphWidth, so what is painted matches what was measured.
	void CTavnetFont::PaintGlyph(CTavnetGraphics* g, int glyph, int x, int y)
	{
		glyph = OnSheetOrPage(glyph);
		if (IsPageGlyph(glyph))
		{
			if (const CTavnetGlyphPage::Glyph* drawn = PageGlyph(glyph))
			{
				m_page->Paint(g, *drawn, x, y);
				return;
			}
			glyph = kUnknownGlyph;
		}
		m_sprite->PaintFModule(g, 0, glyph, x, y, 0);
	}

	int CTavnetFont::GlyphHeight(int glyph) const
	{
		return m_sprite && glyph >= 0 ? m_sprite->GetFrameModuleHeight(0, glyph) : 0;
	}

	int CTavnetFont::GetLineHeight() const
	{
		return m_lineSpacing + (m_sprite ? m_sprite->GetModuleHeight(0) : 0);
	}

	// Leaves position on the character's last byte, so a loop's own ++ reaches the next one. The
	// bytes C3 A9 give (3 << 6) | 41 = 0xE9, which the map turns into 190. A malformed sequence
	// yields 160 and uses up just its lead byte.
	int CTavnetFont::GetChar(const char* text, int& position)
	{
		const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
		const unsigned char lead = t[position];
		int code;
		if (lead >= 0xF0 && lead <= 0xF4 && IsContinuation(t[position + 1]) && IsContinuation(t[position + 2])
			&& IsContinuation(t[position + 3]))
		{
			code = ((lead & 7) << 18) | ((t[position + 1] & 63) << 12) | ((t[position + 2] & 63) << 6) | (t[position + 3] & 63);
			position += 3;
		}
		else if (lead >= 0xE0 && lead < 0xF0 && IsContinuation(t[position + 1]) && IsContinuation(t[position + 2]))
		{
			code = ((lead & 15) << 12) | ((t[position + 1] & 63) << 6) | (t[position + 2] & 63);
			position += 2;
		}
		else if (lead >= 0xC0 && lead < 0xE0 && IsContinuation(t[position + 1]))
		{
			code = ((lead & 63) << 6) | (t[position + 1] & 63);
			position += 1;
		}
		else if (lead > 0x7F)
			return 160;
		else
			return lead;
		if (code <= 0x7F)
			return code;
		if (code <= 0xFF)
		{
			const int glyph = Map().map[code - 0x80];
			// The offset keeps a code point apart from the glyph codes: a bare 0xA9 is 169, which
			// is also the glyph of 0xCB.
			return glyph == kUnknownGlyph ? kLatinOnPage + code : glyph;
		}
		// Four bytes can encode more than Unicode holds, such as F4 90 80 80 for 0x110000;
		// surrogate halves are no characters either.
		if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
			return kUnknownGlyph;
		switch (code)
		{
		case 0x2122: return 216;
		case 0x20AC: return 213;
		case 0x2022: return 217;
		case 0x152:
		case 0x153: return kLigatureOeGlyph;
		default: return code;
		}
	}

	// A negative bound means the whole text on that side, and bounds past the end are clamped to
	// it. A start beyond end is left so, and the callers' loops then do nothing.
	void CTavnetFont::Range(const char* text, int& start, int& end) const
	{
		const int length = (int)std::strlen(text);
		start = m_start < 0 ? 0 : (m_start > length ? length : m_start);
		end = m_end < 0 || m_end > length ? length : m_end;
	}

	// Width is that of the widest line, each character bringing its spacing along. Height counts
	// line spacing between lines only: two lines of height 10 with spacing 4 give 10 + 14 = 24.
	void CTavnetFont::UpdateStringSizeEN(const char* text)
	{
		m_width = 0;
		m_height = m_sprite ? m_sprite->GetModuleHeight(0) : 0;
		if (!text || !m_sprite)
			return;
		int start = 0, end = 0;
		Range(text, start, end);
		const int spaceWidth = m_sprite->GetModuleWidth(0);
		int line = 0;
		for (int i = start; i < end; ++i)
		{
			const int c = GetChar(text, i);
			if (c == ' ')
				line += m_charSpacing + spaceWidth;
			else if (c == '\n')
			{
				if (line > m_width)
					m_width = line;
				line = 0;
				m_height += m_lineSpacing + m_sprite->GetModuleHeight(0);
			}
			else if (GlyphOf(c) >= 0)
				line += m_charSpacing + GlyphWidth(GlyphOf(c));
		}
		if (line > m_width)
			m_width = line;
	}

	void CTavnetFont::UpdateStringSize(int number)
	{
		m_height = m_sprite ? m_sprite->GetModuleHeight(0) : 0;
		m_width = 0;
		long v = number < 0 ? -(long)number : number;
		// The test comes last so that 0 still counts as one digit.
		do
		{
			m_width += m_charSpacing + GlyphWidth(kDigitGlyph + (int)(v % 10));
			v /= 10;
		} while (v);
		if (number < 0)
			m_width += m_charSpacing + GlyphWidth(kMinusGlyph);
	}

	// Tries scales in steps of a tenth, from largest down to 1.1, wrapping at the width as seen
	// before scaling: 300 at scale 1.5 wraps at 200. If none fits with its words whole, it wraps
	// at scale 1 without checking the height. The line table left behind belongs to the returned
	// scale.
	float CTavnetFont::FitPage(const char* text, int width, int height, float largest)
	{
		for (int tenths = (int)(largest * 10.0f + 0.5f); tenths > 10; --tenths)
		{
			const float scale = tenths / 10.0f;
			if (InitPage(text, (int)(width / scale)) * GetLineHeight() * scale <= height && WordsWhole(text))
				return scale;
		}
		InitPage(text, width);
		return 1.0f;
	}

	bool CTavnetFont::WordsWhole(const char* text) const
	{
		// Every line but the last ends at a space or a line break, not inside a word;
		// Japanese, written without spaces, breaks next to any of its characters.
		const int length = text ? (int)std::strlen(text) : 0;
		for (int i = 0; i + 1 < m_lineCount; ++i)
		{
			const int end = m_lines[i];
			if (end >= length || text[end] == ' ' || text[end] == '\n')
				continue;
			// A line broken inside a word ends on its character's last byte, so step back to the
			// lead byte before decoding; the next line starts at end + 1.
			int before = end;
			while (before > 0 && IsContinuation((unsigned char)text[before]))
				--before;
			int after = end + 1;
			if (CTavnetGlyphPage::Covers(GetChar(text, before))
				|| (after < length && CTavnetGlyphPage::Covers(GetChar(text, after))))
				continue;
			return false;
		}
		return true;
	}

	// Without graphics it only measures and returns the scale. The lines are wrapped for the
	// unscaled width, so DrawPage has to run between BeginScale and EndScale.
	float CTavnetFont::DrawFitPage(CTavnetGraphics* g, const char* text, int x, int y, int anchor, int width, int height,
		float largest, int maxLines)
	{
		const float scale = FitPage(text, width, height, largest);
		if (!g)
			return scale;
		g->BeginScale(scale, scale, x, y);
		DrawPage(g, text, x, y, anchor, maxLines);
		g->EndScale();
		return scale;
	}

	// m_lines[n] is the index of the byte that ends line n: a space or line break, or the last
	// byte of a character when broken elsewhere. The next line starts one byte later. With glyphs
	// and space 5 wide, spacing 1 and maxWidth 20, "ab cd" reaches 18 at the space and 24 at 'c',
	// so the line ends at index 2, 'c' carries on with width 5, and the table is {2, 5}.
	int CTavnetFont::InitPage(const char* text, int maxWidth)
	{
		m_lineCount = 0;
		if (!text || !m_sprite)
		{
			m_lines[0] = 0;
			m_lineCount = 1;
			return m_lineCount;
		}
		const int length = (int)std::strlen(text);
		int n = 0, width = 0, spaceWidth = 0, lineStart = 0;
		bool hasSpace = false;
		for (int i = 0; i < length; ++i)
		{
			// The last line takes the rest once the table is full.
			if (n >= kMaxLines - 1)
				break;
			int pos = i;
			const int c = GetChar(text, pos);
			if (c == ' ')
			{
				// Provisional: n does not advance, so a later space or line break on the same line
				// overwrites it.
				m_lines[n] = i;
				hasSpace = true;
				width += m_charSpacing + GlyphWidth(0);
				spaceWidth = width;
				if (width < maxWidth)
				{
					i = pos;
					continue;
				}
			}
			else if (c == '\n')
			{
				m_lines[n++] = i;
				width = spaceWidth = 0;
				hasSpace = false;
				lineStart = i + 1;
				i = pos;
				continue;
			}
			else
			{
				const int glyph = GlyphOf(c);
				if (glyph < 0)
				{
					i = pos;
					continue;
				}
				width += m_charSpacing + GlyphWidth(glyph);
				m_width = width;
			}
			if (width <= maxWidth)
			{
				i = pos;
				continue;
			}
			if (hasSpace)
			{
				// The line ends at its last space, already recorded.
				m_width = spaceWidth;
				lineStart = m_lines[n] + 1;
				++n;
				width = width - spaceWidth - m_charSpacing;
				// When the space itself overflows, width equals spaceWidth and the difference is
				// minus the spacing.
				if (width < 0)
					width = 0;
				hasSpace = false;
				i = pos;
			}
			else if (i > lineStart)
			{
				// The line ends before this character, which starts the next one; a closing
				// mark takes the characters before it along, back to one that may start a
				// line. When that would empty the line, the mark stays at its end instead.
				int next = i;
				// For three-byte characters A, B and an overflowing 。 at byte 6, next moves back
				// to 3, the line ends at byte 2, and B is measured again together with the mark.
				int code = c;
				while (NeverStartsALine(code) && next > lineStart)
				{
					do
						--next;
					while (next > lineStart && IsContinuation((unsigned char)text[next]));
					int at = next;
					code = GetChar(text, at);
				}
				if (next > lineStart)
				{
					m_lines[n++] = next - 1;
					lineStart = next;
					width = 0;
					i = next - 1;
				}
				else
				{
					m_lines[n++] = pos;
					lineStart = pos + 1;
					width = 0;
					i = pos;
				}
			}
			else
			{
				// A character wider than the line stays alone on it.
				m_lines[n++] = pos;
				lineStart = pos + 1;
				width = 0;
				i = pos;
			}
			spaceWidth = 0;
		}
		// The last line ends one past the final byte, so empty text still gives one line. The
		// check at the top of the loop leaves this entry free.
		m_lines[n++] = length;
		m_lineCount = n;
		return n;
	}

	// Uses the size measured last, so measure the same text just before. Right wins over centre
	// and bottom over middle when both bits are set.
	void CTavnetFont::ApplyAnchor(int anchor, int& x, int& y) const
	{
		if (anchor & ANCHOR_RIGHT)
			x -= m_width;
		else if (anchor & ANCHOR_HCENTER)
			x -= m_width / 2;
		if (anchor & ANCHOR_BOTTOM)
			y -= m_height;
		else if (anchor & ANCHOR_VCENTER)
			y -= m_height / 2;
	}

	// The anchor moves the text as one block: after a line break x returns to lineX, so centred
	// text of several lines is not centred line by line. DrawPage gets that by drawing each line
	// separately.
	void CTavnetFont::DrawStringEN(CTavnetGraphics* g, const char* text, int x, int y, int anchor, bool dash)
	{
		if (!g || !text || !m_sprite)
			return;
		if (anchor & (ANCHOR_HCENTER | ANCHOR_RIGHT | ANCHOR_VCENTER | ANCHOR_BOTTOM))
		{
			UpdateStringSizeEN(text);
			ApplyAnchor(anchor, x, y);
		}
		x += m_charSpacing / 2;
		const int lineX = x;
		int start = 0, end = 0;
		Range(text, start, end);
		for (int i = start; i < end; ++i)
		{
			const int c = GetChar(text, i);
			if (c == ' ')
				x += m_charSpacing + GlyphWidth(0);
			else if (c == '\n')
			{
				y += m_lineSpacing + GlyphHeight(0);
				x = lineX;
			}
			else
			{
				const int glyph = GlyphOf(c);
				if (glyph < 0)
					continue;
				// The dash comes from frame 13, 3 pixels lower, yet still advances by the width of
				// the minus glyph.
				if (dash && glyph == kMinusGlyph)
					m_sprite->PaintFModule(g, 13, 0, x, y + 3, 0);
				else
					PaintGlyph(g, glyph, x, y);
				x += m_charSpacing + GlyphWidth(glyph);
			}
		}
	}

	void CTavnetFont::DrawString(CTavnetGraphics* g, const char* text, int x, int y, int anchor)
	{
		if (!g)
			return;
		// The graphics' colour and flag are saved and put back, so the font's colour does not leak
		// into later drawing.
		const bool was = g->GetTextColorFlag();
		const std::uint32_t colour = g->m_color;
		g->m_color = m_color;
		g->SetTextColorFlag(true);
		DrawStringEN(g, text, x, y, anchor, false);
		g->SetTextColorFlag(was);
		g->m_color = colour;
	}

	void CTavnetFont::DrawString(CTavnetGraphics* g, const char* text, int x, int y, int anchor, int maxWidth)
	{
		if (!text)
			return;
		std::string copy = text;
		const int savedStart = m_start, savedEnd = m_end;
		// Shortened text has other byte offsets, so a range set earlier must not apply while it is
		// measured and drawn.
		m_start = m_end = -1;
		UpdateStringSizeEN(copy.c_str());
		if (m_width > maxWidth && copy.size() >= 2)
		{
			// Cut at character starts, never inside a multi-byte character.
			auto back = [&](size_t n) {
				while (n > 0 && IsContinuation((unsigned char)copy[n]))
					--n;
				return n;
			};
			// At least two bytes make way for the two dots: "HELLO" is tried as "HEL..", then
			// "HE..". At keep 0 the dots alone are drawn even if too wide, which also stops keep -
			// 1 from wrapping round.
			size_t keep = back(copy.size() >= 2 ? copy.size() - 2 : 0);
			for (;;)
			{
				std::string candidate = copy.substr(0, keep);
				if (!candidate.empty() && candidate.back() == ' ')
					candidate.back() = '.';
				candidate += "..";
				UpdateStringSizeEN(candidate.c_str());
				if (m_width <= maxWidth || keep == 0)
				{
					copy = candidate;
					break;
				}
				keep = back(keep - 1);
			}
		}
		DrawString(g, copy.c_str(), x, y, anchor);
		m_start = savedStart;
		m_end = savedEnd;
	}

	// Digits come lowest first, so painting runs leftwards from the right edge. Only the digits
	// are measured for the anchor; a minus sign is added to their left, so -42 centred has "42" in
	// the centre.
	void CTavnetFont::DrawNumber(CTavnetGraphics* g, int number, int x, int y, int anchor)
	{
		if (!g || !m_sprite)
			return;
		const long magnitude = number < 0 ? -(long)number : number;
		UpdateStringSize((int)(magnitude > 0x7FFFFFFF ? 0x7FFFFFFF : magnitude));
		ApplyAnchor(anchor, x, y);
		x += m_width;
		long v = magnitude;
		do
		{
			const int glyph = kDigitGlyph + (int)(v % 10);
			x -= m_charSpacing + GlyphWidth(glyph);
			m_sprite->PaintFModule(g, 0, glyph, x, y, 0);
			v /= 10;
		} while (v);
		if (number < 0)
		{
			x -= m_charSpacing + GlyphWidth(kMinusGlyph);
			m_sprite->PaintFModule(g, 0, kMinusGlyph, x, y, 0);
		}
	}

	// Needs the table InitPage made for this same text. With maxLines 3 and five lines, two are
	// drawn and "..." takes the third row.
	void CTavnetFont::DrawPage(CTavnetGraphics* g, const char* text, int x, int y, int anchor, int maxLines)
	{
		if (!g || !text || !m_sprite || m_lineCount <= 0)
			return;
		const int length = (int)std::strlen(text);
		int lines = m_lineCount;
		const bool cut = maxLines > 0 && maxLines < m_lineCount;
		if (cut)
			lines = maxLines - 1;
		const int lineHeight = GetLineHeight();
		if (anchor & ANCHOR_BOTTOM)
			y -= lineHeight * (lines - 1);
		else if (anchor & ANCHOR_VCENTER)
			y -= lineHeight * (lines - 1) / 2;
		for (int i = 0; i < lines; ++i)
		{
			const int start = i == 0 ? 0 : m_lines[i - 1] + 1;
			int end = m_lines[i];
			if (end > length)
				end = length;
			if (end < length && (text[end] == '\n' || text[end] == ' '))
			{
				// The line's ending byte is not drawn.
			}
			else if (end < length)
				++end;
			if (start > end || start > length)
				continue;
			// Rows outside the clip are skipped with a row to spare below, since a bottom or
			// middle anchor lets DrawString shift the line upwards.
			if (y + (i + 1) * lineHeight < g->GetClipTop() || y + (i - 1) * lineHeight > g->GetClipBottom())
				continue;
			m_start = start;
			m_end = end;
			DrawString(g, text, x, y + i * lineHeight, anchor);
		}
		// Back to the whole text before the dots are drawn; the last line's range would otherwise
		// cut them and later strings.
		m_start = m_end = -1;
		if (cut)
			DrawString(g, "...", x, y + lines * lineHeight, anchor);
	}
}
