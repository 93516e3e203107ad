// The number pad as a player uses it: keys tapped on the host, the label with thousands separators, the
// caps of the Max key and of the plain pad, a bound item's count, the minimum Enter asks for, what Enter
// does by shop type, and the pad that leaves as soon as its own call returns.
#include "system/WndNumPad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PropItem.h"
#include "data/PropManager.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/host/host.h"
#include "platform/scene/menu_item.h"
#include "pvp/WndBattleField.h"
#include "shell/SceneHooks.h"
#include "support/ItemFixtures.h"
#include "support/TempDir.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "system/WndNoticeSystem.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

using namespace umbtest;
namespace itemfix = umbtest::items;

namespace {

// Shared by the button controls of both layouts; the label controls pass an empty image name
// instead.
constexpr const char* kKey = "butt_alert.png";

// Builds the pad's window with the control ids the pad looks up. The digit keys must have
// consecutive ids from kKeyOne, because Digit() computes the id of a key from its digit.
UiWindow PadLayout() {
    std::vector<UiControl> controls;
    // Keys 1 to 9 fill three columns 70 apart and three rows 50 apart. Digit 6 has column 5 % 3 =
    // 2 and row 5 / 3 = 1, so it sits at x 150, y 110.
    for (int digit = 1; digit <= 9; ++digit)
        controls.push_back(Control(
            static_cast<int16_t>(CWndNumPad::kKeyOne + digit - 1), 7, static_cast<int16_t>(10 + ((digit - 1) % 3) * 70),
            static_cast<int16_t>(60 + ((digit - 1) / 3) * 50), 60, 40, kKey, std::to_string(digit)));
    controls.push_back(Control(CWndNumPad::kKeyZero, 7, 80, 210, 60, 40, kKey, "0"));
    controls.push_back(Control(CWndNumPad::kKeyBack, 7, 10, 210, 60, 40, kKey, "<"));
    controls.push_back(Control(CWndNumPad::kKeyEnter, 7, 150, 210, 60, 40, kKey, "OK"));
    controls.push_back(Control(CWndNumPad::kKeyMax, 7, 150, 10, 60, 40, kKey, "Max"));
    controls.push_back(Control(CWndNumPad::kLabelNumber, 4, 10, 10, 130, 40, "", ""));
    // The pad's window id; the test of the vanished item looks the released frame up by this same
    // number.
    return Window(1457, 230, 270, controls);
}

// Needed because Enter under shop type 2 opens this second window in place of the pad.
UiWindow TradeLayout() {
    return Window(1101, 400, 200,
                  {Control(CWndBattleFieldShopTrade::kLabelQuestion, 4, 10, 10, 380, 40, "", ""),
                   Control(CWndBattleFieldShopTrade::kLabelTotal, 4, 10, 60, 380, 40, "", ""),
                   Control(CWndBattleFieldShopTrade::kBtnClose, 7, 20, 140, 120, 40, kKey, "x"),
                   Control(CWndBattleFieldShopTrade::kBtnBuy, 7, 240, 140, 120, 40, kKey, "buy")});
}

class NumPadTest : public ::testing::Test {
protected:
    // The stage takes the item table under the same file name that the item loader is given
    // afterwards, so the stage has to exist before Load() runs.
    void SetUp() override {
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(
            m_host, m_dir.path(), std::vector<UiWindow>{PadLayout(), TradeLayout()},
            std::map<std::string, std::string>{{"configure/propitem.dat", itemfix::BuildTable()}});
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
        CContainer* bag = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) (*bag)[n].SetPackSize(CContainer::kLoginPackSizes[n]);
        bag->GetInventory()->SetPackCount(30);
        // The id is set before the player becomes the active object.
        m_player.SetId(0x7100);
        m_player.ApplyActiveObj();
    }
    // Deleted windows are released on a later frame, so one frame runs while the player and the
    // item table still exist. The active object is cleared next, since m_player is destroyed with
    // the fixture.
    void TearDown() override {
        for (const char* name : {"CWndNumPad", "CWndBattleFieldShopTrade", "CWndAlert"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        m_host.frame(1.0f / 30);
        CObj2D::ClearActiveObj();
        CPropManager::DestroyInstance();
    }
    // Opens a pad and lets the stage settle before handing it out. The pointer is good only until
    // the pad closes, which a key press or a binding call can cause, so tests ask GetInstance()
    // again after those.
    CWndNumPad* Open() {
        OPEN_UIFRAME("CWndNumPad", 0, true, true);
        m_stage->Settle();
        return CWndNumPad::GetInstance();
    }
    // Taps the pad's key as a player does; false when the pad or its key is not there.
    bool Press(int id) {
        CWndNumPad* pad = CWndNumPad::GetInstance();
        auto* key = pad ? dynamic_cast<CButtonControl*>(pad->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        // A hidden key counts as missing, so a Max key that is switched off cannot be pressed by
        // mistake.
        if (!key || !key->isVisible()) return false;
        m_stage->Tap(key->GetMenuItem());
        // The tap may close the pad and release its key, so neither pointer is used from here on.
        m_stage->Settle();
        return true;
    }
    // Zero has an id of its own; the rest count up from kKeyOne, so 7 gives kKeyOne + 6. Expects 0
    // to 9.
    bool Digit(int d) { return Press(d == 0 ? CWndNumPad::kKeyZero : CWndNumPad::kKeyOne + d - 1); }
    // A closed pad yields a marker text, so a comparison fails with a readable message instead of
    // dereferencing null.
    std::string Shown() {
        CWndNumPad* pad = CWndNumPad::GetInstance();
        return pad ? LabelControlText(pad, CWndNumPad::kLabelNumber) : "<closed>";
    }
    // Fills an inventory slot with a stack of count pieces of the record index. Tests fetch the
    // item again by its id and not by its slot, so each stack needs an id of its own.
    CItem* Put(int slot, int index, unsigned id, int count) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        return (*m_player.GetContainer())[CContainer::kInventory].SetItemAt(slot, &item);
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CUser2D m_player;
};

// The 1 on a fresh pad is a placeholder and differs from a typed 1: the first digit replaces the
// placeholder, while 1 then 2 gives 12. Back on a single digit restores the placeholder, so 7,
// back, 3 ends at 3 and not at 13.
TEST_F(NumPadTest, DigitsFollowTheCapsOfThePad) {
    struct Case {
        const char* name;
        bool usingMax;
        int maximum;
        bool usingLimit;
        int limit;
        std::vector<int> keys; // digits; -1 back, -2 Max
        std::string shown;
        int number;
    };
    // Without the Max key the maximum of 99 does not apply and 1234 ends at 999. With it, 123 ends
    // at 99, and 456 ends at 300 because the limit of 300 is below the maximum of 5000.
    const Case cases[] = {
        {"a fresh pad", false, 99, false, 0, {}, "1", 1},
        {"the first digit replaces the 1", false, 99, false, 0, {5}, "5", 5},
        {"then digits append", false, 99, false, 0, {5, 0}, "50", 50},
        {"no Max key: 999 at most", false, 99, false, 0, {1, 2, 3, 4}, "999", 999},
        {"the maximum caps", true, 99, false, 0, {1, 2, 3}, "99", 99},
        {"separators", true, 5000, false, 0, {1, 2, 3, 4}, "1,234", 1234},
        {"the smaller of maximum and limit", true, 5000, true, 300, {4, 5, 6}, "300", 300},
        {"leading zeros vanish", false, 99, false, 0, {0, 5}, "5", 5},
        {"back drops the last digit", false, 99, false, 0, {4, 2, -1}, "4", 4},
        {"back on one digit gives 1 and the next digit replaces it", false, 99, false, 0, {7, -1, 3}, "3", 3},
        {"back on a fresh pad does nothing", false, 99, false, 0, {-1}, "1", 1},
        {"Max enters the maximum", true, 2500, false, 0, {-2}, "2,500", 2500},
        {"Max under a limit", true, 2500, true, 40, {-2}, "40", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWndNumPad* pad = Open();
        ASSERT_NE(pad, nullptr);
        pad->SetMaxNumber(c.maximum);
        pad->SetUsingMax(c.usingMax);
        pad->SetMaxLimit(c.limit);
        pad->SetUsingMaxLimit(c.usingLimit);
        EXPECT_EQ(NodeVisible(pad, CWndNumPad::kKeyMax), c.usingMax);
        for (int key : c.keys)
            ASSERT_TRUE(key == -1 ? Press(CWndNumPad::kKeyBack) : key == -2 ? Press(CWndNumPad::kKeyMax) : Digit(key));
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(CWndNumPad::GetInstance()->GetNumber(), c.number);
        // A pad kept from one case would carry its typed digits into the next, so it is deleted
        // and given a frame to go.
        CRootLayer::GetInstance()->DeleteFrame("CWndNumPad");
        m_host.frame(1.0f / 30);
    }
}

// A count of 250 with the Max key in use: the number is capped by the count, and 99 (above 98) becomes
// the whole count, as the game has it.
TEST_F(NumPadTest, ABoundItemsCountCapsTheNumberAndLifts99ToTheCount) {
    ASSERT_NE(Put(0, itemfix::kElixir, 3900, 250), nullptr);
    CWndNumPad* pad = Open();
    ASSERT_NE(pad, nullptr);
    pad->SetMaxNumber(99);
    pad->SetDealingData(m_player.GetContainer()->GetItem(3900), 1);
    // With 250 pieces there is something to choose, so binding leaves the same pad open.
    ASSERT_EQ(CWndNumPad::GetInstance(), pad);
    EXPECT_TRUE(pad->GetUsingMax()) << "a stack to choose from shows the Max key";
    ASSERT_TRUE(Digit(9));
    EXPECT_EQ(Shown(), "9");
    ASSERT_TRUE(Digit(9));
    EXPECT_EQ(Shown(), "250");
    EXPECT_EQ(pad->GetNumber(), 250);
    // A count of 30: the count caps below the maximum.
    CRootLayer::GetInstance()->DeleteFrame("CWndNumPad");
    m_host.frame(1.0f / 30);
    ASSERT_NE(Put(1, itemfix::kPotion, 3901, 30), nullptr);
    pad = Open();
    pad->SetMaxNumber(99);
    pad->SetDealingData(m_player.GetContainer()->GetItem(3901), 3);
    // 55 is under the maximum of 99 but over the stack of 30, so the count decides.
    ASSERT_TRUE(Digit(5));
    ASSERT_TRUE(Digit(5));
    EXPECT_EQ(Shown(), "30");
}

// The form without a name closes when the item leaves no choice, by its stack maximum or by its
// count. In the form with a name the kind matters too: on a single potion kind 1 closes and kind 3
// stays, while kind 2 closes even with five pieces.
TEST_F(NumPadTest, BindingAnItemThatLeavesNothingToChooseActsAtOnce) {
    ASSERT_NE(Put(0, itemfix::kSword, 3902, 1), nullptr);
    ASSERT_NE(Put(1, itemfix::kPotion, 3903, 1), nullptr);
    ASSERT_NE(Put(2, itemfix::kPotion, 3904, 5), nullptr);
    struct Case {
        const char* name;
        unsigned id;
        bool withName;
        int kind;
        bool closes;
    };
    const Case cases[] = {
        {"stack maximum 1", 3902, false, 1, true},
        {"a count of 1", 3903, false, 2, true},
        {"a stack", 3904, false, 1, false},
        {"named: kind 1 on a single item", 3903, true, 1, true},
        {"named: kind 3 on a single item stays", 3903, true, 3, false},
        {"named: kind 2 always acts", 3904, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWndNumPad* pad = Open();
        ASSERT_NE(pad, nullptr);
        pad->SetShopType(0);
        CItem* item = m_player.GetContainer()->GetItem(c.id);
        ASSERT_NE(item, nullptr);
        if (c.withName)
            pad->SetDealingData(item, "name", c.kind);
        else
            pad->SetDealingData(item, c.kind);
        // Checked before any frame runs, because the pad leaves within the binding call itself;
        // pad must not be used after this point.
        EXPECT_EQ(CWndNumPad::GetInstance() == nullptr, c.closes);
        // This frame releases a pad that left by itself; the deletion and second frame below
        // remove one that stayed.
        m_host.frame(1.0f / 30);
        CRootLayer::GetInstance()->DeleteFrame("CWndNumPad");
        m_host.frame(1.0f / 30);
    }
}

TEST_F(NumPadTest, AnItemWithoutARecordAndAVanishedItemCloseThePad) {
    CWndNumPad* pad = Open();
    ASSERT_NE(pad, nullptr);
    // The index 9999 has no record in the fixture's table, so the pad cannot learn the item's
    // stack maximum.
    CItem unknown(9999);
    unknown.SetId(3905);
    pad->SetDealingData(&unknown, 1);
    EXPECT_EQ(CWndNumPad::GetInstance(), nullptr) << "left at once";
    m_host.frame(1.0f / 30);
    EXPECT_EQ(CFrameLayer::FindFrame(1457), nullptr) << "released on the next frame";

    ASSERT_NE(Put(0, itemfix::kPotion, 3906, 40), nullptr);
    pad = Open();
    pad->SetDealingData(m_player.GetContainer()->GetItem(3906), 1);
    ASSERT_NE(GetSceneHooks().updateNumPad, nullptr);
    GetSceneHooks().updateNumPad();
    EXPECT_EQ(CWndNumPad::GetInstance(), pad) << "the item is still there";
    // Empties the item in its slot while the pad is still bound to it; the pad notices only when
    // the update hook runs.
    m_player.GetContainer()->GetItem(3906)->Empty(true);
    GetSceneHooks().updateNumPad();
    EXPECT_EQ(CWndNumPad::GetInstance(), nullptr);
    m_stage->Settle();
    CWndNumPad* unbound = Open();
    ASSERT_NE(unbound, nullptr);
    GetSceneHooks().updateNumPad();
    EXPECT_EQ(CWndNumPad::GetInstance(), nullptr) << "a pad without an item closes on the next item update";
}

TEST_F(NumPadTest, EnterBelowTheMinimumAsksForMoreAndKeepsThePad) {
    CWndNumPad* pad = Open();
    ASSERT_NE(pad, nullptr);
    // Under shop type 1 Enter needs no bound item, unlike type 0.
    pad->SetShopType(1);
    pad->SetMinNumber(10);
    ASSERT_TRUE(Digit(5));
    ASSERT_TRUE(Press(CWndNumPad::kKeyEnter));
    EXPECT_EQ(CWndNumPad::GetInstance(), pad);
    EXPECT_EQ(Shown(), "5");
    EXPECT_EQ(AlertText(), "10 이상 입력하셔야 합니다.");
    CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
    m_stage->Settle();
    // The refused Enter kept the typed 5, so 0 appends to it and makes 50, which is above the
    // minimum of 10.
    ASSERT_TRUE(Digit(0));
    ASSERT_TRUE(Press(CWndNumPad::kKeyEnter));
    EXPECT_EQ(CWndNumPad::GetInstance(), nullptr) << "50 passes: guild dealing closes";
}

TEST_F(NumPadTest, EnterReportsTheNumberToTheListenerOnce) {
    for (int type : {3, 4}) {
        SCOPED_TRACE(type);
        CWndNumPad* pad = Open();
        ASSERT_NE(pad, nullptr);
        pad->SetShopType(type);
        std::vector<std::pair<int, int>> events;
        // The listener refers to events, which ends with this loop pass, so the pad has to be
        // closed by then.
        pad->SetEventTarget([&](CEvent* event) { events.push_back({event->GetEventValue(), event->GetControlId()}); });
        ASSERT_TRUE(Digit(4));
        ASSERT_TRUE(Digit(2));
        ASSERT_TRUE(Press(CWndNumPad::kKeyEnter));
        ASSERT_EQ(events.size(), 1u);
        // The event carries 2 as its value and the entered number, 42, in place of a control id.
        EXPECT_EQ(events[0], std::make_pair(2, 42));
        EXPECT_EQ(CWndNumPad::GetInstance(), nullptr);
        // The pad is gone, so there is no key to tap and no second event can follow.
        EXPECT_FALSE(Press(CWndNumPad::kKeyEnter));
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST_F(NumPadTest, TheBattlefieldShopTypeOpensThePurchaseQuestion) {
    CWndNumPad* pad = Open();
    ASSERT_NE(pad, nullptr);
    pad->SetShopType(2);
    pad->SetBattleFieldDealingData(7, itemfix::kPotion, 25);
    // The cap is set after the dealing data and lies well above 3, so the total depends on the
    // typed digit and the price alone.
    pad->SetUsingMax(true);
    pad->SetMaxNumber(50);
    ASSERT_TRUE(Digit(3));
    ASSERT_TRUE(Press(CWndNumPad::kKeyEnter));
    EXPECT_EQ(CWndNumPad::GetInstance(), nullptr);
    CWndBattleFieldShopTrade* trade = CWndBattleFieldShopTrade::GetInstance();
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->GetTotal(), 75) << "3 of the price 25";
}

TEST_F(NumPadTest, EnterOfItemDealingClosesOnlyWithABoundItem) {
    CWndNumPad* pad = Open();
    ASSERT_NE(pad, nullptr);
    pad->SetShopType(0);
    // No item is bound yet, so Enter has nothing to deal with and the pad stays.
    ASSERT_TRUE(Press(CWndNumPad::kKeyEnter));
    EXPECT_EQ(CWndNumPad::GetInstance(), pad);
    ASSERT_NE(Put(0, itemfix::kPotion, 3907, 9), nullptr);
    // Nine pieces leave a choice, so binding does not close the pad and the Enter below is what
    // closes it, with the number still at its initial 1.
    pad->SetDealingData(m_player.GetContainer()->GetItem(3907), 1);
    ASSERT_TRUE(Press(CWndNumPad::kKeyEnter));
    EXPECT_EQ(CWndNumPad::GetInstance(), nullptr);
}

} // namespace
