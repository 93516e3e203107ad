// The enhance window's option change and dismantling tabs as the player meets them: a weapon's options
// listed by slot, the choices a slot can become, the material count, the refusals of the change button,
// the server's apply opening the result popup on the requested slot; fifteen dismantling slots filled by
// touch or by the filters in inventory order, and the result popup's grid shape.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EnhanceWindowFixture.h"
#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "data/PropItemAttribute.h"
#include "enhance/EnhanceOptionPanels.h"
#include "enhance/OptionChangePopups.h"
#include "enhance/TabEnhanceOptionChange.h"
#include "enhance/TabEnhanceResolution.h"
#include "enhance/WndEquipLeveldownPopup.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/CharacterInven.h"
#include "shell/SystemNotice.h"
#include "support/NoticeHook.h"
#include "ui/CheckControl.h"
#include "ui/WndAlert.h"

namespace {

// Filled by the hook that SetUp installs, in the order the notices appear. It outlives each test
// object, so SetUp empties it.
std::vector<std::string> g_notices;

// Attributes 11 to 14, valued 10 + 5 x grade; items of grade 4 carry option grades 1 to 3. Swords
// (kind-2 5) can change to 11, 12 and 13 with the big stone; 14 belongs to kind-2 6.
constexpr int kMaterial = kStone2;

// All four attributes share value row 500, so a grade decides the value: 15 for grade 1, 20 for
// grade 2 and 25 for grade 3. Tests that write options by hand use the same numbers.
umbtest::ItemAttributeFile OptionTable() {
    umbtest::ItemAttributeFile file;
    for (int attr = 11; attr <= 14; ++attr) {
        file.attributes.push_back({attr, 1, 0, 1, 500});
        // The position in this list is what the choice rows are tagged with: 11 is 0, 12 is 1, 13
        // is 2 and 14 is 3. Reordering the loop would change the tags the tests expect.
        file.changes.push_back({attr, attr == 14 ? 6 : 5, attr, kMaterial});
    }
    file.values.push_back({500, 10, 5, 1});
    file.grades.push_back({1, 4, 3, 1, 3});
    // For item levels 0 to 99 a change asks for 2 pieces of the material and 5,000 gold, the
    // source of the "1/2" and "5,000" labels below.
    file.changeLevels.push_back({0, 99, 2, 5000});
    return file;
}

class EnhanceOptionTest : public EnhanceWindowTest {
protected:
    void SetUp() override {
        EnhanceWindowTest::SetUp();
        // The list starts again from the enhance and tooltip windows and adds the character
        // inventory, which the level-down popup opens from its button.
        std::vector<umbtest::UiWindow> windows = umbtest::EnhanceLayouts();
        for (const umbtest::UiWindow& window : umbtest::ItemTooltipLayouts()) windows.push_back(window);
        for (const umbtest::UiWindow& window : umbtest::CharacterInvenLayouts()) windows.push_back(window);
        WriteLayouts(windows);
        WriteImage("interface/ui_enhance_00_select_item_check_icon.png", 30, 30);
        dir.write("configure/propitemattribute.dat", umbtest::BuildItemAttributeFile(OptionTable()));
        CPropItemAttribute::GetInstance()->SetFileName("configure/propitemattribute.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropItemAttribute::GetInstance())->Load());
        g_notices.clear();
        m_notices.emplace([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float,
                             bool) { g_notices.push_back(text); });
    }
    void TearDown() override {
        // The hook is released before the table is cleared and the base is torn down, so it does
        // not outlast the windows and data it was installed for.
        m_notices.reset();
        static_cast<CPropBase*>(CPropItemAttribute::GetInstance())->Clear();
        EnhanceWindowTest::TearDown();
    }
    // A sword with options in slots 0 (attribute 11, grade 1) and 2 (attribute 12, grade 2); slot 1 empty.
    CItem* PutOptionSword(unsigned id, int pack = CContainer::kInventory, int slot = 0) {
        CItem* sword = Put(pack, slot, kBlade, id);
        // The third member is the value and the last the option grade, and they follow the table:
        // 10 + 5 x 1 = 15 here, and 20 for grade 2 below.
        sword->m_aAttrModifEx[0] = {11, 1, 15.0, 1};
        sword->m_aAttrModifEx[2] = {12, 1, 20.0, 2};
        return sword;
    }
    CTabEnhanceOptionChange* OpenOptionTab() {
        CWndEnhance* window = OpenEnhance();
        if (!window) return nullptr;
        window->OnBnClickedEnhanceOptionChange(true);
        host.frames(2, 1.0f / 30);
        return CTabEnhanceOptionChange::GetInstance();
    }
    // Gives null for a missing control or one that is no list, but the window itself must exist.
    // Tests that call Select on the result rely on the id being a list.
    CListControl* List(CFrameLayer* window, int id) {
        return dynamic_cast<CListControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
    }
    std::vector<int> Tags(CFrameLayer* window, int id) {
        std::vector<int> tags;
        if (CListControl* list = List(window, id))
            for (plat::scene::Node* row : list->GetListItems()) tags.push_back(row->getTag());
        return tags;
    }
    // The row at an index of a list, as the list's owner reads it back.
    template <class Row> Row* RowAt(CFrameLayer* window, int id, int index) {
        CListControl* list = List(window, id);
        // A row that was not built gives null, so a test can assert on it instead of reading past
        // the end.
        if (!list || index >= list->GetListItemCount()) return nullptr;
        return enhance_rows::RowOf<Row>(list->GetListItems()[static_cast<size_t>(index)]);
    }
    // Held in an optional because the hook works from construction to destruction: SetUp starts it
    // with emplace and TearDown ends it with reset.
    std::optional<umbtest::ScopedNoticeHook> m_notices;
};

} // namespace

TEST_F(EnhanceOptionTest, ASwordsOptionsAreListedBySlotAndASlotOffersWhatItCanBecome) {
    PutOptionSword(1);
    Put(CContainer::kInventory, 1, kMaterial, 2, 1);
    CTabEnhanceOptionChange* tab = OpenOptionTab();
    ASSERT_NE(tab, nullptr);
    CWndEnhance* window = CWndEnhance::GetInstance();
    ASSERT_NE(window->GetInventory()->GetItem(0), nullptr) << "the sword has options: the grid lists it";
    EXPECT_EQ(window->GetInventory()->GetItem(1), nullptr) << "the stone has none";
    TapKey(window, 0);
    ASSERT_NE(tab->GetMainItem(), nullptr);
    // The rows are tagged with their slot, not with their position in the list.
    EXPECT_EQ(Tags(tab, CTabEnhanceOptionChange::kNowList), (std::vector<int>{0, 2})) << "the empty slot 1 is skipped";
    EXPECT_EQ(Label(tab, CTabEnhanceOptionChange::kCount), "1/2");
    auto* count = dynamic_cast<CLabelControl*>(tab->GetNodeAt(CTabEnhanceOptionChange::kCount));
    EXPECT_EQ(count->GetColor(), plat::core::Color3B(255, 0, 0)) << "held below needed";
    EXPECT_EQ(Label(tab, CTabEnhanceOptionChange::kGold), "5,000");
    // The grade-2 option of slot 2 is no top grade; the chosen row copies it.
    List(tab, CTabEnhanceOptionChange::kNowList)->Select(1);
    // Select takes the position in the list and GetSelectSlot gives the option slot, so the second
    // row answers 2, not 1.
    EXPECT_EQ(tab->GetSelectSlot(), 2);
    auto* chosen = RowAt<CEnhanceOptionPanel04>(tab, CTabEnhanceOptionChange::kChosenList, 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetAttrModif().nAttribute, 12);
    // The slot's own attribute 12 and the free 13 are offered (tagged by their table position); 11 is
    // in slot 0 and 14 belongs to another kind.
    EXPECT_EQ(Tags(tab, CTabEnhanceOptionChange::kChoiceList), (std::vector<int>{1, 2}));
    // Position 1 is the row for attribute 13, which the sword does not have yet. Its range runs
    // from 10 + 5 x 1 to 10 + 5 x 3.
    auto* choice = RowAt<CEnhanceOptionPanel01>(tab, CTabEnhanceOptionChange::kChoiceList, 1);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(Label(choice, 1382), "15~25") << "grades 1 to 3 of the item's grade";
    // Touching the chosen slot again rebuilds nothing; touching the sword again takes it out.
    List(tab, CTabEnhanceOptionChange::kNowList)->Select(1);
    // Comparing the pointers shows that the row is the same object, not an equal one built again.
    EXPECT_EQ(RowAt<CEnhanceOptionPanel04>(tab, CTabEnhanceOptionChange::kChosenList, 0), chosen);
    TapKey(window, 0);
    EXPECT_EQ(tab->GetMainItem(), nullptr);
    EXPECT_TRUE(Tags(tab, CTabEnhanceOptionChange::kNowList).empty());
    // -1 stands for no chosen slot. Taking the item out has to reset it, or a later press would
    // act on the slot of an item that is gone.
    EXPECT_EQ(tab->GetSelectSlot(), -1);
}

TEST_F(EnhanceOptionTest, ATopGradeOptionRowIsGoldAndAnItemWithoutOptionsIsRefused) {
    CItem* sword = PutOptionSword(1);
    // Only the grade is raised and the value stays 20, so the gold colour asked for below follows
    // the grade and not the value.
    sword->m_aAttrModifEx[2].byFlag = 3;
    Put(CContainer::kInventory, 1, kBlade, 2); // no options
    CTabEnhanceOptionChange* tab = OpenOptionTab();
    ASSERT_NE(tab, nullptr);
    tab->SetStrengthenShortCut(m_player.GetInventory()->GetItemAt(0));
    auto* low = RowAt<CEnhanceOptionPanel04>(tab, CTabEnhanceOptionChange::kNowList, 0);
    auto* top = RowAt<CEnhanceOptionPanel04>(tab, CTabEnhanceOptionChange::kNowList, 1);
    ASSERT_TRUE(low && top);
    // Reads the label's colour without a null check, which is why both rows are asserted first.
    auto colour = [](CFrameLayer* row) { return dynamic_cast<CLabelControl*>(row->GetNodeAt(1382))->GetColor(); };
    EXPECT_EQ(colour(top), plat::core::Color3B(255, 194, 0));
    EXPECT_NE(colour(low), plat::core::Color3B(255, 194, 0));
    tab->SetStrengthenShortCut(m_player.GetInventory()->GetItemAt(1));
    // The refused sword does not merely stay out: the first sword, which was in the tab, is gone
    // from it too.
    EXPECT_EQ(tab->GetMainItem(), nullptr);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr) << "the message box says there is nothing to change";
}

