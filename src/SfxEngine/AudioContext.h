#pragma once

#include <AL/alc.h>

//! alcCreateContext for the game's outputs. The library makes every context with room for
//! 256 playing sources, about 30 KB each, and writes zeros over all of it (7.7 MB) although
//! the game never plays more than a handful at once: the pages of that block that still
//! hold only zeros are handed back to the system, and come back, zero-filled, on first use.
//! That block is found as the largest mapping the creation added, so it takes malloc mapping
//! large blocks apart from the heap, as the game's view sets it (GLView::Create).
ALCcontext* CreateAudioContext(ALCdevice* device, const ALCint* attributes);

//! Gives the system back the pages of [start, end) that hold only zeros; the caller makes
//! sure no other thread writes there meanwhile. Returns the bytes given back.
unsigned long ReleaseZeroPages(void* start, void* end);
