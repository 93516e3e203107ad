// The set information as the equipment tooltip's set button opens it: the pieces worn and the pieces
// the set has, the member rows, and the bonus steps lit by the pieces worn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "data/PropItem.h"
#include "data/PropSetItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/SetItemWindow.h"
#include "support/ItemFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/ItemWindowLayouts.h"
#include "support/PlaceholderTheme.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"

using namespace umbtest::items;

namespace {

constexpr int kSet = 7;

class SetItemWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::ItemTooltipLayouts();
        for (const umbtest::UiWindow& window : umbtest::SetWindowLayouts()) windows.push_back(window);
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
        WindowTest::TearDown();
        CObj2D::ClearActiveObj();
    }
    static PropItem& Prop(int index) {
        CItem item(index);
        return *item.GetProp();
    }
    void LoadSet(const std::vector<int>& pieces, const unsigned char (&needed)[5]) {
        umbtest::SetItemFile file;
        PropSetItem set;
        set.setId = kSet;
        std::strncpy(set.setName, "Dragon", sizeof set.setName - 1);
        for (size_t i = 0; i < pieces.size(); ++i) set.pieces[i] = pieces[i];
        for (int e = 0; e < 5; ++e) {
            set.effectAttr[e] = static_cast<unsigned short>(10 + e);
            set.effectValue[e] = static_cast<float>(e + 1);
            set.effectPieces[e] = needed[e];
        }
        file.sets = {set};
        dir.write("configure/propsetitem.dat", umbtest::BuildSetItemFile(file));
        CPropSetItem* sets = CPropSetItem::GetInstance();
        sets->SetFileName("configure/propsetitem.dat");
        ASSERT_TRUE(sets->Load());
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
    // The tooltip of the inventory's first slot, its set button pressed as a player presses it.
    CWndItemTooltipAcquistion* OpenSetOf(CItem* item) {
        CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(4, item, nullptr, nullptr, nullptr);
        if (!tooltip) return nullptr;
        host.frames(21, 1.0f / 30);
        CWndItemTooltipWindowBase* body = tooltip->GetBody();
        EXPECT_TRUE(body->IsControlShown(CWndItemTooltipWindowBase::kSet)) << "a set piece shows its set button";
        PressNode(ItemOf(body, CWndItemTooltipWindowBase::kSet));
        return CWndItemTooltipAcquistion::GetInstance();
    }
    static CListControl* Members(CWndItemTooltipAcquistion* set) {
        return dynamic_cast<CListControl*>(set->GetNodeAt(CWndItemTooltipAcquistion::kList));
    }
    // The member list's rows, in list order, by the name each shows.
    static std::vector<std::string> Rows(CWndItemTooltipAcquistion* set) {
        std::vector<std::string> names;
        CListControl* list = Members(set);
        if (!list) return names;
        for (plat::scene::Node* item : list->GetListItems()) {
            auto* panel = dynamic_cast<CPanelControl*>(item);
            CFrameLayer* row = panel ? panel->GetFrameLayer() : nullptr;
            names.push_back(row ? Text(row, CWndItemTooltipAcquistionList::kName) : "<no row>");
        }
        return names;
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
    CWndItemTooltipAcquistion* set = OpenSetOf(Put(CContainer::kInventory, 0, kSword, 9));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetWornCount(), 2);
    EXPECT_EQ(set->GetPieceCount(), 4);
    EXPECT_EQ(Text(set, CWndItemTooltipAcquistion::kTitle), "Dragon (2/4)");
    // A row of the member list for each of the five members, in set order; the worn sword's is white,
    // the armour worn above the player's level keeps its layout colour.
    EXPECT_EQ(Rows(set), (std::vector<std::string>{"Sword", "Emblem", "Armor", "Ring", "Costume"}));
    const struct {
        int header;
        std::string text;
        bool lit;
    } steps[] = {{1382, "[2세트]", true}, {1393, "[3세트]", false}, {1404, "[5세트]", false}, {1407, "", false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.header);
        EXPECT_EQ(Text(set, step.header), step.text);
        if (step.text.empty()) continue;
        auto* label = dynamic_cast<CLabelControl*>(set->GetNodeAt(static_cast<unsigned>(step.header)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetColor(), step.lit ? plat::core::Color3B(0, 255, 17) : plat::core::Color3B(169, 169, 169));
    }
    // Both 2-piece bonuses lit, then the 3- and the 5-piece one grey; the fifth line keeps its layout.
    const struct {
        int id{};
        plat::core::Color3B colour;
    } lines[] = {{1408, {0, 255, 17}},
                 {1409, {0, 255, 17}},
                 {1410, {169, 169, 169}},
                 {1411, {169, 169, 169}},
                 {1378, {255, 255, 255}}};
    for (const auto& line : lines) {
        auto* label = dynamic_cast<CLabelControl*>(set->GetNodeAt(static_cast<unsigned>(line.id)));
        ASSERT_NE(label, nullptr) << line.id;
        EXPECT_EQ(label->GetColor(), line.colour) << line.id;
    }
    EXPECT_EQ(Text(set, 1378), "");
}

TEST_F(SetItemWindowTest, ElevenMembersScrollInTheirListInsteadOfRunningPastIt) {
    // Every slot of the set names a member: the eleven rows are taller than the list's 150.
    const std::vector<int> members = {kSword,  kEmblem, kArmor, kRing,    kCostume, kSword,
                                      kEmblem, kArmor,  kRing,  kCostume, kSword};
    const unsigned char needed[5] = {2, 0, 0, 0, 0};
    LoadSet(members, needed);
    CWndItemTooltipAcquistion* set = OpenSetOf(Put(CContainer::kInventory, 0, kSword, 9));
    ASSERT_NE(set, nullptr);
    CListControl* list = Members(set);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Rows(set).size(), 11u);
    EXPECT_TRUE(set->GetSubFrames().empty()) << "no row stands outside the list";
    CScrollControl* scroll = list->GetScroll();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->GetLayerSize().height, scroll->GetViewSize().height) << "the rows scroll";
    EXPECT_LE(scroll->GetViewSize().height, list->getContentSize().height) << "inside the list's own height";
    // Each row lies in the list's content, one row height below the one before.
    const std::vector<plat::scene::Node*>& rows = list->GetListItems();
    for (size_t n = 1; n < rows.size(); ++n) EXPECT_LT(rows[n]->getPositionY(), rows[n - 1]->getPositionY()) << n;
}

} // namespace
