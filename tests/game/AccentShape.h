#ifndef CORTEX_TESTS_ACCENT_SHAPE_H
#define CORTEX_TESTS_ACCENT_SHAPE_H

#include <algorithm>
#include <string>

//! The plain capital under an accented capital of Latin-1 (and Y under its diaeresis),
//! 0 for a capital with no mark above it (the cedilla hangs below).
inline wchar_t LetterUnderMark(wchar_t c)
{
	static const wchar_t kUnder[] = L"AAAAAA\0\0EEEEIIII\0NOOOOO\0\0UUUUY";
	if (c == 0x0178)
		return L'Y';
	return c >= 0x00C0 && c <= 0x00DD ? kUnder[c - 0x00C0] : 0;
}

//! What an accented capital's mark fails to show, from the middle row of the ink (rows
//! counted down) of the mark's left quarter, its middle and its right quarter, and the most
//! strokes across one of its rows: a grave stands higher on the left and an acute on the
//! right, half a row or more; a circumflex higher in the middle than at either end; the two
//! dots show two strokes. Empty when it shows its mark, or for a mark of another kind.
inline std::string AccentShapeFault(wchar_t c, double left, double middle, double right, int strokes)
{
	switch (c)
	{
	case 0x00C0: case 0x00C8: case 0x00CC: case 0x00D2: case 0x00D9:
		return right - left >= 0.5 ? "" : "is no grave";
	case 0x00C1: case 0x00C9: case 0x00CD: case 0x00D3: case 0x00DA: case 0x00DD:
		return left - right >= 0.5 ? "" : "is no acute";
	case 0x00C2: case 0x00CA: case 0x00CE: case 0x00D4: case 0x00DB:
		return std::min(left, right) - middle >= 0.5 ? "" : "is no circumflex";
	case 0x00C4: case 0x00CB: case 0x00CF: case 0x00D6: case 0x00DC: case 0x0178:
		return strokes == 2 ? "" : "shows no two dots";
	default:
		return "";
	}
}

#endif
