// The celebration's digit slots take a level only from 0 to 100 (100 puts "10" in the tens slot); any
// other value, a server's level past every table or a negative one, is refused and the slots keep
// their setup pose.
#include "hud/UILayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(CelebrationDigits, OnlyLevelsTheSlotsCanShowGetDigits) {
    const struct {
        int value;
        bool shown;
        const char* tens;
        const char* ones;
    } cases[] = {{0, true, "0", "0"},      {7, true, "0", "7"},  {45, true, "4", "5"}, {99, true, "9", "9"},
                 {100, true, "10", "0"},   {101, false, "", ""}, {255, false, "", ""}, {65535, false, "", ""},
                 {INT_MAX, false, "", ""}, {-1, false, "", ""},  {-45, false, "", ""}, {INT_MIN, false, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::string tens = "untouched", ones = "untouched";
        EXPECT_EQ(CUILayer::DigitsOf(c.value, tens, ones), c.shown);
        if (c.shown) {
            EXPECT_EQ(tens, c.tens);
            EXPECT_EQ(ones, c.ones);
        } else {
            EXPECT_EQ(tens, "untouched");
            EXPECT_EQ(ones, "untouched");
        }
    }
}

} // namespace
