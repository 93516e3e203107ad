#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/ref.h"
#include "platform/gfx/sprite_frame.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/layer.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/scroll_view.h"
#include "platform/scene/sprite.h"
#include "support/Golden.h"

using namespace plat::scene;
using plat::core::Color4B;
using umbtest::matchesGolden;
using umbtest::paintedTexture;
using umbtest::renderNodes;

namespace {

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
using GlReplayGolden = umbtest::PictureTest;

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
    EXPECT_TRUE(matchesGolden(actual, "coloured_layers.png", 2));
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
    EXPECT_TRUE(matchesGolden(actual, "korean_label.png", 8));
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
    EXPECT_TRUE(matchesGolden(actual, "rotated_flipped.png", 8));
}

TEST_F(GlReplayGolden, NineSlice) {
    // A 24 x 24 panel with a 6-pixel frame, a different colour in each corner and a dot in its centre
    // part, stretched to 58 x 30: corners stay 6 x 6, edges stretch one way, the centre both.
    auto* panel = paintedTexture(24, 24, [](int x, int y) {
        const bool left = x < 6, right = x >= 18, top = y < 6, bottom = y >= 18;
        if (top && left) return Color4B(230, 50, 50, 255);
        if (top && right) return Color4B(50, 200, 50, 255);
        if (bottom && left) return Color4B(60, 90, 230, 255);
        if (bottom && right) return Color4B(240, 220, 40, 255);
        if (left || right || top || bottom) return Color4B(200, 200, 200, 255);
        if (x >= 11 && x <= 12 && y >= 11 && y <= 12) return Color4B(255, 0, 255, 255);
        return Color4B(70, 70, 90, 200);
    });
    panel->setAliasTexParameters(); // crisp part edges
    auto* sliced = Scale9Sprite::createWithSpriteFrame(
        plat::gfx::SpriteFrame::createWithTexture(panel, Rect(0, 0, 24, 24)), Rect(6, 6, 12, 12));
    sliced->setPreferredSize(Size(58, 30));
    sliced->setPosition(32, 24);
    root->addChild(sliced);
    panel->release();

    const auto actual = renderNodes(root, 64, 48, Color4B(20, 20, 20, 255));
    EXPECT_TRUE(matchesGolden(actual, "nine_slice.png", 4));
}

TEST_F(GlReplayGolden, RenderTextureCapture) {
    // Drawn into a 48 x 32 render texture cleared to dark teal: a layer, the turned arrow and a word.
    // The screen shows it twice: upright at the left, and turned a quarter and halved at the right
    // inside a second render texture that captured the first one's sprite.
    auto* capture = RenderTexture::create(48, 32);
    auto* outer = RenderTexture::create(32, 32);
    ASSERT_NE(capture, nullptr);
    ASSERT_NE(outer, nullptr);
    auto* band = LayerColor::create(Color4B(220, 120, 30, 255), 48, 8);
    auto* picture = paintedTexture(16, 24, arrow);
    auto* pointer = Sprite::createWithTexture(picture);
    pointer->setPosition(10, 16);
    pointer->setRotation(-30);
    picture->release();
    auto* word = Label::createWithSystemFont("RT", "sans-serif", 14);
    word->setPosition(32, 18);
    capture->beginWithClear(0, 0.3f, 0.3f, 1);
    band->visit();
    pointer->visit();
    word->visit();
    capture->end();

    Sprite* inner = capture->getSprite();
    inner->setPosition(16, 16);
    inner->setRotation(90);
    inner->setScale(0.5f);
    outer->beginWithClear(0.2f, 0.2f, 0.2f, 1);
    inner->visit();
    outer->end();
    inner->setPosition(0, 0);
    inner->setRotation(0);
    inner->setScale(1);

    capture->setPosition(28, 24);
    root->addChild(capture);
    outer->setPosition(76, 24);
    root->addChild(outer);

    const auto actual = renderNodes(root, 96, 48, Color4B(0, 0, 0, 255));
    EXPECT_TRUE(matchesGolden(actual, "render_texture.png", 8));
    Director::destroyInstance();
}

TEST_F(GlReplayGolden, ClippedScrollView) {
    // A 40 x 30 view on a list of six 14-point rows (84 points of content) scrolled to its middle:
    // the rows above and below are cut at the view's edges, over a grey ground that shows where the
    // view ends.
    auto* ground = LayerColor::create(Color4B(90, 90, 90, 255), 64, 48);
    root->addChild(ground);
    auto* view = ScrollView::create(Size(40, 30));
    view->setPosition(12, 9);
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setContentSize(Size(40, 84));
    const Color4B colours[] = {{200, 60, 60, 255},  {60, 180, 60, 255},  {60, 90, 210, 255},
                               {220, 200, 50, 255}, {170, 60, 190, 255}, {40, 190, 190, 255}};
    for (int row = 0; row < 6; ++row) {
        auto* band = LayerColor::create(colours[row], 40, 12);
        band->setPosition(0, static_cast<float>(row * 14 + 1));
        view->addChild(band);
        auto* number = Label::createWithSystemFont(std::to_string(row + 1), "sans-serif", 10);
        number->setPosition(6, static_cast<float>(row * 14 + 7));
        number->setTextColor(Color4B(0, 0, 0, 255));
        view->addChild(number);
    }
    view->setContentOffset(Vec2(0, -31));
    root->addChild(view);

    const auto actual = renderNodes(root, 64, 48);
    EXPECT_TRUE(matchesGolden(actual, "clipped_scroll_view.png", 8));
}
