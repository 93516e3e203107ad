// Sleep mode on a running root scene in the field: the idle time, the power-save screen and its
// overlay, and waking by a long drag across it, played through the host.
#include "shell/SleepMode.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ResourcePath.h"
#include "data/Project.h"
#include "platform/host/host.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/scene/sprite.h"
#include "platform/store/user_default.h"
#include "shell/ClientOption.h"
#include "shell/SoundPlayer.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "world/ZoneLayer2D.h"

using plat::core::Vec2;
using plat::media::AudioEngine;

namespace {

constexpr int kSleepSeconds = 5;
// Bits of the option word the power-save screen overrides.
constexpr uint64_t Bit(int n) {
    return uint64_t{1} << n;
}
constexpr uint64_t kShadowNameCostume = Bit(OPTION_BIT_SHADOW) | Bit(OPTION_BIT_NAME) | Bit(OPTION_BIT_COSTUME);
constexpr uint64_t kMutes = Bit(OPTION_BIT_MUSIC_MUTE) | Bit(OPTION_BIT_EFFECT_MUTE);

class SleepModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
        dir.write("interface/sleepmode.png", umbtest::encodePng(std::vector<uint8_t>(40 * 20 * 4, 255), 40, 20, true));
        stage = std::make_unique<umbtest::WindowStage>(host, dir.path());
        prj.OpenProject("");
        root = CRootLayer::PeekInstance();
        ASSERT_NE(root, nullptr);
        root->CreateIngameLayer();
        options = CClientOption::GetInstance();
        options->m_bSleepMod = true;
        options->m_nSleepModTime = kSleepSeconds;
        // The player's word: shadows, names and costumes on, and one bit of its own (3).
        options->SetUInt64(kShadowNameCostume | Bit(3));
        sleep = CSleepMode::GetInstance();
    }

    // Whole seconds of the stepped clock, one frame each.
    void Idle(int seconds) { host.frames(seconds, 1.0f); }
    void FallAsleep() {
        Idle(kSleepSeconds + 1);
        ASSERT_TRUE(sleep->IsSleepMode());
    }
    plat::scene::Node* Overlay() const { return root->getChildByName(CSleepMode::kOverlayName); }
    static double Interval() { return plat::scene::Director::getInstance()->getAnimationInterval(); }
    // A drag across the middle of the screen of that length.
    void Drag(float length) { host.drag(Vec2(300, 360), Vec2(300 + length, 360)); }

    umbtest::TempDir dir;
    plat::host::Host host;
    std::unique_ptr<umbtest::WindowStage> stage;
    CRootLayer* root = nullptr;
    CClientOption* options = nullptr;
    CSleepMode* sleep = nullptr;
};

} // namespace

TEST_F(SleepModeTest, AfterTheIdleTimeThePowerSaveScreenCoversTheField) {
    Idle(kSleepSeconds);
    EXPECT_FALSE(sleep->IsSleepMode()) << "asleep only once the time has passed";
    EXPECT_FLOAT_EQ(sleep->GetIdleTime(), kSleepSeconds);
    Idle(1);
    ASSERT_TRUE(sleep->IsSleepMode());

    auto* overlay = dynamic_cast<CSleepLayer*>(Overlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), CSleepMode::kOverlayZOrder);
    EXPECT_EQ(overlay->getColor(), plat::core::Color3B(0, 0, 0));
    EXPECT_EQ(overlay->getOpacity(), 200);
    ASSERT_EQ(overlay->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<plat::scene::Sprite*>(overlay->getChildren()[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), Vec2(171, 35));
    EXPECT_EQ(picture->getAnchorPoint(), Vec2(0, 0));

    EXPECT_DOUBLE_EQ(Interval(), 0.1f);
    // Sound off; shadows, names and costumes off; the player's own bit kept.
    EXPECT_EQ(options->GetUInt64(), kMutes | Bit(3));
    EXPECT_EQ(sleep->GetSavedOption(), kShadowNameCostume | Bit(3));
    EXPECT_TRUE(CSoundPlayer::GetInstance()->IsMusicMute());
    EXPECT_TRUE(CSoundPlayer::GetInstance()->IsEffectMute());
    EXPECT_EQ(options->m_nVisibleEffect, 0);
    EXPECT_EQ(options->m_nEnvEffect, 0);
    EXPECT_EQ(options->m_nVisibleShadow, 0);
}

