#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

#include "data/Script.h"
#include "login/WndIntro.h"
#include "patch_fixture.h"
#include "platform/host/host.h"
#include "platform/scene/label.h"
#include "platform/scene/sprite.h"
#include "resource/ResFile.h"
#include "support/HttpTestServer.h"
#include "support/ImageFixtures.h"
#include "support/PackWriter.h"
#include "support/WindowStage.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/UIXmlManager.h"

namespace {

using umbtest::HttpTestServer;
using umbtest::PatchFile;
using Answer = HttpTestServer::Answer;

std::string Png(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200);
    return umbtest::encodePng(pixels, width, height, true);
}

std::string Bytes(size_t size, char seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 + (i >> 8));
    return bytes;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The patch screen on a running root scene, as the updater step opens it over the title background,
// against a patch server on loopback; the player taps the popup's buttons through the host.
class PatchScreenTest : public patchtest::PatchFixture {
protected:
    static constexpr int kGaugeWidth = 380;

    void SetUp() override {
        PatchFixture::SetUp();
        CFTP_Loading::DestroyInstance();
        m_pScreen = nullptr;
        UseServer("127.0.0.1:" + std::to_string(m_server.port()));
        const std::map<std::string, std::string> images = {
            {CFTP_Loading::kGaugeBack, Png(400, 20)},
            {CFTP_Loading::kGaugeBar, Png(kGaugeWidth, 10)},
            {"updater/ui_wifi_not_connect_alarm.png", Png(420, 220)},
            {"updater/butt_wifi_alarm_confirm_00.png", Png(110, 40)},
            {"updater/butt_wifi_alarm_confirm_01.png", Png(110, 40)},
        };
        for (const auto& [name, bytes] : images) Write(name, bytes);
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.file("Resource"), "", ""}));
        m_pStage = std::make_unique<umbtest::WindowStage>(m_host, m_dir.file("Resource"));
    }

    void TearDown() override {
        m_host.shutdown();
        m_pStage.reset();
        PatchFixture::TearDown();
    }

    static std::string Target(const std::string& key) { return std::string("/aos/") + kVersion + "/" + key; }
    void Serve(const std::vector<PatchFile>& files) {
        for (const PatchFile& file : files) {
            Answer answer;
            answer.body = file.bytes;
            answer.honourRange = true;
            m_server.answer(Target(file.key()), answer);
        }
        m_server.answer(Target("crc.txt"), 200, umbtest::PatchList(files));
    }
    void Install(const std::vector<PatchFile>& files) {
        for (const PatchFile& file : files) Write(file.key(), file.bytes);
        Write("crc.txt", umbtest::PatchList(files));
    }
    size_t Requests(const std::string& key) const { return m_server.requestsFor(Target(key)).size(); }

    // Opens the screen as the updater step does: by class name through the root layer, then Make(0).
    CFTP_Loading* Open(bool withTitle = true) {
        CRootLayer* root = CRootLayer::PeekInstance();
        if (withTitle) root->OpenUIFrame("CWndTitleBackground", 0, true, true);
        CFTP_Loading* screen = dynamic_cast<CFTP_Loading*>(root->OpenUIFrame("CFTP_Loading", 0, true, true));
        if (!screen) return nullptr;
        screen->Make(0);
        screen->setVisible(true);
        m_pScreen = screen;
        return screen;
    }

    // Frames of 1/30 s until the condition holds; false after the time-out.
    bool FrameUntil(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
        return umbtest::waitUntil(
            [&] {
                m_host.frame(1.0f / 30);
                return condition();
            },
            timeout);
    }
    bool WaitForPopup() {
        return FrameUntil([] { return CFTP_Loading::GetInstance() && CFTP_Loading::GetInstance()->GetPopup(); });
    }
    bool WaitForCompletion() {
        return FrameUntil([] { return CFTP_Loading::GetInstance() && CFTP_Loading::GetInstance()->m_bUpdateComplete; });
    }

    static bool Inside(const plat::scene::Node* node, const plat::scene::Node* ancestor) {
        for (; node; node = node->getParent())
            if (node == ancestor) return true;
        return false;
    }
    // The popup's button of that id, or null.
    plat::scene::Node* PopupButton(int id) const {
        CFTP_Loading* screen = CFTP_Loading::GetInstance();
        if (!screen || !screen->GetPopup()) return nullptr;
        for (plat::scene::Node* node : m_host.inspector().findByTag(id))
            if (Inside(node, screen->GetPopup()) && node->isVisible()) return node;
        return nullptr;
    }
    // The texts of the popup's labels, joined.
    std::string PopupTexts() const {
        CFTP_Loading* screen = CFTP_Loading::GetInstance();
        std::string texts;
        if (!screen || !screen->GetPopup()) return texts;
        std::function<void(plat::scene::Node*)> walk = [&](plat::scene::Node* node) {
            if (auto* label = dynamic_cast<plat::scene::Label*>(node)) texts += label->getString() + "|";
            for (plat::scene::Node* child : node->getChildren()) walk(child);
        };
        walk(screen->GetPopup());
        return texts;
    }
    // Taps the popup's button as a player does; false when there is none.
    bool Press(int id) {
        m_pStage->Settle();
        plat::scene::Node* button = PopupButton(id);
        if (!button) return false;
        m_pStage->Tap(button);
        return true;
    }
    float GaugeWidth() const { return m_pScreen->GetGaugeBar()->getTextureRect().size.width; }

    HttpTestServer m_server;
    plat::host::Host m_host;
    std::unique_ptr<umbtest::WindowStage> m_pStage;
};

