// The bag grid beside plain bounds:
// - a full 144-slot inventory message (548): the handler reads the pack into the player's container and
//   the grid redraws its 144 icons (list re-read, counts, borders, icon images set) - goal: at most twice
//   the bound, under 0.5 ms; beside the same message read plainly and the same 144 slots redrawn as
//   plain engine slot nodes (`BM_PlainBagMessageAndGrid`);
// - the same 140 items shown again unchanged: no icon image is rebuilt (counter `icons_rebuilt`, goal
//   0) - goal: at most twice the bound, under 80 us; beside the same slots told their unchanged items
//   again plainly (`BM_PlainUnchangedSlots`);
// - the per-frame cool-time pass over 140 idle icons - goal: at most twice the bound, under 250 ns;
//   beside the cooling groups gathered plainly and the same walk over plain slots testing each
//   record's group against them (`BM_PlainIdleCoolGroups`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/CoolTime.h"
#include "core/Ar.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/node.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/UiBenchFolder.h"
#include "world/User2D.h"

#include "plain_items.h"
#include "plain_slots.h"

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

// The bounds' side: the table records of the items the grid lists and the viewer, the grid's 144 slots
// as plain slot nodes, the bag as plain items, the cool times by group.
struct PlainBag {
    benchslots::Table table;
    benchslots::Slots slots{kSlots};
    std::unordered_map<int, int> kinds;
    std::vector<std::unique_ptr<benchplain::PlainItem>> bag;
    int open = 0;
    std::unordered_map<uint32_t, benchplain::PlainItem*> ids;
    std::vector<benchslots::Item> shown = std::vector<benchslots::Item>(kSlots);
    std::unordered_map<int, double> coolEnds; // by group
    std::vector<int> groups;                  // by record index

    explicit PlainBag(Bag& from) {
        for (const auto& [key, item] : from.Grid()->GetBagMap())
            if (item && item->GetProp()) {
                benchslots::Take(table, *item);
                kinds[item->GetIndex()] = item->GetProp()->itemKind;
            }
        table.level = from.Player().GetLevel();
        coolEnds[77] = plat::core::Clock::steadySeconds() + 5.0;
    }
    // The message read into the bag: its kind and time, the bag's id and its pack form.
    void Read(const std::string& message) {
        ids.clear();
        benchplain::PackReader reader{benchplain::Reader(message.data(), message.size()), kinds, ids};
        reader.in.Take<uint8_t>();
        reader.in.Take<float>();
        reader.in.Take<uint32_t>();
        reader.Pack(bag, &open);
    }
    // Every slot told what it shows: the bag's item there, or none.
    void ShowAll(bool forget) {
        for (size_t n = 0; n < slots.size(); ++n) {
            const benchplain::PlainItem* item = n < bag.size() ? bag[n].get() : nullptr;
            benchslots::Item* plain = nullptr;
            if (item && item->id != 0) {
                plain = &shown[n];
                plain->index = item->index, plain->count = item->count, plain->id = item->id;
                plain->lock = item->lock, plain->enhance = item->level;
            }
            if (forget) slots[n].ForgetPictures();
            slots[n].Show(plain, table, false);
        }
    }
};

// The bound of the message and the grid: the same message read plainly into plain items, their ids
// registered, then every one of the 144 slots told its item anew with its pictures made again.
void BM_PlainBagMessageAndGrid(benchmark::State& state) {
    Bag bag;
    PlainBag plain(bag);
    for (auto _ : state) {
        plain.Read(bag.Message());
        plain.ShowAll(true);
        benchmark::DoNotOptimize(plain.slots.data());
        plat::core::PoolManager::drain();
    }
    if (plain.ids.size() != static_cast<size_t>(kListed)) state.SkipWithError("the bound did not read the 140 items");
}
BENCHMARK(BM_PlainBagMessageAndGrid)->Unit(benchmark::kMicrosecond);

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

// The bound of the unchanged items: the same slots told their unchanged items again, plainly: each
// record looked up, no picture made, every mark told what it shows.
void BM_PlainUnchangedSlots(benchmark::State& state) {
    Bag bag;
    PlainBag plain(bag);
    plain.Read(bag.Message());
    plain.ShowAll(false);
    for (auto _ : state) {
        plain.ShowAll(false);
        benchmark::DoNotOptimize(plain.slots.data());
    }
}
BENCHMARK(BM_PlainUnchangedSlots)->Unit(benchmark::kMicrosecond);

void BM_IdleCoolTimePass(benchmark::State& state) {
    Bag bag;
    CCoolTime::GetInstance()->SetTimer(77, 5.0f); // a group that no listed item belongs to
    for (auto _ : state) bag.Grid()->OnUpdateCoolTime(1.0f / 30);
}
BENCHMARK(BM_IdleCoolTimePass)->Unit(benchmark::kMicrosecond);

// The bound of the idle pass: the groups cooling now gathered from plain records of their end times
// against the clock, read once; then per shown slot its item's record (a pointer kept beside the slot,
// as an item keeps its record's) read for its group, tested against them, and a cooling slot's icon
// visibility read. Group 77 runs,
// so every slot is tested; none belongs to it, nothing is drawn.
void BM_PlainIdleCoolGroups(benchmark::State& state) {
    Bag bag;
    PlainBag plain(bag);
    plain.Read(bag.Message());
    plain.ShowAll(false);
    struct Record {
        int group;
    };
    std::unordered_map<int, Record> records; // by record index
    for (const auto& [key, item] : bag.Grid()->GetBagMap())
        if (item && item->GetProp()) records[item->GetIndex()] = {item->GetProp()->itemKind2};
    std::vector<const Record*> slotRecord(plain.slots.size(), nullptr);
    for (size_t n = 0; n < plain.slots.size() && n < plain.bag.size(); ++n)
        if (const benchplain::PlainItem* item = plain.bag[n].get(); item && item->id != 0)
            if (const auto record = records.find(item->index); record != records.end()) slotRecord[n] = &record->second;
    std::vector<int> cooling;
    int drawn = 0;
    for (auto _ : state) {
        const double now = plat::core::Clock::steadySeconds();
        cooling.clear();
        for (const auto& [group, end] : plain.coolEnds)
            if (end > now) cooling.push_back(group);
        drawn = 0;
        for (size_t n = 0; !cooling.empty() && n < plain.slots.size(); ++n) {
            const benchplain::PlainItem* item = n < plain.bag.size() ? plain.bag[n].get() : nullptr;
            const Record* record = slotRecord[n];
            if (!item || item->id == 0 || !record) continue;
            if (std::find(cooling.begin(), cooling.end(), record->group) == cooling.end()) continue;
            if (plain.slots[n].Icon()->isVisible()) ++drawn;
        }
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["cooling"] = drawn;
}
BENCHMARK(BM_PlainIdleCoolGroups)->Unit(benchmark::kMicrosecond);

} // namespace
