// Small helpers shared by the demo data generator's source files.
#ifndef CORTEX_TOOLS_DATAGEN_COMMON_H
#define CORTEX_TOOLS_DATAGEN_COMMON_H

#include <cstdint>
#include <filesystem>
#include <string>

//! The seven rows of a printable ASCII character in the generator's 5 x 7 font (bit 4
//! the leftmost pixel; lower case shares the capitals' shapes); null for any other.
const std::uint8_t* GlyphRows(wchar_t c);

//! The demo tuning table of the minigame of that registry name (Tuning.cpp).
bool WriteDemoTuningFile(const std::filesystem::path& dataDir, const std::string& name, int& files,
		std::string& error);

#endif
