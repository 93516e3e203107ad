// Moving effects in a plain zone: the target effect an effect id builds, shots that fly to a
// target's body and land its attacker's pending results, falling, grid and line emitters, lightning
// bolts, explosions, dual shots and vortexes. Random draws are seeded so that the numbers are fixed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Random.h"
#include "data/PropItem.h"
#include "effects/Explosion.h"
#include "effects/FactorySfx.h"
#include "effects/SfxEmitter.h"
#include "effects/ThunderBolt.h"
#include "platform/files/file_utils.h"
#include "platform/scene/director.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "support/ZoneFixture.h"
#include "ui/ActionFactory.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/Zone2D.h"

namespace {

constexpr float kDt = 1.0f / 30;
// The two movers differ only in the flags of their frames, 2 for the first and 0 for the second,
// so a missed hit on the ghost is due to that flag alone.
constexpr int kHitMover = 1, kGhostMover = 2; // the first's frames can be hit, the second's not
constexpr unsigned kSourceId = 700, kTargetId = 701;
// The source's damage is stored by slot, and each effect is told which slot to land. The queue and
// the effect must use the same number, or the hit stays where it is.
constexpr int kSlot = 2;
constexpr int kNoMotion5 = 209; // a shot id whose model has no motion 5

// Every effect id the tests build, each with a looping motion 5 and an impact (motion 10).
const int kEffects[] = {200, 862, 333, 203, 215, 308, 57, 60, 150, 717, 736, 815, 753};

umbtest::SpriteDatSpec Catalogue() {
    umbtest::SpriteDatSpec catalogue;
    catalogue.typeSlots = 6;
    umbtest::SpriteDatType eff;
    eff.nameId = catalogue.Text("eff");
    eff.index = 3;
    eff.objType = 3;
    // Effect ids are used directly as model indexes, so the slots must reach past the largest one,
    // 862.
    eff.modelSlots = 1000;
    for (int id : kEffects) {
        umbtest::SpriteDatModel m =
            catalogue.Model(static_cast<uint32_t>(id), "e" + std::to_string(id) + "_00", false, 11);
        m.objType = 3;
        m.motions.push_back(catalogue.Motion(5, "fly"));
        m.motions.push_back(catalogue.Motion(10, "hit"));
        eff.models.push_back(m);
    }
    // This model has the slots but no motions in them. It separates "no such motion" from "no such
    // model", for which the tests use 999.
    umbtest::SpriteDatModel bare = catalogue.Model(kNoMotion5, "e209_00", false, 11);
    bare.objType = 3;
    eff.models.push_back(bare);
    catalogue.types.push_back(eff);
    umbtest::SpriteDatType movers;
    movers.nameId = catalogue.Text("mvr");
    movers.index = 5;
    movers.modelSlots = 3;
    movers.models.push_back(catalogue.Model(kHitMover, "slime_00"));
    movers.models.push_back(catalogue.Model(kGhostMover, "ghost_00"));
    catalogue.types.push_back(movers);
    return catalogue;
}

// A pack of `sections` sections of `frames` frames each, 40 high, flagged `flags`.
umbtest::SprPackSpec Pack(int frames, int sections, uint8_t playMode, uint8_t flags) {
    // Here the frame count is per section, so Pack(4, 8, ...) makes 32 frames.
    umbtest::SprPackSpec pack = umbtest::GridSprPack(frames * sections, sections, 128);
    pack.frameRate = 8;
    for (auto& s : pack.sections) s.playMode = playMode;
    for (auto& f : pack.frames) {
        f.flags = flags;
        f.height = 40;
        // A box of 16 by 8 around the origin of the frame.
        f.left = -8, f.right = 8, f.top = -4, f.bottom = 4;
    }
    return pack;
}

// The fixture joins a zone, which updates effects, with a scene, which runs their actions. A test
// makes a source and a target with Pair(), builds an effect with Make() and moves both along with
// Frame(). The attack's result is watched through the source's damage slot.
class MovingEffectTest : public SpritePackSceneTest {
protected:
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
        dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(Catalogue()));
        models = CModelManager2D::GetInstance();
        models->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(models->Load());
        for (int id : kEffects) {
            // Shots of 862 pick one of 8 direction sections; the rest have one. The line emitter's pieces
            // play once; everything else loops, impacts too, so that they can be counted.
            dir.write("sprite/" + models->MakeString(3, id, 5, -1, -1),
                      umbtest::BuildSprPack(Pack(4, id == 862 ? 8 : 1, id == 753 ? 5 : 1, 0)));
            dir.write("sprite/" + models->MakeString(3, id, 10, -1, -1), umbtest::BuildSprPack(Pack(4, 1, 1, 0)));
        }
        dir.write("sprite/" + models->MakeString(5, kHitMover, 0, 0, -1), umbtest::BuildSprPack(Pack(2, 1, 1, 2)));
        dir.write("sprite/" + models->MakeString(5, kGhostMover, 0, 0, -1), umbtest::BuildSprPack(Pack(2, 1, 1, 0)));
        ASSERT_TRUE(umbtest::LoadPlainZone(zone, 1200, 1200));
        // Moving effects travel by node actions, and those run only on nodes in the scene. These
        // hooks put each object the zone adds into the scene and take it out again on removal.
        CZone2D::SetFuncAddoneObject([this](plat::scene::Node* node) { scene->addChild(node); });
        CZone2D::SetFuncRemoveZoneObject([](plat::scene::Node* node) { node->removeFromParent(); });
        factory = CFactorySfx::GetInstance();
        // Both random generators are seeded, the C library's and CRandom. The factor i + 1 keeps
        // the first seed word from being 0 and makes the sixteen words differ.
        srand48(58);
        unsigned long seed[16];
        for (int i = 0; i < 16; ++i) seed[i] = 0x9E3779B9u * static_cast<unsigned>(i + 1);
        CRandom::Wellinit(seed);
    }
    void TearDown() override {
        scene->removeAllChildren();
        // The zone is reset while its hooks are still set, so its objects can leave the scene
        // through them. The hooks belong to the class and one of them captures this fixture, so
        // they must be cleared before the fixture goes.
        zone.Reset();
        CZone2D::SetFuncAddoneObject(nullptr);
        CZone2D::SetFuncRemoveZoneObject(nullptr);
        host.frame(0);
        CFactorySfx::DestroyInstance();
        CClientOption::DestroyInstance();
        CModelManager2D::DestroyInstance();
        SpritePackSceneTest::TearDown();
    }

    CMover2D* Mover(unsigned id, int model, const CVector3& at) {
        auto* mover = new CMover2D();
        // The queued hit names its attacker and target by id, so each mover gets its id before it
        // joins the zone.
        mover->SetId(id);
        mover->InitPosition(at);
        mover->SetCategory(5, model, 0, 0);
        mover->GetAttr()->SetCurValue(ATTR_HP, 100);
        mover->GetAttr()->SetCurValue(ATTR_MAX_HP, 100);
        EXPECT_TRUE(zone.AddObj(mover));
        return mover;
    }
    // The source and its target 512 units apart on the x axis; the source's slot holds one hit.
    void Pair(int targetModel = kHitMover, float distance = 512) {
        // The target lies to the right on the same z, so the distance between the two is the
        // difference in x. The hit is queued last because it is stored in the source.
        source = Mover(kSourceId, kHitMover, CVector3(100, 0, 300));
        target = Mover(kTargetId, targetModel, CVector3(100 + distance, 0, 300));
        QueueHit();
    }
    void QueueHit() {
        AttackResult hit;
        hit.dwAttackerId = kSourceId;
        hit.dwTargetId = kTargetId;
        hit.bHit = true;
        source->AddDamage(kSlot, hit);
    }
    // An empty slot means that the effect has taken the pending hits. The source must still exist
    // when this is asked.
    bool SlotLanded() const { return source->GetDamage(kSlot).empty(); }
    // A target effect as the factory's item entry makes it: built, given the slot, added.
    template <class T> T* Make(int id, CCtrl2D* to, CCtrl2D* from, CVector3 toPoint = {}, CVector3 fromPoint = {}) {
        // The factory hands the object over without adding it to the zone. If it has the wrong
        // type it is released here; otherwise the zone takes it.
        CObj2D* made = factory->CreateTargetSfx(id, 5, to, from, toPoint, fromPoint, &item);
        auto* typed = dynamic_cast<T*>(made);
        EXPECT_NE(typed, nullptr) << id;
        if (!typed) {
            if (made) made->release();
            return nullptr;
        }
        // The slot is set before the object joins the zone, because some effects, such as the
        // bolt, land their hit on the first update.
        typed->SetAttackIndex(kSlot);
        EXPECT_TRUE(zone.AddSfx(typed));
        return typed;
    }
    // One frame of the field: actions, the zone's objects, then the destroyed ones go.
    void Frame(float dt = kDt) {
        // The actions move the nodes first, so the zone's update sees this frame's positions. An
        // object that ends during the update is gone from the zone by the end of the same call, so
        // a test that reads it later must have retained it.
        host.frame(dt);
        zone.Update(dt);
        zone.UpdateDeletion();
    }
    bool InZone(CObj2D* obj) {
        const CObjArray& list = zone.GetObjList(3);
        // Only the pointers are compared and obj is not read, so the question may be asked about
        // an object that has already been removed.
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i) == obj) return true;
        return false;
    }
    // Effect objects in the zone of an effect id and motion.
    int Effects(int id, int motion) {
        int count = 0;
        const CObjArray& list = zone.GetObjList(3);
        for (int i = 0; i < list.GetCount(); ++i)
            count += list.GetAt(i)->GetIndex() == id && list.GetAt(i)->GetMotion() == motion;
        return count;
    }
    // The result keeps the order of the zone's list, and the grid test relies on that to find the
    // main emitter first.
    template <class T> std::vector<T*> All() {
        std::vector<T*> found;
        const CObjArray& list = zone.GetObjList(3);
        for (int i = 0; i < list.GetCount(); ++i)
            if (auto* obj = dynamic_cast<T*>(list.GetAt(i))) found.push_back(obj);
        return found;
    }

    CModelManager2D* models = nullptr;
    CFactorySfx* factory = nullptr;
    CZone2D zone;
    // The factory gets the address of this one item. Tests that need an area, a width or a length
    // set it here before they call Make().
    PropItem item;
    CMover2D* source = nullptr;
    CMover2D* target = nullptr;
};

