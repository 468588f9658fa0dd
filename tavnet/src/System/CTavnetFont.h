// A bitmap font of the online client: its glyphs are the modules frame 0 of a sprite
// places (glyph g is frame module g). Texts are UTF-8; codes 32 to 127 use glyph
// code - 32, others the glyph their table gives. Measures, wraps into pages and draws
// strings, numbers and pages with anchors. Characters the sheet has no glyph for (kana and
// kanji, typographic punctuation, emoji) come from a page of glyphs rendered from the
// system's fonts as they are met; a character no font has draws the unknown character's box.
#ifndef CORTEX_TAVNET_SYSTEM_CTAVNETFONT_H
#define CORTEX_TAVNET_SYSTEM_CTAVNETFONT_H

#include "System/CTavnetGlyphPage.h"

#include <cstdint>
#include <memory>

namespace tavnet
{
	class CTavnetASprite;
	class CTavnetGraphics;

	class CTavnetFont
	{
	public:
		//! A page holds at most this many lines; the rest of a longer text stays on the last.
		static constexpr int kMaxLines = 400;

		CTavnetFont();
		~CTavnetFont();
		CTavnetFont(const CTavnetFont&) = delete;
		CTavnetFont& operator=(const CTavnetFont&) = delete;

		//! Makes the font's own sprite from sprite + ".bsprite" and image + ".gtx".
		void Load(const char* sprite, const char* image);
		//! Draws with this sprite instead (not owned).
		void SetSprite(CTavnetASprite* sprite);
		CTavnetASprite* GetSprite() const { return m_sprite; }

		int GetLineSpacing() const { return m_lineSpacing; }
		void SetLineSpacing(int spacing) { m_lineSpacing = spacing; }
		int GetCharSpacing() const { return m_charSpacing; }
		void SetCharSpacing(int spacing) { m_charSpacing = spacing; }
		int GetLineHeight() const;
		std::uint32_t GetColor() const { return m_color; }
		void SetColor(std::uint32_t argb) { m_color = argb; }

		//! The glyph code of the character at text[position] (UTF-8); position ends on the
		//! character's last byte. A character the sheet lacks has a page code (PageGlyph).
		static int GetChar(const char* text, int& position);
		//! Codes from kLatinOnPage on are the Latin-1 characters the sheet lacks, drawn from
		//! the page: the code point plus kLatinOnPage (below it, such codes name glyphs of the
		//! sheet). Other codes from 256 on are code points drawn from the page.
		static constexpr int kLatinOnPage = 0x110000;
		static bool IsPageGlyph(int glyph) { return glyph >= 256; }
		//! The code point of a page glyph.
		static int PageCodePoint(int glyph) { return glyph >= kLatinOnPage ? glyph - kLatinOnPage : glyph; }
		//! The glyph a code draws with, -1 for codes below 32.
		static int GlyphOf(int code) { return code < 32 ? -1 : code <= 127 ? code - 32 : code; }

		//! Wraps text into lines of at most maxWidth; returns the line count.
		int InitPage(const char* text, int maxWidth);
		//! The largest scale, from `largest` down to 1 in tenths, at which text wrapped to
		//! width / scale fills no more than height without breaking a word; the page is left
		//! wrapped at that scale.
		float FitPage(const char* text, int width, int height, float largest);
		//! The text as a page at the scale FitPage chooses for the box (width by height),
		//! scaled about its anchor point (x, y); returns the scale.
		float DrawFitPage(CTavnetGraphics* g, const char* text, int x, int y, int anchor, int width, int height,
			float largest, int maxLines = 0);
		int GetLineCount() const { return m_lineCount; }
		//! The index at which line i ends.
		int GetLineEnd(int i) const { return i >= 0 && i < m_lineCount ? m_lines[i] : 0; }

		void UpdateStringSize(int number);
		void UpdateStringSizeEN(const char* text);
		void UpdateStringSize(const char* text, bool) { UpdateStringSizeEN(text); }
		int GetStringWidth() const { return m_width; }
		int GetStringHeight() const { return m_height; }

		void DrawNumber(CTavnetGraphics* g, int number, int x, int y, int anchor);
		//! dash: '-' is drawn as frame 13, 3 pixels lower.
		void DrawStringEN(CTavnetGraphics* g, const char* text, int x, int y, int anchor, bool dash);
		//! In the font's colour.
		void DrawString(CTavnetGraphics* g, const char* text, int x, int y, int anchor);
		//! Shortened with ".." until it fits maxWidth.
		void DrawString(CTavnetGraphics* g, const char* text, int x, int y, int anchor, int maxWidth);
		//! The lines of the last InitPage of text; with 0 < maxLines < lines, maxLines - 1 of
		//! them and "...".
		void DrawPage(CTavnetGraphics* g, const char* text, int x, int y, int anchor, int maxLines);

	private:
		//! The glyph itself, or its page code where the sheet ends before it.
		int OnSheetOrPage(int glyph) const;
		int GlyphWidth(int glyph) const;
		//! Paints the glyph with its top left at (x, y).
		void PaintGlyph(CTavnetGraphics* g, int glyph, int x, int y);
		//! The page's glyph of a page code, rendered on first use; null when no font has it.
		const CTavnetGlyphPage::Glyph* PageGlyph(int glyph) const;
		//! Whether the last page wrapped text only between words.
		bool WordsWhole(const char* text) const;
		int GlyphHeight(int glyph) const;
		//! Start and end of the text to measure or draw.
		void Range(const char* text, int& start, int& end) const;
		void ApplyAnchor(int anchor, int& x, int& y) const;

		CTavnetASprite* m_sprite;
		bool m_ownSprite;
		int m_lines[kMaxLines];
		int m_lineCount;
		int m_start;
		int m_end;
		int m_width;
		int m_height;
		std::uint32_t m_color;
		int m_lineSpacing;
		int m_charSpacing;
		//! Made when the first Japanese character is met.
		mutable std::shared_ptr<CTavnetGlyphPage> m_page;
	};
}

#endif
