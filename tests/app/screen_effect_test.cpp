// The screen-effect layer of the in-game screen, and the scene transitions by number.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/transition.h"
#include "render/DangerScreenEffect.h"
#include "render/ScreenEffectLayer.h"
#include "shell/Resolution.h"
#include "shell/TransitionManager.h"
#include "support/TempDir.h"

using namespace plat::scene;

namespace {

// Boots a host in a temporary directory and gives the director an empty scene, so each test starts
// with a scene running. The device size and the HUD resolution are globals that tests may
// overwrite, so they are saved before a test and put back after it.
class ScreenEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the launch is asserted: gtest runs TearDown even when SetUp fails, and it
        // would otherwise write unset copies into the globals.
        m_savedDevice = RES_DEVICE;
        m_savedHud = g_hudResolution;
        ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
        Director::getInstance()->runWithScene(Scene::create());
        // One frame of zero length gives the director a turn with the new scene while no time
        // passes.
        host.frame(0);
    }
    void TearDown() override {
        RES_DEVICE = m_savedDevice;
        g_hudResolution = m_savedHud;
    }

    // Declared before the host, so it is destroyed after it: the directory outlives the host
    // launched on it.
    umbtest::TempDir dir;
    plat::host::Host host;

private:
    ResolutionSize m_savedDevice{};
    CResolution m_savedHud;
};

} // namespace

// The layer covers the HUD's screen: the HUD resolution's scale and margins. Before that resolution is
// worked out (scale 0) it keeps scale 1 rather than shrinking to nothing. It holds the danger effect.
TEST_F(ScreenEffectTest, TheLayerTakesTheHudResolution) {
    struct Case {
        ResolutionSize device;
        bool set;
    };
    // The last two cases share a device size and differ only in whether the HUD resolution is set,
    // which isolates the fallback to scale 1.
    const Case cases[] = {{{2560, 1200}, true}, {{1280, 720}, true}, {{1280, 720}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.width);
        RES_DEVICE = c.device;
        // A fresh value per case, or the third would inherit the scale set by the second.
        g_hudResolution = CResolution();
        if (c.set) g_hudResolution.SetResolution(1280, 720, false);
        CScreenEffectLayer* layer = CScreenEffectLayer::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(CScreenEffectLayer::GetInstance(), layer);
        // The unset case expects a literal 1, since GetScaleRate would give 0 there. The position
        // below is read from the resolution in both cases.
        const float scale = c.set ? static_cast<float>(g_hudResolution.GetScaleRate()) : 1.0f;
        EXPECT_FLOAT_EQ(layer->getScaleX(), scale);
        EXPECT_FLOAT_EQ(layer->getScaleY(), scale);
        EXPECT_EQ(layer->getPosition(), Vec2(static_cast<float>(g_hudResolution.GetPosWidth()),
                                             static_cast<float>(g_hudResolution.GetPosHeight())));
        EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
        // It carries the danger effect.
        ASSERT_NE(CDangerScreenEffect::GetInstance(), nullptr);
        EXPECT_EQ(CDangerScreenEffect::GetInstance()->getParent(), layer);
        // The extra reference carries the layer through the pool's drain, so the release below is
        // the last one and the moment of destruction is known. The layer must be gone before the
        // next case creates its own.
        layer->retain();
        plat::core::PoolManager::drain();
        layer->release(); // destroyed: both instances go with it
        EXPECT_EQ(CScreenEffectLayer::GetInstance(), nullptr);
        EXPECT_EQ(CDangerScreenEffect::GetInstance(), nullptr);
    }
}

