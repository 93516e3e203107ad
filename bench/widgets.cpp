// A window's worth of widgets built through the widget factory (200 labels in the language's fonts,
// 200 sprites and 200 sheet nine-slice sprites whose insets come from the texture-info table), beside
// the same 600 platform nodes created directly from the same files, their fonts and insets looked up in
// plain tables: the bound the factory is held to (at most 1.5 times the bare nodes). Both read warm caches: the images
// are decoded once before the timing starts.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Language.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/sprite.h"
#include "shell/FileHooks.h"
#include "support/ImageFixtures.h"
#include "support/UiBenchFolder.h"
#include "support/UiTableWriter.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "ui/TextureManager.h"
#include "ui/UIXmlManager.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

namespace {

constexpr int kEach = 200;

// The resource folder of the run: an icon, a three-cell button sheet with its insets, and the fonts.
class WidgetFiles {
public:
    WidgetFiles() {
        m_folder.Write("interface/icon.png", umbtest::UiBenchFolder::Png(32, 32));
        m_folder.Write("interface/button.png", umbtest::UiBenchFolder::Png(90, 30));
        m_folder.Write("config_ui/guitextureinfo.csv", umbtest::BuildTextureInfoCsv({{"button.png", 6, 6, 18, 18}}));
        m_folder.Write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(3));
        m_folder.Use();
        m_icon = MakePathWithDir(PrefixPath::gui, "icon.png");
        m_button = MakePathWithDir(PrefixPath::gui, "button.png");
    }
    const std::string& Icon() const { return m_icon; }
    const std::string& Button() const { return m_button; }

private:
    umbtest::UiBenchFolder m_folder;
    std::string m_icon;
    std::string m_button;
};

Vec2 Spot(int i) {
    return Vec2(static_cast<float>(i % 20 * 60), static_cast<float>(i / 20 * 30));
}

void BuildThroughTheFactory(Node* window, const WidgetFiles& files) {
    for (int i = 0; i < kEach; ++i) {
        window->addChild(CFactoryControl::MakeLabel("Label", Spot(i), 1 + i % 3, 0, Vec2(0, 0), true, false));
        window->addChild(CFactoryControl::MakeSprite(files.Icon(), Spot(i), Vec2(0.5f, 0.5f)));
        window->addChild(CFactoryControl::MakeScale9SpriteEx(files.Button(), Spot(i), Size(120, 40), Vec2(0, 0),
                                                             Vec2(0, 0), i % 3, 3, true, 0));
    }
}

// The lookups the factory makes, held plainly: the language's font files by font number and the
// texture-info insets by image name, both filled before the timing starts.
struct BareTables {
    std::vector<std::string> fonts;
    std::unordered_map<std::string, Rect> insets;
};

const BareTables& Tables(const WidgetFiles& files) {
    static const BareTables tables = [&] {
        BareTables t;
        for (int font = 0; font <= 3; ++font) t.fonts.push_back("font/font" + std::to_string(font) + ".ttf");
        t.insets[files.Button()] = Rect(6, 6, 18, 18);
        return t;
    }();
    return tables;
}

void BuildBareNodes(Node* window, const WidgetFiles& files) {
    const BareTables& tables = Tables(files);
    for (int i = 0; i < kEach; ++i) {
        plat::scene::Label* label =
            plat::scene::Label::createWithTTF("Label", tables.fonts[static_cast<size_t>(1 + i % 3)], 14);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Spot(i));
        window->addChild(label);
        plat::scene::Sprite* sprite = plat::scene::Sprite::create(files.Icon());
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setPosition(Spot(i));
        window->addChild(sprite);
        const auto inset = tables.insets.find(files.Button());
        plat::scene::Scale9Sprite* frame =
            plat::scene::Scale9Sprite::create(files.Button(), Rect(static_cast<float>(i % 3 * 30), 0, 30, 30),
                                              inset == tables.insets.end() ? Rect() : inset->second);
        frame->setContentSize(Size(120, 40));
        frame->setAnchorPoint(Vec2(0, 0));
        frame->setPosition(Spot(i));
        window->addChild(frame);
    }
}

template <void (*Build)(Node*, const WidgetFiles&)> void BM_Window(benchmark::State& state) {
    WidgetFiles files;
    // Warm the caches: the first window decodes the images.
    Node* warm = Node::create();
    Build(warm, files);
    plat::core::PoolManager::drain();
    for (auto _ : state) {
        Node* window = Node::create();
        window->retain();
        Build(window, files);
        benchmark::DoNotOptimize(window->getChildrenCount());
        window->release();
        plat::core::PoolManager::drain();
    }
    state.SetItemsProcessed(state.iterations() * kEach * 3);
}

void BM_WindowThroughTheFactory(benchmark::State& state) {
    BM_Window<BuildThroughTheFactory>(state);
}
void BM_WindowOfBareNodes(benchmark::State& state) {
    BM_Window<BuildBareNodes>(state);
}

} // namespace

BENCHMARK(BM_WindowThroughTheFactory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowOfBareNodes)->Unit(benchmark::kMicrosecond);
