// The world object's animation sections and height spans, the end of its ring, a plain control's kind
// tests, links and self-execution, the special objects' records and deaths, and the zone's own field
// and object operations.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/Ar.h"
#include "resource/SprPack.h"
#include "support/WorldFileWriter.h"
#include "world/Collision.h"
#include "world/Mover2D.h"
#include "world/SpecialObj2D.h"
#include "world/Zone2D.h"

namespace {

// A pack of `sections` sections of `frames` frames each, in one play mode; every frame's rectangle is
// (-10, -10, 10, 10), `height` units high, flagged for collision with `blocks`.
CSprPack* MakePack(int sections, int frames, int playMode, int height = 40, bool blocks = false) {
    auto* pack = new CSprPack;
    // Sections lie one after another in the frame list: with 3 sections of 4 frames there are 12
    // frames, and section 1 starts at index 4, section 2 at index 8.
    pack->m_vFrames.resize(static_cast<size_t>(sections) * static_cast<size_t>(frames));
    for (CSprite& frame : pack->m_vFrames) {
        frame.m_rect = CRectI(-10, -10, 10, 10);
        frame.m_wHeight = static_cast<unsigned short>(height);
        if (blocks) frame.m_byFlags = CSprite::FLAG_COLLISION;
    }
    pack->SetSectionNum(sections, playMode);
    pack->MakeIdxToSectionTable();
    return pack;
}

// The packs of a look by (index, motion), released with it.
struct Looks {
    // The map owns one reference to each pack. Locals are destroyed in reverse order, so a packed
    // object declared after its looks is gone before the packs are released.
    ~Looks() {
        for (auto& entry : packs) entry.second->release();
    }
    std::map<std::pair<int, int>, CSprPack*> packs;
};

// An object drawn from in-memory packs that counts its pack loads and speed updates.
template <class Base> struct Packed : Base {
    explicit Packed(Looks& looks) : looks(looks) {}
    CSprPack* LoadSprPack(int, int index, int motion) override {
        // The request is recorded before the lookup, so a load that finds no pack is counted too.
        // The first argument plays no part in the choice.
        loads.emplace_back(index, motion);
        const auto found = looks.packs.find({index, motion});
        return found != looks.packs.end() ? found->second : nullptr;
    }
    // Replaces the real speed calculation with a counter, so a test sees how often it was asked
    // for and not what it would have set.
    void CalcMotionSpeed() override { ++speeds; }
    Looks& looks;
    std::vector<std::pair<int, int>> loads;
    int speeds = 0;
};

} // namespace

// Each case starts from motion 10 at frame 0, applies one form of SetSectionPos and checks where
// the object ends up. The expected frame index counts through the whole pack, not from the start
// of the section.
TEST(WorldObjectSections, EachFormShowsItsSectionAndEndsInTheSpeed) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. They see the
        // object as a CObj2D, yet the overrides in Packed still run because those methods are
        // virtual.
        void (*act)(CObj2D&);
        int section;
        float frameIndex;
        int index, motion;
        int speeds;
    };
    // The number of arguments picks the form: section; section and frame; section, motion and
    // frame; section, index, motion and frame. With 4 frames to a section, section 2 at frame 3 is
    // index 2 * 4 + 3 = 11, and section 2 at frame 1 is index 9. Motion 12 has no pack, so that
    // case must leave the motion, section and speed count untouched.
    const Case cases[] = {
        {"a section from its first frame", [](CObj2D& o) { o.SetSectionPos(1); }, 1, 4, 0, 10, 1},
        {"a section at a frame within it", [](CObj2D& o) { o.SetSectionPos(2, 3.0f); }, 2, 11, 0, 10, 1},
        {"a section past the count changes nothing but the speed", [](CObj2D& o) { o.SetSectionPos(3); }, 0, 0, 0, 10,
         1},
        {"motion 0 does nothing at all", [](CObj2D& o) { o.SetSectionPos(1, 0, 2.0f); }, 0, 0, 0, 10, 0},
        {"another motion shows its own pack", [](CObj2D& o) { o.SetSectionPos(1, 11, 2.0f); }, 1, 4 + 2, 0, 11, 1},
        {"a motion without a pack stays where it was", [](CObj2D& o) { o.SetSectionPos(1, 12, 0.0f); }, 0, 0, 0, 10, 0},
        {"another index and motion", [](CObj2D& o) { o.SetSectionPos(2, 7, 11, 1.0f); }, 2, 9, 7, 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Looks looks;
        looks.packs[{0, 10}] = MakePack(3, 4, 1);
        looks.packs[{0, 11}] = MakePack(3, 4, 1);
        looks.packs[{7, 11}] = MakePack(3, 4, 1);
        Packed<CObj2D> obj(looks);
        obj.SetIndex(0, 10, 0); // the look of motion 10, frame 0
        // Setting the look may already have asked for the speed, so the counter restarts here and
        // holds only what the tested call adds.
        obj.speeds = 0;
        c.act(obj);
        EXPECT_EQ(obj.GetSectionPos(), c.section);
        EXPECT_EQ(obj.GetFrameIndex(), c.frameIndex);
        EXPECT_EQ(obj.GetIndex(), c.index);
        EXPECT_EQ(obj.GetMotion(), c.motion);
        EXPECT_EQ(obj.speeds, c.speeds);
    }
}

