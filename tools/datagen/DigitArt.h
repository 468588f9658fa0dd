// Digits of the minigames' own number pictures, drawn from the typeface the fonts use, so
// that every digit has its own shape at the size it is painted (the 5 x 7 pixel font's
// zero carries a stroke that makes 0 and 8 alike once scaled and filtered).
#ifndef CORTEX_DATAGEN_DIGITART_H
#define CORTEX_DATAGEN_DIGITART_H

#include <cstdint>
#include <string>

class SpriteImage;

//! Draws the digits of text (one or two) with their height capHeight pixels, centred in the
//! box (x, y, w, h), in fill; with rim > 0 first a ring of that many pixels around the ink
//! in rimColour. Pixels outside the box are left alone. False when the face cannot be had.
bool DrawFaceDigits(SpriteImage& img, int x, int y, int w, int h, const std::string& text, int capHeight,
		std::uint32_t fill, int rim = 0, std::uint32_t rimColour = 0);

#endif
