// What a touch on the field does to the object or the ground it lands on: the portal's and the gate's
// flash, the hunt's home, a portal that ignores touches, the held movement pad, the guide step that
// points at the screen centre and the quest tracker's highlight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "guide/GuideManager.h"
#include "support/HostScene.h"
#include "support/NotingEffects.h"
#include "support/RoadPackets.h"
#include "support/ZoneFixture.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/PlayerQuests.h"
#include "world/Portal.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

// The movement pad as the field asks it: held or not.
struct CHeldPad final : IJoystickListener {
    void OnFrame(float) override {}
    // Both questions answer from the one flag, so a test needn't know which of them the layer
    // asks.
    bool IsMovedPad() override { return held; }
    bool IsPushed() override { return held; }
    float GetAngle(float fallback) override { return fallback; }
    // Ends the hold a test has set, so a call to this between two touches would let the second one
    // through.
    void Release() override { held = false; }
    void EnableTouch() override {}
    bool held = false;
};

// The player's quests with a tracker whose highlight is counted as it goes.
struct CTrackerQuests final : CNoPlayerQuests {
    bool HasTracker() override { return true; }
    // The count only grows, so a second touch that leaves it at 1 proves the highlight was not
    // removed again.
    void DeleteSelectEffect() override { ++highlightsRemoved; }
    int highlightsRemoved = 0;
};

// A control of class type `type` read from its around record, written by hand: u16 category | u16 index
// | i16 x | i16 z | str key | u8 frame | bool playing | u8 AI kind | bool attributes | bool trigger |
// bool active, then for a portal u8 portal byte | bool around flag.
template <class T> T* FromAround(int index, int16_t x, int16_t z, bool aroundFlag = false) {
    umbtest::Body body;
    body.u16(1).u16(static_cast<uint16_t>(index)).i16(x).i16(z).str("").u8(0).b(false).u8(0).b(false).b(false).b(true);
    // The match is on the exact type: a class derived from CPortal would be written without these
    // two trailing fields.
    if (std::is_same_v<T, CPortal>) body.u8(0).b(aroundFlag);
    umbtest::Bytes bytes = body;
    // The reader is given a pointer into bytes, which therefore has to stay in scope until
    // SerializeAround is done.
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    auto* ctrl = new T;
    ctrl->SerializeAround(ar);
    // Leftover bytes mean that the record written here and the fields the class reads have drifted
    // apart. The check is not fatal, so the control is returned either way.
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    return ctrl;
}

// The player alive in a plain zone, on a host with the zone layer.
class ZoneTouchTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        SetResourcePath(dir.path().c_str());
        ASSERT_TRUE(umbtest::LoadPlainZone(m_zone, 960, 480));
        CWorld::GetInstance()->SetActZone(&m_zone);
        m_layer = CZoneLayer2D::create();
        // The fixture's own reference keeps m_layer usable after TearDown takes it off the scene;
        // the release there pairs with this.
        m_layer->retain();
        scene->addChild(m_layer);
        m_player = new CUser2D;
        m_player->SetId(0x100);
        m_player->GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 100);
        m_player->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        m_player->InitPosition(CVector3(100, 0, 100));
        ASSERT_TRUE(m_zone.AddObj(m_player));
        m_player->ApplyActiveObj();
        // The previous listener and effects are remembered because the replacements are members of
        // this fixture and must not stay registered once it is gone.
        m_keptPad = CRegistered<IJoystickListener>::Find();
        CRegistered<IJoystickListener>::Set(&m_pad);
        m_keptEffects = &WorldEffects();
        SetWorldEffects(&m_effects);
    }
    void TearDown() override {
        SetWorldEffects(m_keptEffects);
        CRegistered<IJoystickListener>::Set(m_keptPad);
        CGuideManager::DestroyInstance();
        // The active and selected objects are static pointers to things placed in m_zone, so they
        // are cleared before the zone is reset.
        CObj2D::ClearActiveObj();
        CZone2D::SetSelectObj(nullptr);
        m_zone.Reset();
        m_layer->removeFromParent();
        m_layer->release();
        CWorld::DestroyInstance();
        CIdMgr::DestroyInstance();
        CAIAutoHunt::DestroyInstance();
        HostSceneTest::TearDown();
    }
    template <class T> T* Place(T* ctrl, unsigned id) {
        // The id is set first, so that both the zone and the id manager receive the control under
        // its final id.
        ctrl->SetId(id);
        EXPECT_TRUE(m_zone.AddObj(ctrl));
        CIdMgr::GetInstance()->Add(ctrl);
        return ctrl;
    }
    bool WalksToUse() const { return m_player->GetCommand()->IsPrimaryAction(CAction::TYPE_USE_CTRL); }
    bool Walks() const { return m_player->GetCommand()->IsPrimaryAction(CAction::TYPE_MOVE); }
    // Drops the walk left by an earlier touch, which could otherwise satisfy WalksToUse for the
    // next case.
    void Stand() { m_player->GetCommand()->DoStop(true); }
    // Counts over the whole test, since the noted effects are not cleared between touches: 0 after
    // the held-pad touch, then 1 after the free one.
    int TouchMarkers() const {
        int n = 0;
        for (const umbtest::Asked& asked : m_effects.asked) n += asked.kind == "instant" && asked.id == 10 ? 1 : 0;
        return n;
    }

    CZone2D m_zone;
    CZoneLayer2D* m_layer = nullptr;
    CUser2D* m_player = nullptr;
    CHeldPad m_pad;
    IJoystickListener* m_keptPad = nullptr;
    umbtest::CNotingEffects m_effects;
    IWorldEffects* m_keptEffects = nullptr;
};

} // namespace

