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
#include "render/AniSpritePack.h"
#include "support/SpriteFixtures.h"
#include "ui/ui_node_fixture.h"

namespace {

using plat::scene::Label;
using plat::scene::ProgressTimer;

// The icons sit in a running scene, whose frames step the clock and the engine's actions together; the
// labels are in the language's fonts.
struct Overlay : UiNodeTest {
    // The base fixture comes up first, and the stepped clock is on before any test sets a timer.
    // The zero-length step then runs one frame without moving time, so elapsed times in the tests
    // count from there.
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        plat::core::Clock::useStepped();
        Step(0);
    }
    // The cool-time instance goes before the base fixture, so a timer one test sets, such as that
    // of kind 21, is not found running by the next.
    void TearDown() override {
        CCoolTime::DestroyInstance();
        UiNodeTest::TearDown();
    }
    // The clock moves before the frame runs, so whatever reads it during the frame sees the new
    // time, and the actions get the same dt. The pool is drained last, as at the end of a real
    // frame: a node that neither a parent nor a retain holds is gone after a step.
    static void Step(float dt) {
        plat::core::Clock::advance(dt);
        plat::scene::Director::getInstance()->mainLoop(dt);
        plat::core::PoolManager::drain();
    }
    // Gives null for a null overlay, for a missing child and for a child that is no label, so
    // callers need a single check.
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
    // The timer belongs to the item kind, not to the item: 21 matches the potion's itemKind2.
    // After the 4 s step, 6 of the 10 s are left, hence 60 %.
    cool->SetTimer(21, 10);
    Step(4);
    cool->ItemCoolTimeUpdate(icon, icon, &potion, true, 1.0f, false);
    auto* overlay = dynamic_cast<ProgressTimer*>(icon->getChildByTag(CCoolTime::kOverlayTag));
    ASSERT_NE(overlay, nullptr);
    // The overlay takes itself off the icon when it ends, and its parent and percentage are still
    // read after that; this reference keeps it alive until the release below.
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
    // Times count from the overlay's start with 6 s left: at 3 s, 3 of 10 remain (30 %), and at
    // 5.5 s, 0.5 remain (5 %). A null label marks the frame by which the overlay must be gone.
    const Frame frames[] = {{3, 30, 200, "3"}, {5.5, 5, 200, "0.5"}, {6.1, 0, 255, nullptr}};
    double at = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.at);
        // Adding 0.1 repeatedly drifts, ten additions giving 0.9999999999999999, so without the
        // tolerance the loop could take one step too many.
        while (at < f.at - 1e-9) {
            Step(0.1f);
            at += 0.1;
            // Updates stop shortly before the 6 s end, so the removal and the return to full
            // opacity must come from the frames alone.
            if (at < 5.9) cool->ItemCoolTimeUpdate(icon, icon, &potion, true, 1.0f, false);
        }
        if (f.label) {
            // The hand moves one point per 0.1 s step, so a tolerance of 0.6 still catches an
            // overlay that is a whole step off.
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
    // Each step adds to the ones before: 0, 19, 20, 25 and 29.5 s have passed, leaving 30, 11, 10,
    // 5 and 0.5. The label needs both the request and ten seconds or less, so it is hidden at 11
    // and, unasked, at 5, yet its text is kept current while hidden.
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
    // Only 0.5 s was left, so this step passes the end.
    Step(1);
    EXPECT_EQ(cool->PetCoolTimeUpdate(icon, &pet, true), nullptr) << "run out";
    icon->release();
}