// The two packs have the same shape and differ in play mode alone, so a different answer about
// playing comes from the mode and not from the frames.
TEST(WorldObjectSections, FramesOfTheSectionShownAndItsPlayMode) {
    Looks looks;
    looks.packs[{0, 10}] = MakePack(2, 5, 0); // still sections
    looks.packs[{0, 11}] = MakePack(2, 5, 1); // looping sections
    Packed<CObj2D> obj(looks);
    obj.SetIndex(0, 10, 0);
    obj.SetSectionPos(1, 2.0f);
    EXPECT_EQ(obj.GetSectionSize(), 2);
    EXPECT_EQ(obj.GetFrameSize(), 5);
    EXPECT_EQ(obj.GetFrame(), 2);
    obj.SetLastFrame();
    EXPECT_EQ(obj.GetFrameIndex(), 9) << "the section's first frame (5) plus its frames less one";
    EXPECT_EQ(obj.GetFrame(), 4);
    // SetFrame counts within the section shown: section 1 starts at index 5, so frame 1 is index
    // 6.
    obj.SetFrame(1);
    EXPECT_EQ(obj.GetFrameIndex(), 6);
    EXPECT_EQ(obj.GetAniMethod(), 0);
    // The animation is stopped first, so a true status afterwards could come only from the
    // SetAniStatus call under test.
    obj.GetAnimation().SetStatus(false);
    obj.SetAniStatus(true);
    EXPECT_FALSE(obj.IsAniStatus()) << "a still section does not start playing";
    // Switches to the looping pack, where the request refused above is expected to take effect.
    obj.SetSectionPos(1, 11, 0.0f);
    EXPECT_EQ(obj.GetAniMethod(), 1);
    obj.SetAniStatus(true);
    EXPECT_TRUE(obj.IsAnimate());
}

TEST(WorldObjectGeometry, HeightSpansMeetOnlyWhereTheyOverlap) {
    Looks looks;
    looks.packs[{0, 10}] = MakePack(1, 1, 0, 40);
    Packed<CObj2D> obj(looks);
    obj.SetIndex(0, 10, 0);
    obj.InitPosition(CVector3(100, 20, 100)); // heights [20, 60)
    obj.SetSpriteInfo(obj.GetCurrentSprite());
    // The first rectangle surrounds the object's position at (100, 100), the second starts 200
    // units away on both axes. The second must miss whatever the heights are.
    const CRectF over(95, 95, 105, 105), aside(300, 300, 310, 310);
    struct Case {
        float y;
        int height;
        bool meets;
    };
    // Spans are half-open, so touching ends do not meet. From 0, a height of 20 stops just where
    // the object begins, and 21 overlaps it by one unit. A span starting at 60 begins where the
    // object ends. The last one, from -10 to 90, encloses the object entirely.
    const Case spans[] = {{0, 20, false}, {0, 21, true}, {59, 5, true}, {60, 1, false}, {-10, 100, true}};
    for (const Case& c : spans) {
        SCOPED_TRACE(testing::Message() << c.y << " + " << c.height);
        EXPECT_EQ(obj.ObjIntersectRect(&over, c.y, c.height), c.meets);
        EXPECT_FALSE(obj.ObjIntersectRect(&aside, c.y, c.height)) << "the area decides first";
        EXPECT_EQ(obj.ObjIntersectVector3(CVector3(100, c.y, 100), c.height), c.meets);
        // Same heights, but 100 units further along x, so only the area can turn the answer to
        // false.
        EXPECT_FALSE(obj.ObjIntersectVector3(CVector3(200, c.y, 100), c.height));
    }
}

