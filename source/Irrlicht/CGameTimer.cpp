/*
 * Virtual time is a saved base plus the real milliseconds since that base was taken, scaled by the
 * speed. Real time is sampled only at construction and by tick() and setTime(), so getTime() holds
 * still between samples. All of this state is static and shared by every instance, except the
 * count of an instance's own stops.
 */
#include "CGameTimer.h"
#include "CGameClock.h"
#include "os.h"

#include <ctime>

namespace irr
{

f32 CGameTimer::Speed = 1.0f;
s32 CGameTimer::StopCounter = 0;
u32 CGameTimer::LastVirtualTime = 0;
u32 CGameTimer::StartRealTime = 0;
u32 CGameTimer::StaticTime = 0;

CGameTimer::CGameTimer() : Stops(0)
{
	StaticTime = CGameClock::getRealTime();
	StartRealTime = StaticTime;
	handOn();
}

CGameTimer::~CGameTimer()
{
	while (Stops > 0)
		start();
}

u32 CGameTimer::getRealTime() const
{
	return CGameClock::getRealTime();
}

ITimer::RealTimeDate CGameTimer::getRealTimeAndDate() const
{
	const std::time_t now = CGameClock::getWallTime();
	RealTimeDate date = {0};
	std::tm local;
	if (localtime_r(&now, &local))
	{
		date.Hour = (u32)local.tm_hour;
		date.Minute = (u32)local.tm_min;
		date.Second = (u32)local.tm_sec;
		date.Day = (u32)local.tm_mday;
		date.Month = (u32)local.tm_mon + 1;
		date.Year = (s32)local.tm_year + 1900;
		date.Weekday = (ITimer::EWeekday)local.tm_wday;
		date.Yearday = (u32)local.tm_yday + 1;
		date.IsDST = local.tm_isdst != 0;
	}
	return date;
}

u32 CGameTimer::getTime() const
{
	if (isStopped())
		return LastVirtualTime;
	// At speed 0.5, 200 sampled milliseconds add 100.
	return LastVirtualTime + (u32)((StaticTime - StartRealTime) * Speed);
}

void CGameTimer::setTime(u32 time)
{
	StaticTime = CGameClock::getRealTime();
	LastVirtualTime = time;
	StartRealTime = StaticTime;
	handOn();
}

void CGameTimer::stop()
{
	// Saved before the counter drops, because getTime() returns this value once stopped; nested
	// stops leave it alone.
	if (!isStopped())
		LastVirtualTime = getTime();
	--StopCounter;
	++Stops;
	os::Timer::stopTimer();
	handOn();
}

void CGameTimer::start()
{
	++StopCounter;
	--Stops;
	os::Timer::startTimer();
	// Rebasing on the present keeps the stopped span out of virtual time.
	if (!isStopped())
		setTime(LastVirtualTime);
}

void CGameTimer::setSpeed(f32 speed)
{
	// Banks the time elapsed at the old speed, so the new one applies only from here.
	setTime(getTime());
	Speed = speed < 0.0f ? 0.0f : speed;
}

f32 CGameTimer::getSpeed() const
{
	return Speed;
}

bool CGameTimer::isStopped() const
{
	return StopCounter < 0;
}

void CGameTimer::tick()
{
	StaticTime = CGameClock::getRealTime();
	handOn();
}

void CGameTimer::handOn() const
{
	// The static timer only moves when ticked, which nothing but this does: after this it
	// reads exactly our virtual time until the next change, stopped or not.
	os::Timer::setTime(getTime());
}

} // end namespace irr
