// The bank window's refresh beside a plain bound:
// - `CWndItemBank::UpdateStatus` as the item messages call it: the 144 bag items packed into the
//   inventory grid and its slots redrawn, and the 72 bank slots refreshed from the bank
//   (`BM_BankUpdateStatus`) - goal: at most twice the bound;
// - the bound does the same packing by hand and sets the same 216 slot nodes directly: each one's icon
//   texture (from the texture cache), count label, lock mark and new mark (`BM_PlainBankSlotNodes`).
#include <benchmark/benchmark.h>

#include <vector>

#include "item_player.h"
#include "plain_slots.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item/windows/ItemBank.h"
#include "platform/core/ref.h"
#include "support/ItemWindowLayouts.h"
#include "world/User2D.h"

namespace {

constexpr int kBagSlots = 144, kBankSlots = 72, kNodes = kBagSlots + kBankSlots;

// The player with a full bag of 144 and a full bank of 72, and the bank window built over them.
class Bank {
public:
    Bank() : m_run(umbtest::ItemPopupLayouts(), kBagSlots, kBankSlots, {}) { m_bank = m_run.Build<CWndItemBank>("CWndItemBank"); }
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

// The same work as plain engine nodes: the bag's items packed by hand, then 216 slots (an icon sprite
// with a count label, a lock mark and a new mark) set from the packed bag and the bank.
void BM_PlainBankSlotNodes(benchmark::State& state) {
    Bank bank;
    PlainSlots slots(kNodes);
    CContainer* container = bank.Player().GetContainer();
    std::vector<CItem*> shown;
    shown.reserve(kNodes);
    for (auto _ : state) {
        shown.clear();
        CBag* bag = container->GetInventory();
        for (int slot = 0; slot < bag->GetPackCount(); ++slot)
            if (CItem* item = bag->GetItemAt(slot); item && !item->IsEmpty()) shown.push_back(item);
        for (int slot = 0; slot < kBankSlots; ++slot) shown.push_back(container->GetBank()->GetItemAt(slot));
        for (size_t n = 0; n < shown.size() && n < slots.size(); ++n) slots.Set(n, shown[n]);
        benchmark::DoNotOptimize(slots.data());
    }
}
BENCHMARK(BM_PlainBankSlotNodes)->Unit(benchmark::kMicrosecond);

} // namespace