TEST(WorldObjectLife, ADestroyedMoverGivesItsRingBackAtOnce) {
    CMover2D mover;
    mover.SetFloorEffect(1);
    ASSERT_NE(mover.GetFloorEffect(), nullptr);
    mover.SetDestroy();
    EXPECT_TRUE(mover.IsDestroy());
    EXPECT_EQ(mover.GetFloorEffect(), nullptr) << "the ring goes when the mover is destroyed, not when it is freed";
}

TEST(PlainControl, KindTestsLinksAndSelfExecution) {
    struct Case {
        int type;
        bool summon, clone, pet, mercenary, carriage, siege, battleMatch, fiveBattle, playerSimilar, combatServant;
    };
    // The flags follow the order of the members above. One type can pass several tests: 8 is a
    // mercenary, similar to a player and a combat servant at once, while 0 passes none. A new kind
    // needs its row checked against the two group tests in the last columns as well as its own.
    const Case kinds[] = {
        {0, false, false, false, false, false, false, false, false, false, false},
        {1, false, false, false, false, false, false, false, false, true, false},
        {4, true, false, false, false, false, false, false, false, false, true},
        {5, false, true, false, false, false, false, false, false, true, false},
        {6, false, false, true, false, false, false, false, false, false, false},
        {8, false, false, false, true, false, false, false, false, true, true},
        {9, false, false, false, false, true, false, false, false, false, false},
        {10, false, false, false, false, false, true, false, false, false, false},
        {11, false, false, false, false, false, false, true, false, true, false},
        {12, false, false, false, false, false, false, false, true, false, false},
    };
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.type);
        CCtrl2D ctrl;
        ctrl.SetContentType(c.type);
        EXPECT_EQ(ctrl.IsSummon(), c.summon);
        EXPECT_EQ(ctrl.IsClone(), c.clone);
        EXPECT_EQ(ctrl.IsPetSimilar(), c.pet);
        EXPECT_EQ(ctrl.IsMercenary(), c.mercenary);
        EXPECT_EQ(ctrl.IsCarriage(), c.carriage);
        EXPECT_EQ(ctrl.IsSiege(), c.siege);
        EXPECT_EQ(ctrl.IsBattleMatchChar(), c.battleMatch);
        EXPECT_EQ(ctrl.IsFiveBattle(), c.fiveBattle);
        EXPECT_EQ(ctrl.IsPlayerSimilar(), c.playerSimilar);
        EXPECT_EQ(ctrl.IsCombatServant(), c.combatServant);
    }

    CCtrl2D ctrl;
    // A control without a master still answers itself as its self master, while GetMaster stays
    // null, so the two calls are not interchangeable.
    EXPECT_EQ(ctrl.GetSelfMaster(), &ctrl);
    EXPECT_EQ(ctrl.GetMaster(), nullptr);
    EXPECT_EQ(ctrl.GetClone(), nullptr);
    EXPECT_EQ(ctrl.GetActiveItem(), nullptr);
    EXPECT_EQ(ctrl.DoDamage(5, nullptr, false), -1);
    EXPECT_EQ(ctrl.TestGeneratePath(CVector3(), CVector3(100, 0, 0), nullptr, true, 0, true), 1.0f);
    int ids = 0;
    // The counter is passed by reference and added to, not reset, so the same variable carries on
    // through the second call.
    ctrl.CheckAllId(ids);
    EXPECT_EQ(ids, 0) << "no object id: not counted";
    ctrl.SetId(0x4001);
    ctrl.CheckAllId(ids);
    EXPECT_EQ(ids, 1);
    ctrl.ClearId();
    EXPECT_EQ(ctrl.GetId(), 0u);
    EXPECT_FALSE(ctrl.CheckSelfExecute());
    // The string id is set before SetSelfExecute because that call is expected to leave the
    // control's own id as its next id.
    ctrl.SetStrId("lever");
    ctrl.SetSelfExecute();
    EXPECT_TRUE(ctrl.CheckSelfExecute());
    EXPECT_EQ(ctrl.GetStrNextId(), "lever");
}

