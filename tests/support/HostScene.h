#pragma once
#include <gtest/gtest.h>

#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "support/TempDir.h"

// A scene run by the host on a 1280 x 720 frame (one pixel a point): tests touch it as a player does
// and read the node tree afterwards. Tear-down shuts the host down and checks that nothing outlived it.
class HostSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_liveAtStart = plat::core::Ref::liveCount();
        ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
        scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(scene);
        host.frame(0);
    }

    void TearDown() override {
        host.shutdown();
        EXPECT_EQ(plat::core::Ref::liveCount(), m_liveAtStart) << "objects outlived the scene";
    }

    // Where a point of the node shows on the frame (pixels, top-left origin).
    static plat::core::Vec2 pixelOf(const plat::scene::Node* node, const plat::core::Vec2& local) {
        plat::core::Vec2 world = node->convertToWorldSpace(local);
        return {world.x, 720 - world.y};
    }
    static plat::core::Vec2 centreOf(const plat::scene::Node* node) {
        const auto& size = node->getContentSize();
        return pixelOf(node, {size.width / 2, size.height / 2});
    }
    void tap(const plat::core::Vec2& pixel) { host.tap(pixel.x, pixel.y); }
    void tapOn(const plat::scene::Node* node) { tap(centreOf(node)); }
    // A drag in pixels, moved in `steps` equal moves, with no frame in between.
    void drag(const plat::core::Vec2& from, const plat::core::Vec2& to, int steps = 4) { host.drag(from, to, steps); }

    umbtest::TempDir dir;
    plat::host::Host host;
    plat::scene::Scene* scene = nullptr;

private:
    int64_t m_liveAtStart = 0;
};
