#pragma once

namespace umbtest {

// The game's calendars in tests. Every test program runs in UTC (its main sets TZ before the first
// test), so the device's local time is the UTC one; the game's local calendar (local_t) is the
// server-corrected clock (client_t) in the server's time zone, both read from the platform's wall
// clock.
//
// Puts the platform's clock in stepped mode (when it is not) and sets its wall clock so that the
// game's local calendar reads that date and time now, whatever server offset and time zone bias are
// set: month 1..12, day 1..31, hour 0..23. The stepped clock then moves the calendar as frames pass.
void SetCalendar(int year, int month, int day, int hour, int minute, int second);

// Seconds since 1970 of that date and time in UTC.
long long UtcSeconds(int year, int month, int day, int hour, int minute, int second);

} // namespace umbtest
