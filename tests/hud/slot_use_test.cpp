// The skill panel's slot use, without a field: a tap on a slot uses its shortcut at once through the use
// executer, reserves it while the player cannot act, or says why not in a centre balloon.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/GameConfig.h"
#include "shell/Resolution.h"
#include "world/Action.h"
#include "combat/CoolTime.h"
#include "combat/ReservedTrigger.h"
#include "combat/Shortcut.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "hud/SkillShortcut.h"
#include "itemuse/ItemExecuter.h"
#include "platform/core/clock.h"
#include "platform/scene/menu_item.h"
#include "support/ItemFixtures.h"
#include "ui/Label.h"
#include "ui/ui_node_fixture.h"
#include "world/MoverCommand.h"
#include "world/User2D.h"

namespace {

namespace items = umbtest::items;

// A player the rules may make invisible.
struct Player : CUser2D {
    bool IsInvisible() const override { return m_bHidden; }
    bool m_bHidden = false;
};

class SlotUse : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        plat::core::Clock::useStepped();
        dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        // The card stands for a skill used on its user, cooling in group 70.
        PropItem* self = CItem(items::kCard).GetProp();
        self->useTarget = 1;
        self->itemKind2 = 70;
        m_player.SetId(0x7000);
        m_player.GetAttr()->SetCurValue(10, 100);
        m_player.GetAttr()->SetFreezingTime(0);
        m_player.ApplyActiveObj();
        m_pPanel = CSkillShortcut::create();
        ASSERT_NE(m_pPanel, nullptr);
        m_pPanel->retain();
    }
    void TearDown() override {
        CSkillShortcut::ClearInstance();
        if (m_pPanel) m_pPanel->release();
        CReservedTrigger::DestroyInstance();
        CItemExecuter::DestroyInstance();
        CCoolTime::DestroyInstance();
        CShortcutManager::DestroyInstance();
        CHitCombo::DestroyInstance();
        CDamageCombo::DestroyInstance();
        CObj2D::ClearActiveObj();
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    std::vector<std::string> Balloons() const {
        std::vector<std::string> texts;
        for (plat::scene::Node* balloon : m_pPanel->GetCentreBalloons()->getChildren())
            if (const auto* label =
                    dynamic_cast<const CLabel*>(balloon->getChildByTag(CSkillShortcut::kBalloonLabelTag)))
                texts.push_back(label->getString());
        return texts;
    }
    // The skill the command queue holds first, or 0.
    int QueuedSkill() const {
        const CAction* action = m_player.GetCommand()->GetPrimaryAction();
        if (!action || action->GetType() != CAction::TYPE_SKILL || action->GetActionArgSize() < 1) return 0;
        return action->GetActionArgAt(0).GetValue();
    }

    Player m_player;
    CSkillShortcut* m_pPanel = nullptr;
};

} // namespace

