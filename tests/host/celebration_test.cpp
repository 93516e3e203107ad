// The celebrations and the periphery of the field HUD, in the host against the local servers: a level
// rise from the game server plays the level-up skeleton of the player's race with the new level's
// digits and its sound; a speech (808) puts a balloon above its speaker, pinned to the edge of the
// screen when the speaker walks off it. Screenshots show each on the field.
#include "road_fixture.h"

#include <filesystem>

#include "combat/AttrMask.h"
#include "app/Resolution.h"
#include "hud/SpeechBallonManager.h"
#include "hud/UILayer.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "support/HudPeriphery.h"
#include "support/FieldPlay.h"
#include "support/RoadPackets.h"
#include "support/WorldRecords.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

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

// The live balloons of an object, by its id.
std::vector<CSpeechBallon*> BallonsOf(unsigned id) {
    std::vector<CSpeechBallon*> found;
    if (CSpeechBallonManager* manager = CSpeechBallonManager::m_pInstance)
        for (CSpeechBallon* ballon : manager->GetBallons())
            if (ballon && ballon->GetObj() && ballon->GetObj()->GetId() == id) found.push_back(ballon);
    return found;
}

// A speech record (808) on an object: string text.
umbtest::Bytes Speech(unsigned id, const std::string& text) {
    return umbtest::ZonePacketBody({{808, false, id, umbtest::Body().str(text)}});
}

// A position sync (382) on an object: u16 x, u16 z.
umbtest::Bytes Placed(unsigned id, unsigned x, unsigned z) {
    return umbtest::ZonePacketBody({{382, false, id, umbtest::Body().u16(x).u16(z)}});
}

TEST(HostCelebration, ASpeechPutsABalloonAboveTheSpeakerPinnedToTheScreensEdgeWhenTheSpeakerLeavesIt) {
    // The meadow is larger than the screen: the sample's monsters and the elder stand around the player.
    roadtest::Road road("scripts/roads/meadow.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return roadtest::MoverNamed("Elder") && roadtest::MoverNamed("Golem"); }));
        CMover2D* elder = roadtest::MoverNamed("Elder");
        CMover2D* golem = roadtest::MoverNamed("Golem");
        const unsigned kElder = elder->GetId(), kGolem = golem->GetId();
        ASSERT_TRUE(host.enableRendering());
        Frames(host, 2);

        // Over the elder: the bubble's middle above its point, raised by its speech height.
        road.servers->PushGame({{264, Speech(kElder, "Mind the wolves, traveller.")}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return BallonsOf(kElder).size() == 1; }));
        Frames(host, 2);
        CSpeechBallon* ballon = BallonsOf(kElder).front();
        ASSERT_NE(ballon->GetBackground(), nullptr);
        ASSERT_NE(ballon->GetArrow(), nullptr);
        EXPECT_TRUE(ballon->isVisible());
        EXPECT_TRUE(ballon->IsTimed());
        EXPECT_EQ(ballon->GetLifeTime(), 8);
        const plat::core::Size size = ballon->GetBackground()->getContentSize();
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        const CVector2 at = CZone2D::GetInstance()->FieldToClient(elder->GetPosition());
        EXPECT_EQ(ballon->getPositionX(), static_cast<int>(at.x) - w / 2);
        EXPECT_EQ(ballon->getPositionY(),
                  RES_ZONE.height - (static_cast<int>(at.y) - h - elder->GetSpeechBallonHeight()) - h)
            << "its bottom stands the speech height above the elder";
        EXPECT_GT(ballon->getPositionY(), RES_ZONE.height - at.y) << "above the speaker";
        EXPECT_EQ(ballon->GetArrow()->getPositionX(), w / 2) << "the arrow under the middle";
        EXPECT_TRUE(host.screenshot(Shots() + "/speech_balloon.png"));

        // A second speech takes the first one's place.
        road.servers->PushGame({{264, Speech(kElder, "Safe roads!")}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return BallonsOf(kElder).front() != ballon; }));
        ballon = BallonsOf(kElder).front();
        EXPECT_EQ(BallonsOf(kElder).size(), 1u);
        EXPECT_EQ(elder->GetSpeech(), "Safe roads!");

        // The elder is put past the screen's right edge: the balloon stays, pinned to the edge, its arrow
        // moved toward the elder by the push.
        const int right = g_zoneResolution.GetRight();
        const CVector3 home = elder->GetPosition();
        road.servers->PushGame({{264, Placed(kElder, 2500, static_cast<unsigned>(home.z))}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return elder->GetPosition().x == 2500; }));
        Frames(host, 2);
        const CVector2 off = CZone2D::GetInstance()->FieldToClient(elder->GetPosition());
        const int width = static_cast<int>(ballon->GetBackground()->getContentSize().width);
        ASSERT_GT(static_cast<int>(off.x) - width / 2, right) << "the elder stands off the screen";
        EXPECT_TRUE(ballon->isVisible());
        EXPECT_EQ(ballon->getPositionX() + width, right) << "pinned to the right edge";
        const int push = right - (static_cast<int>(off.x) - width / 2 + width);
        EXPECT_EQ(ballon->GetArrow()->getPositionX(), width / 2 - push);
        EXPECT_TRUE(host.screenshot(Shots() + "/speech_balloon_pinned.png"));

        // A speaker that is off the screen when it speaks shows nothing until it comes into view.
        const CVector3 start = golem->GetPosition();
        road.servers->PushGame({{264, Placed(kGolem, static_cast<unsigned>(start.x), 2000)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return golem->GetPosition().z == 2000; }));
        road.servers->PushGame({{264, Speech(kGolem, "Grr.")}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return BallonsOf(kGolem).size() == 1; }));
        Frames(host, 2);
        EXPECT_FALSE(BallonsOf(kGolem).front()->isVisible()) << "never yet on screen";
        road.servers->PushGame({{264, Placed(kGolem, static_cast<unsigned>(start.x), static_cast<unsigned>(start.z))}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return BallonsOf(kGolem).front()->isVisible(); }));
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
