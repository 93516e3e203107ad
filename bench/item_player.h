#pragma once
// The item windows' benchmarks' run: a folder of the item table, the item view pictures and the window
// layouts asked for, and the active player carrying a full bag (potions, swords, gems and rings in turn,
// the stackable ones in counts 1 to 17), a full bank of the same and wearing rings and a sword.
#include <vector>

#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/core/ref.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/ItemWindowLayouts.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"

class ItemBenchPlayer {
public:
    ItemBenchPlayer(const std::vector<umbtest::UiWindow>& layouts, int bagSlots, int bankSlots,
                    const std::vector<int>& wornSlots) {
        namespace items = umbtest::items;
        m_folder.Write("configure/propitem.dat", items::BuildTable());
        for (const auto& [name, bytes] : umbtest::ItemViewImages()) m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::ItemWindowImages()) m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(layouts)) m_folder.Write(name, bytes);
        m_folder.Use();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CContainer* container = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n)
            container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        const std::pair<int, int> packs[] = {{CContainer::kInventory, bagSlots}, {CContainer::kBank, bankSlots}};
        for (const auto& [pack, slots] : packs) {
            if (slots <= 0) continue;
            container->GetBag(pack)->SetPackSize(slots);
            container->GetBag(pack)->SetPackCount(slots);
        }
        container->GetEquipment()->SetPackCount(container->GetEquipment()->GetPackSize());
        m_player.ApplyActiveObj();
        const int kinds[] = {items::kPotion, items::kSword, items::kGem, items::kRing};
        for (const auto& [pack, slots] : packs) {
            CBag* bag = container->GetBag(pack);
            for (int slot = 0; slot < slots; ++slot) {
                CItem item(kinds[slot % 4]);
                item.SetId(m_nextId++);
                item.SetItemNum(slot % 4 == 0 || slot % 4 == 2 ? 1 + slot % 17 : 1);
                bag->SetItemAt(slot, &item);
            }
        }
        for (int slot : wornSlots) {
            CItem item(slot == 15 ? items::kSword : items::kRing);
            item.SetId(m_nextId++);
            item.SetItemNum(1);
            container->GetEquipment()->SetItemAt(slot, &item);
        }
        m_parent = plat::scene::Node::create();
        m_parent->retain();
    }
    ~ItemBenchPlayer() {
        m_parent->release();
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
    }
    ItemBenchPlayer(const ItemBenchPlayer&) = delete;
    ItemBenchPlayer& operator=(const ItemBenchPlayer&) = delete;

    // A window of the class built under the run's parent node (null when it cannot be made); the
    // caller releases it before the run ends.
    template <class T> T* Build(const char* className) {
        auto* window = dynamic_cast<T*>(CFrameLayer::CreateByClassName(className));
        if (window) window->InitializeFrame(m_parent, false, nullptr);
        return window;
    }
    CUser2D& Player() { return m_player; }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    unsigned m_nextId = 1000;
};
