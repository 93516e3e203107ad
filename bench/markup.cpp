// A marked-up label text of 500 bytes with 10 colour runs set anew (the markup read, the plain text
// laid out and every letter coloured), beside the engine label laying out the same plain text, the
// bound of what a shown text costs. The goal is under 50 us per marked-up text. Setting the text the
// label already shows costs only the comparison of the two texts, measured beside a plain string
// comparison of the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/label.h"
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

std::string PlainText(const std::string& marked) {
    CLabel* label = CLabel::createWithTTF("", "font/bench.ttf", 14, plat::core::Size(), plat::scene::TextHAlignment::LEFT,
                                          plat::scene::TextVAlignment::TOP, true);
    label->setString(marked);
    std::string plain = label->getString();
    plat::core::PoolManager::drain();
    return plain;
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
    CLabel* label = CLabel::createWithTTF("", "font/bench.ttf", 14, plat::core::Size(), plat::scene::TextHAlignment::LEFT,
                                          plat::scene::TextVAlignment::TOP, true);
    label->setString(texts[0]);
    state.counters["runs"] = static_cast<double>(label->GetColorStrings().size());
    SetInTurn(state, label, texts);
}

void BM_EngineLabelSetPlainString(benchmark::State& state) {
    const std::string texts[2] = {PlainText(MarkedUpText('a')), PlainText(MarkedUpText('b'))};
    SetInTurn(state, plat::scene::Label::createWithTTF("", "font/bench.ttf", 14), texts);
}

void BM_MarkedUpSetStringUnchanged(benchmark::State& state) {
    const std::string text = MarkedUpText('a');
    const std::string same = text; // another buffer, as a window hands in a text it formatted anew
    CLabel* label = CLabel::createWithTTF("", "font/bench.ttf", 14, plat::core::Size(), plat::scene::TextHAlignment::LEFT,
                                          plat::scene::TextVAlignment::TOP, true);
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
BENCHMARK(BM_EngineLabelSetPlainString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkedUpSetStringUnchanged)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_StringCompare)->Unit(benchmark::kNanosecond);
