// The start screens played through the host on the stepped clock: the editions' intros and their
// hand-over to the updater, the title background's choice of the next screen, the prologue and its
// skip button, the title screen.
#include <algorithm>
#include <memory>
#include <set>

#include <gmock/gmock.h>

#include "app/GameApp.h"
#include "controls/ScrollControl.h"
#include "edition/FTP_Loading.h"
#include "login/WndIntro.h"
#include "login/WndMainPrologue.h"
#include "login/WndMainTitle.h"
#include "login/login_fixture.h"
#include "platform/gfx/texture_cache.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/SoundPlayer.h"
#include "support/ImageFixtures.h"
#include "support/SkeletonFixtures.h"
#include "ui/RootLayer.h"

using namespace logintest;

namespace {

constexpr float kFrame = 1.0f / 30;

class StartScreensTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        const std::string picture = umbtest::encodePng(std::vector<uint8_t>(32 * 16 * 4, 200), 32, 16, true);
        for (const char* name : {"intro/logo_bkg.png", "intro/bi_weftlarch.png", "intro/meravon_logo.png",
                                 "intro/umbrafel_rating.png", "intro/google_play_bg.png", "intro/logo_bkg_twn.png",
                                 "intro/vorn_bg.png", "intro/meravon.png", "updater/prologue/btn_skip.png"})
            m_dir.write(name, picture);
        for (int i = 1; i <= 46; ++i)
            m_dir.write("intro/sequence_w/game_intro_w_" + std::to_string(i) + ".png", picture);
        for (int i = 0; i < 6; ++i)
            m_dir.write("updater/loading/loading_background_0" + std::to_string(i) + ".png", picture);
        for (const char* music : {"music/01.intro.mp3", "updater/prologue/themeprologue.mp3"})
            m_dir.write(music, std::string("ID3"));
        m_dir.write("updater/start_cover.jpg", umbtest::encodeJpeg(std::vector<uint8_t>(32 * 16 * 3, 90), 32, 16));
        plat::android::AndroidLayer::getInstance()->setVideoLength(3.0f);
    }
    void TearDown() override {
        plat::android::AndroidLayer::getInstance()->clearScript();
        LoginTest::TearDown();
    }

    static CRootLayer* Root() { return CRootLayer::GetInstance(); }
    static long Opened(const char* name) {
        const auto& log = Root()->GetWindowLog();
        return std::count(log.begin(), log.end(), std::string("open ") + name);
    }
    // The cached textures whose keys hold the text.
    static std::set<std::string> Asked(const std::string& part) {
        std::set<std::string> keys;
        for (const std::string& key : plat::gfx::TextureCache::getInstance()->keys())
            if (key.find(part) != std::string::npos) keys.insert(key.substr(key.find(part)));
        return keys;
    }
    // The start as the application opens it: the edition's intro, the title background, the
    // application to call back.
    void OpenStart(const char* intro) {
        OPEN_UIFRAME(intro, 0, true, true);
        OPEN_UIFRAME("CWndTitleBackground", 0, true, true);
        ASSERT_NE(CWndIntro::GetInstance(), nullptr);
        CWndIntro::GetInstance()->SetAppDlgtTarget(&m_app);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.frame(kFrame);
    }

    CGameApp m_app;
};

