/*
 * Fills the bound framebuffer with one opaque colour and resets depth.
 */
#include "Platform/IdleFrame.h"

#include <GLES/gl.h>

void DrawIdleFrame()
{
	glClearColor(100 / 255.0f, 101 / 255.0f, 140 / 255.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
