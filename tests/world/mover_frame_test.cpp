// A mover's own steps of its per-frame update: the loss of a target, the after-image hook and the
// weapon's track, on movers standing in a plain zone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/object_heap.h"
#include "render/AniSpritePack.h"
#include "resource/SprPack.h"
#include "support/NotingEffects.h"
#include "support/ZoneFixture.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"

namespace {

constexpr float kDt = 1.0f / 16;

// A zone of 960 x 480 world units without walls, its movers registered as the object messages do.
class MoverFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(umbtest::LoadPlainZone(m_zone, 960, 480));
        m_kept = &WorldEffects();
        SetWorldEffects(&m_effects);
    }
    void TearDown() override {
        SetWorldEffects(m_kept);
        CObj2D::ClearActiveObj();
        m_zone.Reset();
        CIdMgr::DestroyInstance();
        plat::core::Clock::useReal();
    }
    template <class T = CMover2D> T* Add(unsigned id, const CVector3& at, float hp = 100) {
        auto* mover = new T;
        mover->SetId(id);
        mover->GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 100);
        mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, hp);
        mover->InitPosition(at);
        EXPECT_TRUE(m_zone.AddObj(mover));
        CIdMgr::GetInstance()->Add(mover);
        return mover;
    }

    CZone2D m_zone;
    umbtest::CNotingEffects m_effects;
    IWorldEffects* m_kept = nullptr;
};

// A mover that plays a weapon track of its own pack: the parts map and the track as a blow made them.
struct CTrackedMover : CMover2D {
    void GiveWeaponTrack(CSprPack* pack) {
        m_pPartsMap = new PartsMap;
        m_pWeaponTrack = CAniSpritePack::create();
        addChild(m_pWeaponTrack);
        m_pWeaponTrack->SetSpritePack(pack);
        m_pWeaponTrack->SetSection(0);
        m_pWeaponTrack->Play();
    }
};

} // namespace

TEST_F(MoverFrameTest, ALostTargetGoesUnlessTheBlowAimedAtItStillPlays) {
    struct Case {
        const char* label;
        int targetHp; // 0: dead
        bool gone;    // the target left the registry
        int motion;
        bool walkQueued;
        bool keepsTarget, keepsDestination, stops;
    };
    const Case cases[] = {
        {"a living target stays", 100, false, 10, false, true, true, false},
        {"a dead target during the attack motion stays", 0, false, 15, false, true, true, false},
        {"a dead target during a skill motion stays", 0, false, 25, false, true, true, false},
        {"a dead target after the motion goes, and the mover stops", 0, false, 10, false, false, false, true},
        {"a target gone goes even mid-blow", 100, true, 15, false, false, false, true},
        {"with a walk queued only the target goes", 0, false, 10, true, false, true, false},
    };
    unsigned id = 0x100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CMover2D* target = Add(++id, CVector3(300, 0, 100), static_cast<float>(c.targetHp));
        CMover2D* mover = Add(++id, CVector3(100, 0, 100));
        mover->SetMotion(c.motion, 0);
        mover->SetDst(CVector3(200, 0, 200)); // a destination point takes the target's place: it comes first
        mover->SetTargetId(target->GetId());
        if (c.walkQueued) mover->GetCommand()->AddAction(CAction::TYPE_MOVE, false);
        mover->GetCommand()->AddAction(CAction::TYPE_ATTACK, false);
        if (c.gone) target->RemoveGlobalId();
        const int stops = mover->GetCommand()->GetStopCount();
        mover->UpdateTarget();
        EXPECT_EQ(mover->GetTargetId() != 0, c.keepsTarget);
        EXPECT_EQ(mover->GetDst() == CVector3(200, 0, 200), c.keepsDestination);
        EXPECT_EQ(mover->GetCommand()->GetStopCount(), stops + (c.stops ? 1 : 0));
        if (c.walkQueued) {
            EXPECT_EQ(mover->GetCommand()->GetActionCount(), 1) << "only the walk is left";
            EXPECT_EQ(mover->GetCommand()->GetPrimaryActionType(), CAction::TYPE_MOVE);
        }
    }
}

TEST_F(MoverFrameTest, AfterImagesComeOnlyFromTheSchedulesStepsOfAPlayer) {
    CUser2D* player = Add<CUser2D>(0x201, CVector3(100, 0, 100));
    player->SetContentType(CONTENT_PLAYER);
    CMover2D* monster = Add(0x202, CVector3(300, 0, 100));
    for (CMover2D* mover : {static_cast<CMover2D*>(player), monster}) {
        mover->OnUpdate(kDt);
        EXPECT_EQ(m_effects.afterImages, 0) << "a frame of its own makes none";
    }
    player->OnUpdateMotionBlurEffect(0.0f);
    EXPECT_EQ(m_effects.afterImages, 1) << "a scheduled step of a player makes one";
    monster->OnUpdateMotionBlurEffect(0.0f);
    EXPECT_EQ(m_effects.afterImages, 1) << "a monster's makes none";
    int told = 0;
    monster->RunMotionBlurSchedule(
        0, [&told](float) { ++told; }, nullptr);
    monster->OnUpdate(kDt);
    EXPECT_EQ(told, 1) << "the schedule's own step is told of every frame";
    monster->OnEndMotionBlurEffect(nullptr);
}

