#include <gtest/gtest.h>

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
