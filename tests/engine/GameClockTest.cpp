// The stepped clock under the device's timer: every clock moves by exactly the steps
// taken, the engine's static timer (which published nodes read) follows the device's, and
// stopping, speed and the wall clock behave as on real time.
#include <gtest/gtest.h>

#include "CGameClock.h"
#include "NullDevice.h"
#include "irrlicht.h"
#include "os.h"

#include <ctime>

using namespace irr;

namespace
{
	struct Stepped
	{
		Stepped() { CGameClock::setStepped(true); }
		~Stepped() { CGameClock::setStepped(false); }
	};
}

TEST(GameClock, SteppedTimeMovesOnlyByTheSteps)
{
	Stepped stepped;
	NullDevice null;
	ASSERT_NE(nullptr, null.device);
	ITimer* timer = null.device->getTimer();
	timer->setTime(1000);
	const u32 real = timer->getRealTime();
	const u64 mono = CGameClock::getMonotonicMs();

	// Nothing moves without a step, however long the machine takes.
	for (int i = 0; i < 3; ++i)
	{
		timer->tick();
		EXPECT_EQ(1000u, timer->getTime());
		EXPECT_EQ(real, timer->getRealTime());
	}
	struct Case
	{
		const char* what;
		u32 step;
		f32 speed;
		bool stop;
		u32 virtualAfter;
	} cases[] = {
		{"one frame", CGameClock::STEP_MS, 1.0f, false, 1033},
		{"another frame", CGameClock::STEP_MS, 1.0f, false, 1066},
		{"stopped: real time goes on, virtual time does not", 500, 1.0f, true, 1066},
		{"started again: from where it stopped", 100, 1.0f, false, 1166},
		{"twice the speed", 50, 2.0f, false, 1266},
	};
	u32 realAfter = real;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		timer->setSpeed(c.speed);
		if (c.stop)
			timer->stop();
		CGameClock::step(c.step);
		timer->tick();
		realAfter += c.step;
		EXPECT_EQ(c.virtualAfter, timer->getTime());
		EXPECT_EQ(realAfter, timer->getRealTime());
		// The published scene nodes and animators read the static timer.
		EXPECT_EQ(c.virtualAfter, os::Timer::getTime());
		EXPECT_EQ(c.stop, os::Timer::isStopped());
		if (c.stop)
			timer->start();
	}
	EXPECT_EQ(mono + (realAfter - real), CGameClock::getMonotonicMs());
	timer->setSpeed(1.0f);
}

TEST(GameClock, SteppedWallClockStartsWhereItIsSetAndRunsWithTheSteps)
{
	// 2026-03-04 12:00 local time, as a replay's fixed day.
	std::tm noon{};
	noon.tm_year = 126;
	noon.tm_mon = 2;
	noon.tm_mday = 4;
	noon.tm_hour = 12;
	noon.tm_isdst = -1;
	const std::time_t start = std::mktime(&noon);
	ASSERT_TRUE(CGameClock::setWallDay(2026, 3, 4));
	EXPECT_FALSE(CGameClock::setWallDay(2026, 13, 4));
	Stepped stepped;
	EXPECT_EQ(start, CGameClock::getWallTime());
	CGameClock::step(1999);
	long seconds = 0, microseconds = 0;
	CGameClock::getWallTimeOfDay(seconds, microseconds);
	EXPECT_EQ((long)start + 1, seconds);
	EXPECT_EQ(999000, microseconds);

	NullDevice null;
	ASSERT_NE(nullptr, null.device);
	const ITimer::RealTimeDate date = null.device->getTimer()->getRealTimeAndDate();
	EXPECT_EQ(2026, date.Year);
	EXPECT_EQ(3u, date.Month);
	EXPECT_EQ(4u, date.Day);
	EXPECT_EQ(12u, date.Hour);
	EXPECT_EQ(ITimer::EWD_WEDNESDAY, date.Weekday);
}

TEST(GameClock, OffTheClocksAreTheSystems)
{
	CGameClock::setStepped(false);
	const std::time_t before = std::time(nullptr);
	const std::time_t wall = CGameClock::getWallTime();
	EXPECT_LE(before, wall);
	// time() reads the kernel's coarse clock, which may trail the precise one by a tick
	// across a second's turn.
	EXPECT_LE(wall, std::time(nullptr) + 1);
	const u32 engine = os::Timer::getRealTime();
	const u32 ours = CGameClock::getRealTime();
	EXPECT_LE(ours - engine, 1000u);
	CGameClock::step(100000);
	EXPECT_LE(CGameClock::getRealTime() - ours, 1000u);
}
