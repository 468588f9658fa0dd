// The local calendar date and time that the daily tests, the daily unlock limit and
// the coach's questions of the day depend on. Both records are stored in player files.
#ifndef CORTEX_CALENDAR_H
#define CORTEX_CALENDAR_H

#include <cstdint>
#include <ctime>

//! Local time in sixteen-bit fields; 16 bytes, little-endian in player files.
struct tagVT_SYSTEMTIME
{
	uint16_t year;          //!< full year, e.g. 2010
	uint16_t month;         //!< 1..12
	uint16_t dayOfWeek;     //!< 0 = Sunday .. 6 = Saturday
	uint16_t day;           //!< 1..31
	uint16_t hour;          //!< 0..23
	uint16_t minute;        //!< 0..59
	uint16_t second;        //!< 0..60
	uint16_t milliseconds;  //!< always 0
};
static_assert(sizeof(tagVT_SYSTEMTIME) == 16, "tagVT_SYSTEMTIME is stored in player files");

//! A calendar date; 16 bytes, little-endian in player files. Dates compare by year,
//! month and day only: the weekday never takes part.
struct CCalendarDate
{
	int32_t year;
	int32_t month;      //!< 1..12
	int32_t day;        //!< 1..31
	int32_t dayOfWeek;  //!< 0 = Sunday

	//! The same date with year, month and day in their sixteen-bit forms; the time
	//! fields are 0.
	tagVT_SYSTEMTIME GetSysTime() const;

	bool operator==(const CCalendarDate& other) const
	{
		return year == other.year && month == other.month && day == other.day;
	}
	bool operator!=(const CCalendarDate& other) const { return !(*this == other); }
	//! Later: a larger year, then month, then day.
	bool operator>(const CCalendarDate& other) const
	{
		if (year != other.year)
			return year > other.year;
		if (month != other.month)
			return month > other.month;
		return day > other.day;
	}
	bool operator<(const CCalendarDate& other) const { return other > *this; }
};
static_assert(sizeof(CCalendarDate) == 16, "CCalendarDate is stored in player files");

class CCalendar
{
public:
	//! Today's local date; the weekday comes from DayOfWeek, not from the C library.
	static CCalendarDate GetDate();

	//! Weekday of a Gregorian date, 0 = Sunday, by the game's own formula.
	static int DayOfWeek(int year, int month, int day);
};

//! The current local time; milliseconds is always 0.
void vtGetLocalTime(tagVT_SYSTEMTIME* out);

//! Seconds since the epoch, as the platform clock gives them.
typedef std::time_t (*VtClockFunc)();

//! Replaces the clock that vtGetLocalTime and CCalendar::GetDate read, so tests can
//! pick the moment; null restores the platform clock. Local time still follows the
//! process's time zone (TZ).
void vtSetClock(VtClockFunc clock);

#endif