// The refusals come in a fixed order: no item, no chosen option, too little material, too little
// gold. Each step below removes one reason, so the next one shows.
TEST_F(EnhanceOptionTest, TheChangeButtonRefusesInOrderAndSendsAtTheNeededCount) {
    PutOptionSword(1);
    CItem* stones = Put(CContainer::kInventory, 1, kMaterial, 2, 1);
    CTabEnhanceOptionChange* tab = OpenOptionTab();
    ASSERT_NE(tab, nullptr);
    auto press = [&] { tab->OnButtonClickFunc(CTabEnhanceOptionChange::kChange); };
    press();
    EXPECT_EQ(g_notices.back(), "옵션 변경할 장비를 등록해주세요.");
    tab->SetStrengthenShortCut(m_player.GetInventory()->GetItemAt(0));
    press();
    EXPECT_EQ(g_notices.back(), "변경할 옵션을 선택해주세요.");
    List(tab, CTabEnhanceOptionChange::kNowList)->Select(0);
    press();
    EXPECT_EQ(g_notices.back(), "재료가 부족해 옵션 변경을 할 수 없습니다.");
    // The change slot is set when a request goes out and is -1 before that, which makes it the
    // sign that something was sent.
    EXPECT_EQ(tab->GetChangeSlot(), -1) << "nothing was asked";
    // The count is changed on the item in the bag after the tab was filled. The next press must
    // therefore count again and not rely on the number shown earlier.
    stones->SetItemNum(2);
    // One gold short of the cost. This refusal adds no notice, so the test checks that the slot
    // stays -1 and the number of notices does not grow.
    CWallet::GetInstance()->SetGold(4999);
    const size_t notices = g_notices.size();
    press();
    EXPECT_EQ(tab->GetChangeSlot(), -1) << "the stored cost of 5,000 is more than the gold";
    EXPECT_EQ(g_notices.size(), notices);
    // Exactly the cost is enough, just as two stones were exactly enough.
    CWallet::GetInstance()->SetGold(5000);
    press();
    EXPECT_EQ(tab->GetChangeSlot(), 0);
}

