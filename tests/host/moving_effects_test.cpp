// Skills that move, in the host against the local servers. An arrow skill used on the scarecrow: the
// server decides it (773 naming the skill), the player looses the arrow at the motion's action point,
// the arrow flies to the scarecrow and only as it lands does the slot's hit play and the client report
// it (333), as the server receives it; the server's 778 then takes the scarecrow's hit points. A rapid
// glide (858) over 300 units carries the player there in 0.3 s, leaves tinted after-images and
// freezes it for 0.5 s. A lightning skill brings a bolt down on the scarecrow: it lands the hit on its
// first update, comes down again with new bends on each of its seventeen updates, ripples the ground
// once and is gone. The screenshots show the arrow in flight, the bolt and the trail. After-images draw the
// look the player's promotion names, whose sheet loads on the worker thread: the road waits for it
// first, as after an earlier dash, so the copies show from the first.
#include "road_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "shell/Resolution.h"

#include "combat/NetMsgSkill.h"
#include "combat/Shortcut.h"
#include "effects/MotionBlur.h"
#include "effects/SfxMove.h"
#include "effects/ThunderBolt.h"
#include "hud/SkillShortcut.h"
#include "platform/scene/scene.h"
#include "render/ModelManager2D.h"
#include "render/ShockWave.h"
#include "resource/SprPack.h"
#include "support/SampleFolder.h"
#include "support/SampleMovers.h"
#include "support/WorldRecords.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

using roadtest::Logged;

CZone2D* Zone() {
    return CWorld::GetInstance()->GetActZone();
}

template <class T> std::vector<T*> InZone(int list) {
    std::vector<T*> found;
    const CObjArray& objects = Zone()->GetObjList(list);
    for (int i = 0; i < objects.GetCount(); ++i)
        if (auto* obj = dynamic_cast<T*>(objects.GetAt(i))) found.push_back(obj);
    return found;
}

void PutU16(umbtest::Bytes& b, unsigned v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_moving_effects";
    std::filesystem::create_directories(shots);
    return shots;
}

// What the local game server received of one skill used on the scarecrow: the skill command naming the
// skill and the scarecrow, and one hit report, whose 778 takes the scarecrow's 100 hit points to 75.
void ExpectOneSkillHit(plat::host::Host& host, umbtest::LocalServers& servers, CMover2D& scarecrow, int skill) {
    ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return scarecrow.GetAttr()->GetHP() == 75; }))
        << "the server's 778 never came";
    EXPECT_EQ(servers.MonsterHp(scarecrow.GetId()), 75);
    EXPECT_EQ(Logged(servers, "530"), (std::vector<std::string>{"skill from 300 300 skill " + std::to_string(skill) +
                                                                " object 0x7001 order 0"}));
    EXPECT_EQ(Logged(servers, "333"), (std::vector<std::string>{"hit slot 0 by 0x7000"}));
}

