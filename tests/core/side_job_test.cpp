#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/SideJob.h"
#include "support/Wait.h"

namespace {

// A job the helper holds until the test lets it go.
struct HeldJob {
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    CSideJob job{[this] {
        started = true;
        while (!release) std::this_thread::yield();
    }};
};

// What a job throws on the helper reaches the thread that finishes it, and the helper goes on taking
// jobs; a job run here throws as it always did.
TEST(KeptHelper, WhatAJobThrowsOnTheHelperIsThrownByFinish) {
    CKeptHelper helper("side job test");
    for (const bool onHelper : {true, false}) {
        SCOPED_TRACE(onHelper ? "on the helper" : "here");
        std::thread::id ranOn;
        std::atomic<bool> ran{false};
        CSideJob throwing([&ranOn, &ran] {
            ranOn = std::this_thread::get_id();
            ran = true;
            throw std::runtime_error("table cut");
        });
        HeldJob held;
        if (!onHelper) { // the helper is busy, so the job waits and is taken back
            ASSERT_TRUE(helper.Post(held.job));
            ASSERT_TRUE(umbtest::waitUntil([&] { return held.started.load(); }));
        }
        ASSERT_TRUE(helper.Post(throwing));
        if (!onHelper) {
            ASSERT_TRUE(helper.Reclaim(throwing, true));
            EXPECT_THROW(throwing.Run(), std::runtime_error);
            held.release = true;
            helper.Finish(held.job);
        } else {
            ASSERT_TRUE(umbtest::waitUntil([&] { return ran.load(); })); // taken by the helper
            try {
                helper.Finish(throwing);
                ADD_FAILURE() << "nothing thrown";
            } catch (const std::runtime_error& error) { EXPECT_EQ(std::string(error.what()), "table cut"); }
        }
        EXPECT_EQ(ranOn != std::this_thread::get_id(), onHelper);

        bool nextRan = false;
        CSideJob next([&nextRan] { nextRan = true; });
        ASSERT_TRUE(helper.Post(next));
        helper.Finish(next); // no longer throws: the error went with its job
        EXPECT_TRUE(nextRan);
    }
}

// While a job runs: an idle-only post is refused, a plain one waits behind it and can be taken back; a
// second waiting job is refused.
TEST(KeptHelper, PostsAndReclaimsWhileAJobRuns) {
    CKeptHelper helper("side job test");
    HeldJob held;
    ASSERT_TRUE(helper.Post(held.job));
    ASSERT_TRUE(umbtest::waitUntil([&] { return held.started.load(); }));
    int runs = 0;
    CSideJob behind([&runs] { ++runs; });
    CSideJob another([&runs] { ++runs; });
    EXPECT_FALSE(helper.Post(behind, true));
    ASSERT_TRUE(helper.Post(behind));
    EXPECT_FALSE(helper.Post(another));
    EXPECT_FALSE(helper.Reclaim(another, false));
    EXPECT_TRUE(helper.Reclaim(behind, true));
    EXPECT_FALSE(helper.Reclaim(behind, false)); // handed back once
    held.release = true;
    helper.Finish(held.job);
    EXPECT_EQ(runs, 0);
    // Waiting behind nothing, a job is taken back only when asked for whether or not the helper runs.
    ASSERT_TRUE(helper.Post(another, true));
    if (helper.Reclaim(another, false))
        another.Run();
    else
        helper.Finish(another);
    EXPECT_EQ(runs, 1);
}

} // namespace