TEST_F(MovingEffectTest, EachEffectIdBuildsItsObject) {
    Pair();
    struct Case {
        int id;
        const char* kind;
        int index; // the object's own effect id
    };
    const Case cases[] = {
        {200, "shot", 200}, {862, "shot", 862}, {333, "dual", 333},      {203, "explosion", 203}, {215, "vortex", 215},
        {308, "bolt", 308}, {60, "bolt", 57},   {150, "plain", 150},     {717, "falling", 717},   {815, "grid", 815},
        {753, "line", 753}, {999, "none", 0},   {kNoMotion5, "none", 0},
    };
    auto kindOf = [](CObj2D* obj) -> std::string {
        if (!obj) return "none";
        if (dynamic_cast<CThunderBolt*>(obj)) return "bolt";
        // The dual shot is asked for before the plain shot, so that the closer type gives the name
        // when an object answers to both casts.
        if (dynamic_cast<CDualShot*>(obj)) return "dual";
        if (dynamic_cast<CShoot*>(obj)) return "shot";
        if (dynamic_cast<CExplosion*>(obj)) return "explosion";
        if (dynamic_cast<CManaVortex*>(obj)) return "vortex";
        if (dynamic_cast<CSfxActionEmitter*>(obj)) return "falling";
        if (dynamic_cast<CSfxEmitter*>(obj)) return "grid";
        if (dynamic_cast<CSfxForwardEmitter*>(obj)) return "line";
        return "plain";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CObj2D* made = factory->CreateTargetSfx(c.id, 5, target, source, CVector3(), source->GetPosition(), &item);
        EXPECT_EQ(kindOf(made), c.kind);
        if (!made) continue;
        EXPECT_EQ(made->GetIndex(), c.index);
        EXPECT_EQ(made->GetMotion(), 5);
        // These objects never enter the zone, so the test releases them itself.
        made->release();
    }
}

