#include <gtest/gtest.h>

#include <string>

#include "platform/scene/blend.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "render/AniSpritePack.h"
#include "render/DrawShape.h"
#include "resource/SprPack.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "ui/FactoryControl.h"

namespace {

using FactoryRenderNodesTest = SpritePackSceneTest;

TEST_F(FactoryRenderNodesTest, PlaysThePackSizedToItsFirstFrameOrGivesNull) {
    EXPECT_EQ(CFactoryControl::MakeAniSpritePack(dir.file("sprite/missing.bin"), 0, true, true, true),
              nullptr);

    umbtest::SprPackSpec layout = umbtest::GridSprPack(3, 1, 64);
    layout.sections[0].playMode = 1;
    layout.frames[0].region.width = 24;
    layout.frames[0].region.height = 20;
    layout.frames[0].blend = 1;
    dir.write("sprite/aura.bin", umbtest::BuildSprPack(layout));
    CAniSpritePack* node =
        CFactoryControl::MakeAniSpritePack(dir.file("sprite/aura.bin"), 0.1f, true, true, true);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->GetStatus());
    EXPECT_EQ(node->getContentSize(), plat::core::Size(24, 20));
    node->setName("aura");
    scene->addChild(node);

    const auto schedules = host.inspector().schedules();
    ASSERT_EQ(schedules.size(), 1u);
    EXPECT_EQ(schedules[0], "CAniSpritePack \"aura\" update priority=0") << "self-scheduled";
    host.frame(0.5f);
    const auto& list = plat::scene::Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].node, node);
    EXPECT_EQ(list[0].blend, plat::scene::BlendFunc::ADDITIVE) << "the first frame's blend byte 1";
    EXPECT_EQ(list[0].texture, node->GetSpritePack()->GetTexture());
}

// The box maker's second point is the box's size.
TEST_F(FactoryRenderNodesTest, LineAndBoxMakers) {
    CDrawLine* line = CFactoryControl::MakeLine({1, 2}, {3, 4}, plat::core::Color4F(255, 0, 0, 255), 2);
    CDrawBox* box = CFactoryControl::MakeBoxLine({10, 20}, {30, 40}, plat::core::Color4F(0, 0, 255, 128), 1);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(box, nullptr);
    scene->addChild(line);
    scene->addChild(box);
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
