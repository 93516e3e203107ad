// The game's calendars from the platform's stepped wall clock: a test sets a date and time, the
// server's offset and time zone shift what the game reads, and frames move it on.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "core/LocalTime.h"
#include "core/ServerClock.h"
#include "platform/core/clock.h"
#include "support/Calendar.h"

namespace {

TEST(Calendar, TheGamesCalendarsReadTheDateATestSetsAndMoveWithTheSteppedClock) {
    EXPECT_STREQ(std::getenv("TZ"), "UTC") << "the test programs run in UTC";
    const struct {
        double offset; // the server's clock is this many seconds behind
        int bias;      // the server's time zone, minutes west
    } cases[] = {{0, 0}, {125.5, 0}, {0, -540}, {-30, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " bias " << c.bias);
        SetServerTimeOffset(c.offset);
        SetServerTimeZoneBias(c.bias);
        umbtest::SetCalendar(2025, 12, 31, 23, 59, 58);
        EXPECT_TRUE(plat::core::Clock::isStepped());
        tm now = local_t();
        EXPECT_EQ(
            (std::vector<int>{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec}),
            (std::vector<int>{2025, 12, 31, 23, 59, 58}));
        EXPECT_EQ(std::floor(client_t()), static_cast<double>(umbtest::UtcSeconds(2025, 12, 31, 23, 59, 58) +
                                                              static_cast<long long>(c.bias) * 60));
        // Three seconds of frames: the new year.
        plat::core::Clock::advance(3);
        now = local_t();
        EXPECT_EQ((std::vector<int>{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_sec}),
                  (std::vector<int>{2026, 1, 1, 0, 1}));
    }
}

} // namespace