TEST_F(MovingEffectTest, ExplosionsAndVortexesNeedATargetAndAZeroPointIsTheTargetsActionPoint) {
    Pair();
    for (int id : {203, 215}) {
        SCOPED_TRACE(id);
        // A point is given, but it does not stand in for the missing target: these two kinds
        // follow the target itself.
        EXPECT_EQ(factory->CreateTargetSfx(id, 5, nullptr, source, CVector3(300, 0, 300), CVector3(), &item), nullptr);
    }
    struct Case {
        bool withTarget{};
        CVector3 given;
        CVector3 used;
    };
    const Case cases[] = {
        {true, CVector3(), target->GetActionPtz()},
        {true, CVector3(5, 0, 6), CVector3(5, 0, 6)},
        {false, CVector3(), CVector3()},
    };
    for (const Case& c : cases) {
        CObj2D* made =
            factory->CreateTargetSfx(200, 5, c.withTarget ? target : nullptr, source, c.given, CVector3(), &item);
        auto* shot = dynamic_cast<CShoot*>(made);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->GetTargetPoint(), c.used);
        made->release();
    }
}

TEST_F(MovingEffectTest, AShotHomesOnTheMovingTargetAndLandsInTheTimeFixedAtFiring) {
    Pair();
    auto* shot = Make<CShoot>(200, target, source, CVector3(), source->GetPosition());
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->IsHoming());
    // The shot leaves from the source's action point, although the caller passed the source's
    // ground position.
    EXPECT_EQ(shot->GetPosition(), source->GetActionPtz());
    // 512 units at 1.0 s per 256 units: two seconds, whatever the target does meanwhile.
    ASSERT_NE(shot->GetMoveAction(), nullptr);
    EXPECT_NEAR(shot->GetMoveAction()->getDuration(), 2.0f, 0.01f);
    // The zone lets go of the shot when it lands, and its last position is read after that.
    shot->retain();
    int frames = 0;
    for (; InZone(shot) && frames < 120; ++frames) {
        // Halfway through the flight the target moves from x 612 to 640 and from z 300 to 340. The
        // flight time must not change, only the place of landing.
        if (frames == 30) target->SetPosition(CVector3(640, 0, 340));
        Frame();
    }
    // Two seconds at 30 frames a second are 60 frames; the bounds leave room for rounding and for
    // the frame in which the shot is removed.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
    EXPECT_TRUE(shot->IsDestroy());
    // The body point is read after the flight, so the shot has to have followed the target to its
    // new place.
    const CVector3 body = target->GetBodyPtz();
    EXPECT_NEAR(shot->GetPosition().x, body.x, 0.5f);
    EXPECT_NEAR(shot->GetPosition().z, body.z, 0.5f);
    shot->release();
    EXPECT_TRUE(SlotLanded());
    EXPECT_EQ(Effects(200, 10), 1) << "the impact where it landed";
}

