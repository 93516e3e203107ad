// The traits: the login block and the page record read from bytes written by hand, every answer of the
// game server, the reward popup of a shown gain, and the requests as the game server receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "growth/Characteristic.h"
#include "growth/GrowthHooks.h"
#include "growth/NetMsgCharacteristic.h"
#include "growth/deliver.h"
#include "maps/GameNoticeMng.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "world/LoginRecordBlocks.h"

using namespace umbtest;

namespace {

// One call of the reward popup, as recorded by the opener that SetUp installs.
struct Reward {
    int gold, points;
};
// Kept outside the fixture because the opener captures nothing and can reach only static data.
// SetUp empties it, so each test starts with no popups.
std::vector<Reward> s_rewards;

class CharacteristicTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_rewards.clear();
        // Takes the place of the real popup: a shown gain is recorded here and no window is
        // needed.
        SetGrowthRewardOpener([](int gold, int points) { s_rewards.push_back({gold, points}); });
        CNetMsgCharacteristic::GetInstance()->AddMessage();
    }
    void TearDown() override {
        // The opener is global and would otherwise stay installed after the test.
        SetGrowthRewardOpener(nullptr);
        CCharacteristic::DestroyInstance();
        CGameNoticeMng::DestroyInstance();
    }
    static CCharacteristic* Traits() { return CCharacteristic::GetInstance(); }
    // Page 2 with 30 points spent: trait 5 at level 3, trait 9 at level 0.
    static void LoadPageTwo() { Deliver(3104, Body().u8(2).i32(30).u16(2).u8(5).u8(3).u8(9).u8(0)); }
};

} // namespace

TEST_F(CharacteristicTest, TheLoginBlockIsReadExactlyWithOrWithoutAPage) {
    // i32 total, u8 applied, u8 opened, page record; a sentinel byte after each.
    const struct {
        const char* what;
        Bytes block;
        int total, applied, opened, page, used;
        size_t traits;
    } cases[] = {
        {"a page of two traits", Body().i32(50).u8(2).u8(3).u8(2).i32(30).u16(2).u8(5).u8(3).u8(5).u8(1), 50, 2, 3, 2,
         30, 2},
        {"no page", Body().i32(12).u8(1).u8(1).u8(0), 12, 1, 1, 0, 0, 0},
        {"a page without traits", Body().i32(-4).u8(0).u8(0).u8(1).i32(0).u16(0), -4, 0, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadPageTwo(); // an earlier state: replaced
        Bytes block = c.block;
        // The extra byte catches a reader that takes too much or too little: either way the next
        // byte read would not be 0xAB.
        block.push_back(0xAB);
        BodyReader in(block);
        ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kCharacteristics, in.ar));
        EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the block ends where the next one starts";
        EXPECT_EQ(Traits()->GetTotalLevelUpPoint(), c.total);
        EXPECT_EQ(Traits()->GetApplyPage(), c.applied);
        EXPECT_EQ(Traits()->GetOpenPageNum(), c.opened);
        EXPECT_EQ(Traits()->GetOpenPage(), c.page);
        EXPECT_EQ(Traits()->GetPageInfo().m_nUsePoint, c.used);
        EXPECT_EQ(Traits()->GetPageInfo().m_vecElement.size(), c.traits);
        // Empty refers to the traits of the loaded page, not to the applied page number: the block
        // without a page has page 1 applied and still counts as empty.
        EXPECT_EQ(Traits()->IsApplyEmpty(), c.traits == 0);
        // The unspent points are the plain difference, 50 - 30 = 20 for the first block. It is not
        // held at zero: a total of -4 with nothing spent gives -4.
        EXPECT_EQ(Traits()->GetNotUseLevelUpPoint(), c.total - c.used);
    }
    // A duplicate key is kept as sent; the first one answers.
    EXPECT_EQ(Traits()->GetPageInfo().GetElement(5), nullptr);

    // A trait count the bytes left cannot hold is refused: no trait kept, the block reports the failure.
    plat::core::Log::clear();
    // The count says 400 traits while two bytes are left, enough for a single key and level.
    BodyReader bad(Body().i32(9).u8(1).u8(1).u8(1).i32(3).u16(400).u8(1).u8(1));
    EXPECT_FALSE(ReadLoginBlock(ELoginBlock::kCharacteristics, bad.ar));
    EXPECT_TRUE(Traits()->IsApplyEmpty());
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "400 traits"));
    // Cut inside a trait: what was read before stays, the block fails.
    BodyReader cut(Body().i32(9).u8(1).u8(1).u8(1).i32(3).u16(1).u8(7));
    // The trait's key 7 is there but its level is missing.
    EXPECT_FALSE(ReadLoginBlock(ELoginBlock::kCharacteristics, cut.ar));
}

