#include "Calendar.h"

#include "CGameClock.h"

#include <cstring>

namespace
{
	VtClockFunc s_clock = nullptr;

	// Breaks the clock's current time into local time; false (tm zeroed) when the C
	// library cannot represent it.
	bool ReadLocalTime(std::tm& out)
	{
		const std::time_t now = s_clock ? s_clock() : irr::CGameClock::getWallTime();
		if (!localtime_r(&now, &out))
		{
			std::memset(&out, 0, sizeof(out));
			return false;
		}
		return true;
	}
}

tagVT_SYSTEMTIME CCalendarDate::GetSysTime() const
{
	tagVT_SYSTEMTIME t{};
	t.year = static_cast<uint16_t>(year);
	t.month = static_cast<uint16_t>(month);
	t.dayOfWeek = static_cast<uint16_t>(dayOfWeek);
	t.day = static_cast<uint16_t>(day);
	return t;
}

int CCalendar::DayOfWeek(int year, int month, int day)
{
	// January and February count as months 13 and 14 of the previous year, so the
	// leap day falls at the end of the counted year.
	if (month <= 2)
	{
		month += 12;
		year -= 1;
	}
	const int w = (day + year + year / 4 - year / 100 + year / 400 + (13 * month + 8) / 5) % 7;
	return w;
}

CCalendarDate CCalendar::GetDate()
{
	std::tm tm;
	ReadLocalTime(tm);
	CCalendarDate date;
	date.year = static_cast<uint16_t>(tm.tm_year + 1900);
	date.month = static_cast<uint16_t>(tm.tm_mon + 1);
	date.day = static_cast<uint16_t>(tm.tm_mday);
	date.dayOfWeek = DayOfWeek(date.year, date.month, date.day);
	return date;
}

void vtGetLocalTime(tagVT_SYSTEMTIME* out)
{
	std::tm tm;
	ReadLocalTime(tm);
	out->year = static_cast<uint16_t>(tm.tm_year + 1900);
	out->month = static_cast<uint16_t>(tm.tm_mon + 1);
	out->dayOfWeek = static_cast<uint16_t>(tm.tm_wday);
	out->day = static_cast<uint16_t>(tm.tm_mday);
	out->hour = static_cast<uint16_t>(tm.tm_hour);
	out->minute = static_cast<uint16_t>(tm.tm_min);
	out->second = static_cast<uint16_t>(tm.tm_sec);
	out->milliseconds = 0;
}

void vtSetClock(VtClockFunc clock)
{
	s_clock = clock;
}
