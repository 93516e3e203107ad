// Skills that move, in the host against the local servers: a rapid glide (858) over 300 units carries
// the player there in 0.3 s, leaves tinted after-images and freezes it for 0.5 s. The screenshot shows
// the trail. After-images draw the look the player's promotion names, whose sheet loads on the worker
// thread: the road waits for it first, as after an earlier dash, so the copies show from the first.
#include "road_fixture.h"

#include <filesystem>

#include "combat/NetMsgSkill.h"
#include "render/ModelManager2D.h"
#include "render/MotionBlur.h"
#include "resource/SprPack.h"
#include "support/WorldRecords.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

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