TEST_F(PatchScreenTest, IdenticalListsGoStraightToCompleteWithoutQuestionOrGauge) {
    umbtest::PackSpec pack;
    pack.entries = {{"sample/a.txt", Bytes(3000, 'a')}};
    const std::vector<PatchFile> files = {{"", "data00_00_0000.res", umbtest::BuildPack(pack), 0, 0}};
    Install(files);
    Serve(files);
    CFTP_Loading* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The patch display: the checking text over the hidden gauge, at z order 2.
    EXPECT_EQ(screen->GetStatusLabel()->getString(), "업데이트 체크 중");
    EXPECT_EQ(screen->GetStatusLabel()->getLocalZOrder(), 2);
    EXPECT_FALSE(screen->GetGaugeBack()->isVisible());
    EXPECT_FALSE(screen->GetProgressLabel()->isVisible());
    EXPECT_EQ(screen->getContentSize(), plat::core::Size(1280, 720));
    // The gauge back centred 27 points above the bottom edge, the bar inside it from its left end.
    EXPECT_EQ(screen->GetGaugeBack()->getPosition(), plat::core::Vec2(640, 27));
    EXPECT_EQ(screen->GetGaugeBar()->getPosition(), plat::core::Vec2(640 - kGaugeWidth / 2, 32));
    EXPECT_EQ(GaugeWidth(), 0);

    ASSERT_TRUE(WaitForCompletion());
    m_host.frame(1.0f / 30);
    EXPECT_EQ(screen->GetPopup(), nullptr);
    EXPECT_EQ(screen->GetStatusLabel()->getString(), "업데이트 완료");
    EXPECT_FALSE(screen->GetGaugeBack()->isVisible());
    EXPECT_EQ(screen->m_nFileCount.load(), 0);
    EXPECT_EQ(Requests("crc.txt"), 1u);
    EXPECT_EQ(Requests("data00_00_0000.res"), 0u);
    EXPECT_TRUE(FrameUntil([] { return CFTP_Loading::m_loadComplete.load(); }));
}