// Every edition's intro plays its logos, then (its platform's permission answer in) shows the title
// background and hands over to the updater exactly once. The hand-over never comes before the logos
// are over, even when the permission answer arrives at their start.
TEST_F(StartScreensTest, EachEditionsIntroPlaysItsLogosThenOpensTheUpdaterOnce) {
    struct Case {
        const char* label;
        int code, loginType;
        const char* intro;
        std::set<std::string> logos;
        float logoSeconds; // the whole sequence on the stepped clock
        bool earlyPermission;
    };
    const Case cases[] = {
        {"default", 4, 0, "CWndIntroNone", {"intro/logo_bkg.png"}, 2.3f, false},
        {"default, permission first", 4, 0, "CWndIntroNone", {"intro/logo_bkg.png"}, 2.3f, true},
        {"Corvatine SDK",
         4,
         1,
         "CWndIntroCorvatine",
         {"intro/bi_weftlarch.png", "intro/logo_bkg.png", "intro/meravon_logo.png", "intro/umbrafel_rating.png"},
         8.3f,
         false},
        {"Quintarbrook",
         6,
         0,
         "CWndIntroQuintarbrook",
         {"intro/google_play_bg.png", "intro/logo_bkg_twn.png"},
         4.0f,
         false},
        {"Vorn", 5, 0, "CWndIntroVorn", {"intro/google_play_bg.png", "intro/vorn_bg.png"}, 4.0f, false},
        // Under publisher code 4 the Vorn logo lasts 1.6 s, not 2.
        {"Vorn, code 4", 4, 0, "CWndIntroVorn", {"intro/google_play_bg.png", "intro/vorn_bg.png"}, 3.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Edition(c.code, c.loginType);
        auto* android = plat::android::AndroidLayer::getInstance();
        android->clearScript();
        android->scriptAnswer("inidSDK", "initSuccess");
        android->scriptAnswer("storagePermissionCheck", "checkPermission");
        Root()->Reset();
        plat::gfx::TextureCache::getInstance()->removeAllTextures();
        const long updaters = Opened("CFTP_Loading");
        OpenStart(c.intro);
        CWndIntro* intro = CWndIntro::GetInstance();
        if (c.earlyPermission) intro->StartFTP();
        CWndTitleBackground* title = CWndTitleBackground::GetInstance();
        ASSERT_NE(title, nullptr);
        int frames = 0;
        while (CWndIntro::GetInstance() && frames < 400) {
            EXPECT_TRUE(CWndIntro::GetInstance()->IsLogoEnded() || !title->isVisible()) << "frame " << frames;
            host.frame(kFrame);
            ++frames;
        }
        EXPECT_EQ(CWndIntro::GetInstance(), nullptr) << "the intro handed over";
        EXPECT_GE(frames * kFrame, c.logoSeconds);
        EXPECT_LE(frames * kFrame, c.logoSeconds + 0.3f);
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(Asked("intro/"), c.logos);
        Frames(30);
        EXPECT_EQ(Opened("CFTP_Loading") - updaters, 1) << "the updater opens once";
        CFTP_Loading::DestroyInstance();
    }
}

// The Corvatine cover hides the white backdrop until the SDK's start; a permission answer after the
// intro is gone finds none and does nothing.
TEST_F(StartScreensTest, CorvatineCoverWaitsForTheSdkStart) {
    Edition(4, 1);
    OpenStart("CWndIntroCorvatine");
    auto* intro = CWndIntroCorvatine::GetInstance();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->GetStartCover(), nullptr);
    EXPECT_TRUE(intro->GetStartCover()->isVisible()) << "no SDK answer scripted: no start";
    Frames(120);
    EXPECT_TRUE(intro->GetStartCover()->isVisible());
    EXPECT_FALSE(CWndTitleBackground::GetInstance()->isVisible());
    plat::android::AndroidLayer::getInstance()->deliver("initSuccess");
    host.frame(kFrame);
    EXPECT_FALSE(intro->GetStartCover()->isVisible());
}

