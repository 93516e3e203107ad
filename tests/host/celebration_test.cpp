// The celebrations and the periphery of the field HUD, in the host against the local servers: a level
// rise from the game server plays the level-up skeleton of the player's race with the new level's
// digits and its sound. Screenshots show each on the field.
#include "road_fixture.h"

#include <filesystem>

#include "combat/AttrMask.h"
#include "hud/UILayer.h"
#include "platform/media/audio_engine.h"
#include "platform/spine/skeleton_animation.h"
#include "support/CelebrationSkeleton.h"
#include "support/FieldPlay.h"
#include "support/RoadPackets.h"
#include "support/WorldRecords.h"
#include "world/User2D.h"

namespace {

using roadtest::Frames;

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_celebrations";
    std::filesystem::create_directories(shots);
    return shots;
}

// What a level rise brings, in one zone packet on the player: its new hit points (798: u8 n, n x (u8
// attribute id, u32 masked value); 8 base maximum, 10 current) and its new level (824: u16 level, u64
// experience, u64 experience needed).
umbtest::Bytes LevelRise(int level, int hp) {
    const umbtest::Bytes attributes = umbtest::Body()
                                          .u8(2)
                                          .u8(8)
                                          .u32(MaskAttrValue(static_cast<float>(hp)))
                                          .u8(10)
                                          .u32(MaskAttrValue(static_cast<float>(hp)))
                                          ;
    const umbtest::Bytes main = umbtest::Body().u16(static_cast<unsigned>(level)).u64(0).u64(1000);
    return umbtest::ZonePacketBody({{798, true, 0, attributes}, {824, true, 0, main}});
}

std::string Attachment(plat::spine::SkeletonAnimation* skeleton, const char* slot) {
    const int index = skeleton->getSkeletonData().findSlot(slot);
    return index < 0 ? "(no slot)" : skeleton->getSlotAttachment(index);
}

size_t LevelUpSounds() {
    size_t count = 0;
    for (const std::string& call : plat::media::AudioEngine::callLog())
        if (call.find("snd_levelup.mp3") != std::string::npos && call.find("-> -1") == std::string::npos) ++count;
    return count;
}

TEST(HostCelebration, ALevelRiseFromTheServerPlaysTheRacesLevelUpSkeletonWithTheNewLevelsDigitsAndItsSound) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        CUILayer* ui = CUILayer::GetInstance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(host.enableRendering());
        Frames(host, 2);
        const std::string skeletonFile = std::string(CUILayer::SkeletonFor(player->GetRace())) + ".json";

        // Each rise as the server sends it; above 100 the digit slots keep their setup pose ("-").
        struct Case {
            int level;
            const char* tens;
            const char* ones;
        };
        const Case cases[] = {{player->GetLevel() + 1, nullptr, nullptr}, {7, "0", "7"}, {45, "4", "5"},
                              {100, "10", "0"}, {101, "-", "-"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.level);
            const plat::spine::SkeletonAnimation* before = ui->GetEffectSkeleton();
            const size_t sounds = LevelUpSounds();
            road.servers->PushGame({{264, LevelRise(c.level, 400 + c.level)}});
            ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return player->GetLevel() == c.level; }))
                << "the level arrived";
            plat::spine::SkeletonAnimation* skeleton = ui->GetEffectSkeleton();
            ASSERT_NE(skeleton, nullptr);
            ASSERT_NE(skeleton, before) << "a new celebration";
            EXPECT_NE(skeleton->getJsonFile().find(skeletonFile), std::string::npos) << skeleton->getJsonFile();
            EXPECT_EQ(skeleton->getParent(), ui);
            EXPECT_EQ(player->GetAttr()->GetCurValue(10), 400 + c.level) << "the hit points came with it";
            EXPECT_EQ(Attachment(skeleton, CUILayer::kTextSlot), "levelup_text");
            const std::string level = std::to_string(c.level);
            const std::string tens = c.tens ? c.tens : level.substr(0, level.size() - 1);
            const std::string ones = c.ones ? c.ones : level.substr(level.size() - 1);
            EXPECT_EQ(Attachment(skeleton, CUILayer::kTensSlot), tens);
            EXPECT_EQ(Attachment(skeleton, CUILayer::kOnesSlot), ones);
            EXPECT_EQ(LevelUpSounds(), sounds + 1) << "snd_levelup.mp3 played";

            // The runtime steps the skeleton's "action" on track 0.
            plat::spine::TrackEntry* track = skeleton->getCurrent(0);
            ASSERT_NE(track, nullptr);
            EXPECT_EQ(track->getAnimation()->getName(), "action");
            EXPECT_FALSE(track->getLoop());
            const float started = track->getTrackTime();
            Frames(host, 9);
            EXPECT_NEAR(track->getTrackTime() - started, 9.0f / 30, 0.02f) << "its timeline advances";
            if (c.level == cases[0].level) EXPECT_TRUE(host.screenshot(Shots() + "/level_up.png"));
        }

        // Half a second after its animation completed, the last skeleton goes from the layer.
        plat::spine::SkeletonAnimation* last = ui->GetEffectSkeleton();
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return last->getParent() == nullptr; }));
        EXPECT_GE(last->getCurrent(0) ? last->getCurrent(0)->getTrackTime() : umbtest::kCelebrationSeconds,
                  umbtest::kCelebrationSeconds);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
