// Small helpers shared by the demo data generator's source files.
#ifndef CORTEX_TOOLS_DATAGEN_COMMON_H
#define CORTEX_TOOLS_DATAGEN_COMMON_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class SpriteImage;

//! The seven rows of a printable ASCII character in the generator's 5 x 7 font (bit 4
//! the leftmost pixel; lower case shares the capitals' shapes); null for any other.
const std::uint8_t* GlyphRows(wchar_t c);

//! UTF-8 text as wide characters.
std::wstring Utf8(const std::string& text);
//! Width of a line of the generator's font at a scale: 5 x 7 letters 6 x scale apart;
//! kana and kanji (from the Japanese gothic face) 8 x scale square, half a scale higher
//! and lower than the letters, 9 x scale apart.
int LineWidth(const std::wstring& text, int scale);
//! Calls dot(x, y, w, h) for each lit square of that line, from its top-left corner. An
//! accented capital stands as tall as the others, its mark above the line (y under 0), in
//! room pixels at most (-1: three rows of the scale, the mark's two and a blank one; less
//! flattens it); a cedilla hangs two rows of its cells under the line.
void LineDots(const std::wstring& text, int scale, const std::function<void(int, int, int, int)>& dot,
		int room = -1);

//! Whether a line of the generator's font has a mark over a capital (LineDots).
bool MarkedAbove(const std::wstring& text);

//! The demo tuning table of the minigame of that registry name (Tuning.cpp).
bool WriteDemoTuningFile(const std::filesystem::path& dataDir, const std::string& name, int& files,
		std::string& error);
//! Width of a UTF-8 text line drawn with DrawText at that scale.
int TextWidth(const std::string& text, int scale);
//! Draws a UTF-8 line of the generator's font with its top-left corner at (x, y), its
//! accents in room pixels above it (LineDots).
void DrawText(SpriteImage& img, int x, int y, int scale, const std::string& text, std::uint32_t colour,
		int room = -1);
//! A filled disc; pixels outside the image are left out.
void FillDisc(SpriteImage& img, double cx, double cy, double radius, std::uint32_t colour);

#endif