TEST_F(MoverFrameTest, AWeaponTrackPlaysOnWithItsMoversFrames) {
    auto* pack = new CSprPack;
    pack->m_vFrames.resize(6);
    pack->SetSectionNum(1, 0);
    pack->m_pSections[0].wFirstFrame = 0;
    pack->m_pSections[0].wFrameCount = 6;
    pack->m_pSections[0].byPlayMode = 5; // once
    pack->m_nFrameRate = 16;
    CTrackedMover* mover = Add<CTrackedMover>(0x301, CVector3(100, 0, 100));
    mover->GiveWeaponTrack(pack);
    pack->release();
    CAniSpritePack* track = mover->GetWeaponTrack();
    ASSERT_TRUE(track->IsStatus());
    for (int frame = 0; frame < 3; ++frame) mover->OnUpdate(kDt);
    EXPECT_GE(track->GetFrame(), 2.0f) << "three frames of the mover moved the track on";
    for (int frame = 0; frame < 10; ++frame) mover->OnUpdate(kDt);
    EXPECT_FALSE(track->IsStatus()) << "a track that played once stops at its end";
    const float last = track->GetFrame();
    mover->OnUpdate(kDt);
    EXPECT_EQ(track->GetFrame(), last) << "a stopped track is left alone";
}

// A control's target keys (the next and the previous target's string ids) are let go by a frame once
// their object is destroyed, and only then, whenever they were set: after frames without any, with
// the other key set or emptied, or set again after the last one went.
TEST_F(MoverFrameTest, ATargetKeyGoesWithItsObjectWhenEverItWasSet) {
    struct Case {
        const char* label;
        bool next;         // the next target's key (else the previous one's)
        bool otherEmptied; // the other key was set and emptied before the frame
        bool setTwice;     // set, let go with its destroyed object, then set to a live one
        bool destroyed;    // the keyed object is destroyed before the frame
        bool kept;
    };
    const Case cases[] = {
        {"next, live", true, false, false, false, true},
        {"next, destroyed", true, false, false, true, false},
        {"previous, live", false, false, false, false, true},
        {"previous, destroyed", false, false, false, true, false},
        {"next beside an emptied previous, destroyed", true, true, false, true, false},
        {"previous beside an emptied next, destroyed", false, true, false, true, false},
        {"next set again to a live one", true, false, true, false, true},
        {"next set again, then destroyed", true, false, true, true, false},
    };
    unsigned id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CMover2D* mover = Add(++id, CVector3(100, 0, 100));
        CMover2D* other = Add(++id, CVector3(200, 0, 100));
        CMover2D* keyed = Add(++id, CVector3(300, 0, 100));
        other->SetStrId("other" + std::to_string(id));
        keyed->SetStrId("keyed" + std::to_string(id));
        auto key = [&] { return c.next ? mover->GetStrNextId() : mover->GetStrPrevId(); };
        auto set = [&](CCtrl2D* target) { c.next ? mover->SetNextId(target) : mover->SetPrevId(target); };
        // Frames without any key first.
        for (int i = 0; i < 3; ++i) mover->OnUpdate(kDt);
        if (c.otherEmptied) {
            c.next ? mover->SetPrevId(other) : mover->SetNextId(other);
            c.next ? mover->EmptyStrPrevId() : mover->EmptyStrNextId();
            mover->OnUpdate(kDt);
        }
        if (c.setTwice) {
            CMover2D* first = Add(++id, CVector3(400, 0, 100));
            first->SetStrId("first" + std::to_string(id));
            set(first);
            first->SetDestroy();
            mover->OnUpdate(kDt);
            ASSERT_TRUE(key().empty()) << "the first key outlived its object";
            mover->OnUpdate(kDt);
        }
        set(keyed);
        ASSERT_EQ(key(), keyed->GetStrId());
        if (c.destroyed) keyed->SetDestroy();
        mover->OnUpdate(kDt);
        EXPECT_EQ(key(), c.kept ? keyed->GetStrId() : std::string());
        // A live key stays over more frames.
        mover->OnUpdate(kDt);
        EXPECT_EQ(key().empty(), !c.kept);
    }
}

// A pet's initialisation asks the effects for its tier ring (they decide by its record); another mover's
// does not.
TEST_F(MoverFrameTest, APetAsksForItsTierRingWhenItIsInitialised) {
    CMover2D* pet = Add(0x501, CVector3(100, 0, 100));
    CMover2D* monster = Add(0x502, CVector3(200, 0, 100));
    pet->SetContentType(CONTENT_PET);
    pet->ApplyInit();
    monster->ApplyInit();
    EXPECT_EQ(m_effects.petRings, std::vector<const CMover2D*>{pet});
}

// Every frame reads each mover's hit points (in its attributes' first lines) and its command queue's
// mover and counts (the queue's first line): the attributes and the queue each start on a cache line
// of the mover, so that neither costs a line more, for the movers and the player alike.
TEST_F(MoverFrameTest, AMoversAttributesAndCommandQueueStartOnCacheLines) {
    constexpr uintptr_t kLine = plat::core::ObjectHeap::kCacheLine;
    auto offset = [](const CMover2D* mover, const void* member) {
        return reinterpret_cast<uintptr_t>(member) - reinterpret_cast<uintptr_t>(mover);
    };
    CMover2D* movers[] = {new CMover2D, new CUser2D};
    for (CMover2D* mover : movers) {
        EXPECT_EQ(offset(mover, mover->GetCommand()) % kLine, 0u) << mover->GetClassType();
        EXPECT_EQ(offset(mover, mover->GetAttr()) % kLine, 0u) << mover->GetClassType();
        mover->release();
    }
}