TEST_F(CharacteristicTest, AnswersChangeOnlyTheLoadedPage) {
    LoadPageTwo();
    ASSERT_EQ(Traits()->GetOpenPage(), 2);
    // Each row gives the whole page after its step, and the steps build on one another. The points
    // in a message are the new total spent, not an addition: activating trait 7 sets 35, and
    // activating the held trait 5 sets 36 without adding it again or resetting its level.
    const struct {
        const char* what;
        unsigned code;
        Bytes body;
        int used;
        std::vector<std::pair<int, int>> traits; // key, level
    } steps[] = {
        {"activation on another page", 3109, Body().u8(1).u8(7).i32(99), 30, {{5, 3}, {9, 0}}},
        {"activation of a new trait", 3109, Body().u8(2).u8(7).i32(35), 35, {{5, 3}, {9, 0}, {7, 0}}},
        {"activation of a held trait", 3109, Body().u8(2).u8(5).i32(36), 36, {{5, 3}, {9, 0}, {7, 0}}},
        {"level-up", 3110, Body().u8(2).u8(7).u8(4).i32(40), 40, {{5, 3}, {9, 0}, {7, 4}}},
        {"level-up of an absent trait", 3110, Body().u8(2).u8(8).u8(2).i32(41), 41, {{5, 3}, {9, 0}, {7, 4}}},
        {"level-up on another page", 3110, Body().u8(3).u8(5).u8(9).i32(1), 41, {{5, 3}, {9, 0}, {7, 4}}},
        {"level-up cut short", 3110, Body().u8(2).u8(5).u8(9), 41, {{5, 3}, {9, 0}, {7, 4}}},
        {"clear of page 0", 3105, Body().u8(0), 41, {{5, 3}, {9, 0}, {7, 4}}},
        {"clear of another page", 3105, Body().u8(1), 41, {{5, 3}, {9, 0}, {7, 4}}},
        {"clear", 3105, Body().u8(2), 0, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // A message for another page is dropped whole. A level-up of trait 8, which the page does
        // not hold, still sets the spent points to 41 but adds no trait.
        Deliver(s.code, s.body);
        EXPECT_EQ(Traits()->GetPageInfo().m_nUsePoint, s.used);
        std::vector<std::pair<int, int>> got;
        for (const CharacteristicElement& e : Traits()->GetPageInfo().m_vecElement)
            got.emplace_back(e.m_nKey, e.m_nLevel);
        // The comparison includes the order: a new trait goes to the end, so 7 comes after 5 and
        // 9.
        EXPECT_EQ(got, s.traits);
        EXPECT_EQ(Traits()->GetOpenPage(), 2) << "the page number stays";
    }
    Deliver(3106, Body().u8(3));
    EXPECT_EQ(Traits()->GetOpenPageNum(), 3);
    Deliver(3107, Body().u8(2));
    EXPECT_EQ(Traits()->GetApplyPage(), 2);
    // Page 0 stands for no page, so the record ends after this one byte, with no points or trait
    // count.
    Deliver(3104, Body().u8(0));
    EXPECT_EQ(Traits()->GetOpenPage(), 0);
}

TEST_F(CharacteristicTest, AShownGainOpensTheRewardPopupAndTheBadgeFollowsTheUnspentPoints) {
    CGameNoticeMng::GetInstance()->Init();
    LoadPageTwo(); // 30 spent
    // A popup needs both the show flag and a total above the previous one, and it carries the
    // difference: from 20 to 30 gives 10. The gain from 40 to 45 arrives unshown, and sending 45
    // again with the flag does not make up for it.
    const struct {
        const char* what;
        int total;
        bool show;
        std::vector<int> popups; // the stat points of each popup so far
        bool badge;
    } steps[] = {
        {"a gain shown", 40, true, {40}, true},
        {"a gain not shown", 45, false, {40}, true},
        {"the same total shown", 45, true, {40}, true},
        {"a lower total shown", 20, true, {40}, false},
        {"a gain of 10 shown", 30, true, {40, 10}, false},
        {"a gain of 1 shown", 31, true, {40, 10, 1}, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Deliver(3108, Body().i32(s.total).b(s.show));
        EXPECT_EQ(Traits()->GetTotalLevelUpPoint(), s.total);
        // The popups are gathered anew after each step, so one opened by mistake is reported at
        // the step that caused it.
        std::vector<int> points;
        for (const Reward& r : s_rewards) {
            EXPECT_EQ(r.gold, 0);
            points.push_back(r.points);
        }
        EXPECT_EQ(points, s.popups);
        // The badge depends on the unspent points alone, with 30 spent: a total of 30 leaves 0 and
        // no badge, and 31 leaves 1 and lights it. A total of 20 leaves -10, which also keeps it
        // off.
        EXPECT_EQ(CGameNoticeMng::GetInstance()->GetGameNoticeType(CCharacteristic::kNoticeType) == GAME_NOTICE_ON,
                  s.badge);
    }
    Deliver(3108, Body().i32(500)); // cut short: nothing
    // The total of 500 had arrived whole and only the show flag was missing, yet 31 stays: the
    // message takes effect only when complete.
    EXPECT_EQ(Traits()->GetTotalLevelUpPoint(), 31);
}

TEST_F(CharacteristicTest, RequestsReachTheServerInTheirBytes) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CNetMsgCharacteristic* handler = CNetMsgCharacteristic::GetInstance();
    handler->SendCharacteristicInfo(2);
    handler->SendCharacteristicPageClear(3);
    handler->SendCharacteristicPageApply(1);
    handler->SendCharacteristicActivationOpen(2, 17);
    // 255 is the largest value that fits in the single byte a trait key has in the request.
    handler->SendCharacteristicLevelup(1, 255);
    // The requests must arrive in the order sent. Each body starts with the page, and the
    // activation and level-up requests add the trait key.
    ExpectReceived(game, {{3104, {2}}, {3105, {3}}, {3107, {1}}, {3109, {2, 17}}, {3110, {1, 255}}});
    // Closes the shared connection while the local server still exists.
    CNetGameBase::GetInstance()->Disconnect(false);
}