// A control about to show another frame asks whether that frame would stand on a blocked cell.
TEST(PlainControl, AnotherFrameOverABlockedCellWouldBlock) {
    CZone2D zone;
    CCollision* map = zone.GetCollision();
    map->SetSize(CSizeI(480, 480), 24, 24, 12, 12);
    Looks looks;
    looks.packs[{0, 10}] = MakePack(1, 2, 0);
    // Frame 1 is made twice as wide and high as frame 0, so the two frames of the pack differ in
    // the area they cover.
    looks.packs[{0, 10}]->m_vFrames[1].m_rect = CRectI(-20, -20, 20, 20);
    Packed<CCtrl2D> ctrl(looks);
    ctrl.SetIndex(0, 10, 0);
    ctrl.SetZone(&zone);
    ctrl.InitPosition(CVector3(240, 0, 240));
    ctrl.SetSpriteInfo(ctrl.GetCurrentSprite());
    EXPECT_FALSE(ctrl.CheckFrameBlock(1)) << "nothing blocked";
    // The blocked area begins at the control's own position. Frame 0 stands there too, so its
    // false answer below comes from being the frame shown and not from clear ground.
    map->DrawCollision(CRectI(240, 240, 250, 250), 1, true);
    EXPECT_TRUE(ctrl.CheckFrameBlock(1));
    EXPECT_FALSE(ctrl.CheckFrameBlock(0)) << "the frame shown is no other frame";
    EXPECT_FALSE(ctrl.CheckFrameBlock(2)) << "the pack has no such frame";
    // The control was only pointed at the zone and never added to it, so the link is taken back
    // before both locals are destroyed.
    ctrl.SetZone(nullptr);
}

// A broken smashable object shows its broken look and stops blocking the way.
TEST(SpecialObjects, ASmashedObjectShowsItsBrokenLookAndStopsBlocking) {
    CZone2D zone;
    CCollision* map = zone.GetCollision();
    map->SetSize(CSizeI(480, 480), 24, 24, 12, 12);
    zone.GetCollisionLow()->SetSize(CSizeI(480, 480), 48, 48, 24, 24);
    Looks looks;
    looks.packs[{0, 0}] = MakePack(2, 3, 0, 40, true);
    // The broken look's frames carry the collision flag as well. The cell freed after the death
    // therefore shows that being broken stops the blocking, not that the new frames lack the flag.
    looks.packs[{0, 1}] = MakePack(2, 3, 0, 40, true);
    Packed<CSmashable> smashable(looks);
    smashable.SetZone(&zone);
    smashable.ApplySprite();
    // Neither the section nor the frame is 0 here, so the checks after the death can tell a
    // section that was kept from one that was reset, and the same for the frame.
    smashable.SetSectionPos(1, 2.0f); // standing in its second section
    smashable.InitPosition(CVector3(240, 0, 240));
    smashable.SetSpriteInfo(smashable.GetCurrentSprite());
    smashable.DrawCollision(true);
    // Proves that the object really blocked the cell first; otherwise the last check would pass on
    // a map that was never drawn.
    ASSERT_TRUE(map->IsCollision(CPoint3(240, 0, 240), 1, true));
    AttackResult result;
    smashable.ApplyDeath(nullptr, result);
    EXPECT_TRUE(smashable.IsDeath());
    EXPECT_EQ(smashable.GetMotion(), 1) << "the broken look";
    EXPECT_EQ(smashable.GetSectionPos(), 1) << "in the section it was shown in";
    EXPECT_EQ(smashable.GetFrame(), 0) << "from its first frame";
    EXPECT_FALSE(map->IsCollision(CPoint3(240, 0, 240), 1, true)) << "a broken object blocks nothing";
    smashable.SetZone(nullptr);
}