TEST_F(SleepModeTest, TheIdleTimeCountsOnlyInAShownFieldWithTheOptionOn) {
    options->m_bSleepMod = false;
    Idle(kSleepSeconds * 3);
    EXPECT_FLOAT_EQ(sleep->GetIdleTime(), 0);
    EXPECT_FALSE(sleep->IsSleepMode());

    options->m_bSleepMod = true;
    Idle(3);
    CZoneLayer2D::GetInstance()->setVisible(false);
    Idle(kSleepSeconds * 3);
    EXPECT_FLOAT_EQ(sleep->GetIdleTime(), 3) << "paused, not reset, outside the field";
    CZoneLayer2D::GetInstance()->setVisible(true);
    Idle(3);
    EXPECT_TRUE(sleep->IsSleepMode());
}

TEST_F(SleepModeTest, OnlyALongDragWakes) {
    FallAsleep();
    host.tap(300, 360);
    host.frame(1.0f / 30);
    Drag(170);
    EXPECT_TRUE(sleep->IsSleepMode()) << "a tap or a drag of 170 points does not wake";
    Drag(171);
    EXPECT_FALSE(sleep->IsSleepMode());
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FLOAT_EQ(sleep->GetIdleTime(), 0);
    EXPECT_EQ(options->GetUInt64(), kShadowNameCostume | Bit(3));
}

// Waking runs at 30 frames a second whatever ran before sleep (the low frame rate included), and gives
// back the effect levels as saved (2 when never saved) and the sound as the player had it.
TEST_F(SleepModeTest, WakingRestoresWhatThePlayerHad) {
    AudioEngine::setFileDuration(MakePathWithDir("music", "field.mp3"), 100);
    struct Case {
        bool lowFrameRate;
        bool musicMuted;
        double interval;
    };
    const Case cases[] = {{false, false, 1.0 / 30}, {true, true, 1.0 / 30}};
    plat::store::UserDefault::getInstance()->setIntegerForKey("m_nVisibleEffect", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowFrameRate);
        CSoundPlayer* sound = CSoundPlayer::GetInstance();
        sound->SetMusicMute(c.musicMuted);
        sound->PlayMusicWithFileName("field.mp3", 1.f, true);
        options->m_frame = c.lowFrameRate;
        sleep->ResetSleepTime();
        FallAsleep();
        const int music = sound->GetMusicAudioId();
        if (music >= 0) { EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PAUSED); }
        Drag(300);
        ASSERT_FALSE(sleep->IsSleepMode());
        EXPECT_NEAR(Interval(), c.interval, 1e-6);
        EXPECT_EQ(sound->IsMusicMute(), c.musicMuted);
        EXPECT_EQ(options->IsOptionBit(OPTION_BIT_MUSIC_MUTE), c.musicMuted);
        if (c.musicMuted) {
            EXPECT_LT(sound->GetMusicAudioId(), 0) << "muted music stays off";
        } else {
            ASSERT_GE(sound->GetMusicAudioId(), 0);
            EXPECT_EQ(AudioEngine::getState(sound->GetMusicAudioId()), AudioEngine::AudioState::PLAYING);
        }
        EXPECT_FALSE(sound->IsEffectMute());
        EXPECT_EQ(options->m_nVisibleEffect, 1);
        EXPECT_EQ(options->m_nEnvEffect, 2);
        EXPECT_EQ(options->m_nVisibleShadow, 2);
        sound->StopBackgroundMusic();
    }
}

// Asking for the state the client is in changes nothing: a second sleep keeps the player's word saved,
// and waking an awake client leaves the options alone.
TEST_F(SleepModeTest, AskingForTheCurrentStateChangesNothing) {
    sleep->SetSleepMode(false);
    EXPECT_EQ(options->GetUInt64(), kShadowNameCostume | Bit(3));
    sleep->SetSleepMode(true);
    sleep->SetSleepMode(true);
    EXPECT_EQ(sleep->GetSavedOption(), kShadowNameCostume | Bit(3));
    size_t overlays = 0;
    for (plat::scene::Node* child : root->getChildren()) overlays += dynamic_cast<CSleepLayer*>(child) != nullptr;
    EXPECT_EQ(overlays, 1u);
    sleep->SetSleepMode(false);
    EXPECT_EQ(options->GetUInt64(), kShadowNameCostume | Bit(3));
    EXPECT_FALSE(CSoundPlayer::GetInstance()->IsMusicMute());
}

TEST_F(SleepModeTest, WithoutARootLayerNoOverlayIsShown) {
    CRootLayer::ClearInstance();
    sleep->SetSleepMode(true);
    CRootLayer::m_pInstance = root;
    EXPECT_TRUE(sleep->IsSleepMode());
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(options->GetUInt64(), kMutes | Bit(3));
    EXPECT_TRUE(CSoundPlayer::GetInstance()->IsMusicMute());
}
