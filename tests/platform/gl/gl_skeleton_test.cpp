#include <gtest/gtest.h>

#include "platform/spine/skeleton_animation.h"
#include "support/SkeletonFixtures.h"

namespace {

using GlSkeleton = umbtest::SkeletonPictureTest;

// The setup pose shows each region of its page where its bone puts it, straight alpha over the clear.
TEST_F(GlSkeleton, TheSetupPoseRegionsAreDrawn) {
    if (!umbtest::sharedRenderer(64, 64)) GTEST_SKIP() << "no GL context";
    umbtest::writeSkeleton(dir, "hero", {{"idle", 1, {}}});
    auto* skeleton = plat::spine::SkeletonAnimation::createWithJsonFile("hero.json", "hero.atlas", 1.0f);
    ASSERT_NE(skeleton, nullptr);
    skeleton->setPosition(24, 24);
    root->addChild(skeleton);
    const umbtest::Picture p = umbtest::renderNodes(root, 64, 64);
    auto pixel = [&](int x, int y) {
        const uint8_t* v = p.at(x, p.height - 1 - y);
        return std::vector<int>{v[0], v[1], v[2]};
    };
    EXPECT_EQ(pixel(12, 12), (std::vector<int>{128, 0, 0})) << "half-transparent red body, not premultiplied twice";
    // The hand stands upright at x 30..38, y 24..40 (the arm's quarter turn), half transparent over the body.
    EXPECT_EQ(pixel(34, 38), (std::vector<int>{64, 128, 0}));
    EXPECT_EQ(pixel(34, 20), (std::vector<int>{128, 0, 0})) << "below the hand";
    EXPECT_EQ(pixel(50, 50), (std::vector<int>{0, 0, 0}));
}

} // namespace