TEST(HostMovingEffects, AnArrowSkillFliesToItsTargetAndReportsTheHitAsItLands) {
    roadtest::Road road("scripts/roads/archery.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        constexpr uint32_t kScarecrow = 0x7001;
        CUser2D* player = CUser2D::GetActiveUser();
        CMover2D* scarecrow = roadtest::MoverNamed("Scarecrow");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(scarecrow, nullptr);
        ASSERT_EQ(scarecrow->GetId(), kScarecrow);
        ASSERT_TRUE(host.enableRendering());
        host.frame(1.0f / 30);
        // The scarecrow is the target the skill bar's skill goes to.
        CZone2D::SetSelectObj(scarecrow);
        const CShortcut arrow{CShortcut::SHORTCUT_SKILL_INDEX, umbtest::kSampleShotSkill, 0, ""};
        ASSERT_TRUE(CSkillShortcut::GetInstance()->UseShortcut(arrow, false));

        // The arrow appears at the action point and flies east to the scarecrow; the hit waits for it.
        std::vector<float> flight; // the arrow's x, frame by frame
        bool shot = false;
        size_t hitsWhileFlying = 0;
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            const std::vector<CShoot*> arrows = InZone<CShoot>(3);
            if (arrows.empty()) return !flight.empty();
            EXPECT_EQ(arrows.size(), 1u);
            CShoot* flying = arrows.front();
            if (flying->IsDestroy()) return true;
            EXPECT_EQ(flying->GetIndex(), umbtest::kSampleArrowSfx);
            EXPECT_EQ(flying->GetTarget(), scarecrow);
            flight.push_back(flying->GetPosition().x);
            hitsWhileFlying = std::max(hitsWhileFlying, road.servers->GamePackets(333).size());
            if (!shot && flight.size() == 4) shot = host.screenshot(Shots() + "/arrow_in_flight.png");
            return false;
        })) << "no arrow flew";
        EXPECT_TRUE(shot);
        ASSERT_GE(flight.size(), 4u) << "the arrow flies for a while, not at once";
        for (size_t i = 1; i < flight.size(); ++i) EXPECT_GT(flight[i], flight[i - 1]) << "frame " << i;
        EXPECT_GT(flight.back(), 380) << "it ends at the scarecrow";
        EXPECT_EQ(hitsWhileFlying, 0u) << "no hit reported before the arrow lands";

        // Landed: the slot's hit is reported once and the server's decision takes 25 off.
        ExpectOneSkillHit(host, *road.servers, *scarecrow, umbtest::kSampleShotSkill);
        CZone2D::SetSelectObj(nullptr);
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 325", "game 530", "game 333"}));
}

// Whether a node of that kind is anywhere under the running scene.
template <class T> bool InScene(const plat::scene::Node* node) {
    if (!node) return false;
    if (dynamic_cast<const T*>(node)) return true;
    for (const plat::scene::Node* child : node->getChildren())
        if (InScene<T>(child)) return true;
    return false;
}

// One drawing of a bolt: the update that made it, each chain's shown segments by heading frame, and
// where the segments of the first sprite chain stand in the bolt.
struct Strike {
    int update = 0;
    std::array<std::vector<int>, CThunderBolt::kChains> sections;
    std::vector<plat::core::Vec2> at;
};

// Reads a bolt's chains as drawn, checking what every chain shows: only its used segments, sprite
// segments in the heading frame of the segments' pack, one after the other from above the bolt.
Strike Drawn(const CThunderBolt& bolt, CSprPack& pack) {
    Strike strike;
    strike.update = bolt.GetUpdateCount();
    for (int c = 0; c < CThunderBolt::kChains; ++c) {
        const LightningList& chain = *bolt.GetChain(c);
        for (int i = 0; i < LightningList::kSegments; ++i) {
            const LightningNone& segment = *chain.segments[static_cast<size_t>(i)];
            EXPECT_EQ(segment.node->isVisible(), i < chain.used) << "chain " << c << " segment " << i;
            if (i >= chain.used) continue;
            strike.sections[static_cast<size_t>(c)].push_back(segment.section);
            if (c != 0) continue;
            const auto* sprite = static_cast<const plat::scene::Sprite*>(segment.node);
            const CSprite* frame = pack.GetCheckAt(segment.section);
            EXPECT_TRUE(frame && sprite->getTextureRect() == frame->GetTextureRect()) << "segment " << i;
            strike.at.push_back(sprite->getPosition());
        }
    }
    return strike;
}

