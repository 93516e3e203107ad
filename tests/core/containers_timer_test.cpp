/*
 * Checks a string-keyed map, a growable array and a countdown timer through their public calls.
 * The container tests stand alone, but the timer tests share the application clock. On a stepped
 * clock, time moves only through advance, which lets them check exact remaining times. They end by
 * calling useReal, so that later tests don't inherit the stepped clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/STLTypes.h"
#include "core/Timer.h"
#include "platform/core/clock.h"

using plat::core::Clock;

TEST(STLMap, SetAtKeepsTheFirstValueAndLookupLeavesMissesAlone) {
    CSTLMap<std::string, int> map;
    map.SetAt("name", 1);
    map.SetAt("name", 2);
    // Add returns true even for a key already present, so its result doesn't tell whether 3 was
    // stored; the lookup below still finds 1.
    EXPECT_TRUE(map.Add("name", 3));
    EXPECT_TRUE(map.Add("other", 4));

    int value = -1;
    EXPECT_TRUE(map.Lookup("name", value));
    EXPECT_EQ(value, 1);
    // Set again because the hit above wrote 1; a miss that stored a default would now show.
    value = -1;
    EXPECT_FALSE(map.Lookup("missing", value));
    EXPECT_EQ(value, -1);

    EXPECT_TRUE(map.RemoveKey("name"));
    EXPECT_FALSE(map.RemoveKey("name"));
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(STLArray, AddAppendsAndPointerAccessIsBounded) {
    CSTLArray<std::string> array;
    EXPECT_EQ(array.Add("a"), 0);
    EXPECT_EQ(array.Add("b"), 1);
    EXPECT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array.GetAt(1), "b");
    ASSERT_NE(array.GetAtPtr(0), nullptr);
    EXPECT_EQ(*array.GetAtPtr(0), "a");
    EXPECT_EQ(array.GetAtPtr(2), nullptr);
    EXPECT_EQ(array.GetAtPtr(-1), nullptr);
    array.RemoveAt(0);
    // One element is left by now, so index 5 is out of range and must change nothing.
    array.RemoveAt(5);
    EXPECT_EQ(array, (CSTLArray<std::string>{"b"}));
}

TEST(CountdownTimer, RunsOutOnTheApplicationClock) {
    Clock::useStepped(0, 500.0);
    CTimer<double> fresh;
    EXPECT_TRUE(fresh.IsTimeOut());
    EXPECT_FLOAT_EQ(fresh.GetInterval(), 0.0f);

    CTimer<double> timer;
    timer.Set(2.0, false);
    EXPECT_FALSE(timer.IsTimeOut());
    EXPECT_DOUBLE_EQ(timer.GetRemainingTime(), 2.0);
    // 1.5 and 0.5 are exact in binary, so the steps add up to exactly 2.0.
    Clock::advance(1.5);
    EXPECT_FALSE(timer.IsTimeOver());
    Clock::advance(0.5);
    EXPECT_TRUE(timer.IsTimeOut()); // at the end time exactly
    Clock::advance(1.0);
    EXPECT_DOUBLE_EQ(timer.GetRemainingTime(), -1.0);

    timer.Reset(); // the same interval again from now
    EXPECT_DOUBLE_EQ(timer.GetRemainingTime(), 2.0);
    // With true the timer starts already run out, yet keeps its interval.
    timer.Set(2.0, true);
    EXPECT_TRUE(timer.IsTimeOut());
    EXPECT_FLOAT_EQ(timer.GetInterval(), 2.0f);
    timer.SetEndTime(CTimer<double>::GetTime() + 0.25);
    EXPECT_FALSE(timer.IsTimeOut());

    CTimer<double> copy = timer;
    EXPECT_DOUBLE_EQ(copy.GetEndTime(), timer.GetEndTime());

    CTimer<float> ai(0.5f, false);
    EXPECT_FALSE(ai.IsTimeOut());
    Clock::advance(0.5);
    EXPECT_TRUE(ai.IsTimeOut());
    Clock::useReal();
}

// Setting and waiting: the real clock waits the interval out; a stepped clock, which never moves by
// itself, holds the caller no longer than the interval on the steady clock.
TEST(CountdownTimer, SetAndWaitReturnsOnceTheIntervalIsOver) {
    for (const bool stepped : {false, true}) {
        SCOPED_TRACE(stepped ? "stepped clock" : "real clock");
        if (stepped) Clock::useStepped(0, 500.0);
        CTimer<double> timer;
        const auto start = std::chrono::steady_clock::now();
        timer(0.05);
        EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.049);
        EXPECT_FLOAT_EQ(timer.GetInterval(), 0.05f);
        // The stepped clock has not moved during the wait, so there the timer still counts as
        // running.
        EXPECT_EQ(timer.IsTimeOut(), !stepped);
        Clock::useReal();
    }
}
