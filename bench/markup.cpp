// A marked-up label text of 500 bytes with 10 colour runs set anew (the markup read, the plain text
// laid out and every letter coloured), beside the same work written plainly over the engine label
// (goal: at most 1.5 times it). Setting the text the label already shows costs only the comparison of
// the two texts, measured beside a plain string comparison of the same bytes (goal: at most 1.5 times).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/scene/sprite.h"
#include "ui/Label.h"

namespace {

// 10 runs of 21 bytes (Korean and Latin letters, blanks), each in its own colour tag: 500 bytes. The
// last letter tells the two variants apart.
std::string MarkedUpText(char last) {
    static const char* const kColours[] = {"e60012", "ffc200", "00a0e9", "8fc31f", "ffffff",
                                           "e4007f", "920783", "00a29a", "f39800", "9e9e9e"};
    std::string text;
    for (int run = 0; run < 10; ++run) {
        text += "<font color='#";
        text += kColours[run];
        text += "'>";
        text += std::string("가나다 letters xy") + (run == 9 ? last : 'z');
        text += "</font>";
    }
    return text;
}

// Sets the two texts in turn on the label, one a frame: the frame's end lets the letters of the text
// before go.
void SetInTurn(benchmark::State& state, plat::scene::Label* label, const std::string (&texts)[2]) {
    label->retain();
    int i = 0;
    for (auto _ : state) {
        label->setString(texts[i ^= 1]);
        benchmark::DoNotOptimize(label->getStringLength());
        plat::core::PoolManager::drain();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = static_cast<double>(texts[0].size());
    label->release();
    plat::core::PoolManager::drain();
}

void BM_MarkedUpSetString(benchmark::State& state) {
    const std::string texts[2] = {MarkedUpText('a'), MarkedUpText('b')};
    CLabel* label = CLabel::createWithTTF("", "font/bench.ttf", 14, plat::core::Size(),
                                          plat::scene::TextHAlignment::LEFT, plat::scene::TextVAlignment::TOP, true);
    label->setString(texts[0]);
    state.counters["runs"] = static_cast<double>(label->GetColorStrings().size());
    SetInTurn(state, label, texts);
}

// The bound of a marked-up text, written plainly over the engine label: the text compared with the one
// shown, its UTF-8 tested, its colour tags read into runs (colour, first letter, bytes) and the plain
// text gathered, the plain text laid out by the engine label and every letter of each run coloured.
struct PlainRun {
    plat::core::Color3B colour;
    int firstLetter;
    std::string text;
};

bool PlainValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

int PlainHex(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : 0;
}

void PlainReadRuns(const std::string& text, std::vector<PlainRun>& runs, std::string& plain) {
    static const std::string kOpen = "<font color='#", kClose = "</font>";
    runs.clear();
    plain.clear();
    int letters = 0;
    for (size_t at = 0; at < text.size();) {
        plat::core::Color3B colour(255, 255, 255);
        size_t from = at;
        if (text.compare(at, kOpen.size(), kOpen) == 0 && at + kOpen.size() + 8 <= text.size()) {
            const char* hex = text.data() + at + kOpen.size();
            colour = plat::core::Color3B(static_cast<uint8_t>(PlainHex(hex[0]) * 16 + PlainHex(hex[1])),
                                         static_cast<uint8_t>(PlainHex(hex[2]) * 16 + PlainHex(hex[3])),
                                         static_cast<uint8_t>(PlainHex(hex[4]) * 16 + PlainHex(hex[5])));
            from = at + kOpen.size() + 8; // the digits, the quote and the '>'
        }
        size_t end = text.find(kClose, from);
        const size_t next = end == std::string::npos ? text.size() : end + kClose.size();
        if (end == std::string::npos) end = text.size();
        PlainRun run{colour, letters, text.substr(from, end - from)};
        for (size_t i = 0; i < run.text.size(); ++i) letters += (run.text[i] & 0xC0) != 0x80 ? 1 : 0;
        plain += run.text;
        runs.push_back(std::move(run));
        at = next;
    }
}

void BM_PlainMarkupSetString(benchmark::State& state) {
    const std::string texts[2] = {MarkedUpText('a'), MarkedUpText('b')};
    plat::scene::Label* label = plat::scene::Label::createWithTTF("", "font/bench.ttf", 14);
    label->retain();
    std::string shown, plain;
    std::vector<PlainRun> runs;
    int i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i ^= 1];
        if (text != shown && PlainValidUtf8(text)) {
            shown = text;
            PlainReadRuns(text, runs, plain);
            label->setString(plain);
            for (const PlainRun& run : runs) {
                int letter = run.firstLetter;
                for (size_t p = 0; p < run.text.size(); ++p) {
                    if ((run.text[p] & 0xC0) == 0x80) continue;
                    if (plat::scene::Sprite* sprite = label->getLetter(letter)) sprite->setColor(run.colour);
                    ++letter;
                }
            }
        }
        benchmark::DoNotOptimize(label->getStringLength());
        plat::core::PoolManager::drain();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["runs"] = static_cast<double>(runs.size());
    label->release();
    plat::core::PoolManager::drain();
}

void BM_MarkedUpSetStringUnchanged(benchmark::State& state) {
    const std::string text = MarkedUpText('a');
    const std::string same = text; // another buffer, as a window hands in a text it formatted anew
    CLabel* label = CLabel::createWithTTF("", "font/bench.ttf", 14, plat::core::Size(),
                                          plat::scene::TextHAlignment::LEFT, plat::scene::TextVAlignment::TOP, true);
    label->retain();
    label->setString(text);
    for (auto _ : state) {
        label->setString(same);
        benchmark::DoNotOptimize(label);
    }
    state.SetItemsProcessed(state.iterations());
    label->release();
    plat::core::PoolManager::drain();
}

void BM_StringCompare(benchmark::State& state) {
    const std::string text = MarkedUpText('a');
    const std::string same = text;
    for (auto _ : state) {
        bool equal = text == same;
        benchmark::DoNotOptimize(equal);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_MarkedUpSetString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMarkupSetString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkedUpSetStringUnchanged)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_StringCompare)->Unit(benchmark::kNanosecond);