TEST_F(MovingEffectTest, AShotEndsWithoutAttackWhenItsPartiesAreGoneOrTheTargetCannotBeHit) {
    enum class Loss { None, Source, Target, GhostTarget, Hidden };
    struct Case {
        const char* label;
        Loss loss;
        bool landed;
        int impacts;
        int maxFrames;
    };
    const Case cases[] = {
        {"arrives", Loss::None, true, 1, 62},
        {"the source leaves in flight", Loss::Source, false, 0, 12},
        {"the target leaves in flight", Loss::Target, false, 0, 12},
        {"a target whose frame cannot be hit", Loss::GhostTarget, false, 0, 62},
        {"the options hide the pair", Loss::Hidden, true, 0, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Pair(c.loss == Loss::GhostTarget ? kGhostMover : kHitMover);
        // The option is set before the shot is made and put back to 2 at the end of the case,
        // since the next case uses the same options object.
        if (c.loss == Loss::Hidden) CClientOption::GetInstance()->m_nVisibleEffect = 0;
        auto* shot = Make<CShoot>(200, target, source, CVector3(), source->GetPosition());
        ASSERT_NE(shot, nullptr);
        shot->retain();
        int frames = 0;
        for (; InZone(shot) && frames < 120; ++frames) {
            if (frames == 10 && c.loss == Loss::Source) source->SetDestroy();
            if (frames == 10 && c.loss == Loss::Target) target->SetDestroy();
            Frame();
        }
        EXPECT_LE(frames, c.maxFrames);
        shot->release();
        // With the source gone its damage slot can no longer be read, so this case is judged by
        // the impacts alone.
        if (c.loss != Loss::Source) { EXPECT_EQ(SlotLanded(), c.landed); }
        EXPECT_EQ(Effects(200, 10), c.impacts);
        scene->removeAllChildren();
        zone.Reset();
        CClientOption::GetInstance()->m_nVisibleEffect = 2;
    }
}

TEST_F(MovingEffectTest, WithoutRotationTheHeadingPicksADirectionSection) {
    struct Case {
        int heading;
        int section;
    };
    // Eight sections: section k covers 45k - 9 up to 45k + 36.
    for (const Case& c :
         {Case{351, 0}, Case{0, 0}, Case{35, 0}, Case{36, 1}, Case{80, 1}, Case{81, 2}, Case{171, 4}, Case{350, 7}}) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(CShoot::HeadingToSection(c.heading, 8), c.section);
    }
    Pair();
    auto* shot = Make<CShoot>(862, target, source, CVector3(), source->GetPosition());
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->IsRotate());
    EXPECT_EQ(shot->GetAnimation().GetSection(), CShoot::HeadingToSection(shot->GetHeading(), 8));
    // The heading is already shown by the chosen section. Turning the node as well would count it
    // twice.
    EXPECT_FLOAT_EQ(shot->getRotation(), 0.0f);
}

