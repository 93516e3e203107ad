// The HUD layer: its elements in their drawing order and z orders, the four margin layers above them,
// the master switch over the node setter, and every element's instance cleared when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "guide/GuideManager.h"
#include "hud/CharacterStatusBar.h"
#include "hud/CombatUI.h"
#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "hud/UIJoystick.h"
#include "hud/hud_fixture.h"
#include "maps/HUDLayer.h"
#include "menus/WndAlramField.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndSubMenu.h"
#include "messages/NetGame.h"
#include "platform/core/clock.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/touch.h"
#include "render/ModelManager2D.h"
#include "shell/Resolution.h"
#include "support/ZoneFixture.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/ZoneCamera.h"

namespace {

// Builds a complete HUD layer for each test on top of the HudUiTest environment, whose SetUp has
// to run first: it sets the 1280 x 720 area and writes the pictures before the layer is created.
class HudLayer : public HudUiTest {
protected:
    void SetUp() override {
        HudUiTest::SetUp();
        plat::core::Clock::useStepped();
        m_pHud = CHUDLayer::create();
        ASSERT_NE(m_pHud, nullptr);
        m_pHud->Make();
        scene->addChild(m_pHud);
    }
    void TearDown() override {
        // Null when SetUp failed to create the layer, or when a test has already removed it and
        // cleared the pointer.
        if (m_pHud) m_pHud->removeFromParentAndCleanup(true);
        host.frame(0); // the release pool lets the layer go
        HudUiTest::TearDown();
    }

    // Not retained here: a test that removes the layer must set this to null, or TearDown would
    // use a layer that is already gone.
    CHUDLayer* m_pHud = nullptr;
};

} // namespace

TEST_F(HudLayer, TheElementsStandInTheirOrderUnderTheFourMarginLayers) {
    EXPECT_EQ(CHUDLayer::GetInstance(), m_pHud);
    EXPECT_EQ(CHUDLayerInstance, m_pHud);
    struct Element {
        const char* what;
        plat::scene::Node* node;
        int z; // kOwn: the element keeps its own
    };
    // Marks a row whose z order is left unchecked; the value lies far from the -1 and 1 that the
    // table does check.
    constexpr int kOwn = -1000;
    // The rows follow the order in which the layer must add its elements, so a new element belongs
    // at its place in that sequence, not simply at the end.
    const Element order[] = {
        {"status bar", CCharacterStatusBar::GetInstance(), kOwn}, {"target bar", CTargetStatusBar::GetInstance(), kOwn},
        {"movement pad", CUIJoystick::GetInstance(), kOwn},       {"alarm list", CWndAlramField::GetInstance(), kOwn},
        {"skill panel", CSkillShortcut::GetInstance(), kOwn},     {"quick menu", CWndConvenientMenu::GetInstance(), -1},
        {"menu bar", CWndSubMenu::GetInstance(), kOwn},           {"combat buttons", CCombatUI::GetInstance(), 1},
        {"zone camera", CZoneCamera::GetInstance(), kOwn},
    };
    const std::vector<plat::scene::Node*>& children = m_pHud->getChildren();
    // Arrival numbers are compared instead of positions in the child list, so the check holds even
    // where a z order such as the quick menu's -1 changes the list's order. Starting at 0 also
    // requires the first element to have a number above 0.
    uint64_t last = 0;
    for (const Element& e : order) {
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.node, nullptr);
        ASSERT_EQ(e.node->getParent(), m_pHud);
        if (e.z != kOwn) { EXPECT_EQ(e.node->getLocalZOrder(), e.z); }
        EXPECT_GT(e.node->getOrderOfArrival(), last) << "added after the element before it";
        last = e.node->getOrderOfArrival();
    }

    // The four margins: each the size of the HUD area, beside it, above everything else.
    const float w = static_cast<float>(RES_HUD.width), h = static_cast<float>(RES_HUD.height);
    // Left, right, above and below, as y grows upwards: with the 1280 x 720 area these are (-1280,
    // 0), (1280, 0), (0, 720) and (0, -720). The tags in kMarginTags are matched by the same
    // index.
    const plat::core::Vec2 where[4] = {{-w, 0}, {w, 0}, {0, h}, {0, -h}};
    int margins = 0;
    for (plat::scene::Node* child : children) {
        // A margin is recognised by its type and z order together, so another menu among the
        // children is passed over instead of being counted.
        auto* menu = dynamic_cast<CMenuEx*>(child);
        if (!menu || child->getLocalZOrder() != CHUDLayer::kMarginZOrder) continue;
        // Stops a fifth margin before it indexes past the end of the four positions.
        ASSERT_LT(margins, 4);
        SCOPED_TRACE(margins);
        EXPECT_EQ(menu->getPosition(), where[margins]);
        ASSERT_EQ(menu->getChildren().size(), 1u);
        plat::scene::Node* item = menu->getChildren().front();
        EXPECT_EQ(item->getTag(), CHUDLayer::kMarginTags[margins]);
        EXPECT_EQ(item->getContentSize(), plat::core::Size(w, h));
        // A touch there only stops touches for a moment: nothing else of the HUD changes.
        const size_t before = children.size();
        static_cast<plat::scene::MenuItem*>(item)->activate();
        EXPECT_EQ(m_pHud->getChildren().size(), before);
        ++margins;
    }
    // The loop checks what it finds; this catches a margin that is missing altogether.
    EXPECT_EQ(margins, 4);
}

