// Globals of the platform shell that the sound player reads.
#ifndef CORTEX_SFXENGINE_SOUNDGLOBALS_H
#define CORTEX_SFXENGINE_SOUNDGLOBALS_H

//! The application folder, ending in '/'; sound paths are appended to it.
extern char appPath[1024];
//! Real milliseconds of the previous frame; the delayed sounds count down by it.
extern int gRealTimeInterval;
//! True when every pause must unload the effects and tear the engine down.
extern bool g_bIsReloadSoundsNeeded;

#endif
