// The emoji scan of one 70-character chat line (three codes in it) over a table of 40 emojis, as the
// chat box runs it for every row (CPropEmoji::SetEmoji through the chat's emoji manager: every code
// found, in text order, replaced by the placeholder); beside std::string::find per code doing the same
// replacement into the same found list. Goal: at most 2 times the plain finds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "features/PropEmoji.h"
#include "social/EmojiManager.h"
#include "support/FeatureTableWriter.h"

namespace {

constexpr int kEmojis = 40;
const std::string kLine = "look (e7) at this, then (e21) and (e39) too; a line of seventy chars..";

void LoadTable() {
    std::vector<umbtest::EmojiRecord> records = umbtest::SampleEmojis(kEmojis);
    for (int i = 0; i < kEmojis; ++i) {
        records[static_cast<size_t>(i)].bare.fill("");
        records[static_cast<size_t>(i)].bare[0] = "e" + std::to_string(i);
        records[static_cast<size_t>(i)].info.flags[0] = 1;
    }
    std::string bytes = umbtest::BuildEmojiFile(records);
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CPropEmoji::GetInstance()->Load(ar);
}

void BM_ChatEmojiScan70(benchmark::State& state) {
    LoadTable();
    CEmojiManager* emoji = CEmojiManager::GetInstance();
    CPropEmoji* table = CPropEmoji::GetInstance();
    for (auto _ : state) {
        emoji->ClearEmojiData();
        table->SetEmoji(kLine);
        benchmark::DoNotOptimize(emoji->GetEmojiData().data());
    }
    if (emoji->GetEmojiData().size() != 3) state.SkipWithError("the scan does not find the three codes");
}

void BM_PlainEmojiFind70(benchmark::State& state) {
    std::vector<std::string> codes;
    for (int i = 0; i < kEmojis; ++i) codes.push_back("(e" + std::to_string(i) + ")");
    struct Found {
        size_t at;
        std::string code;
    };
    std::vector<std::string> shown;
    const std::string placeholder = CPropEmoji::kPlaceholder; // the table's, copied before the timing
    for (auto _ : state) {
        std::vector<Found> found;
        for (const std::string& code : codes)
            for (size_t at = kLine.find(code); at != std::string::npos; at = kLine.find(code, at + 1))
                found.push_back({at, code});
        std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at < b.at; });
        shown.clear();
        std::string text = kLine;
        for (const Found& f : found) {
            const size_t at = text.find(f.code);
            if (at == std::string::npos) continue;
            text.replace(at, f.code.size(), placeholder);
            shown.push_back(text);
        }
        benchmark::DoNotOptimize(shown.data());
    }
    if (shown.size() != 3) state.SkipWithError("the finds do not find the three codes");
}

BENCHMARK(BM_ChatEmojiScan70);
BENCHMARK(BM_PlainEmojiFind70);

} // namespace
