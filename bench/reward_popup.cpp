// The reward popup filled with what a large server reward names, beside a plain bound:
// - `CWndRewardPopup::SetReward` with 255 held items (looked up among the player's items by id) and 255
//   items by table index, the row widened, its slot controls filled and laid out: the popup shows each
//   fill on its slots of the fill before and makes only those it lacks, here all of them at the first
//   fill (`BM_RewardPopup255x255`) - goal: at most twice the bound;
// - the bound makes the same 510 slots plainly on a plain layer over plain item records and engine
//   nodes: per held item the lookup by id, a slot made, the item copied in and shown with the reward's
//   count; per index a slot with the index's item and count; the slots laid out
//   (`BM_PlainRewardSlots510`). It makes its 510 slots anew on every fill, where the popup fills its
//   own again.
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "data/PropItem.h"
#include "event/WndRewardPopup.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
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

#include "plain_slots.h"

namespace {

namespace items = umbtest::items;
constexpr int kEntries = 255;

class Rewarded {
public:
    Rewarded() {
        m_folder.Write("configure/propitem.dat", items::BuildTable());
        for (const auto& [name, bytes] : umbtest::ItemViewImages()) m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::RewardLayouts()))
            m_folder.Write(name, bytes);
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

// The bound: the same row made plainly over plain records and engine nodes (plain_slots.h). The
// slots of the last row taken off the row's layer; per held item the item found by id in a hash map of
// the player's plain items, a slot made (its frame picture and its icon) and the item shown on it with
// the reward's count; per index a plain item made of the index and count and shown on a slot made the
// same way; the slots laid out side by side around the row's middle.
void BM_PlainRewardSlots510(benchmark::State& state) {
    Rewarded rewarded;
    if (!rewarded.Popup()) {
        state.SkipWithError("the reward popup was not built");
        return;
    }
    benchslots::Table table;
    table.level = rewarded.Player().GetLevel(), table.race = rewarded.Player().GetRace();
    std::unordered_map<unsigned long, std::unique_ptr<benchslots::Item>> held;
    for (const ITEM_ID& entry : rewarded.m_ids)
        if (CItem* item = rewarded.Player().GetItem(static_cast<unsigned long>(entry.m_nId))) {
            benchslots::Take(table, *item);
            held[static_cast<unsigned long>(entry.m_nId)] = benchslots::Copy(*item, false);
        }
    for (const ITEM_INDEX& entry : rewarded.m_indexes) benchslots::Take(table, CItem(entry.m_nIndex));
    struct ShownSlot {
        plat::scene::Sprite* frame{};
        std::unique_ptr<benchslots::Slot> slot;
        benchslots::Item item;
    };
    plat::scene::Layer* row = plat::scene::Layer::create();
    row->retain();
    row->setContentSize(plat::core::Size(800, 200));
    plat::gfx::Texture2D* frameTexture =
        plat::gfx::TextureCache::getInstance()->addImage(table.folder + "ui_item_default_slot.png");
    std::vector<ShownSlot> slots;
    int made = 0;
    auto makeSlot = [&]() -> ShownSlot& {
        ShownSlot& shown = slots.emplace_back();
        shown.frame =
            frameTexture ? plat::scene::Sprite::createWithTexture(frameTexture) : plat::scene::Sprite::create();
        shown.slot = std::make_unique<benchslots::Slot>();
        shown.frame->addChild(shown.slot->Icon());
        row->addChild(shown.frame);
        ++made;
        return shown;
    };
    for (auto _ : state) {
        for (ShownSlot& shown : slots) shown.frame->removeFromParent();
        slots.clear();
        slots.reserve(rewarded.m_ids.size() + rewarded.m_indexes.size());
        made = 0;
        for (const ITEM_ID& entry : rewarded.m_ids) {
            const auto found = held.find(static_cast<unsigned long>(entry.m_nId));
            if (found == held.end()) continue;
            ShownSlot& shown = makeSlot();
            shown.item = *found->second;
            shown.item.count = entry.m_nCount;
            shown.slot->Show(&shown.item, table, false);
        }
        for (const ITEM_INDEX& entry : rewarded.m_indexes) {
            ShownSlot& shown = makeSlot();
            shown.item = benchslots::Item{};
            shown.item.index = entry.m_nIndex, shown.item.count = entry.m_nCount;
            shown.slot->Show(&shown.item, table, false);
        }
        // Side by side, the row's middle between the first and the last.
        const float gap = 10, width = 88;
        float x = row->getContentSize().width / 2 - (static_cast<float>(slots.size()) * (width + gap) - gap) / 2;
        for (ShownSlot& shown : slots) {
            shown.frame->setPosition(plat::core::Vec2(x, row->getContentSize().height / 2 - 42));
            x += width + gap;
        }
        plat::core::PoolManager::drain();
    }
    for (ShownSlot& shown : slots) shown.frame->removeFromParent();
    slots.clear();
    row->release();
    state.counters["slots"] = made;
}
BENCHMARK(BM_PlainRewardSlots510)->Unit(benchmark::kMillisecond);

} // namespace
