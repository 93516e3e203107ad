// The quick menu's own potion use, outside auto-hunting: once a second, a potion of each kind whose
// value has fallen to its threshold, of the grade the options order puts first among those the level
// allows, not while its cool time runs, in a match or boss raid, dead or hunting.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "combat/CoolTime.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "menus/WndConvenientMenu.h"
#include "platform/core/clock.h"
#include "support/TableWriter.h"
#include "ui/ui_node_fixture.h"
#include "world/ItemUse.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// HP potions of grades 1, 2 and 3 (the last needs level 50) and one MP potion.
constexpr int kHpLow = 500, kHpMid = 501, kHpHigh = 502, kMp = 510;

// What the menu hands to the item use, by item index.
struct RecordingUser final : IItemUser {
    // Kept in order of use, so a test can check which potion went first as well as which ones were
    // used.
    std::vector<int> used;
    bool IsReady() override { return true; }
    bool UseSkill(CSkill*, bool) override { return false; }
    bool UseSkill(int, bool) override { return false; }
    // Only notes the index: it lowers no stack, heals nothing and starts no cool time. The player
    // therefore stays low after a use, which the once-a-second test relies on.
    void UseItem(CItem* item, bool, bool, int) override { used.push_back(item->GetIndex()); }
};

// Sets up a level 20 player with four potion stacks, a zone and the menu, and puts a recorder in
// place of the real item use.
class AutoPotion : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        plat::core::Clock::useStepped();
        std::vector<umbtest::ItemRecord> items;
        // The grade goes into prop.level and the level a player needs into prop.reqLevel; mixing
        // them up would change which potion is chosen.
        auto add = [&items](int index, int kind2, int grade, int level) {
            umbtest::ItemRecord r;
            r.prop.index = index;
            r.prop.itemKind = 15;
            r.prop.itemKind2 = static_cast<short>(kind2);
            r.prop.level = static_cast<short>(grade);
            r.prop.reqLevel = static_cast<short>(level);
            r.prop.stackMax = 99;
            items.push_back(r);
        };
        add(kHpLow, 14, 1, 1);
        add(kHpMid, 14, 2, 10);
        add(kHpHigh, 14, 3, 50);
        add(kMp, 15, 1, 1);
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());

        m_player.SetId(0x7000);
        // Level 20 allows grades 1 and 2 (levels 1 and 10) but not grade 3 (level 50), so the best
        // HP potion is kHpMid.
        m_player.SetLevel(20);
        m_player.GetInventory()->SetPackSize(10);
        int slot = 0;
        // The bag is not sorted by grade: the lowest stands third, behind one the level forbids,
        // so taking the first HP potion found would fail the lowest-first case.
        for (int index : {kHpMid, kHpHigh, kHpLow, kMp}) {
            CItem item(index);
            item.SetId(0x9000 + static_cast<unsigned>(slot));
            item.SetItemNum(5);
            m_player.GetInventory()->SetItemAt(slot++, &item);
        }
        SetValues(320, 320, 100, 100);
        m_player.ApplyActiveObj();
        CWorld::GetInstance()->SetActZone(&m_zone);
        CCoolTime::GetInstance();
        // Kept so that TearDown can put it back: m_user is a member of the fixture and must not
        // stay registered after the test.
        m_pSavedUser = CRegistered<IItemUser>::Find();
        CRegistered<IItemUser>::Set(&m_user);
        m_pMenu = CWndConvenientMenu::create();
        ASSERT_NE(m_pMenu, nullptr);
        scene->addChild(m_pMenu);
    }
    void TearDown() override {
        if (m_pMenu) m_pMenu->removeFromParentAndCleanup(true);
        CWndConvenientMenu::ClearInstance();
        CRegistered<IItemUser>::Set(m_pSavedUser);
        m_zone.SetZoneInstance(nullptr);
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        // These singletons hold timers, options and bot state, which would otherwise carry over
        // into the next test.
        CCoolTime::DestroyInstance();
        CAIAutoHunt::DestroyInstance();
        CPlayerBot::DestroyInstance();
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    void SetValues(int hp, int maxHp, int mp, int maxMp) {
        CAttrMover* attr = m_player.GetAttr();
        attr->SetCurValue(ATTR_MAX_HP, maxHp);
        attr->SetCurValue(ATTR_HP, hp);
        attr->SetCurValue(ATTR_MAX_MP, maxMp);
        attr->SetCurValue(ATTR_MP, mp);
    }
    // Points at the live options, not a copy, so a change lasts until the singleton is destroyed
    // and each case must set what it depends on.
    static AutoHuntingInfo* Options() { return CAIAutoHunt::GetInstance()->GetAutoHuntingInfo(); }

    CUser2D m_player;
    CZone2D m_zone;
    RecordingUser m_user;
    IItemUser* m_pSavedUser = nullptr;
    CWndConvenientMenu* m_pMenu = nullptr;
};

} // namespace

