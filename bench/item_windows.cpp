// The equipment tab's full refresh beside a plain bound:
// - `CTabCharacterEquip::ItemAllSetting` as every item message calls it: the 14 worn slot controls of
//   the two slot windows and the 144-slot bag grid redrawn from the player's containers
//   (`BM_EquipTabItemAllSetting`) - goal: at most twice the bound;
// - the bound sets the same 158 slot nodes directly, without the windows' code: each one's icon texture
//   (from the texture cache), count label, lock mark and new mark (`BM_PlainSlotNodes`).
#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "item_player.h"
#include "plain_slots.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item/use/ItemControl.h"
#include "item/windows/CharacterInven.h"
#include "platform/core/ref.h"
#include "support/ItemWindowLayouts.h"
#include "world/User2D.h"

namespace {

constexpr int kBagSlots = 144;
constexpr int kWornSlots[14] = {0, 1, 2, 4, 5, 7, 8, 13, 15, 21, 17, 18, 19, 20};
constexpr int kNodes = kBagSlots + 14;

// The player wearing 14 items and carrying 144, and the equipment tab and slot windows built over them.
class Inventory {
public:
    Inventory() : m_run(umbtest::CharacterInvenLayouts(), kBagSlots, 0, std::vector<int>(std::begin(kWornSlots), std::end(kWornSlots))) {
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

// The same 158 slots as plain engine nodes: an icon sprite with a count label, a lock mark and a new
// mark, each set from the player's items.
void BM_PlainSlotNodes(benchmark::State& state) {
    Inventory inventory;
    PlainSlots slots(kNodes);
    CContainer* container = inventory.Player().GetContainer();
    std::vector<CItem*> shown;
    for (int slot = 0; slot < kBagSlots; ++slot) shown.push_back(container->GetInventory()->GetItemAt(slot));
    for (int slot : kWornSlots) shown.push_back(container->GetEquipment()->GetItemAt(slot));
    for (auto _ : state) {
        for (int n = 0; n < kNodes; ++n) slots.Set(static_cast<size_t>(n), shown[static_cast<size_t>(n)]);
        benchmark::DoNotOptimize(slots.data());
    }
}
BENCHMARK(BM_PlainSlotNodes)->Unit(benchmark::kMicrosecond);

} // namespace
