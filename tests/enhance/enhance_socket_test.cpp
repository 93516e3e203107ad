// The enhance window's socket tab as the player meets it: the gem list by grade and first option, the
// equipment rows' socket pictures, the gem socket sub-tab choosing the first open empty socket and its
// refusals, the server's results redrawing the item, and the opening and removal popups' paths.
#include <string>
#include <vector>

#include "EnhanceWindowFixture.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/SocketPopups.h"
#include "enhance/TabEnhanceSocketCreate.h"
#include "enhance/TabSocketEquip.h"
#include "enhance/TabSocketSynthesis.h"
#include "features/PropGem.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"

namespace {

// Every test starts from its own layouts, two pictures and one gem rule. The gem table is a
// singleton that outlives a test, so it is loaded in SetUp and cleared in TearDown. Ids tell the
// items in a test apart: bag gems use 10 to 13, the worn sword 1, and gems set straight into a
// socket 90 and up.
class EnhanceSocketTest : public EnhanceWindowTest {
protected:
    // The base fixture is set up first and torn down last, so the gem table is loaded and cleared
    // within its lifetime.
    void SetUp() override {
        EnhanceWindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::EnhanceLayouts();
        for (const umbtest::UiWindow& window : umbtest::ItemTooltipLayouts()) windows.push_back(window);
        windows.push_back(umbtest::MessageBoxLayout());
        WriteLayouts(windows);
        WriteImage("interface/socket/soket_close.png", 30, 30);
        WriteImage("interface/socket/soket_cr01.png", 30, 30);
        // Swords of grade 4 take three gems; their opening costs 40 rubies (no price table: 0 here).
        umbtest::GemFile gems;
        // The limit of three is what several tests lean on: socket 2 of the sword can still be
        // opened, while index 3 never gets a picture, mark or slot.
        gems.slots.push_back({1, 8, 4, 3, 0});
        dir.write("configure/propgem.dat", umbtest::BuildGemFile(gems));
        CPropGem::GetInstance()->SetFileName("configure/propgem.dat");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without the
        // gem rule; TearDown still follows.
        ASSERT_TRUE(static_cast<CPropBase*>(CPropGem::GetInstance())->Load());
    }
    void TearDown() override {
        static_cast<CPropBase*>(CPropGem::GetInstance())->Clear();
        EnhanceWindowTest::TearDown();
    }
    // A worn sword with `open` sockets open, the first holding a Ruby when `fitted`.
    CItem* WearSword(int open, bool fitted) {
        CItem* sword = Put(CContainer::kEquipment, 15, kBlade, 1);
        // The argument is a number of sockets, not an index: 2 opens sockets 0 and 1.
        sword->PiercingSocket(open);
        if (fitted) {
            CItem ruby(kGemA);
            ruby.SetId(90);
            ruby.SetItemNum(1);
            sword->SetItemAt(0, &ruby);
        }
        return sword;
    }
    // Calls the sub-tab's click handler directly, then runs two frames before fetching the tab.
    // The result may be null, also when the window did not open, so callers assert on it before
    // use.
    CTabSocketEquip* OpenSockets() {
        CWndEnhance* window = OpenEnhance();
        if (!window) return nullptr;
        window->OnBnClickedEnhance3SocketCreate(true);
        host.frames(2, 1.0f / 30);
        return CTabSocketEquip::GetInstance();
    }
    // An id with no node counts as hidden, so a false result means "not on screen" for either
    // reason.
    bool Shown(CFrameLayer* window, int id) {
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        return node && node->isVisible();
    }
    // Reads the item ids from top to bottom, so comparing the vector checks the order as well as
    // the content. Nodes that are not gem rows are passed over. The socket tab must be open
    // already, because neither the instance nor the list is checked for null.
    std::vector<unsigned> GemRows() {
        std::vector<unsigned> ids;
        auto* list = dynamic_cast<CListControl*>(
            CTabEnhanceSocketCreate::GetInstance()->GetNodeAt(CTabEnhanceSocketCreate::kGemList));
        for (plat::scene::Node* node : list->GetListItems())
            if (auto* row = enhance_rows_row(node)) ids.push_back(row->GetItemId());
        return ids;
    }
    static CTabEnhanceSocketListPanel* enhance_rows_row(plat::scene::Node* node) {
        auto* panel = dynamic_cast<CPanelControl*>(node);
        return panel ? dynamic_cast<CTabEnhanceSocketListPanel*>(panel->GetFrameLayer()) : nullptr;
    }
    // Gives null for a row past the end or of another type. Only the upper bound is checked, so
    // the index must be 0 or more.
    CTabEnhanceSocketEquipPanel* EquipRow(CTabSocketEquip* tab, int index) {
        auto* list = dynamic_cast<CListControl*>(tab->GetNodeAt(CTabSocketEquip::kList));
        if (!list || index >= list->GetListItemCount()) return nullptr;
        auto* panel = dynamic_cast<CPanelControl*>(list->GetListItems()[static_cast<size_t>(index)]);
        return panel ? dynamic_cast<CTabEnhanceSocketEquipPanel*>(panel->GetFrameLayer()) : nullptr;
    }
    // Runs two frames first so that a box raised by the last call can be found. With no box the
    // text is empty, and the comparison fails instead of crashing. A test expecting several
    // refusals deletes each box before the next, or it could read the old text again.
    std::string AlertText() {
        host.frames(2, 1.0f / 30);
        auto* box = dynamic_cast<CWndAlert*>(root->FindFrame("CWndAlert"));
        return box ? box->GetText() : "";
    }
};

} // namespace

