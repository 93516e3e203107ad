/*
 * Durations, dates, amounts and sizes are turned into text by CScript and compared with tables
 * that sit on the unit boundaries. The duration functions differ in their rounding, their empty
 * results and the point where they call a time unlimited, so several are checked side by side on
 * the same input. Date and stopwatch tests set the global clock and time zone and put them back at
 * the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ServerClock.h"
#include "data/Script.h"
#include "platform/core/clock.h"

// No client text table is loaded here, so every unit word shows its key ("분", "%d일" with its number).

TEST(ScriptTime, OneUnitDurations) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // Only the largest unit is shown, rounded down, so 86399 seconds are 23 hours. Below one
    // second there is one decimal, and from 1 to 59 a bare number. A day count stops at 364,
    // because 365 * 86400 = 31536000 already counts as unlimited. Negative times are empty.
    const Case cases[] = {
        {-1.0f, ""},       {0.5f, "0.5"},          {0.0f, "0.0"},           {59.9f, "59"},
        {60.0f, "1분"},    {3599.0f, "59분"},      {3600.0f, "1시간"},      {86399.0f, "23시간"},
        {86400.0f, "1일"}, {31535000.0f, "364일"}, {31536000.0f, "무기한"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CScript::TimeToStringInt(c.seconds), c.expected);
        EXPECT_EQ(CScript::TimeToString(c.seconds), c.expected);
    }
}

// A cool-time label lays its text out again only for a new step: over a countdown through every unit,
// sampled more finely than any unit (hundredths below a second), the step changes exactly where the text
// does.
TEST(ScriptTime, OneUnitStepChangesWithItsText) {
    const struct {
        float from, to, by;
    } spans[] = {{-0.5f, 2.0f, 0.01f},
                 {0.0f, 200.0f, 0.25f},
                 {3000.0f, 8000.0f, 7.0f},
                 {80000.0f, 200000.0f, 900.0f},
                 {31000000.0f, 32000000.0f, 20000.0f}};
    for (const auto& span : spans) {
        std::string text = CScript::TimeToStringInt(span.from);
        int step = CScript::TimeToStringIntStep(span.from);
        for (float t = span.from + span.by; t < span.to; t += span.by) {
            const std::string now = CScript::TimeToStringInt(t);
            const int nowStep = CScript::TimeToStringIntStep(t);
            // The check works in both directions. A new text with an old step would leave a stale
            // label, and a new step with the same text would cause a needless layout.
            ASSERT_EQ(now != text, nowStep != step) << t << ": \"" << text << "\" -> \"" << now << "\"";
            // Both values move on together, so each sample is compared with the one just before it
            // and not with the start of the span.
            text = now, step = nowStep;
        }
    }
}

// Unlike the float version, seconds carry their unit word here and 0 gives an empty text. The
// argument is unsigned, so 0xFFFFFFFF is a very long time and not -1.
TEST(ScriptTime, OneUnitDurationsWithSeconds) {
    struct Case {
        uint32_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, ""},
        {1, "1초"},
        {59, "59초"},
        {60, "1분"},
        {3599, "59분"},
        {3600, "1시간"},
        {86399, "23시간"},
        {86400, "1일"},
        {31535999, "364일"},
        {31536000, "무기한"},
        {0xFFFFFFFFu, "무기한"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CScript::TimeToStringDWORD(c.seconds), c.expected);
    }
}

TEST(ScriptTime, DetailedDurations) {
    struct Case {
        int seconds;
        const char* detail;
        const char* detailEx;
        const char* lastPlay;
    };
    // 93784 is 86400 + 2 * 3600 + 3 * 60 + 4. The first form drops the seconds and any zero units,
    // so under a minute it is empty. The second goes from the largest unit down to seconds and
    // keeps zeros in between, turning unlimited only past 31536000. The third does not fold hours
    // into days, so it shows 26 hours.
    const Case cases[] = {
        {-5, "", "", ""},
        {0, "", "", ""},
        {7, "", "7초", "7초"},
        {59, "", "59초", "59초"},
        {190, "3분", "3분 10초", "3분 10초"},
        {3599, "59분", "59분 59초", "59분 59초"},
        {3605, "1시간", "1시간 0분 5초", "1시 0분"},
        {7500, "2시간5분", "2시간 5분 0초", "2시 5분"},
        {86400, "1일", "1일 0시간 0분 0초", "24시 0분"},
        {93784, "1일2시간3분", "1일 2시간 3분 4초", "26시 3분"},
        {31536000, "365일", "365일 0시간 0분 0초", "8760시 0분"},
        {31536001, "365일", "무기한", "8760시 0분"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CScript::TimeToStringDetail(c.seconds), c.detail);
        EXPECT_EQ(CScript::TimeToStringDetailEx(c.seconds), c.detailEx);
        EXPECT_EQ(CScript::TimeToLastPlayString(c.seconds), c.lastPlay);
    }
}

// Hours are not wrapped at 24, so 90061 seconds show as 25:01:01, and the minutes form gives 25 *
// 60 + 1 = 1501. With false, leading units that are zero are left out: 125 shows as "02:05", 7 as
// "07" and 0 as nothing. Negative times count as 0.
TEST(ScriptTime, DigitalForms) {
    struct Case {
        int seconds;
        const char* full;
        const char* minutes;
        const char* compact;
    };
    const Case cases[] = {
        {-3, "00:00:00", "00:00", ""},
        {0, "00:00:00", "00:00", ""},
        {7, "00:00:07", "00:07", "07"},
        {120, "00:02:00", "02:00", "02:00"},
        {125, "00:02:05", "02:05", "02:05"},
        {3600, "01:00:00", "60:00", "01:00:00"},
        {3605, "01:00:05", "60:05", "01:00:05"},
        {3661, "01:01:01", "61:01", "01:01:01"},
        {90061, "25:01:01", "1501:01", "25:01:01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CScript::TimeToDigitalString(c.seconds), c.full);
        EXPECT_EQ(CScript::TimeToDigitalString(c.seconds, true), c.full);
        EXPECT_EQ(CScript::TimeToDigitalString2(c.seconds), c.minutes);
        EXPECT_EQ(CScript::TimeToDigitalString(c.seconds, false), c.compact);
    }
}

TEST(ScriptTime, DatesFromTheGameClock) {
    // The bias is in minutes and is subtracted from universal time, so -540 means 540 / 60 = 9
    // hours ahead.
    SetServerTimeZoneBias(-540); // the game's zone is 9 hours ahead of universal time
    SetServerTimeOffset(0);
    // 2024-03-15 00:30:05 UTC is 09:30:05 in the game's zone.
    EXPECT_EQ(CScript::TimeToFullString(1710462605ULL), "2024년 3월 15일 9시 30분");
    // Only the low 32 bits of the stamp count.
    EXPECT_EQ(CScript::TimeToFullString((1ULL << 32) + 1710462605ULL), "2024년 3월 15일 9시 30분");

    // The stepped clock takes microseconds. The hour is chosen so that the date differs between
    // the zones: 21:00 plus 9 hours is 6:00 on the next day, and DateToInt must give the 16th.
    plat::core::Clock::useStepped(1710536400LL * 1000000); // 21:00 UTC, the 16th in the game's zone
    EXPECT_EQ(CScript::DateToInt(), 20240316);
    // Month and day are padded to two places with a space and not with a zero.
    EXPECT_EQ(CScript::DateToString(20240315), "2024/ 3/15");
    // The short form's year is the year less 2000 only from 2000 to 2099; any other year shows whole.
    const struct {
        int date;
        const char* shown;
    } shortDates[] = {
        {20240315, "24/ 3/15"},   {20000101, " 0/ 1/ 1"},   {20991231, "99/12/31"},
        {19991231, "1999/12/31"}, {19700101, "1970/ 1/ 1"}, {21000101, "2100/ 1/ 1"},
    };
    for (const auto& d : shortDates) {
        SCOPED_TRACE(d.date);
        EXPECT_EQ(CScript::DateToString2(d.date), d.shown);
    }
    // Clock and bias are global, so they are put back for the tests that follow. The checks above
    // use EXPECT, so a failure among them does not skip this.
    plat::core::Clock::useReal();
    SetServerTimeZoneBias(0);
}

TEST(ScriptTime, AmountsAndSizes) {
    struct Amount {
        uint64_t amount;
        const char* expected;
    };
    // Amounts below 1,000,000 are written in full, so 999,999 does not become 99만. Above that the
    // unit is 10,000 and from 100,000,000 on it is 억, both rounded down: 1234567 / 10000 gives
    // 123.
    const Amount amounts[] = {
        {0, "0"},           {999999, "999,999"},          {1000000, "100만"}, {1234567, "123만"}, {99999999, "9,999만"},
        {100000000, "1억"}, {123456789012ULL, "1,234억"},
    };
    for (const Amount& a : amounts) {
        SCOPED_TRACE(a.amount);
        EXPECT_EQ(CScript::GetUnitCostToString(a.amount), a.expected);
    }
    struct Size {
        int64_t bytes;
        const char* expected;
    };
    // Units are steps of 1024 and the rest is cut off: 5000000 / 1048576 is about 4.77 and shows
    // as 4MB. Two billion bytes still show in MB, and a negative size keeps its sign.
    const Size sizes[] = {
        {0, "0Byte"},    {1023, "1,023Byte"}, {1024, "1KB"},           {2048, "2KB"},
        {-2048, "-2KB"}, {5000000, "4MB"},    {2000000000, "1,907MB"},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.bytes);
        EXPECT_EQ(CScript::FormatSize(s.bytes), s.expected);
    }
}

TEST(ScriptTime, StopwatchesOnTheSteppedClock) {
    plat::core::Clock::useStepped();
    // Stopping a watch that was not started returns 0, and the next line checks that the attempt
    // leaves no entry in the map.
    EXPECT_EQ(CScript::TimeStop("never", 41, false), 0u);
    EXPECT_EQ(CScript::m_mapDelayTime.count(41), 0u);

    CScript::TimeStart(42);
    plat::core::Clock::advance(1.25);
    EXPECT_EQ(CScript::TimeStop("step", 42, false), 1250u);
    plat::core::Clock::advance(0.5); // the stop restarted the watch
    // The result is in milliseconds and counts from the previous stop: 500, and not the 1750 since
    // TimeStart.
    EXPECT_EQ(CScript::TimeStop("step", 42, true), 500u);
    plat::core::Clock::useReal();
}
