#include "System/CTavnetGlyphPage.h"

#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Platform/OverlayCanvas.h"
#include "Platform/OverlayFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace tavnet
{
	namespace
	{
		//! The dark edge under and right of the ink, as the sheets' glyphs have it.
		const double kEdge = 0x20;
		//! Below this a kanji's strokes run together.
		const int kMinEm = 10;

		//! Zero-width joiners and variation selectors, which choose how their neighbours show
		//! (an emoji's colour form) and draw nothing themselves.
		bool IsJoinerOrSelector(int code)
		{
			return code == 0x200C || code == 0x200D || (code >= 0xFE00 && code <= 0xFE0F)
				|| (code >= 0xE0100 && code <= 0xE01EF);
		}
	}

	bool CTavnetGlyphPage::Covers(int code)
	{
		return (code >= 0x3000 && code <= 0x30FF)    // Japanese punctuation, hiragana, katakana
			|| (code >= 0x31F0 && code <= 0x31FF) // small katakana
			|| (code >= 0x3400 && code <= 0x4DBF) // kanji
			|| (code >= 0x4E00 && code <= 0x9FFF) //
			|| (code >= 0xF900 && code <= 0xFAFF) //
			|| (code >= 0xFF00 && code <= 0xFFEF); // full-width and half-width forms
	}

	std::shared_ptr<CTavnetGlyphPage> CTavnetGlyphPage::ForLineBox(int boxHeight)
	{
		static std::map<int, std::weak_ptr<CTavnetGlyphPage>> pages;
		std::shared_ptr<CTavnetGlyphPage> page = pages[boxHeight].lock();
		if (!page)
		{
			page = std::make_shared<CTavnetGlyphPage>(boxHeight);
			pages[boxHeight] = page;
		}
		return page;
	}

	CTavnetGlyphPage::CTavnetGlyphPage(int boxHeight)
	{
		// The square a little taller than the sheets' capitals, centred on them: they stand
		// in the box's lower part, their middle at about three fifths of it. An ideograph's
		// square reaches 0.88 of itself above the baseline and 0.12 below.
		m_em = std::max(kMinEm, (int)std::lround(boxHeight * 0.72));
		m_baseline = (int)std::lround(boxHeight * 0.6 + m_em * 0.38);
	}

	CTavnetGlyphPage::~CTavnetGlyphPage() = default;

	void CTavnetGlyphPage::Rebuild(int height)
	{
		m_pixels.resize((size_t)kWidth * height * 4, 0);
		m_height = height;
		// The old texture goes after the quads still waiting for it are drawn.
		m_image.reset(new CGLImage(kWidth, height, m_pixels.data()));
	}

	bool CTavnetGlyphPage::Place(int w, int h, int& x, int& glY)
	{
		if (w + 1 > kWidth || h + 1 > kMaxHeight)
			return false;
		if (m_penX + w + 1 > kWidth)
		{
			m_rowY += m_rowHeight;
			m_penX = m_rowHeight = 0;
		}
		if (m_rowY + h + 1 > m_height)
		{
			int height = std::max(64, m_height);
			while (height < m_rowY + h + 1 && height < kMaxHeight)
				height *= 2;
			if (m_rowY + h + 1 > height)
				return false;
			Rebuild(height);
		}
		x = m_penX;
		glY = m_rowY;
		m_penX += w + 1;
		m_rowHeight = std::max(m_rowHeight, h + 1);
		return true;
	}

	const CTavnetGlyphPage::Glyph* CTavnetGlyphPage::Find(int code)
	{
		const auto known = m_glyphs.find(code);
		if (known != m_glyphs.end())
			return &known->second;
		OverlayFont& font = OverlayFont::Shared();
		if (m_broken || !font.Ready())
		{
			m_broken = true;
			return nullptr;
		}
		Glyph glyph;
		if (IsJoinerOrSelector(code))
			return &m_glyphs.emplace(code, glyph).first->second;
		if (!font.Has((char32_t)code))
			return nullptr;
		const std::u32string text(1, (char32_t)code);
		glyph.advance = font.Measure(text, m_em) + 1;
		// The ink on a canvas with room round the square, white, so its alpha is the coverage.
		const int side = m_em * 2 + 4, penX = m_em / 2, base = m_em + m_em / 2;
		OverlayCanvas canvas(side, side);
		font.Draw(canvas, text, m_em, penX, base, OverlayColour{255, 255, 255, 255});
		const std::uint8_t* ink = canvas.Pixels();
		int x0 = side, y0 = side, x1 = -1, y1 = -1;
		for (int y = 0; y < side; ++y)
			for (int x = 0; x < side; ++x)
				if (ink[((size_t)y * side + x) * 4 + 3])
				{
					x0 = std::min(x0, x), x1 = std::max(x1, x);
					y0 = std::min(y0, y), y1 = std::max(y1, y);
				}
		if (x1 >= 0)
		{
			// The cell: the ink and its edge one pixel right and below.
			const int w = x1 - x0 + 2, h = y1 - y0 + 2;
			if (!Place(w, h, glyph.x, glyph.glY))
			{
				// Full: start again. Quads already waiting keep the texels they had.
				CTavnetGraphicsGL::FlushPending();
				m_glyphs.clear();
				std::fill(m_pixels.begin(), m_pixels.end(), 0);
				m_penX = m_rowY = m_rowHeight = 0;
				Rebuild(m_height);
				if (!Place(w, h, glyph.x, glyph.glY))
					return nullptr;
			}
			const auto cover = [&](int k, int r) {
				return k >= 0 && r >= 0 && k < w - 1 && r < h - 1 ? ink[((size_t)(y0 + r) * side + x0 + k) * 4 + 3] / 255.0 : 0.0;
			};
			std::vector<std::uint8_t> cell((size_t)w * h * 4, 0);
			for (int r = 0; r < h; ++r)
				for (int k = 0; k < w; ++k)
				{
					const double a = cover(k, r), shade = cover(k - 1, r - 1);
					const double alpha = a + shade * (1 - a);
					if (alpha <= 0)
						continue;
					const double lit = (255 * a + kEdge * shade * (1 - a)) / alpha;
					// Rows bottom first, as the texture holds them.
					std::uint8_t* p = &cell[((size_t)(h - 1 - r) * w + k) * 4];
					p[0] = p[1] = p[2] = (std::uint8_t)std::lround(lit);
					p[3] = (std::uint8_t)std::lround(alpha * 255);
				}
			for (int r = 0; r < h; ++r)
				std::memcpy(&m_pixels[((size_t)(glyph.glY + r) * kWidth + glyph.x) * 4], &cell[(size_t)r * w * 4], (size_t)w * 4);
			m_image->Replace(glyph.x, glyph.glY, w, h, cell.data());
			glyph.width = w;
			glyph.height = h;
			glyph.left = x0 - penX;
			glyph.top = m_baseline - (base - y0);
		}
		return &m_glyphs.emplace(code, glyph).first->second;
	}

	void CTavnetGlyphPage::Paint(CTavnetGraphics* g, const Glyph& glyph, int x, int y)
	{
		if (!g || !m_image || glyph.width <= 0 || glyph.height <= 0)
			return;
		g->DrawRegion(m_image.get(), glyph.x, m_height - glyph.glY - glyph.height, glyph.width, glyph.height, 0,
			x + glyph.left, y + glyph.top, 0);
	}
}
