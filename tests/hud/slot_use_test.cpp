// The skill panel's slot use, without a field: a tap on a slot uses its shortcut at once through the use
// executer, reserves it while the player cannot act, or says why not in a centre balloon.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
#include "shell/GameConfig.h"
#include "shell/Resolution.h"
#include "support/ItemFixtures.h"
#include "support/NotingEffects.h"
#include "ui/ButtonControl.h"
#include "ui/ColorDefs.h"
#include "ui/Label.h"
#include "ui/ui_node_fixture.h"
#include "world/Action.h"
#include "world/HudEvents.h"
#include "world/MoverCommand.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

namespace items = umbtest::items;

// A player the rules may make invisible.
struct Player : CUser2D {
    // The answer comes from m_bHidden alone, so a case can hide the player with one assignment,
    // whatever else its state is.
    bool IsInvisible() const override { return m_bHidden; }
    bool m_bHidden = false;
};

// The panel works on singletons (shortcuts, cool times, the reservation, the item table) and on
// the active object, so SetUp and TearDown have to match: what one test left there would be met by
// the next one.
class SlotUse : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        // No test here steps the clock, so a cool time or command timer that a test sets does not
        // run out before it is checked.
        plat::core::Clock::useStepped();
        dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        // The card stands for a skill used on its user, cooling in group 70.
        PropItem* self = CItem(items::kCard).GetProp();
        // The record belongs to the item table, not to the temporary CItem it was reached through,
        // so the change holds for later uses of the card until the table is loaded again.
        self->useTarget = 1;
        self->itemKind2 = 70;
        m_player.SetId(0x7000);
        m_player.GetAttr()->SetCurValue(10, 100);
        m_player.GetAttr()->SetFreezingTime(0);
        // The panel is never handed a player; it has to find m_player as the active object.
        m_player.ApplyActiveObj();
        m_pPanel = CSkillShortcut::create();
        ASSERT_NE(m_pPanel, nullptr);
        // The fixture keeps its own reference because no test adds the panel to a parent; TearDown
        // gives it back.
        m_pPanel->retain();
    }
    void TearDown() override {
        CSkillShortcut::ClearInstance();
        // An ASSERT that fails in SetUp leaves before the panel is made, and TearDown still runs,
        // so the pointer can be null here.
        if (m_pPanel) m_pPanel->release();
        CReservedTrigger::DestroyInstance();
        CItemExecuter::DestroyInstance();
        CCoolTime::DestroyInstance();
        CShortcutManager::DestroyInstance();
        CHitCombo::DestroyInstance();
        CDamageCombo::DestroyInstance();
        // m_player is a member and dies with the fixture, so it must not stay registered as the
        // active object.
        CObj2D::ClearActiveObj();
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    // Collects the texts in child order, one entry per balloon, so comparing the whole list also
    // catches an extra or repeated balloon. A child without a CLabel under the label tag is left
    // out.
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
        // The order of the tests matters: the null check guards the two calls after it, and the
        // argument count guards the read of argument 0 below.
        if (!action || action->GetType() != CAction::TYPE_SKILL || action->GetActionArgSize() < 1) return 0;
        return action->GetActionArgAt(0).GetValue();
    }

    Player m_player;
    CSkillShortcut* m_pPanel = nullptr;
};

} // namespace

