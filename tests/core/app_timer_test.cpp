/*
 * Checks clock readings, frame rate, stop watch, named profiles and frame lag against a platform
 * clock that moves when a test advances it, so elapsed times can be compared with exact numbers.
 * The frame rate, the profiles and the frame lag live in static state that outlasts a test. The
 * tests therefore take a fresh baseline first, or put back a switch they changed. The real clock
 * is restored after each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/AppTimer.h"
#include "platform/core/clock.h"

using plat::core::Clock;

namespace {

class SteppedClock : public ::testing::Test {
protected:
    // The first argument is the wall clock in microseconds, read back below as 1741010700.25 s;
    // the second is the app clock in seconds. The LL suffix keeps the product in 64 bits.
    void SetUp() override { Clock::useStepped(1741010700LL * 1000000 + 250000, 1000.0); }
    void TearDown() override { Clock::useReal(); }
};

} // namespace

TEST_F(SteppedClock, ClocksReadThePlatformClockAfreshEveryCall) {
    EXPECT_DOUBLE_EQ(AppTimer::GetCurrentAppTime(), 1000.0);
    EXPECT_DOUBLE_EQ(AppTimer::GetCurrentRealTime(), 1741010700.25);
    AppTimer::UpdateAppTime();
    Clock::advance(0.5);
    EXPECT_DOUBLE_EQ(AppTimer::GetAppTime(true), 1000.5); // not frozen at the frame's reading
    EXPECT_DOUBLE_EQ(AppTimer::GetRealTime(false), 1741010700.75);
}

TEST_F(SteppedClock, FrameRateIsTheInverseOfTheTimeBetweenUpdates) {
    // Sets the baseline alone. Its result depends on whenever the last update was, so it is not
    // checked; the next one gives 1 / 0.025 = 40.
    CFPS::UpdateFrameRate();
    Clock::advance(0.025);
    EXPECT_NEAR(CFPS::UpdateFrameRate(), 40.0, 1e-6);
    EXPECT_NEAR(CFPS::m_fElapsedTime, 0.025, 1e-9);
    Clock::advance(0.5);
    CFPS::UpdateFrameRate();
    EXPECT_NEAR(CFPS::m_fFrameRate, 2.0, 1e-9);
}

TEST_F(SteppedClock, StopWatchMeasuresOnceAndRunsFromAnOffset) {
    CStopWatch watch;
    EXPECT_DOUBLE_EQ(watch.GetStartTime(), 0.0);
    watch.Play(0.0);
    Clock::advance(1.5);
    EXPECT_DOUBLE_EQ(watch.GetTime(), 1.5);
    EXPECT_DOUBLE_EQ(watch.Stop(), 1.5);
    EXPECT_DOUBLE_EQ(watch.GetStartTime(), 0.0);
    Clock::advance(3.0);
    // The first Stop fixed the result, so a second one three seconds later still gives 1.5 and not
    // 4.5.
    EXPECT_DOUBLE_EQ(watch.Stop(), 1.5);

    // The offset is added to the current reading: 1004.5 + 2 puts the start at 1006.5, still
    // ahead, so the elapsed time is negative until the clock reaches it.
    watch.Play(2.0);
    EXPECT_DOUBLE_EQ(watch.GetTime(), -2.0);
    EXPECT_DOUBLE_EQ(watch.GetStartTime(), 1006.5);
    watch.Clear();
    EXPECT_DOUBLE_EQ(watch.GetStartTime(), 0.0);
    EXPECT_DOUBLE_EQ(watch.Stop(), 1004.5); // a cleared watch measures from time 0
}

TEST_F(SteppedClock, ProfilesNestAndSumPerName) {
    CProfile::m_bEnableProfile = true;
    CProfile* outer = CProfile::Begin("zone.update");
    Clock::advance(0.25);
    CProfile* inner = CProfile::Begin("zone.sort");
    Clock::advance(0.5);
    EXPECT_EQ(CProfile::End("zone.sort"), inner);
    EXPECT_EQ(CProfile::End("zone.update"), outer);
    EXPECT_DOUBLE_EQ(inner->GetTotalTime(), 0.5);
    // Time in a nested profile counts for the outer one too: 0.25 before the inner began plus its
    // 0.5.
    EXPECT_DOUBLE_EQ(outer->GetTotalTime(), 0.75);

    EXPECT_EQ(CProfile::Begin("zone.sort"), inner); // found again by name
    Clock::advance(1.5);
    EXPECT_EQ(CProfile::End(""), inner); // an empty name ends whatever is on top
    EXPECT_EQ(inner->GetCount(), 2);
    // Both runs add up in the one profile: 0.5 + 1.5 over a count of 2.
    EXPECT_DOUBLE_EQ(inner->GetAverage(), 1.0);
    EXPECT_EQ(inner->GetKey(), "zone.sort");

    std::set<std::string> listed;
    // GetNextProfile takes no position and relies on where the walk stands, so one walk has to end
    // before another begins.
    for (CProfile* p = CProfile::GetBeginProfile(); p; p = CProfile::GetNextProfile()) listed.insert(p->GetKey());
    EXPECT_EQ(listed.count("zone.update"), 1u);
    EXPECT_EQ(listed.count("zone.sort"), 1u);
    // Compared with the map's size and not with 2, since profiles begun by other tests may still
    // be in it.
    EXPECT_EQ(listed.size(), CProfile::m_mapProfile.size());
    EXPECT_EQ(CProfile::GetNextProfile(), nullptr); // past the end stays null

    // Clears the figures but keeps the profiles, so the pointers stay valid. The average of a
    // profile with no runs is 0 rather than a division by zero.
    CProfile::InitAll();
    EXPECT_EQ(inner->GetCount(), 0);
    EXPECT_DOUBLE_EQ(outer->GetTotalTime(), 0.0);
    EXPECT_DOUBLE_EQ(outer->GetAverage(), 0.0);
}

TEST_F(SteppedClock, ProfileEndWithAnotherNameDropsTheTopUnended) {
    CProfile::m_bEnableProfile = true;
    CProfile* a = CProfile::Begin("a");
    CProfile* b = CProfile::Begin("b");
    Clock::advance(1.0);
    EXPECT_EQ(CProfile::End("a"), nullptr); // pops b without ending it
    EXPECT_EQ(b->GetCount(), 0);
    // With b popped, a is on top and the same call now matches.
    EXPECT_EQ(CProfile::End("a"), a);
    EXPECT_EQ(a->GetCount(), 1);
    EXPECT_EQ(CProfile::End("a"), nullptr); // nothing left on the stack
    EXPECT_EQ(CProfile::End(nullptr), nullptr);
}

TEST_F(SteppedClock, DisabledProfilesStackButMeasureNothing) {
    CProfile::m_bEnableProfile = false;
    // A disabled profile is still made and pushed, so Begin and End stay paired even though
    // nothing is measured.
    CProfile* p = CProfile::Begin("off");
    ASSERT_NE(p, nullptr);
    Clock::advance(2.0);
    EXPECT_EQ(CProfile::End("off"), p);
    EXPECT_EQ(p->GetCount(), 0);
    EXPECT_DOUBLE_EQ(p->GetTotalTime(), 0.0);
    EXPECT_EQ(CProfile::End("off"), nullptr); // it was popped
    // The switch is static, so it is turned on again for whatever runs next.
    CProfile::m_bEnableProfile = true;
}

TEST(FrameTimer, DrawTimingFollowsTheLag) {
    // A steady start far above any other test's, so the first accumulation hits the ceiling.
    Clock::useStepped(0, 1.0e6);
    const double frame = FrameTimer::kOneFrame;
    EXPECT_DOUBLE_EQ(frame, 0.016666999086737633);

    // With frame skip off, every frame is to be drawn; InitFST turns it on again, which the checks
    // below rely on.
    FrameTimer::SetFrameSkip(false);
    EXPECT_TRUE(FrameTimer::IsDrawTiming());
    FrameTimer::InitFST();
    EXPECT_TRUE(FrameTimer::GetFrameSkip());
    EXPECT_TRUE(FrameTimer::IsDrawTiming()); // whole clock reading: the 1 s ceiling, dropped
    EXPECT_DOUBLE_EQ(FrameTimer::GetLag(), 0.0);

    struct Step {
        const char* name;
        double advance;
        bool draw;
    };
    // The lag carries over from row to row: half a frame still draws, 0.5 + 1.5 = 2 frames does
    // not, and 5 s more goes over the ceiling, which drops the whole lag and draws again.
    const Step steps[] = {
        {"half a frame", frame / 2, true},
        {"two frames in all", frame * 1.5, false},
        {"the ceiling", 5.0, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Clock::advance(s.advance);
        EXPECT_EQ(FrameTimer::IsDrawTiming(), s.draw);
    }
    EXPECT_DOUBLE_EQ(FrameTimer::GetLag(), 0.0);

    // SetFST consumes one frame, accumulating first; below zero is allowed.
    Clock::advance(frame * 3);
    // Three frames of lag come in and one is consumed, which leaves two.
    FrameTimer::SetFST();
    EXPECT_NEAR(FrameTimer::GetLag(), frame * 2, 1e-9);
    // Moves the lag by whole frames: 2 - 4 = -2, and adding 2 brings it back to 0.
    FrameTimer::DecFrame(4);
    EXPECT_NEAR(FrameTimer::GetLag(), -frame * 2, 1e-9);
    FrameTimer::IncFrame(2);
    EXPECT_NEAR(FrameTimer::GetLag(), 0.0, 1e-9);
    FrameTimer::SetFST(); // no time passed: accumulates twice, then consumes a frame
    EXPECT_NEAR(FrameTimer::GetLag(), -frame, 1e-9);
    FrameTimer::SetFrameSkip(false);
    FrameTimer::SetFST(); // frame skip off: nothing
    EXPECT_NEAR(FrameTimer::GetLag(), -frame, 1e-9);
    // This test does not use the fixture, so it has to restore the real clock itself.
    Clock::useReal();
}