TEST_F(MovingEffectTest, ABoltStrikesOnceRegeneratesSeventeenTimesAndGoes) {
    struct Angle {
        float x, y, degrees;
    };
    // The angle grows from the positive x axis towards positive y, in degrees from 0 up. A vector
    // of no length has no direction and gives 0.
    for (const Angle& a : {Angle{0, -1, 270}, Angle{1, 0, 0}, Angle{0, 1, 90}, Angle{-1, 0, 180}, Angle{0, 0, 0}})
        EXPECT_NEAR(CThunderBolt::GetAngleWithVec(a.x, a.y), a.degrees, 0.01f) << a.x << "," << a.y;
    // A value outside the range is brought back by one full turn: -45 + 360 = 315 and 400 - 360 =
    // 40.
    EXPECT_EQ(CThunderBolt::NormalizeOverflow(-45, 360), 315);
    EXPECT_EQ(CThunderBolt::NormalizeOverflow(400, 360), 40);

    struct Case {
        const char* label;
        bool withSource;
        bool targetGone;
    };
    for (const Case& c : {Case{"source and target", true, false}, Case{"no source", false, false},
                          Case{"the target gone before the first update", true, true}}) {
        SCOPED_TRACE(c.label);
        Pair();
        auto* bolt =
            Make<CThunderBolt>(308, target, c.withSource ? source : nullptr, target->GetPosition(), CVector3());
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(bolt->GetPosition(), target->GetPosition());
        // The target goes before the bolt has been updated once. The hit still lands on that first
        // update, and the bolt ends with it instead of running its 17 updates.
        if (c.targetGone) target->SetDestroy();
        bolt->retain();
        int updates = 0;
        std::vector<int> lineSegments, spriteSegments;
        for (; InZone(bolt) && updates < 40; ++updates) {
            Frame();
            // The hit is stored in the source, so a bolt made without one leaves the slot as it
            // was.
            if (updates == 0) { EXPECT_EQ(SlotLanded(), c.withSource) << "the strike lands on the first update"; }
            // Chain 2 is drawn as a line and chain 0 with sprites. They are recorded after each
            // update because the bolt builds its chains anew.
            lineSegments.push_back(bolt->GetChain(2)->used);
            spriteSegments.push_back(bolt->GetChain(0)->used);
        }
        EXPECT_EQ(updates, c.targetGone ? 1 : 17);
        EXPECT_EQ(bolt->GetUpdateCount(), updates);
        bolt->release();
        // A line chain of 10-unit steps cannot come down 720 in 64 steps; sprite chains of 16 stop early.
        for (int used : lineSegments) EXPECT_EQ(used, LightningList::kSegments);
        for (int used : spriteSegments) {
            // The drop of 720 in steps of 16 takes at least 45 segments, even when each one points
            // straight down. The 64 line segments of 10 reach only 640, so a line chain uses them
            // all.
            EXPECT_GT(used, 44);
            EXPECT_LE(used, LightningList::kSegments);
        }
        QueueHit();
        scene->removeAllChildren();
        zone.Reset();
    }
}

