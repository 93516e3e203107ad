/*
 * Builds the stage for crafting tests: item and recipe tables are written as files, loaded through
 * the real table classes and joined by a player with gold and an empty bag. The recipes name items
 * by the index constants, so both tables must agree on them. A test fills the bag with Put, opens
 * the window with OpenMaking and then presses controls or rows and reads labels, tags and alerts
 * back. The tables, the wallet and the active player are shared singletons or globals, so SetUp
 * fills them and TearDown empties them for the next test.
 */
#pragma once
// The crafting window's fixture: a small item table, a recipe table of four tabs and the player (race
// 1, level 15) with 100,000 gold and an inventory pack of 30 slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "data/PropItem.h"
#include "data/PropSynthesis.h"
#include "data/PropText.h"
#include "enhance/MakingPopups.h"
#include "enhance/WndMakeItem.h"
#include "enhance/WndMakingInfo.h"
#include "enhance/WndMakingList.h"
#include "event/EventExchange.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "support/FieldWindowLayouts.h"
#include "support/ItemFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/ItemWindowLayouts.h"
#include "support/MakingLayouts.h"
#include "support/TableWriter.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace making_fixture {

// These indexes link the item table, the recipes and the bag. An index used in a recipe needs a
// row in MakingItemTable as well.
constexpr int kSword = 100, kAxe = 101, kBow = 102, kStone = 401, kBigStone = 402, kRareStone = 403;

inline std::string MakingItemTable() {
    const struct {
        int index;
        short kind, stack, grade;
        const char* name;
    } rows[] = {{kSword, 8, 1, 4, "Sword"},
                {kAxe, 8, 1, 3, "Axe"},
                {kBow, 8, 1, 5, "Bow"},
                {kStone, 19, 99, 2, "Stone"},
                {kBigStone, 19, 99, 2, "Big stone"},
                {kRareStone, 19, 99, 3, "Rare stone"}};
    std::vector<umbtest::ItemRecord> records;
    std::vector<umbtest::SheetEntry> sheet;
    uint32_t nameId = 1000;
    for (const auto& row : rows) {
        umbtest::ItemRecord record = umbtest::items::Record(row.index, row.kind, row.stack, nameId);
        record.prop.grade = row.grade;
        // The record above has already taken this id, so the step must come after it. Sword gets
        // 1000 in both the record and the sheet, Axe 1001, and so on up to 1005 for Rare stone.
        sheet.push_back({0, nameId++, row.name});
        records.push_back(record);
    }
    return umbtest::BuildItemFile(sheet, records);
}

// The two lists belong together by position: the first count is how many of the first item are
// needed, so they must have the same length. Race, levels, gold, replacements and the making limit
// keep their defaults until the caller sets them.
inline PropSynthesis Recipe(int key, int group, int subGroup, int result, std::vector<int> items,
                            std::vector<int> counts) {
    PropSynthesis recipe;
    recipe.recipeKey = key;
    recipe.category = group;
    recipe.subCategory = subGroup;
    recipe.resultItem = result;
    recipe.resultCount = 1;
    recipe.materialItems = std::move(items);
    recipe.materialCounts = std::move(counts);
    return recipe;
}

// Tab 0: groups 1 to 6 (group 3: sub-groups 10001 and 10002); tab 4: group 20 (sub-groups 10008 and
// 10009); tabs 1 to 3, 5 and 6 have no groups. Recipes in table order:
//   11 group 3 / 10001  Sword  3 Stone + 20 Big stone, 1,500 gold
//   12 group 3 / 10002  Axe    1 Stone, race 2 only, levels 10 to 20
//   13 group 3 / 10001  Bow    1 Stone (or 2 Big stone, or 1 Rare stone), at most 3 made
//   21 group 1 / 10003  Stone  1 Rare stone (the recipe that makes Stone)
//   41 group 20 / 10008 Sword  1 Stone;  42 group 20 / 10009 Axe 1 Stone
inline umbtest::SynthesisFile MakingRecipes() {
    umbtest::SynthesisFile file;
    PropSynthesis sword = Recipe(11, 3, 10001, kSword, {kStone, kBigStone}, {3, 20});
    sword.recipeValue = 1500;
    PropSynthesis axe = Recipe(12, 3, 10002, kAxe, {kStone}, {1});
    // The fixture's player is race 1 at level 15, so for this recipe the levels fit and the race
    // is what rules the player out.
    axe.recipeByte = 2;
    axe.minLevel = 10;
    axe.maxLevel = 20;
    PropSynthesis bow = Recipe(13, 3, 10001, kBow, {kStone}, {1});
    // The replacements are paired with their counts by position as well: 2 Big stones or 1 Rare
    // stone stand in for the 1 Stone.
    bow.replaceItems = {kBigStone, kRareStone};
    bow.replaceCounts = {2, 1};
    bow.makeLimit = 3;
    file.recipes = {sword,
                    axe,
                    bow,
                    Recipe(21, 1, 10003, kStone, {kRareStone}, {1}),
                    Recipe(41, 20, 10008, kSword, {kStone}, {1}),
                    Recipe(42, 20, 10009, kAxe, {kStone}, {1})};
    for (int group = 1; group <= 6; ++group)
        file.categories.push_back({group, "g" + std::to_string(group), "Group " + std::to_string(group), 0});
    file.categories.push_back({20, "g20", "Class gear", 4});
    // Groups carry their tab in the last field, 0 or 4. Sub-groups carry -1 because they are
    // reached through a recipe's subCategory and not through a tab.
    for (int sub : {10001, 10002, 10003, 10008, 10009})
        file.categories.push_back({sub, "s" + std::to_string(sub), "Sub " + std::to_string(sub), -1});
    return file;
}