TEST_F(SlotUse, ATapUsesTheSlotAtOnceReservesItOrSaysWhyNot) {
    struct Case {
        const char* what;
        int slot;
        CShortcut shortcut;
        std::function<void(Player&)> setup;
        int queued;                        // the skill queued at once (0: none)
        bool reserved;                     // the press waits in the reservation
        std::vector<std::string> balloons; // keys of the client text table
    };
    const CShortcut self{CShortcut::SHORTCUT_SKILL_INDEX, items::kCard, 0, ""};
    const auto none = [](Player&) {};
    const Case cases[] = {
        {"a skill by its record, used at once", 0, self, none, items::kCard, false, {}},
        // Slot kind 2 names the player's learnt skill by its place in the active list (here the first);
        // its level record is a skill record, though the table has no column that says so.
        {"a learnt skill by its place, used at once",
         0,
         CShortcut{CShortcut::SHORTCUT_SKILL, 0, 0, ""},
         [](Player& p) { p.GetSkill()->AddActiveSkill(items::kCard, 1); },
         items::kCard,
         false,
         {}},
        {"a learnt skill while it cools: the balloon",
         0,
         CShortcut{CShortcut::SHORTCUT_SKILL, 0, 0, ""},
         [](Player& p) {
             p.GetSkill()->AddActiveSkill(items::kCard, 1);
             CCoolTime::GetInstance()->SetTimer(70, 4);
         },
         0,
         false,
         {"쿨 타임 중입니다"}},
        {"a skill not learnt: nothing",
         0,
         CShortcut{CShortcut::SHORTCUT_SKILL, 0, 0, ""},
         [](Player& p) { p.GetSkill()->AddActiveSkill(items::kCard, 0); },
         0,
         false,
         {}},
        {"while the server's answer is awaited: reserved",
         0,
         self,
         [](Player& p) { p.GetCommand()->ResetCommandTimer(2.0); },
         0,
         true,
         {}},
        {"while it cools: the balloon",
         0,
         self,
         [](Player&) { CCoolTime::GetInstance()->SetTimer(70, 4); },
         0,
         false,
         {"쿨 타임 중입니다"}},
        {"an invisible player: nothing", 0, self, [](Player& p) { p.m_bHidden = true; }, 0, false, {}},
        {"an outrage slot without the rage", 10, self, none, 0, false, {"분노가 부족합니다"}},
        {"the dash while standing still",
         1,
         CShortcut{CShortcut::SHORTCUT_SKILL_INDEX, 2, 0, ""},
         [](Player& p) { p.GetAttr()->SetCurValue(16, 0); },
         0,
         false,
         {"현재 상태에서는 해당 기능을 사용 할 수 없습니다"}},
        {"an empty slot", 3, CShortcut{}, none, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CShortcutManager::GetInstance()->Clear();
        m_player.GetSkill()->Clear();
        *CShortcutManager::GetInstance()->GetAt(c.slot) = c.shortcut;
        m_pPanel->MakeShortcut();
        m_player.GetCommand()->InitCommand();
        m_player.GetCommand()->ResetCommandTimer(CMoverCommand::kNoTimeOut);
        c.setup(m_player);
        m_pPanel->OnButtonClick(nullptr, CSkillShortcut::kClickCodeBase + c.slot);
        EXPECT_EQ(QueuedSkill(), c.queued);
        EXPECT_EQ(m_pPanel->IsDirectUseSkill(), c.queued != 0) << "a use by hand now";
        const CRTSkill* reservation = CRTSkill::GetTrigger();
        EXPECT_EQ(reservation != nullptr, c.reserved);
        std::vector<std::string> expected;
        for (const std::string& key : c.balloons) expected.push_back(LocalText(key.c_str()));
        EXPECT_EQ(Balloons(), expected);
        CReservedTrigger::DestroyInstance();
        CCoolTime::GetInstance()->ClearAllTimer();
        m_player.m_bHidden = false;
    }
}

TEST_F(SlotUse, ADisabledItemQuickSlotSaysSoAndTheItemSlotsLieOutOfSight) {
    *CShortcutManager::GetInstance()->GetAt(12) = CShortcut{CShortcut::SHORTCUT_ITEM, items::kPotion, 0x9001, ""};
    m_pPanel->MakeShortcut();
    plat::scene::MenuItemImage* potion = m_pPanel->GetIconButton(12);
    ASSERT_NE(potion, nullptr);
    EXPECT_TRUE(potion->isVisible());
    EXPECT_FALSE(m_pPanel->GetIconButton(13)->isVisible()) << "an empty item slot hides its icon";
    EXPECT_GT(potion->getPosition().x, g_hudResolution.GetRightBottom().x) << "right of the visible area";
    m_pPanel->SetEnablePotion(false);
    m_pPanel->OnButtonClick(nullptr, 12);
    EXPECT_EQ(Balloons(), std::vector<std::string>{LocalText("사용불가")});
    m_pPanel->SetEnablePotion(true);
    EXPECT_TRUE(potion->isEnabled());
}

TEST_F(SlotUse, TheBattleSwitchesShowAndHideTheItemSlotsAndTheSpecialSlots) {
    m_pPanel->MakeShortcut();
    ASSERT_NE(m_pPanel->GetPotionPaneButton(), nullptr);
    struct Case {
        bool show;
        bool battle; // SetVisibleBattle, else SetVisiblePotion
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "show " << c.show << " battle " << c.battle);
        if (c.battle)
            m_pPanel->SetVisibleBattle(c.show);
        else
            m_pPanel->SetVisiblePotion(c.show);
        for (int slot = 12; slot < 15; ++slot) {
            EXPECT_EQ(m_pPanel->GetFrameButton(slot)->isVisible(), c.show) << slot;
            EXPECT_EQ(m_pPanel->GetIconButton(slot)->isVisible(), c.show) << slot;
        }
        EXPECT_EQ(m_pPanel->GetPotionPaneButton()->isVisible(), c.show);
        if (!c.battle) continue;
        // The race-skill slots follow the switch; the outrage slots only while their content is open.
        for (int slot = 8; slot < 10; ++slot) EXPECT_EQ(m_pPanel->GetFrameButton(slot)->isVisible(), c.show) << slot;
        for (int slot = 10; slot < 12; ++slot) EXPECT_FALSE(m_pPanel->GetFrameButton(slot)->isVisible()) << slot;
    }
}

TEST_F(SlotUse, AnInvisiblePlayerTimesNoHoldAndTheBibleWarRefusalNeedsTheBibleWar) {
    m_pPanel->MakeShortcut();
    m_player.GetSkill()->AddActiveSkill(items::kCard, 1);
    m_player.GetSkill()->AddActiveSkill(items::kCard, 1);
    m_player.GetSkill()->AddActiveSkill(items::kCard, 1);
    plat::scene::MenuItemImage* frame = m_pPanel->GetFrameButton(0);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(m_pPanel->IsOpenSlot(0)) << "a skill at list position 2";
    EXPECT_FALSE(m_pPanel->IsOpenSlot(1));
    frame->selected();
    m_player.m_bHidden = true;
    for (int i = 0; i < 20; ++i) m_pPanel->SkillHoldUpdate(0.0625f);
    EXPECT_EQ(m_pPanel->GetHeldSkillSlot(), -1) << "no hold while invisible";
    m_player.m_bHidden = false;
    for (int i = 0; i < 8; ++i) m_pPanel->SkillHoldUpdate(0.0625f);
    EXPECT_EQ(m_pPanel->GetHeldSkillSlot(), 0);
    frame->unselected();
    // Outside the bible war nothing is said, whatever the slot holds.
    *CShortcutManager::GetInstance()->GetAt(8) = CShortcut{CShortcut::SHORTCUT_SKILL_INDEX, 12, 0, ""};
    m_pPanel->CanNotUseBibleWarSkill(8);
    EXPECT_TRUE(Balloons().empty());
}