TEST_F(MovingEffectTest, AFallingEmitterRainsOnlyThePiecesDueBeforeItLands) {
    Pair();
    // The range limits how far from the landing point a piece may start, 40 to each side in x and
    // z, as checked below.
    item.areaRange = 40;
    struct Case {
        int id;
        // Spawned before landing: of 10 at 0.05 s, the first falls due at the third update (the timer
        // counts from the first) and the emitter lands at the twelfth (0.4 s).
        int pieces;
    };
    // At the eleventh update 10/30 s has passed since the timer began, and six intervals of 0.05 s
    // fit into that. The emitter lands on the next update, so the rest of the ten never start. 717
    // makes no pieces at all.
    for (const Case& c : {Case{736, 6}, Case{717, 0}}) {
        SCOPED_TRACE(c.id);
        const CVector3 at(500, 0, 500);
        auto* main = Make<CSfxActionEmitter>(c.id, target, source, at, CVector3());
        ASSERT_NE(main, nullptr);
        // The emitter starts 300 above the given point and falls to it in 0.4 s.
        EXPECT_EQ(main->GetPosition(), CVector3(500, 300, 500)) << "made in the air";
        EXPECT_FLOAT_EQ(main->GetFallSeconds(), 0.4f);
        main->retain();
        for (int frame = 0; InZone(main) && frame < 30; ++frame) {
            Frame();
            for (CSfxActionEmitter* e : All<CSfxActionEmitter>()) {
                if (e == main) continue;
                EXPECT_FALSE(e->IsMain());
                EXPECT_LE(std::fabs(e->GetPosition().x - 500), 40.0f);
                EXPECT_LE(std::fabs(e->GetPosition().z - 500), 40.0f);
                EXPECT_GE(e->getScale(), 1.0f);
                EXPECT_LT(e->getScale(), 1.001f);
            }
        }
        EXPECT_TRUE(main->IsDestroy());
        EXPECT_EQ(main->GetPosition().y, 0) << "landed on the ground";
        main->release();
        EXPECT_TRUE(SlotLanded()) << "the main emitter lands the attack";
        // Pieces that started late are still in the air when the main emitter lands. Another 30
        // frames, one second, give them time to come down.
        for (int frame = 0; frame < 30; ++frame) Frame();
        EXPECT_EQ(All<CSfxActionEmitter>().size(), 0u) << "every piece lands too";
        // The impacts loop and so stay in the zone to be counted: 1 + 6 for 736 and 1 for 717. The
        // two ids differ, so the first case does not add to the second.
        EXPECT_EQ(Effects(c.id, 10), 1 + c.pieces) << "an impact for each";
        // The pair is kept for the next case, so the slot that was just emptied is filled again.
        QueueHit();
    }
}