TEST_F(EnhanceSocketTest, TheGemListGoesByGradeThenFirstOption) {
    // The gems go into the bag in exactly the reverse of the expected order, so a list left in bag
    // order fails.
    Put(CContainer::kInventory, 0, kGemB, 10);  // grade 3
    Put(CContainer::kInventory, 1, kGemA, 11);  // grade 7, attribute 12
    Put(CContainer::kInventory, 2, kGemC, 12);  // grade 7, level reduction 2
    Put(CContainer::kInventory, 3, kGemD, 13);  // grade 7, level reduction 1
    Put(CContainer::kInventory, 4, kDrink, 14); // no gem
    ASSERT_NE(OpenSockets(), nullptr);
    // Grade 7 first; among them the higher attribute (86) first, and for 86 the smaller reduction.
    EXPECT_EQ(GemRows(), (std::vector<unsigned>{13, 12, 11, 10}));
}

TEST_F(EnhanceSocketTest, AnEquipmentRowShowsOpenMarksAndTheFittedGemsPicture) {
    WearSword(2, true);
    CTabSocketEquip* tab = OpenSockets();
    ASSERT_NE(tab, nullptr);
    CTabEnhanceSocketEquipPanel* row = EquipRow(tab, 0);
    ASSERT_NE(row, nullptr) << "the worn sword takes gems: it has a row";
    // The sword has two of its three sockets open. Socket 0 holds the ruby: picture and mark.
    // Socket 1 is open and empty: mark only. Socket 2 is closed but can be opened: picture only.
    // Socket 3 lies beyond the limit: neither.
    const struct {
        int socket;
        bool image, mark;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.socket);
        EXPECT_EQ(Shown(row, CTabEnhanceSocketEquipPanel::kSocketImages[c.socket]), c.image);
        EXPECT_EQ(Shown(row, CTabEnhanceSocketEquipPanel::kOpenMarks[c.socket]), c.mark);
    }
    // The tab shows the sword: socket 0's gem button, socket 2's open button, three gem slots.
    EXPECT_NE(tab->GetSelectedItem(), nullptr);
    EXPECT_TRUE(Shown(tab, CTabSocketEquip::kGemButtons[0]));
    EXPECT_FALSE(Shown(tab, CTabSocketEquip::kOpenButtons[1]));
    EXPECT_TRUE(Shown(tab, CTabSocketEquip::kOpenButtons[2]));
    EXPECT_FALSE(Shown(tab, CTabSocketEquip::kGemSlots[3]));
}