// The store animation shows frames 2 to 45, never 1 or 46, then the two logos.
TEST_F(StartScreensTest, GlimmeroxStoreAnimationAsksForFramesTwoToFortyFive) {
    Edition(7, 0);
    plat::gfx::TextureCache::getInstance()->removeAllTextures();
    OpenStart("CWndIntroGlimmerox");
    auto* intro = dynamic_cast<CWndIntroGlimmerox*>(CWndIntro::GetInstance());
    ASSERT_NE(intro, nullptr);
    int frames = 0;
    while (CWndIntro::GetInstance() && frames < 600) {
        host.frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(CWndIntro::GetInstance(), nullptr);
    std::set<std::string> expected;
    for (int i = 2; i <= 45; ++i) expected.insert("intro/sequence_w/game_intro_w_" + std::to_string(i) + ".png");
    EXPECT_EQ(Asked("intro/sequence_w/"), expected);
    EXPECT_EQ(Asked("intro/meravon.png").size(), 1u);
}

// ---- The title background, the prologue, the title ---------------------------------------------

class FirstStartTest : public StartScreensTest {
protected:
    void SetUp() override {
        StartScreensTest::SetUp();
        std::vector<umbtest::SkeletonAnimationSpec> animations;
        for (const char* name : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"})
            animations.push_back({name, 0.2f, {}});
        umbtest::writeSkeleton(m_dir, "updater/prologue/prologue", animations);
        umbtest::writeSkeleton(m_dir, "updater/prologue/text/prologue", animations);
        CFTP_Loading::m_loadComplete = false;
        CFTP_Loading::m_soundLoadStatus = 0;
    }
    // The updater as the application opens it after the intro (its threads are not started here).
    void OpenUpdater() { OPEN_UIFRAME("CFTP_Loading", 0, true, true); }
    static void LoadingCompletes() {
        CFTP_Loading::m_loadComplete = true;
        CFTP_Loading::m_soundLoadStatus = 2;
    }
    static CWndTitleBackground* Title() { return CWndTitleBackground::GetInstance(); }
    static bool Seen() { return plat::store::UserDefault::getInstance()->getBoolForKey("isViewPrologue", false); }
    // Frames until the prologue's video has played (the host's player ends it after 3 s).
    void PlayVideo() { Frames(91); }
};

// First start: the prologue opens with the updater in front and the cover gone; its video ends, the
// animations play in their order; loading completing closes the updater while the prologue goes on;
// the last animation stores the prologue as seen, opens the title with the login window and its
// music, and the prologue goes half a second later.
TEST_F(FirstStartTest, ProloguePlaysItsOrderBeneathTheUpdaterThenTheTitleOpens) {
    OPEN_UIFRAME("CWndTitleBackground", 0, true, true);
    OpenUpdater();
    ASSERT_NE(Title(), nullptr);
    ASSERT_NE(Title()->GetStatusLabel(), nullptr) << "the run's first title background";
    Title()->CheckPrologueEnd(false);
    CWndMainPrologue* prologue = CWndMainPrologue::GetInstance();
    ASSERT_NE(prologue, nullptr);
    EXPECT_FALSE(Title()->GetCover()->isVisible());
    EXPECT_NE(CFTP_Loading::GetInstance(), nullptr);
    EXPECT_FALSE(Seen());
    EXPECT_FALSE(prologue->GetPictureSkeleton()->isVisible()) << "the video plays first";
    EXPECT_EQ(plat::android::AndroidLayer::getInstance()->playingVideo(), "openning");

    PlayVideo();
    ASSERT_TRUE(prologue->GetPictureSkeleton()->isVisible());
    EXPECT_TRUE(prologue->GetSkipButton()->isVisible());
    EXPECT_EQ(CSoundPlayer::GetInstance()->GetCurrentMusic(), "updater/prologue/themeprologue.mp3");
    EXPECT_FALSE(plat::media::AudioEngine::isLoop(CSoundPlayer::GetInstance()->GetMusicAudioId()));
    std::vector<std::string> played;
    auto note = [&] {
        plat::spine::TrackEntry* entry = prologue->GetPictureSkeleton()->getCurrent(0);
        if (entry && (played.empty() || played.back() != entry->getAnimation()->getName()))
            played.push_back(entry->getAnimation()->getName());
    };
    note();
    // Loading completes after the third animation: the updater closes, the prologue goes on.
    for (int i = 0; i < 20; ++i, note()) host.frame(kFrame);
    LoadingCompletes();
    Title()->CheckPrologueEnd(true);
    EXPECT_EQ(CFTP_Loading::GetInstance(), nullptr);
    EXPECT_EQ(CWndMainPrologue::GetInstance(), prologue);
    EXPECT_EQ(Opened("CWndMainTitle"), 0);
    for (int i = 0; i < 60 && !prologue->IsEnded(); ++i, note()) host.frame(kFrame);
    EXPECT_EQ(played, (std::vector<std::string>{"01", "02", "04", "05", "07", "08", "09", "10"}));
    EXPECT_TRUE(Seen());
    EXPECT_EQ(Opened("CWndMainTitle"), 1);
    EXPECT_NE(CWndLogin::GetInstance(), nullptr) << "the login window opens with the title";
    EXPECT_THAT(CSoundPlayer::GetInstance()->GetCurrentMusic(), testing::EndsWith("/music/01.intro.mp3"));
    EXPECT_TRUE(plat::media::AudioEngine::isLoop(CSoundPlayer::GetInstance()->GetMusicAudioId()));
    EXPECT_EQ(CWndTitleBackground::GetInstance(), nullptr) << "on screen, no longer asked for";
    Frames(14);
    EXPECT_NE(CWndMainPrologue::GetInstance(), nullptr);
    Frames(2);
    EXPECT_EQ(CWndMainPrologue::GetInstance(), nullptr) << "gone 0.5 s after its end";
}

// Skip: stored as seen at once, the title background goes on at once (the pictures while loading
// goes on, then the title), the window goes 0.5 s later; a press after that does nothing.
TEST_F(FirstStartTest, SkipStoresSeenGoesOnAtOnceAndALatePressDoesNothing) {
    OPEN_UIFRAME("CWndTitleBackground", 0, true, true);
    OpenUpdater();
    Title()->CheckPrologueEnd(false);
    CWndMainPrologue* prologue = CWndMainPrologue::GetInstance();
    ASSERT_NE(prologue, nullptr);
    PlayVideo();
    plat::scene::MenuItemSprite* skip = prologue->GetSkipButton();
    ASSERT_NE(skip, nullptr);
    skip->retain();
    stage->Tap(skip);
    host.frame(0);
    EXPECT_TRUE(Seen());
    EXPECT_FALSE(prologue->IsViewed()) << "skipped, not watched to the end";
    EXPECT_FALSE(skip->isVisible());
    ASSERT_NE(Title(), nullptr);
    ASSERT_NE(Title()->GetRollingPage(), nullptr) << "loading goes on: the pictures";
    EXPECT_EQ(Title()->GetRollingPage()->GetLayer()->getChildrenCount(), 6u);
    Frames(16);
    EXPECT_EQ(CWndMainPrologue::GetInstance(), nullptr);
    skip->activate(); // the button outlives the window on the title background
    host.frame(kFrame);
    skip->release();

    LoadingCompletes();
    Title()->CheckPrologueEnd(true);
    EXPECT_EQ(CFTP_Loading::GetInstance(), nullptr);
    EXPECT_EQ(Opened("CWndMainTitle"), 1);
}

// Later starts: the six pictures are built once however often loading reports; once loading is done
// the title opens once; only the run's first title background shows the update-check text.
TEST_F(FirstStartTest, LaterStartShowsThePicturesOnceThenTheTitleOnce) {
    plat::store::UserDefault::getInstance()->setBoolForKey("isViewPrologue", true);
    OPEN_UIFRAME("CWndTitleBackground", 0, true, true);
    EXPECT_NE(Title()->GetStatusLabel(), nullptr);
    Root()->DeleteFrame("CWndTitleBackground");
    OPEN_UIFRAME("CWndTitleBackground", 0, true, true);
    CWndTitleBackground* title = Title();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetStatusLabel(), nullptr) << "a later title background of the run";
    OpenUpdater();
    for (int i = 0; i < 3; ++i) title->CheckPrologueEnd(false);
    EXPECT_EQ(CWndMainPrologue::GetInstance(), nullptr);
    int scrolls = 0;
    for (plat::scene::Node* child : title->getChildren()) scrolls += dynamic_cast<CScrollControl*>(child) != nullptr;
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(title->GetRollingPage()->GetLayer()->getChildrenCount(), 6u);
    LoadingCompletes();
    title->CheckPrologueEnd(true);
    title->CheckPrologueEnd(true); // no longer the instance: as the updater would reach it no more
    EXPECT_EQ(Opened("CWndMainTitle"), 1);
    EXPECT_EQ(CFTP_Loading::GetInstance(), nullptr);
}

// A first start whose loading completes before any call with false never shows the prologue and
// keeps it unseen for the next start; the following call opens the title.
TEST_F(FirstStartTest, LoadingDoneBeforeThePrologueSkipsItAndKeepsItUnseen) {
    OPEN_UIFRAME("CWndTitleBackground", 0, true, true);
    LoadingCompletes();
    Title()->CheckPrologueEnd(true);
    EXPECT_EQ(CWndMainPrologue::GetInstance(), nullptr);
    EXPECT_FALSE(Seen());
    EXPECT_EQ(Opened("CWndMainTitle"), 0);
    Title()->CheckPrologueEnd(true);
    EXPECT_EQ(Opened("CWndMainTitle"), 1);
}

} // namespace