TEST_F(HudLayer, TheMasterSwitchHidesTheHudWhateverTheNodeSetterIsAsked) {
    struct Step {
        const char* what;
        int master; // -1 the node setter alone
        bool asked;
        bool shows;
    };
    // Each row starts from the state the row before left. With the switch off, the second row's
    // request to show is refused; after the third turns it on, the node setter hides and shows the
    // layer normally.
    const Step steps[] = {
        {"the switch off", 1, false, false},
        {"a dialog closing asks to show", -1, true, false},
        {"the switch on shows at once", 1, true, true},
        {"a dialog opening hides", -1, false, false},
        {"and closing shows again", -1, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The two setters differ by one capital: SetVisible is the master switch, setVisible the
        // node's own setter.
        if (s.master >= 0)
            m_pHud->SetVisible(s.asked);
        else
            m_pHud->setVisible(s.asked);
        EXPECT_EQ(m_pHud->isVisible(), s.shows);
    }
    EXPECT_TRUE(m_pHud->GetVisible());
    // GetVisible must not be fooled either: a request through the node setter leaves it false
    // while the switch is off.
    m_pHud->SetVisible(false);
    m_pHud->setVisible(true);
    EXPECT_FALSE(m_pHud->GetVisible());
}

TEST_F(HudLayer, ItsEndClearsEveryElementsInstance) {
    m_pHud->removeFromParentAndCleanup(true);
    m_pHud = nullptr;
    host.frame(0);
    EXPECT_EQ(CHUDLayer::GetInstance(), nullptr);
    EXPECT_EQ(CHUDLayerInstance, nullptr);
    EXPECT_EQ(CWndSubMenu::GetInstance(), nullptr);
    EXPECT_EQ(CWndSubMenuInstance, nullptr);
    EXPECT_EQ(CCharacterStatusBar::GetInstance(), nullptr);
    EXPECT_EQ(CCombatUI::GetInstance(), nullptr);
    EXPECT_EQ(CWndConvenientMenu::GetInstance(), nullptr);
    EXPECT_EQ(CSkillShortcut::GetInstance(), nullptr);
    EXPECT_EQ(CZoneCamera::GetInstance(), nullptr);
}

TEST_F(HudLayer, ThePadIgnoresATouchWhileAGuideStepPointsIntoTheZone) {
    CUIJoystick* pad = CUIJoystick::GetInstance();
    ASSERT_NE(pad, nullptr);
    // A scale rate of 0 or less counts as 1, so the touch does not collapse onto the origin.
    const double rate = g_hudResolution.GetScaleRate() > 0 ? g_hudResolution.GetScaleRate() : 1.0;
    plat::scene::Touch touch;
    // The middle of the pad, so a refusal comes from the guide step and not from a touch that
    // missed.
    const plat::core::Vec2 at(static_cast<float>(CUIJoystick::kCentre.x * rate),
                              static_cast<float>(CUIJoystick::kCentre.y * rate));
    touch.setTouchInfo(1, at, at, true);
    CPlayerBot::GetInstance()->SetAutoMove(true);
    struct Case {
        int targetType;
        bool autoMoveAfter; // the pad's touch takes auto-move back
    };
    // Auto-move serves as the witness: types 7 and 8 make the pad ignore the touch and it stays
    // on, while with type 0 the pad accepts the touch and switches it off.
    for (const Case& c : {Case{7, true}, Case{8, true}, Case{0, false}}) {
        SCOPED_TRACE(c.targetType);
        // Set again for each row, as an accepted touch clears it.
        CPlayerBot::GetInstance()->SetAutoMove(true);
        CGuideContent step;
        step.m_nTargetType = c.targetType;
        CGuideManager::GetInstance()->Start({step}, false);
        pad->onTouchBegan(&touch, nullptr);
        EXPECT_EQ(CPlayerBot::GetInstance()->IsAutoMove(false), c.autoMoveAfter);
        pad->onTouchEnded(&touch, nullptr);
        // Ends the step so that it cannot affect the next row's touch.
        CGuideManager::GetInstance()->Clear();
    }
    CPlayerBot::GetInstance()->SetAutoMove(false);
}

// The party question before a dungeon (2773) gives the field its touches back, the pad's with the zone's.
TEST_F(HudLayer, ThePartyQuestionBeforeADungeonLetsThePadTakeTouchesAgain) {
    CUIJoystick* pad = CUIJoystick::GetInstance();
    ASSERT_NE(pad, nullptr);
    // Shut first, so that the check below proves the handler opened it.
    pad->setTouchEnabled(false);
    unsigned char none = 0;
    CAr ar(&none, 0, 1);
    g_NetGame.OnTryInZoneWithParty(ar, nullptr);
    EXPECT_TRUE(pad->isTouchEnabled());
    // The question's box asked for the root layer, which this scene has not: it goes again.
    if (CRootLayer::PeekInstance()) CRootLayer::DestroyInstance();
}

// The tutorial's walking guide (id 9) moves on when the finger leaves the pad within 100 units of its
// first character found, Collin before Deathdoff; farther away, or in another guide, nothing moves on.
TEST_F(HudLayer, ThePadsLiftNearTheTutorialsCharacterMovesTheWalkingGuideOn) {
    CUIJoystick* pad = CUIJoystick::GetInstance();
    ASSERT_NE(pad, nullptr);
    // The catalogue makes category 5 the movers' base type: their list.
    ASSERT_TRUE(umbtest::LoadMoverCatalogue(dir));
    CZone2D zone;
    ASSERT_TRUE(umbtest::LoadPlainZone(zone, 960, 480));
    auto* player = new CUser2D;
    player->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    player->InitPosition(CVector3(100, 0, 100));
    ASSERT_TRUE(zone.AddObj(player));
    player->ApplyActiveObj();
    // Puts a character at the player's starting z of 100, so their distance is the difference in x
    // alone: 160 against 100 gives 60.
    auto npc = [&zone](const char* key, float x) {
        auto* mover = new CMover2D(CVector3(x, 0, 100), OBJTYPE_MOVER, 5, 1, 2, key);
        EXPECT_TRUE(zone.AddObj(mover));
        return mover;
    };
    CMover2D* deathdoff = npc("ch1_vam_deathdoff", 160);
    const double rate = g_hudResolution.GetScaleRate() > 0 ? g_hudResolution.GetScaleRate() : 1.0;
    plat::scene::Touch touch;
    const plat::core::Vec2 at(static_cast<float>(CUIJoystick::kCentre.x * rate),
                              static_cast<float>(CUIJoystick::kCentre.y * rate));
    touch.setTouchInfo(1, at, at, true);
    // Presses and lifts at the pad's centre during a two-step guide of the given id, and returns
    // how many frame activations that caused. The counter runs on between calls, hence the
    // difference.
    auto lift = [&](int guideId) {
        CGuideContent step;
        step.m_nFrameId = CUIJoystick::kFrameId;
        CGuideManager::GetInstance()->Start({step, step}, true, guideId);
        CGuideFrame::AddGuideFingerSprite(pad, 0, 0); // the walking step points at the pad
        const int before = CGuideFrame::GetActivationCount();
        pad->onTouchBegan(&touch, nullptr);
        pad->onTouchEnded(&touch, nullptr);
        CGuideManager::GetInstance()->Clear();
        return CGuideFrame::GetActivationCount() - before;
    };
    EXPECT_EQ(lift(9), 1) << "Deathdoff stands 60 units away";
    EXPECT_EQ(CGuideFrame::GetActiveFrameId(), CUIJoystick::kFrameId);
    EXPECT_EQ(lift(8), 0) << "another guide";
    // Deathdoff is still within reach at 60 units, but Collin takes precedence and his 200 units
    // decide.
    npc("ch1_sla_collin", 300);
    EXPECT_EQ(lift(9), 0) << "Collin is found first, 200 units away";
    // Now Collin at 300 is 50 units from the player at 250 and Deathdoff at 400 is 150 away, so
    // Collin alone can move the guide on.
    deathdoff->SetPosition(CVector3(400, 0, 100));
    player->SetPosition(CVector3(250, 0, 100));
    EXPECT_EQ(lift(9), 1) << "Collin 50 units away";
    // The active object is dropped before the zone that holds the player is reset, so it does not
    // outlast its object; the model manager goes last.
    CObj2D::ClearActiveObj();
    zone.Reset();
    CModelManager2D::DestroyInstance();
}
