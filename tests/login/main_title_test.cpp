// The title screen: its two looping skeletons, its music, one screen at a time, and what closing it
// frees.
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "login/WndMainTitle.h"
#include "login_fixture.h"
#include "platform/gfx/texture_cache.h"
#include "platform/media/audio_engine.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/spine/skeleton_data.h"
#include "shell/FrkISDK.h"
#include "shell/SoundPlayer.h"
#include "support/ImageFixtures.h"
#include "support/SkeletonFixtures.h"

using namespace logintest;

namespace {

// Adds the title's two skeletons to the login fixture, a way to open the screen and a readable
// form of what a skeleton plays, so that the tests can compare plain strings.
class MainTitleTest : public LoginTest {
protected:
    // The base set-up runs first, and both skeletons are on disk before a test calls OpenTitle,
    // which needs them to load.
    void SetUp() override {
        LoginTest::SetUp();
        // Each skeleton has a single animation with its own name, so "idle" or "play" in a result
        // also tells which of the two files was loaded.
        umbtest::writeSkeleton(m_dir, "interface/spine/title/title_01", {{"idle", 1.0f, {}}});
        umbtest::writeSkeleton(m_dir, "interface/spine/title/title_glint", {{"play", 0.5f, {}}});
    }

    // Gives null when the opened frame is not a CWndMainTitle, so callers assert on the result
    // before using it. Settling lets the opening finish before anything is checked.
    CWndMainTitle* OpenTitle() {
        auto* title = dynamic_cast<CWndMainTitle*>(OPEN_UIFRAME("CWndMainTitle", 0, true, true));
        stage->Settle();
        return title;
    }

    // Reads track 0 only. A looping "idle" gives "idle looping" and one played once gives just
    // "idle", so one comparison covers name and loop flag. A null skeleton, an empty track or an
    // entry without animation gives "<nothing>" instead of crashing the test.
    static std::string Playing(plat::spine::SkeletonAnimation* skeleton) {
        plat::spine::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
        return entry && entry->getAnimation() ? entry->getAnimation()->getName() + (entry->getLoop() ? " looping" : "")
                                              : "<nothing>";
    }
};

TEST_F(MainTitleTest, TwoLoopingSkeletonsTheGlintOnItsNode) {
    CWndMainTitle* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    plat::spine::SkeletonAnimation* skeleton = title->GetTitleSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getParent(), title);
    EXPECT_EQ(skeleton->getLocalZOrder(), 1);
    EXPECT_EQ(skeleton->getPosition(), plat::core::Vec2(640, 0));
    EXPECT_EQ(Playing(skeleton), "idle looping");
    plat::spine::SkeletonAnimation* glint = title->GetGlintSkeleton();
    ASSERT_NE(glint, nullptr);
    EXPECT_EQ(glint->getParent(), title->GetNodeAt(CWndMainTitle::IDC_GLINT));
    EXPECT_EQ(Playing(glint), "play looping");
    // Both nodes stand at 3, above the title skeleton's 1, so the glint hung on its node is not
    // covered by that skeleton.
    EXPECT_EQ(title->GetNodeAt(CWndMainTitle::IDC_GLINT)->getLocalZOrder(), 3);
    EXPECT_EQ(title->GetNodeAt(CWndMainTitle::IDC_FRONT)->getLocalZOrder(), 3);

    // Opening it again shows the open screen: there is one title.
    EXPECT_EQ(OPEN_UIFRAME("CWndMainTitle", 0, true, true), title);
    EXPECT_EQ(CWndMainTitle::GetInstance(), title);
}

TEST_F(MainTitleTest, TheTitleMusicLoopsAfterWhateverPlayed) {
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    const std::string field = MakePathWithDir("music", "05.field.mp3");
    const std::string intro = MakePathWithDir("music", "01.intro.mp3");
    plat::media::AudioEngine::setFileDuration(field, 60);
    plat::media::AudioEngine::setFileDuration(intro, 60);
    // Something must already be playing: without the field music the count of one below would hold
    // even if nothing were ever stopped.
    sound->PlayMusicWithEmbedFileName(field, 1.0f, true);
    CWndMainTitle* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    title->SetBackGroundMusic();
    EXPECT_EQ(sound->GetCurrentMusic(), intro);
    EXPECT_TRUE(plat::media::AudioEngine::isLoop(sound->GetMusicAudioId()));
    // Had the field music gone on beside the intro, the count would be 2.
    EXPECT_EQ(plat::media::AudioEngine::getPlayingAudioCount(), 1) << "the field music stopped";
}

// Closing the title empties the whole texture cache, not only its own pictures, and resets the
// particle kit.
TEST_F(MainTitleTest, ClosingEmptiesTheTextureCacheAndResetsTheParticleKit) {
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    CWndMainTitle* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    const std::string page = MakePathWithDir(PrefixPath::gui, "spine/title/title_01.png");
    // Checked before closing, since a page that was never cached would make the null check
    // afterwards pass for nothing.
    EXPECT_NE(cache->getTextureForKey(page), nullptr) << "preloaded";
    const std::string other = MakePathWithDir(PrefixPath::gui, "butt_alert.png");
    // Loaded by the test itself, so its absence after closing shows that the emptying reaches
    // beyond the title's pages.
    ASSERT_NE(cache->addImage(other), nullptr);
    // The kit's default texture: the reset after the cache was emptied loads it again.
    m_dir.write("model/eff/null.png", umbtest::encodePng(std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4, true));
    // The test writes this file but never adds it to the cache, so finding it there later is the
    // reset's doing.
    const std::string blank = MakePathWithDir("model", "eff/null.png");

    CRootLayer::GetInstance()->DeleteFrame("CWndMainTitle");
    // One frame runs before the checks, so they also hold for clean-up that finishes in the frame
    // after DeleteFrame.
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndMainTitle::GetInstance(), nullptr);
    EXPECT_EQ(cache->getTextureForKey(page), nullptr);
    EXPECT_EQ(cache->getTextureForKey(other), nullptr);
    EXPECT_NE(cache->getTextureForKey(blank), nullptr) << "the kit started again";
    EXPECT_NE(FrkISDK::_frkparticlesystem, nullptr);
}

} // namespace
