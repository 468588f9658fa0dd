// The stepped clock under the device's timer: every clock moves by exactly the steps
// taken, the engine's static timer (which published nodes read) follows the device's, and
// stopping, speed and the wall clock behave as on real time; a step waits for the holds
// of requests on their way.
#include <gtest/gtest.h>

#include "CGameClock.h"
#include "NullDevice.h"
#include "irrlicht.h"
#include "os.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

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

TEST(GameClock, AStepWaitsForEveryHoldBeforeTheClockMovesAndEndsThem)
{
	Stepped stepped;
	const u64 before = CGameClock::getMonotonicMs();
	// A request on a thread that answers after a while of real time.
	std::atomic<bool> answered(false);
	std::thread request([&] {
		std::this_thread::sleep_for(std::chrono::milliseconds(150));
		answered = true;
	});
	int answerA = 0, answerB = 0;
	CGameClock::holdStepsUntil(&answerA, [&] { return answered.load(); });
	// A settle is given the point at which its hold ends, the limit from the hold's start.
	std::chrono::steady_clock::duration left{};
	u64 clockInSettle = 0;
	CGameClock::holdSteps(&answerB, [&](std::chrono::steady_clock::time_point until) {
		left = until - std::chrono::steady_clock::now();
		clockInSettle = CGameClock::getMonotonicMs();
		return true;
	});
	// A released hold is not waited for.
	int released = 0;
	bool releasedCalled = false;
	CGameClock::holdStepsUntil(&released, [&] { return releasedCalled = true; });
	CGameClock::releaseSteps(&released);
	EXPECT_EQ(2, CGameClock::holdCount());

	CGameClock::step();
	EXPECT_TRUE(answered.load());
	EXPECT_EQ(before, clockInSettle);
	EXPECT_GT(left, std::chrono::milliseconds(CGameClock::HOLD_LIMIT_MS - 2000));
	EXPECT_LE(left, std::chrono::milliseconds(CGameClock::HOLD_LIMIT_MS));
	EXPECT_FALSE(releasedCalled);
	EXPECT_EQ(before + CGameClock::STEP_MS, CGameClock::getMonotonicMs());
	EXPECT_EQ(0, CGameClock::holdCount());
	request.join();
}

TEST(GameClock, AHoldOutOfTimeEndsAndTheClockStepsOn)
{
	Stepped stepped;
	const u64 before = CGameClock::getMonotonicMs();
	int owner = 0, calls = 0;
	// The host never answers: the settle comes back at its time's end, unsettled.
	CGameClock::holdSteps(&owner, [&](std::chrono::steady_clock::time_point) {
		++calls;
		return false;
	});
	CGameClock::step();
	CGameClock::step();
	EXPECT_EQ(1, calls);
	EXPECT_EQ(0, CGameClock::holdCount());
	EXPECT_EQ(before + 2 * CGameClock::STEP_MS, CGameClock::getMonotonicMs());
}

TEST(GameClock, OnRealTimeNothingHoldsTheClock)
{
	int owner = 0;
	{
		Stepped stepped;
		CGameClock::holdStepsUntil(&owner, [] { return false; });
		EXPECT_EQ(1, CGameClock::holdCount());
	}
	// Leaving the stepped clock drops its holds, and none are taken on real time.
	EXPECT_EQ(0, CGameClock::holdCount());
	CGameClock::holdStepsUntil(&owner, [] { return false; });
	EXPECT_EQ(0, CGameClock::holdCount());
	CGameClock::step();
}