// A training dummy's records carry the control's part first: the around record places it and names
// it, then its six values follow.
TEST(SpecialObjects, ATrainingDummysRecordsFollowTheControlsPart) {
    // The archive starts out writing. The order and width of the values form the record's layout,
    // so each Put has to match what SerializeAround reads at that point.
    CAr ar;
    ar.PutWord(1);   // category
    ar.PutWord(31);  // index
    ar.PutShort(48); // x
    // Only x and z are stored. The height is not in the record, and the position read back has y =
    // 0.
    ar.PutShort(96); // z
    ar.PutString("dummy_a");
    ar.PutByte(0);     // frame
    ar.PutBool(false); // not playing
    ar.PutByte(0);     // no AI
    ar.PutBool(false); // no attributes
    ar.PutBool(false); // no trigger
    ar.PutBool(true);
    ar.PutUnsigned(7);
    ar.PutByte(3);
    ar.PutByte(90);
    ar.PutUnsigned(11);
    ar.PutUnsigned(12);
    // A byte that must stay unread: the offset has to stop at length - 1, so reading one value too
    // many or too few shows up.
    ar.PutByte(0xEE); // the next record
    const unsigned length = ar.GetOffset();
    // Mode 1 turns the archive to reading, from the first value written.
    ar.SetMode(1);
    CTrainingDummy dummy;
    dummy.SerializeAround(ar);
    EXPECT_EQ(ar.GetOffset(), length - 1);
    EXPECT_EQ(dummy.GetIndex(), 31);
    EXPECT_EQ(dummy.GetPosition(), CVector3(48, 0, 96));
    EXPECT_EQ(dummy.GetStrId(), "dummy_a");
    EXPECT_TRUE(dummy.m_bFlag);
    EXPECT_EQ(dummy.m_dwValue1, 7u);
    EXPECT_EQ(dummy.m_nValue2, 3);
    EXPECT_EQ(dummy.m_nValue3, 90);
    EXPECT_EQ(dummy.m_dwValue4, 11u);
    EXPECT_EQ(dummy.m_dwValue5, 12u);
    EXPECT_EQ(dummy.DoDamage(10, nullptr, false), -1) << "a dummy takes no damage on the client";
    CStormMine mine;
    EXPECT_EQ(mine.DoDamage(10, nullptr, false, true), -1) << "the control's answer";
}

// A zone of width x height units read from its file and built.
std::unique_ptr<CZone2D> BuiltZone(int width, int height) {
    umbtest::ZoneFileSpec spec;
    spec.width = width, spec.height = height;
    const std::string bytes = umbtest::BuildZoneFile(spec);
    auto zone = std::make_unique<CZone2D>();
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. After a failed load the code therefore carries on to Build.
    EXPECT_TRUE(zone->LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<unsigned>(bytes.size()), ""));
    zone->Build();
    return zone;
}

