/*
 * Drives the CSoundPlayer singleton against an audio engine that has to be told which files exist
 * and how long they last. A test makes a file known, plays it through the player, then compares
 * two views of the result: the ids and names the player keeps, and the state, volume or count the
 * engine reports. Finished sounds are produced by stepping AudioEngine::update past a file's
 * duration. Player, engine and options are shared by the whole process, so the fixture clears them
 * around every test.
 */
#include "shell/SoundPlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/files/file_utils.h"
#include "platform/media/audio_engine.h"
#include "shell/ClientOption.h"
#include "support/TempDir.h"

namespace {

using plat::media::AudioEngine;

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
        AudioEngine::end();
        m_sound = CSoundPlayer::GetInstance();
        m_sound->Reset();
    }
    void TearDown() override {
        m_sound->Reset();
        AudioEngine::end();
        // Dropping the options instance discards volumes a test has set; otherwise 0.3 and 0.6
        // from the volume test would still hold where another test expects an effect at 1.0.
        CClientOption::DestroyInstance();
    }

    // Makes the audio engine know a file (it has no real files here).
    static void Known(const std::string& path, float seconds = 10.f) { AudioEngine::setFileDuration(path, seconds); }

    // As a member it exists before SetUp and until after TearDown, so the resource root stays
    // valid for the whole test.
    umbtest::TempDir m_dir;
    CSoundPlayer* m_sound = nullptr;
};

TEST_F(SoundPlayerTest, RegistrationLowerCasesAndKeepsTheFirstFile) {
    m_sound->InitSoundFiles(false);
    EXPECT_EQ(AudioEngine::getMaxAudioInstance(), 12);
    EXPECT_EQ(m_sound->GetSoundFile(126), "sndbgwind.mp3");
    EXPECT_EQ(m_sound->GetMusicFile(11), "14.bgm_forest");
    EXPECT_EQ(m_sound->GetSoundFile(112), ""); // a gap of the fixed table

    // Id 101 already has a name from the fixed table, so this second registration is ignored
    // instead of replacing it.
    m_sound->AddSoundFile(101, "Other.mp3", false);
    EXPECT_EQ(m_sound->GetSoundFile(101), "snd_button_click.mp3");
    // Neither id 0 nor an empty name leaves a usable entry: both lookups give the empty string,
    // the same answer as a gap in the table.
    m_sound->AddSoundFile(0, "zero.mp3", false);
    m_sound->AddSoundFile(500, "", false);
    EXPECT_EQ(m_sound->GetSoundFile(0), "");
    EXPECT_EQ(m_sound->GetSoundFile(500), "");

    Known("sound/loud.mp3");
    // The last argument asks for a preload at once. The name is lower-cased and placed under
    // sound/, so Loud.MP3 matches the sound/loud.mp3 made known above.
    m_sound->AddSoundFile(501, "Loud.MP3", true);
    EXPECT_TRUE(AudioEngine::isPreloaded("sound/loud.mp3"));
    // Unloading drops the preloaded data but keeps the registration, which is why the same id can
    // be preloaded again afterwards.
    m_sound->UnloadSound(501);
    EXPECT_FALSE(AudioEngine::isPreloaded("sound/loud.mp3"));
    m_sound->PreloadSound(501);
    EXPECT_TRUE(AudioEngine::isPreloaded("sound/loud.mp3"));
}

TEST_F(SoundPlayerTest, EffectsPlayFromTheSoundFolderAndLeaveWhenFinished) {
    m_sound->InitSoundFiles(false);
    Known("sound/sndbgwind.mp3", 1.f);
    m_sound->Play(126, 0.1f, false);
    ASSERT_EQ(m_sound->GetPlaying().size(), 1u);
    const int id = *m_sound->GetPlaying().begin();
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1.0f); // the options' volume, not the argument

    m_sound->Play(999, 1.f, false);                       // no file for the id
    m_sound->PlayWithFileName("missing.mp3", 1.f, false); // the engine cannot start it
    // Still one: a start that fails must not leave an id in the set.
    EXPECT_EQ(m_sound->GetPlaying().size(), 1u);

    // Two seconds run past the one-second duration, so the engine finishes the sound and its id
    // has to leave the player's set.
    AudioEngine::update(2.f);
    EXPECT_TRUE(m_sound->GetPlaying().empty());
}

TEST_F(SoundPlayerTest, MutedEffectsStartNothing) {
    Known("sound/a.mp3");
    m_sound->SetEffectMute(true);
    EXPECT_EQ(m_sound->Play3dWithFileName("a.mp3", {}, 1.f, false), -1);
    m_sound->PlayWithFileName("a.mp3", 1.f, false);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    m_sound->SetEffectMute(false);
    // The same file now starts, which shows that the earlier -1 came from the mute and not from an
    // unplayable file.
    EXPECT_GE(m_sound->Play3dWithFileName("a.mp3", {}, 1.f, false), 0);
}

TEST_F(SoundPlayerTest, MusicAlreadyCurrentChangesOnlyThePendingName) {
    Known("music/theme.mp3");
    m_sound->PlayMusicWithFileName("theme.mp3", 1.f, true);
    const int id = m_sound->GetMusicAudioId();
    ASSERT_GE(id, 0);
    EXPECT_EQ(m_sound->GetCurrentMusic(), "theme.mp3");
    EXPECT_TRUE(AudioEngine::isLoop(id));
    // Emptied here so that the log holds just the calls caused by the second request and the
    // resume.
    AudioEngine::clearCallLog();

    m_sound->PlayMusicWithFileName("theme.mp3", 1.f, true);
    EXPECT_EQ(m_sound->GetPendingMusic(), "theme.mp3");
    m_sound->ResumeBackgroundMusic();
    EXPECT_EQ(m_sound->GetMusicAudioId(), id);
    // The empty check protects front(). Searching with rfind from position 0 is a prefix test, so
    // a first entry beginning with play2d would mean the track was started over.
    EXPECT_TRUE(AudioEngine::callLog().empty() || AudioEngine::callLog().front().rfind("play2d", 0) != 0);
}

