// Drawing shared by the catalogue's pages: text laid out as the phone's text views lay it
// out (wrapped at word ends within a width, a word longer than a line broken between its
// characters, line feeds kept), and a page part painted on its own picture laid over the
// page, so that what scrolls is cut at the part's edges.
#ifndef CORTEX_IGP_IGPDRAW_H
#define CORTEX_IGP_IGPDRAW_H

#include "Platform/OverlayCanvas.h"

#include <string>
#include <vector>

// Each measure takes the weight the text is drawn in: bold runs wider.

//! The lines of the text at that size within that width; none without a font.
std::vector<std::u32string> IGPWrap(const std::u32string& text, int pixels, int width, bool bold = false);
//! The largest size up to pixels (at least 8) at which the line fits the width: a
//! label's font shrinking to fit.
int IGPFitSize(const std::u16string& text, int pixels, int width, bool bold = false);
//! Points from one line's baseline to the next at that size.
int IGPLineHeight(int pixels, bool bold = false);
//! The widest of the wrapped lines that fit a box of that height (at least one line).
int IGPWrappedWidth(const std::u16string& text, int pixels, int boxWidth, int boxHeight, bool bold = false);

//! A canvas's premultiplied pixel as the plain colour a blend takes.
OverlayColour IGPPlainColour(OverlayColour premultiplied);
//! Lays a picture (premultiplied, as canvases hold them) over the page at (x, y).
void IGPPaste(OverlayCanvas& page, const OverlayCanvas& part, int x, int y);

#endif
