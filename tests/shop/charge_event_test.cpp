// The charge events: the kinds' state read from bytes written by hand, and whether an event's reward
// can be claimed against the charge-event table's thresholds and dates.
#include <gtest/gtest.h>

#include <limits>

#include "core/Ar.h"
#include "features/PropChargeEvent.h"
#include "messages/NetGame.h"
#include "shop/ChargeEvent.h"
#include "support/RoadPackets.h"
#include "world/Wallet.h"

namespace {

using umbtest::Bytes;

class ChargeEventTest : public ::testing::Test {
protected:
    void TearDown() override {
        CChargeEvent::DestroyInstance();
        CPropChargeEvent::DestroyInstance();
    }
    // An event of the kind and number running from `start` to `end` (date numbers), thresholds a and b.
    static void Event(int kind, int number, int start, int end, int a, int b) {
        PropChargeEvent event;
        event.category = kind;
        event.step = number;
        event.startYear = start / 10000, event.startMonth = start / 100 % 100, event.startDay = start % 100;
        event.endYear = end / 10000, event.endMonth = end / 100 % 100, event.endDay = end % 100;
        event.goal1 = a;
        event.goal2 = b;
        CPropChargeEvent::GetInstance()->AddData(event);
    }
    static void Amounts(int kind, int amount, unsigned flags) {
        CChargeEventInfo* info = CChargeEvent::GetInstance()->GetInfo(kind);
        ASSERT_NE(info, nullptr);
        info->m_nAmount = amount;
        info->m_RewardFlags.SetData(flags);
    }
};

TEST_F(ChargeEventTest, TheKindsStateWrittenByHandFillsItsKindsAndSkipsOthers) {
    Amounts(1, 9, 1);
    Bytes state = {
        0x02,                                                                // two kinds
        0x02, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0xF4, 0x01, 0, 0, 0x02, 0, 0, 0, // kind 2: 1, 2, 500, bit 1
        0x07, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0,    0, 0, 0x01, 0, 0, 0, // kind 7: skipped
    };
    CAr ar(state.data(), static_cast<unsigned>(state.size()), 1);
    CChargeEvent::GetInstance()->SetInfoData(ar);
    EXPECT_FALSE(ar.IsShortRead());
    const CChargeEventInfo* spending = CChargeEvent::GetInstance()->GetInfo(2);
    EXPECT_EQ(spending->m_nValue1, 1u);
    EXPECT_EQ(spending->m_nValue2, 2u);
    EXPECT_EQ(spending->m_nAmount, 500);
    EXPECT_TRUE(spending->m_RewardFlags.GetAt(1));
    EXPECT_EQ(CChargeEvent::GetInstance()->GetInfo(1)->m_nAmount, 0) << "the state is replaced whole";
    EXPECT_EQ(CChargeEvent::GetInstance()->GetInfo(4), nullptr);

    Bytes cut = {0xFF, 0x02, 0x01, 0, 0, 0};
    CAr cutAr(cut.data(), static_cast<unsigned>(cut.size()), 1);
    CChargeEvent::GetInstance()->SetInfoData(cutAr);
    EXPECT_TRUE(cutAr.IsShortRead());
    EXPECT_EQ(CChargeEvent::GetInstance()->GetInfo(2)->m_nAmount, 0);
}

TEST_F(ChargeEventTest, ARewardIsClaimableFromItsThresholdOnAndReceivedByItsFlag) {
    const int today = CPropChargeEvent::Today();
    Event(0, 0, today, today, 900, 900);
    Event(1, 3, today, today, 100, 900);
    Event(2, 1, today, today, 900, 50);
    Event(3, 0, today, today, 10, 900);
    const struct {
        int kind, number, amount;
        unsigned flags;
        int status;
    } cases[] = {
        {0, 0, 1, 0, 1},                                                       // kind 0: any amount of 1
        {0, 0, 0, 0, 0},     {1, 3, 100, 0, 1},                                // threshold A reached exactly
        {1, 3, 99, 0, 0},    {1, 3, 100, 1u << 3, 2}, {1, 3, 100, 1u << 2, 1}, // another event's flag
        {2, 1, 50, 0, 1},                                                      // the spending kind: threshold B
        {2, 1, 49, 0, 0},    {3, 0, 10, 1, 2},        {1, 4, 1000, 0, -1},     // no such event of the kind
        {5, 0, 1000, 0, -1}, {-1, 0, 1000, 0, -1},
    };
    for (const auto& c : cases) {
        if (c.kind >= 0 && c.kind < CChargeEvent::kKinds) Amounts(c.kind, c.amount, c.flags);
        EXPECT_EQ(CChargeEvent::GetInstance()->IsRewardStatus(c.kind, c.number), c.status)
            << "kind " << c.kind << " event " << c.number << " amount " << c.amount;
    }
}

TEST_F(ChargeEventTest, AnEventRunsThroughItsLastDayAndItsClaimableRewardLightsTheBadge) {
    const int today = CPropChargeEvent::Today();
    Event(1, 0, today - 5, today, 100, 0);     // ends today
    Event(3, 0, today - 5, today - 1, 100, 0); // ended yesterday
    EXPECT_TRUE(CChargeEvent::GetInstance()->IsEventTime(1));
    EXPECT_FALSE(CChargeEvent::GetInstance()->IsEventTime(3));
    EXPECT_FALSE(CChargeEvent::GetInstance()->IsEventTime(7));
    EXPECT_TRUE(CChargeEvent::GetInstance()->IsEventTime());

    EXPECT_FALSE(CChargeEvent::GetInstance()->IsBadgeAlarm(1)) << "below the threshold";
    Amounts(1, 100, 0);
    EXPECT_TRUE(CChargeEvent::GetInstance()->IsBadgeAlarm(1));
    CChargeEvent::GetInstance()->SetRewardFlag(1, 1);
    EXPECT_FALSE(CChargeEvent::GetInstance()->IsBadgeAlarm(1)) << "received";
    Amounts(3, 100, 0);
    EXPECT_FALSE(CChargeEvent::GetInstance()->IsBadgeAlarm(3)) << "its event is over";
    EXPECT_FALSE(CChargeEvent::GetInstance()->IsBadgeAlarm(9));
}

// Rubies spent add to the spending kind: a ruby balance (767) below the one kept adds the difference; a
// rise or the same balance adds nothing, and the amount stops at its largest value. Before the events
// are known nothing counts.
TEST_F(ChargeEventTest, RubiesSpentAddToTheSpendingKind) {
    CWallet* wallet = CWallet::GetInstance();
    ASSERT_NE(wallet, nullptr);
    const uint64_t kept = wallet->GetCash();
    auto balance = [](uint64_t cash) {
        umbtest::BodyReader in(umbtest::Body().u64(cash).b(false));
        g_NetGame.OnCoin(in.ar, nullptr);
    };
    balance(1000);
    ASSERT_EQ(CChargeEvent::m_pInstance, nullptr);
    balance(900);
    EXPECT_EQ(CChargeEvent::m_pInstance, nullptr) << "no events: nothing made";
    const struct {
        uint64_t cash;
        int amount;
    } cases[] = {{700, 200}, {750, 200}, {750, 200}, {100, 850}, {0, 950}};
    CChargeEvent::GetInstance();
    balance(900);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        balance(c.cash);
        EXPECT_EQ(CChargeEvent::GetInstance()->GetInfo(CChargeEvent::kSpendingKind)->m_nAmount, c.amount);
    }
    EXPECT_EQ(CChargeEvent::GetInstance()->GetInfo(1)->m_nAmount, 0) << "only the spending kind";
    balance(uint64_t{1} << 40);
    balance(0);
    EXPECT_EQ(CChargeEvent::GetInstance()->GetInfo(CChargeEvent::kSpendingKind)->m_nAmount,
              std::numeric_limits<int>::max());
    balance(kept);
}

} // namespace
