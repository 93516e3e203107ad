// The equipment tab's full refresh beside a plain bound:
// - `CTabCharacterEquip::ItemAllSetting` as every item message calls it: the 14 worn slot controls of
//   the two slot windows and the 144-slot bag grid redrawn from the player's containers
//   (`BM_EquipTabItemAllSetting`) - goal: at most twice the bound;
// - the bound does the same refresh written plainly over plain item records and engine nodes: each
//   slot's pictures, count, borders, marks and badges told what they show now (`BM_PlainSlotNodes`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item_player.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/CharacterInven.h"
#include "plain_slots.h"
#include "platform/core/ref.h"
#include "support/ItemWindowLayouts.h"
#include "world/User2D.h"

namespace {

constexpr int kBagSlots = 144;
constexpr int kWornSlots[14] = {0, 1, 2, 4, 5, 7, 8, 13, 15, 21, 17, 18, 19, 20};

// The player wearing 14 items and carrying 144, and the equipment tab and slot windows built over them.
class Inventory {
public:
    Inventory()
        : m_run(umbtest::CharacterInvenLayouts(), kBagSlots, 0,
                std::vector<int>(std::begin(kWornSlots), std::end(kWornSlots))) {
        m_slots = m_run.Build<CFrameLayer>("CWndCharacterEquipSlot");
        m_tab = m_run.Build<CTabCharacterEquip>("CTabCharacterEquip");
    }
    ~Inventory() {
        if (m_tab) m_tab->release();
        if (m_slots) m_slots->release();
    }
    CTabCharacterEquip* Tab() const { return m_tab; }
    CUser2D& Player() { return m_run.Player(); }

private:
    ItemBenchPlayer m_run;
    CFrameLayer* m_slots = nullptr;
    CTabCharacterEquip* m_tab = nullptr;
};

void BM_EquipTabItemAllSetting(benchmark::State& state) {
    Inventory inventory;
    if (!inventory.Tab() || !CWndCharacterEquipSlot::GetInstance()) {
        state.SkipWithError("the equipment tab or the slot window was not built");
        return;
    }
    for (auto _ : state) {
        inventory.Tab()->ItemAllSetting();
        plat::core::PoolManager::drain(); // as the frame loop does
    }
}
BENCHMARK(BM_EquipTabItemAllSetting)->Unit(benchmark::kMicrosecond);

// Its two parts apart: the slot windows' 14 controls, and the bag grid.
void BM_SlotWindowsAlone(benchmark::State& state) {
    Inventory inventory;
    CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance();
    if (!slots) {
        state.SkipWithError("the slot window was not built");
        return;
    }
    for (auto _ : state) {
        slots->EquipItemAllSetting();
        if (CWndCharacterEquipSlotEx* more = CWndCharacterEquipSlotEx::GetInstance()) more->EquipItemAllSetting();
        plat::core::PoolManager::drain();
    }
}
BENCHMARK(BM_SlotWindowsAlone)->Unit(benchmark::kMicrosecond);

void BM_BagGridAlone(benchmark::State& state) {
    Inventory inventory;
    if (!inventory.Tab() || !inventory.Tab()->GetGrid()) {
        state.SkipWithError("the equipment tab was not built");
        return;
    }
    for (auto _ : state) {
        inventory.Tab()->GetGrid()->ItemAllSetting(nullptr);
        plat::core::PoolManager::drain();
    }
}
BENCHMARK(BM_BagGridAlone)->Unit(benchmark::kMicrosecond);

// The bound: the same refresh written plainly over plain records and engine nodes (plain_slots.h). The
// 14 worn slots: each slot control takes its own copy of the worn item and shows it; the bag grid: the
// carried items walked in slot order from a map by slot as the grid keeps them, each shown on the next
// of the 144 icons (its slot key as the icon's tag, its new mark from the new ids), the icons past the
// last hidden; and the count label's "carried/open" written.
void BM_PlainSlotNodes(benchmark::State& state) {
    Inventory inventory;
    CContainer* container = inventory.Player().GetContainer();
    benchslots::Table table;
    table.level = inventory.Player().GetLevel(), table.race = inventory.Player().GetRace();
    std::vector<std::unique_ptr<benchslots::Item>> owned;
    std::map<int, benchslots::Item*> bag;
    for (int slot = 0; slot < kBagSlots; ++slot)
        if (CItem* item = container->GetInventory()->GetItemAt(slot)) {
            benchslots::Take(table, *item);
            owned.push_back(benchslots::Copy(*item, false));
            bag[slot] = owned.back().get();
        }
    std::vector<benchslots::Item*> worn;
    for (int slot : kWornSlots) {
        CItem* item = container->GetEquipment()->GetItemAt(slot);
        if (item) benchslots::Take(table, *item), owned.push_back(benchslots::Copy(*item, true));
        worn.push_back(item ? owned.back().get() : nullptr);
    }
    std::vector<benchslots::Item> shownWorn(worn.size());
    benchslots::Slots wornSlots(worn.size()), grid(kBagSlots);
    plat::scene::Label* count = plat::scene::Label::createWithTTF("", "font/font1.ttf", 16);
    count->retain();
    const std::vector<unsigned> newIds;
    for (auto _ : state) {
        for (size_t k = 0; k < worn.size(); ++k) {
            if (worn[k]) shownWorn[k] = *worn[k];
            wornSlots[k].Show(worn[k] ? &shownWorn[k] : nullptr, table, false);
        }
        size_t position = 0;
        for (const auto& [key, item] : bag) {
            if (position >= grid.size()) break;
            benchslots::Slot& slot = grid[position++];
            slot.Icon()->setTag(key);
            const bool fresh = std::find(newIds.begin(), newIds.end(), item->id) != newIds.end();
            slot.Show(item, table, fresh);
        }
        for (; position < grid.size(); ++position) grid[position].Icon()->setVisible(false);
        count->setString(std::to_string(bag.size()) + "/" + std::to_string(kBagSlots));
        benchmark::DoNotOptimize(grid.data());
        plat::core::PoolManager::drain(); // as the frame loop does
    }
    count->release();
}
BENCHMARK(BM_PlainSlotNodes)->Unit(benchmark::kMicrosecond);

} // namespace
