#include "SfxEngine/SoundGlobals.h"

// Weak so that the shell's own definitions take their place; until the shell
// defines them, the sound library and its tests link on these.
__attribute__((weak)) char appPath[1024] = "";
__attribute__((weak)) int gRealTimeInterval = 0;
__attribute__((weak)) bool g_bIsReloadSoundsNeeded = false;