TEST_F(ZoneTouchTest, APortalAndTheGateFlashWhenTouchedAndAPortalBecomesTheHuntsHome) {
    CPortal* portal = Place(FromAround<CPortal>(1, 400, 120), 0x201);
    // Gate and lever share a class and differ in index, 84 against 85, so the differing flash
    // counts come down to the index.
    CTriggerController* gate = Place(FromAround<CTriggerController>(84, 500, 140), 0x202);
    CTriggerController* lever = Place(FromAround<CTriggerController>(85, 600, 160), 0x203);
    struct Case {
        const char* label;
        CCtrl2D* target;
        int flashes;
        bool home;
    };
    const Case cases[] = {
        {"the portal", portal, 1, true},
        {"the gate control (index 84)", gate, 1, false},
        {"another trigger control", lever, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A home that matches none of the targets. Without it the portal's home would carry over
        // into later cases; with it the gate at x 500 is compared with (1, 0, 1) and gives false.
        CAIAutoHunt::GetInstance()->SetStartAutoHuntPos(CVector3(1, 0, 1));
        Stand();
        m_layer->UpdateTouchDown(c.target);
        EXPECT_EQ(c.target->GetHitFlashCount(), c.flashes);
        EXPECT_EQ(CAIAutoHunt::GetInstance()->GetStartAutoHuntPos() == c.target->GetPosition(), c.home);
        EXPECT_EQ(CZone2D::GetSelectObj(), c.target) << "the touch selects it";
        EXPECT_TRUE(WalksToUse()) << "and walks to it for use";
    }
}

TEST_F(ZoneTouchTest, APortalThatIgnoresTouchesAndAHeldPadLeaveThePlayerStanding) {
    CPortal* ignoring = Place(FromAround<CPortal>(1, 400, 120, true), 0x201);
    CPortal* portal = Place(FromAround<CPortal>(2, 500, 120), 0x202);
    // Confirms that the around flag in the record reached the portal; otherwise the standing
    // player below would prove nothing.
    ASSERT_TRUE(ignoring->IsTouchIgnored());
    m_layer->UpdateTouchDown(ignoring);
    EXPECT_EQ(CZone2D::GetSelectObj(), ignoring) << "selected all the same";
    EXPECT_FALSE(WalksToUse());

    m_pad.held = true;
    // This portal was read without the flag, so only the held pad can account for the player not
    // walking to it.
    m_layer->UpdateTouchDown(portal);
    EXPECT_FALSE(WalksToUse()) << "the pad walks the player while it is held";
    m_layer->UpdateTouchDown(CVector3(300, 0, 300));
    EXPECT_FALSE(Walks());
    EXPECT_EQ(TouchMarkers(), 0) << "a ground touch under a held pad marks nothing";

    m_pad.held = false;
    // The same point as before with only the pad changed, which ties the earlier missing walk and
    // marker to the pad.
    m_layer->UpdateTouchDown(CVector3(300, 0, 300));
    EXPECT_TRUE(Walks());
    EXPECT_EQ(TouchMarkers(), 1);
}

TEST_F(ZoneTouchTest, AGuideStepAtTheScreenCentreTakesAnObjectTouchAndAGroundTouchEndsIt) {
    CPortal* portal = Place(FromAround<CPortal>(1, 400, 120), 0x201);
    CGuideContent centre;
    centre.m_nTargetType = 8;
    // Two identical steps, so the guide has one left even if the object touch completes the first.
    CGuideManager::GetInstance()->Start({centre, centre}, false, 7);
    m_layer->UpdateTouchDown(portal);
    EXPECT_EQ(CZone2D::GetSelectObj(), portal);
    EXPECT_EQ(portal->GetHitFlashCount(), 1);
    EXPECT_FALSE(WalksToUse()) << "the step's touch goes no further";
    EXPECT_TRUE(CGuideManager::GetInstance()->IsRunning());

    m_layer->UpdateTouchDown(CVector3(300, 0, 300));
    EXPECT_FALSE(CGuideManager::GetInstance()->IsRunning()) << "the forced guide is cancelled";
    EXPECT_TRUE(Walks());
}

TEST_F(ZoneTouchTest, AGroundTouchTakesTheTrackersHighlightAway) {
    CTrackerQuests quests;
    // quests is a local, so the previous object has to be put back before the test returns. The
    // checks are EXPECT rather than ASSERT, so a failure still reaches that last line.
    IPlayerQuests* kept = &PlayerQuests();
    SetPlayerQuests(&quests);
    m_layer->UpdateTouchDown(CVector3(300, 0, 300));
    EXPECT_EQ(quests.highlightsRemoved, 1);
    // A ground touch also moves the hunt's home, here to the touched point itself.
    EXPECT_EQ(CAIAutoHunt::GetInstance()->GetStartAutoHuntPos(), CVector3(300, 0, 300));
    m_pad.held = true;
    m_layer->UpdateTouchDown(CVector3(320, 0, 300));
    EXPECT_EQ(quests.highlightsRemoved, 1) << "a touch the pad overrides keeps it";
    SetPlayerQuests(kept);
}
