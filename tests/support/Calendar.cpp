/*
 * Sets the stepped wall clock by running the game's calendar formula backwards from the wanted
 * date.
 */
#include "support/Calendar.h"

#include <cmath>
#include <ctime>

#include "core/ServerClock.h"
#include "platform/core/clock.h"

namespace umbtest {

long long UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
    tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // timegm reads the fields as UTC whatever time zone the process has.
    return static_cast<long long>(timegm(&fields));
}

void SetCalendar(int year, int month, int day, int hour, int minute, int second) {
    if (!plat::core::Clock::isStepped()) plat::core::Clock::useStepped();
    // local_t reads client_t (the wall clock less the server's offset) less the bias in minutes.
    const long long calendar = UtcSeconds(year, month, day, hour, minute, second);
    // With a bias of -540 and no offset, a calendar of 09:00 needs a wall clock of 00:00. The
    // offset is rounded to whole microseconds.
    const long long offsetMicros = std::llround(GetServerTimeOffset() * 1e6);
    plat::core::Clock::setWallMicros((calendar + static_cast<long long>(GetServerTimeZoneBias()) * 60) * 1000000 +
                                     offsetMicros);
}

} // namespace umbtest