// The plain overlay: the cool-time picture swept from 100 % to 0 over the seconds at the place, anchor
// and scale given, removed at the end with its parent opaque again.
TEST_F(Overlay, ThePlainOverlayIsThePictureSweptFromFullToNothing) {
    // The 30 by 20 size identifies this picture in the content size check below.
    WriteImage("interface/" + std::string(CCoolTime::kOverlayPicture), 30, 20);
    plat::scene::Sprite* icon = plat::scene::Sprite::create();
    icon->retain();
    scene->addChild(icon);
    ProgressTimer* overlay = CCoolTime::GetInstance()->MakeCoolTimeProgress(2.0f, 1.5f, plat::core::Vec2(7, 8),
                                                                            plat::core::Vec2(0.5f, 0.5f));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getTag(), CCoolTime::kOverlayTag);
    EXPECT_EQ(overlay->getPosition(), plat::core::Vec2(7, 8));
    EXPECT_EQ(overlay->getAnchorPoint(), plat::core::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(overlay->getScale(), 1.5f);
    ASSERT_NE(overlay->getSprite(), nullptr);
    EXPECT_EQ(overlay->getSprite()->getContentSize(), plat::core::Size(30, 20)) << "the overlay picture";
    EXPECT_FLOAT_EQ(overlay->getPercentage(), 100);
    overlay->retain();
    icon->addChild(overlay);
    // Dimmed by hand, so that 255 at the end shows that the overlay restored it.
    icon->setOpacity(200);
    // Ten steps make 1 s of the 2, so half is left; the next eleven reach 2.1 s, one step past the
    // end to absorb rounding.
    for (int i = 0; i < 10; ++i) Step(0.1f);
    EXPECT_NEAR(overlay->getPercentage(), 50, 0.6);
    for (int i = 0; i < 11; ++i) Step(0.1f);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(icon->getOpacity(), 255);
    EXPECT_EQ(icon->getChildrenCount(), 0u) << "no respawn animation";
    overlay->release();
    icon->release();
}

// A skill icon's overlay (the click effect asked) ends with the respawn animation where it stood; an
// item icon's ends without one.
TEST_F(Overlay, ASkillIconsOverlayEndsWithTheRespawnAnimation) {
    // The animation is there for both passes, so its absence on the item icon is due to the click
    // argument alone.
    dir.write(std::string("interface/") + CCoolTime::kEndAnimation,
              umbtest::BuildSprPack(umbtest::GridSprPack(3, 1, 64)));
    CCoolTime* cool = CCoolTime::GetInstance();
    PropItem skill;
    skill.itemKind2 = 31;
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "a skill icon" : "an item icon");
        plat::scene::Sprite* icon = plat::scene::Sprite::create();
        icon->retain();
        icon->setContentSize(plat::scene::Size(40, 40));
        scene->addChild(icon);
        // Set anew in each pass, because the 1.2 s of steps below use up the whole second.
        cool->SetTimer(31, 1);
        cool->ItemCoolTimeUpdate(icon, icon, &skill, false, 1.0f, click);
        ASSERT_NE(icon->getChildByTag(CCoolTime::kOverlayTag), nullptr);
        for (int i = 0; i < 12; ++i) Step(0.1f);
        EXPECT_EQ(icon->getChildByTag(CCoolTime::kOverlayTag), nullptr);
        CAniSpritePack* end = nullptr;
        // The animation is looked for by its type among the icon's children.
        for (plat::scene::Node* child : icon->getChildren())
            if (auto* pack = dynamic_cast<CAniSpritePack*>(child)) end = pack;
        EXPECT_EQ(end != nullptr, click);
        // The middle of the 40 by 40 icon.
        if (end) { EXPECT_EQ(end->getPosition(), plat::core::Vec2(20, 20)) << "the overlay's place"; }
        icon->removeFromParent();
        icon->release();
    }
}

// The overlay's label is in the language's font 1.
TEST_F(Overlay, ItemIconOverlayStartsAtTheShareLeftAndUnwinds) {
    CCoolTime* cool = CCoolTime::GetInstance();
    PropItem potion;
    potion.itemKind2 = 12;
    cool->SetTimer(12, 60);
    // Only the clock moves, no frame runs: 30 of 60 s are left, and no action has turned the hand
    // before it is read.
    plat::core::Clock::advance(30);

    plat::scene::Node* icon = plat::scene::Node::create();
    icon->retain();
    // A failed ASSERT returns from the test at once; the destructor releases the icon on that path
    // too.
    struct Release {
        plat::scene::Node* node;
        ~Release() { node->release(); }
    } keep{icon};
    icon->setContentSize(plat::scene::Size(40, 40));
    plat::scene::Sprite* sprite = plat::scene::Sprite::create();
    // Icon and sprite are separate nodes here: the overlay and the dimming are looked for on the
    // icon, the first argument.
    cool->ItemCoolTimeUpdate(icon, sprite, &potion, true, 1.0f, false);
    auto* overlay = dynamic_cast<plat::scene::ProgressTimer*>(icon->getChildByTag(CCoolTime::kOverlayTag));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(icon->getOpacity(), CCoolTime::kCoolingOpacity);
    auto* label = dynamic_cast<plat::scene::Label*>(overlay->getChildByTag(CCoolTime::kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "30");
    EXPECT_FLOAT_EQ(overlay->getPercentage(), 50);
}