TEST_F(MovingEffectTest, AGridEmitterSpawnsAllItsPiecesAtOnceOverItsGrid) {
    Pair();
    item.areaRange = 64;
    const CVector3 at(600, 0, 600);
    auto* grid = Make<CSfxEmitter>(815, target, source, at);
    ASSERT_NE(grid, nullptr);
    // The side is the largest whole number whose square fits into the count: 4 * 4 = 16 fits into
    // 20, 5 * 5 = 25 does not.
    EXPECT_EQ(grid->GetGridSide(), 4) << "20 pieces: a side of 4";
    Frame();
    const std::vector<CSfxEmitter*> pieces = All<CSfxEmitter>();
    // The main emitter is in the list too, which makes 21.
    ASSERT_EQ(pieces.size(), 21u) << "all 20 in the first update, with an interval of 0";
    EXPECT_EQ(grid->GetPiecesLeft(), 0);
    EXPECT_EQ(grid->GetGridCursor(), 4) << "the cursor wrapped after 16";
    // Cells of 2 x 64 / 4 = 32: piece n lies in column n % 4, row (n / 4) % 4.
    for (size_t n = 0; n < 20; ++n) {
        SCOPED_TRACE(n);
        // The main emitter was added first and has index 0, so piece n is at n + 1.
        const CSfxEmitter* piece = pieces[n + 1];
        EXPECT_FALSE(piece->IsMain());
        // Piece 5 falls in column 1 and row 1, so its x lies from 568 up to 600. Pieces 16 to 19
        // begin the grid again in row 0.
        const int column = static_cast<int>(n % 4), row = static_cast<int>((n / 4) % 4);
        EXPECT_GE(piece->GetPosition().x, 600 - 64 + 32 * column);
        EXPECT_LT(piece->GetPosition().x, 600 - 64 + 32 * (column + 1));
        EXPECT_GE(piece->GetPosition().z, 600 - 64 + 32 * row);
        EXPECT_LT(piece->GetPosition().z, 600 - 64 + 32 * (row + 1));
    }
    CSfxEmitter idle(815, nullptr, nullptr, at);
    idle.retain();
    // Nine pieces give a side of 3. The second call asks for none and must not turn the side into
    // 0.
    idle.SetEmitter(true, 9, 10, 0, 1, 1, false, false, false);
    idle.SetEmitter(true, 0, 10, 0, 1, 1, false, false, false);
    EXPECT_EQ(idle.GetGridSide(), 3) << "a count of 0 leaves the side";
    idle.release();
}

TEST_F(MovingEffectTest, ALineEmitterLaysItsPiecesAndEndsWithTheLast) {
    Pair();
    struct Case {
        short width;
        short length;
        int pieces;
    };
    for (const Case& c : {Case{0, 60, 3}, Case{40, 500, 10}}) {
        SCOPED_TRACE(c.width);
        // The line emitter reads its width from extra2 and its length from extra3, so both are set
        // before it is made.
        item.extra2 = c.width;
        item.extra3 = c.length;
        auto* line = Make<CSfxForwardEmitter>(753, target, source, target->GetPosition(), source->GetPosition());
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->isVisible()) << "hidden until the caller shows it";
        EXPECT_TRUE(line->IsAlwaysOnTopZOrder());
        line->retain();
        int frames = 0;
        for (; frames < 60 && InZone(line); ++frames) Frame();
        EXPECT_TRUE(line->IsDestroy()) << "gone with its last piece's animation";
        // One piece is laid in each update, and its four frames at 8 a second last 0.5 s or 15
        // frames. Three pieces therefore take 18 frames and ten take 25.
        EXPECT_EQ(frames, c.pieces + 15) << "half a second after the last piece";
        EXPECT_TRUE(SlotLanded());
        line->release();
        QueueHit();
    }
    // Width 0: every piece on the axis.
    item.extra2 = 0;
    item.extra3 = 100;
    auto* line = Make<CSfxForwardEmitter>(753, target, source, target->GetPosition(), source->GetPosition());
    ASSERT_NE(line, nullptr);
    Frame();
    Frame();
    int pieces = 0;
    for (plat::scene::Node* child : line->getChildren())
        if (dynamic_cast<CAniSpritePack*>(child)) {
            ++pieces;
            EXPECT_FLOAT_EQ(child->getPositionX(), 0.0f);
        }
    EXPECT_EQ(pieces, 2);
}

