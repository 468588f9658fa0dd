// The finger of the Snowflake plays: it holds on the lowest falling flake of the kind
// wanted (targets or others) that is well inside the touch area, or lifts off.
#ifndef CORTEX_TESTS_SNOWFLAKE_FINGER_H
#define CORTEX_TESTS_SNOWFLAKE_FINGER_H

#include "Common/Mouse.h"
#include "MiniGame/MiniGameSnowflake.h"

inline const FallingFlake* LowestFlake(const MiniGameSnowflake& g, bool target)
{
	const FallingFlake* pick = nullptr;
	for (const FallingFlake& f : g.m_flakes)
	{
		const int sx = MiniGameSnowflake::ScreenX(f), sy = MiniGameSnowflake::ScreenY(f);
		if ((f.nodeId % MiniGameSnowflake::KINDS == g.m_nRightAnswer) == target && sy > 60 && sy < 470
				&& g.m_touchRect.isPointInside({sx, sy}) && (!pick || sy > MiniGameSnowflake::ScreenY(*pick)))
			pick = &f;
	}
	return pick;
}

//! Presses on that flake before the next snapshot, or lifts the finger.
inline void FollowLowestFlake(Mouse& touch, const MiniGameSnowflake& g, bool target)
{
	if (const FallingFlake* f = LowestFlake(g, target))
	{
		touch.m_cursorX = MiniGameSnowflake::ScreenX(*f);
		touch.m_cursorY = MiniGameSnowflake::ScreenY(*f);
		touch.PressButton(0);
	}
	else
		touch.ReleaseButton(0);
}

#endif
