// The gained-item fly-in manager: with nothing flying the level-up is not held back and the deferred
// effect does nothing; with a fly-in flagged the deferred level-up puts its animation on the UI layer
// and clears the flags (without a UI layer it is skipped); the queue starts fly-ins only for an index
// inside it and retires only its front. A fly-in shows a quest reward's icon by kind and size, bursts
// at its start, trails stars on its curve and leaves nothing behind at its end.
#include "hud/ComingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "hud/UILayer.h"
#include "item/Item.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "support/HostScene.h"
#include "support/ImageFixtures.h"
#include "support/ItemFixtures.h"
#include "ui/Label.h"
#include "ui/TextureManager.h"
#include "world/User2D.h"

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

TEST_F(ComingManagerTest, AQuestRewardShowsItsIconByKindAndSizeAndOnlyTheLargeOneItsCount) {
    SetResourcePath(dir.path().c_str());
    // Each reward picture of its own width, so that the button's size tells which one it shows.
    const std::pair<const char*, int> pictures[] = {{"ui_npc_dialog_gold_icon.png", 61},
                                                    {"ui_npc_dialog_gold_small_icon.png", 31},
                                                    {"ui_npc_dialog_constribution_icon.png", 62},
                                                    {"ui_npc_dialog_exp_small_icon.png", 32},
                                                    {"ui_npc_dialog_sapphire_icon.png", 63}};
    for (const auto& [file, width] : pictures)
        dir.write(std::string("interface/") + file,
                  umbtest::encodePng(std::vector<uint8_t>(static_cast<size_t>(width) * 20 * 4, 200), width, 20, true));
    struct Case {
        int kind, count;
        bool large;
        float width; // of the button afterwards; 0: as it was
        std::string label;
    };
    const Case cases[] = {
        {1, 5000, true, 61, "5,000"}, {1, 5000, false, 31, ""}, {3, 7, true, 62, "7"}, {3, 7, false, 0, "7"},
        {5, 9, false, 0, "7"},        {0, 40, false, 32, ""},   {5, 1, true, 63, ""},  {6, 9, true, 0, ""},
    };
    CComingItem* item = CComingItem::create();
    ASSERT_NE(item, nullptr);
    manager->addChild(item);
    auto* button = dynamic_cast<plat::scene::MenuItemSprite*>(item->GetButton());
    ASSERT_NE(button, nullptr);
    CLabel* count = CLabel::createWithTTF("", "font.ttf", 12, plat::core::Size(), plat::scene::TextHAlignment::LEFT,
                                          plat::scene::TextVAlignment::TOP, false);
    ASSERT_NE(count, nullptr);
    button->addChild(count, 0, CComingItem::kCountLabelTag);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.count << (c.large ? " large" : " small"));
        const float before = button->getContentSize().width;
        item->SetItemQuest(c.kind, c.count, c.large);
        EXPECT_EQ(button->getContentSize().width, c.width == 0 ? before : c.width);
        EXPECT_EQ(count->getString(), c.label);
        EXPECT_EQ(count->isVisible(), !c.label.empty());
    }
    scene->removeAllChildren();
    host.frame(0);
    CTextureManager::GetInstance()->ReleaseTexture();
    plat::gfx::TextureCache::getInstance()->removeAllTextures();
    ClearResourcePath();
}

