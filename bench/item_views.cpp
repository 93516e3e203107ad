// The bag grid beside plain bounds:
// - a full 144-slot inventory message (548): the handler reads the pack into the player's container and
//   the grid redraws its 144 icons (list re-read, counts, borders, icon images set) - goal: under
//   1.5 ms; beside the bare read of the same pack into a bag (`BM_BagMessageReadOnly`);
// - the same 140 items shown again unchanged: no icon image is rebuilt (counter `icons_rebuilt`, goal
//   0) - goal: under 0.3 ms; beside a loop that only reads each item's record (`BM_WalkListedRecords`);
// - the per-frame cool-time pass over 140 idle icons - goal: under 15 us; beside the same walk that
//   only asks the cool times for each record's group (`BM_WalkCoolGroups`).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "combat/CoolTime.h"
#include "core/Ar.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/use/ItemControl.h"
#include "item/use/NetMsgItem.h"
#include "platform/core/ref.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/node.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/UiBenchFolder.h"
#include "world/User2D.h"

namespace {

namespace items = umbtest::items;
constexpr int kSlots = 144;
constexpr int kListed = 140;

// The run's folder (item table, item view pictures, fonts), the player with a full inventory and a
// grid of 6 x 4 x 6 slots over it.
class Bag {
public:
    Bag() {
        m_folder.Write("configure/propitem.dat", items::BuildTable());
        for (const auto& [name, bytes] : umbtest::ItemViewImages()) m_folder.Write(name, bytes);
        m_folder.Write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(1));
        m_folder.Use();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CContainer* container = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n)
            container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        m_player.ApplyActiveObj();
        // The message: every slot open, 140 of them filled with stacks, swords and gems.
        CBag sent;
        sent.SetPackSize(kSlots);
        sent.SetPackCount(kSlots);
        const int kinds[] = {items::kPotion, items::kSword, items::kGem, items::kRing};
        for (int slot = 0; slot < kListed; ++slot) {
            CItem item(kinds[slot % 4]);
            item.SetId(static_cast<unsigned>(1000 + slot));
            item.SetItemNum(slot % 4 == 0 || slot % 4 == 2 ? 1 + slot % 17 : 1);
            sent.SetItemAt(slot, &item);
        }
        CAr form;
        form.PutByte(CContainer::kInventory);
        form.PutFloat(0);
        sent.SerializeClient(form);
        m_message.assign(reinterpret_cast<const char*>(form.GetBuffer()), form.GetOffset());
        m_window = plat::scene::Node::create();
        m_window->retain();
        m_grid = CInventoryControl::create();
        m_window->addChild(m_grid);
        m_grid->SetBag(container->GetInventory());
        m_grid->MakeBagItem(CScrollControl::kDirectionHorizontal, 6, 4, 6, false, false);
        m_grid->SetBagID(CContainer::kInventory);
        Deliver();
        m_grid->UpdateStatus();
    }
    ~Bag() {
        m_window->release();
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
        CCoolTime::DestroyInstance();
    }
    void Deliver() {
        CAr ar(const_cast<char*>(m_message.data()), static_cast<unsigned>(m_message.size()), 1);
        CNetMsgItem::GetInstance()->OnBag(ar, &m_player);
    }
    CInventoryControl* Grid() const { return m_grid; }
    const std::string& Message() const { return m_message; }
    CUser2D& Player() { return m_player; }
    // The serials of the icons' pictures: a rebuilt picture is a new node.
    std::vector<uint64_t> Pictures() const {
        std::vector<uint64_t> serials;
        for (int n = 0; n < kListed; ++n)
            if (plat::scene::Node* image = m_grid->GetItemIcon(n)->getNormalImage()) serials.push_back(image->serial());
        return serials;
    }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    std::string m_message;
    plat::scene::Node* m_window = nullptr;
    CInventoryControl* m_grid = nullptr;
};

void BM_BagMessageAndGrid(benchmark::State& state) {
    Bag bag;
    for (auto _ : state) {
        bag.Deliver();
        // The grid as the equipment tab redraws it after the message, its icon map forgotten so that
        // every icon image is set again.
        bag.Grid()->ClearInventory(false, false);
        bag.Grid()->UpdateStatus();
        benchmark::DoNotOptimize(bag.Grid()->GetBagMap().size());
        plat::core::PoolManager::drain(); // as the frame loop does
    }
}
BENCHMARK(BM_BagMessageAndGrid)->Unit(benchmark::kMicrosecond);

void BM_BagMessageReadOnly(benchmark::State& state) {
    Bag bag;
    for (auto _ : state) {
        CBag read;
        CAr ar(const_cast<char*>(bag.Message().data()), static_cast<unsigned>(bag.Message().size()),
               1);
        ar.GetByte();
        ar.GetFloat();
        read.SerializeClient(ar);
        benchmark::DoNotOptimize(read.GetPackSize());
    }
}
BENCHMARK(BM_BagMessageReadOnly)->Unit(benchmark::kMicrosecond);

void BM_UnchangedIconsAgain(benchmark::State& state) {
    Bag bag;
    const std::vector<uint64_t> before = bag.Pictures();
    for (auto _ : state) {
        bag.Grid()->ItemAllSetting(nullptr);
        benchmark::DoNotOptimize(bag.Grid()->GetIconCount());
    }
    const std::vector<uint64_t> after = bag.Pictures();
    int rebuilt = static_cast<int>(before.size() != after.size());
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) rebuilt += before[i] != after[i] ? 1 : 0;
    state.counters["icons_rebuilt"] = rebuilt;
}
BENCHMARK(BM_UnchangedIconsAgain)->Unit(benchmark::kMicrosecond);

void BM_WalkListedRecords(benchmark::State& state) {
    Bag bag;
    for (auto _ : state) {
        int sum = 0;
        for (const auto& [key, item] : bag.Grid()->GetBagMap())
            if (item && item->GetProp()) sum += item->GetProp()->GetIconNumber() + item->GetItemNum();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkListedRecords)->Unit(benchmark::kMicrosecond);

void BM_IdleCoolTimePass(benchmark::State& state) {
    Bag bag;
    CCoolTime::GetInstance()->SetTimer(77, 5.0f); // a group that no listed item belongs to
    for (auto _ : state) bag.Grid()->OnUpdateCoolTime(1.0f / 30);
}
BENCHMARK(BM_IdleCoolTimePass)->Unit(benchmark::kMicrosecond);

void BM_WalkCoolGroups(benchmark::State& state) {
    Bag bag;
    CCoolTime* cool = CCoolTime::GetInstance();
    cool->SetTimer(77, 5.0f);
    for (auto _ : state) {
        double left = 0;
        for (const auto& [key, item] : bag.Grid()->GetBagMap())
            if (item && item->GetProp()) left += cool->GetRemainingTime(item->GetProp()->itemKind2);
        benchmark::DoNotOptimize(left);
    }
}
BENCHMARK(BM_WalkCoolGroups)->Unit(benchmark::kMicrosecond);

} // namespace
