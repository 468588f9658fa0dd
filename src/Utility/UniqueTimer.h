// The game clock: virtual milliseconds of the engine timer, ticked once a frame.
#ifndef CORTEX_UTILITY_UNIQUETIMER_H
#define CORTEX_UTILITY_UNIQUETIMER_H

namespace irr
{
	class ITimer;
}
struct lua_State;

class UniqueTimer
{
public:
	//! Uses the timer of the engine device held by Root, which must exist.
	UniqueTimer();
	~UniqueTimer() {}

	//! Ticks the engine timer and keeps its virtual time as the current one.
	void Tick();
	//! Virtual milliseconds between the last two ticks.
	unsigned int GetIntervalTime() const { return m_current - m_previous; }
	//! The virtual time now, not the one kept at the last tick.
	unsigned int GetCurrentTime() const;
	//! The device's real time in ms, or the fixed one while a test has set it.
	unsigned int GetRealTime() const;
	float GetSpeed() const;
	bool IsStopped() const;

	//! The Lua class "UniqueTimer".
	static void RegisterForLua(lua_State* L);

	//! The game object's clock, which frame-time readers (the state time, the pulses)
	//! use; the game object registers it when it makes it. A bug to ask while none is.
	static UniqueTimer& GetGameClock();
	static void SetGameClock(UniqueTimer* clock) { ms_pGameClock = clock; }

	//! Tests set the real time as they set the game clock's: every clock then reports
	//! ms as its real time until ClearFixedRealTime.
	static void SetFixedRealTime(unsigned int ms)
	{
		ms_bRealTimeFixed = true;
		ms_nFixedRealTime = ms;
	}
	static void ClearFixedRealTime() { ms_bRealTimeFixed = false; }

private:
	irr::ITimer* m_pTimer;
	unsigned int m_current;
	unsigned int m_previous;

	static UniqueTimer* ms_pGameClock;
	static bool ms_bRealTimeFixed;
	static unsigned int ms_nFixedRealTime;
};

#endif