TEST_F(ScreenEffectTest, EachKindGivesItsTransition) {
    using Check = std::function<bool(TransitionScene*)>;
    // Matches the exact dynamic type, so a subclass does not pass. The captured reference stays
    // valid because type_info objects last until the program ends.
    auto is = [](const std::type_info& type) -> Check {
        return [&type](TransitionScene* t) { return typeid(*t) == type; };
    };
    // Kinds 8 and 9 give the same class, so the type alone cannot tell them apart; the direction
    // does.
    auto page = [](bool backwards) -> Check {
        return [backwards](TransitionScene* t) {
            auto* turn = dynamic_cast<TransitionPageTurn*>(t);
            return turn && turn->isBackwards() == backwards;
        };
    };
    // Likewise for 17 and 18, which differ only in colour: black and white.
    auto fade = [](Color3B colour) -> Check {
        return [colour](TransitionScene* t) {
            auto* through = dynamic_cast<TransitionFade*>(t);
            return through && through->getColor() == colour;
        };
    };
    struct Case {
        int kind;
        Check check;
        // The director's depth test as expected once the transition is created.
        bool depthTest;
    };
    const Case cases[] = {
        {0, is(typeid(TransitionJumpZoom)), false},
        {1, is(typeid(TransitionProgressRadialCCW)), false},
        {2, is(typeid(TransitionProgressRadialCW)), false},
        {3, is(typeid(TransitionProgressHorizontal)), false},
        {4, is(typeid(TransitionProgressVertical)), false},
        {5, is(typeid(TransitionProgressInOut)), false},
        {6, is(typeid(TransitionProgressOutIn)), false},
        {7, is(typeid(TransitionCrossFade)), false},
        {8, page(false), true},
        {9, page(true), true},
        {10, is(typeid(TransitionFadeTR)), false},
        {11, is(typeid(TransitionFadeBL)), false},
        {12, is(typeid(TransitionFadeUp)), false},
        {13, is(typeid(TransitionFadeDown)), false},
        {14, is(typeid(TransitionTurnOffTiles)), false},
        {15, is(typeid(TransitionSplitRows)), false},
        {16, is(typeid(TransitionSplitCols)), false},
        {17, fade(Color3B(0, 0, 0)), false},
        {18, fade(Color3B(255, 255, 255)), false},
        {31, is(typeid(TransitionShrinkGrow)), false},
        {32, is(typeid(TransitionRotoZoom)), false},
        {33, is(typeid(TransitionMoveInL)), false},
        {34, is(typeid(TransitionMoveInR)), false},
        {35, is(typeid(TransitionMoveInT)), false},
        {36, is(typeid(TransitionMoveInB)), false},
        {37, is(typeid(TransitionSlideInL)), false},
        {38, is(typeid(TransitionSlideInR)), false},
        {39, is(typeid(TransitionSlideInT)), false},
        {40, is(typeid(TransitionSlideInB)), false},
    };
    Director* director = Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starts from the opposite state, so createTransition has to set the flag itself. Kind 8
        // begins with it off and must end with it on; kind 0 begins with it on and must end with
        // it off.
        director->setDepthTest(!c.depthTest);
        Scene* next = Scene::create();
        TransitionScene* transition = CTransitionManager::GetInstance()->createTransition(c.kind, 0.5f, next);
        // Stops the test on null, since the checks dereference the pointer.
        ASSERT_NE(transition, nullptr);
        EXPECT_TRUE(c.check(transition));
        EXPECT_FLOAT_EQ(transition->getDuration(), 0.5f);
        EXPECT_EQ(transition->getInScene(), next);
        EXPECT_EQ(director->isDepthTest(), c.depthTest);
    }
}

TEST_F(ScreenEffectTest, KindsOutsideTheTableGiveNone) {
    // 19, 25 and 30 are the two ends and the inside of the gap between 18 and 31; 41, 100 and -1
    // lie beyond the table.
    for (int kind : {19, 25, 30, 41, 100, -1}) {
        SCOPED_TRACE(kind);
        // Turned on first to show that a kind giving no transition still switches the depth test
        // off.
        Director::getInstance()->setDepthTest(true);
        EXPECT_EQ(CTransitionManager::GetInstance()->createTransition(kind, 0.5f, Scene::create()), nullptr);
        EXPECT_FALSE(Director::getInstance()->isDepthTest());
    }
    // Kind 7 is in the table, so here the null scene alone is what yields no transition.
    EXPECT_EQ(CTransitionManager::GetInstance()->createTransition(7, 0.5f, nullptr), nullptr);
}

// A transition run by the director hands over to its scene once its time is up.
TEST_F(ScreenEffectTest, ARunTransitionEndsOnItsScene) {
    Scene* next = Scene::create();
    Director* director = Director::getInstance();
    director->replaceScene(CTransitionManager::GetInstance()->createTransition(7, 0.5f, next));
    // 3 frames of 0.1 s make 0.3 s, short of the 0.5 s duration, so the transition itself is still
    // the running scene.
    host.frames(3, 0.1f);
    EXPECT_NE(director->getRunningScene(), next);
    // 4 more bring the total to 0.7 s, past the duration with frames to spare for the handover.
    host.frames(4, 0.1f);
    EXPECT_EQ(director->getRunningScene(), next);
}
