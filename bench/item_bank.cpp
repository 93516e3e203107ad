// The bank window's refresh beside a plain bound:
// - `CWndItemBank::UpdateStatus` as the item messages call it: the 144 bag items packed into the
//   inventory grid and its slots redrawn, and the 72 bank slots refreshed from the bank
//   (`BM_BankUpdateStatus`) - goal: at most twice the bound;
// - the bound does the same packing and refresh written plainly over plain item records and engine
//   nodes: each slot's pictures, count, borders, marks and badges told what they show now
//   (`BM_PlainBankSlotNodes`).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item_player.h"
#include "itemwindows/ItemBank.h"
#include "plain_slots.h"
#include "platform/core/ref.h"
#include "support/ItemWindowLayouts.h"
#include "world/User2D.h"

namespace {

constexpr int kBagSlots = 144, kBankSlots = 72;

// The player with a full bag of 144 and a full bank of 72, and the bank window built over them.
class Bank {
public:
    Bank() : m_run(umbtest::ItemPopupLayouts(), kBagSlots, kBankSlots, {}) {
        m_bank = m_run.Build<CWndItemBank>("CWndItemBank");
    }
    ~Bank() {
        if (m_bank) m_bank->release();
    }
    CWndItemBank* Window() const { return m_bank; }
    CUser2D& Player() { return m_run.Player(); }

private:
    ItemBenchPlayer m_run;
    CWndItemBank* m_bank = nullptr;
};

void BM_BankUpdateStatus(benchmark::State& state) {
    Bank bank;
    if (!bank.Window() || !bank.Window()->GetInventoryGrid() || !bank.Window()->GetBankGrid()) {
        state.SkipWithError("the bank window was not built");
        return;
    }
    for (auto _ : state) {
        bank.Window()->UpdateStatus();
        plat::core::PoolManager::drain(); // as the frame loop does
    }
}
BENCHMARK(BM_BankUpdateStatus)->Unit(benchmark::kMicrosecond);

// The bound: the same refresh written plainly over plain records and engine nodes (plain_slots.h). The
// bag's items counted and packed (every held item in slot order, as the grid's positions take them) and
// shown on the inventory grid's 144 icons, the icons past the last hidden; the bank's 72 slots rebound
// from the bank, each slot's item shown on its icon; and both "held/open" labels written.
void BM_PlainBankSlotNodes(benchmark::State& state) {
    Bank bank;
    CContainer* container = bank.Player().GetContainer();
    benchslots::Table table;
    table.level = bank.Player().GetLevel(), table.race = bank.Player().GetRace();
    std::vector<std::unique_ptr<benchslots::Item>> owned;
    auto copyBag = [&](CBag* from, int slots) {
        std::vector<benchslots::Item*> bag(static_cast<size_t>(slots), nullptr);
        for (int slot = 0; slot < slots; ++slot)
            if (CItem* item = from->GetItemAt(slot); item && !item->IsEmpty()) {
                benchslots::Take(table, *item);
                owned.push_back(benchslots::Copy(*item, false));
                bag[static_cast<size_t>(slot)] = owned.back().get();
            }
        return bag;
    };
    const std::vector<benchslots::Item*> carried = copyBag(container->GetInventory(), kBagSlots);
    const std::vector<benchslots::Item*> banked = copyBag(container->GetBank(), kBankSlots);
    benchslots::Slots inventory(kBagSlots), bankSlots(kBankSlots);
    std::map<int, benchslots::Item*> bankMap;
    plat::scene::Label* labels[2] = {plat::scene::Label::createWithTTF("", "font/font1.ttf", 16),
                                     plat::scene::Label::createWithTTF("", "font/font1.ttf", 16)};
    for (plat::scene::Label* label : labels) label->retain();
    std::vector<benchslots::Item*> packed;
    packed.reserve(kBagSlots);
    for (auto _ : state) {
        packed.clear();
        for (benchslots::Item* item : carried)
            if (item) packed.push_back(item);
        size_t position = 0;
        for (benchslots::Item* item : packed) {
            benchslots::Slot& slot = inventory[position];
            slot.Icon()->setTag(static_cast<int>(position++));
            slot.Show(item, table, false);
        }
        for (; position < inventory.size(); ++position) inventory[position].Icon()->setVisible(false);
        for (int slot = 0; slot < kBankSlots; ++slot) bankMap[slot] = banked[static_cast<size_t>(slot)];
        position = 0;
        for (const auto& [key, item] : bankMap) {
            if (!item) continue;
            benchslots::Slot& slot = bankSlots[position++];
            slot.Icon()->setTag(key);
            slot.Show(item, table, false);
        }
        for (; position < bankSlots.size(); ++position) bankSlots[position].Icon()->setVisible(false);
        int held = 0;
        for (benchslots::Item* item : banked) held += item != nullptr;
        labels[0]->setString(std::to_string(packed.size()) + "/" + std::to_string(kBagSlots));
        labels[1]->setString(std::to_string(held) + "/" + std::to_string(kBankSlots));
        benchmark::DoNotOptimize(inventory.data());
        plat::core::PoolManager::drain(); // as the frame loop does
    }
    for (plat::scene::Label* label : labels) label->release();
}
BENCHMARK(BM_PlainBankSlotNodes)->Unit(benchmark::kMicrosecond);

} // namespace
