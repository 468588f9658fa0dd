/*
 * Checks weekday arithmetic against the C library, the order of dates, and local time read through
 * a replaceable clock. The clock tests choose a zone, set s_now and then read the time, which
 * reaches the calendar through FixedClock. Clock and zone belong to the whole process, so the
 * fixture puts both back after each test.
 */
#include "Calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

namespace
{
	std::time_t s_now = 0;
	std::time_t FixedClock()
	{
		return s_now;
	}

	// Pins the clock and the time zone for one test.
	class CalendarClock : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// The text is copied because a later setenv may invalidate the pointer from getenv. An
			// empty optional records that TZ was not set at all, which differs from being set to
			// nothing.
			if (const char* tz = std::getenv("TZ"))
				mOldTz = tz;
			vtSetClock(FixedClock);
		}
		void TearDown() override
		{
			vtSetClock(nullptr);
			if (mOldTz)
				setenv("TZ", mOldTz->c_str(), 1);
			else
				unsetenv("TZ");
			// The C library takes up the restored TZ here, so later tests do not run in this
			// test's zone.
			tzset();
		}
		static void UseZone(const char* tz)
		{
			setenv("TZ", tz, 1);
			tzset();
		}

		std::optional<std::string> mOldTz;
	};

	// Takes the month as 1 to 12, while tm counts months from 0 and years from 1900. timegm
	// ignores TZ, so the result is the same whichever zone is in use.
	std::time_t Utc(int year, int month, int day, int hour, int minute, int second)
	{
		std::tm tm{};
		tm.tm_year = year - 1900;
		tm.tm_mon = month - 1;
		tm.tm_mday = day;
		tm.tm_hour = hour;
		tm.tm_min = minute;
		tm.tm_sec = second;
		return timegm(&tm);
	}
}

TEST(Calendar, WeekdayMatchesTheCLibraryOnEveryDayFrom1900To2199)
{
	const int daysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	int checked = 0;
	for (int year = 1900; year <= 2199; ++year)
	{
		// Of the 75 years here that divide by four, 1900 and 2100 are not leap but 2000 is, which
		// leaves 73.
		const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
		for (int month = 1; month <= 12; ++month)
		{
			const int days = daysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
			for (int day = 1; day <= days; ++day)
			{
				std::tm tm{};
				tm.tm_year = year - 1900;
				tm.tm_mon = month - 1;
				tm.tm_mday = day;
				tm.tm_hour = 12;
				const std::time_t t = timegm(&tm);
				std::tm back{};
				ASSERT_NE(gmtime_r(&t, &back), nullptr);
				ASSERT_EQ(CCalendar::DayOfWeek(year, month, day), back.tm_wday)
					<< year << "-" << month << "-" << day;
				++checked;
			}
		}
	}
	// 300 years, 73 of them leap years.
	EXPECT_EQ(checked, 300 * 365 + 73);
}

TEST(Calendar, KnownWeekdays)
{
	// Weekdays count from Sunday as 0, so 5 is a Friday. The last two dates are neighbours across
	// a leap day.
	EXPECT_EQ(CCalendar::DayOfWeek(2026, 12, 11), 5);
	EXPECT_EQ(CCalendar::DayOfWeek(2000, 3, 1), 3);
	EXPECT_EQ(CCalendar::DayOfWeek(2000, 2, 29), 2);
}

