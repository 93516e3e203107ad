/*
 * Builds small table files as bytes, loads them through the table classes and checks what a lookup
 * or a use link gives back. The use-link tests run on a fixture holding a use-item table and a
 * recipe table, whose keys must agree because a link of the second list ends at a recipe. A probe
 * window records what a link does to it, and the making window is asked for the recipe it was
 * moved to. The select-box tests need no window and check only which record is found.
 */
#include <gtest/gtest.h>

#include "data/PropSelectBox.h"
#include "data/PropSynthesis.h"
#include "data/PropTooltipUseItem.h"
#include "enhance/WndMakingInfo.h"
#include "hud/UILayer.h"
#include "item_tables_fixture.h"
#include "support/ItemTableWriter.h"
#include "ui/FrameLayer.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

namespace {

// A window that records the controls pressed and the tabs selected.
class CWndUseLinkProbe : public CFrameLayer {
    RTTI_DECLARE(CWndUseLinkProbe)
public:
    static CRTTI* CreateObject() { return new CWndUseLinkProbe; }
    // The base call comes first, so the probe still behaves as a real frame and the list only
    // notes the order of the calls.
    void SelectTab(int index) override {
        CFrameLayer::SelectTab(index);
        tabs.push_back(index);
    }
    std::vector<int> pressed, tabs;

protected:
    // Records the press without passing it to the base class, so a pressed control has no further
    // effect here.
    void OnButtonClick(plat::core::Ref*, int id) override { pressed.push_back(id); }
};
// The class name given here, the one in the finder entry below and the one Probe searches for must
// stay the same, and 4711 must match the window rows written in SetUp.
RTTI_IMPLEMENT(CWndUseLinkProbe, CFrameLayer, &CWndUseLinkProbe::CreateObject, nullptr)
const CFrameLayerFinder s_probeFrame(4711, "CWndUseLinkProbe");

PropTooltipUseMakeItem Make(int item, int kind, std::vector<int> keys) {
    PropTooltipUseMakeItem row;
    row.makeItem = item;
    row.makeKind = kind;
    row.makeKeys = std::move(keys);
    return row;
}

class TooltipUseItem : public ItemTablesTest {
protected:
    // The UI layer is created before any test body runs because Probe looks for the window among
    // its children.
    void SetUp() override {
        ItemTablesTest::SetUp();
        CUILayer::CreateInstance();
        umbtest::TooltipUseItemFile file;
        // Each row is an item, a frame id and up to two controls, where 0 means no second one.
        // Item 501 therefore touches 2 and then 5, item 500 only 3, and 9999 is an id that no
        // finder entry here covers.
        file.commons = {{500, 4711, 3, 0}, {501, 4711, 2, 5}, {502, 9999, 1, 0}};
        // The kind decides how a key is picked: kind 1 has one key for everybody, kind 2 one for
        // each race, kind 3 one by race and class. Item 500 is also in the window list above,
        // which is what the precedence test relies on.
        file.makes = {Make(500, 1, {1}),      Make(600, 1, {11}),
                      Make(601, 2, {21, 22}), Make(602, 3, {31, 32, 33, 34, 35, 36}),
                      Make(603, 4, {}),       Make(604, 1, {41})};
        m_pTable =
            LoadTable<CPropTooltipUseItem>("configure/proptooltipuseitem.dat", umbtest::BuildTooltipUseItemFile(file));
        umbtest::SynthesisFile recipes;
        // Every key used by the make rows needs a recipe here, otherwise the making window would
        // have nothing to move to and a case would read 0.
        for (int key : {1, 11, 21, 22, 31, 32, 33, 34, 35, 36, 41}) {
            PropSynthesis recipe;
            recipe.recipeKey = key;
            recipe.resultItem = 100 + key;
            recipe.category = 1; // a group of the first tab, so that the window can show it
            recipes.recipes.push_back(recipe);
        }
        recipes.categories = {{1, "group", "Group", 0}};
        LoadTable<CPropSynthesis>("configure/propsynthesis.dat", umbtest::BuildSynthesisFile(recipes));
    }
    // Searches again on each call, so a test never holds an old pointer; the result is null while
    // the window is not open.
    CWndUseLinkProbe* Probe() {
        return dynamic_cast<CWndUseLinkProbe*>(CUILayer::GetInstance()->getChildByName("CWndUseLinkProbe"));
    }

