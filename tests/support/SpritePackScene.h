#pragma once
#include "core/ResourcePath.h"
#include "resource/SprPack.h"
#include "support/HostScene.h"

// A host-run scene whose resource root is the test's folder, with the sprite-pack cache made for the
// test and given up before the scene's tear-down counts what outlived it.
class SpritePackSceneTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        SetResourcePath(dir.path().c_str());
        CSprPack::StaticConstructor();
    }
    void TearDown() override {
        CSprPack::StaticDestructor();
        HostSceneTest::TearDown();
    }
};
