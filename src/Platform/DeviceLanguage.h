// The player's preferred language as the desktop states it.
#ifndef CORTEX_PLATFORM_DEVICELANGUAGE_H
#define CORTEX_PLATFORM_DEVICELANGUAGE_H

#include <cstddef>

//! Writes the code of the player's first preferred language into out ("fr" for
//! "fr_FR.UTF-8", "ja" for "ja"): the first entry of LANGUAGE, else LC_ALL, else
//! LANG, whichever is set and not empty, cut before its territory, encoding or
//! modifier. Empty when none is set, or when the code does not fit in outSize.
void GetDeviceLanguage(char* out, std::size_t outSize);

#endif