TEST(ZoneObjects, FieldRectanglesGridsAndTheFreeGrid) {
    std::unique_ptr<CZone2D> zone = BuiltZone(480, 240);
    struct RectCase {
        CRectI rect;
        bool inside = false, meets = false;
    };
    // Containment includes the far edges, so the rectangle of the whole field is inside it. A
    // rectangle starting at the corner (480, 240) still meets the field, while one starting at 481
    // or ending at -1 does not.
    const RectCase rects[] = {
        {CRectI(0, 0, 480, 240), true, true},      {CRectI(10, 10, 20, 20), true, true},
        {CRectI(470, 230, 500, 260), false, true}, {CRectI(480, 240, 500, 260), false, true}, // edges touching meet
        {CRectI(481, 0, 500, 20), false, false},   {CRectI(-30, -30, -1, -1), false, false},
    };
    for (const RectCase& c : rects) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top);
        EXPECT_EQ(zone->RectInField(c.rect), c.inside);
        EXPECT_EQ(zone->RectIntersectField(c.rect), c.meets);
    }
    EXPECT_EQ(CZone2D::GetGridRect(1, 2, 3, 4), CRectI(24, 48, 72, 96));
    // Both alignments work on cells of 48 and leave the height alone. 100 falls to 96 and 95 to
    // 48; the centre form adds half a cell, giving 120 and 72.
    EXPECT_EQ(CZone2D::AlignLowLgGrid(CVector3(100, 7, 95)), CVector3(96, 7, 48));
    EXPECT_EQ(CZone2D::AlignLowCenter(CVector3(100, 7, 95)), CVector3(120, 7, 72));
    EXPECT_EQ(zone->AlignFreeLgGrid(CVector3(50, 3, 71)), CVector3(48, 3, 48)) << "24 x 24 cells from (0, 0)";
    // The client size is one and a half times the field: 480 becomes 720 and 240 becomes 360.
    EXPECT_EQ(zone->GetClientFieldSize(), CSizeI(720, 360));
    zone->SetFieldPos(CVector3(5, 0, 6));
    zone->SetClientCenter(CVector3(300, 0, 200), CRectI(0, 0, 101, 51));
    // The centre less half the rectangle, halved as whole numbers: 300 - 101 / 2 = 250 and 200 -
    // 51 / 2 = 175.
    EXPECT_EQ(zone->GetFieldPos(), CVector3(250, 0, 175));
    // Field position (5, 6) still maps to the client origin, as SetFieldPos left it, although
    // centring has since moved the field position.
    const CVector2 client = zone->FieldToClient(CVector3(5, 0, 6));
    EXPECT_EQ(client.x, 0) << "the client position stays";
    EXPECT_EQ(client.y, 0);
    EXPECT_EQ(zone->CreateRandomUseableCPtZ(), CVector3(768, 0, 768)) << "a zone under 64 tiles wide draws nothing";
    // A zone of 96 x 80 tiles: points from 768 up to 768 + 24 x 32 across and 768 + 24 x 16 down.
    std::unique_ptr<CZone2D> wide = BuiltZone(24 * 96, 24 * 80);
    // The points are random, so many draws are checked against the range. It spans the zone's
    // tiles less 64: 96 leaves 32 across and 80 leaves 16 down, with the upper ends excluded.
    for (int i = 0; i < 50; ++i) {
        const CVector3 p = wide->CreateRandomUseableCPtZ();
        EXPECT_GE(p.x, 768);
        EXPECT_LT(p.x, 768 + 24 * 32);
        EXPECT_GE(p.z, 768);
        EXPECT_LT(p.z, 768 + 24 * 16);
        EXPECT_EQ(p.y, 0);
    }
}

TEST(ZoneObjects, EveryObjectOfTheListsHidesShowsAndAppliesItsLook) {
    std::unique_ptr<CZone2D> zone = BuiltZone(480, 480);
    Looks looks;
    looks.packs[{0, 0}] = MakePack(1, 1, 0);
    // Created with new and handed over to the zone by AddObj, so the test does not release the
    // objects itself.
    auto* obj = new Packed<CObj2D>(looks);
    obj->InitPosition(CVector3(100, 0, 100));
    auto* mover = new CMover2D;
    mover->InitPosition(CVector3(200, 0, 200));
    ASSERT_TRUE(zone->AddObj(obj));
    ASSERT_TRUE(zone->AddObj(mover));
    zone->HideAllObj();
    EXPECT_FALSE(obj->isVisible());
    EXPECT_FALSE(mover->isVisible());
    zone->UnhideAllObj();
    EXPECT_TRUE(obj->isVisible());
    EXPECT_TRUE(mover->isVisible());
    // Loads made before this point are noted, so the check counts only what ApplySprite adds. The
    // mover is not a packed object and records none.
    const size_t loads = obj->loads.size();
    zone->ApplySprite();
    EXPECT_EQ(obj->loads.size(), loads + 1) << "the look is applied again";
    // Two objects stand in the zone's lists and the sum is still 0, so it is no count of those
    // lists.
    EXPECT_EQ(zone->GetSumObj(), 0);
}
