// The tutorial guide's trigger test beside plain code doing the same: 255 forced guides, each testing an
// item count over the player's 144-slot bag and equipment (the four item kinds of the bag in turn, each
// asking for more than the bag holds, so that every guide is tested and none starts), through
// CGuideManager::OnUpdate; beside a plain loop that sums the same counts once from plain items held as the
// containers hold theirs and tests each guide against them. Goal: at most 2 times the plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "guide/GuideManager.h"
#include "item_player.h"

namespace {

constexpr int kGuides = 255;
constexpr int kBagSlots = 144;
const int kItems[] = {umbtest::items::kPotion, umbtest::items::kSword, umbtest::items::kGem, umbtest::items::kRing};

void U8(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v));
}
void U16(std::string& out, unsigned v) {
    U8(out, v & 0xFF);
    U8(out, v >> 8);
}

// u8 sections | u32 offset | u8 guides | the guides, each one step on a window that is never open.
std::string GuideFile() {
    std::string out;
    U8(out, 1);
    U8(out, 5), U8(out, 0), U8(out, 0), U8(out, 0);
    U8(out, kGuides);
    for (int id = 0; id < kGuides; ++id) {
        U16(out, id % 96), U16(out, 1), U16(out, 0), U8(out, 0), U16(out, id);
        U16(out, 0), U16(out, 0), U16(out, 0), U8(out, 0), U8(out, 0);
        U16(out, static_cast<unsigned>(kItems[id % 4])), U16(out, 0), U16(out, 0), U16(out, 5000);
        U8(out, 0), U8(out, 0), U16(out, 0), U8(out, 0);
        out.append(18, '\0');
        U8(out, 50);
        out.append(48, '\0');
        out.append(12, '\0');
        U8(out, 1);
        out.append(1 + 1 + 1 + 4 + 4, '\0');
        U8(out, 0), U16(out, 1200), U8(out, 0), U8(out, 0);
        U8(out, 1), U16(out, 5);
        out.append(24, '\0');
    }
    return out;
}

void BM_GuideTrigger255(benchmark::State& state) {
    ItemBenchPlayer run({}, kBagSlots, 0, {15});
    run.Player().SetLevel(30);
    CGuideManager guides;
    const std::string file = GuideFile();
    guides.LoadBytes(reinterpret_cast<const unsigned char*>(file.data()), file.size(), 1, "bench");
    if (guides.GetGuides().size() != static_cast<size_t>(kGuides)) {
        state.SkipWithError("the guides were not read");
        return;
    }
    for (auto _ : state) {
        guides.OnUpdate(0);
        benchmark::DoNotOptimize(guides.GetId());
    }
    if (guides.GetId() != -1) state.SkipWithError("a guide started");
}

// The bound: the same trigger test written plainly over plain structures. The worn and carried items
// as plain records, each allocated on its own and pointed at from plain slot lists, their kinds from
// a hash map of their table records; per frame the counts of every index, kind and second kind summed
// once into hash maps from the slots, then per guide (not finished, with a level, the player's level in
// its range) the count of the item it names looked up and compared with the count it asks for.
struct PlainItem {
    int index, count;
    unsigned char rest[sizeof(CItem) - 2 * sizeof(int)];
};
struct PlainGuide {
    int id, minLevel, maxLevel, item, count;
};

void BM_PlainItemSums255(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainItem>> owned;
    std::vector<PlainItem*> bag, worn;
    for (int slot = 0; slot < kBagSlots; ++slot) {
        owned.push_back(std::make_unique<PlainItem>(
            PlainItem{kItems[slot % 4], slot % 4 == 0 || slot % 4 == 2 ? 1 + slot % 17 : 1, {}}));
        bag.push_back(owned.back().get());
    }
    owned.push_back(std::make_unique<PlainItem>(PlainItem{umbtest::items::kSword, 1, {}}));
    worn.push_back(owned.back().get());
    std::unordered_map<int, std::pair<int, int>> kinds; // index: (kind, second kind)
    for (int i = 0; i < 4; ++i) kinds[kItems[i]] = {10 + i, 20 + i};
    std::vector<PlainGuide> guides;
    for (int id = 0; id < kGuides; ++id) guides.push_back({id, 1, 0, kItems[id % 4], 5000});
    std::vector<uint8_t> finished(256 / 8, 0);
    const int level = 30;
    std::unordered_map<int, long long> byIndex, byKind, byKind2;
    for (auto _ : state) {
        byIndex.clear(), byKind.clear(), byKind2.clear();
        for (const std::vector<PlainItem*>* slots : {&worn, &bag})
            for (const PlainItem* item : *slots) {
                if (!item) continue;
                byIndex[item->index] += std::max(0, item->count);
                if (const auto kind = kinds.find(item->index); kind != kinds.end()) {
                    byKind[kind->second.first] += item->count;
                    byKind2[kind->second.second] += item->count;
                }
            }
        int taken = -1;
        for (const PlainGuide& guide : guides) {
            if (finished[static_cast<size_t>(guide.id) / 8] >> (guide.id % 8) & 1) continue;
            if (guide.minLevel == 0 || level < guide.minLevel) continue;
            const auto held = byIndex.find(guide.item);
            if ((held == byIndex.end() ? 0 : held->second) >= guide.count) {
                taken = guide.id;
                break;
            }
        }
        benchmark::DoNotOptimize(taken);
    }
}

BENCHMARK(BM_GuideTrigger255);
BENCHMARK(BM_PlainItemSums255);

} // namespace