TEST_F(EnhanceOptionTest, TheApplyOpensTheResultOnTheRequestedSlotOrNothingForAnEmptiedTab) {
    CItem* sword = PutOptionSword(1);
    Put(CContainer::kInventory, 1, kMaterial, 2, 5);
    CTabEnhanceOptionChange* tab = OpenOptionTab();
    ASSERT_NE(tab, nullptr);
    tab->SetStrengthenShortCut(sword);
    List(tab, CTabEnhanceOptionChange::kNowList)->Select(1);
    tab->OnButtonClickFunc(CTabEnhanceOptionChange::kChange);
    ASSERT_EQ(tab->GetChangeSlot(), 2);
    // The server changed slot 2 to attribute 13 at the top grade.
    sword->m_aAttrModifEx[2] = {13, 1, 25.0, 3};
    // The reply carries only success, so the sword must already hold its new option when it
    // arrives. The result popup reads the new values from there.
    GetEnhanceReplies()->OnOptionChange(true);
    host.frames(2, 1.0f / 30);
    CWndOptionChangeResult* popup = CWndOptionChangeResult::GetInstance();
    ASSERT_NE(popup, nullptr);
    // The option names of the sample have no text: the values tell the two lines apart.
    const std::string before = Label(popup, CWndOptionChangeResult::kBefore),
                      after = Label(popup, CWndOptionChangeResult::kAfter);
    // The old value is still shown although the sword now holds 25 in that slot, so this line does
    // not come from the item as it is at the reply.
    EXPECT_EQ(before.back(), '0') << "20";
    EXPECT_EQ(after.back(), '5') << "25";
    EXPECT_EQ(dynamic_cast<CLabelControl*>(popup->GetNodeAt(CWndOptionChangeResult::kAfter))->GetColor(),
              plat::core::Color3B(255, 194, 0));
    EXPECT_EQ(tab->GetSelectSlot(), 2) << "the requested slot is chosen again";
    // Attribute 12 is free again after the change and 13 is the slot's own, so the two tags are
    // the same as before for different reasons.
    EXPECT_EQ(Tags(tab, CTabEnhanceOptionChange::kChoiceList), (std::vector<int>{1, 2})) << "13 is its own now";
    popup->OnButtonClickFunc(CWndOptionChangeResult::kConfirm);
    host.frames(2, 1.0f / 30);
    // The first popup has to be gone here, or the check at the end would find it and not a new
    // one.
    ASSERT_EQ(CWndOptionChangeResult::GetInstance(), nullptr);

    // A request, then the player takes the sword out before the answer: no popup.
    tab->OnButtonClickFunc(CTabEnhanceOptionChange::kChange);
    // The request is still open when the tab is emptied. The reply must then cope with a tab that
    // holds no item.
    tab->ItemClear();
    GetEnhanceReplies()->OnOptionChange(true);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndOptionChangeResult::GetInstance(), nullptr);
}

