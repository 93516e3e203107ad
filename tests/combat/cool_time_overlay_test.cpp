// Cool-time overlays over the stepped clock: the clock hand unwinds with the engine's actions, the icon
// comes back to full opacity at the end, and a pet's label only shows in its last ten seconds.
#include <gtest/gtest.h>

#include "combat/CoolTime.h"
#include "combat/UserPet.h"
#include "data/PropItem.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"

namespace {

using plat::scene::Label;
using plat::scene::ProgressTimer;

// The icons sit in a running scene, whose frames step the clock and the engine's actions together.
struct Overlay : ::testing::Test {
    void SetUp() override {
        plat::core::Clock::useStepped();
        scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(scene);
        Step(0);
    }
    static void Step(float dt) {
        plat::core::Clock::advance(dt);
        plat::scene::Director::getInstance()->mainLoop(dt);
        plat::core::PoolManager::drain();
    }
    plat::scene::Scene* scene = nullptr;
    static Label* LabelOf(plat::scene::Node* overlay) {
        return overlay ? dynamic_cast<Label*>(overlay->getChildByTag(CCoolTime::kLabelTag)) : nullptr;
    }
};

} // namespace

TEST_F(Overlay, AnItemIconUnwindsOnTheClockAndIsOpaqueAgainAtTheEnd) {
    CCoolTime* cool = CCoolTime::GetInstance();
    PropItem potion;
    potion.itemKind2 = 21;
    plat::scene::Sprite* icon = plat::scene::Sprite::create();
    icon->retain();
    icon->setContentSize(plat::scene::Size(40, 40));
    scene->addChild(icon);
    cool->SetTimer(21, 10);
    Step(4);
    cool->ItemCoolTimeUpdate(icon, icon, &potion, true, 1.0f, false);
    auto* overlay = dynamic_cast<ProgressTimer*>(icon->getChildByTag(CCoolTime::kOverlayTag));
    ASSERT_NE(overlay, nullptr);
    overlay->retain();
    EXPECT_FLOAT_EQ(overlay->getPercentage(), 60) << "6 s of 10 still to run";
    // The group ends early: the overlay still runs to its own end.
    cool->SetTimer(21, 0);
    struct Frame {
        double at;
        float percent;
        uint8_t opacity;
        const char* label;
    };
    const Frame frames[] = {{3, 30, 200, "3"}, {5.5, 5, 200, "0.5"}, {6.1, 0, 255, nullptr}};
    double at = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.at);
        while (at < f.at - 1e-9) {
            Step(0.1f);
            at += 0.1;
            if (at < 5.9) cool->ItemCoolTimeUpdate(icon, icon, &potion, true, 1.0f, false);
        }
        if (f.label) {
            EXPECT_NEAR(overlay->getPercentage(), f.percent, 0.6);
            EXPECT_EQ(overlay->getParent(), icon);
        } else {
            EXPECT_EQ(overlay->getParent(), nullptr) << "the overlay left the icon";
        }
        EXPECT_EQ(icon->getOpacity(), f.opacity);
    }
    overlay->release();
    icon->release();
}

TEST_F(Overlay, APetsLabelShowsOnlyInItsLastTenSeconds) {
    CCoolTime* cool = CCoolTime::GetInstance();
    UserPet pet;
    plat::scene::Sprite* icon = plat::scene::Sprite::create();
    icon->retain();
    scene->addChild(icon);
    EXPECT_EQ(cool->PetCoolTimeUpdate(icon, &pet, true), nullptr) << "a pet without a running cool time";
    EXPECT_EQ(cool->PetCoolTimeUpdate(nullptr, &pet, true), nullptr);
    EXPECT_EQ(cool->PetCoolTimeUpdate(icon, nullptr, true), nullptr);
    pet.GetCoolTime().Set(30, false);
    struct Case {
        double after;
        bool showLabel;
        bool visible;
        const char* text;
    };
    const Case cases[] = {{0, true, false, "30"},
                          {19, true, false, "11"},
                          {1, true, true, "10"},
                          {5, false, false, "5"},
                          {4.5, true, true, "0.5"}};
    ProgressTimer* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Step(static_cast<float>(c.after));
        ProgressTimer* overlay = cool->PetCoolTimeUpdate(icon, &pet, c.showLabel);
        ASSERT_NE(overlay, nullptr);
        if (!first) first = overlay;
        EXPECT_EQ(overlay, first) << "the overlay is made once and found again";
        EXPECT_EQ(overlay->getUserData(), &pet);
        ASSERT_NE(LabelOf(overlay), nullptr);
        EXPECT_EQ(LabelOf(overlay)->getString(), c.text);
        EXPECT_EQ(LabelOf(overlay)->isVisible(), c.visible);
        EXPECT_EQ(icon->getOpacity(), CCoolTime::kCoolingOpacity);
    }
    Step(1);
    EXPECT_EQ(cool->PetCoolTimeUpdate(icon, &pet, true), nullptr) << "run out";
    icon->release();
}