// The download question's size, in MB: below 1 MB with one decimal (0.1 at least), else a whole number.
TEST_F(PatchScreenTest, TheDownloadQuestionShowsTheSizeAsTheTextSays) {
    const std::vector<PatchFile> small = {{"", "a.res", Bytes(2000, 'a'), 0, 0}};
    struct Case {
        const char* what;
        std::vector<PatchFile> served;
        bool installed; // the device holds the files, with a list of other bytes
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"lists that differ with nothing to fetch", small, true, "업데이트 용량: 0.1MB (Wi-Fi 사용을 권장합니다)"},
        {"900 KB", {{"", "b.res", Bytes(900 * 1024, 'b'), 0, 0}}, false, "업데이트 용량: 0.9MB"},
        {"5.7 MB", {{"", "c.res", Bytes(5 * 1048576 + 734003, 'c'), 0, 0}}, false, "업데이트 용량: 5MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFTP_Loading::DestroyInstance();
        std::filesystem::remove(Root("crc.txt"));
        std::filesystem::remove(Root("crc_server.txt"));
        if (c.installed) {
            Install(c.served);
            Write("crc.txt", umbtest::PatchList(c.served) + "\tunused.res\t0\t0\n");
        }
        Serve(c.served);
        ASSERT_NE(Open(false), nullptr);
        ASSERT_TRUE(WaitForPopup());
        const std::string texts = PopupTexts();
        EXPECT_TRUE(Contains(texts, "지금 게임 다운로드를 시작할까요?")) << texts;
        EXPECT_TRUE(Contains(texts, c.shown)) << texts;
        EXPECT_TRUE(Contains(texts, "시작|")) << texts;
        EXPECT_TRUE(Contains(texts, "종료|")) << texts;
        EXPECT_NE(PopupButton(CFTP_Loading::BUTTON_START), nullptr);
        EXPECT_NE(PopupButton(CFTP_Loading::BUTTON_QUIT), nullptr);
        // Nothing is fetched before the player agrees, and the attempt's patcher is gone.
        for (const PatchFile& file : c.served) EXPECT_EQ(Requests(file.key()), 0u);
        EXPECT_EQ(m_pScreen->GetUpdater(), nullptr);
    }
}

TEST_F(PatchScreenTest, StartAgreesSendsTheTryEventAndDownloadsWithoutAskingAgain) {
    const std::vector<PatchFile> files = {{"", "data00_00_0000.res", Bytes(5000, 'a'), 0, 0},
                                          {"sub/", "b.txt", Bytes(700, 'b'), 0, 0},
                                          {"", "empty.txt", "", 0, 0}};
    Serve(files);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitForPopup());
    EXPECT_TRUE(m_publisher.Events().empty());
    ASSERT_TRUE(Press(CFTP_Loading::BUTTON_START));
    EXPECT_EQ(m_pScreen->GetPopup(), nullptr);
    EXPECT_FALSE(m_pScreen->m_bAskFirst);
    EXPECT_TRUE(m_pScreen->m_bConsent);
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_EQ(m_pScreen->GetPopup(), nullptr);
    EXPECT_EQ(Requests("crc.txt"), 2u);
    for (const PatchFile& file : files) EXPECT_EQ(Read(file.key()), file.bytes) << file.key();
    // The completion's event follows the complete flag on the download thread.
    EXPECT_TRUE(FrameUntil([&] { return m_publisher.Events().size() >= 2; }));
    EXPECT_EQ(m_publisher.Events(), (std::vector<std::string>{"SendTrackingCdnTry", "SendTrackingPrivacyComplete"}));
    // The gauge was shown while the files came, and is hidden once the patch is complete.
    m_host.frame(1.0f / 30);
    EXPECT_FALSE(m_pScreen->GetGaugeBack()->isVisible());
    EXPECT_EQ(m_pScreen->GetStatusLabel()->getString(), "업데이트 완료");
}

