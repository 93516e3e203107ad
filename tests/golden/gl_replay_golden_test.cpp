#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "support/Golden.h"

using namespace plat::scene;
using plat::core::Color4B;
using umbtest::matchesGolden;
using umbtest::renderNodes;
using umbtest::writeBeside;

namespace {

// A texture painted pixel by pixel (straight alpha, rows top first); the caller holds it once.
plat::gfx::Texture2D* paintedTexture(int width, int height, const std::function<Color4B(int x, int y)>& paint) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color4B c = paint(x, y);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    auto* texture = new plat::gfx::Texture2D();
    texture->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, width, height);
    return texture;
}

// An arrow pointing up on a clear ground, red at its tip and blue at its tail, with a yellow mark on its
// right: every turn and flip shows.
Color4B arrow(int x, int y) {
    const int w = 16, h = 24;
    const bool head = y < 10 && std::abs(2 * x - (w - 1)) <= 2 * y + 1;
    const bool shaft = y >= 10 && x >= 5 && x <= 10;
    const bool mark = y >= 14 && y <= 17 && x >= 11;
    if (mark) return Color4B(250, 220, 0, 255);
    if (!head && !shaft) return Color4B(0, 0, 0, 0);
    const int t = y * 255 / (h - 1);
    return Color4B(static_cast<uint8_t>(255 - t), 40, static_cast<uint8_t>(t), 255);
}

} // namespace

// One picture per drawing feature, drawn by the GL back end from the draw list the scene records.
class GlReplayGolden : public ::testing::Test {
protected:
    void SetUp() override {
        m_liveAtStart = plat::core::Ref::liveCount();
        root = Node::create();
    }
    void TearDown() override {
        plat::core::PoolManager::drain();
        EXPECT_EQ(plat::core::Ref::liveCount(), m_liveAtStart) << "objects outlived the picture";
    }

    Node* root = nullptr;

private:
    int64_t m_liveAtStart = 0;
};

TEST_F(GlReplayGolden, ColouredLayers) {
    // An opaque layer; a half-transparent one across it and the background; a parent whose opacity
    // cascades to its child.
    auto* blue = LayerColor::create(Color4B(40, 80, 200, 255), 40, 40);
    blue->setPosition(4, 4);
    root->addChild(blue);
    auto* red = LayerColor::create(Color4B(230, 40, 40, 128), 36, 20);
    red->setPosition(24, 30);
    root->addChild(red);
    auto* parent = LayerColor::create(Color4B(255, 255, 255, 255), 16, 16);
    parent->setPosition(44, 4);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(204);
    auto* child = LayerColor::create(Color4B(0, 160, 0, 255), 8, 8);
    child->setPosition(4, 4);
    parent->addChild(child);
    root->addChild(parent);

    const auto actual = renderNodes(root, 64, 64);
    EXPECT_TRUE(matchesGolden(actual, "coloured_layers.png", 2)) << "actual written to "
                                                                 << writeBeside(actual, "coloured_layers.png");
}

TEST_F(GlReplayGolden, KoreanLabel) {
    // Hangul, Latin and digits from the default font, in the text colour, on two lines; the second
    // line outlined.
    auto* greeting = Label::createWithSystemFont("안녕하세요 Umbrafel 2024", "sans-serif", 18);
    greeting->setAnchorPoint(Vec2(0, 0));
    greeting->setPosition(4, 30);
    greeting->setTextColor(Color4B(255, 230, 120, 255));
    root->addChild(greeting);
    auto* outlined = Label::createWithTTF("확인 OK", "fonts/missing.ttf", 18);
    outlined->setAnchorPoint(Vec2(0, 0));
    outlined->setPosition(4, 4);
    outlined->enableOutline(Color4B(200, 30, 30, 255), 2);
    root->addChild(outlined);

    const auto actual = renderNodes(root, 224, 56, Color4B(30, 40, 60, 255));
    EXPECT_TRUE(matchesGolden(actual, "korean_label.png", 8)) << "actual written to "
                                                              << writeBeside(actual, "korean_label.png");
}

TEST_F(GlReplayGolden, RotatedAndFlippedSprites) {
    // Left: the arrow turned 30 degrees clockwise and flipped across. Right: the same arrow stored
    // turned in a sheet, shown upright, flipped upside down and doubled.
    auto* picture = paintedTexture(16, 24, arrow);
    auto* turned = Sprite::createWithTexture(picture);
    turned->setPosition(18, 32);
    turned->setRotation(30);
    turned->setFlippedX(true);
    root->addChild(turned);
    // The sheet keeps the arrow turned a quarter clockwise: the picture's left edge along its top.
    auto* sheet = paintedTexture(32, 16, [](int x, int y) { return x < 24 ? arrow(y, 23 - x) : Color4B(0, 0, 0, 0); });
    auto* stored = Sprite::createWithTexture(sheet, Rect(0, 0, 16, 24), true);
    stored->setPosition(46, 32);
    stored->setFlippedY(true);
    stored->setScale(1.5f);
    root->addChild(stored);
    picture->release();
    sheet->release();

    const auto actual = renderNodes(root, 64, 64, Color4B(40, 40, 40, 255));
    EXPECT_TRUE(matchesGolden(actual, "rotated_flipped.png", 8)) << "actual written to "
                                                                 << writeBeside(actual, "rotated_flipped.png");
}
