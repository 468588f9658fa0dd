/*
 * Wraps the engine's timer and keeps its virtual time at the last two ticks, so the interval
 * between them stays the same until the next Tick. The registered game clock and the fixed real
 * time are static and thus shared by all clocks.
 */
#include "Utility/UniqueTimer.h"

#include "Common/Assert.h"
#include "Root.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

UniqueTimer* UniqueTimer::ms_pGameClock = nullptr;
bool UniqueTimer::ms_bRealTimeFixed = false;
unsigned int UniqueTimer::ms_nFixedRealTime = 0;

UniqueTimer::UniqueTimer()
	: m_pTimer(Root::GetSingleton().m_pDevice->getTimer())
	, m_current(0)
	, m_previous(0)
{
}

void UniqueTimer::Tick()
{
	m_pTimer->tick();
	// The old time is saved before the new one is read: ticks at 1000 and 1033 give an interval of
	// 33. Both start at 0, so the first interval is the whole virtual time so far.
	m_previous = m_current;
	m_current = m_pTimer->getTime();
}

unsigned int UniqueTimer::GetCurrentTime() const
{
	return m_pTimer->getTime();
}

unsigned int UniqueTimer::GetRealTime() const
{
	if (ms_bRealTimeFixed)
		return ms_nFixedRealTime;
	return m_pTimer->getRealTime();
}

float UniqueTimer::GetSpeed() const
{
	return m_pTimer->getSpeed();
}

bool UniqueTimer::IsStopped() const
{
	return m_pTimer->isStopped();
}

UniqueTimer& UniqueTimer::GetGameClock()
{
	NM_ASSERT(ms_pGameClock);
	return *ms_pGameClock;
}

void UniqueTimer::RegisterForLua(lua_State* L)
{
	using namespace lua_tinker;
	class_add<UniqueTimer>(L, "UniqueTimer");
	class_con<UniqueTimer>(L, constructor<UniqueTimer>);
	class_def<UniqueTimer>(L, "GetRealTime", &UniqueTimer::GetRealTime);
	class_def<UniqueTimer>(L, "GetIntervalTime", &UniqueTimer::GetIntervalTime);
	class_def<UniqueTimer>(L, "GetSpeed", &UniqueTimer::GetSpeed);
	class_def<UniqueTimer>(L, "IsStopped", &UniqueTimer::IsStopped);
	class_def<UniqueTimer>(L, "Tick", &UniqueTimer::Tick);
}
