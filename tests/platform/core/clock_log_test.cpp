/*
 * Checks the clock's stepped mode, where time moves by the amounts a test adds, and the log's kept
 * lines, read back by priority, tag and formatted text.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/log.h"

using plat::core::Clock;
using plat::core::Log;

TEST(PlatformClock, SteppedModeMovesOnlyWhenAdvanced) {
    Clock::useStepped(1000000, 50.0);
    EXPECT_DOUBLE_EQ(Clock::steadySeconds(), 50.0);
    EXPECT_EQ(Clock::wallMicros(), 1000000);
    // A quarter of a second moves both clocks: 0.25 on the steady one, 250,000 microseconds on the
    // wall clock.
    Clock::advance(0.25);
    EXPECT_DOUBLE_EQ(Clock::steadySeconds(), 50.25);
    EXPECT_EQ(Clock::wallMicros(), 1250000);
    Clock::useReal();
    EXPECT_FALSE(Clock::isStepped());
    Clock::advance(5.0); // ignored in real mode
}

TEST(PlatformLog, RecordsFormattedLinesByTag) {
    Log::clear();
    plat::core::__android_log_print(plat::core::kError, "TAG", "value %d of %s", 7, "x");
    auto lines = Log::entries();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].priority, plat::core::kError);
    EXPECT_EQ(lines[0].tag, "TAG");
    EXPECT_EQ(lines[0].text, "value 7 of x");
    EXPECT_TRUE(Log::contains("TAG", "7 of"));
    EXPECT_FALSE(Log::contains("OTHER", "7 of"));
}