TEST_F(EnhanceSocketTest, AChosenGemWaitsInTheFirstOpenEmptySocketOrIsRefused) {
    CItem* sword = WearSword(2, true);
    CItem* opal = Put(CContainer::kInventory, 0, kGemB, 10, 2);
    CItem* jade = Put(CContainer::kInventory, 1, kGemD, 11, 1);
    CTabSocketEquip* tab = OpenSockets();
    ASSERT_NE(tab, nullptr);
    auto* fit = dynamic_cast<CBaseControl*>(tab->GetNodeAt(CTabSocketEquip::kFit));
    EXPECT_FALSE(fit->IsEnabled());
    // Socket 0 holds the ruby, so the search passes it and stops at socket 1.
    tab->InputGem(opal);
    EXPECT_EQ(tab->GetSelectedSocket(), 1);
    EXPECT_TRUE(fit->IsEnabled());
    // The opal only waits in the tab and is not yet in the sword, so socket 1 still counts as
    // empty and the jade takes the same place.
    tab->InputGem(jade);
    EXPECT_EQ(tab->GetSelectedSocket(), 1) << "a second choice replaces the waiting gem";
    ASSERT_NE(tab->GetSocketGem(1), nullptr);
    EXPECT_EQ(tab->GetSocketGem(1)->GetId(), 11u);
    // Socket 1 filled by the server, socket 2 closed: open it first; all three filled: no room.
    CItem fitted(kGemB);
    fitted.SetId(91);
    fitted.SetItemNum(1);
    sword->SetItemAt(1, &fitted);
    // The sword was changed behind the tab's back, so the tab has to read it again before the next
    // choice. Both open sockets are now full but a third can be opened, hence the request to open
    // a slot.
    tab->UpdateStatus();
    tab->InputGem(opal);
    EXPECT_EQ(AlertText(), "보석 슬롯을 열어주세요.");
    root->DeleteFrame("CWndAlert");
    host.frames(2, 1.0f / 30);
    // With the third socket open and then filled there is nothing left to open, so the refusal
    // changes to "no slot available".
    ASSERT_TRUE(sword->PiercingSocket(3));
    CItem third(kGemB);
    third.SetId(92);
    third.SetItemNum(1);
    ASSERT_NE(sword->SetItemAt(2, &third), nullptr);
    tab->UpdateStatus();
    tab->InputGem(opal);
    EXPECT_EQ(AlertText(), "장착 가능한 슬롯이 없습니다.");
}

TEST_F(EnhanceSocketTest, TheServersResultsRedrawTheSocketsAndAHiddenTabIgnoresAFitting) {
    CItem* sword = WearSword(1, false);
    CTabSocketEquip* tab = OpenSockets();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(Shown(tab, CTabSocketEquip::kOpenButtons[1]));
    // 844 opened a second socket, 363 names it.
    sword->PiercingSocket(2);
    GetEnhanceReplies()->OnPiercingSocket(sword);
    GetEnhanceReplies()->OnSocketPiercing(1);
    EXPECT_FALSE(Shown(tab, CTabSocketEquip::kOpenButtons[1]));
    EXPECT_TRUE(Shown(tab, CTabSocketEquip::kOpenButtons[2]));
    // Guards the next step: the tab must count as open now, so that the ignored fitting can be put
    // down to the switch of tabs.
    ASSERT_TRUE(GetEnhanceReplies()->IsSocketTabOpen());
    // A fitting result while another tab shows changes nothing in the socket tab.
    CWndEnhance::GetInstance()->OnBnClickedEnhance1Strengthen(true);
    CItem ruby(kGemA);
    ruby.SetId(93);
    ruby.SetItemNum(1);
    sword->SetItemAt(0, &ruby);
    // The sword really holds the ruby by now, so a redraw would show gem button 0. That it stays
    // hidden proves the reply was dropped.
    GetEnhanceReplies()->OnSocketEnchant(0);
    EXPECT_FALSE(Shown(tab, CTabSocketEquip::kGemButtons[0]));
}

