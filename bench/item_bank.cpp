// The bank window's refresh beside a plain bound:
// - `CWndItemBank::UpdateStatus` as the item messages call it: the 144 bag items packed into the
//   inventory grid and its slots redrawn, and the 72 bank slots refreshed from the bank
//   (`BM_BankUpdateStatus`) - goal: at most twice the bound;
// - the bound does the same packing by hand and sets the same 216 slot nodes directly: each one's icon
//   texture (from the texture cache), count label, lock mark and new mark (`BM_PlainBankSlotNodes`).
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
#include "item/windows/ItemBank.h"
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
constexpr int kBagSlots = 144, kBankSlots = 72, kNodes = kBagSlots + kBankSlots;

// The run's folder, the player with a full bag of 144 and a full bank of 72, and the bank window built
// over them.
class Bank {
public:
    Bank() {
        m_folder.Write("configure/propitem.dat", items::BuildTable());
        for (const auto& [name, bytes] : umbtest::ItemViewImages()) m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::ItemWindowImages()) m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::ItemPopupLayouts())) m_folder.Write(name, bytes);
        m_folder.Use();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CContainer* container = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        container->GetInventory()->SetPackSize(kBagSlots);
        container->GetInventory()->SetPackCount(kBagSlots);
        container->GetBank()->SetPackSize(kBankSlots);
        container->GetBank()->SetPackCount(kBankSlots);
        m_player.ApplyActiveObj();
        unsigned id = 1000;
        const int kinds[] = {items::kPotion, items::kSword, items::kGem, items::kRing};
        for (int pack : {static_cast<int>(CContainer::kInventory), static_cast<int>(CContainer::kBank)})
            for (int slot = 0; slot < (pack == CContainer::kBank ? kBankSlots : kBagSlots); ++slot) {
                CItem item(kinds[slot % 4]);
                item.SetId(id++);
                item.SetItemNum(slot % 4 == 0 || slot % 4 == 2 ? 1 + slot % 17 : 1);
                container->GetBag(pack)->SetItemAt(slot, &item);
            }
        m_window = plat::scene::Node::create();
        m_window->retain();
        m_bank = dynamic_cast<CWndItemBank*>(CFrameLayer::CreateByClassName("CWndItemBank"));
        if (m_bank) m_bank->InitializeFrame(m_window, false, nullptr);
    }
    ~Bank() {
        if (m_bank) m_bank->release();
        m_window->release();
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
    }
    CWndItemBank* Window() const { return m_bank; }
    CUser2D& Player() { return m_player; }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_window = nullptr;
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
