/*
 * Checks the two foundations of the UI classes: the runtime records by which they are found and
 * created by name, and the way a UI layer claims touches. The record test walks three classes from
 * base to derived and makes an object of each by its name. The touch tests run a layer in a live
 * scene, with a second listener behind it that hears only what the layer lets through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Rtti.h"
#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/event_listener.h"
#include "platform/scene/scene.h"
#include "support/TempDir.h"
#include "ui/BaseControl.h"
#include "ui/BaseUI.h"
#include "ui/FrameLayer.h"

using plat::core::Size;
using plat::core::Vec2;

TEST(UIRuntimeClasses, RecordsChainFromTheWindowToTheInterface) {
    struct Case {
        CRTTIRuntimeClass* record;
        const char* name;
        int size;
        CRTTIRuntimeClass* base;
    };
    const Case cases[] = {
        {&CBaseUI::classCBaseUI, "CBaseUI", static_cast<int>(sizeof(CBaseUI)), &CRTTI::classCRTTI},
        {&CBaseControl::classCBaseControl, "CBaseControl", static_cast<int>(sizeof(CBaseControl)),
         &CBaseUI::classCBaseUI},
        {&CFrameLayer::classCFrameLayer, "CFrameLayer", static_cast<int>(sizeof(CFrameLayer)),
         &CBaseControl::classCBaseControl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.record->m_lpszClassName, c.name);
        EXPECT_EQ(c.record->m_nObjectSize, c.size);
        EXPECT_EQ(c.record->m_wSchema, 0xFFFFu);
        EXPECT_EQ(c.record->m_pBaseClass, c.base);
        EXPECT_EQ(c.record->m_pfnClearInstance, nullptr);
        EXPECT_EQ(CRTTIRuntimeClass::FromName(c.name), c.record);
        // Made by name, the object answers its record through the UI class and through the interface.
        CRTTI* object = CRTTIRuntimeClass::CreateObject(c.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetRuntimeClass(), c.record);
        // The object arrives as the CRTTI interface; the checked cast gives the UI pointer that
        // the touch priority and the release need.
        auto* ui = static_cast<CBaseUI*>(RTTIDownCast(&CBaseUI::classCBaseUI, object));
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->GetRuntimeClass(), c.record);
        EXPECT_EQ(ui->getTouchPriority(), -128);
        // The caller owns an object made by name, so each round gives its own back.
        ui->release();
    }
    // These window classes are not mentioned here except by name, so finding them shows that their
    // records were registered without anyone asking.
    for (const char* name : {"CWndIntro", "CWndCharacterDialog", "CWndAuctionInven", "CWndGuildInfoChange"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(CRTTIRuntimeClass::FromName(name), nullptr);
    }
    EXPECT_EQ(CRTTIRuntimeClass::CreateObject("CWndNeverRegistered"), nullptr);
}

// A UI layer in a running scene, touched through the host as a player would.
class BaseUITouch : public ::testing::Test {
protected:
    // The host must be launched before a scene can run, and the layer is initialised before it
    // gets its size and joins the scene.
    void SetUp() override {
        ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
        scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(scene);
        host.frame(1.0f / 30);
        layer = static_cast<CBaseUI*>(CBaseUI::CreateObject());
        ASSERT_TRUE(layer->init());
        layer->setContentSize(Size(100, 100)); // the bottom-left corner of the screen
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        layer->release(); // the scene holds it
        // Hears whatever the layer lets through.
        below = plat::scene::EventListenerTouchOneByOne::create();
        // Priority 1 puts this listener after the layer's default of -128. The assignment both
        // notes the touch and returns true.
        below->onTouchBegan = [this](plat::scene::Touch*, plat::scene::Event*) { return heardBelow = true; };
        plat::scene::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    }
    // The listener's callback holds a pointer to this fixture, so it must not outlive the test.
    void TearDown() override { plat::scene::Director::getInstance()->getEventDispatcher()->removeEventListener(below); }

    // Declared before the host so that it is destroyed after it; the folder exists as long as the
    // host runs on it.
    umbtest::TempDir dir;
    plat::host::Host host;
    plat::scene::Scene* scene = nullptr;
    CBaseUI* layer = nullptr;
    plat::scene::EventListenerTouchOneByOne* below = nullptr;
    bool heardBelow = false;
};

TEST_F(BaseUITouch, ClaimsATouchWhereverItLiesAndRemembersTheFirstMoveUntilInit) {
    // Without a touch there is nothing to claim, so the answer is false.
    EXPECT_FALSE(layer->onTouchBegan(nullptr, nullptr));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));

    host.tap(1200, 40); // far outside the layer's 100 x 100
    EXPECT_FALSE(heardBelow) << "the layer claims and swallows every touch";
    EXPECT_FALSE(layer->IsTouchMoved());

    host.drag(Vec2(10, 700), Vec2(60, 650));
    // Only a move sets the flag, and neither the end of the drag nor the next tap clears it. Code
    // that needs to tell a fresh tap from a drag has to call init in between.
    EXPECT_TRUE(layer->IsTouchMoved());
    host.tap(10, 700);
    EXPECT_TRUE(layer->IsTouchMoved()) << "a later touch without a move keeps the flag";

    layer->init();
    EXPECT_FALSE(layer->IsTouchMoved());
    layer->setTouchPriority(7);
    EXPECT_EQ(layer->getTouchPriority(), 7);
}