class MakingWindowTest : public WindowTest {
protected:
    // The order matters: layouts, images and table files are written first, then the tables are
    // loaded from them, and the player is set up last.
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::MakingLayouts();
        for (const umbtest::UiWindow& window : umbtest::ItemTooltipLayouts()) windows.push_back(window);
        windows.push_back(umbtest::MessageBoxLayout());
        WriteLayouts(windows);
        WriteImage("interface/butt_alert.png", 330, 34);
        WriteImage("interface/check_alert.png", 90, 30);
        dir.write(std::string("interface/") + umbtest::kPromoParticle, umbtest::kPromoParticleText);
        dir.write("configure/propitem.dat", MakingItemTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
        dir.write("configure/propsynthesis.dat", umbtest::BuildSynthesisFile(MakingRecipes()));
        CPropSynthesis::GetInstance()->SetFileName("configure/propsynthesis.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropSynthesis::GetInstance())->Load());
        m_player.SetLevel(15);
        m_player.SetRace(1);
        m_player.SetClass(1);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        CWallet::GetInstance()->SetGold(100000);
    }
    void TearDown() override {
        // The base is torn down while the wallet, the active player and the recipes still exist.
        // They are cleared afterwards because they outlive the test object and would carry over
        // into the next test.
        WindowTest::TearDown();
        CEventExchange::GetInstance()->Clear();
        CWallet::DestroyInstance();
        CObj2D::ClearActiveObj();
        static_cast<CPropBase*>(CPropSynthesis::GetInstance())->Clear();
    }
    // The item built here dies when the call returns, so a test that wants to change the item
    // later must keep the returned pointer.
    CItem* Put(int slot, int index, unsigned id, int count) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        return m_player.GetContainer()->GetInventory()->SetItemAt(slot, &item);
    }
    void EmptyBag() {
        // Just slots 0 to 9 are emptied, out of 30. An item put in a higher slot stays in the bag.
        for (int slot = 0; slot < 10; ++slot) m_player.GetContainer()->GetInventory()->SetItemAt(slot, nullptr);
    }
    // The crafting window opened as the menu opens it, its first tab picked.
    CWndMakingInfo* OpenMaking() {
        auto* window = dynamic_cast<CWndMakeItem*>(Open("CWndMakeItem"));
        if (!window) return nullptr;
        window->SelectTab(CWndMakeItem::kTabButtons[0]);
        host.frames(2, 1.0f / 30);
        // The result is the recipe pane, not the CWndMakeItem that was opened. It is null when the
        // window did not open, so callers have to check it.
        return CWndMakingInfo::GetInstance();
    }
    // Goes from the list's node through its panel to the row window inside. Each failed step gives
    // null instead of a crash.
    static CWndMakingList* RowOf(plat::scene::Node* node) {
        auto* panel = dynamic_cast<CPanelControl*>(node);
        return panel ? dynamic_cast<CWndMakingList*>(panel->GetFrameLayer()) : nullptr;
    }
    // A null list gives an empty result, the same as a list without rows.
    static std::vector<int> Tags(CListControl* list) {
        std::vector<int> tags;
        if (list)
            for (plat::scene::Node* node : list->GetListItems()) tags.push_back(node->getTag());
        return tags;
    }
    // A missing window, a missing id and a control of another type all give the same marker text,
    // so a comparison fails readably.
    static std::string Label(CFrameLayer* window, int id) {
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return label ? label->GetString() : "<no label>";
    }
    static bool Shown(CFrameLayer* window, int id) {
        plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
        return node && node->isVisible();
    }
    // A tap on a window's control, as the player's finger.
    void PressControl(CFrameLayer* window, int id) {
        // ASSERT macros need a function that returns void. A failure here leaves this helper but
        // not the calling test, which runs on.
        ASSERT_NE(window, nullptr);
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        ASSERT_NE(node, nullptr) << id;
        PressNode(node);
    }
    // A tap on a list's row of that tag.
    void PressRow(CListControl* list, int tag) {
        ASSERT_NE(list, nullptr);
        plat::scene::Node* row = list->FindItemAt(tag);
        ASSERT_NE(row, nullptr) << tag;
        PressNode(row);
    }
    CWndAlert* Alert() {
        // Two frames are run before the search, so a box opened by the last press has had time to
        // appear. Every call therefore moves the stage on.
        host.frames(2, 1.0f / 30);
        return dynamic_cast<CWndAlert*>(root->FindFrame("CWndAlert"));
    }
    std::string AlertText() {
        CWndAlert* box = Alert();
        return box ? box->GetText() : "";
    }
    void CloseAlert() {
        if (CWndAlert* box = Alert()) box->Delete();
        // Two more frames let the deletion take effect before the test looks for the next box.
        host.frames(2, 1.0f / 30);
    }

    CUser2D m_player;
};

} // namespace making_fixture
using namespace making_fixture;