TEST(HostMovingEffects, ALightningBoltStrikesOnceComesDownSeventeenTimesAndIsGone) {
    roadtest::Road road("scripts/roads/archery.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        constexpr uint32_t kScarecrow = 0x7001;
        CMover2D* scarecrow = roadtest::MoverNamed("Scarecrow");
        ASSERT_NE(scarecrow, nullptr);
        ASSERT_EQ(scarecrow->GetId(), kScarecrow);
        ASSERT_NE(CShockWaveManager::GetInstance(), nullptr) << "the HUD ripples the ground";
        ASSERT_TRUE(host.enableRendering());
        host.frame(1.0f / 30);
        // The segments' sheet loads on the worker thread: the road waits for it, as after an earlier
        // strike, so that every segment shows its frame.
        CSprPack* segments =
            CModelManager2D::GetInstance()->LoadSprPackByThread(3, umbtest::kSampleLightningModel, -1, -1, -1);
        ASSERT_NE(segments, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return segments->IsLoadedTexture(); }));
        // The bends are drawn from lrand48: seeded, a run draws the same bolt.
        srand48(58);
        CZone2D::SetSelectObj(scarecrow);
        const CShortcut lightning{CShortcut::SHORTCUT_SKILL_INDEX, umbtest::kSampleBoltSkill, 0, ""};
        ASSERT_TRUE(CSkillShortcut::GetInstance()->UseShortcut(lightning, false));

        std::vector<Strike> strikes;
        size_t hitsBefore = 0;
        bool rippled = false, shot = false;
        CVector3 boltAt;
        int frame = 0, lastDrawn = 0;
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            ++frame;
            const std::vector<CThunderBolt*> bolts = InZone<CThunderBolt>(3);
            if (bolts.empty()) {
                if (strikes.empty()) hitsBefore = road.servers->GamePackets(333).size();
                return !strikes.empty();
            }
            EXPECT_EQ(bolts.size(), 1u);
            const CThunderBolt& bolt = *bolts.front();
            rippled = rippled || CShockWaveManager::GetInstance()->IsBusy();
            // Made at the skill's action point, it draws from its first update on.
            const int drawnBy = strikes.empty() ? 0 : strikes.back().update;
            if (bolt.GetUpdateCount() == drawnBy) return false;
            boltAt = bolt.GetPosition();
            strikes.push_back(Drawn(bolt, *segments));
            lastDrawn = frame;
            if (!shot && strikes.size() == 2) shot = host.screenshot(Shots() + "/bolt_strike.png");
            return false;
        })) << "no bolt came down";
        EXPECT_TRUE(shot);
        EXPECT_EQ(hitsBefore, 0u) << "no hit reported before the bolt";
        EXPECT_NEAR(boltAt.x, scarecrow->GetPosition().x, 1.0f) << "it strikes the scarecrow";
        EXPECT_NEAR(boltAt.z, scarecrow->GetPosition().z, 1.0f);

        // A drawing an update, each bent anew; the zone lets the bolt go in the frame of its last
        // (seventeenth) update, right after the sixteenth seen here.
        ASSERT_EQ(strikes.size(), static_cast<size_t>(CThunderBolt::kUpdates - 1));
        EXPECT_EQ(frame, lastDrawn + 1) << "gone with its seventeenth update";
        const float height = static_cast<float>(RES_ZONE.height > 0 ? RES_ZONE.height : 720);
        for (size_t n = 0; n < strikes.size(); ++n) {
            SCOPED_TRACE("drawing " + std::to_string(n + 1));
            const Strike& s = strikes[n];
            EXPECT_EQ(s.update, static_cast<int>(n) + 1);
            // Lines of 10 cannot come down the zone's height in 64 steps; sprite chains of 16 reach the
            // bolt first or use all 64.
            EXPECT_EQ(s.sections[2].size(), static_cast<size_t>(LightningList::kSegments));
            for (int c : {0, 1}) {
                EXPECT_GT(s.sections[static_cast<size_t>(c)].size(), 44u);
                EXPECT_LE(s.sections[static_cast<size_t>(c)].size(), static_cast<size_t>(LightningList::kSegments));
            }
            ASSERT_FALSE(s.at.empty());
            EXPECT_EQ(s.at.front(), plat::core::Vec2(128, height)) << "from high above, right of the bolt";
            for (size_t i = 1; i < s.at.size(); ++i) {
                // Each segment starts where the one before ends, 16 along its heading frame (y up here).
                const float dx = s.at[i].x - s.at[i - 1].x, dy = s.at[i - 1].y - s.at[i].y;
                EXPECT_NEAR(std::hypot(dx, dy), 16.0f, 1.5f) << "segment " << i;
                float heading = std::atan2(dy, dx) * 180.0f / 3.14159265f;
                float off = std::fabs(std::fmod(heading - s.sections[0][i - 1] * 11.25f + 540.0f, 360.0f) - 180.0f);
                EXPECT_LE(off, 10.0f) << "segment " << i << " frame " << s.sections[0][i - 1];
            }
            if (s.at.size() < static_cast<size_t>(LightningList::kSegments)) {
                EXPECT_LE(s.at.back().y, 31.0f) << "the chain ends at the bolt";
                EXPECT_GE(s.at.back().y, -15.0f);
            }
            if (n > 0) { EXPECT_NE(s.sections, strikes[n - 1].sections) << "bent anew"; }
        }

        // Gone: out of the zone and out of the scene; the ground rippled once and settles.
        EXPECT_TRUE(InZone<CThunderBolt>(3).empty());
        EXPECT_FALSE(InScene<CThunderBolt>(plat::scene::Director::getInstance()->getRunningScene()));
        EXPECT_TRUE(rippled) << "the strike ripples the ground";
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return !CShockWaveManager::GetInstance()->IsBusy(); }));
        EXPECT_EQ(CZoneLayer2D::GetInstance()->GetGridNode()->getGrid(), nullptr);

        // The strike's hit went out once, on its first update; the server's 778 took 25 off.
        ExpectOneSkillHit(host, *road.servers, *scarecrow, umbtest::kSampleBoltSkill);
        CZone2D::SetSelectObj(nullptr);
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 325", "game 530", "game 333"}));
}

