#pragma once
#include <gtest/gtest.h>

#include "platform/input/ime.h"
#include "support/HostScene.h"

// A host with a running scene and nothing else, for the input controls; the player types through
// the host. Tear-down also checks that the keyboard went away.
class InputTest : public HostSceneTest {
protected:
    void SetUp() override {
        plat::input::ImeDispatcher::getInstance()->reset();
        HostSceneTest::SetUp();
    }

    void TearDown() override {
        HostSceneTest::TearDown();
        EXPECT_FALSE(plat::input::ImeDispatcher::getInstance()->isKeyboardShown());
    }

    bool keyboardShown() const { return plat::input::ImeDispatcher::getInstance()->isKeyboardShown(); }
    const std::vector<std::string>& keyboardLog() const { return plat::input::ImeDispatcher::getInstance()->log(); }

    // The resource root the host was launched on.
    const umbtest::TempDir& resources() const { return dir; }
};
