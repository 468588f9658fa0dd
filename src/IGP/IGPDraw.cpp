/*
 * Wraps text into lines that fit a pixel width, measures it, and lays premultiplied pictures over
 * a page. The text functions share the OverlayFont of the asked weight; while it is not ready,
 * IGPWrap gives no lines and the size and line height fall back to the pixels passed in.
 * IGPWrappedWidth builds on the wrap and the line height, and IGPPaste sends its pixels through
 * IGPPlainColour.
 */
#include "IGP/IGPDraw.h"

#include "Platform/OverlayFont.h"
#include "Platform/OverlayViews.h"

#include <algorithm>

std::vector<std::u32string> IGPWrap(const std::u32string& text, int pixels, int width, bool bold)
{
	std::vector<std::u32string> lines;
	OverlayFont& font = OverlayFont::Shared(bold);
	if (!font.Ready())
		return lines;
	std::u32string line;
	size_t i = 0;
	// Running to i == text.size() treats the end of the text as a last line feed, so the final
	// line is pushed too and an empty text gives one empty line.
	while (i <= text.size())
	{
		if (i == text.size() || text[i] == U'\n')
		{
			lines.push_back(line);
			line.clear();
			++i;
			continue;
		}
		// The next word with the blanks before it.
		size_t end = i;
		while (end < text.size() && text[end] == U' ')
			++end;
		while (end < text.size() && text[end] != U' ' && text[end] != U'\n')
			++end;
		const std::u32string word = text.substr(i, end - i);
		if (font.Measure(line + word, pixels) <= width)
		{
			line += word;
			i = end;
			continue;
		}
		if (!line.empty())
		{
			// The word starts the next line, without its blanks.
			lines.push_back(line);
			line.clear();
			// Only the blanks are passed here; the word itself is tried again on the now empty
			// line.
			while (i < text.size() && text[i] == U' ')
				++i;
			continue;
		}
		// A word wider than a whole line: as many of its characters as fit, at least one.
		size_t n = 1;
		// Taking at least one character keeps i moving even when the width is too small for any.
		while (n < word.size() && font.Measure(word.substr(0, n + 1), pixels) <= width)
			++n;
		lines.push_back(word.substr(0, n));
		i += n;
	}
	return lines;
}

int IGPFitSize(const std::u16string& text, int pixels, int width, bool bold)
{
	OverlayFont& font = OverlayFont::Shared(bold);
	int size = pixels;
	// Stops at 8 even if the text is still too wide; a starting size of 8 or less comes back
	// unchanged.
	while (size > 8 && font.Ready() && font.Measure(OverlayDecode(text), size) > width)
		--size;
	return size;
}

int IGPLineHeight(int pixels, bool bold)
{
	OverlayFont& font = OverlayFont::Shared(bold);
	if (!font.Ready())
		return pixels;
	const OverlayFont::LineMetrics m = font.Line(pixels);
	return m.ascent + m.descent;
}

int IGPWrappedWidth(const std::u16string& text, int pixels, int boxWidth, int boxHeight, bool bold)
{
	OverlayFont& font = OverlayFont::Shared(bold);
	const std::vector<std::u32string> lines = IGPWrap(OverlayDecode(text), pixels, boxWidth, bold);
	// Only whole lines count: a box of 40 with lines of 18 shows 40 / 18 = 2.
	const size_t fit =
		std::max<size_t>(1, static_cast<size_t>(boxHeight / std::max(1, IGPLineHeight(pixels, bold))));
	int width = 0;
	for (size_t i = 0; i < lines.size() && i < fit; ++i)
		width = std::max(width, font.Measure(lines[i], pixels));
	return width;
}

OverlayColour IGPPlainColour(OverlayColour p)
{
	// The blend multiplies by alpha again.
	if (!p.a)
		return p;
	// Undoes the premultiplication: 64 at alpha 128 becomes 64 * 255 / 128 = 127. A channel above
	// its alpha would pass 255, hence the cap.
	return OverlayColour{static_cast<std::uint8_t>(std::min(255, p.r * 255 / p.a)),
		static_cast<std::uint8_t>(std::min(255, p.g * 255 / p.a)),
		static_cast<std::uint8_t>(std::min(255, p.b * 255 / p.a)), p.a};
}

void IGPPaste(OverlayCanvas& page, const OverlayCanvas& part, int x, int y)
{
	for (int j = 0; j < part.Height(); ++j)
		for (int i = 0; i < part.Width(); ++i)
		{
			const OverlayColour p = part.At(i, j);
			if (!p.a)
				continue;
			page.Blend(x + i, y + j, IGPPlainColour(p), 255);
		}
}
