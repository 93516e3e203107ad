// The set information as the equipment tooltip's set button opens it: the pieces worn and the pieces
// the set has, the member rows, and the bonus steps lit by the pieces worn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/PropItem.h"
#include "data/PropSetItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item/windows/ItemTooltip.h"
#include "item/windows/SetItemWindow.h"
#include "support/ItemFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/ItemWindowLayouts.h"
#include "support/PlaceholderTheme.h"
#include "ui/controls/LabelControl.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"

using namespace umbtest::items;

namespace {

// Loads one five-piece set, puts some of its pieces on a player and reads the set window's title,
// rows and bonus lines. SetUp has to load the item table first, because LoadSet writes the set
// file and then marks each piece's loaded item record with this set id. The test next fills the
// equipment through Put, opens the tooltip of a bag item and presses its set button, which creates
// the window. Text and the label colours are then read from the window by control id.
constexpr int kSet = 7;

class SetItemWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::ItemTooltipLayouts();
        for (const umbtest::UiWindow& window : umbtest::SetWindowLayouts()) windows.push_back(window);
        // The theme is applied to the layouts before they are written, and its images go to disk
        // beside them.
        umbtest::ApplyPlaceholderTheme(windows);
        for (const auto& [name, bytes] : umbtest::PlaceholderThemeImages()) dir.write(name, bytes);
        WriteLayouts(windows);
        dir.write("configure/propitem.dat", BuildTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
        m_player.SetLevel(40);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
    }
    void TearDown() override {
        // The windows are torn down first, while the active object is still set; the player itself
        // is a member and outlives both steps.
        WindowTest::TearDown();
        CObj2D::ClearActiveObj();
    }
    static PropItem& Prop(int index) {
        CItem item(index);
        // The reference stays valid after the local item is gone because the record belongs to the
        // loaded table. A change made through it is seen by each item of that index.
        return *item.GetProp();
    }
    void LoadSet(const std::vector<int>& pieces, const unsigned char (&needed)[5]) {
        umbtest::SetItemFile file;
        PropSetItem set;
        set.setId = kSet;
        std::strncpy(set.setName, "Dragon", sizeof set.setName - 1);
        for (size_t i = 0; i < pieces.size(); ++i) set.pieces[i] = pieces[i];
        for (int e = 0; e < 5; ++e) {
            // Every step gets its own attribute and value: step 0 is attribute 10 with value 1,
            // step 4 attribute 14 with value 5. How many pieces a step needs comes from the
            // caller.
            set.effectAttr[e] = static_cast<unsigned short>(10 + e);
            set.effectValue[e] = static_cast<float>(e + 1);
            set.effectPieces[e] = needed[e];
        }
        file.sets = {set};
        dir.write("configure/propsetitem.dat", umbtest::BuildSetItemFile(file));
        CPropSetItem* sets = CPropSetItem::GetInstance();
        sets->SetFileName("configure/propsetitem.dat");
        ASSERT_TRUE(sets->Load());
        // The set file names its pieces, but the item records need the link back to the set as
        // well.
        for (int index : pieces) Prop(index).setItemId = kSet;
    }
    CItem* Put(int pack, int slot, int index, unsigned id) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(1);
        return m_player.GetContainer()->GetBag(pack)->SetItemAt(slot, &item);
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "<none>";
    }

    CUser2D m_player;
};

TEST_F(SetItemWindowTest, TwoWeaponsCountAsOnePieceAndTheStepsAreLitByThePiecesWorn) {
    // Two weapons (for two classes), armour, a ring and a costume; the 2-piece bonus twice.
    const unsigned char needed[5] = {2, 2, 3, 0, 5};
    LoadSet({kSword, kEmblem, kArmor, kRing, kCostume}, needed);
    Prop(kArmor).reqLevel = 90; // worn, but above the player's level: not counted
    Put(CContainer::kEquipment, 15, kSword, 1);
    Put(CContainer::kEquipment, 10, kArmor, 2);
    Put(CContainer::kEquipment, 12, kRing, 3);
    // This sword lies in the bag and has another id than the worn one. It opens the tooltip but
    // adds nothing to the worn count.
    CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(4, Put(CContainer::kInventory, 0, kSword, 9), nullptr, nullptr, nullptr);
    ASSERT_NE(tooltip, nullptr);
    host.frames(21, 1.0f / 30);
    CWndItemTooltipWindowBase* body = tooltip->GetBody();
    ASSERT_TRUE(body->IsControlShown(CWndItemTooltipWindowBase::kSet)) << "a set piece shows its set button";
    body->OnButtonClickFunc(CWndItemTooltipWindowBase::kSet);
    CWndItemTooltipAcquistion* set = CWndItemTooltipAcquistion::GetInstance();
    ASSERT_NE(set, nullptr);
    // Worn are sword, armour and ring; the armour asks for level 90 from a level 40 player, which
    // leaves 2. The set has five members, but sword and emblem are both weapons and share one
    // place, which leaves 4.
    EXPECT_EQ(set->GetWornCount(), 2);
    EXPECT_EQ(set->GetPieceCount(), 4);
    EXPECT_EQ(Text(set, CWndItemTooltipAcquistion::kTitle), "Dragon (2/4)");
    // A row for each of the five members, in set order.
    std::vector<std::string> rows;
    for (CFrameLayer* sub : set->GetSubFrames())
        if (dynamic_cast<CWndItemTooltipAcquistionList*>(sub)) rows.push_back(Text(sub, CWndItemTooltipAcquistionList::kName));
    EXPECT_EQ(rows, (std::vector<std::string>{"Sword", "Emblem", "Armor", "Ring", "Costume"}));
    // The needs {2, 2, 3, 0, 5} give one header for each different number: the two 2s share the
    // first, the 0 gives none, and so the fourth header stays empty. With 2 pieces worn just the
    // first is lit.
    const struct {
        int header;
        std::string text;
        bool lit;
    } steps[] = {{1382, "[2세트]", true}, {1393, "[3세트]", false}, {1404, "[5세트]", false}, {1407, "", false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.header);
        EXPECT_EQ(Text(set, step.header), step.text);
        // An unused header has no colour to check.
        if (step.text.empty()) continue;
        auto* label = dynamic_cast<CLabelControl*>(set->GetNodeAt(static_cast<unsigned>(step.header)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetColor(), step.lit ? plat::core::Color3B(0, 255, 17) : plat::core::Color3B(169, 169, 169));
    }
    // Both 2-piece bonuses lit, then the 3- and the 5-piece one grey; the fifth line keeps its layout.
    const struct {
        int id;
        plat::core::Color3B colour;
    } lines[] = {{1408, {0, 255, 17}}, {1409, {0, 255, 17}}, {1410, {169, 169, 169}}, {1411, {169, 169, 169}},
                 {1378, {255, 255, 255}}};
    for (const auto& line : lines) {
        auto* label = dynamic_cast<CLabelControl*>(set->GetNodeAt(static_cast<unsigned>(line.id)));
        ASSERT_NE(label, nullptr) << line.id;
        EXPECT_EQ(label->GetColor(), line.colour) << line.id;
    }
    EXPECT_EQ(Text(set, 1378), "");
}

} // namespace
