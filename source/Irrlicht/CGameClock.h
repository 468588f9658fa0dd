// The one clock that every part of the program reads: the system's clocks, or, when
// stepped, a clock that moves only when the frame loop steps it (33 ms a frame), so
// that headless runs, replays and tests are as fast as the machine allows and the same
// from run to run.
#ifndef __C_GAME_CLOCK_H_INCLUDED__
#define __C_GAME_CLOCK_H_INCLUDED__

#include "irrTypes.h"

#include <chrono>
#include <ctime>
#include <functional>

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

	//! Advances the stepped clocks (nothing when not stepped), once every hold has
	//! settled (see holdSteps).
	static void step(u32 ms = STEP_MS);

	//! A hold's settle: does, in real time, what can be done without the clock moving
	//! (reads a reply that has come, waits a little for one that has not) and returns true
	//! once nothing of it is on its way, false when the point `until` has come first.
	typedef std::function<bool(std::chrono::steady_clock::time_point until)> Settle;
	//! Real time a hold may keep the clock waiting in all, from its start: a host that
	//! never answers does not stop the run; its request's own time-outs end it in game time.
	static constexpr u32 HOLD_LIMIT_MS = 10000;

	//! While stepped, every step first waits for the owner's settle (a network request
	//! whose reply is expected), so that what comes back is taken at the same frame on any
	//! machine and under any load. Starts the owner's hold afresh when it has one already;
	//! the hold ends once settled, when released, or after HOLD_LIMIT_MS. Nothing when not
	//! stepped. From the frame's thread only, as step, which calls the settles.
	static void holdSteps(const void* owner, Settle settle);
	//! holdSteps with a settle that looks every millisecond whether done() (a request on
	//! a thread of its own has ended).
	static void holdStepsUntil(const void* owner, std::function<bool()> done);
	//! Ends the owner's hold, if it has one (before the owner goes).
	static void releaseSteps(const void* owner);
	//! Holds the clock has now.
	static int holdCount();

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
