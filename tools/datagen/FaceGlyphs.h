// Capital letters of a real typeface (Debian's DejaVu faces, through FreeType), rendered at
// the pixel size a sprite font is drawn on the screen, for the demo data's table fonts and
// the online client's fonts.
#ifndef CORTEX_DATAGEN_FACEGLYPHS_H
#define CORTEX_DATAGEN_FACEGLYPHS_H

#include <cstdint>
#include <string>
#include <vector>

//! The faces the fonts are drawn from.
enum class GlyphFace
{
	CondensedBold, //!< DejaVu Sans Condensed Bold (fonts-dejavu-extra)
	Bold,          //!< DejaVu Sans Bold (fonts-dejavu-core)
	Condensed,     //!< DejaVu Sans Condensed (fonts-dejavu-extra): thin strokes for very narrow boxes
	CondensedHeavy, //!< DejaVu Sans Condensed Bold, its upright strokes thickened: for very narrow boxes
};

//! A rendered glyph: coverage 0-255, row by row; left is the ink's x in its box, top the
//! ink's first row counted from the baseline upward (positive above it).
struct FaceInk
{
	int width = 0;
	int height = 0;
	int left = 0;
	int top = 0;
	std::vector<std::uint8_t> coverage;

	std::uint8_t At(int x, int y) const { return coverage[(std::size_t)(y * width + x)]; }
};

//! What a character shows in the demo fonts, which set every text in capitals: its capital,
//! or "SS" for the sharp s; the character itself when it has no capital.
std::wstring CapitalForm(wchar_t c);

//! Whether a capital is drawn with a circumflex over it (Â, Ê, Î, Ô, Û).
bool HasCircumflex(wchar_t capital);

//! Whether the face has a glyph for every character of text.
bool FaceHas(GlyphFace face, const std::wstring& text);

//! Shapes a font draws anew over its face's where it is drawn smallest.
struct DrawnShapes
{
	//! An acute in three steps (the lower cell's rows a texel apart) leaning a texel right.
	bool slantAcutes = false;
	//! Rows J's drawn hook turns up.
	int hookTip = 1;
	//! E's and L's foot (longer where J's hook is drawn anew) a half-inked row thicker.
	bool thickFoot = false;
	//! T's bar at full ink over a cell under its top row.
	bool heavyT = false;
	//! The face's J hook a texel wider, where it is not drawn anew.
	bool widerHook = false;
	//! S's top end turned down at full ink over the cell under its top, however tall it is.
	bool turnedS = false;
	//! Q's tail starting a cell higher, inside the bowl.
	bool crossedQ = false;
	//! I's grave and acute centred over its stem, not over the face's accent.
	bool stemAccents = false;
	//! J's drawn hook turned up against its stem, with no counter between them.
	bool closedHook = false;
	//! The capitals (A, with its accented forms, and R) and figures (8) of this list drawn
	//! anew in whole texels, their strokes two texels wide round counters two texels across;
	//! null for none.
	const wchar_t* squareCounters = nullptr;
	//! A grave leaning a texel left, as the slanted acute leans right.
	bool slantGraves = false;
	//! A, B, D, K, P, R and V drawn on the texel grid in boxes six texels wide, strokes and
	//! counters two texels wide, and I's and F's stems at full ink.
	bool gridLetters = false;
	//! A, F, R, V and the figures 6, 8 and 9 drawn anew in whole texels (see TexelShape),
	//! where a font's capitals stand twelve texels tall and a texel is about half a pixel.
	bool texelShapes = false;
	//! L's foot a texel longer still than E's (see LongFoot): on the editor's tabs, two pixels
	//! past its stem, I stood two pixels from L.
	bool longerL = false;
	//! The capitals of this list whose stem takes full ink over the columns it touches, as
	//! gridLetters' I and F (see InkedStem); null for none.
	const wchar_t* inkedStems = nullptr;
};

//! The text (one or two letters, CapitalForm's result) rendered with its capitals capHeight
//! pixels tall, condensed across where needed so that it is at most boxWidth wide and
//! centred in that box, its pen moved right and down by shiftX and shiftY pixels (fractions
//! that place the baseline where a sheet's texels do not fall on whole pixels); an accent
//! stands at least accentRows pixels tall (and at most accentMost when that is not 0),
//! accentGap clear rows (at least one) over its letter; a grave, acute, circumflex or tilde
//! is drawn in cells accentCell pixels square, two cells tall (and where accentCell is over
//! 1, Q's tail, the cedilla, D's corners, B's and G's bars and O's round corners are drawn
//! plain in such cells); where hookRows is not 0, the foot of a capital raised onto the
//! baseline (J) is drawn anew over its last hookRows rows, its hook a bar left of its stem
//! with its end turned up (shapes.hookTip rows), and E's and L's foot runs a texel longer;
//! evenO sets O on the pixel grid so that its sides match; shapes, what else the font draws
//! anew. False (with the reason) when the face cannot be opened.
bool RenderCapitals(GlyphFace face, const std::wstring& text, int capHeight, int boxWidth, FaceInk& ink,
		std::string& error, double shiftX = 0.0, double shiftY = 0.0, int accentRows = 2, int accentGap = 1,
		int accentMost = 0, int accentCell = 1, int hookRows = 0, bool evenO = false, const DrawnShapes& shapes = {});

#endif
