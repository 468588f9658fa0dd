#ifndef CORTEX_PLATFORM_IDLEFRAME_H
#define CORTEX_PLATFORM_IDLEFRAME_H

//! What a frame shows until the game draws its own: the portrait surface cleared to
//! one plain colour (red 100, green 101, blue 140).
void DrawIdleFrame();

#endif