TEST_F(EnhanceSocketTest, ASentRemovalSkipsTheNextClearOnce) {
    WearSword(1, true);
    CTabSocketEquip* tab = OpenSockets();
    ASSERT_NE(tab, nullptr);
    // Tapping a fitted gem opens the removal popup for that gem's socket.
    tab->OnButtonClickFunc(CTabSocketEquip::kGemButtons[0]);
    host.frames(2, 1.0f / 30);
    CWndSocketEnchantPop2* popup = CWndSocketEnchantPop2::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSocket(), 0);
    popup->OnButtonClickFunc(CWndSocketEnchantPop2::kRemove);
    CWndAlert* box = CWndAlert::GetInstance();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(Shown(popup, CWndSocketEnchantPop2::kExtract)) << "hidden while the question is open";
    // Yes closes the popup as well as the question, so the popup pointer must not be used after
    // the frames below.
    box->OnButtonClickFunc(CWndAlert::ALERT_YES);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndSocketEnchantPop2::GetInstance(), nullptr);
    // The skip is used up by one call: the first clear keeps the sword selected, the second drops
    // it.
    tab->ItemClear();
    EXPECT_NE(tab->GetSelectedItem(), nullptr) << "the first clear after a removal is skipped";
    tab->ItemClear();
    EXPECT_EQ(tab->GetSelectedItem(), nullptr);
}

TEST_F(EnhanceSocketTest, TheOpeningPopupPaysWithAStoneOrWithTheEventAdjustedRubies) {
    CItem* sword = WearSword(1, false);
    OpenSockets();
    const struct {
        int stones;
        bool rubies;
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stones);
        // Slot 5 is emptied for each case, otherwise the stone of the first would still be there
        // in the second and rubies would never be chosen.
        m_player.GetInventory()->SetItemAt(5, nullptr);
        if (c.stones) Put(CContainer::kInventory, 5, CWndSocketExtractPop::kOpeningStone, 50, c.stones);
        auto* popup = dynamic_cast<CWndSocketExtractPop*>(Open("CWndSocketExtractPop"));
        ASSERT_NE(popup, nullptr);
        // Setting the item settles the payment: one stone in the bag means stones, none means
        // rubies, and just one of the two displays is shown.
        popup->SetItem(sword);
        EXPECT_EQ(popup->IsPayWithRubies(), c.rubies);
        EXPECT_EQ(Shown(popup, CWndSocketExtractPop::kRubies), c.rubies);
        EXPECT_EQ(Shown(popup, CWndSocketExtractPop::kStones), !c.rubies);
        // Closed and given two frames, so that the next case opens a popup of its own.
        popup->OnButtonClickFunc(CWndSocketExtractPop::kClose);
        host.frames(2, 1.0f / 30);
    }
}

// ---- gem synthesis -------------------------------------------------------------------------------------

TEST_F(EnhanceSocketTest, SynthesisSlotsTakeOneGradeAndNoMoreOfAStackThanItHolds) {
    CItem* agates = Put(CContainer::kInventory, 0, kGemC, 10, 2); // grade 7
    CItem* ruby = Put(CContainer::kInventory, 1, kGemA, 11, 1);   // grade 7
    CItem* opal = Put(CContainer::kInventory, 2, kGemB, 12, 1);   // grade 3
    ASSERT_NE(OpenSockets(), nullptr);
    CTabEnhanceSocketCreate::GetInstance()->OnButtonClickFunc(CTabEnhanceSocketCreate::kTabSynthesis);
    host.frames(2, 1.0f / 30);
    CTabSocketSynthesis* tab = CTabSocketSynthesis::GetInstance();
    ASSERT_NE(tab, nullptr);
    auto* button = dynamic_cast<CBaseControl*>(tab->GetNodeAt(CTabSocketSynthesis::kSynthesize));
    EXPECT_TRUE(tab->SetItem(agates));
    EXPECT_TRUE(tab->SetItem(agates)) << "a stack of two fills two slots";
    // Both gems of the stack already sit in slots 0 and 1, so a third is refused although slot 2
    // is free.
    EXPECT_FALSE(tab->SetItem(agates));
    EXPECT_EQ(AlertText(), "해당 아이템은 모두 등록된 상태입니다.");
    root->DeleteFrame("CWndAlert");
    host.frames(2, 1.0f / 30);
    EXPECT_FALSE(tab->SetItem(opal));
    EXPECT_EQ(AlertText(), "등록된 보석과 동일한 등급의 보석을 등록해주세요.");
    root->DeleteFrame("CWndAlert");
    host.frames(2, 1.0f / 30);
    EXPECT_FALSE(button->IsEnabled());
    // Slot 1 emptied leaves a gap the next gem takes; all three filled enable the button.
    tab->OnButtonClickFunc(CTabSocketSynthesis::kClearButtons[1]);
    // Slots 1 and 2 are both empty here; the lowest index wins.
    EXPECT_EQ(tab->GetEmptySlot(), 1);
    EXPECT_TRUE(tab->SetItem(ruby));
    ASSERT_NE(tab->GetRegItem(1), nullptr);
    EXPECT_EQ(tab->GetRegItem(1)->GetId(), 11u);
    EXPECT_FALSE(button->IsEnabled()) << "slot 2 is still empty";
    EXPECT_TRUE(tab->SetItem(agates)) << "the stack's second gem is free again";
    EXPECT_TRUE(button->IsEnabled());
    // The opal is also of the wrong grade, yet the message is about full slots: that check comes
    // before the one for the grade.
    EXPECT_FALSE(tab->SetItem(opal));
    EXPECT_EQ(AlertText(), "보석 합성 슬롯이 가득 찼습니다.");
    // Emptied, any grade is taken again.
    tab->RefreshInfo();
    EXPECT_TRUE(tab->SetItem(opal));
}