TEST_F(EnhanceOptionTest, TheMergePopupSeesDuplicatesAndKeepsItsButtonOffWithoutAGradeRow) {
    PutOptionSword(1);
    OpenEnhance();
    auto* merge = dynamic_cast<CWndOptionMergePopup*>(Open("CWndOptionMergePopup"));
    ASSERT_NE(merge, nullptr);
    CItem* sword = m_player.GetInventory()->GetItemAt(0);
    merge->SetStrengthenShortCut(sword);
    EXPECT_EQ(Tags(merge, CWndOptionMergePopup::kNowList), (std::vector<int>{0, 2}));
    // The sword holds 11 in slot 0 and 12 in slot 2. Keeping 11 is no duplicate, turning it into
    // 12 would repeat the other slot, and 13 is still free.
    const struct {
        int current, next;
        bool duplicate;
    } cases[] = {{11, 11, false}, {11, 12, true}, {11, 13, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        EXPECT_EQ(merge->IsDuplicationOption(sword, c.current, c.next), c.duplicate);
    }
    List(merge, CWndOptionMergePopup::kNowList)->Select(0);
    auto* change = dynamic_cast<CBaseControl*>(merge->GetNodeAt(CWndOptionMergePopup::kChange));
    // Choosing the option to be changed is not enough: the button stays off until the other two
    // lists have a choice as well.
    EXPECT_FALSE(change->IsEnabled()) << "no attribute or grade row is chosen";
}

// The grade rows of the merge popup: one for each option grade the item's grade allows (1 to 3 for
// grade 4), each naming its grade, showing the attribute's material with the count the item's level
// asks and keeping that level's gold and its grade for the request; an attribute without a change
// record for the item's sub-kind lists none.
TEST_F(EnhanceOptionTest, TheMergePopupsGradeRowsOfferTheItemsGradesWithTheMaterialAndGold) {
    PutOptionSword(1);
    OpenEnhance();
    auto* merge = dynamic_cast<CWndOptionMergePopup*>(Open("CWndOptionMergePopup"));
    ASSERT_NE(merge, nullptr);
    merge->SetStrengthenShortCut(m_player.GetInventory()->GetItemAt(0));
    // Called directly with an attribute, so the grade list is tested without a choice in the
    // attribute list.
    merge->MakeGradeList(12);
    EXPECT_EQ(Tags(merge, CWndOptionMergePopup::kGradeList), (std::vector<int>{1, 2, 3}));
    CListControl* grades = List(merge, CWndOptionMergePopup::kGradeList);
    ASSERT_EQ(grades->GetListItemCount(), 3);
    // The tags start at 1 but the positions at 0, so position 1 is the row for grade 2.
    auto* panel = dynamic_cast<CPanelControl*>(grades->GetListItems()[1]);
    auto* row = panel ? dynamic_cast<CEnhanceOptionPanel03*>(panel->GetFrameLayer()) : nullptr;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetGrade(), 2);
    EXPECT_EQ(row->GetNeedGold(), 5000);
    ASSERT_NE(row->GetPropOptionChange(), nullptr);
    EXPECT_EQ(row->GetPropOptionChange()->attrId, 12);
    CItemControl* material = row->GetItemControl();
    ASSERT_TRUE(material && !material->IsEmpty());
    EXPECT_EQ(material->GetItem()->GetIndex(), kMaterial);
    // The bag holds no stone in this test, so the 2 is the number needed and not the number owned.
    EXPECT_EQ(material->GetItem()->GetItemNum(), 2);
    auto* name = dynamic_cast<CLabelControl*>(row->GetNodeAt(CEnhanceOptionPanel03::kName));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetString(), "2등급");
    // The table gives 14 a change record for sub-kind 6 alone, and swords are of sub-kind 5. The
    // empty list also shows that the three rows from before were removed.
    merge->MakeGradeList(14);
    EXPECT_TRUE(Tags(merge, CWndOptionMergePopup::kGradeList).empty()) << "attribute 14 is of another sub-kind";
}

