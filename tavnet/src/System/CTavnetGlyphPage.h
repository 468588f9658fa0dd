// Glyphs the online fonts' sheets lack (kana, kanji, typographic punctuation, emoji),
// rendered when first met from the system's fonts and kept on one texture page per size.
// The fonts measure, wrap and draw them like the sheet's glyphs.
#ifndef CORTEX_TAVNET_SYSTEM_CTAVNETGLYPHPAGE_H
#define CORTEX_TAVNET_SYSTEM_CTAVNETGLYPHPAGE_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tavnet
{
	class CGLImage;
	class CTavnetGraphics;

	class CTavnetGlyphPage
	{
	public:
		//! Whether the code point is one of the Japanese characters (written without spaces,
		//! so a line may break beside any of them).
		static bool Covers(int code);
		//! The page of the fonts whose line box (their module 0) is boxHeight tall, shared
		//! while any of them holds it.
		static std::shared_ptr<CTavnetGlyphPage> ForLineBox(int boxHeight);

		explicit CTavnetGlyphPage(int boxHeight);
		~CTavnetGlyphPage();
		CTavnetGlyphPage(const CTavnetGlyphPage&) = delete;
		CTavnetGlyphPage& operator=(const CTavnetGlyphPage&) = delete;

		struct Glyph
		{
			int x = 0, glY = 0;      // its texels, glY counted from the page's bottom row
			int width = 0, height = 0;
			int left = 0, top = 0;   // where they land from the pen at the line box's top
			int advance = 0;
		};
		//! The glyph of code, rendered on first use; null when no font has it. Marks that
		//! only join or vary their neighbours take no room.
		const Glyph* Find(int code);
		//! The glyph with the pen at x and the line box's top at y.
		void Paint(CTavnetGraphics* g, const Glyph& glyph, int x, int y);

		//! Pixels a side of the characters' square.
		int Em() const { return m_em; }
		int PageHeight() const { return m_height; }
		//! How many glyphs the page holds now.
		size_t Count() const { return m_glyphs.size(); }

		//! Width of every page; it grows in height up to kMaxHeight, then starts again empty.
		static constexpr int kWidth = 512;
		static constexpr int kMaxHeight = 1024;

	private:
		//! Room for a w by h cell (with a clear pixel right and above); false when full.
		bool Place(int w, int h, int& x, int& glY);
		//! The page's texture made again from its pixels at the height given.
		void Rebuild(int height);

		int m_em;
		int m_baseline;  // from the line box's top
		bool m_broken = false;
		int m_height = 0;
		int m_penX = 0, m_rowY = 0, m_rowHeight = 0;
		std::vector<std::uint8_t> m_pixels;  // RGBA, rows bottom first
		std::unique_ptr<CGLImage> m_image;
		std::unordered_map<int, Glyph> m_glyphs;
	};
}

#endif