    CPropTooltipUseItem* m_pTable = nullptr;
};

TEST_F(TooltipUseItem, WindowRowsOpenTheFrameAndPressItsTabs) {
    CItem listed(501);
    EXPECT_TRUE(m_pTable->IsUseItem(&listed, false));
    EXPECT_EQ(Probe(), nullptr); // asked only: nothing opens

    EXPECT_TRUE(m_pTable->IsUseItem(&listed, true));
    ASSERT_NE(Probe(), nullptr);
    // Each control id of the row is both pressed and selected as a tab, in the order of the row.
    EXPECT_EQ(Probe()->pressed, (std::vector<int>{2, 5}));
    EXPECT_EQ(Probe()->tabs, (std::vector<int>{2, 5}));

    CItem unregistered(502); // its frame id has no window: still a use link
    EXPECT_TRUE(m_pTable->IsUseItem(&unregistered, true));
    CItem unlisted(700);
    EXPECT_FALSE(m_pTable->IsUseItem(&unlisted, true));
    EXPECT_FALSE(m_pTable->IsUseItem(nullptr, true));
}

TEST_F(TooltipUseItem, AnItemInBothListsFollowsItsWindowRow) {
    CItem both(500);
    EXPECT_TRUE(m_pTable->IsUseItem(&both, true));
    ASSERT_NE(Probe(), nullptr);
    EXPECT_EQ(Probe()->pressed, (std::vector<int>{3}));
    // Key 1 of the make row has a recipe, so the making window staying closed shows that the make
    // row was not followed.
    EXPECT_EQ(CWndMakingInfo::GetInstance(), nullptr);
}

TEST_F(TooltipUseItem, MakeRowsMoveTheMakingWindowToTheRecipeOfTheRaceAndClass) {
    CUser2D user;
    // The race and class are read from the active object, so the user has to be made active before
    // the first link is used.
    user.ApplyActiveObj();
    struct Case {
        int item, race, cls;
        int expectKey; // 0: the pane stays where it was
    };
    // For kind 3 the six keys are 31 to 36. Race 1 class 3 takes the third, 33, while race 2
    // starts at the fourth with class 6, so class 7 gives the fifth, 35.
    const Case cases[] = {
        {600, 1, 1, 11}, {601, 1, 2, 21}, {601, 2, 7, 22}, {602, 1, 3, 33},
        {602, 2, 7, 35}, {602, 2, 6, 34}, {602, 2, 1, 0}, // class 1 of race 2 has no entry
        {601, 0, 1, 0},                                   // no key for race 0
        {604, 1, 1, 41},                                  // a kind-4 row read no keys: the next row is intact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " race " << c.race << " class " << c.cls);
        user.SetRace(c.race);
        user.SetClass(c.cls);
        // The recipe pane is a sub-window of the crafting window and goes with it.
        CRootLayer::GetInstance()->DeleteFrame("CWndMakeItem");
        // A window left from the case before would still hold its recipe, and a case expecting 0
        // would then read that one.
        ASSERT_EQ(CWndMakingInfo::GetInstance(), nullptr);
        CItem item(c.item);
        EXPECT_TRUE(m_pTable->IsUseItem(&item, true));
        ASSERT_NE(CWndMakingInfo::GetInstance(), nullptr);
        const PropSynthesis* recipe = CWndMakingInfo::GetInstance()->GetMoveRecipe();
        EXPECT_EQ(recipe ? recipe->recipeKey : 0, c.expectKey);
    }
    CItem kind4(603);
    EXPECT_TRUE(m_pTable->IsUseItem(&kind4, false));
}

TEST_F(ItemTablesTest, SelectBoxesByItemAndClassInIdOrder) {
    auto box = [](int id, int item, int cls, int choice) {
        PropSelectBox b;
        b.boxId = id;
        b.boxItem = item;
        b.boxClass = cls;
        b.choiceItems = {choice, choice + 1};
        b.choiceCounts = {1, 2};
        b.choiceBound = {true, false};
        return b;
    };
    umbtest::SelectBoxFile file;
    file.boxes = {box(4, 900, 3, 40), box(2, 900, 0, 20), box(1, 900, 2, 10), box(3, 901, 3, 30)};
    CPropSelectBox* table = LoadTable<CPropSelectBox>("configure/propselectbox.dat", umbtest::BuildSelectBoxFile(file));
    struct Case {
        int item, cls;
        int expectId; // 0: none
    };
    // Class 0 in a box fits every class, and the lowest box id wins, not the file order or the
    // closer class. Item 900 with class 3 fits boxes 2 and 4 and gets 2; with class 2 it fits 1
    // and 2 and gets 1.
    const Case cases[] = {{900, 3, 2}, {900, 2, 1}, {901, 3, 3}, {901, 2, 0}, {902, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " class " << c.cls);
        const PropSelectBox* found = table->GetData(c.item, c.cls);
        EXPECT_EQ(found ? found->boxId : 0, c.expectId);
    }
    const PropSelectBox* read = table->GetData(900, 2);
    EXPECT_EQ(read->choiceItems, (std::vector<int>{10, 11}));
    EXPECT_EQ(read->choiceCounts, (std::vector<int>{1, 2}));
    EXPECT_EQ(read->choiceBound, (std::vector<bool>{true, false}));
}

TEST_F(ItemTablesTest, SelectBoxRecordsOutsideTheSlotsAreSkipped) {
    PropSelectBox inside, outside, later;
    inside.boxId = 1, inside.boxItem = 900;
    outside.boxId = 7, outside.boxItem = 901; // not below the 3 slots
    later.boxId = 2, later.boxItem = 902;
    umbtest::SelectBoxFile file;
    file.slots = 3;
    // The skipped record stands between two good ones, so finding item 902 shows that its bytes
    // were still read past.
    file.boxes = {inside, outside, later};
    CPropSelectBox* table = LoadTable<CPropSelectBox>("configure/propselectbox.dat", umbtest::BuildSelectBoxFile(file));
    EXPECT_NE(table->GetData(900, 0), nullptr);
    EXPECT_EQ(table->GetData(901, 0), nullptr);
    EXPECT_NE(table->GetData(902, 0), nullptr);

    // More records than slots: only as many as there are slots are read.
    file.slots = 8;
    file.boxes = {inside, later};
    file.recordCount = 2;
    std::string bytes = umbtest::BuildSelectBoxFile(file);
    // The slot count is the first four bytes, lowest byte first. The explicit length 4 is needed
    // because a string made from the literal alone would end at its first zero byte.
    bytes.replace(0, 4, std::string("\x01\x00\x00\x00", 4)); // one slot, two records
    table = LoadTable<CPropSelectBox>("configure/propselectbox.dat", bytes);
    EXPECT_EQ(table->GetRecordCount(), 0); // box 1 is not below one slot, and box 2 is not read
}

} // namespace