// Each case fills one slot, puts the player in some state, taps the slot, and then checks all four
// outcomes: the queue, the by-hand flag, the reservation and the balloons. Checking all four shows
// that a refused tap has no second effect.
TEST_F(SlotUse, ATapUsesTheSlotAtOnceReservesItOrSaysWhyNot) {
    struct Case {
        const char* what;
        // Serves twice: as the index in the shortcut manager and as the offset added to
        // kClickCodeBase for the tap.
        int slot;
        CShortcut shortcut;
        // Runs after the panel is built and just before the tap, so the panel has to read this
        // state when it is tapped, not when its buttons are made.
        std::function<void(Player&)> setup;
        int queued;                        // the skill queued at once (0: none)
        bool reserved;                     // the press waits in the reservation
        std::vector<std::string> balloons; // keys of the client text table
    };
    // Names the skill by its record index, so it works with the player's skill list empty, as it
    // is in the first case.
    const CShortcut self{CShortcut::SHORTCUT_SKILL_INDEX, items::kCard, 0, ""};
    // A do-nothing lambda rather than an empty std::function, which would throw when the loop
    // calls it.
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
             // Level 1 counts as learnt; the next case adds the same card at level 0 and expects
             // no use and no balloon.
             p.GetSkill()->AddActiveSkill(items::kCard, 1);
             // 70 is the group SetUp wrote into the card's itemKind2; a timer on another group
             // would not hold this skill back.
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
    // One panel and one player serve all the cases, so every state a case depends on has to be
    // reset in the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CShortcutManager::GetInstance()->Clear();
        // Without this, the level 1 card of the cooling case would still be at place 0 when the
        // case of a skill not learnt taps that place.
        m_player.GetSkill()->Clear();
        *CShortcutManager::GetInstance()->GetAt(c.slot) = c.shortcut;
        // Must follow the filling of the slot, since the buttons are built from what the manager
        // holds.
        m_pPanel->MakeShortcut();
        // Some cases queue the card and later ones expect 0, so the queue has to start empty. The
        // timer below is reset as well, because the reserved case sets it to 2.0.
        m_player.GetCommand()->InitCommand();
        m_player.GetCommand()->ResetCommandTimer(CMoverCommand::kNoTimeOut);
        c.setup(m_player);
        // No sender is passed: the panel learns the slot from the code alone.
        m_pPanel->OnButtonClick(nullptr, CSkillShortcut::kClickCodeBase + c.slot);
        EXPECT_EQ(QueuedSkill(), c.queued);
        // The flag goes with an immediate use only. A reserved press has queued 0, so the flag is
        // expected to be false there too.
        EXPECT_EQ(m_pPanel->IsDirectUseSkill(), c.queued != 0) << "a use by hand now";
        // Null when no press is waiting, which is what every case but the reserved one expects.
        const CRTSkill* reservation = CRTSkill::GetTrigger();
        EXPECT_EQ(reservation != nullptr, c.reserved);
        std::vector<std::string> expected;
        for (const std::string& key : c.balloons) expected.push_back(LocalText(key.c_str()));
        // The list is compared whole, so a balloon from an earlier case must be gone by now: the
        // skill not learnt expects none right after a case that raised one.
        EXPECT_EQ(Balloons(), expected);
        CReservedTrigger::DestroyInstance();
        // Group 70 would otherwise still be cooling in the reserved case, which taps the same
        // card.
        CCoolTime::GetInstance()->ClearAllTimer();
        // Attribute values that a setup changes are not put back here, so a case added at the end
        // of the table starts with them.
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
    // For an item slot the code is the slot number itself, without kClickCodeBase.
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
    // Each switch hides first and shows second, so the showing case starts from hidden slots and
    // proves a real change.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "show " << c.show << " battle " << c.battle);
        if (c.battle)
            m_pPanel->SetVisibleBattle(c.show);
        else
            m_pPanel->SetVisiblePotion(c.show);
        for (int slot = 12; slot < 15; ++slot) {
            EXPECT_EQ(m_pPanel->GetFrameButton(slot)->isVisible(), c.show) << slot;
            // No shortcut is set in this test, yet the icons are expected to show: the switch goes
            // by its argument, not by what the slot holds.
            EXPECT_EQ(m_pPanel->GetIconButton(slot)->isVisible(), c.show) << slot;
        }
        EXPECT_EQ(m_pPanel->GetPotionPaneButton()->isVisible(), c.show);
        if (!c.battle) continue;
        // The race-skill slots follow the switch; the outrage slots only while their content is open.
        for (int slot = 8; slot < 10; ++slot) EXPECT_EQ(m_pPanel->GetFrameButton(slot)->isVisible(), c.show) << slot;
        // Expected hidden even when the switch shows, because nothing in this test opens their
        // content.
        for (int slot = 10; slot < 12; ++slot) EXPECT_FALSE(m_pPanel->GetFrameButton(slot)->isVisible()) << slot;
    }
}