TEST_F(ComingManagerTest, AFlyInBurstsAtItsStartTrailsStarsOnItsCurveAndLeavesNothingAtItsEnd) {
    CComingItem* item = CComingItem::create();
    ASSERT_NE(item, nullptr);
    manager->addChild(item);
    manager->GetQueue() = {item};
    manager->SetNextIndex(0);
    manager->IsNeedNext();
    ASSERT_NE(item->GetBurst(), nullptr) << "the burst comes at once";
    EXPECT_EQ(item->GetBurst()->getParent(), item);
    EXPECT_EQ(item->GetBurst()->getPosition(), item->GetStartPoint());
    EXPECT_TRUE(item->GetBurst()->isBlendAdditive());
    EXPECT_EQ(item->GetTail(), nullptr);
    // 0.3 s at the start, then the curve: the tail rides in the button.
    for (int i = 0; i < 12 && !item->GetTail(); ++i) host.frame(1.0f / 30);
    ASSERT_NE(item->GetTail(), nullptr);
    EXPECT_EQ(item->GetTail()->getParent()->getParent(), item->GetButton()) << "on the holder in the button";
    EXPECT_EQ(item->GetTail()->getPosition(), plat::core::Vec2(42, 42));
    EXPECT_EQ(item->GetTail()->getPositionType(), plat::scene::ParticleSystem::PositionType::FREE);
    // 0.1 + 1.8 + 0.5 s later it is gone from the manager's queue and its node with it.
    item->retain();
    for (int i = 0; i < 90 && !manager->GetQueue().empty(); ++i) host.frame(1.0f / 30);
    EXPECT_TRUE(manager->GetQueue().empty());
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_EQ(item->GetTail(), nullptr);
    EXPECT_EQ(item->GetBurst(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 0u);
    item->release();
}

TEST_F(ComingManagerTest, AnItemShowsThePictureOfItsIconNumberWhichTheTableGivesAsZero) {
    SetResourcePath(dir.path().c_str());
    dir.write("configure/propitem.dat", umbtest::items::BuildTable());
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    dir.write("interface/icon/item/0.png", umbtest::encodePng(std::vector<uint8_t>(64 * 64 * 4, 180), 64, 64, true));
    CComingItem* fly = CComingItem::create();
    ASSERT_NE(fly, nullptr);
    manager->addChild(fly);
    CItem potion(umbtest::items::kPotion);
    fly->SetItem(&potion);
    EXPECT_EQ(fly->GetItemIndex(), umbtest::items::kPotion);
    auto* button = dynamic_cast<plat::scene::MenuItemSprite*>(fly->GetButton());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    ASSERT_NE(button->getNormalImage(), nullptr) << "the picture of icon number 0";
    EXPECT_EQ(button->getNormalImage()->getContentSize(), plat::core::Size(64, 64));
    // An item the table does not know hides the button.
    CItem unknown(29999);
    fly->SetItem(&unknown);
    EXPECT_FALSE(button->isVisible());
    scene->removeAllChildren();
    host.frame(0);
    CPropManager::DestroyInstance();
    CTextureManager::GetInstance()->ReleaseTexture();
    plat::gfx::TextureCache::getInstance()->removeAllTextures();
    ClearResourcePath();
}

} // namespace

namespace {

std::vector<const CUser2D*> g_offeredTo;

} // namespace

// The end of the deferred level-up offers the player better equipment for its new level (the field
// menus' offer); without a player nothing is offered.
TEST_F(ComingManagerTest, TheDeferredLevelUpEndsWithTheBetterEquipmentOffer) {
    CUser2D player;
    g_offeredTo.clear();
    const CComingManager::BetterItemOffer kept = CComingManager::GetBetterItemOffer();
    CComingManager::SetBetterItemOffer([](CUser2D* user) { g_offeredTo.push_back(user); });
    manager->SetComingItem(true);
    manager->QuestDialogAndWindowShowEx();
    EXPECT_TRUE(g_offeredTo.empty()) << "no player";
    EXPECT_FALSE(manager->IsComingItem());
    player.ApplyActiveObj();
    manager->QuestDialogAndWindowShowEx();
    EXPECT_EQ(g_offeredTo, std::vector<const CUser2D*>{&player});
    CObj2D::ClearActiveObj();
    CComingManager::SetBetterItemOffer(kept);
}

// A fly-in aims at the centre of the menu bar's inventory button as the bar has it when the fly-in is
// made; without the button it flies to the origin.
TEST_F(ComingManagerTest, AFlyInAimsAtTheInventoryButtonsCentre) {
    const CComingItem::InventoryButtonCentre kept = CComingItem::GetInventoryButtonCentre();
    CComingItem::SetInventoryButtonCentre(nullptr);
    CComingItem* lost = CComingItem::create();
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetTargetPoint(), plat::core::Vec2(0, 0));
    CComingItem::SetInventoryButtonCentre([](plat::core::Vec2& centre) {
        centre = plat::core::Vec2(900, 40);
        return true;
    });
    CComingItem* aimed = CComingItem::create();
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ(aimed->GetTargetPoint(), plat::core::Vec2(900, 40));
    CComingItem::SetInventoryButtonCentre(kept);
}
