/*
 * Builds world objects through the factory or directly and checks how they read their records,
 * judge trigger conditions and change from frame to frame. Records are put into an archive field
 * by field, the archive is switched to reading, and the object's getters show what arrived.
 * Trigger tests set conditions as plain fields and ask for a verdict on a subject, while the star
 * test lets the controller ask for itself during its update. The active player and the race
 * missions are process-wide state, so the tests that set them clear them again before they end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Ar.h"
#include "item/Item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "quest/LocalQuest.h"
#include "world/AttrMask.h"
#include "world/Factory.h"
#include "world/ItemRes2D.h"
#include "world/Mover2D.h"
#include "world/Portal.h"
#include "world/SpecialObj2D.h"
#include "world/Trigger.h"
#include "world/TriggerController.h"
#include "world/User2D.h"

namespace {

// Takes ownership of the factory's raw pointer; a class number that makes nothing gives an empty
// pointer. A temporary result lives to the end of its full expression, long enough for a cast and
// a comparison with null.
std::unique_ptr<CObj2D> Made(int classType) {
    return std::unique_ptr<CObj2D>(CFactory::CreateObj(classType));
}

} // namespace

TEST(ObjectFactory, ClassTypesMakeTheirClassesAndCarryTheNumberAsked) {
    for (int none : {2, 10, 30, 99, -1}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(Made(none), nullptr);
    }
    // Held in a named owner because several checks below look at the same object.
    auto ctrl = Made(3);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->GetClassType(), 3) << "class type 3 is a control answering 3";
    EXPECT_NE(dynamic_cast<CCtrl2D*>(ctrl.get()), nullptr);
    EXPECT_NE(dynamic_cast<CUser2D*>(Made(6).get()), nullptr);
    EXPECT_NE(dynamic_cast<CMover2D*>(Made(5).get()), nullptr);
    EXPECT_NE(dynamic_cast<CTriggerController*>(Made(20).get()), nullptr);
    EXPECT_NE(dynamic_cast<CItemRes2D*>(Made(4).get()), nullptr);
    EXPECT_NE(dynamic_cast<CSmashable*>(Made(15).get()), nullptr);
    EXPECT_NE(dynamic_cast<CTrainingDummy*>(Made(18).get()), nullptr);
    EXPECT_NE(dynamic_cast<CStormMine*>(Made(31).get()), nullptr);
    EXPECT_EQ(Made(4)->GetClassType(), 4);
    EXPECT_NE(dynamic_cast<CPortal*>(Made(21).get()), nullptr);
    EXPECT_EQ(Made(0)->GetId(), 0u);
    for (int kind : {0, 1, 255}) EXPECT_EQ(CFactory::CreateAIInterface(kind, nullptr), nullptr);
    EXPECT_EQ(CFactory::SummonDOTControl(nullptr, nullptr, CVector3(), 1, nullptr), nullptr);
}

TEST(WorldObjects, ObjectRecordsAndTheNodePositionInWorldCoordinates) {
    CAr out;
    // The order is the frame index and then x, y and z, so 3 becomes the frame and (-5, 7, -9) the
    // position.
    for (short v : {3, -5, 7, -9}) out.PutShort(v);
    // The archive is filled first and switched to reading afterwards; the same object serves both
    // ways.
    out.SetMode(1);
    CObj2D obj;
    obj.Serialize(out);
    EXPECT_EQ(obj.GetPosition(), CVector3(-5, 7, -9)) << "signed 16-bit coordinates";
    EXPECT_EQ(obj.GetFrameIndex(), 3);
    obj.setPosition3D(plat::scene::Vec3(10, 20, 30));
    EXPECT_EQ(obj.GetPosition(), CVector3(10, 20, 30));
    // Only x is given, yet y falls from 20 to 0 while z keeps its 30. The second coordinate of the
    // 2D position is the world's z, which is why the next 2D read gives (12, 30).
    obj.setPositionX(12);
    EXPECT_EQ(obj.GetPosition(), CVector3(12, 0, 30)) << "a 2D move puts the object on the ground";
    EXPECT_EQ(obj.getPosition(), plat::core::Vec2(12, 30));
    obj.SetDestroy();
    // A repeated request is harmless: the mark simply stays set.
    obj.SetDestroy();
    EXPECT_TRUE(obj.IsDestroy());
}

TEST(WorldObjects, ControlAroundRecordWithAttributesAndTrigger) {
    // Fields carry no names in the archive, so the order of the puts is the format: the control's
    // part, then the trigger's bytes, then the controller's own flag.
    CAr ar;
    ar.PutWord(7);  // category without a table
    ar.PutWord(42); // index
    // The two coordinates are x and z; the position read back has 0 for y.
    ar.PutShort(-100);
    ar.PutShort(250);
    ar.PutString("gate_a");
    ar.PutByte(2);
    ar.PutBool(true);
    ar.PutByte(0); // no AI
    ar.PutBool(true);
    // Hit points come before their maximum, both in masked form, and the getters must return the
    // plain 55 and 80.
    ar.PutUnsigned(MaskAttrValue(55.0f));
    ar.PutUnsigned(MaskAttrValue(80.0f));
    ar.PutBool(true);
    const unsigned char trigger[] = {1, 0, 0, 0, 0, 0, 10, 0, 20, 0, 0, 0, 0, 0, 0, 0, 1};
    // The length comes from the array itself, so an entry added or dropped there shifts the flag
    // written after it.
    ar.Write(trigger, sizeof(trigger));
    ar.PutBool(false); // the controller's active flag
    ar.SetMode(1);
    CTriggerController ctrl;
    ctrl.SerializeAround(ar);
    // Checked before the values, since a reader that ran out of bytes would make the later
    // comparisons meaningless.
    EXPECT_FALSE(ar.IsShortRead());
    EXPECT_EQ(ctrl.GetIndex(), 42);
    EXPECT_EQ(ctrl.GetPrimaryIndex(), 42);
    EXPECT_EQ(ctrl.GetPosition(), CVector3(-100, 0, 250));
    EXPECT_EQ(ctrl.GetStrId(), "gate_a");
    EXPECT_EQ(ctrl.GetHP(), 55.0);
    EXPECT_EQ(ctrl.GetAttr()->GetMaxHP(), 80.0);
    EXPECT_FALSE(ctrl.IsActivity());
    ASSERT_NE(ctrl.GetTrigger(), nullptr);
    EXPECT_TRUE(ctrl.GetTrigger()->IsItemEffect());
    EXPECT_EQ(ctrl.GetProp(true), nullptr) << "category 7 has no table";
    EXPECT_EQ(ctrl.GetHandlingType(), 0);
}

TEST(Triggers, LevelRaceAndSubjectConditions) {
    CTrigger trigger;
    trigger.m_nMinLevel = 10;
    trigger.m_nMaxLevel = 20;
    CMover2D mover;
    // The upper bound is inclusive: level 20 passes against a maximum of 20 and level 21 fails.
    mover.SetLevel(20);
    EXPECT_TRUE(trigger.DecideCondition(&mover, nullptr));
    mover.SetLevel(21);
    EXPECT_FALSE(trigger.DecideCondition(&mover, nullptr));
    // The mover is still at level 21, which has just failed against 20, so passing now shows that
    // 0 is not used as a bound.
    trigger.m_nMaxLevel = 0;
    EXPECT_TRUE(trigger.DecideCondition(&mover, nullptr)) << "a maximum of 0 sets no level condition";
    CTrigger race;
    race.m_nRace = 2;
    mover.SetRace(1);
    EXPECT_FALSE(race.DecideCondition(&mover, nullptr));
    CCtrl2D item(OBJTYPE_ITEMRES);
    CTrigger none;
    // The trigger has no conditions at all, so the refusal comes from the kind of subject alone.
    EXPECT_FALSE(none.DecideCondition(&item, nullptr)) << "only movers and players are subjects";
    CUser2D player;
    EXPECT_TRUE(none.DecideCondition(&player, nullptr));
    EXPECT_TRUE(none.IsEmptyCondition());

    // The item condition counts the item in the subject's bags, not its equipment or bank.
    CTrigger needsThree;
    needsThree.m_nItemIndex = 700;
    needsThree.m_nItemCount = 3;
    const struct {
        const char* name;
        int pack;
        int count;
        bool pass;
    } holdings[] = {{"none held", -1, 0, false},
                    {"two in the bag", CContainer::kInventory, 2, false},
                    {"three in the bag", CContainer::kInventory, 3, true},
                    {"five in the bank", CContainer::kBank, 5, false}};
    for (const auto& h : holdings) {
        SCOPED_TRACE(h.name);
        CMover2D holder;
        // Every pack gets its login size first, so the holders differ only by the item put in
        // below.
        for (int pack = 0; pack < CContainer::kPackCount; ++pack)
            holder.GetContainer()->GetBag(pack)->SetPackSize(CContainer::kLoginPackSizes[pack]);
        // A pack of -1 leaves the holder without the item.
        if (h.pack >= 0) {
            CItem item(700);
            item.SetId(9);
            item.SetItemNum(h.count);
            holder.GetContainer()->GetBag(h.pack)->SetItemAt(0, &item);
        }
        EXPECT_EQ(needsThree.DecideCondition(&holder, nullptr), h.pass);
    }
}

// The race-mission condition passes while that mission is in progress (state 1) and fails in every
// other state, or without the player's missions.
TEST(Triggers, ARaceMissionConditionPassesWhileTheMissionIsInProgress) {
    CTrigger trigger;
    trigger.m_nRaceMission = 3;
    CUser2D player;
    // Has to come before the loop, which fills in the race missions.
    EXPECT_FALSE(trigger.DecideCondition(&player, nullptr)) << "no race missions are known yet";
    struct Case {
        int slot, state;
        bool pass;
    };
    // The last case has the right state on mission 4 while the trigger asks for 3, so a state
    // alone is not enough.
    for (const Case& c :
         {Case{3, 1, true}, Case{3, 0, false}, Case{3, 2, false}, Case{3, 3, false}, Case{4, 1, false}}) {
        // Slot and state read as two digits: 41 is slot 4 in state 1.
        SCOPED_TRACE(c.slot * 10 + c.state);
        CRaceMission::GetInstance()->Init();
        CRaceMission::GetInstance()->ChangeInfo(c.slot, 0, c.state);
        EXPECT_EQ(trigger.DecideCondition(&player, nullptr), c.pass);
    }
    CRaceMission::DestroyInstance();
}

// Stars rise over an active controller whose trigger asks for the item effect while the player meets
// the trigger; they go as soon as it does not.
TEST(Triggers, AControllersStarsFollowItsConditionItsFlagAndItsActivity) {
    CUser2D player;
    player.SetId(0x11);
    player.SetLevel(5);
    player.ApplyActiveObj();
    CTriggerController gate;
    CTrigger* trigger = gate.GetTrigger();
    ASSERT_NE(trigger, nullptr);
    trigger->m_nMinLevel = 1;
    trigger->m_nMaxLevel = 10;
    auto frame = [&gate] { gate.OnUpdate(1.0f / 30); };
    // Level 5 already lies within 1 to 10, so the missing flag is the only thing that can hold the
    // stars back.
    frame();
    EXPECT_EQ(gate.GetStarHolder(), nullptr) << "without the item-effect flag";
    trigger->m_bItemEffect = true;
    frame();
    plat::scene::Sprite* holder = gate.GetStarHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getParent(), &gate);
    EXPECT_EQ(holder->getPosition(), plat::core::Vec2(0, 25));
    plat::scene::ParticleSystem* stars = gate.GetStars();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getParent(), holder);
    EXPECT_EQ(stars->getTotalParticles(), 50);
    EXPECT_EQ(stars->getPosition(), plat::core::Vec2(0, 30));
    EXPECT_FLOAT_EQ(stars->getLife(), 0.8f);
    EXPECT_FLOAT_EQ(stars->getRadialAccel(), -120);
    EXPECT_FLOAT_EQ(stars->getStartSize(), 10);
    EXPECT_FLOAT_EQ(stars->getEndSize(), 10);
    EXPECT_EQ(stars->getPositionType(), plat::scene::ParticleSystem::PositionType::RELATIVE);
    frame();
    EXPECT_EQ(gate.GetStarHolder(), holder) << "made once";
    // One level above the trigger's maximum of 10.
    player.SetLevel(11);
    frame();
    EXPECT_EQ(gate.GetStarHolder(), nullptr) << "the player no longer meets the trigger";
    // The stars are brought back first, so that their next disappearance can only come from the
    // activity flag.
    player.SetLevel(5);
    frame();
    ASSERT_NE(gate.GetStarHolder(), nullptr);
    gate.SetActivity(false);
    frame();
    EXPECT_EQ(gate.GetStarHolder(), nullptr) << "an inactive controller shows none";
    // The player is a local of this test; the active object must not outlast it.
    CObj2D::ClearActiveObj();
}

// A storm mine whose countdown runs out fades its sprite; the object stays until the server removes it.
TEST(SpecialObjects, AStormMineAtItsEndFadesButStaysForTheServersRemoval) {
    CStormMine mine; // its countdown at 0: it ends in its first update
    // Thirty updates of 0.1 make three seconds, far past the end of the countdown.
    for (int frame = 0; frame < 30; ++frame) mine.OnUpdate(0.1f);
    EXPECT_FALSE(mine.IsDestroying());
    EXPECT_FALSE(mine.IsDestroy());
    EXPECT_TRUE(mine.isVisible());
}
