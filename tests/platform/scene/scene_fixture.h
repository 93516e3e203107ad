#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/fork/particle_kit.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/gfx/texture2d.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite3d.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"

// A running scene under the stepped clock; frames are stepped by hand. Tear-down ends the scene and
// checks that no engine object outlived it.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        m_liveAtStart = plat::core::Ref::liveCount();
        auto* director = plat::scene::Director::getInstance();
        scene = plat::scene::Scene::create();
        director->runWithScene(scene);
        frame(0);
    }

    void TearDown() override {
        plat::scene::Director::destroyInstance();
        plat::core::PoolManager::drain();
        plat::gfx::SpriteFrameCache::destroyInstance();
        plat::gfx::TextureCache::destroyInstance();
        plat::scene::Sprite3DCache::destroyInstance();
        plat::fork::ParticleKit::destroyInstance();
        for (auto* t : m_textures) t->release();
        m_textures.clear();
        plat::core::PoolManager::drain();
        EXPECT_EQ(plat::core::Ref::liveCount(), m_liveAtStart) << "objects outlived the scene";
    }

    // One frame of dt seconds, then the frame's autorelease pool.
    void frame(float dt) {
        plat::core::Clock::advance(dt);
        plat::scene::Director::getInstance()->mainLoop(dt);
        plat::core::PoolManager::drain();
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    // Names of the drawn nodes, in draw order.
    std::vector<std::string> drawnNames() const {
        std::vector<std::string> names;
        for (const auto& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
            names.push_back(reinterpret_cast<const plat::scene::Node*>(c.node)->getName());
        return names;
    }

    // A blank RGBA texture of the size, named for draw lists; the fixture releases it at tear-down.
    plat::gfx::Texture2D* blankTexture(int width, int height, const std::string& name) {
        auto* t = new plat::gfx::Texture2D();
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        t->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, width, height);
        t->setDebugName(name);
        m_textures.push_back(t);
        return t;
    }

    plat::scene::Scene* scene = nullptr;

private:
    std::vector<plat::gfx::Texture2D*> m_textures;
    int64_t m_liveAtStart = 0;
};

// The same over a fresh resource folder, where tests write the files they load.
class SceneFilesTest : public SceneTest {
protected:
    void SetUp() override {
        plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
        SceneTest::SetUp();
    }
    void TearDown() override {
        SceneTest::TearDown();
        plat::files::FileUtils::destroyInstance();
    }
    // An opaque RGBA PNG of the size.
    void writeImage(const std::string& name, int width, int height) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
        dir.write(name, umbtest::encodePng(pixels, width, height, true));
    }

    umbtest::TempDir dir;
};