TEST_F(SlotUse, AnInvisiblePlayerTimesNoHoldAndTheBibleWarRefusalNeedsTheBibleWar) {
    m_pPanel->MakeShortcut();
    // The same card added three times fills list positions 0, 1 and 2; slot 0 opens on position 2,
    // while slot 1 stays closed.
    m_player.GetSkill()->AddActiveSkill(items::kCard, 1);
    m_player.GetSkill()->AddActiveSkill(items::kCard, 1);
    m_player.GetSkill()->AddActiveSkill(items::kCard, 1);
    plat::scene::MenuItemImage* frame = m_pPanel->GetFrameButton(0);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(m_pPanel->IsOpenSlot(0)) << "a skill at list position 2";
    EXPECT_FALSE(m_pPanel->IsOpenSlot(1));
    // Puts the frame in its pressed state, as a finger resting on it would, which the hold timing
    // needs.
    frame->selected();
    m_player.m_bHidden = true;
    // Twenty steps make 1.25 s, well over the 0.5 s that is enough below. 0.0625 is exact in
    // binary, so the sums carry no rounding error.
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

// Redrawing an item quick slot shows the new item on every state of its icon, tinted as the skill
// slots are; a slot that holds no item hides its icon.
TEST_F(SlotUse, AnItemQuickSlotRedrawShowsTheNewItemOnEveryState) {
    // The two pictures differ in size, so the texture rectangle tells which item a state of the
    // icon shows.
    WriteImage("interface/icon/item/" + std::to_string(items::kPotion) + ".png", 40, 40);
    WriteImage("interface/icon/item/" + std::to_string(items::kPotion20) + ".png", 60, 30);
    *CShortcutManager::GetInstance()->GetAt(12) = CShortcut{CShortcut::SHORTCUT_ITEM, items::kPotion, 0x9001, ""};
    m_pPanel->MakeShortcut();
    *CShortcutManager::GetInstance()->GetAt(12) = CShortcut{CShortcut::SHORTCUT_ITEM, items::kPotion20, 0x9002, ""};
    // Redraws this one slot; MakeShortcut is not run again, so a picture left from the first item
    // would show up below.
    m_pPanel->UpdateShortcutItemBtn(12);
    plat::scene::MenuItemImage* icon = m_pPanel->GetIconButton(12);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getOpacity(), 255);
    const struct {
        plat::scene::Node* state{};
        plat::core::Color3B tint;
    } states[] = {{icon->getNormalImage(), {255, 255, 255}},
                  {icon->getSelectedImage(), {150, 150, 150}},
                  {icon->getDisabledImage(), {120, 120, 120}}};
    for (const auto& s : states) {
        // The cast also yields null for a missing state image, so the one assertion covers both a
        // missing image and a wrong type.
        const auto* sprite = dynamic_cast<const plat::scene::Sprite*>(s.state);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTextureRect().size, plat::core::Size(60, 30)) << "the new item's picture";
        EXPECT_EQ(sprite->getColor(), s.tint);
    }
    *CShortcutManager::GetInstance()->GetAt(12) = CShortcut{};
    // The same icon pointer is read after this redraw: emptying a slot hides the button and does
    // not replace it.
    m_pPanel->UpdateShortcutItemBtn(12);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->getOpacity(), 0);
}

// The cool-time display reads the record of the shortcut a slot holds now, and the one the item table
// holds now after it is read again.
TEST_F(SlotUse, TheCoolTimeDisplayReadsTheRecordOfTheSlotsShortcutNow) {
    WriteImage("interface/icon/item/" + std::to_string(items::kSword) + ".png", 40, 40);
    WriteImage("interface/icon/item/" + std::to_string(items::kDummy) + ".png", 40, 40);
    *CShortcutManager::GetInstance()->GetAt(12) = CShortcut{CShortcut::SHORTCUT_ITEM, items::kSword, 0x9001, ""};
    m_pPanel->MakeShortcut();
    plat::scene::MenuItemImage* icon = m_pPanel->GetIconButton(12);
    ASSERT_NE(icon, nullptr);
    // Takes off the overlay of an earlier call, runs one update of zero time and looks whether the
    // overlay came back, so the answer is about the present state and not a leftover.
    auto cooling = [&] {
        icon->removeChildByTag(CCoolTime::kOverlayTag);
        m_pPanel->OnUpdate(0);
        return icon->getChildByTag(CCoolTime::kOverlayTag) != nullptr;
    };
    CCoolTime::GetInstance()->SetTimer(5, 4); // the sword's group
    EXPECT_TRUE(cooling());
    *CShortcutManager::GetInstance()->GetAt(12) = CShortcut{CShortcut::SHORTCUT_ITEM, items::kDummy, 0x9002, ""};
    m_pPanel->UpdateShortcutItemBtn(12);
    EXPECT_FALSE(cooling()) << "the dummy's group does not cool";
    CCoolTime::GetInstance()->SetTimer(743, 4);
    EXPECT_TRUE(cooling());
    // No timer runs on group 80, so the overlay must go although the slot and its shortcut stay
    // the same.
    CItem(items::kDummy).GetProp()->itemKind2 = 80; // the record itself changed
    EXPECT_FALSE(cooling());
    ASSERT_TRUE(CPropItem::GetInstance()->Load()); // read again: the file's group, 743
    EXPECT_TRUE(cooling());
}