TEST_F(PatchScreenTest, StorageShortByOneByteShowsThePopupAndFetchesNothing) {
    const std::vector<PatchFile> files = {{"", "a.res", Bytes(4000, 'a'), 0, 0}, {"", "b.res", Bytes(1000, 'b'), 0, 0}};
    Serve(files);
    m_platform.m_nFreeStorage = 4999;
    ASSERT_NE(Open(), nullptr);
    m_pScreen->m_bAskFirst = false;
    ASSERT_TRUE(WaitForPopup());
    std::string texts = PopupTexts();
    EXPECT_TRUE(Contains(texts, "내부 저장소 용량이 부족합니다.\n" + CScript::FormatSize(5000) + "가 필요합니다."))
        << texts;
    EXPECT_TRUE(Contains(texts, "재연결|")) << texts;
    EXPECT_NE(PopupButton(CFTP_Loading::BUTTON_RETRY_STORAGE), nullptr);
    EXPECT_EQ(Requests("a.res") + Requests("b.res"), 0u);
    EXPECT_FALSE(m_pScreen->GetGaugeBack()->isVisible());

    // "재연결" is a new attempt from the connect thread: the list is fetched again, the storage checked
    // again.
    ASSERT_TRUE(Press(CFTP_Loading::BUTTON_RETRY_STORAGE));
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(Requests("crc.txt"), 2u);
    EXPECT_EQ(Requests("a.res") + Requests("b.res"), 0u);

    m_platform.m_nFreeStorage = 5000;
    ASSERT_TRUE(Press(CFTP_Loading::BUTTON_RETRY_STORAGE));
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_EQ(Read("a.res"), files[0].bytes);
    EXPECT_EQ(Read("b.res"), files[1].bytes);
}

// A failure while fetching the third of five files, then "재연결": the gauge goes on from the bytes of
// the two finished files.
TEST_F(PatchScreenTest, ARetryContinuesTheGauge) {
    std::vector<PatchFile> files;
    for (char c = 'a'; c <= 'e'; ++c) files.push_back({"", std::string(1, c) + ".res", Bytes(200 * 1024, c), 0, 0});
    Serve(files);
    Answer missing;
    missing.status = 404;
    missing.body = "not here";
    Answer slow;
    slow.body = files[2].bytes;
    slow.trickleBytes = 20 * 1024;
    slow.trickleEvery = std::chrono::milliseconds(20);
    // Each fetch asks for the headers first: the first attempt's two requests are refused.
    m_server.answerSequence(Target("c.res"), {missing, missing, slow});
    ASSERT_NE(Open(), nullptr);
    m_pScreen->m_bAskFirst = false;

    ASSERT_TRUE(WaitForPopup());
    std::string texts = PopupTexts();
    EXPECT_TRUE(Contains(texts, "HTTP Status Code : 404")) << texts;
    EXPECT_TRUE(Contains(texts, "재연결|")) << texts;
    EXPECT_EQ(m_pScreen->m_nBytesDone.load(), 2u * 200 * 1024);
    EXPECT_FALSE(m_pScreen->GetGaugeBack()->isVisible());

    ASSERT_TRUE(Press(CFTP_Loading::BUTTON_RETRY));
    // The first frame of the new attempt's download: the gauge starts where the last one stopped.
    ASSERT_TRUE(
        FrameUntil([this] { return m_pScreen->GetUpdater() && m_pScreen->GetUpdater()->IsDownloadThreadRunning(); }));
    EXPECT_TRUE(m_pScreen->GetGaugeBack()->isVisible());
    EXPECT_TRUE(m_pScreen->GetProgressLabel()->isVisible());
    EXPECT_EQ(m_pScreen->GetProgressLabel()->getString().rfind("업데이트 중 0.4MB/1.0MB (", 0), 0u)
        << m_pScreen->GetProgressLabel()->getString();
    EXPECT_GE(GaugeWidth(), kGaugeWidth * 0.4f);
    EXPECT_EQ(m_pScreen->m_nTotalBytes.load(), 5u * 200 * 1024);

    ASSERT_TRUE(WaitForCompletion());
    for (const PatchFile& file : files) EXPECT_EQ(Read(file.key()), file.bytes) << file.key();
    // The two finished files are not fetched again (a header request and a download each).
    EXPECT_EQ(Requests("a.res"), 2u);
    EXPECT_EQ(Requests("b.res"), 2u);
}