TEST(HostMovingEffects, ARapidGlideCarriesThePlayerInATenthPerHundredUnitsWithAfterImages) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(host.enableRendering());
        host.frame(1.0f / 30);
        const CVector3 start = player->GetPosition();
        const CVector3 to(start.x + 300, 0, start.z);
        ASSERT_TRUE(Zone()->PtInField(to));
        CSprPack* look = CModelManager2D::GetInstance()->LoadSprPackByThread(
            player->GetCategory(), player->GetIndex(), player->GetMotion(), std::max(0, player->GetPromotion() - 1),
            -1);
        ASSERT_NE(look, nullptr) << "the after-images' look";
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return look->IsLoadedTexture(); }))
            << "the look's sheet never loaded";

        umbtest::Bytes glide;
        PutU16(glide, CNetMsgSkill::kRapidGliding);
        PutU16(glide, static_cast<unsigned>(to.x));
        PutU16(glide, static_cast<unsigned>(to.z));
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{858, true, 0, glide}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return player->GetAttr()->GetFreezingTimeLeft() > 0; }))
            << "858 never arrived";
        EXPECT_NEAR(player->GetAttr()->GetFreezingTimeLeft(), 0.5, 0.04) << "0.3 s of glide and 0.2 after";

        int frames = 0;
        size_t mostImages = 0;
        bool shot = false;
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            const size_t images = InZone<CMotionBlur>(0).size();
            mostImages = std::max(mostImages, images);
            if (!shot && images >= 4) {
                for (CMotionBlur* image : InZone<CMotionBlur>(0))
                    EXPECT_TRUE(image->GetSprPack() && image->GetSprPack()->IsLoadedTexture()) << "a blank after-image";
                shot = host.screenshot(Shots() + "/glide_trail.png");
            }
            return player->GetPosition() == to || ++frames > 60;
        }));
        EXPECT_NEAR(frames / 30.0, 0.3, 1.5 / 30) << "0.3 s for 300 units";
        EXPECT_GE(mostImages, 4u) << "an after-image a frame";
        for (CMotionBlur* image : InZone<CMotionBlur>(0)) EXPECT_EQ(image->GetColor(), CNetMsgSkill::kGlideTint);
        EXPECT_TRUE(shot);
        EXPECT_TRUE(player->GetAttr()->IsFreezing(false)) << "still frozen right after arriving";
        int after = 0;
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !player->GetAttr()->IsFreezing(false) || ++after > 60; }));
        EXPECT_NEAR((frames + after) / 30.0, 0.5, 2.0 / 30) << "frozen 0.5 s in all";
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return InZone<CMotionBlur>(0).empty(); })) << "the trail fades";
        EXPECT_FALSE(player->isScheduled(CMover2D::kMotionBlurKey));
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
