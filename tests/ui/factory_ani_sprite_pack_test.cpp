/*
 * Builds a sprite node from a pack file written to a temporary folder, adds it to the scene and
 * runs one frame, so that the node's size, its schedule and its one draw command can be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/blend.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "render/AniSpritePack.h"
#include "resource/SprPack.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "ui/FactoryControl.h"

namespace {

using FactoryAniSpritePackTest = SpritePackSceneTest;

TEST_F(FactoryAniSpritePackTest, PlaysThePackSizedToItsFirstFrameOrGivesNull) {
    EXPECT_EQ(CFactoryControl::MakeAniSpritePack(dir.file("sprite/missing.bin"), 0, true, true, true),
              nullptr);

    umbtest::SprPackSpec spec = umbtest::GridSprPack(3, 1, 64);
    spec.sections[0].playMode = 1;
    // Only frame 0 is changed, so the 24 x 20 size and the additive blend expected below have to
    // be read from that frame.
    spec.frames[0].region.width = 24;
    spec.frames[0].region.height = 20;
    spec.frames[0].blend = 1;
    dir.write("sprite/aura.bin", umbtest::BuildSprPack(spec));
    CAniSpritePack* node =
        CFactoryControl::MakeAniSpritePack(dir.file("sprite/aura.bin"), 0.1f, true, true, true);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->GetStatus());
    EXPECT_EQ(node->getContentSize(), plat::core::Size(24, 20));
    // The name is set before the schedules are read because it is part of the schedule's text.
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

} // namespace