TEST_F(CalendarClock, LocalTimeFollowsTheClockAndTheTimeZone)
{
	struct Case
	{
		const char* tz;
		std::time_t when;
		tagVT_SYSTEMTIME expected;
	};
	// In a TZ string the offset is what must be added to local time to reach UTC, so "JST-9" is
	// ahead of it. In each expected value the weekday comes before the day: 5, 11 is Friday the
	// 11th.
	const Case cases[] = {
		{"UTC0", Utc(2026, 12, 11, 23, 30, 15), {2026, 12, 5, 11, 23, 30, 15, 0}},
		// Nine hours east of UTC it is already Saturday.
		{"JST-9", Utc(2026, 12, 11, 23, 30, 15), {2026, 12, 6, 12, 8, 30, 15, 0}},
		// Five hours west it is still the last day of the old year.
		{"EST5", Utc(2010, 1, 1, 3, 0, 0), {2009, 12, 4, 31, 22, 0, 0, 0}},
		{"UTC0", Utc(2000, 2, 29, 0, 0, 59), {2000, 2, 2, 29, 0, 0, 59, 0}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.tz);
		UseZone(c.tz);
		s_now = c.when;
		tagVT_SYSTEMTIME t;
		// Filled with junk first, so a field that the call leaves unwritten shows up, the
		// milliseconds among them.
		std::memset(&t, 0xAB, sizeof(t));
		vtGetLocalTime(&t);
		EXPECT_EQ(t.year, c.expected.year);
		EXPECT_EQ(t.month, c.expected.month);
		EXPECT_EQ(t.dayOfWeek, c.expected.dayOfWeek);
		EXPECT_EQ(t.day, c.expected.day);
		EXPECT_EQ(t.hour, c.expected.hour);
		EXPECT_EQ(t.minute, c.expected.minute);
		EXPECT_EQ(t.second, c.expected.second);
		EXPECT_EQ(t.milliseconds, 0);

		// GetDate has to follow the same pinned clock and zone.
		const CCalendarDate date = CCalendar::GetDate();
		EXPECT_EQ(date.year, c.expected.year);
		EXPECT_EQ(date.month, c.expected.month);
		EXPECT_EQ(date.day, c.expected.day);
		EXPECT_EQ(date.dayOfWeek, c.expected.dayOfWeek);
	}
}

TEST_F(CalendarClock, WithoutAnInjectedClockTheSystemClockIsRead)
{
	// SetUp has already pinned the clock, so it is released here.
	vtSetClock(nullptr);
	// Local time must equal UTC, because the readings are broken down with gmtime_r.
	UseZone("UTC0");
	const std::time_t before = std::time(nullptr);
	const CCalendarDate date = CCalendar::GetDate();
	const std::time_t after = std::time(nullptr);
	// The date is that of one of the two readings around the call.
	bool matches = false;
	// Midnight may pass between the readings, so a match with either will do.
	for (const std::time_t t : {before, after})
	{
		std::tm tm{};
		gmtime_r(&t, &tm);
		matches |= date.year == tm.tm_year + 1900 && date.month == tm.tm_mon + 1 && date.day == tm.tm_mday;
	}
	EXPECT_TRUE(matches);
}

TEST(Calendar, DatesCompareByYearMonthAndDayOnly)
{
	const CCalendarDate friday{2026, 12, 11, 5};
	const CCalendarDate sameDayOtherWeekday{2026, 12, 11, 0};
	EXPECT_TRUE(friday == sameDayOtherWeekday);
	EXPECT_FALSE(friday > sameDayOtherWeekday);

	// Each later date carries weekday 0 against Friday's 5, so a comparison that used the weekday
	// could go wrong.
	const CCalendarDate later[] = {{2026, 12, 12, 0}, {2027, 1, 1, 0}, {2026, 12, 31, 0}, {3000, 1, 1, 0}};
	for (const CCalendarDate& d : later)
	{
		EXPECT_TRUE(d > friday);
		EXPECT_FALSE(friday > d);
		EXPECT_TRUE(d != friday);
	}
	// Year before month before day.
	EXPECT_TRUE((CCalendarDate{2027, 1, 1, 0} > CCalendarDate{2026, 12, 31, 0}));
	// The later month wins although its day, 1, is smaller than 31.
	EXPECT_TRUE((CCalendarDate{2026, 2, 1, 0} > CCalendarDate{2026, 1, 31, 0}));

	const tagVT_SYSTEMTIME t = friday.GetSysTime();
	EXPECT_EQ(t.year, 2026);
	EXPECT_EQ(t.month, 12);
	EXPECT_EQ(t.day, 11);
}
