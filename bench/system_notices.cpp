// The system toast's expiry and the HUD broadcast strip beside plain code doing the same work.
//
// Frames: one second of 1/60 s frames with 1,000 broadcasts waiting and a toast showing: the toast's
// timer test (CWndNoticeSystem::OnUpdate) and the strip's step (CWndHudNotice::OnUpdate: the zone's
// permission, the front broadcast's label made when the strip is free, its slide, hold and removal);
// beside a loop over a std::deque of the same records doing the same timer test against the clock and
// the same moves of an engine label of the broadcasts' font. Goal: at most 1.5 times the plain loop.
//
// Queueing: CWndHudNotice::PushText of 1,000 texts beside a loop making the same records, each text's
// particle written plainly in its form, into a std::deque. Goal: at most 1.5 times the plain loop.
#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/ResourcePath.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "system/WndHudNotice.h"
#include "system/WndNoticeSystem.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LangManager.h"

namespace {

constexpr int kTexts = 1000;
constexpr int kFrames = 60;
constexpr float kDt = 1.0f / 60;

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i) texts.push_back("보스(이)가 나타났습니다 " + std::to_string(i));
    return texts;
}

// A host with a scene and a font table whose languages have the broadcasts' font 32.
struct Stage {
    umbtest::TempDir dir;
    plat::host::Host host;
    bool ready = false;

    Stage() {
        plat::core::Clock::useStepped();
        if (!host.launch(nullptr, {dir.path(), "", ""})) return;
        plat::scene::Director::getInstance()->runWithScene(plat::scene::Scene::create());
        host.frame(0);
        SetResourcePath(dir.path().c_str());
        std::vector<umbtest::LangEntry> languages;
        for (int16_t code = 0; code < 12; ++code) {
            umbtest::LangEntry entry;
            entry.code = code;
            entry.name = "lang" + std::to_string(code);
            entry.slots = 33;
            for (int16_t n : {1, 32}) entry.fonts.push_back({n, "font.ttf", 20});
            languages.push_back(entry);
        }
        dir.write("config_ui/lang.dat", umbtest::BuildLangDat(languages));
        CLangManager::DestroyInstance();
        ready = CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
    }
    ~Stage() {
        CLangManager::DestroyInstance();
        host.shutdown();
        ClearResourcePath();
        plat::core::Clock::useReal();
    }
};

