/*
 * Checks factory-made nodes that play sprite packs or draw lines and boxes. The pack tests write
 * their files to a temporary folder and read the node's state. Where the drawing itself matters,
 * the node joins the scene, a frame is run and the renderer's draw list is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/file_utils.h"
#include "platform/scene/blend.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "render/AniSpritePack.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "ui/DrawShape.h"
#include "ui/FactoryControl.h"

namespace {

using FactoryRenderNodesTest = SpritePackSceneTest;

TEST_F(FactoryRenderNodesTest, PlaysThePackSizedToItsFirstFrameOrGivesNull) {
    EXPECT_EQ(CFactoryControl::MakeAniSpritePack(dir.file("sprite/missing.bin"), 0, true, true, true), nullptr);

    umbtest::SprPackSpec layout = umbtest::GridSprPack(3, 1, 64);
    layout.sections[0].playMode = 1;
    // Frame 0 alone is resized and given blend 1, so the node's size and blend must follow that
    // frame.
    layout.frames[0].region.width = 24;
    layout.frames[0].region.height = 20;
    layout.frames[0].blend = 1;
    dir.write("sprite/aura.bin", umbtest::BuildSprPack(layout));
    CAniSpritePack* node = CFactoryControl::MakeAniSpritePack(dir.file("sprite/aura.bin"), 0.1f, true, true, true);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->GetStatus());
    EXPECT_EQ(node->getContentSize(), plat::core::Size(24, 20));
    node->setName("aura");
    scene->addChild(node);

    const auto schedules = host.inspector().schedules();
    ASSERT_EQ(schedules.size(), 1u);
    EXPECT_EQ(schedules[0], "CAniSpritePack \"aura\" update priority=0") << "self-scheduled";
    // The draw list read below holds the commands of this frame, so the node has to be in the
    // scene before it runs.
    host.frame(0.5f);
    const auto& list = plat::scene::Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].node, node);
    EXPECT_EQ(list[0].blend, plat::scene::BlendFunc::ADDITIVE) << "the first frame's blend byte 1";
    EXPECT_EQ(list[0].texture, node->GetSpritePack()->GetTexture());
}

// The asset form reads the app's packaged pack, uncached, and the node holds the one reference left;
// unlike the cached form it leaves the blend function as the sprite's.
TEST_F(FactoryRenderNodesTest, TheAssetFormPlaysAnUncachedPackItAloneHolds) {
    // The asset form is given a relative name, so the resource root must point at the test folder
    // before the first call.
    plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
    umbtest::SprPackSpec layout = umbtest::GridSprPack(3, 1, 64);
    layout.frames[0].region.width = 30;
    layout.frames[0].region.height = 10;
    // Blend 1 makes the last check meaningful: the cached form turns this same value into additive
    // blending.
    layout.frames[0].blend = 1;
    dir.write("anim/logo.bin", umbtest::BuildSprPack(layout));
    EXPECT_EQ(CFactoryControl::MakeAniSpritePackAsset("anim/missing.bin", 0, true, true, false), nullptr);

    CAniSpritePack* node = CFactoryControl::MakeAniSpritePackAsset("anim/logo.bin", 0, true, true, false);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->GetSpritePack(), nullptr);
    EXPECT_EQ(node->GetSpritePack()->getReferenceCount(), 1) << "the node's own reference only";
    EXPECT_EQ(CSprPack::FindSprPack("anim/logo.bin"), nullptr) << "not cached";
    EXPECT_TRUE(node->GetStatus());
    EXPECT_EQ(node->getContentSize(), plat::core::Size(30, 10));
    EXPECT_NE(node->getBlendFunc(), plat::scene::BlendFunc::ADDITIVE) << "no blend of the first frame's";
}

TEST_F(FactoryRenderNodesTest, TheShaderSpriteFormPlaysThePackWithItsShaderInstalled) {
    EXPECT_EQ(CFactoryControl::MakeShaderSpriteAni(dir.file("sprite/missing.bin"), 0, false, true, true), nullptr);
    dir.write("sprite/glow.bin", umbtest::BuildSprPack(umbtest::GridSprPack(3, 1, 64)));
    std::vector<CSprPack*> packs;
    // The flag decides whether OnUpdate is scheduled, while the shader is installed either way.
    // Both turns name the same file and keep their pack, for the comparison after the loop.
    for (bool autoUpdate : {true, false}) {
        SCOPED_TRACE(autoUpdate);
        CShaderSpriteAni* sprite =
            CFactoryControl::MakeShaderSpriteAni(dir.file("sprite/glow.bin"), 0, false, autoUpdate, true);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->GetSpritePack(), nullptr);
        packs.push_back(sprite->GetSpritePack());
        EXPECT_EQ(sprite->IsAutoUpdate(), autoUpdate);
        EXPECT_NE(sprite->getGLProgramState(), nullptr) << "its shader is installed";
        EXPECT_EQ(sprite->isScheduled("CShaderSpriteAni::OnUpdate"), autoUpdate);
    }
    EXPECT_EQ(packs[0]->serial(), packs[1]->serial()) << "one cached pack for both";
}

// The box maker's second point is the box's size.
TEST_F(FactoryRenderNodesTest, LineAndBoxMakers) {
    // The line's second point is its end, so its drawn rectangle has the size (3 - 1, 4 - 2) = (2,
    // 2). The box's 30 x 40 is used as it stands. Colour parts run from 0 to 255 although they are
    // floats, and an alpha of 128 arrives as opacity 128.
    CDrawLine* line = CFactoryControl::MakeLine({1, 2}, {3, 4}, plat::core::Color4F(255, 0, 0, 255), 2);
    CDrawBox* box = CFactoryControl::MakeBoxLine({10, 20}, {30, 40}, plat::core::Color4F(0, 0, 255, 128), 1);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(box, nullptr);
    scene->addChild(line);
    scene->addChild(box);
    // Commands come out in the order the nodes were added, which is why the line is expected at
    // index 0 and the box at 1.
    host.frame(0);
    const auto& list = plat::scene::Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, plat::scene::DrawCommand::Kind::Line);
    EXPECT_EQ(list[0].rect, plat::core::Rect(1, 2, 2, 2));
    EXPECT_EQ(list[0].color, plat::core::Color3B(255, 0, 0));
    EXPECT_EQ(list[0].lineWidth, 2);
    EXPECT_EQ(list[1].kind, plat::scene::DrawCommand::Kind::Rect);
    EXPECT_EQ(list[1].rect, plat::core::Rect(10, 20, 30, 40)) << "outlines (10, 20) to (40, 60)";
    EXPECT_EQ(list[1].opacity, 128);
}

} // namespace
