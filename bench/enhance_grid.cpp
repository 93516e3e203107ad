// The enhance window's grid rebuild, as every tab switch and every whole-inventory refresh runs it,
// beside a plain bound:
// - `CWndEnhance::CreateBagItem` then `MakeInventoryAddress` of the strengthening tab over 300 items (20
//   worn, 280 carried: 13 pages of 24 slots), as an item message runs them: the page count stays, so the
//   grid keeps its slot nodes and places the items again (`BM_EnhanceGridRebuild`) - goal: at most twice
//   the bound;
// - the bound lists the same items, plain records of them, with the same block test and shows them on
//   the same 312 kept slots as engine nodes, twice as the rebuild does (`BM_PlainGridRebuild`).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/PropItem.h"
#include "data/PropItemBlock.h"
#include "enhance/WndEnhance.h"
#include "features/PropGem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "support/EnhanceLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"

#include "plain_slots.h"
#include "world/User2D.h"

namespace {

namespace items = umbtest::items;
constexpr int kWorn = 20, kCarried = 280, kPages = 13, kSlots = kPages * CWndEnhance::kSlotsPerPage;

class Packs {
public:
    Packs() {
        m_folder.Write("configure/propitem.dat", items::BuildTable());
        for (const auto& [name, bytes] : umbtest::ItemViewImages()) m_folder.Write(name, bytes);
        // The equipped mark the worn items show, as the game's folder holds it: without it every redraw
        // would look for the missing file again.
        m_folder.Write("interface/ui_item_tooltip_equip_ture.png",
                       umbtest::encodePng(std::vector<uint8_t>(24 * 16 * 4, 200), 24, 16, true));
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::EnhanceLayouts()))
            m_folder.Write(name, bytes);
        m_folder.Use();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CContainer* container = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n)
            container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        container->GetEquipment()->SetPackSize(kWorn);
        container->GetEquipment()->SetPackCount(kWorn);
        container->GetInventory()->SetPackSize(kCarried);
        container->GetInventory()->SetPackCount(kCarried);
        m_player.ApplyActiveObj();
        unsigned id = 1000;
        const int kinds[] = {items::kPotion, items::kSword, items::kGem, items::kRing};
        for (int slot = 0; slot < kCarried; ++slot) {
            CItem item(kinds[slot % 4]);
            item.SetId(id++);
            item.SetItemNum(1);
            container->GetInventory()->SetItemAt(slot, &item);
        }
        for (int slot = 0; slot < kWorn; ++slot) {
            CItem item(slot % 2 ? items::kSword : items::kRing);
            item.SetId(id++);
            item.SetItemNum(1);
            container->GetEquipment()->SetItemAt(slot, &item);
        }
        m_parent = plat::scene::Node::create();
        m_parent->retain();
        m_window = dynamic_cast<CWndEnhance*>(CFrameLayer::CreateByClassName("CWndEnhance"));
        if (m_window) m_window->InitializeFrame(m_parent, false, nullptr);
    }
    ~Packs() {
        if (m_window) m_window->release();
        m_parent->release();
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
    }
    CWndEnhance* Window() const { return m_window; }
    CUser2D& Player() { return m_player; }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    CWndEnhance* m_window = nullptr;
};

void BM_EnhanceGridRebuild(benchmark::State& state) {
    Packs packs;
    if (!packs.Window() || !packs.Window()->GetInventory()) {
        state.SkipWithError("the enhance window or its grid was not built");
        return;
    }
    for (auto _ : state) {
        packs.Window()->CreateBagItem();
        packs.Window()->MakeInventoryAddress(CWndEnhance::kTabStrengthen, -1);
        plat::core::PoolManager::drain(); // as the frame loop does
    }
    state.SetItemsProcessed(state.iterations() * (kWorn + kCarried));
}
BENCHMARK(BM_EnhanceGridRebuild)->Unit(benchmark::kMicrosecond);

