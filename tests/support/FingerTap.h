// A quick tap of the touch device's finger, for fixtures that run their frames each in its
// own way.
#ifndef CORTEX_TESTS_FINGER_TAP_H
#define CORTEX_TESTS_FINGER_TAP_H

#include "Common/Mouse.h"

//! The finger down at (x, y) for one frame and lifted there in the next; frame() runs each
//! of the two frames.
template <class Frame>
void TapForAFrame(Mouse& touch, int x, int y, Frame&& frame)
{
	touch.m_cursorX = x;
	touch.m_cursorY = y;
	touch.PressButton(0);
	frame();
	touch.ReleaseButton(0);
	frame();
}

#endif
