// The enhance window's grid rebuild, as every tab switch and every whole-inventory refresh runs it,
// beside a plain bound:
// - `CWndEnhance::CreateBagItem` then `MakeInventoryAddress` of the strengthening tab over 300 items (20
//   worn, 280 carried: 13 pages of 24 slots), as an item message runs them: the page count stays, so the
//   grid keeps its slot nodes and places the items again (`BM_EnhanceGridRebuild`) - goal: at most twice
//   the bound;
// - the bound walks the same `CItem` records with the same block, kind and gem-slot tests, fills a vector
//   of the same item pointers and makes the same 312 slot nodes (a frame and an icon each) through the
//   engine (`BM_PlainGridRebuild`).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "data/PropItem.h"
#include "data/PropItemBlock.h"
#include "data/features/PropGem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item/enhance/WndEnhance.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "support/EnhanceLayouts.h"
#include "support/ImageFixtures.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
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
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::EnhanceLayouts())) m_folder.Write(name, bytes);
        m_folder.Use();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CContainer* container = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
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

void BM_PlainGridRebuild(benchmark::State& state) {
    Packs packs;
    CContainer* container = packs.Player().GetContainer();
    CPropItemBlock* blocks = CPropItemBlock::GetInstance();
    CPropGem* gems = CPropGem::GetInstance();
    plat::scene::Node* root = plat::scene::Node::create();
    root->retain();
    std::vector<CItem*> listed;
    for (auto _ : state) {
        listed.clear();
        for (CBag* bag : {container->GetEquipment(), container->GetInventory()})
            for (int slot = 0; slot < bag->GetPackSize(); ++slot) {
                CItem* item = bag->GetItemAt(slot);
                const PropItem* prop = item ? item->GetProp() : nullptr;
                if (!prop) continue;
                if (blocks && blocks->IsBlock(item->GetIndex(), prop->itemKind2, true, false, false, false)) continue;
                const bool socketed = item->IsGem() || (gems && gems->GetMaxSlotNum(prop->itemKind, prop->grade) > 0);
                benchmark::DoNotOptimize(socketed);
                benchmark::DoNotOptimize(item->IsWeaponAndArmorAndAccAndAssistant());
                listed.push_back(item);
            }
        root->removeAllChildren();
        for (int n = 0; n < kSlots; ++n) {
            plat::scene::Sprite* frame = plat::scene::Sprite::create();
            plat::scene::Sprite* icon = plat::scene::Sprite::create();
            frame->addChild(icon);
            root->addChild(frame);
        }
        benchmark::DoNotOptimize(listed.data());
        plat::core::PoolManager::drain();
    }
    root->release();
    state.SetItemsProcessed(state.iterations() * (kWorn + kCarried));
}
BENCHMARK(BM_PlainGridRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