// A touch on the window's grid takes a piece of equipment into the option tab and into the merge popup
// alike and a second touch on it lets it go; the tab alone refuses a locked one, with its notice.
TEST_F(EnhanceOptionTest, TheGridTakesEquipmentIntoTheTabAndTheMergePopupEachRefusingItsOwn) {
    CItem* sword = PutOptionSword(1);
    CTabEnhanceOptionChange* tab = OpenOptionTab();
    ASSERT_NE(tab, nullptr);
    auto* merge = dynamic_cast<CWndOptionMergePopup*>(Open("CWndOptionMergePopup"));
    ASSERT_NE(merge, nullptr);
    CInventoryControl* grid = CWndEnhance::GetInstance()->GetInventory();
    ASSERT_NE(grid, nullptr);
    // The sword's place in the grid is searched for, not assumed. It stays -1 when the sword is
    // not found, and the check after the loop stops the test then.
    int at = -1;
    for (int p = 0; p < 200 && at < 0; ++p)
        if (grid->GetItem(p) == sword) at = p;
    ASSERT_GE(at, 0) << "the sword is in the grid";
    struct Window {
        const char* name;
        CFrameLayer* window;
        // The tab and the popup name their getter differently, so each row brings a function that
        // reads the held item.
        std::function<CItem*()> held;
        bool refusesLocked;
    };
    const Window windows[] = {{"option tab", tab, [tab] { return tab->GetMainItem(); }, true},
                              {"merge popup", merge, [merge] { return merge->GetItem(); }, false}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        // Cleared for each window, so the count at the end covers this window's three touches
        // alone.
        g_notices.clear();
        sword->SetLock(false);
        w.window->OnShortcutClick(nullptr, at, 0);
        EXPECT_EQ(w.held(), sword) << "taken";
        w.window->OnShortcutClick(nullptr, at, 0);
        EXPECT_EQ(w.held(), nullptr) << "let go";
        // The lock is set while the window holds nothing, so the next touch is an attempt to take
        // the sword and not to let it go.
        sword->SetLock(true);
        w.window->OnShortcutClick(nullptr, at, 0);
        EXPECT_EQ(w.held(), w.refusesLocked ? nullptr : sword);
        // The count also covers the two touches before the lock, so the tab's single notice must
        // come from the refusal itself.
        EXPECT_EQ(g_notices.size(), w.refusesLocked ? 1u : 0u);
    }
}

