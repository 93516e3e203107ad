// The field quick menu tells the player's battle power anew wherever it may have changed: on a zone
// entry, after a skill level (526, 326) and after an attribute the battle power is made of (798), each
// with the notice of the change; a change reports the first combat-power achievement it reaches; the draw
// result on screen keeps the notice away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "core/Registered.h"
#include "data/PropItemAttribute.h"
#include "data/PropManager.h"
#include "features/PropAchievement.h"
#include "growth/AchievementMgr.h"
#include "itemwindows/ItemWindowHooks.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndNoticeAttackpower.h"
#include "messages/NetGame.h"
#include "support/FeatureTableWriter.h"
#include "support/FieldWindowLayouts.h"
#include "support/RoadPackets.h"
#include "ui/window_fixture.h"
#include "world/AttrMask.h"
#include "world/HudEvents.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

int s_power = 0;
int s_reports = 0;
constexpr int kBattleAttr = 41; // an attribute the battle power is made of

class BattlePowerTold : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteImage("interface/base/ui_attackpower_up.png", 30, 30);
        WriteImage("interface/base/ui_attackpower_down.png", 30, 30);
        dir.write(std::string("interface/") + kPromoParticle, kPromoParticleText);
        WriteLayouts(FieldWindowLayouts());
        m_savedPower = CItemWindowHooks::Get().pfnUserPower;
        CItemWindowHooks::Get().pfnUserPower = [](CUser2D*) { return s_power; };
        CWndConvenientMenu::SetAttackPowerAchievementSender([] { ++s_reports; });
        s_power = 1000, s_reports = 0;
        CPropItemAttribute::GetInstance()->GetBattlePower().push_back(BattlePower{1, kBattleAttr, 0});
        m_player.SetId(0x7000);
        m_player.ApplyActiveObj();
        m_pMenu = CWndConvenientMenu::create();
        ASSERT_NE(m_pMenu, nullptr);
        root->addChild(m_pMenu);
        // The first total after the entry is taken as it is: nothing to tell.
        CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
        host.frames(2, 1.0f / 30);
        ASSERT_EQ(CWndNoticeAttackpower::GetInstance(), nullptr);
        ASSERT_EQ(m_pMenu->GetStoredAttackPower(), 1000);
    }
    void TearDown() override {
        root->DeleteFrame("CWndNoticeAttackpower");
        if (m_pMenu) m_pMenu->removeFromParentAndCleanup(true);
        CWndConvenientMenu::ClearInstance();
        CWndConvenientMenu::SetAttackPowerAchievementSender(nullptr);
        CItemWindowHooks::Get().pfnUserPower = m_savedPower;
        CAchievementMgr::DestroyInstance();
        CObj2D::ClearActiveObj();
        CPropManager::DestroyInstance();
        WindowTest::TearDown();
    }
    // The change the notice tells ("" for no notice); the notice then goes.
    std::string Told() {
        CWndNoticeAttackpower* notice = CWndNoticeAttackpower::GetInstance();
        if (!notice) return "";
        host.frames(20, 1.0f / 30); // past its count and the moment it takes the total
        auto* change = dynamic_cast<CLabelControl*>(notice->GetNodeAt(CWndNoticeAttackpower::kChange));
        const std::string text = change ? change->GetString() : "<no label>";
        root->DeleteFrame("CWndNoticeAttackpower");
        host.frames(2, 1.0f / 30);
        return text;
    }
    static Bytes Attributes(int id, float value) {
        return Body().u8(1).u8(static_cast<unsigned>(id)).u32(MaskAttrValue(value));
    }

    int (*m_savedPower)(CUser2D*) = nullptr;
    CUser2D m_player;
    CWndConvenientMenu* m_pMenu = nullptr;
};

