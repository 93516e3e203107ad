#include <gtest/gtest.h>

#include "core/LocalTime.h"
#include "core/ServerClock.h"
#include "platform/core/clock.h"

TEST(GameClock, ShiftsByTheServerZoneAndOffset) {
    SetServerTimeZoneBias(-540);           // server 9 hours ahead of universal time
    const tm stamp = local_t(1710495005L); // 2024-03-15 09:30:05 UTC
    EXPECT_EQ(stamp.tm_year, 124);
    EXPECT_EQ(stamp.tm_mon, 2);
    EXPECT_EQ(stamp.tm_mday, 15);
    EXPECT_EQ(stamp.tm_hour, 18);
    EXPECT_EQ(stamp.tm_wday, 5);

    plat::core::Clock::useStepped(1710536400LL * 1000000); // 2024-03-15 21:00:00 UTC
    SetServerTimeOffset(-30.0);                            // the server is 30 s ahead
    const tm now = local_t();                              // 06:00:30 on the 16th in the server's zone
    EXPECT_EQ(now.tm_mday, 16);
    EXPECT_EQ(now.tm_hour, 6);
    EXPECT_EQ(now.tm_min, 0);
    EXPECT_EQ(now.tm_sec, 30);
    EXPECT_DOUBLE_EQ(client_t(), 1710536430.0);
}
