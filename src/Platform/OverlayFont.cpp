/*
 * Measures and draws text with FreeType, using files found through fontconfig. Ready starts the
 * library and opens the main face on first use, and that face is mFaces[0], which the rest relies
 * on. For each character FaceFor picks the main face or a fallback, LoadGlyph sets the size and
 * loads the glyph, and Measure or Draw adds its advance to a pen kept in 64ths of a pixel. Faces,
 * their current sizes and the fallback choices are kept between calls.
 */
#include "Platform/OverlayFont.h"

#include "Utility/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace
{
	const char kFamily[] = "DejaVu Sans";
	// Where Debian's fonts-dejavu-core puts them, for a fontconfig that names another family.
	const char kDebianPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
	const char kDebianBoldPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
	// Fonts opened for characters the main face lacks; more are not looked for.
	const size_t kMaxFaces = 8;
	const int kMaxPixels = 512;

	bool IsFile(const char* path)
	{
		struct stat st;
		return path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
	}

	FT_Face AsFace(void* face)
	{
		return static_cast<FT_Face>(face);
	}

	//! A character that draws nothing (controls) is skipped rather than shown as a box.
	bool IsControl(char32_t c)
	{
		return c < 0x20 || (c >= 0x7F && c < 0xA0);
	}

	//! The file of fontconfig's best match for the pattern, when it holds character c
	//! (c = 0: any character).
	std::string MatchFile(FcPattern* pattern, char32_t c, std::string* family, int* weight = nullptr)
	{
		// fontconfig needs both substitutions made before a match. FcFontMatch returns its closest
		// font even when that lacks c, hence the check of the character set below.
		FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
		FcDefaultSubstitute(pattern);
		FcResult result = FcResultNoMatch;
		FcPattern* match = FcFontMatch(nullptr, pattern, &result);
		std::string file;
		if (match)
		{
			FcChar8* path = nullptr;
			FcCharSet* chars = nullptr;
			const bool has = c == 0
				|| (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, c));
			if (has && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
				file = reinterpret_cast<const char*>(path);
			FcChar8* name = nullptr;
			if (family && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
				*family = reinterpret_cast<const char*>(name);
			if (weight && FcPatternGetInteger(match, FC_WEIGHT, 0, weight) != FcResultMatch)
				*weight = FC_WEIGHT_REGULAR;
			FcPatternDestroy(match);
		}
		return file;
	}
}

OverlayFont& OverlayFont::Shared(bool bold)
{
	static OverlayFont regular(false), heavy(true);
	return bold ? heavy : regular;
}

OverlayFont::~OverlayFont()
{
	for (Face& f : mFaces)
		FT_Done_Face(AsFace(f.face));
	if (mLibrary)
		FT_Done_FreeType(static_cast<FT_Library>(mLibrary));
}

// Takes fontconfig's answer if it really is kFamily in the right weight, else the Debian path.
// Bold then falls back to the regular search, which ends with whatever font file fontconfig
// offered, or an empty string.
std::string OverlayFont::FindMainFontFile(bool bold)
{
	std::string file, family;
	int weight = FC_WEIGHT_REGULAR;
	if (FcInit())
	{
		const std::string name = std::string(kFamily) + (bold ? ":bold" : "");
		FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
		if (pattern)
		{
			file = MatchFile(pattern, 0, &family, &weight);
			FcPatternDestroy(pattern);
		}
	}
	// A regular face given for the bold one would draw bold texts regular unseen.
	const bool weightRight = !bold || weight >= FC_WEIGHT_BOLD;
	if (family == kFamily && weightRight && IsFile(file.c_str()))
		return file;
	if (bold && IsFile(kDebianBoldPath))
		return kDebianBoldPath;
	if (bold)
		return FindMainFontFile(false);
	if (IsFile(kDebianPath))
		return kDebianPath;
	// Some sans face is better than no text at all.
	return IsFile(file.c_str()) ? file : std::string();
}

bool OverlayFont::Ready()
{
	if (mTried)
		return !mFaces.empty();
	// Set before the work starts, so a failure is remembered: later calls return false without
	// trying or warning again.
	mTried = true;
	FT_Library library = nullptr;
	if (FT_Init_FreeType(&library) != 0)
	{
		Logging::Warn(LogCat::Platform, "cortex: cannot start FreeType; native texts are not drawn\n");
		return false;
	}
	mLibrary = library;
	const std::string path = FindMainFontFile(mBold);
	if (path.empty() || OpenFace(path) != 0)
	{
		Logging::Warn(LogCat::Platform, "cortex: no \"%s\" font (fonts-dejavu-core); native texts are not drawn\n", kFamily);
		return false;
	}
	mPath = path;
	return true;
}

// Gives the face's index in mFaces, reusing one already open from the same path, or -1 on failure.
// The limit of eight counts the main face too.
int OverlayFont::OpenFace(const std::string& path)
{
	for (size_t i = 0; i < mFaces.size(); ++i)
		if (mFaces[i].path == path)
			return static_cast<int>(i);
	if (mFaces.size() >= kMaxFaces)
		return -1;
	FT_Face face = nullptr;
	if (FT_New_Face(static_cast<FT_Library>(mLibrary), path.c_str(), 0, &face) != 0)
		return -1;
	if (!face->charmap || !FT_IS_SCALABLE(face))
	{
		FT_Done_Face(face);
		return -1;
	}
	mFaces.push_back(Face{path, face, 0});
	return static_cast<int>(mFaces.size() - 1);
}

bool OverlayFont::SetSize(Face& face, int pixels)
{
	if (face.pixels == pixels)
		return true;
	if (FT_Set_Pixel_Sizes(AsFace(face.face), 0, static_cast<FT_UInt>(pixels)) != 0)
		return false;
	face.pixels = pixels;
	return true;
}

// Needs a successful Ready, as it reads mFaces[0]. Glyph 0 means the face lacks the character; if
// no face has it, the main face comes back with glyph 0, and drawing that shows the font's
// missing-character sign.
OverlayFont::Face& OverlayFont::FaceFor(char32_t c, unsigned& glyph)
{
	glyph = FT_Get_Char_Index(AsFace(mFaces[0].face), c);
	if (glyph)
		return mFaces[0];
	auto known = mFallback.find(c);
	if (known == mFallback.end())
	{
		int index = -1;
		FcPattern* pattern = FcPatternCreate();
		FcCharSet* chars = FcCharSetCreate();
		if (pattern && chars && FcCharSetAddChar(chars, c) && FcPatternAddCharSet(pattern, FC_CHARSET, chars))
		{
			const std::string file = MatchFile(pattern, c, nullptr);
			if (!file.empty())
				index = OpenFace(file);
		}
		if (chars)
			FcCharSetDestroy(chars);
		if (pattern)
			FcPatternDestroy(pattern);
		// A failed search is stored too, as -1, so fontconfig is asked once per character.
		known = mFallback.emplace(c, index).first;
	}
	if (known->second > 0)
	{
		Face& face = mFaces[known->second];
		glyph = FT_Get_Char_Index(AsFace(face.face), c);
		if (glyph)
			return face;
	}
	glyph = 0;
	return mFaces[0];
}

bool OverlayFont::Has(char32_t c)
{
	if (!Ready())
		return false;
	unsigned glyph = 0;
	FaceFor(c, glyph);
	return glyph != 0;
}

bool OverlayFont::LoadGlyph(char32_t c, int pixels, bool render, void*& slot, long& advance)
{
	unsigned glyph = 0;
	Face& face = FaceFor(c, glyph);
	if (!SetSize(face, pixels))
		return false;
	// Measuring and drawing use the same hinting mode, so that a text takes the width Measure gave
	// for it.
	const FT_Int32 flags = FT_LOAD_TARGET_LIGHT | (render ? FT_LOAD_RENDER : 0);
	if (FT_Load_Glyph(AsFace(face.face), glyph, flags) != 0)
		return false;
	// The slot belongs to the face and is overwritten by its next load, so the caller has to use
	// it at once.
	slot = AsFace(face.face)->glyph;
	advance = static_cast<FT_GlyphSlot>(slot)->advance.x;
	return true;
}

OverlayFont::LineMetrics OverlayFont::Line(int pixels)
{
	LineMetrics line;
	pixels = std::clamp(pixels, 1, kMaxPixels);
	if (!Ready() || !SetSize(mFaces[0], pixels))
		return line;
	const FT_Size_Metrics& m = AsFace(mFaces[0].face)->size->metrics;
	// Rounded up from 64ths of a pixel: an ascender of 890 gives (890 + 63) >> 6 = 14. FreeType's
	// descender is negative below the baseline, hence the sign change.
	line.ascent = static_cast<int>((m.ascender + 63) >> 6);
	line.descent = static_cast<int>((-m.descender + 63) >> 6);
	return line;
}

int OverlayFont::Measure(const std::u32string& text, int pixels)
{
	pixels = std::clamp(pixels, 1, kMaxPixels);
	if (!Ready())
		return 0;
	long pen = 0;
	for (char32_t c : text)
	{
		void* slot = nullptr;
		long advance = 0;
		if (!IsControl(c) && LoadGlyph(c, pixels, false, slot, advance))
			pen += advance;
	}
	// Rounded once, after adding up: a pen of 1215 gives (1215 + 32) >> 6 = 19 pixels.
	return static_cast<int>((pen + 32) >> 6);
}

void OverlayFont::Draw(OverlayCanvas& canvas, const std::u32string& text, int pixels, int x, int baseline,
	OverlayColour colour)
{
	pixels = std::clamp(pixels, 1, kMaxPixels);
	if (!Ready())
		return;
	long pen = static_cast<long>(x) * 64;
	for (char32_t c : text)
	{
		void* slot = nullptr;
		long advance = 0;
		if (IsControl(c) || !LoadGlyph(c, pixels, true, slot, advance))
			continue;
		const FT_GlyphSlot g = static_cast<FT_GlyphSlot>(slot);
		const FT_Bitmap& bitmap = g->bitmap;
		// Only the glyph's place is rounded, not the pen, so rounding errors do not pile up along
		// the text.
		const int left = static_cast<int>((pen + 32) >> 6) + g->bitmap_left;
		const int top = baseline - g->bitmap_top;
		if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
		{
			for (unsigned row = 0; row < bitmap.rows; ++row)
			{
				const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
				for (unsigned col = 0; col < bitmap.width; ++col)
					canvas.Blend(left + static_cast<int>(col), top + static_cast<int>(row), colour, src[col]);
			}
		}
		pen += advance;
	}
}

std::u32string OverlayFont::FitTail(const std::u32string& text, int pixels, int width)
{
	if (Measure(text, pixels) <= width)
		return text;
	const std::u32string ellipsis = U"\u2026";
	// Longest head that leaves room for the ellipsis; widths only grow with the head.
	size_t lo = 0, hi = text.size();
	// A head of hi characters is the longest that may still fit. Rounding mid up keeps the search
	// moving: with lo = 3 and hi = 4, rounding down would give 3 again and never end.
	while (lo < hi)
	{
		const size_t mid = (lo + hi + 1) / 2;
		if (Measure(text.substr(0, mid) + ellipsis, pixels) <= width)
			lo = mid;
		else
			hi = mid - 1;
	}
	// When not even one character fits beside it, the ellipsis is returned alone, even if it is
	// wider than width.
	return text.substr(0, lo) + ellipsis;
}
