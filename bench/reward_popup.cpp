// The reward popup filled with what a large server reward names, beside a plain bound:
// - `CWndRewardPopup::SetReward` with 255 held items (looked up among the player's items by id) and 255
//   items by table index, the row widened, its slot controls made, filled and laid out
//   (`BM_RewardPopup255x255`) - goal: at most twice the bound;
// - the bound makes the same 510 slot controls directly on a plain layer: per held item the lookup,
//   a slot made by the factory, the item copied in with its icon and the reward's count; per index a
//   slot with the index's icon and count (`BM_PlainRewardSlots510`).
#include <benchmark/benchmark.h>

#include <vector>

#include "data/PropItem.h"
#include "event/WndRewardPopup.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item/use/ItemControl.h"
#include "platform/core/ref.h"
#include "platform/scene/layer.h"
#include "platform/scene/node.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/RewardLayouts.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/FactoryControl.h"
#include "world/User2D.h"

namespace {

namespace items = umbtest::items;
constexpr int kEntries = 255;

class Rewarded {
public:
    Rewarded() {
        m_folder.Write("configure/propitem.dat", items::BuildTable());
        for (const auto& [name, bytes] : umbtest::ItemViewImages()) m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::RewardLayouts())) m_folder.Write(name, bytes);
        m_folder.Use();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CBag* bag = m_player.GetContainer()->GetInventory();
        bag->SetPackSize(kEntries);
        for (int n = 0; n < kEntries; ++n) {
            CItem potion(items::kPotion);
            potion.SetItemNum(40);
            potion.SetId(static_cast<unsigned>(1000 + n));
            bag->AddItem(&potion, n, 0);
        }
        m_player.GetContainer()->AddAllItemId();
        m_player.ApplyActiveObj();
        for (int n = 0; n < kEntries; ++n) {
            m_ids.emplace_back(1000 + n, 3);
            m_indexes.push_back({items::kGem, 2, n % 2 == 0, 0});
        }
        m_parent = plat::scene::Node::create();
        m_parent->retain();
        m_popup = dynamic_cast<CWndRewardPopup*>(CFrameLayer::CreateByClassName("CWndRewardPopup"));
        if (m_popup) m_popup->InitializeFrame(m_parent, false, nullptr);
    }
    ~Rewarded() {
        if (m_popup) m_popup->release();
        m_parent->release();
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
    }
    CWndRewardPopup* Popup() const { return m_popup; }
    CUser2D& Player() { return m_player; }
    std::vector<ITEM_ID> m_ids;
    std::vector<ITEM_INDEX> m_indexes;

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    CWndRewardPopup* m_popup = nullptr;
};

void BM_RewardPopup255x255(benchmark::State& state) {
    Rewarded rewarded;
    CWndRewardPopup* popup = rewarded.Popup();
    if (!popup) {
        state.SkipWithError("the reward popup was not built");
        return;
    }
    for (auto _ : state) {
        popup->SetReward(&rewarded.m_ids, &rewarded.m_indexes, 0, 0, 0, 0, 0, 0, 0, 0, true);
        plat::core::PoolManager::drain(); // as the frame loop does
    }
    state.counters["slots"] = static_cast<double>(rewarded.m_ids.size() + rewarded.m_indexes.size());
}
BENCHMARK(BM_RewardPopup255x255)->Unit(benchmark::kMillisecond);

void BM_PlainRewardSlots510(benchmark::State& state) {
    Rewarded rewarded;
    if (!rewarded.Popup()) {
        state.SkipWithError("the reward popup was not built");
        return;
    }
    plat::scene::Layer* row = plat::scene::Layer::create();
    row->retain();
    int made = 0;
    for (auto _ : state) {
        row->removeAllChildren();
        made = 0;
        int number = 0;
        for (const ITEM_ID& entry : rewarded.m_ids) {
            CItem* item = rewarded.Player().GetItem(static_cast<unsigned long>(entry.m_nId));
            if (!item) continue;
            CItemControl* slot = CFactoryControl::MakeItemControl(rewarded.Popup(), plat::core::Vec2(0, 0), number++, nullptr,
                                                                  plat::core::Vec2(0, 0), "ui_item_default_slot.png", 0);
            if (!slot) continue;
            slot->SetItem(item, true, true, false, false, false);
            slot->SetItemNum(entry.m_nCount);
            row->addChild(slot);
            ++made;
        }
        for (const ITEM_INDEX& entry : rewarded.m_indexes) {
            CItemControl* slot = CFactoryControl::MakeItemControl(rewarded.Popup(), plat::core::Vec2(0, 0), number++, nullptr,
                                                                  plat::core::Vec2(0, 0), "ui_item_default_slot.png", 0);
            if (!slot) continue;
            slot->SetItem(entry.m_nIndex, entry.m_nCount, true, true, false, entry.m_bBound, entry.m_nExtra);
            row->addChild(slot);
            ++made;
        }
        plat::core::PoolManager::drain();
    }
    row->release();
    state.counters["slots"] = made;
}
BENCHMARK(BM_PlainRewardSlots510)->Unit(benchmark::kMillisecond);

} // namespace
