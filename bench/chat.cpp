// The chat model's filing beside plain code doing the same: 10,000 party lines (each also a world line)
// through CChatManager::AddHistory, which files each in its type's list and the world list, newest
// first, dropping the oldest of a full list of 100; beside per-type std::deque<CHAT_ITEM> lists taking
// the same copies by push-front and pop-back. Goal: at most 1.5 times the plain lists.
#include <benchmark/benchmark.h>

#include <deque>
#include <map>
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

void BM_PlainDequeHistory10000(benchmark::State& state) {
    const std::vector<CHAT_ITEM> lines = Lines();
    std::map<int, std::deque<CHAT_ITEM>> lists;
    for (auto _ : state) {
        lists[CHAT_PARTY].clear();
        lists[CHAT_WORLD].clear();
        for (const CHAT_ITEM& line : lines) {
            for (int type : {CHAT_PARTY, CHAT_WORLD}) {
                std::deque<CHAT_ITEM>& list = lists[type];
                if (list.size() >= 100) list.pop_back();
                list.push_front(line);
            }
        }
        benchmark::DoNotOptimize(lists[CHAT_WORLD].front());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_ChatAddHistory10000);
BENCHMARK(BM_PlainDequeHistory10000);

} // namespace
