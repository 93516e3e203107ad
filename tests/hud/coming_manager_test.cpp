// The gained-item fly-in manager: with nothing flying the level-up is not held back and the deferred
// effect does nothing; with a fly-in flagged the deferred level-up puts its animation on the UI layer
// and clears the flags (without a UI layer it is skipped); the queue starts fly-ins only for an index
// inside it and retires only its front.
#include "hud/ComingManager.h"

#include <gtest/gtest.h>

#include <string>

#include "hud/UILayer.h"
#include "support/HostScene.h"

namespace {

class ComingManagerTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        manager = CComingManager::create();
        ASSERT_NE(manager, nullptr);
        scene->addChild(manager);
    }
    void TearDown() override {
        scene->removeAllChildren();
        host.frame(0);
        EXPECT_EQ(CComingManager::GetInstance(), nullptr) << "a destroyed manager is forgotten";
        HostSceneTest::TearDown();
    }
    CComingManager* manager = nullptr;
};

TEST_F(ComingManagerTest, NothingFlyingHoldsNothingBackAndAFlaggedLevelUpPlaysOnce) {
    EXPECT_EQ(CComingManager::GetInstance(), manager);
    EXPECT_FALSE(manager->IsComingItem());
    manager->SetLevelUp(true);
    manager->LevelUpEffect(true);
    EXPECT_TRUE(manager->IsLevelUpPending()) << "no fly-in: nothing consumed";

    // Without a UI layer the effect is skipped; the pending level-up is spent all the same.
    manager->SetComingItem(true);
    manager->LevelUpEffect(true);
    EXPECT_FALSE(manager->IsLevelUpPending());
    EXPECT_TRUE(manager->IsComingItem());

    CUILayer* ui = CUILayer::CreateInstance();
    ASSERT_NE(ui, nullptr);
    scene->addChild(ui);
    manager->SetLevelUp(true);
    manager->LevelUpEffect(true);
    EXPECT_FALSE(manager->IsLevelUpPending());
    host.frame(1.0f / 30);
    EXPECT_FALSE(manager->IsComingItem()) << "the offer after the effect ends the fly-in";

    // A fly-in without a pending level-up only ends the fly-in.
    manager->SetComingItem(true);
    manager->LevelUpEffect(false);
    EXPECT_FALSE(manager->IsComingItem());
    CUILayer::DestroyInstance();
}

TEST_F(ComingManagerTest, TheQueueStartsInsideItsLengthAndRetiresOnlyItsFront) {
    CComingItem* first = CComingItem::create();
    CComingItem* second = CComingItem::create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    manager->addChild(first);
    manager->addChild(second);
    manager->GetQueue() = {first, second};
    for (int index : {2, -1}) {
        SCOPED_TRACE(index);
        manager->SetNextIndex(index);
        manager->IsNeedNext();
        EXPECT_EQ(manager->GetNextIndex(), index) << "nothing to start";
    }
    EXPECT_FALSE(first->isVisible()) << "made hidden";
    manager->SetNextIndex(0);
    manager->IsNeedNext();
    EXPECT_EQ(manager->GetNextIndex(), 1);
    EXPECT_TRUE(first->isVisible()) << "started";
    manager->AniComplete(second);
    EXPECT_EQ(manager->GetQueue().size(), 2u) << "not the front: unchanged";
    EXPECT_EQ(manager->GetNextIndex(), 1);
    manager->AniComplete(first);
    ASSERT_EQ(manager->GetQueue().size(), 1u);
    EXPECT_EQ(manager->GetQueue().front(), second);
    EXPECT_EQ(manager->GetNextIndex(), 0);
}

} // namespace