TEST_F(PatchScreenTest, AServerThatDoesNotAnswerOffersRetryAndQuit) {
    m_server.stop();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitForPopup());
    const std::string texts = PopupTexts();
    EXPECT_TRUE(Contains(texts, "접속 실패 \n(code:7)")) << texts;
    EXPECT_NE(PopupButton(CFTP_Loading::BUTTON_RETRY), nullptr);
    ASSERT_TRUE(Press(CFTP_Loading::BUTTON_QUIT));
    m_host.frame(1.0f / 30);
    EXPECT_TRUE(m_host.isEnded());
}

// A damaged install with no server list to mend it by (the patch server answers, its list is gone):
// the popup says the installed files are damaged, offers retry and quit, and no data load starts on the
// damaged files.
TEST_F(PatchScreenTest, ADamagedInstallWithoutAServerListSaysSoAndStops) {
    umbtest::PackSpec pack;
    pack.entries = {{"sample/a.txt", Bytes(3000, 'a')}};
    const PatchFile file{"", "data00_00_0000.res", umbtest::BuildPack(pack), 0, 0};
    Install({file});
    Write(file.key(), file.bytes.substr(0, 40)); // cut inside its header
    m_server.answer(Target(""), 200, "");
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitForPopup());
    const std::string texts = PopupTexts();
    EXPECT_TRUE(Contains(texts, "버전 검사 실패 \n(code:-2004) 설치된 파일이 손상되었습니다.")) << texts;
    EXPECT_NE(PopupButton(CFTP_Loading::BUTTON_RETRY), nullptr);
    EXPECT_TRUE(Logged("the installed data00_00_0000.res is damaged (its size is not the listed one)"));
    for (int frame = 0; frame < 10; ++frame) m_host.frame(1.0f / 30);
    EXPECT_FALSE(m_pScreen->IsDataLoadStarted()) << "the game data are not opened on a damaged install";
    ASSERT_TRUE(Press(CFTP_Loading::BUTTON_QUIT));
    m_host.frame(1.0f / 30);
    EXPECT_TRUE(m_host.isEnded());
}