TEST_F(MovingEffectTest, AnExplosionHitsOnceWhenTheTargetCanBeHit) {
    struct Case {
        const char* label;
        int targetModel;
        bool sourceGone;
        bool landed;
    };
    for (const Case& c : {Case{"a target that can be hit", kHitMover, false, true},
                          Case{"a target that cannot be hit", kGhostMover, false, false},
                          Case{"the source gone first", kHitMover, true, false}}) {
        SCOPED_TRACE(c.label);
        Pair(c.targetModel);
        auto* blast = Make<CExplosion>(203, target, source);
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->GetPosition(), target->GetPosition());
        // The source goes before the first update, so the explosion has no one whose hit it could
        // land.
        if (c.sourceGone) source->SetDestroy();
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
            if (c.landed) QueueHit(); // a second hit on the slot stays: the explosion hit once
        }
        // The first frame empties the slot, and the three hits queued afterwards must all remain.
        // An explosion that hit again in each frame would leave only the last. Where nothing
        // lands, the one hit from Pair() is still there.
        if (!c.sourceGone) { EXPECT_EQ(source->GetDamage(kSlot).size(), c.landed ? 3u : 1u); }
        // The explosion loops and so is still in the zone after three frames. Its source is null
        // either because it has hit and let go of it or because the source was destroyed.
        EXPECT_EQ(blast->GetSource() != nullptr, !c.landed && !c.sourceGone) << "let go once it hit";
        scene->removeAllChildren();
        zone.Reset();
    }
}

TEST_F(MovingEffectTest, ADualShotsTrailComesInFromBehind) {
    struct Case {
        CVector2 source, target;
        float x{}, y{};
    };
    const Case cases[] = {
        {{200, 100}, {100, 100}, 70, 0},  // fired right to left on screen
        {{100, 100}, {200, 100}, -80, 0}, // left to right
        {{100, 200}, {100, 100}, 0, -90}, // upwards on screen
    };
    for (const Case& c : cases) {
        const plat::core::Vec2 offset = CDualShot::TrailOffset(c.source, c.target);
        EXPECT_NEAR(offset.x, c.x, 0.01f);
        EXPECT_NEAR(offset.y, c.y, 0.01f);
    }
}

TEST_F(MovingEffectTest, AVortexHitsHalfwayThroughAndEndsAtTheNextUpdate) {
    Pair();
    auto* vortex = Make<CManaVortex>(215, target, source);
    ASSERT_NE(vortex, nullptr);
    EXPECT_EQ(vortex->GetPosition(), target->GetPosition());
    vortex->retain();
    int updates = 0;
    while (InZone(vortex) && updates < 30) {
        Frame(0.125f); // one frame of the 8-frame-a-second pack an update
        ++updates;
        // The vortex must keep its target until the hit has landed, since the target is needed at
        // the halfway frame.
        if (!SlotLanded()) { EXPECT_NE(vortex->GetTarget(), nullptr); }
    }
    EXPECT_TRUE(SlotLanded());
    EXPECT_EQ(updates, 4) << "frame 2 of 4 is half; the next update ends it";
    vortex->release();
}

TEST_F(MovingEffectTest, AFragmentFadesOverItsLastSecondAndGoes) {
    // The last argument is the fragment's life in seconds. With 1.5 s the fade over the last
    // second begins at 0.5 s.
    auto* fragment = new CSfxFragment(CVector3(300, 0, 300), 3, 200, 5, 0, 1.5f);
    ASSERT_TRUE(zone.AddObj(fragment));
    fragment->retain();
    Frame();
    EXPECT_FALSE(fragment->IsFading());
    // One frame has already run above, so the count starts at 1. It goes on through both loops,
    // which makes the second figure the whole life and not the length of the fade.
    int frames = 1;
    while (!fragment->IsFading() && frames < 100) Frame(), ++frames;
    // The tolerance of 0.05 s is one and a half frames, enough for the change to be seen one frame
    // late.
    EXPECT_NEAR(frames * kDt, 0.5, 0.05);
    while (!fragment->IsDestroy() && frames < 100) Frame(), ++frames;
    EXPECT_NEAR(frames * kDt, 1.5, 0.05);
    fragment->release();
}

} // namespace
