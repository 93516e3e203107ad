#pragma once
// The enhance window's test fixture: an item table of a sword, three stones and a potion, the
// strengthening rows, the player with 100,000 gold and the window's layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "data/PropItem.h"
#include "data/PropMisc.h"
#include "data/PropText.h"
#include "enhance/EnhanceResultPopups.h"
#include "enhance/TabEnhanceStrengthen.h"
#include "enhance/WndEnhance.h"
#include "event/EventBuffMgr.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/EnhanceReplies.h"
#include "itemuse/ItemControl.h"
#include "support/EnhanceLayouts.h"
#include "support/EventPackets.h"
#include "support/FieldWindowLayouts.h"
#include "support/ItemFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/ItemWindowLayouts.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using namespace umbtest::items;

namespace enhance_fixture {

// The items of these tests: a sword of attack 40~60, three strengthening stones and a potion.
constexpr int kBlade = 100, kBlade3 = 101, kBlade5 = 102, kStone = 401, kGemA = 500, kGemB = 501, kGemC = 502,
              kGemD = 503, kStone2 = 402, kRare = 403, kDrink = 300;

inline std::string EnhanceItemTable() {
    const struct {
        int index;
        short kind, stack;
        const char* name;
    } rows[] = {{kBlade, 8, 1, "Sword"},    {kBlade3, 8, 1, "Old sword"},   {kBlade5, 8, 1, "Hero sword"},
                {kStone, 19, 99, "Stone"},  {kStone2, 19, 99, "Big stone"}, {kRare, 19, 99, "Rare stone"},
                {kDrink, 15, 99, "Potion"}, {kGemA, 38, 99, "Ruby"},        {kGemB, 38, 99, "Opal"},
                {kGemC, 38, 99, "Agate"},   {kGemD, 38, 99, "Jade"}};
    std::vector<umbtest::ItemRecord> records;
    std::vector<umbtest::SheetEntry> sheet;
    uint32_t nameId = 1000;
    for (const auto& row : rows) {
        umbtest::ItemRecord record = Record(row.index, row.kind, row.stack, nameId);
        sheet.push_back({0, nameId++, row.name});
        if (row.kind == 8) {
            record.prop.itemKind2 = 5, record.prop.equipPart = 15;
            record.prop.abilityMin = 40, record.prop.abilityMax = 60;
            record.prop.grade = row.index == kBlade3 ? 3 : row.index == kBlade5 ? 5 : 4;
            // The old and the hero sword ask level 45 of a player of level 40.
            if (row.index != kBlade) record.prop.reqLevel = 45;
        }
        // Gems: Ruby grade 7 of attribute 12, Opal grade 3 of 10, Agate and Jade grade 7 lowering the
        // required level (86) by 2 and 1; their socket picture is the first.
        const struct {
            int index, grade, attr;
            double value;
        } gems[] = {{kGemA, 7, 12, 5}, {kGemB, 3, 10, 3}, {kGemC, 7, 86, 2}, {kGemD, 7, 86, 1}};
        for (const auto& gem : gems)
            if (gem.index == row.index) {
                record.prop.grade = gem.grade, record.prop.level = 2;
                record.prop.attrModif[0] = {gem.attr, 1, gem.value, 0};
                record.prop.socketKind[0] = 8;
            }
        records.push_back(record);
    }
    return umbtest::BuildItemFile(sheet, records);
}

class EnhanceWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::EnhanceLayouts();
        for (const umbtest::UiWindow& window : umbtest::ItemTooltipLayouts()) windows.push_back(window);
        WriteLayouts(windows);
        WriteImage("interface/butt_alert.png", 330, 34);
        WriteImage("interface/check_alert.png", 90, 30);
        dir.write(std::string("interface/") + umbtest::kPromoParticle, umbtest::kPromoParticleText);
        for (const auto& [name, bytes] : umbtest::EnhanceResultFiles()) dir.write(name, bytes);
        dir.write("configure/propitem.dat", EnhanceItemTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
        umbtest::MiscFile misc;
        misc.enhance = umbtest::SampleEnhanceRows({kStone, kStone2, kRare});
        // Level 3 wants the second stone only: a stone chosen for level 2 no longer fits there.
        misc.enhance[3].materialItem[0] = kStone2;
        dir.write("configure/propmisc.dat", umbtest::BuildMiscFile(misc));
        CPropMisc::GetInstance()->SetFileName("configure/propmisc.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropMisc::GetInstance())->Load());
        m_player.SetLevel(40);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        CWallet::GetInstance()->SetGold(100000);
    }
    void TearDown() override {
        WindowTest::TearDown();
        CWallet::DestroyInstance();
        CObj2D::ClearActiveObj();
        static_cast<CPropBase*>(CPropMisc::GetInstance())->Clear();
    }
    CItem* Put(int pack, int slot, int index, unsigned id, int count = 1, int level = 0) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(count);
        item.SetSpecialLevel(level);
        return m_player.GetContainer()->GetBag(pack)->SetItemAt(slot, &item);
    }
    CWndEnhance* OpenEnhance() {
        auto* window = dynamic_cast<CWndEnhance*>(Open("CWndEnhance"));
        host.frames(21, 1.0f / 30);
        return window;
    }
    std::string Label(CFrameLayer* window, int id) {
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return label ? label->GetString() : "<no label>";
    }
    // A tap on the grid's cell of an item key, as the grid reports it to the window.
    void TapKey(CWndEnhance* window, int key) {
        plat::scene::Node* icon = window->GetInventory()->GetItemIcon(0);
        window->OnShortcutClick(icon ? icon : window, key, CContainer::kInventory);
    }
    // A +1 sword and five stones in the bag, the window on its strengthening tab and the sword slotted.
    CTabEnhanceStrengthen* SlotSword() {
        Put(CContainer::kInventory, 0, kBlade, 1, 1, 1);
        Put(CContainer::kInventory, 1, kStone, 2, 5);
        CWndEnhance* window = OpenEnhance();
        if (!window) return nullptr;
        window->OnBnClickedEnhance1Strengthen(true);
        TapKey(window, 0);
        return CTabEnhanceStrengthen::GetInstance();
    }
    bool StartEnabled(CTabEnhanceStrengthen* tab) {
        auto* start = dynamic_cast<CBaseControl*>(tab->GetNodeAt(CTabEnhanceStrengthen::kStart));
        return start && start->IsEnabled();
    }

    CUser2D m_player;
};

} // namespace enhance_fixture
using namespace enhance_fixture;
