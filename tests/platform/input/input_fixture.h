#pragma once
#include <gtest/gtest.h>

#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "platform/input/ime.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "support/TempDir.h"

// A host with a running scene and nothing else, for the input controls; the player types through
// the host. Tear-down shuts the host down and checks that no engine object outlived the scene.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_liveAtStart = plat::core::Ref::liveCount();
        plat::input::ImeDispatcher::getInstance()->reset();
        ASSERT_TRUE(host.launch(nullptr, {m_dir.path(), "", ""}));
        scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(scene);
        host.frame(0);
    }

    void TearDown() override {
        host.shutdown();
        EXPECT_EQ(plat::core::Ref::liveCount(), m_liveAtStart) << "objects outlived the scene";
        EXPECT_FALSE(plat::input::ImeDispatcher::getInstance()->isKeyboardShown());
    }

    bool keyboardShown() const { return plat::input::ImeDispatcher::getInstance()->isKeyboardShown(); }
    const std::vector<std::string>& keyboardLog() const {
        return plat::input::ImeDispatcher::getInstance()->log();
    }

    // The resource root the host was launched on.
    const umbtest::TempDir& resources() const { return m_dir; }

    plat::host::Host host;
    plat::scene::Scene* scene = nullptr;

private:
    umbtest::TempDir m_dir;
    int64_t m_liveAtStart = 0;
};
