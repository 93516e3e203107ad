// The tutorial guide's trigger test beside plain code doing the same: 255 forced guides, each testing an
// item count over the player's 144-slot bag and equipment (the four item kinds of the bag in turn, each
// asking for more than the bag holds, so that every guide is tested and none starts), through
// CGuideManager::OnUpdate; beside a loop over plain structs that sums the same counts over a plain array
// of the same slots. Goal: at most 2 times the plain loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "item_player.h"
#include "quest/guide/GuideManager.h"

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

struct PlainSlot {
    int index;
    int count;
};
struct PlainGuide {
    int level;
    int item;
    int count;
};

void BM_PlainItemSums255(benchmark::State& state) {
    std::vector<PlainSlot> slots;
    for (int slot = 0; slot < kBagSlots; ++slot)
        slots.push_back({kItems[slot % 4], slot % 4 == 0 || slot % 4 == 2 ? 1 + slot % 17 : 1});
    slots.push_back({umbtest::items::kSword, 1});
    std::vector<PlainGuide> guides;
    for (int id = 0; id < kGuides; ++id) guides.push_back({1, kItems[id % 4], 5000});
    const int level = 30;
    for (auto _ : state) {
        int taken = -1;
        for (size_t g = 0; g < guides.size(); ++g) {
            const PlainGuide& guide = guides[g];
            if (level < guide.level) continue;
            int sum = 0;
            for (const PlainSlot& slot : slots)
                if (slot.index == guide.item) sum += slot.count;
            if (sum >= guide.count) {
                taken = static_cast<int>(g);
                break;
            }
        }
        benchmark::DoNotOptimize(taken);
    }
}

BENCHMARK(BM_GuideTrigger255);
BENCHMARK(BM_PlainItemSums255);

} // namespace
