// The cut-scene player's two costs beside plain code doing the same work.
//
// BM_CutSceneParse120 reads a 4,095-byte script of 120 units (animations, music and typed texts, each
// with its numbers and names) into scene_unit records through the script readers; BM_PlainTokenizer120
// cuts the same text with a plain hand tokenizer and makes plain records of the same fields. Goal: at
// most 2 times it.
//
// BM_CutSceneUpdate50 is one scheduler step of a player of 50 items: 40 pictures whose engine actions
// fade, move and scale them, and 10 typed texts that show one more character in their labels every
// frame (a player given the units one by one, as fifty do not fit one script). BM_PlainTimers50 steps
// the same engine nodes (a layer and a picture each, labels of the same font) from a plain loop over 50
// timers that makes the same opacity, position, scale and label sets. Goal: at most 2 times it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "guide/CutScene.h"
#include "guide/SceneItem.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/layer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/sprite.h"
#include "support/ImageFixtures.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LangManager.h"

#include "plain_text.h"

#include "scene_run.h"

namespace {

constexpr int kUnits = 120;
constexpr int kPictures = 40;
constexpr int kTypers = 10;
constexpr float kDt = 1.0f / 60;
constexpr int kTextBytes = 1100;

std::string Script120() {
    std::string text;
    for (int i = 0; i < kUnits; ++i) {
        const int n = i % 4 == 3 ? 2 : i % 4 == 2 ? 1 : 0; // half animations, a quarter each of the others
        char line[96];
        if (n == 0)
            std::snprintf(line, sizeof line, ">DrawAnimation(%d,5,a,p,%d,-2)\n", i % 10, i % 9);
        else if (n == 1)
            std::snprintf(line, sizeof line, ">BackGroundSound(%d,4,m,b)Once\n", i % 10);
        else
            std::snprintf(line, sizeof line, ">TypeWriter(0,%d,t,t)Delay=[1]Position=[%d,4]\n", i % 10, i % 9);
        text += line;
    }
    if (text.size() > CCutScene::kMaxScriptBytes) return {};
    text.resize(CCutScene::kMaxScriptBytes, ' ');
    return text;
}

void BM_CutSceneParse120(benchmark::State& state) {
    const std::string text = Script120();
    size_t units = 0;
    for (auto _ : state) {
        std::vector<scene_unit> read = CCutScene::ReadUnits(text.data(), text.size());
        units = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    if (units != kUnits) state.SkipWithError("not every unit was read");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// A plain tokenizer over the same text: quoted strings, words and numbers up to a delimiter, and the
// delimiters one character each; then the same records by position.
struct PlainTokens {
    const char* at;
    const char* end;
    std::string token;
    bool Next() {
        while (at < end && static_cast<unsigned char>(*at) <= ' ') ++at;
        token.clear();
        if (at >= end) return false;
        if (*at == '"') {
            const char* close = static_cast<const char*>(std::memchr(at + 1, '"', static_cast<size_t>(end - at - 1)));
            if (!close) close = end;
            token.assign(at + 1, close);
            at = close < end ? close + 1 : end;
            return true;
        }
        if (std::strchr("()[],=>", *at)) {
            token.assign(at, 1);
            ++at;
            return true;
        }
        const char* start = at;
        while (at<end&& static_cast<unsigned char>(*at)> ' ' && !std::strchr("()[],=>\"", *at)) ++at;
        token.assign(start, at);
        return true;
    }
    float Number() {
        Next();
        bool negative = false;
        while (token == "-") negative = !negative, Next();
        const float value = token == "=" ? -1.0f : std::strtof(token.c_str(), nullptr);
        return negative ? -value : value;
    }
};

// A unit as the readers make it: the same fields, plainly.
struct PlainUnit {
    int type = 0;
    bool loop = false;
    float start = 0, end = 0, fadeIn = 0, fadeOut = 0, delay = 0;
    std::string name, file, packFile, textFile, subText;
    float scrollWidth = 0, scrollHeight = 0, scaleFrom = 1, scaleTo = 1, scaleTime = 0, anchorX = 0, anchorY = 0;
    float x = 0, y = 0;
    std::vector<std::string> crossFade, motions;
    std::string className;
    bool changeRate = false;
};

std::vector<PlainUnit> PlainRead(const std::string& text) {
    std::vector<PlainUnit> units;
    PlainTokens in{text.data(), text.data() + text.size(), {}};
    while (in.Next()) {
        if (in.token != ">") continue;
        in.Next();
        PlainUnit unit;
        const std::string type = in.token;
        in.Next(); // (
        unit.start = in.Number();
        in.Next();
        unit.end = in.Number();
        in.Next();
        in.Next();
        unit.name = in.token;
        in.Next();
        if (type == "DrawAnimation") {
            unit.type = 3;
            in.Next();
            unit.packFile = in.token;
            in.Next();
            unit.x = in.Number();
            in.Next();
            unit.y = in.Number();
        } else if (type == "BackGroundSound") {
            unit.type = 6;
            in.Next();
            unit.file = in.token;
            in.Next();
            in.Next();
            unit.loop = in.token == "Loop";
        } else {
            unit.type = 5;
            in.Next();
            unit.textFile = in.token;
            in.Next();
            in.Next();
            if (in.token == "Delay") {
                in.Next();
                in.Next();
                unit.delay = in.Number();
                in.Next();
            }
            in.Next();
            if (in.token == "Position") {
                in.Next();
                in.Next();
                unit.x = in.Number();
                in.Next();
                unit.y = in.Number();
                in.Next();
            }
        }
        units.push_back(std::move(unit));
    }
    return units;
}

void BM_PlainTokenizer120(benchmark::State& state) {
    std::string text = Script120();
    size_t units = 0;
    const size_t most = CCutScene::kMaxScriptBytes;
    for (auto _ : state) {
        // The readers read a zero-ended copy of at most 4,095 bytes: so does the bound.
        std::string copy = text.substr(0, most);
        std::vector<PlainUnit> read = PlainRead(copy);
        units = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    if (units != kUnits) state.SkipWithError("not every unit was read");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// ---- one frame of 50 items -------------------------------------------------------------------------

struct Folder {
    umbtest::TempDir dir;
    Folder() {
        SetResourcePath(dir.path().c_str());
        plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
        PrefixPath::gui = "interface";
        umbtest::WriteConfigureFolder(dir.path(), umbtest::BuildWindowFiles());
        CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
        dir.write("interface/cutscene/p.png", umbtest::encodePng(std::vector<uint8_t>(16 * 16 * 4, 150), 16, 16, true));
        dir.write("text/long.txt", std::string(kTextBytes, 'a'));
    }
};

Folder& Shared() {
    static Folder folder;
    return folder;
}

// The two units, long enough for every iteration of a run: nothing ends while it is timed. Fifty items
// do not fit in one script's 4,095 bytes: the player is given each unit as many times as it takes.
std::vector<scene_unit> Units50() {
    // One character a frame: an interval of half a frame.
    const float end = static_cast<float>(kTextBytes) * kDt / 2;
    const std::string script =
        "> DrawBackground ( 0 , 0 , p , p.png ) POSITION { 0 , 0 } , MOTION { FADEIN = [ 1000 ] , "
        "MOVEIN = [ 600 , 300 ] , MOVETIME = [ 1000 ] , SCALE = [ 1 , 3 ] , SCALETIME = [ 1000 ] } , "
        "LOOPTYPE { ONCE }\n> TypeWriter ( 0 , " +
        std::to_string(end) + " , t , \"text/long.txt\" ) Delay = [ 0 ]\n";
    const std::vector<scene_unit> two = CCutScene::ReadUnits(script.data(), script.size());
    std::vector<scene_unit> units;
    if (two.size() != 2) return units;
    units.insert(units.end(), kPictures, two[0]);
    units.insert(units.end(), kTypers, two[1]);
    return units;
}

using benchscene::Start;
using benchscene::Stop;

constexpr int kIterations = 1000; // under the texts' 1,100 characters

void BM_CutSceneUpdate50(benchmark::State& state) {
    Shared();
    plat::scene::Scene* scene = plat::scene::Scene::create();
    plat::scene::Director* director = Start(scene);
    CCutScene* player = CCutScene::create();
    for (const scene_unit& unit : Units50()) player->PushUnit(unit);
    // As reading a script does once it has made items.
    player->schedule([player](float dt) { player->OnUpdate(dt); }, "CCutScene::OnUpdate");
    scene->addChild(player);
    director->getScheduler()->update(kDt); // the items begin
    if (player->GetItems().size() != static_cast<size_t>(kPictures) + kTypers) state.SkipWithError("items missing");
    for (auto _ : state) director->getScheduler()->update(kDt);
    if (player->GetItems().size() != static_cast<size_t>(kPictures) + kTypers) state.SkipWithError("an item ended");
    auto* typer = dynamic_cast<CSceneItemTypeWriter*>(player->GetItems().back());
    if (!typer || typer->GetLabels().empty() || !typer->GetLabels()[0] ||
        typer->GetLabels()[0]->getString().size() + 2 < static_cast<size_t>(state.iterations()))
        state.SkipWithError("the texts were not typed a character a frame");
    state.SetItemsProcessed(state.iterations() * (kPictures + kTypers));
    CCutScene::ClearInstance();
    Stop();
}

// The same nodes, stepped by a plain loop over their timers in one scheduled callback.
void BM_PlainTimers50(benchmark::State& state) {
    Shared();
    plat::scene::Scene* scene = plat::scene::Scene::create();
    plat::scene::Director* director = Start(scene);
    struct Picture {
        plat::scene::Node* layer;
        plat::scene::Node* sprite;
        float elapsed;
    };
    struct Typer {
        plat::scene::Label* label;
        std::string text;
        float elapsed;
        size_t shown;
    };
    std::vector<Picture> pictures;
    std::vector<Typer> typers;
    plat::scene::Node* root = plat::scene::Layer::create();
    scene->addChild(root);
    const std::string path = MakePath("interface/cutscene/p.png");
    plat::gfx::Texture2D* picture = plat::gfx::TextureCache::getInstance()->addImage(path);
    for (int i = 0; i < kPictures; ++i) {
        plat::scene::Node* layer = plat::scene::Layer::create();
        plat::scene::Sprite* sprite =
            picture ? plat::scene::Sprite::createWithTexture(picture) : plat::scene::Sprite::create();
        sprite->setAnchorPoint(plat::core::Vec2(0, 0));
        sprite->setOpacity(0);
        layer->addChild(sprite);
        root->addChild(layer);
        pictures.push_back({layer, sprite, 0});
    }
    const std::string text(kTextBytes, 'a');
    const float interval = kDt / 2;
    const tagFONTDATA* fontData = CLangManager::GetInstance()->GetCurrentFontData(6);
    const std::string font = fontData ? fontData->m_strFile : "";
    const float fontSize = fontData && fontData->m_nSize > 0 ? static_cast<float>(fontData->m_nSize) : 16;
    for (int i = 0; i < kTypers; ++i) {
        plat::scene::Label* label = benchplain::MakeLabel(" ", font, fontSize, 800);
        root->addChild(label);
        typers.push_back({label, text, 0, 0});
    }
    root->schedule(
        [&](float dt) {
            for (Picture& p : pictures) {
                p.elapsed += dt;
                const float t = std::min(p.elapsed / 1000.0f, 1.0f);
                p.sprite->setOpacity(static_cast<uint8_t>(255 * t));
                p.layer->setPosition(600 * t, 300 * t);
                p.layer->setScale(1 + 2 * t);
            }
            for (Typer& w : typers) {
                w.elapsed += dt;
                if (!(w.elapsed > interval) || w.shown >= w.text.size()) continue;
                ++w.shown;
                w.label->setString(w.text.substr(0, w.shown));
                w.elapsed = 0;
            }
        },
        "plain timers");
    for (auto _ : state) director->getScheduler()->update(kDt);
    if (typers.back().shown + 2 < static_cast<size_t>(state.iterations()))
        state.SkipWithError("the texts were not typed a character a frame");
    state.SetItemsProcessed(state.iterations() * (kPictures + kTypers));
    Stop();
}

BENCHMARK(BM_CutSceneParse120);
BENCHMARK(BM_PlainTokenizer120);
BENCHMARK(BM_CutSceneUpdate50)->Iterations(kIterations);
BENCHMARK(BM_PlainTimers50)->Iterations(kIterations);

} // namespace
