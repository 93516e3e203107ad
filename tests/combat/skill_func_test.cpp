// The skill functions of 858 played on a mover in a plain zone: the dashes carry it to the server's
// point in their eased time with a trail of after-images (a glide's for any mover, the others' for a
// player), the warp and the slash put it there at once; anything not a mover, and any function outside the table, reads
// and changes nothing.
#include "combat/NetMsgSkill.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/AIAutoHunt.h"
#include "core/Ar.h"
#include "effects/FactorySfx.h"
#include "effects/MotionBlur.h"
#include "platform/files/file_utils.h"
#include "render/ModelManager2D.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "support/ZoneFixture.h"
#include "world/Mover2D.h"
#include "world/SpecialObj2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

constexpr float kDt = 1.0f / 30;
constexpr int kVampire = 1;

// Builds a message body in little-endian order: two bytes of function, then two each for x and z.
// An x of 400 (0x0190) becomes 0x90, 0x01. A full body is 6 bytes; without the point it is 2,
// which is the truncated case.
std::vector<uint8_t> Body(unsigned func, unsigned x, unsigned z, bool withPoint = true) {
    std::vector<uint8_t> body{static_cast<uint8_t>(func), static_cast<uint8_t>(func >> 8)};
    if (withPoint)
        body.insert(body.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(z),
                                 static_cast<uint8_t>(z >> 8)});
    return body;
}

// Each test gets a catalogue with one mover model, a plain zone and a mover with id 900 at (100,
// 100). The zone hands its objects to the scene through two static callbacks, so scene, zone and
// callbacks have to be taken down together.
class SkillFuncTest : public SpritePackSceneTest {
protected:
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
        umbtest::SpriteDatSpec catalogue;
        // Six slots cover type indices 0 to 5, and the movers use index 5.
        catalogue.typeSlots = 6;
        umbtest::SpriteDatType movers;
        movers.nameId = catalogue.Text("mvr");
        movers.index = 5;
        movers.modelSlots = 2;
        // Every motion a mover takes (standing, walking, the dash and the slash) has the same pack.
        umbtest::SpriteDatModel vampire = catalogue.Model(kVampire, "vampire_00", false, 30);
        for (int motion = 1; motion < 30; ++motion)
            vampire.motions.push_back(catalogue.Motion(static_cast<uint16_t>(motion), "m"));
        movers.models.push_back(vampire);
        catalogue.types.push_back(movers);
        dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(catalogue));
        models = CModelManager2D::GetInstance();
        models->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(models->Load());
        // The pack names come from the loaded catalogue, so this can only run after Load has
        // succeeded.
        for (int motion : {0, 9, 10})
            dir.write("sprite/" + models->MakeString(5, kVampire, motion, 0, -1),
                      umbtest::BuildSprPack(umbtest::GridSprPack(16, 16, 64)));
        ASSERT_TRUE(umbtest::LoadPlainZone(zone, 1200, 1200));
        // The callback captures the fixture. It is static and would outlive the test, which is why
        // TearDown sets it back to null.
        CZone2D::SetFuncAddoneObject([this](plat::scene::Node* node) { scene->addChild(node); });
        CZone2D::SetFuncRemoveZoneObject([](plat::scene::Node* node) { node->removeFromParent(); });
        mover = new CMover2D();
        mover->SetId(900);
        mover->InitPosition(CVector3(100, 0, 100));
        mover->SetCategory(5, kVampire, 10, 0);
        ASSERT_TRUE(zone.AddObj(mover));
    }
    // The scene and the zone are emptied while the callbacks are still set, since removing an
    // object may call them. The effect factory and the model manager go last, after the objects
    // that use them.
    void TearDown() override {
        CObj2D::ClearActiveObj();
        scene->removeAllChildren();
        zone.Reset();
        CZone2D::SetFuncAddoneObject(nullptr);
        CZone2D::SetFuncRemoveZoneObject(nullptr);
        host.frame(0);
        CAIAutoHunt::DestroyInstance();
        CFactorySfx::DestroyInstance();
        CModelManager2D::DestroyInstance();
        SpritePackSceneTest::TearDown();
    }
    // Hands a body to the handler as the zone packet does; the bytes it read.
    unsigned Deliver(std::vector<uint8_t> body, CObj2D* to) {
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        CNetMsgSkill::GetInstance()->OnSkillFunc(ar, to);
        // The offset shows how far the handler read: 0 when it returned before the function
        // number, 2 after it, 6 with the point.
        return ar.GetOffset();
    }
    void Frame() {
        // The host frame runs first, then the zone's update, and deletions come last, so an object
        // that finished during this frame has left the zone when the test looks.
        host.frame(kDt);
        zone.Update(kDt);
        zone.UpdateDeletion();
    }
    bool Frozen(const CMover2D* who = nullptr) const {
        // Without an argument this asks about the fixture's own mover.
        return (who ? who : mover)->GetAttr()->GetFreezingTimeLeft() > 0;
    }
    // Counts the after-images in the zone's object list 0 that have exactly this colour. The
    // colour tells a glide's tinted trail from the untinted trail, which is counted with 0.
    int AfterImages(unsigned colour) {
        int count = 0;
        const CObjArray& list = zone.GetObjList(0);
        for (int i = 0; i < list.GetCount(); ++i)
            if (auto* copy = dynamic_cast<CMotionBlur*>(list.GetAt(i)); copy && copy->GetColor() == colour) ++count;
        return count;
    }

    CModelManager2D* models = nullptr;
    CZone2D zone;
    CMover2D* mover = nullptr;
};

