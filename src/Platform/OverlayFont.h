// The overlay's text: the system's "DejaVu Sans" found through fontconfig and drawn
// with FreeType, grey-scale anti-aliased; its regular and its bold face are two fonts. A character that face lacks (Japanese names)
// is drawn from whichever installed font fontconfig names for it. Sizes are in pixels,
// one per point of the portrait surface.
//
// The font opens on first use, not at start-up, so a run that never shows a native
// text pays nothing for it.
#ifndef CORTEX_PLATFORM_OVERLAYFONT_H
#define CORTEX_PLATFORM_OVERLAYFONT_H

#include "Platform/OverlayCanvas.h"

#include <string>
#include <unordered_map>
#include <vector>

class OverlayFont
{
public:
	//! The process's overlay font of that weight, regular or bold.
	static OverlayFont& Shared(bool bold = false);

	explicit OverlayFont(bool bold = false) : mBold(bold) {}
	~OverlayFont();
	OverlayFont(const OverlayFont&) = delete;
	OverlayFont& operator=(const OverlayFont&) = delete;

	//! Opens the font when not done yet; false (said once on stderr) when there is none.
	bool Ready();
	//! The file of the main face, empty until Ready succeeded.
	const std::string& FilePath() const { return mPath; }

	//! Pixels above and below the baseline of a line at this size.
	struct LineMetrics
	{
		int ascent = 0;
		int descent = 0;
	};
	LineMetrics Line(int pixels);
	//! Width in pixels of the text drawn on one line.
	int Measure(const std::u32string& text, int pixels);
	//! Draws one line with its pen starting at (x, baseline); what falls outside the
	//! canvas is clipped.
	void Draw(OverlayCanvas& canvas, const std::u32string& text, int pixels, int x, int baseline,
		OverlayColour colour);
	//! Whether the main face or a font fontconfig names for it has a glyph for c.
	bool Has(char32_t c);
	//! The text, or as much of its head as fits width followed by an ellipsis.
	std::u32string FitTail(const std::u32string& text, int pixels, int width);

	//! The file fontconfig gives for "DejaVu Sans", or its bold face (the Debian font's
	//! own path when fontconfig names another family or weight); a bold face that is
	//! missing gives the regular one; empty when none exists.
	static std::string FindMainFontFile(bool bold = false);

private:
	struct Face
	{
		std::string path;
		void* face = nullptr;  // FT_Face
		int pixels = 0;        // the size set on it last
	};
	//! The face that has c, with the glyph's index; the main face (index 0, its
	//! missing-glyph box) when none has it.
	Face& FaceFor(char32_t c, unsigned& glyph);
	bool SetSize(Face& face, int pixels);
	int OpenFace(const std::string& path);
	//! Loads (rendering when render) the glyph of c at the size; its advance in 1/64 pixel.
	bool LoadGlyph(char32_t c, int pixels, bool render, void*& slot, long& advance);

	bool mBold = false;
	bool mTried = false;
	void* mLibrary = nullptr;  // FT_Library
	std::string mPath;
	std::vector<Face> mFaces;  // [0] the main face, then fallbacks
	std::unordered_map<char32_t, int> mFallback;  // character -> face, -1 none
};

#endif