// ---- level-down popup ---------------------------------------------------------------------------------

TEST_F(EnhanceOptionTest, TheLevelDownPopupListsTheWornItemsNoLongerUsableInPackOrder) {
    // This sword asks for no level, while the other two ask for level 45 and the player is level
    // 40. With it alone no popup opens.
    Put(CContainer::kEquipment, 15, kBlade, 1);
    CWndEquipLeveldownPopup::LevelDownItem();
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndEquipLeveldownPopup::GetInstance(), nullptr) << "every worn item is usable";
    // The Hero sword is put on first but in the higher slot. The expected names start with the Old
    // sword in slot 1, so the order follows the slots and not the time.
    Put(CContainer::kEquipment, 2, kBlade5, 2);
    Put(CContainer::kEquipment, 1, kBlade3, 3);
    CWndEquipLeveldownPopup::LevelDownItem();
    host.frames(2, 1.0f / 30);
    CWndEquipLeveldownPopup* popup = CWndEquipLeveldownPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetShownNames(), (std::vector<std::string>{"Old sword", "Hero sword"}));
    // A second end refills the same popup with what is unusable now.
    m_player.GetContainer()->GetBag(CContainer::kEquipment)->SetItemAt(1, nullptr);
    CWndEquipLeveldownPopup::LevelDownItem();
    host.frames(2, 1.0f / 30);
    // The same pointer shows that the open popup was filled anew and no second one was made.
    EXPECT_EQ(CWndEquipLeveldownPopup::GetInstance(), popup);
    EXPECT_EQ(popup->GetShownNames(), std::vector<std::string>{"Hero sword"});
    popup->OnButtonClickFunc(CWndEquipLeveldownPopup::kToInventory);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndEquipLeveldownPopup::GetInstance(), nullptr);
    // The button closes the popup and opens the character's inventory in its place.
    EXPECT_NE(root->FindFrame("CWndCharacterInven"), nullptr);
}

// ---- dismantling ---------------------------------------------------------------------------------------

