#include "CGameClock.h"
#include "os.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>
#include <sys/time.h>

namespace irr
{

namespace
{
	// Readers on other threads (the online client's requests) read the stepped time too.
	std::atomic<bool> Stepped(false);
	std::atomic<u64> SteppedMs(0);
	std::atomic<long long> WallStart(-1);

	// Fixed starting points, so that stepped runs read the same times every run.
	const u32 SteppedRealBase = 1000000;
	const u64 SteppedMonotonicBase = 1000000;

	//! Noon of today, local time: the stepped day starts there, far from either midnight.
	//! Noon of a local date, far from either midnight; -1 when there is no such time.
	std::time_t NoonOf(std::tm local)
	{
		local.tm_hour = 12;
		local.tm_min = 0;
		local.tm_sec = 0;
		local.tm_isdst = -1;
		return std::mktime(&local);
	}

	std::time_t TodayNoon()
	{
		const std::time_t now = std::time(nullptr);
		std::tm local;
		if (!localtime_r(&now, &local))
			return now;
		const std::time_t noon = NoonOf(local);
		return noon == (std::time_t)-1 ? now : noon;
	}

	std::time_t SteppedWallStart()
	{
		const long long start = WallStart.load();
		return start >= 0 ? (std::time_t)start : TodayNoon();
	}

	std::atomic<long long> SteppedDay(0);

	struct Hold
	{
		const void* owner;
		CGameClock::Settle settle;
		std::chrono::steady_clock::time_point giveUp;
	};
	// Never destroyed: an owner that goes at the program's exit still releases its hold.
	std::mutex& HoldsMutex()
	{
		static std::mutex* const mutex = new std::mutex;
		return *mutex;
	}
	std::vector<Hold>& HoldList()
	{
		static std::vector<Hold>* const holds = new std::vector<Hold>;
		return *holds;
	}

	//! The owner's hold, or HoldList().end(); with HoldsMutex taken.
	std::vector<Hold>::iterator FindHold(const void* owner)
	{
		for (auto h = HoldList().begin(); h != HoldList().end(); ++h)
			if (h->owner == owner)
				return h;
		return HoldList().end();
	}

	//! Every hold settled, each for as long as it may still wait, and dropped.
	void SettleHolds()
	{
		for (;;)
		{
			Hold next;
			{
				std::lock_guard<std::mutex> lock(HoldsMutex());
				if (HoldList().empty())
					return;
				next = HoldList().front();
			}
			// Settled, or out of its time: either way the hold ends.
			if (std::chrono::steady_clock::now() < next.giveUp)
				next.settle(next.giveUp);
			std::lock_guard<std::mutex> lock(HoldsMutex());
			// The settle may have released its own hold (or restarted it for a new request).
			const auto h = FindHold(next.owner);
			if (h != HoldList().end() && h->giveUp == next.giveUp)
				HoldList().erase(h);
		}
	}
}

void CGameClock::setStepped(bool stepped)
{
	if (!stepped)
	{
		std::lock_guard<std::mutex> lock(HoldsMutex());
		HoldList().clear();
	}
	if (stepped)
	{
		SteppedMs = 0;
		SteppedDay = (long long)SteppedWallStart();
	}
	Stepped = stepped;
}

bool CGameClock::isStepped()
{
	return Stepped.load();
}

void CGameClock::step(u32 ms)
{
	if (!Stepped.load())
		return;
	SettleHolds();
	SteppedMs += ms;
}

void CGameClock::holdSteps(const void* owner, Settle settle)
{
	if (!Stepped.load() || !settle)
		return;
	const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(HOLD_LIMIT_MS);
	std::lock_guard<std::mutex> lock(HoldsMutex());
	const auto h = FindHold(owner);
	if (h != HoldList().end())
		*h = Hold{owner, std::move(settle), giveUp};
	else
		HoldList().push_back(Hold{owner, std::move(settle), giveUp});
}

void CGameClock::holdStepsUntil(const void* owner, std::function<bool()> done)
{
	if (!done)
		return;
	holdSteps(owner, [done](std::chrono::steady_clock::time_point until) {
		while (!done())
		{
			if (std::chrono::steady_clock::now() >= until)
				return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return true;
	});
}

void CGameClock::releaseSteps(const void* owner)
{
	std::lock_guard<std::mutex> lock(HoldsMutex());
	const auto h = FindHold(owner);
	if (h != HoldList().end())
		HoldList().erase(h);
}

int CGameClock::holdCount()
{
	std::lock_guard<std::mutex> lock(HoldsMutex());
	return (int)HoldList().size();
}

u32 CGameClock::getRealTime()
{
	if (Stepped.load())
		return SteppedRealBase + (u32)SteppedMs.load();
	return os::Timer::getRealTime();
}

u64 CGameClock::getMonotonicMs()
{
	if (Stepped.load())
		return SteppedMonotonicBase + SteppedMs.load();
	return (u64)std::chrono::duration_cast<std::chrono::milliseconds>(
			std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::time_t CGameClock::getWallTime()
{
	long seconds = 0, microseconds = 0;
	getWallTimeOfDay(seconds, microseconds);
	return (std::time_t)seconds;
}

void CGameClock::getWallTimeOfDay(long& seconds, long& microseconds)
{
	if (Stepped.load())
	{
		const u64 ms = SteppedMs.load();
		seconds = (long)(SteppedDay.load() + (long long)(ms / 1000));
		microseconds = (long)(ms % 1000) * 1000;
		return;
	}
	timeval tv;
	gettimeofday(&tv, 0);
	seconds = (long)tv.tv_sec;
	microseconds = (long)tv.tv_usec;
}

bool CGameClock::setWallDay(int year, int month, int day)
{
	if (month < 1 || month > 12 || day < 1 || day > 31)
		return false;
	std::tm local{};
	local.tm_year = year - 1900;
	local.tm_mon = month - 1;
	local.tm_mday = day;
	const std::time_t start = NoonOf(local);
	if (start == (std::time_t)-1)
		return false;
	WallStart = (long long)start;
	if (Stepped.load())
		SteppedDay = (long long)start;
	return true;
}

} // end namespace irr