TEST_F(AutoPotion, APotionIsDrunkAtItsThresholdOfTheGradeTheOptionsPutFirst) {
    struct Case {
        const char* what;
        int hp, maxHp, mp, maxMp, hpThreshold, mpThreshold;
        bool lowFirst;
        std::vector<int> used;
    };
    // Thresholds are percentages of the full value. 96 of 320 is exactly 30, so a potion is drunk;
    // 61 of 200 is 30.5, which whole-number division would cut to 30 and wrongly accept. When both
    // are low, HP comes before MP.
    const Case cases[] = {
        {"HP at its threshold: the best the level allows", 96, 320, 100, 100, 30, 30, false, {kHpMid}},
        {"half a point above it: nothing", 61, 200, 100, 100, 30, 30, false, {}},
        {"lowest grade first by the options", 60, 320, 100, 100, 30, 30, true, {kHpLow}},
        {"full HP never, even at a threshold of 100", 320, 320, 100, 100, 100, 30, false, {}},
        {"HP and MP both low: one of each", 60, 320, 10, 100, 30, 30, false, {kHpMid, kMp}},
        {"a full value of 0 is never low", 60, 320, 0, 0, 30, 30, false, {kHpMid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetValues(c.hp, c.maxHp, c.mp, c.maxMp);
        Options()->m_nHpPercent = c.hpThreshold;
        Options()->m_nMpPercent = c.mpThreshold;
        CAIAutoHunt::GetInstance()->SetAutoHuntingFlag(AutoHuntingInfo::kLowGradeFirst, c.lowFirst);
        m_user.used.clear();
        // Called directly, with no frame in between, so the one-second gap does not come into
        // these cases.
        m_pMenu->AutoUsePotion();
        EXPECT_EQ(m_user.used, c.used);
    }
}

// HP at 60 of 320 and MP at 10 of 100 are low enough to drink, so an empty result comes from the
// case's own setup. The thresholds stay at their defaults here.
TEST_F(AutoPotion, NothingIsDrunkWhereTheRoutineStandsAside) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::vector<int> used;
    };
    // Declared ahead of the table because the lambdas hold it by reference and run later, in the
    // loop.
    CZoneInstance instance(&m_zone);
    const Case cases[] = {
        {"the HP group cools: the MP potion only", [] { CCoolTime::GetInstance()->SetTimer(14, 5); }, {kMp}},
        {"a battle match",
         [&] {
             instance.m_nInstanceType = 6;
             m_zone.SetZoneInstance(&instance);
         },
         {}},
        {"a boss raid",
         [&] {
             instance.m_nInstanceType = 7;
             m_zone.SetZoneInstance(&instance);
         },
         {}},
        {"dead", [&] { m_player.GetAttr()->SetCurValue(ATTR_HP, 0); }, {}},
        {"no zone", [] { CWorld::GetInstance()->SetActZone(nullptr); }, {}},
        {"auto-hunting", [] { CPlayerBot::GetInstance()->SetAutoHunt(true); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetValues(60, 320, 10, 100);
        // Runs after SetValues, which would otherwise give the dead player his HP back.
        c.setup();
        m_user.used.clear();
        m_pMenu->AutoUsePotion();
        EXPECT_EQ(m_user.used, c.used);
        // Undoes whatever the setup changed; a timer or instance left over would let the next case
        // pass for the wrong reason.
        CCoolTime::GetInstance()->ClearAllTimer();
        m_zone.SetZoneInstance(nullptr);
        CWorld::GetInstance()->SetActZone(&m_zone);
        if (CPlayerBot::GetInstance()->IsAutoHunting()) CPlayerBot::GetInstance()->SetAutoHunt(false);
    }
}

TEST_F(AutoPotion, TheCheckRunsOnTheFirstFrameAndThenOnceASecond) {
    SetValues(60, 320, 100, 100);
    // Goes through the menu's frames, unlike the tests above, and so covers the timer too. The
    // first frame already drinks.
    Frames(1, 0.1f);
    EXPECT_EQ(m_user.used, std::vector<int>{kHpMid}) << "a new timer has run out";
    Frames(5, 0.1f);
    EXPECT_EQ(m_user.used.size(), 1u) << "within the second";
    // These bring the time since the first use to 1.0 s, and HP is still 60, so a second potion is
    // due.
    Frames(5, 0.1f);
    EXPECT_EQ(m_user.used.size(), 2u) << "a second after the last run";
}
