// A zone change frees what the previous zone used and the next one does not name: its sounds and its
// sprite packs, except those a start-up list keeps loaded and those something still holds.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/ResourcePath.h"
#include "platform/media/audio_engine.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "resource/StartUpSprite.h"
#include "shell/SoundPlayer.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "world/LoadManager.h"

using plat::media::AudioEngine;

namespace {

struct ZoneUnload : ::testing::Test {
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        const std::string pack = umbtest::BuildSprPack(umbtest::GridSprPack(1, 1, 16));
        for (const char* name : {"old.bin", "both.bin", "held.bin", "kept.bin"})
            m_dir.write(std::string("sprite/") + name, pack);
        CSoundPlayer* sound = CSoundPlayer::GetInstance();
        for (const auto& [id, name] : kSounds) {
            AudioEngine::setFileDuration(SoundFile(name), 1.0f);
            sound->AddSoundFile(id, name, false);
        }
    }
    void TearDown() override {
        if (m_pHeld) m_pHeld->release();
        CLoadManager::DestroyInstance();
        CStartUpSprite::DestroyInstance();
        CModelManager2D::DestroyInstance();
        AudioEngine::end();
    }
    std::string SoundFile(const std::string& name) const { return m_dir.path() + "/sound/" + name; }
    // What the loading steps do with a queued pack or sound.
    uint64_t LoadPack(const std::string& name) {
        CSprPack* pack = CModelManager2D::GetInstance()->LoadSprPackWithFileName(name, false, true);
        return pack ? pack->serial() : 0;
    }

    const std::map<int, std::string> kSounds = {{9001, "old.mp3"}, {9002, "both.mp3"}, {9003, "new.mp3"}};
    umbtest::TempDir m_dir;
    CSprPack* m_pHeld = nullptr;
};

} // namespace

TEST_F(ZoneUnload, TheNextZoneKeepsWhatItNamesWhatStaysLoadedAndWhatIsHeld) {
    CStartUpSprite* lists = CStartUpSprite::GetInstance();
    lists->m_vSprite = {StartUpFile{1, "placeholder.bin"}, StartUpFile{2, "kept.bin", false, 0, false}};
    CLoadManager* loads = CLoadManager::GetInstance();
    CSoundPlayer* sound = CSoundPlayer::GetInstance();

    // The previous zone: two sounds, and every pack loaded.
    loads->ResetCount();
    loads->AddSoundId(9001);
    loads->AddSoundId(9002);
    for (const char* name : {"old.bin", "both.bin", "kept.bin"}) loads->AddSpriteFile(name, false);
    loads->Unload();
    for (int id : {9001, 9002}) sound->PreloadSound(id);
    ASSERT_TRUE(AudioEngine::isPreloaded(SoundFile("old.mp3")));
    std::map<std::string, uint64_t> serials;
    for (const char* name : {"old.bin", "both.bin", "kept.bin", "held.bin"}) serials[name] = LoadPack(name);
    m_pHeld = CModelManager2D::GetInstance()->LoadSprPackWithFileName("held.bin", false, true);
    ASSERT_NE(m_pHeld, nullptr);
    m_pHeld->retain();

    // The next zone names one sound and one pack of the previous zone.
    loads->ResetCount();
    loads->AddSoundId(9002);
    loads->AddSoundId(9003);
    loads->AddSpriteFile("both.bin", false);
    loads->Unload();
    EXPECT_FALSE(AudioEngine::isPreloaded(SoundFile("old.mp3"))) << "the previous zone's own sound";
    EXPECT_TRUE(AudioEngine::isPreloaded(SoundFile("both.mp3"))) << "asked for again";
    const std::map<std::string, bool> kept = {
        {"old.bin", false}, {"both.bin", true}, {"kept.bin", true}, {"held.bin", true}};
    for (const auto& [name, stays] : kept) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadPack(name) == serials[name], stays);
    }
}