void BM_NoticeFrames1000Waiting(benchmark::State& state) {
    Stage stage;
    if (!stage.ready) return state.SkipWithError("no font table");
    const std::vector<std::string> texts = Texts();
    auto* toast = dynamic_cast<CWndNoticeSystem*>(CFrameLayer::CreateByClassName("CWndNoticeSystem"));
    CWndHudNotice* strip = CWndHudNotice::create();
    if (!toast || !strip) return state.SkipWithError("no toast or strip");
    strip->retain();
    // The toast stays up through every frame: only its timer is tested.
    toast->AddText({"showing", {}, {}, 1e9f});
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (strip->GetWaiting().size() < kTexts) strip->PushText(texts[static_cast<size_t>(frame++ % kTexts)], {});
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            toast->OnUpdate(kDt);
            strip->OnUpdate(kDt);
        }
        benchmark::DoNotOptimize(strip->GetShownLabel());
    }
    strip->release();
    toast->release();
    plat::core::PoolManager::drain();
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The same frames written plainly: the timer test, then the front record's label made when none is on
// the strip, slid in, held 2.5 s at the centre and slid out.
void BM_PlainNoticeFrames1000Waiting(benchmark::State& state) {
    Stage stage;
    if (!stage.ready) return state.SkipWithError("no font table");
    const std::vector<std::string> texts = Texts();
    struct Record {
        std::string text;
        plat::core::Color3B colour;
    };
    std::deque<Record> waiting;
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    const double toastEnd = plat::core::Clock::steadySeconds() + 1e9; // the toast's timer
    const tagFONTDATA* font = CLangManager::GetInstance()->GetCurrentFontData(32);
    const std::string fontFile = font ? font->m_strFile : "";
    const float fontSize = font ? static_cast<float>(font->m_nSize) : 20;
    plat::scene::Label* label = nullptr;
    const float width = 600, height = 40;
    float speed = 700, acceleration = 300, held = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (waiting.size() < kTexts) waiting.push_back({texts[static_cast<size_t>(frame++ % kTexts)], {}});
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            benchmark::DoNotOptimize(plat::core::Clock::steadySeconds() >= toastEnd);
            if (!label && !waiting.empty()) {
                label = plat::scene::Label::createWithTTF(waiting.front().text, fontFile, fontSize);
                label->setAnchorPoint(plat::core::Vec2(0, 0.5f));
                label->setPosition(plat::core::Vec2(width, height / 2));
                label->setColor(waiting.front().colour);
                layer->addChild(label);
                waiting.pop_front();
                speed = 700, acceleration = 300, held = 0;
            }
            if (!label) continue;
            const float w = label->getContentSize().width, centred = (width - w) / 2;
            float x = label->getPositionX();
            if (x <= centred && held < 2.5f) {
                held += kDt;
                speed = 700, acceleration = 300;
                label->setPositionX(centred);
                continue;
            }
            speed += acceleration;
            x -= speed * kDt;
            label->setPositionX(held < 2.5f && x <= centred ? centred - 10 : x);
            if (label->getPositionX() + w + 20 < 0) {
                label->removeFromParent();
                label = nullptr;
            }
        }
        benchmark::DoNotOptimize(label);
    }
    layer->release();
    plat::core::PoolManager::drain();
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_PushText1000(benchmark::State& state) {
    Stage stage;
    if (!stage.ready) return state.SkipWithError("no font table");
    const std::vector<std::string> texts = Texts();
    for (auto _ : state) {
        state.PauseTiming();
        CWndHudNotice* strip = CWndHudNotice::create();
        strip->retain();
        state.ResumeTiming();
        for (const std::string& text : texts) strip->PushText(text, plat::core::Color3B(255, 255, 255));
        benchmark::DoNotOptimize(strip->GetWaiting().back());
        state.PauseTiming();
        strip->release();
        plat::core::PoolManager::drain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

// Korean particles after a name: the marker's form after a final consonant or after a vowel.
struct PlainParticle {
    const char* markers[4];
    const char* afterConsonant;
    const char* afterVowel;
};
const PlainParticle kPlainParticles[] = {
    {{"을(를)", "를(을)", "#를", "#을"}, "을", "를"},
    {{"과(와)", "와(과)", "#과", "#와"}, "과", "와"},
    {{"은(는)", "는(은)", "#는", "#은"}, "은", "는"},
    {{"이(가)", "가(이)", "#가", "#이"}, "이", "가"},
};

// The text with its first particle marker written in the form the letter before it takes (a syllable
// with a final consonant, by the Hangul composition 0xAC00 + (initial * 21 + medial) * 28 + final).
std::string PlainPostPosition(const std::string& text) {
    size_t best = std::string::npos, length = 0;
    const PlainParticle* particle = nullptr;
    for (const PlainParticle& p : kPlainParticles)
        for (const char* marker : p.markers) {
            const size_t at = text.find(marker);
            if (at == std::string::npos || at == 0 || at >= best) continue;
            best = at, length = std::strlen(marker), particle = &p;
        }
    if (!particle) return text;
    size_t before = best - 1;
    while (before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
    auto byteAt = [&text](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned c =
        ((byteAt(before) & 0x0Fu) << 12) | ((byteAt(before + 1) & 0x3Fu) << 6) | (byteAt(before + 2) & 0x3Fu);
    std::string result = text.substr(0, best);
    result += (c - 0xAC00u) % 28u != 0 ? particle->afterConsonant : particle->afterVowel;
    result.append(text, best + length, std::string::npos);
    return result;
}

// The bound of the queueing: the same records made plainly: each text's particle written in its form,
// and a record of the text and its colour put at the back of a deque of at most 1,000.
void BM_PlainRecords1000(benchmark::State& state) {
    const std::vector<std::string> texts = Texts();
    struct Record {
        std::string text;
        plat::core::Color3B colour;
    };
    std::deque<Record> records;
    for (auto _ : state) {
        state.PauseTiming();
        records.clear();
        state.ResumeTiming();
        for (const std::string& text : texts) {
            if (records.size() >= kTexts) break;
            records.push_back({PlainPostPosition(text), plat::core::Color3B(255, 255, 255)});
        }
        benchmark::DoNotOptimize(records.back());
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

BENCHMARK(BM_NoticeFrames1000Waiting);
BENCHMARK(BM_PlainNoticeFrames1000Waiting);
BENCHMARK(BM_PushText1000);
BENCHMARK(BM_PlainRecords1000);

} // namespace
