// The chat model's filing beside plain code doing the same: 10,000 party lines (each also a world line)
// through CChatManager::AddHistory, which files each in its type's list and the world list, newest
// first, dropping the oldest of a full list of 100; beside plain deques of plain records of the same
// fields taking the same copies by push-front and pop-back. Goal: at most 1.5 times the plain lists.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

#include "social/ChatManager.h"

namespace {

constexpr int kLines = 10000;

std::vector<CHAT_ITEM> Lines() {
    std::vector<CHAT_ITEM> lines(kLines);
    for (int i = 0; i < kLines; ++i) {
        CHAT_ITEM& line = lines[static_cast<size_t>(i)];
        line.strPrefix = "[파티]";
        line.strName = "Ann";
        line.strText = " : line number " + std::to_string(i);
        line.nLinkKind = 3;
        line.nChatType = CHAT_PARTY;
    }
    return lines;
}

void BM_ChatAddHistory10000(benchmark::State& state) {
    const std::vector<CHAT_ITEM> lines = Lines();
    CChatManager* chat = CChatManager::GetInstance();
    for (auto _ : state) {
        chat->ClearAllList();
        for (const CHAT_ITEM& line : lines) chat->AddHistory(CHAT_PARTY, line.strName, line);
        benchmark::DoNotOptimize(chat->GetChatList(CHAT_WORLD)->front());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The bound: the same filing written plainly: each line, a record of the same fields and texts, copied
// into its type's list and moved into the world list, each a deque holding the newest first and losing
// its oldest past 100.
struct PlainLine {
    std::string prefix, name, text;
    uint8_t colour[3] = {};
    bool link = false;
    uint64_t object = 0;
    int partyMatch = 0, itemId = 0, itemIndex = 0, linkKind = 0, type = -1;
    bool tower = false, allList = true;
    int zoneText = 0, language = 0;
    bool markup = false;
    int race = 0;
};

void BM_PlainDequeHistory10000(benchmark::State& state) {
    std::vector<PlainLine> lines(kLines);
    for (int i = 0; i < kLines; ++i) {
        PlainLine& line = lines[static_cast<size_t>(i)];
        line.prefix = "[파티]", line.name = "Ann", line.text = " : line number " + std::to_string(i);
        line.linkKind = 3, line.type = CHAT_PARTY;
    }
    std::deque<PlainLine> party, world;
    auto file = [](std::deque<PlainLine>& list, PlainLine&& line) {
        if (list.size() >= 100) list.pop_back();
        list.push_front(std::move(line));
    };
    for (auto _ : state) {
        party.clear();
        world.clear();
        for (const PlainLine& line : lines) {
            PlainLine copy = line; // the line as it is handed in
            file(party, PlainLine(copy));
            file(world, std::move(copy));
        }
        benchmark::DoNotOptimize(world.front());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_ChatAddHistory10000);
BENCHMARK(BM_PlainDequeHistory10000);

} // namespace