// Its second part alone: the strengthening list over slots already made.
void BM_EnhanceListAlone(benchmark::State& state) {
    Packs packs;
    if (!packs.Window() || !packs.Window()->GetInventory()) {
        state.SkipWithError("the enhance window or its grid was not built");
        return;
    }
    packs.Window()->CreateBagItem();
    for (auto _ : state) {
        packs.Window()->MakeInventoryAddress(CWndEnhance::kTabStrengthen, -1);
        plat::core::PoolManager::drain();
    }
    state.SetItemsProcessed(state.iterations() * (kWorn + kCarried));
}
BENCHMARK(BM_EnhanceListAlone)->Unit(benchmark::kMicrosecond);

// The bound: the same rebuild written plainly over plain records and engine nodes (plain_slots.h).
// The worn items, then the carried ones, walked in slot order from plain bags: all of them listed and
// shown on the grid's 312 kept slots (the slots past the last hidden) and the "used/open" label written;
// then the strengthening list, the items whose index and group the block table does not name for
// strengthening (a hash set of blocked pairs), listed and shown again.
void BM_PlainGridRebuild(benchmark::State& state) {
    Packs packs;
    CContainer* container = packs.Player().GetContainer();
    benchslots::Table table;
    table.level = packs.Player().GetLevel(), table.race = packs.Player().GetRace();
    std::vector<std::unique_ptr<benchslots::Item>> owned;
    std::unordered_map<const benchslots::Item*, int> groups;
    auto copyBag = [&](CBag* from) {
        std::vector<benchslots::Item*> bag(static_cast<size_t>(from->GetPackSize()), nullptr);
        for (int slot = 0; slot < from->GetPackSize(); ++slot)
            if (CItem* item = from->GetItemAt(slot)) {
                benchslots::Take(table, *item);
                owned.push_back(benchslots::Copy(*item, from == container->GetEquipment()));
                bag[static_cast<size_t>(slot)] = owned.back().get();
                groups[owned.back().get()] = item->GetProp() ? item->GetProp()->itemKind2 : 0;
            }
        return bag;
    };
    const std::vector<benchslots::Item*> bags[2] = {copyBag(container->GetEquipment()),
                                                    copyBag(container->GetInventory())};
    // The block table's entries for strengthening, by (index, group); the fixture blocks none.
    std::unordered_set<uint64_t> blocked;
    benchslots::Slots grid(kSlots);
    plat::scene::Label* count = plat::scene::Label::createWithTTF("", "font/font1.ttf", 16);
    count->retain();
    std::vector<benchslots::Item*> listed;
    auto show = [&grid, &table](const std::vector<benchslots::Item*>& items) {
        size_t position = 0;
        for (benchslots::Item* item : items) {
            if (position >= grid.size()) break;
            benchslots::Slot& slot = grid[position];
            slot.Icon()->setTag(static_cast<int>(position++));
            slot.Show(item, table, false);
        }
        for (; position < grid.size(); ++position) grid[position].Icon()->setVisible(false);
    };
    for (auto _ : state) {
        listed.clear();
        for (const std::vector<benchslots::Item*>& bag : bags)
            for (benchslots::Item* item : bag)
                if (item) listed.push_back(item);
        show(listed);
        int used = 0;
        for (benchslots::Item* item : bags[1]) used += item != nullptr;
        count->setString(std::to_string(used) + "/" + std::to_string(bags[1].size()));
        listed.clear();
        for (const std::vector<benchslots::Item*>& bag : bags)
            for (benchslots::Item* item : bag) {
                if (!item) continue;
                const uint64_t key =
                    static_cast<uint64_t>(item->index) << 32 | static_cast<uint32_t>(groups.find(item)->second);
                if (!blocked.count(key)) listed.push_back(item);
            }
        show(listed);
        benchmark::DoNotOptimize(listed.data());
        plat::core::PoolManager::drain();
    }
    count->release();
    state.SetItemsProcessed(state.iterations() * (kWorn + kCarried));
}
BENCHMARK(BM_PlainGridRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
