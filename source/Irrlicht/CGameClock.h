// The one clock that every part of the program reads: the system's clocks, or, when
// stepped, a clock that moves only when the frame loop steps it (33 ms a frame), so
// that headless runs, replays and tests are as fast as the machine allows and the same
// from run to run.
#ifndef __C_GAME_CLOCK_H_INCLUDED__
#define __C_GAME_CLOCK_H_INCLUDED__

#include "irrTypes.h"

#include <ctime>

namespace irr
{

class CGameClock
{
public:
	//! What one stepped frame advances every clock by.
	static const u32 STEP_MS = 33;

	//! Stepping on: from now the clocks move only by step(). The monotonic and engine
	//! clocks start again from fixed values, the wall clock at noon of today (or of the
	//! day set by setWallStart). Off: the system's clocks again.
	static void setStepped(bool stepped);
	static bool isStepped();

	//! Advances the stepped clocks (nothing when not stepped).
	static void step(u32 ms = STEP_MS);

	//! Milliseconds of the engine's real-time clock (wall-clock milliseconds when not
	//! stepped, as the engine's own timer counts them).
	static u32 getRealTime();

	//! Monotonic milliseconds, for measuring intervals.
	static u64 getMonotonicMs();

	//! Seconds since the epoch, and the same with microseconds.
	static std::time_t getWallTime();
	static void getWallTimeOfDay(long& seconds, long& microseconds);

	//! The stepped clock's day: it starts at noon of this local date (from the next
	//! setStepped(true), and at once while stepping). False for a date with no such time.
	static bool setWallDay(int year, int month, int day);
};

} // end namespace irr

#endif
