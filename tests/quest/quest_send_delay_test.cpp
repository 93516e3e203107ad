// The quest messages' send delay: the taps that ask an NPC go at most once a delay.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "quest/NetMsgQuest.h"

TEST(QuestSendDelay, ATapPassesAndTheNextWithinTheDelayDoesNot) {
    plat::core::Clock::useStepped();
    CNetMsgQuest quests;
    // The delay is a little over 0.3 s (the single-precision 0.3 widened): the taps that pass come
    // 0.31 s after the one before that passed.
    const struct {
        double after; // seconds since the step before (the delay is 0.3f, a little over 0.3)
        bool passes;
    } taps[] = {{0, true}, {0.1, false}, {0.1, false}, {0.11, true}, {0.29, false}, {0.02, true}};
    for (const auto& tap : taps) {
        plat::core::Clock::advance(tap.after);
        EXPECT_EQ(quests.IsSendDelayMsgTimeOver(), tap.passes) << tap.after;
    }
    plat::core::Clock::useReal();
}