TEST_F(SkillFuncTest, ANonMoverOrAFunctionOutsideTheTableChangesNothing) {
    CSfx other(1, 0, CVector3(50, 0, 50));
    // The object lives on the stack but is reference counted. The extra reference, given back at
    // the end, keeps the count from reaching zero while the handler has it.
    other.retain();
    struct Case {
        const char* label;
        CObj2D* to;
        unsigned func;
        unsigned read;
    };
    // A target that is not a mover leaves the body unread, while an unknown function costs its own
    // two bytes and no more.
    const Case cases[] = {
        {"no object", nullptr, CNetMsgSkill::kRapidGliding, 0},
        {"an effect object", &other, CNetMsgSkill::kRapidGliding, 0},
        {"function 3", mover, 3, 2},
        {"function 0", mover, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Deliver(Body(c.func, 400, 100), c.to), c.read);
        // Twenty frames are about 0.67 s, longer than a 0.3 s glide, so a movement that starts
        // late would be seen too.
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_EQ(mover->GetPosition(), CVector3(100, 0, 100));
        EXPECT_FALSE(Frozen());
    }
    // A body cut before its point moves nothing either.
    EXPECT_EQ(Deliver(Body(CNetMsgSkill::kRapidGliding, 0, 0, false), mover), 2u);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(mover->GetPosition(), CVector3(100, 0, 100));
    other.release();
}

