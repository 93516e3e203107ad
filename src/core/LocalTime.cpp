/*
 * Breaks a server-shifted time stamp down without using the device's time zone.
 */
#include "core/LocalTime.h"

#include <cmath>

#include "core/ServerClock.h"

tm local_t(long t) {
    // The bias is in minutes: -540 adds 32400 seconds.
    const time_t shifted = static_cast<time_t>(t) - static_cast<time_t>(GetServerTimeZoneBias()) * 60;
    tm fields{};
    gmtime_r(&shifted, &fields);
    return fields;
}

tm local_t() {
    return local_t(static_cast<long>(std::floor(client_t())));
}