// The potion-pane button is a button control with the bag's click particle; the item quick slots'
// frames take touches 10 points beyond their picture on every side.
TEST_F(SlotUse, ThePotionPaneButtonAndTheItemSlotFramesAsTheyAreMade) {
    // Has to exist before the panel is built: the frames' size below comes from it, 50 + 2 * 10 =
    // 70 each way.
    WriteImage("interface/main_ui/right/mainui_right_quick_item_button2_01.png", 50, 50);
    m_pPanel->MakeShortcut();
    CButtonControl* pane = m_pPanel->GetPotionPaneButton();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->getParent(), m_pPanel);
    EXPECT_EQ(pane->getTag(), CSkillShortcut::kPotionPaneCode);
    EXPECT_EQ(pane->GetTouchEffectBeginKind(), 3);
    EXPECT_EQ(pane->GetTouchEffectBeginFile(), "_particle/c_bag_click.psb");
    const plat::core::Vec2 rb = g_hudResolution.GetRightBottom();
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        plat::scene::MenuItemImage* frame = m_pPanel->GetFrameButton(12 + j);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getContentSize(), plat::core::Size(70, 70));
        // For j = 0 this is 785 right of the corner and 190 above it; each further frame lies 60
        // more to the right.
        EXPECT_EQ(frame->getPosition(),
                  plat::core::Vec2(rb.x - 205 + 60.0f * static_cast<float>(j) + 1000 - 10, rb.y + 200 - 10));
        // The offset of 10 inside the frame cancels the - 10 in the frame's own position.
        EXPECT_EQ(frame->getNormalImage()->getPosition(), plat::core::Vec2(10, 10)) << "the picture stays put";
    }
}

// The bible war's debuff grounds the field menu's rider: the panel sets the ride button on every run, and
// enables it outside the bible war.
TEST_F(SlotUse, TheRideButtonFollowsTheBibleWarOnEveryRun) {
    umbtest::CNotingQuickMenu menu;
    // The listener found here is put back at the end, because menu is a local and must not stay
    // registered.
    IQuickMenuListener* kept = CRegistered<IQuickMenuListener>::Find();
    CRegistered<IQuickMenuListener>::Set(&menu);
    m_pPanel->MakeShortcut();
    m_pPanel->CheckBibleWarSkill();
    CZone2D bibleWar;
    bibleWar.SetInstanceType(CZone2D::kInstanceBibleWar);
    m_player.SetZone(&bibleWar);
    m_pPanel->CheckBibleWarSkill();
    // The zone is a local too, while m_player outlives this test body.
    m_player.SetZone(nullptr);
    // Two runs leave two entries although the value is the same: the panel reports on each run,
    // not only on a change.
    EXPECT_EQ(menu.ride, (std::vector<bool>{true, true})) << "no debuff in either";
    CRegistered<IQuickMenuListener>::Set(kept);
}

// An item balloon shows the item's own icon at 0.375 of its size and its name in the record's colour.
TEST_F(SlotUse, AnItemBalloonShowsTheItemsIconAndNameColour) {
    WriteImage("interface/icon/item/" + std::to_string(items::kSword) + ".png", 80, 64);
    m_pPanel->MakeShortcut();
    CItem sword(items::kSword);
    m_pPanel->MessageBalloon(nullptr, CSkillShortcut::BALLOON_ITEM, "A sword of twenty letters", 3.0f, false, &sword);
    ASSERT_EQ(m_pPanel->GetSideBalloons()->getChildrenCount(), 1u);
    plat::scene::Node* balloon = m_pPanel->GetSideBalloons()->getChildren().front();
    // 80 * 0.375 = 30 and 64 * 0.375 = 24.
    EXPECT_EQ(balloon->getContentSize(), plat::core::Size(30, 24));
    const auto* label = dynamic_cast<const CLabel*>(balloon->getChildByTag(CSkillShortcut::kBalloonLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), CColorDefs::GetTextColor(sword.GetProp()->grade));
    // The text has 25 characters; the first 13 stay and three dots follow.
    EXPECT_EQ(label->getString(), "A sword of tw...");
}
