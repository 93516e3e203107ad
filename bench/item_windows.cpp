// The equipment tab's full refresh beside a plain bound:
// - `CTabCharacterEquip::ItemAllSetting` as every item message calls it: the 14 worn slot controls of
//   the two slot windows and the 144-slot bag grid redrawn from the player's containers
//   (`BM_EquipTabItemAllSetting`) - goal: at most twice the bound;
// - the bound sets the same 158 slot nodes directly, without the windows' code: each one's icon texture
//   (from the texture cache), count label, lock mark and new mark (`BM_PlainSlotNodes`).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "plain_slots.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item/use/ItemControl.h"
#include "item/windows/CharacterInven.h"
#include "platform/core/ref.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/ItemWindowLayouts.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "world/User2D.h"

namespace {

namespace items = umbtest::items;
constexpr int kBagSlots = 144;
constexpr int kWornSlots[14] = {0, 1, 2, 4, 5, 7, 8, 13, 15, 21, 17, 18, 19, 20};
constexpr int kNodes = kBagSlots + 14;

// The run's folder (item table, layouts, item view pictures, fonts), the player wearing 14 items and
// carrying 144, and the equipment tab and slot windows built over them.
class Inventory {
public:
    Inventory() {
        m_folder.Write("configure/propitem.dat", items::BuildTable());
        for (const auto& [name, bytes] : umbtest::ItemViewImages()) m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::ItemWindowImages()) m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::CharacterInvenLayouts())) m_folder.Write(name, bytes);
        m_folder.Use();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CContainer* container = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        container->GetInventory()->SetPackSize(kBagSlots);
        container->GetInventory()->SetPackCount(kBagSlots);
        container->GetEquipment()->SetPackCount(container->GetEquipment()->GetPackSize());
        m_player.ApplyActiveObj();
        unsigned id = 1000;
        const int kinds[] = {items::kPotion, items::kSword, items::kGem, items::kRing};
        for (int slot = 0; slot < kBagSlots; ++slot) {
            CItem item(kinds[slot % 4]);
            item.SetId(id++);
            item.SetItemNum(slot % 4 == 0 || slot % 4 == 2 ? 1 + slot % 17 : 1);
            container->GetInventory()->SetItemAt(slot, &item);
        }
        for (int slot : kWornSlots) {
            CItem item(slot == 15 ? items::kSword : items::kRing);
            item.SetId(id++);
            item.SetItemNum(1);
            container->GetEquipment()->SetItemAt(slot, &item);
        }
        m_window = plat::scene::Node::create();
        m_window->retain();
        m_slots = CFrameLayer::CreateByClassName("CWndCharacterEquipSlot");
        if (m_slots) m_slots->InitializeFrame(m_window, false, nullptr);
        m_tab = dynamic_cast<CTabCharacterEquip*>(CFrameLayer::CreateByClassName("CTabCharacterEquip"));
        if (m_tab) m_tab->InitializeFrame(m_window, false, nullptr);
    }
    ~Inventory() {
        if (m_tab) m_tab->release();
        if (m_slots) m_slots->release();
        m_window->release();
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
    }
    CTabCharacterEquip* Tab() const { return m_tab; }
    CUser2D& Player() { return m_player; }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_window = nullptr;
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
