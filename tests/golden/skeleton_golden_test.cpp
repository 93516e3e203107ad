#include <gtest/gtest.h>

#include "platform/scene/render_texture.h"
#include "platform/spine/skeleton_animation.h"
#include "support/SkeletonFixtures.h"

using umbtest::matchesGolden;
using umbtest::renderNodes;

namespace {

using SkeletonGolden = umbtest::SkeletonPictureTest;

// The sample skeleton's "wave" at two times: the root moved, the arm turned and grown, the hand faded
// and swapped for the fist behind the body, the body's colour stepped. Each pose is a golden; the
// two pictures differ.
TEST_F(SkeletonGolden, AnAnimationShowsItsPoseAtEachTime) {
    if (!umbtest::sharedRenderer(64, 64)) GTEST_SKIP() << "no GL context";
    umbtest::writePosedSkeleton(dir, "posed");
    auto* skeleton = plat::spine::SkeletonAnimation::createWithJsonFile("posed.json", "posed.atlas", 1.0f);
    ASSERT_NE(skeleton, nullptr);
    skeleton->setPosition(24, 24);
    root->addChild(skeleton);
    ASSERT_NE(skeleton->setAnimation(0, "wave", false), nullptr);
    skeleton->update(0.25f); // the node is off the running scene: stepped by hand
    const umbtest::Picture early = renderNodes(root, 64, 64);
    EXPECT_TRUE(matchesGolden(early, "skeleton_wave_early.png", 4));
    skeleton->update(0.5f);
    const umbtest::Picture late = renderNodes(root, 64, 64);
    EXPECT_TRUE(matchesGolden(late, "skeleton_wave_late.png", 4));
    int differing = 0;
    for (size_t i = 0; i < early.rgb.size(); i += 3)
        if (early.rgb[i] != late.rgb[i] || early.rgb[i + 1] != late.rgb[i + 1] || early.rgb[i + 2] != late.rgb[i + 2])
            ++differing;
    EXPECT_GT(differing, 100) << "the two times show two poses";
}

} // namespace

namespace {

// A figure in its "gold" skin (the fist for the hand), and the same figure tinted dark and drawn into a
// render texture that the picture shows (how a card shows a figure the player does not own).
TEST_F(SkeletonGolden, ASkinnedFigureAndItsDarkSilhouetteInARenderTexture) {
    if (!umbtest::sharedRenderer(64, 64)) GTEST_SKIP() << "no GL context";
    umbtest::writeSkinnedSkeleton(dir, "skinned");
    auto* skinned = plat::spine::SkeletonAnimation::createWithJsonFile("skinned.json", "skinned.atlas", 1.0f);
    ASSERT_NE(skinned, nullptr);
    ASSERT_TRUE(skinned->setSkin("gold"));
    skinned->setPosition(24, 24);
    root->addChild(skinned);
    const umbtest::Picture figure = renderNodes(root, 64, 64);
    EXPECT_TRUE(matchesGolden(figure, "skeleton_skin_gold.png", 4));

    skinned->removeFromParent();
    auto* silhouette = plat::spine::SkeletonAnimation::createWithJsonFile("skinned.json", "skinned.atlas", 1.0f);
    ASSERT_NE(silhouette, nullptr);
    silhouette->retain();
    silhouette->setPosition(24, 24);
    silhouette->setColor(plat::core::Color3B(70, 70, 70));
    plat::scene::RenderTexture* card = plat::scene::RenderTexture::create(64, 64);
    ASSERT_NE(card, nullptr);
    card->setPosition(32, 32);
    root->addChild(card);
    card->beginWithClear(0, 0, 0, 0);
    silhouette->visit();
    card->end();
    const umbtest::Picture grey = renderNodes(root, 64, 64);
    EXPECT_TRUE(matchesGolden(grey, "skeleton_silhouette.png", 4));
    silhouette->release();
}

} // namespace