TEST_F(SoundPlayerTest, MusicAskedForWhileMutedStartsOnResume) {
    Known("music/field.mp3");
    m_sound->SetMusicMute(true);
    m_sound->PlayMusicWithFileName("field.mp3", 1.f, true);
    // While muted the request is only remembered by name; no audio id exists until the resume.
    EXPECT_EQ(m_sound->GetMusicAudioId(), CSoundPlayer::kNoMusic);
    EXPECT_EQ(m_sound->GetPendingMusic(), "field.mp3");

    m_sound->SetMusicMute(false);
    m_sound->ResumeBackgroundMusic();
    const int id = m_sound->GetMusicAudioId();
    ASSERT_GE(id, 0);
    // The pending start does not loop although the request passed true, and it uses up the pending
    // name.
    EXPECT_FALSE(AudioEngine::isLoop(id));
    EXPECT_EQ(m_sound->GetPendingMusic(), "");

    m_sound->PauseBackgroundMusic();
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PAUSED);
    // With nothing pending, a resume continues the paused id rather than starting another.
    m_sound->ResumeBackgroundMusic();
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PLAYING);

    m_sound->StopBackgroundMusic();
    EXPECT_EQ(m_sound->GetMusicAudioId(), CSoundPlayer::kNoMusic);
    EXPECT_EQ(m_sound->GetCurrentMusic(), "");
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(SoundPlayerTest, StopAllEffectLeavesTheMusic) {
    Known("music/m.mp3");
    Known("sound/e.mp3");
    // This call takes the path with its folder, whereas PlayMusicWithFileName puts music/ in front
    // of the name itself.
    m_sound->PlayMusicWithEmbedFileName("music/m.mp3", 1.f, true);
    m_sound->PlayWithFileName("e.mp3", 1.f, true);
    m_sound->PlayWithFileName("e.mp3", 1.f, true);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 3);
    m_sound->StopAllEffect();
    EXPECT_TRUE(m_sound->GetPlaying().empty());
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
    EXPECT_EQ(AudioEngine::getState(m_sound->GetMusicAudioId()), AudioEngine::AudioState::PLAYING);
}

TEST_F(SoundPlayerTest, MusicTakesTheOldestEffectsPlaceWhenEveryInstanceIsBusy) {
    m_sound->InitSoundFiles(false);
    Known("sound/e.mp3");
    Known("music/03.field.mp3");
    for (int i = 0; i < CSoundPlayer::kMaxAudioInstances; ++i) m_sound->PlayWithFileName("e.mp3", 1.f, true);
    // A copy, so that it still shows the full set after the music has pushed one effect out.
    const std::set<int> before = m_sound->GetPlaying();
    ASSERT_EQ(before.size(), 12u);

    m_sound->PlayMusic(3, 1.f, true);
    EXPECT_GE(m_sound->GetMusicAudioId(), 0);
    const std::set<int> after = m_sound->GetPlaying();
    EXPECT_EQ(after.size(), 11u);
    // The set is sorted, so begin() is the lowest id, here the first effect started. Twelve
    // effects become eleven plus the music, and the engine answers ERROR for the id that was
    // stopped.
    EXPECT_EQ(after.count(*before.begin()), 0u);
    EXPECT_EQ(AudioEngine::getState(*before.begin()), AudioEngine::AudioState::ERROR);
}

TEST_F(SoundPlayerTest, VolumesFollowTheOptions) {
    Known("music/m.mp3");
    Known("sound/e.mp3");
    m_sound->PlayMusicWithEmbedFileName("music/m.mp3", 1.f, true);
    const int effect = m_sound->Play3dWithFileName("e.mp3", {}, 1.f, true);
    CClientOption::GetInstance()->m_fMusicVolume = 0.3f;
    CClientOption::GetInstance()->m_fEffectVolume = 0.6f;
    // These calls carry the new option values to sounds that are already playing.
    m_sound->ChangeMusicVolume();
    m_sound->ChangeEffVolume();
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(m_sound->GetMusicAudioId()), 0.3f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 0.6f);

    m_sound->stop(effect);
    EXPECT_TRUE(m_sound->GetPlaying().empty());
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::AudioState::ERROR);
}

// The data-loading worker registers while the main thread plays and finishes sounds.
TEST_F(SoundPlayerTest, RegistrationOnAWorkerWhileTheMainThreadPlays) {
    // Shorter than the 0.02 step below, so effects also finish, and leave the set, while the
    // worker is registering.
    Known("sound/e.mp3", 0.01f);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int id = 1000; id < 3000; ++id) m_sound->AddSoundFile(id, "Worker_" + std::to_string(id), false);
        done = true;
    });
    int rounds = 0;
    // At least ten rounds run even when the worker is done early.
    while (!done || rounds < 10) {
        m_sound->PlayWithFileName("e.mp3", 1.f, false);
        (void)m_sound->GetSoundFile(1500);
        AudioEngine::update(0.02f);
        ++rounds;
    }
    worker.join();
    EXPECT_EQ(m_sound->GetSoundFile(2999), "worker_2999");
    AudioEngine::update(1.f);
    EXPECT_TRUE(m_sound->GetPlaying().empty());
}

} // namespace
