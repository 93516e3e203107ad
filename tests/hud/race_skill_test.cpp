// The race skills' slots of a race-2 player: the skill aimed at a target is offered only on a living
// mover within the HP limit that its record does not spare, that is not under the skill's buff group and
// that the player's own mark is not on; the outrage slots wait for their guide.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/Shortcut.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "guide/GuideManager.h"
#include "hud/SkillShortcut.h"
#include "platform/scene/menu_item.h"
#include "shell/GameConfig.h"
#include "support/TableWriter.h"
#include "ui/ui_node_fixture.h"
#include "world/Buff.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

// The skill and the mark take their ids from the panel's own constants, so the records written in
// SetUp are the ones the panel looks for.
constexpr int kRaceSkill = CSkillShortcut::kRaceTargetSkill;
constexpr int kSameGroup = 13; // another record of the race skill's buff group
constexpr int kMark = CSkillShortcut::kRaceSkillMark;
constexpr int kMonster = 300, kSpared = 301;
constexpr uint64_t kPlayerUser = 0x51, kOtherUser = 0x52;

// A monster whose record the test chooses.
struct Target : CMover2D {
    // Initialises the mover anew as category 5 with the given record. The test uses it both to
    // return to the ordinary monster and to switch to the spared one.
    void Be(int index) { InitObj(CVector3(), 5, index, 0, 0); }
};

// Builds a skill panel whose slot 8 holds the targeted race skill, on top of item, mover and
// config tables written for the test. A test changes the target or the guide state, calls the
// panel's update where one is needed and reads the slots at once, without running frames.
class RaceSkill : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        std::vector<umbtest::ItemRecord> items(3);
        // The skill and kSameGroup share group 40, while the mark is given no group. Another
        // player's mark can then not be mistaken for a buff of the skill's own group.
        items[0].prop.index = kRaceSkill, items[0].prop.groupId = 40;
        items[1].prop.index = kSameGroup, items[1].prop.groupId = 40;
        items[2].prop.index = kMark;
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        std::vector<umbtest::MoverRecord> movers(2);
        movers[0].prop.index = kMonster;
        movers[1].prop.index = kSpared, movers[1].prop.raceSkillImmune = 1;
        dir.write("configure/propmover.dat",
                  umbtest::BuildMoverFile({{0xFF, kMonster, "Wolf"}, {0xFF, kSpared, "Elder"}}, movers));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(CPropMover::GetInstance()->Load());
        umbtest::GameConfigRecord config;
        // The HP limit is a percentage: with the target's maximum of 100 set in the test, 50 puts
        // the limit at exactly 50 points.
        config.raceSkillRatio = 50;
        dir.write("configure/gameconfig.dat", umbtest::BuildGameConfigFile(config));
        CGameConfig::GetInstance()->SetFileName("configure/gameconfig.dat");
        ASSERT_TRUE(CGameConfig::GetInstance()->Load());

        m_player.SetId(0x7000);
        m_player.SetRace(2);
        m_player.SetUserId(kPlayerUser);
        m_player.ApplyActiveObj();
        m_target.SetId(0x7001);
        m_pPanel = CSkillShortcut::create();
        ASSERT_NE(m_pPanel, nullptr);
        m_pPanel->retain();
        *CShortcutManager::GetInstance()->GetAt(8) = CShortcut{CShortcut::SHORTCUT_SKILL_INDEX, kRaceSkill, 0, ""};
        m_pPanel->MakeShortcut();
    }
    void TearDown() override {
        // The selected object is a fixture member, so the selection is dropped before the target
        // is destroyed.
        CZone2D::SetSelectObj(nullptr);
        CSkillShortcut::ClearInstance();
        if (m_pPanel) m_pPanel->release();
        CShortcutManager::DestroyInstance();
        CObj2D::ClearActiveObj();
        CGameConfig::DestroyInstance();
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    bool SlotEnabled(int slot) const {
        // A slot counts as enabled only when its icon and its frame both are.
        return m_pPanel->GetIconButton(slot)->isEnabled() && m_pPanel->GetFrameButton(slot)->isEnabled();
    }

    CUser2D m_player;
    Target m_target;
    CSkillShortcut* m_pPanel = nullptr;
};

} // namespace

TEST_F(RaceSkill, TheTargetedSkillIsOfferedOnlyOnATargetItMayTake) {
    struct Case {
        const char* what;
        std::function<void(CMover2D&)> setup;
        bool enabled;
    };
    // Both helpers return a setup that captures its values by copy, so it stays valid once the
    // helper has returned.
    const auto hp = [](int points) { return [points](CMover2D& m) { m.GetAttr()->SetCurValue(ATTR_HP, points); }; };
    const auto buff = [](int index, uint64_t key) {
        return [index, key](CMover2D& m) { m.GetBuff()->Add(index, 10, key, 0, false, false); };
    };
    const Case cases[] = {
        {"at the HP limit", hp(50), true},
        {"one point above the limit", hp(51), false},
        {"dead", hp(0), false},
        {"under the skill's own buff", buff(kRaceSkill, kOtherUser), false},
        {"under another buff of its group", buff(kSameGroup, kOtherUser), false},
        {"marked by the player", buff(kMark, kPlayerUser), false},
        {"marked by another player", buff(kMark, kOtherUser), true},
        {"spared by its record", [](CMover2D& m) { static_cast<Target&>(m).Be(kSpared); }, false},
    };
    // Every case starts from a target that may be taken: the ordinary monster at 50 of 100 HP,
    // without buffs. A refusal therefore comes from the one change its setup makes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_target.GetBuff()->Clear();
        m_target.Be(kMonster);
        m_target.GetAttr()->SetCurValue(ATTR_MAX_HP, 100);
        m_target.GetAttr()->SetCurValue(ATTR_HP, 50);
        c.setup(m_target);
        CZone2D::SetSelectObj(&m_target);
        m_pPanel->UpdateRaceSkill();
        EXPECT_EQ(SlotEnabled(8), c.enabled);
        // Deselecting also resets the slot between cases, so an enabled result cannot be left over
        // from the case before.
        CZone2D::SetSelectObj(nullptr);
        m_pPanel->UpdateRaceSkill();
        EXPECT_FALSE(SlotEnabled(8)) << "no target";
    }
}

// The outrage slots show once their guide starts (the content has no record here: it is open).
TEST_F(RaceSkill, TheOutrageSlotsShowWhenTheirGuideStarts) {
    // The guide flags are static and outlive the player, so they are cleared before the test and
    // again after it.
    CUser2D::m_guideStart.Clear();
    m_pPanel->UpdateOutrageSkill(true, false);
    ASSERT_FALSE(m_pPanel->GetIconButton(10)->isVisible());
    CGuideManager* guides = CGuideManager::GetInstance();
    guides->Start({CGuideContent{}}, true, 90);
    // The test does not update the panel after this call; starting guide 90 must itself set the
    // flag and make slots 10 and 11 visible.
    guides->StartGuideSetting();
    EXPECT_TRUE(CUser2D::m_guideStart.GetAt(90));
    EXPECT_TRUE(m_pPanel->GetIconButton(10)->isVisible());
    EXPECT_TRUE(m_pPanel->GetIconButton(11)->isVisible());
    CGuideManager::DestroyInstance();
    CUser2D::m_guideStart.Clear();
}
