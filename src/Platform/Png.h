#ifndef CORTEX_PLATFORM_PNG_H
#define CORTEX_PLATFORM_PNG_H

#include <string>

//! Writes an RGBA picture (top row first) as an 8-bit RGB PNG; screen pictures are opaque.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba, std::string& error);

#endif