// The screen closing while a file still comes (the application quits): the transfer is aborted and
// the threads end before the screen goes.
TEST_F(PatchScreenTest, ClosingTheScreenMidDownloadAbortsTheTransfer) {
    const PatchFile file{"", "slow.res", Bytes(4000, 's'), 0, 0};
    Serve({file});
    m_server.answer(Target(file.key()), patchtest::Trickling(file.bytes, 10, std::chrono::milliseconds(100)));
    ASSERT_NE(Open(), nullptr);
    m_pScreen->m_bAskFirst = false;
    ASSERT_TRUE(
        FrameUntil([this] { return m_pScreen->GetUpdater() && m_pScreen->GetUpdater()->GetBytesReceived() > 0; }));
    const auto start = std::chrono::steady_clock::now();
    CFTP_Loading::DestroyInstance();
    EXPECT_EQ(CFTP_Loading::GetInstance(), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(Read(file.key()), file.bytes);
}

// After the patch: the packs registered, the sound table built, the layout tables rebuilt and handed to
// the main thread, the game data opened; then five sounds a frame, then the title background is told and
// closes the screen.
TEST_F(PatchScreenTest, TheDataLoadAfterThePatchHandsItsTablesToTheMainThread) {
    std::vector<PatchFile> files;
    for (const PatchFile& file : umbtest::SamplePatchFiles())
        if (file.name != "data01_00_0000.res") files.push_back(file); // no pack of data01
    Serve(files);
    CFTP_Loading* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->m_bAskFirst = false;
    ASSERT_TRUE(WaitForCompletion());
    // The completion frame starts the data load; nothing of the thread's reaches the tables in use
    // before a frame installs it. The patch thread may finish inside the last waiting frame, which is
    // then the completion frame already.
    // Told apart by serial: the new tables may take the freed ones' address.
    const unsigned before = CUIXmlManager::GetInstance()->GetSerial();
    if (!screen->IsDataLoadStarted()) m_host.frame(1.0f / 30);
    ASSERT_TRUE(screen->IsDataLoadStarted());
    ASSERT_TRUE(umbtest::waitUntil([] { return CFTP_Loading::m_loadComplete.load(); }));
    EXPECT_EQ(CUIXmlManager::GetInstance()->GetSerial(), before);
    EXPECT_EQ(CFTP_Loading::m_soundLoadStatus.load(), 1);

    // The list is the device's now; the patcher's own files are gone.
    EXPECT_EQ(Read("crc.txt"), umbtest::PatchList(files));
    EXPECT_FALSE(Exists("crc_server.txt"));
    EXPECT_FALSE(Exists("crc_resume.txt"));
    // Both packs there are indexed, the name of no pack registers nothing.
    EXPECT_TRUE(CResFile::IsMapResFileExist(Root("sample/readme.txt").c_str()));
    EXPECT_TRUE(CResFile::IsMapResFileExist(Root("sample/version.txt").c_str()));
    EXPECT_FALSE(CResFile::IsMapResFileExist(Root("sample/words.txt").c_str()));

    // Sounds 0 .. 133, five a frame: 27 frames; the frame after tells the title background.
    int frames = 0;
    bool sawLoadingText = false;
    while (CFTP_Loading::m_soundLoadStatus != 2 && frames < 40) {
        m_host.frame(1.0f / 30);
        ++frames;
        if (frames == 1) { EXPECT_NE(CUIXmlManager::GetInstance()->GetSerial(), before); }
        sawLoadingText = sawLoadingText || screen->GetProgressLabel()->getString().rfind("로딩중입니다", 0) == 0;
        EXPECT_TRUE(screen->GetStatusLabel()->isVisible());
    }
    EXPECT_EQ(frames, 27);
    EXPECT_TRUE(sawLoadingText);
    EXPECT_EQ(CFTP_Loading::GetInstance(), screen);
    m_host.frame(1.0f / 30);
    EXPECT_EQ(CFTP_Loading::GetInstance(), nullptr);
    EXPECT_EQ(CRootLayer::PeekInstance()->FindFrame("CFTP_Loading"), nullptr);
}

// Without the title background the screen stays, and its labels still change.
TEST_F(PatchScreenTest, WithoutTheTitleBackgroundTheScreenStaysLoaded) {
    const std::vector<PatchFile> files = {{"", "a.res", Bytes(100, 'a'), 0, 0}};
    Install(files);
    Serve(files);
    CFTP_Loading* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(FrameUntil([] { return CFTP_Loading::m_soundLoadStatus == 2; }));
    for (int i = 0; i < 20; ++i) m_host.frame(1.0f / 30);
    EXPECT_EQ(CFTP_Loading::GetInstance(), screen);
    EXPECT_EQ(screen->GetStatusLabel()->getString(), "업데이트 완료");
    EXPECT_TRUE(screen->GetStatusLabel()->isVisible());
}

// The screen's counts are 64-bit: totals beyond 4 GiB are shown as they are.
TEST(PatchScreenTexts, ByteCountsBeyondFourGibibytes) {
    constexpr uint64_t kGiB = 1024ull * 1024 * 1024;
    EXPECT_EQ(CFTP_Loading::ProgressText(5 * kGiB, 6 * kGiB), "업데이트 중 5120.0MB/6144.0MB (83.333%)");
    EXPECT_TRUE(Contains(CFTP_Loading::QuestionText(5 * kGiB), "업데이트 용량: 5120MB"));
    EXPECT_TRUE(Contains(CFTP_Loading::StorageText(5 * kGiB), CScript::FormatSize(static_cast<int64_t>(5 * kGiB))));
    EXPECT_EQ(CFTP_Loading::ProgressText(0, 0), "업데이트 중 0.0MB/0.0MB (0.000%)");
}

} // namespace