// A tinted glide leaves its trail behind any mover; the untinted trail of the other dashes is a
// player's only.
TEST_F(SkillFuncTest, DashesCarryTheMoverInTheirTimesWithATrail) {
    struct Case {
        unsigned func;
        unsigned x, z; // from (100, 100)
        float seconds;
        bool freezes;  // for the dash and 0.2 s after
        unsigned tint; // of the after-images
    };
    // The last row glides to the point where the mover already stands: it takes no time, but still
    // freezes for 0.2 s and stops once.
    const Case cases[] = {
        {CNetMsgSkill::kRapidGliding, 400, 100, 0.3f, true, CNetMsgSkill::kGlideTint},
        {CNetMsgSkill::kBlazeWalk, 356, 100, 0.3f, false, 0},
        {CNetMsgSkill::kRush, 100, 612, 0.6f, false, 0},
        {CNetMsgSkill::kRapidGliding, 100, 100, 0.0f, true, CNetMsgSkill::kGlideTint},
    };
    auto* player = new CUser2D();
    player->SetId(901);
    player->InitPosition(CVector3(100, 0, 100));
    player->SetCategory(5, kVampire, 10, 0);
    ASSERT_TRUE(zone.AddObj(player));
    for (CMover2D* who : {mover, static_cast<CMover2D*>(player)}) {
        SCOPED_TRACE(who->IsPlayer() ? "a player" : "a monster");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.func);
            SCOPED_TRACE(c.seconds);
            who->SetPosition(CVector3(100, 0, 100));
            // The stop count keeps growing from case to case, so only the difference belongs to
            // this dash.
            const int stops = who->GetCommand()->GetStopCount();
            EXPECT_EQ(Deliver(Body(c.func, c.x, c.z), who), 6u);
            EXPECT_EQ(Frozen(who), c.freezes);
            if (c.freezes) { EXPECT_NEAR(who->GetAttr()->GetFreezingTimeLeft(), c.seconds + 0.2, 1e-3); }
            float elapsed = 0;
            // The comparison is exact, so the dash has to land on the server's point itself and
            // not near it. The 2 s limit ends the loop when it never does, and the time check
            // below then fails.
            while (who->GetPosition() != CVector3(static_cast<float>(c.x), 0, static_cast<float>(c.z)) && elapsed < 2) {
                Frame();
                elapsed += kDt;
            }
            EXPECT_NEAR(elapsed, c.seconds, kDt + 1e-3);
            // One frame after the arrival gives the dash time to end its trail and to stop.
            Frame();
            EXPECT_FALSE(who->isScheduled(CMover2D::kMotionBlurKey)) << "the trail ends with the dash";
            EXPECT_EQ(who->GetCommand()->GetStopCount() - stops, c.tint ? 1 : 0) << "a glide stops at its end";
            // A tinted trail is expected for both movers, an untinted one for the player alone. A
            // dash of no length is left out.
            if (c.seconds > 0) { EXPECT_EQ(AfterImages(c.tint) > 0, c.tint != 0 || who->IsPlayer()); }
            // One second outlasts the 0.2 s freeze and the fading, so the next case starts with no
            // after-images to miscount.
            for (int i = 0; i < 30; ++i) Frame();
            EXPECT_FALSE(Frozen(who)) << "frozen 0.2 s past the dash at most";
            EXPECT_EQ(AfterImages(c.tint), 0) << "the after-images fade";
        }
    }
}

TEST_F(SkillFuncTest, AWarpAndASlashPutTheMoverThereAndOnlyTheOwnPlayerMovesTheHuntStart) {
    struct Case {
        unsigned func;
        bool own;
        bool startFollows;
    };
    // Only a warp of the active object moves the hunt start. The last row shows that the slash
    // leaves it alone even for the own player.
    const Case cases[] = {
        {CNetMsgSkill::kWarpPortal, true, true},
        {CNetMsgSkill::kWarpPortal, false, false},
        {CNetMsgSkill::kChainSlash, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.func);
        SCOPED_TRACE(c.own);
        // The marker (1, 1) differs from both the starting point and the target, so an unwanted
        // change cannot go unnoticed.
        CAIAutoHunt::GetInstance()->SetStartAutoHuntPos(CVector3(1, 0, 1));
        if (c.own)
            mover->ApplyActiveObj();
        else
            CObj2D::ClearActiveObj();
        mover->SetPosition(CVector3(100, 0, 100));
        EXPECT_EQ(Deliver(Body(c.func, 700, 650), mover), 6u);
        EXPECT_EQ(mover->GetPosition(), CVector3(700, 0, 650)) << "at once";
        EXPECT_EQ(Frozen(), c.func == CNetMsgSkill::kWarpPortal);
        EXPECT_EQ(CAIAutoHunt::GetInstance()->GetStartAutoHuntPos(),
                  c.startFollows ? CVector3(700, 0, 650) : CVector3(1, 0, 1));
        // The warp freezes the mover and the slash must not. These frames let an earlier warp's
        // freeze run out before the next case checks.
        for (int i = 0; i < 20; ++i) Frame();
    }
}

} // namespace