TEST_F(EnhanceSocketTest, AGemListRowLeavesAtZeroAndComesBackToItsPlace) {
    Put(CContainer::kInventory, 0, kGemA, 11, 1);
    Put(CContainer::kInventory, 1, kGemC, 12, 1);
    Put(CContainer::kInventory, 2, kGemD, 13, 1);
    ASSERT_NE(OpenSockets(), nullptr);
    CTabEnhanceSocketCreate* sockets = CTabEnhanceSocketCreate::GetInstance();
    // The synthesis sub-tab has to be open before the row is touched, as the touch is meant to
    // fill its slots.
    sockets->OnButtonClickFunc(CTabEnhanceSocketCreate::kTabSynthesis);
    host.frames(2, 1.0f / 30);
    CTabSocketSynthesis* tab = CTabSocketSynthesis::GetInstance();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(GemRows(), (std::vector<unsigned>{13, 12, 11}));
    auto* list = dynamic_cast<CListControl*>(sockets->GetNodeAt(CTabEnhanceSocketCreate::kGemList));
    // Row 1 of {13, 12, 11} is item 12, which lands in slot 0. Its count falls from 1 to 0 and the
    // row goes.
    list->Select(1); // the agate's row, as a touch
    EXPECT_EQ(GemRows(), (std::vector<unsigned>{13, 11})) << "its only gem went into a slot";
    ASSERT_NE(tab->GetRegItem(0), nullptr);
    tab->OnButtonClickFunc(CTabSocketSynthesis::kClearButtons[0]);
    EXPECT_EQ(GemRows(), (std::vector<unsigned>{13, 12, 11})) << "back at its former place";
    CTabEnhanceSocketListPanel* back = sockets->GetGemPanel(enhance_player::Item(12));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetShownCount(), 1);
}

TEST_F(EnhanceSocketTest, TheSynthesisResultShowsAfterTheFlashAndEmptiesTheSlots) {
    CItem* agates = Put(CContainer::kInventory, 0, kGemC, 10, 3);
    ASSERT_NE(OpenSockets(), nullptr);
    CTabEnhanceSocketCreate::GetInstance()->OnButtonClickFunc(CTabEnhanceSocketCreate::kTabSynthesis);
    host.frames(2, 1.0f / 30);
    CTabSocketSynthesis* tab = CTabSocketSynthesis::GetInstance();
    ASSERT_NE(tab, nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tab->SetItem(agates));
    // Reports success with a ruby as the product. The result window exists and has its name filled
    // in at once, but stays hidden.
    GetEnhanceReplies()->OnSocketSynthesis(true, kGemA);
    host.frames(2, 1.0f / 30);
    CWndSocketSynthesisResult* result = CWndSocketSynthesisResult::GetInstance();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isVisible()) << "hidden until the flash ends";
    EXPECT_EQ(Label(result, CWndSocketSynthesisResult::kName), "Ruby");
    // 40 frames at 1/30 s make about 1.33 s, well past the 1.0 s of wait and flash together. The
    // two frames before it add only 0.07 s, which is why the window was still hidden there.
    host.frames(40, 1.0f / 30); // the 0.6 s wait and the 0.4 s flash
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(tab->GetRegItemSize(), 0);
}