TEST_F(BattlePowerTold, AZoneEntryASkillLevelAndABattleAttributeTellTheChange) {
    const struct {
        const char* what;
        void (*deliver)(CUser2D& player);
        std::string told;
    } cases[] = {
        {"a zone entry", [](CUser2D&) { CRegistered<IQuickMenuListener>::Find()->OnJoinZone(); }, "100"},
        {"an active skill's level (526)",
         [](CUser2D& player) {
             BodyReader in(Body().u8(0).u8(1));
             g_NetGame.OnIncActiveSkillLevel(in.ar, &player);
         },
         "100"},
        {"a passive skill's level (326)",
         [](CUser2D& player) {
             BodyReader in(Body().u8(0).u8(1));
             g_NetGame.OnIncPassiveSkillLevel(in.ar, &player);
         },
         "100"},
        {"an attribute of the battle power (798)",
         [](CUser2D& player) {
             BodyReader in(Attributes(kBattleAttr, 12));
             g_NetGame.OnModifiedAttribute(in.ar, &player);
         },
         "100"},
        {"another attribute tells nothing",
         [](CUser2D& player) {
             BodyReader in(Attributes(kBattleAttr + 1, 12));
             g_NetGame.OnModifiedAttribute(in.ar, &player);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = m_pMenu->GetStoredAttackPower();
        s_power = before + 100;
        c.deliver(m_player);
        EXPECT_EQ(Told(), c.told);
        EXPECT_EQ(m_pMenu->GetStoredAttackPower(), c.told.empty() ? before : s_power) << "the notice takes the total";
        // The next case starts from the total told.
        s_power = before + (c.told.empty() ? 0 : 100);
    }
}

// Sub key 3's achievements in their order: 1 reached already, 2 not in use, 3 above the power, 4 the
// one reported; a single report however many could be.
TEST_F(BattlePowerTold, AChangeReportsTheFirstCombatPowerAchievementItReaches) {
    AchievementFile file;
    auto add = [&file](int id, unsigned char inUse, int goal) {
        PropAchievement record;
        record.id = static_cast<unsigned short>(id), record.inUse = inUse, record.goal = goal;
        record.subKey = PropAchievement::kSubKeyAttackPower;
        file.achievements.push_back(record);
    };
    add(1, 1, 500), add(2, 0, 900), add(3, 1, 5000), add(4, 1, 800), add(5, 1, 700);
    file.slots = 6;
    dir.write("configure/propachievement.dat", BuildAchievementFile(file));
    CPropAchievement::GetInstance()->SetFileName("configure/propachievement.dat");
    ASSERT_TRUE(CPropAchievement::GetInstance()->Load());
    // The login record's achievements: level 1, three rank rows without bonuses, then 1 reached.
    Body progress;
    progress.u16(1).u32(0).u32(100).u16(1).u16(0).u16(0).u16(0).u16(6);
    for (int id = 0; id < 6; ++id) progress.u16(static_cast<unsigned>(id)).u32(0).b(id == 1).b(false);
    BodyReader in(progress);
    CAchievementMgr::GetInstance()->Serialize(in.ar);
    ASSERT_NE(CAchievementMgr::GetInstance()->IsStatus(1), 0);
    ASSERT_EQ(CAchievementMgr::GetInstance()->IsStatus(4), 0);

    const struct {
        const char* what;
        int power, reports;
    } cases[] = {{"no change reports nothing", 1000, 0},
                 {"a change reports achievement 4 once", 1100, 1},
                 {"a power under every goal left reports nothing", 600, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s_reports = 0;
        s_power = c.power;
        m_pMenu->SetTotalAttackPower(false, 0);
        Told();
        EXPECT_EQ(s_reports, c.reports);
    }
}

// While the draw result is on screen the change is shown on the display alone: no notice, and the total
// is not taken, so that the next change tells all of it.
TEST_F(BattlePowerTold, TheDrawResultOnScreenKeepsTheNoticeAway) {
    ASSERT_NE(OPEN_UIFRAME("CWndItemSelectResultWindow", 0, true, true), nullptr);
    s_power = 1200;
    m_pMenu->SetTotalAttackPower(false, 0);
    EXPECT_EQ(Told(), "");
    root->DeleteFrame("CWndItemSelectResultWindow");
    host.frames(2, 1.0f / 30);
    m_pMenu->SetTotalAttackPower(false, 0);
    EXPECT_EQ(Told(), "200");
}

} // namespace