namespace {

class EnhanceResolutionTest : public EnhanceOptionTest {
protected:
    CTabEnhanceResolution* OpenResolution() {
        CWndEnhance* window = OpenEnhance();
        if (!window) return nullptr;
        window->OnBnClickedEnhanceResolution();
        host.frames(2, 1.0f / 30);
        return CTabEnhanceResolution::GetInstance();
    }
    CItem* PutSword(int slot, unsigned id, int index = kBlade, bool bound = true, int level = 0) {
        CItem* sword = Put(CContainer::kInventory, slot, index, id, 1, level);
        // Items are bound unless a test says otherwise, because the grade filters leave tradable
        // ones out while filter 1 is clear.
        if (bound) sword->SetBelongingType(1);
        return sword;
    }
    std::vector<unsigned> Registered(CTabEnhanceResolution* tab) {
        std::vector<unsigned> ids;
        // An empty slot is reported as id 0 and is skipped here. The ids that remain are in slot
        // order, which the filter test depends on.
        for (unsigned id : tab->GetRegisteredIds())
            if (id) ids.push_back(id);
        return ids;
    }
    void Toggle(CTabEnhanceResolution* tab, int filter) {
        auto* check = dynamic_cast<CCheckControl*>(
            tab->GetNodeAt(static_cast<unsigned>(CTabEnhanceResolution::kFilters[filter])));
        // The click is reported by hand, so the box has to be flipped first: the tab is then told
        // of a filter that already shows its new state.
        check->SetCheck(!check->GetCheck());
        tab->OnButtonClick(check, CTabEnhanceResolution::kFilters[filter]);
    }
};

} // namespace

TEST_F(EnhanceResolutionTest, ATouchRegistersAndASecondTakesOutAndASixteenthIsRefused) {
    // Sixteen swords with ids 10 to 25 are one more than the tab's fifteen slots.
    for (int i = 0; i < 16; ++i) PutSword(i, static_cast<unsigned>(10 + i));
    CTabEnhanceResolution* tab = OpenResolution();
    ASSERT_NE(tab, nullptr);
    CWndEnhance* window = CWndEnhance::GetInstance();
    auto* dismantle = dynamic_cast<CBaseControl*>(tab->GetNodeAt(CTabEnhanceResolution::kDismantle));
    // The button follows the slots: off when empty, on with the first item and off again when that
    // item is taken out.
    EXPECT_FALSE(dismantle->IsEnabled());
    TapKey(window, 0);
    EXPECT_EQ(Registered(tab), std::vector<unsigned>{10});
    EXPECT_TRUE(dismantle->IsEnabled());
    TapKey(window, 0);
    EXPECT_TRUE(Registered(tab).empty());
    EXPECT_FALSE(dismantle->IsEnabled());
    for (int key = 0; key < 16; ++key) TapKey(window, key);
    // The sixteenth touch registers nothing. The grid marks a cell on its own at a touch, so the
    // tab must also undo that mark, or marks and slots would disagree.
    EXPECT_EQ(Registered(tab).size(), 15u);
    EXPECT_EQ(window->GetInventory()->GetSelectedItemCount(), 15) << "the sixteenth cell's mark is taken back";
    // A touch on a filled slot takes its item out and its cell's mark with it.
    tab->OnButtonClick(nullptr, CTabEnhanceResolution::kSlots[3]);
    // One slot in the middle is emptied and the others keep their items, so 15 - 1 = 14 are left
    // in both counts.
    EXPECT_EQ(Registered(tab).size(), 14u);
    EXPECT_EQ(window->GetInventory()->GetSelectedItemCount(), 14);
}

