// Types a number on a minigame's number pad as a player does: for each digit a press on
// its key and a release there, each followed by one frame of the minigame.
#ifndef CORTEX_TESTS_PAD_TYPING_H
#define CORTEX_TESTS_PAD_TYPING_H

#include "Common/Mouse.h"
#include "MiniGame/NumberPad2D.h"

#include <functional>
#include <vector>

//! The keys of number: one digit below 10, else two.
inline std::vector<int> PadKeys(int number)
{
	if (number >= 10)
		return {number / 10, number % 10};
	return {number};
}

//! frame runs one frame (input snapshot and the minigame's update); its last result.
inline int TypeOnPad(Mouse& touch, Numberpad2D& pad, int number, const std::function<int()>& frame)
{
	int r = 0;
	for (int key : PadKeys(number))
	{
		const irr::core::position2d<int> c = pad.GetNumRect(key).getCenter();
		touch.m_cursorX = c.X;
		touch.m_cursorY = c.Y;
		touch.PressButton(0);
		r = frame();
		touch.ReleaseButton(0);
		r = frame();
	}
	return r;
}

#endif
