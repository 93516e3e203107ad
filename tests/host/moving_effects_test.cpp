// Skills that move, in the host against the local servers. An arrow skill used on the scarecrow: the
// server decides it (773 naming the skill), the player looses the arrow at the motion's action point,
// the arrow flies to the scarecrow and only as it lands does the slot's hit play and the client report
// it (333), as the server receives it; the server's 778 then takes the scarecrow's hit points. A rapid
// glide (858) over 300 units carries the player there in 0.3 s, leaves tinted after-images and
// freezes it for 0.5 s. The screenshots show the arrow in flight and the trail. After-images draw the
// look the player's promotion names, whose sheet loads on the worker thread: the road waits for it
// first, as after an earlier dash, so the copies show from the first.
#include "road_fixture.h"

#include <filesystem>

#include "combat/NetMsgSkill.h"
#include "combat/Shortcut.h"
#include "hud/SkillShortcut.h"
#include "render/ModelManager2D.h"
#include "render/MotionBlur.h"
#include "render/SfxMove.h"
#include "resource/SprPack.h"
#include "support/SampleFolder.h"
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
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return scarecrow->GetAttr()->GetHP() == 75; }))
            << "the server's 778 never came";
        EXPECT_EQ(road.servers->MonsterHp(kScarecrow), 75);
        EXPECT_EQ(Logged(*road.servers, "530"),
                  (std::vector<std::string>{"skill from 300 300 skill 807 object 0x7001 order 0"}));
        EXPECT_EQ(Logged(*road.servers, "333"), (std::vector<std::string>{"hit slot 0 by 0x7000"}));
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
            player->GetCategory(), player->GetIndex(), player->GetMotion(), std::max(0, player->GetPromotion() - 1), -1);
        ASSERT_NE(look, nullptr) << "the after-images' look";
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return look->IsLoadedTexture(); })) << "the look's sheet never loaded";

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