TEST_F(EnhanceResolutionTest, TheGradeFiltersRegisterTheMatchingItemsInInventoryOrder) {
    PutSword(0, 20, kBlade3);                      // admitted
    PutSword(1, 21, kBlade3, false);               // tradable: filter 1 is clear
    PutSword(2, 22, kBlade3, true, 3);             // enhanced: filter 0 is clear
    PutSword(3, 23, kBlade3)->SetLock(true);       // locked
    PutSword(4, 24, kBlade);                       // grade 4: its filter is clear
    PutSword(5, 25, kBlade3);                      // admitted
    Put(CContainer::kInventory, 6, kStone, 26, 3); // no equipment
    CTabEnhanceResolution* tab = OpenResolution();
    ASSERT_NE(tab, nullptr);
    // Filter 1 admits tradable items but picks no grade, so by itself it registers nothing. It is
    // switched back before the grade filter is tried.
    Toggle(tab, 1);
    EXPECT_TRUE(Registered(tab).empty()) << "no grade filter is set";
    Toggle(tab, 1);
    Toggle(tab, 3);
    // Of the five grade-3 swords, 21 is tradable, 22 is enhanced and 23 is locked, which leaves 20
    // and 25.
    EXPECT_EQ(Registered(tab), (std::vector<unsigned>{20, 25}));
    Toggle(tab, 0);
    // Items already registered are not sorted again: 20 and 25 keep the first two slots and 22
    // takes the third, though it lies before 25 in the bag.
    EXPECT_EQ(Registered(tab), (std::vector<unsigned>{20, 25, 22})) << "the enhanced one joins in the first free slot";
    Toggle(tab, 3);
    EXPECT_TRUE(Registered(tab).empty()) << "the last grade filter cleared takes every grade-3 item out";
}

TEST_F(EnhanceResolutionTest, AHeroGradeItemIsAskedAboutAndNoKeepsTheSlots) {
    PutSword(0, 30, kBlade5);
    CTabEnhanceResolution* tab = OpenResolution();
    ASSERT_NE(tab, nullptr);
    TapKey(CWndEnhance::GetInstance(), 0);
    ASSERT_EQ(Registered(tab), std::vector<unsigned>{30});
    // The grade-5 sword makes the button ask first. Answering no must leave the slots as they
    // were, so the player can go on from there.
    tab->OnButtonClick(nullptr, CTabEnhanceResolution::kDismantle);
    CWndAlert* box = CWndAlert::GetInstance();
    ASSERT_NE(box, nullptr);
    box->OnButtonClickFunc(CWndAlert::ALERT_NO);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(Registered(tab), std::vector<unsigned>{30});
}

TEST_F(EnhanceResolutionTest, TheResultEmptiesTheTabAndShapesThePopupsGridByItsCount) {
    PutSword(0, 40);
    CTabEnhanceResolution* tab = OpenResolution();
    ASSERT_NE(tab, nullptr);
    // The number of cells is not simply the number of entries: 4 and 6 fit exactly, while 13 get
    // 18 cells and 19 get 36.
    const struct { int entries, cells; } cases[] = {{4, 4}, {6, 6}, {13, 18}, {19, 36}};
    std::map<int, plat::core::Vec2> placed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        // The sword is registered again in each round because the reply before emptied the tab.
        // Without it the check for an empty tab would prove nothing.
        TapKey(CWndEnhance::GetInstance(), 0);
        std::vector<ITEM_INDEX> items;
        // The counts rise from 1, so the last entry's count equals the number of entries. With 13
        // entries, position 12 must hold 13 pieces, which shows that none was lost or moved.
        for (int i = 0; i < c.entries; ++i) items.push_back({kStone, 1 + i, i % 2 == 1, 0});
        GetEnhanceReplies()->OnDisassembleResult(items);
        host.frames(2, 1.0f / 30);
        EXPECT_TRUE(Registered(tab).empty());
        CWndMainEnhanceResolutionPopup* popup = CWndMainEnhanceResolutionPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        auto* grid = dynamic_cast<CInventoryControl*>(popup->GetNodeAt(CWndMainEnhanceResolutionPopup::kGrid));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetIconCount(), c.cells);
        ASSERT_NE(grid->GetItem(c.entries - 1), nullptr);
        EXPECT_EQ(grid->GetItem(c.entries - 1)->GetItemNum(), c.entries);
        // The positions are kept by entry count and compared after the loop. Four cells are two
        // short of a row of six, which gives the shift of 2 x 47 = 94.
        placed[c.entries] = grid->getPosition();
    }
    // A single row of four is centred: 47 to the right for each missing cell, and 80 up, as six are.
    EXPECT_FLOAT_EQ(placed[4].x - placed[6].x, 94.0f);
    EXPECT_FLOAT_EQ(placed[4].y, placed[6].y);
    EXPECT_FLOAT_EQ(placed[6].y - placed[13].y, 80.0f);
}
