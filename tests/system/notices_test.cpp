// The system toast, the operator's toast and the HUD's broadcast strip on a running root scene: the
// queue shows its texts one after another for their own seconds, a replacing toast cuts the line, the
// operator's notice always replaces its own and sits above the system toast, the chat copies are plain
// words, and broadcasts slide across the strip one at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "data/PropBlockWnd.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/host/host.h"
#include "shell/Resolution.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "support/HudPeriphery.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "system/WndHudNotice.h"
#include "system/WndNoticeSystem.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "ui/RootLayer.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

const plat::core::Color3B kYellow(255, 255, 128), kBlack(0, 0, 0);

// The strip's 600 x 40 background and a font table whose languages all have font 32.
std::map<std::string, std::string> StripFiles() {
    std::vector<LangEntry> languages;
    for (int16_t code = 0; code < 12; ++code) {
        LangEntry entry;
        entry.code = code;
        entry.name = "lang" + std::to_string(code);
        entry.slots = 33;
        for (int16_t n : {1, 2, 3, 4, 5, 6, 32})
            entry.fonts.push_back(
                {n, "font" + std::to_string(n) + ".ttf", static_cast<int16_t>(n == 32 ? 20 : 10 + n)});
        languages.push_back(entry);
    }
    return {{"interface/ui_broad_casting_back.png", encodePng(std::vector<uint8_t>(600 * 40 * 4, 90), 600, 40, true)},
            {"config_ui/lang_strip.dat", BuildLangDat(languages)}};
}

class SystemToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(
            m_host, m_dir.path(), std::vector<UiWindow>{SystemNoticeLayout(), GmNoticeLayout()}, StripFiles());
        // The broadcasts' font 32 beside the stage's six.
        CLangManager::DestroyInstance();
        CLangManager::GetInstance()->LoadBinary("config_ui/lang_strip.dat", false);
        CWorld::GetInstance()->SetActZone(&m_zone);
        m_chat = std::make_unique<ChatRecorder>();
    }
    void TearDown() override {
        m_chat.reset();
        for (const char* window : {"CWndNoticeSystem", "CWndNoticeSystemGM"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        CChatManager::DestroyInstance();
        CPropBlockWnd::GetInstance()->m_bHudNoticeVisible = true;
        CWorld::GetInstance()->SetActZone(nullptr);
    }

    // What the system toast's label shows, or "" without the window.
    static std::string Shown() {
        CWndNoticeSystem* window = CWndNoticeSystem::GetInstance();
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetControlAt(1702)) : nullptr;
        return label ? label->GetLabel()->getString() : "";
    }
    static std::string ShownGM() {
        CWndNoticeSystemGM* window = CWndNoticeSystemGM::GetInstance();
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetControlAt(1277)) : nullptr;
        return label ? label->GetLabel()->getString() : "";
    }
    void Pass(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 20));
        m_host.frames(frames, 0.05f);
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CZone2D m_zone;
    std::unique_ptr<ChatRecorder> m_chat;
};

TEST_F(SystemToastTest, ToastsRaisedTogetherShowInTurnForTheirOwnSecondsThenTheWindowCloses) {
    for (auto [text, seconds] : {std::pair{"first", 3.0f}, {"second", 1.5f}, {"third", 3.0f}})
        CWndNoticeSystem::OpenWindow(text, kYellow, 6, kBlack, false, seconds, false);
    CWndNoticeSystem* window = CWndNoticeSystem::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->getPositionY(), g_hudResolution.GetCenter().y + 193);
    EXPECT_EQ(window->getLocalZOrder(), 100000);
    // Seconds since the first appeared, and what shows then.
    const struct {
        double at;
        const char* shown;
    } timeline[] = {{0.1, "first"}, {2.9, "first"}, {3.1, "second"}, {4.4, "second"}, {4.6, "third"}, {7.4, "third"}};
    double now = 0;
    for (const auto& step : timeline) {
        SCOPED_TRACE(step.at);
        Pass(step.at - now);
        now = step.at;
        EXPECT_EQ(Shown(), step.shown);
    }
    Pass(0.2);
    EXPECT_EQ(CWndNoticeSystem::GetInstance(), nullptr);
    EXPECT_EQ(CRootLayer::GetInstance()->FindFrame("CWndNoticeSystem"), nullptr);
}

TEST_F(SystemToastTest, AReplacingToastCutsTheLineAndALaterOneDoesNotRestartTheShowingOne) {
    CWndNoticeSystem::OpenWindow("showing", kYellow, 6, kBlack, false, 3.0f, false);
    Pass(2.0);
    CWndNoticeSystem::OpenWindow("waiting", kYellow, 6, kBlack, false, 3.0f, false);
    Pass(1.1);
    // The first ran its own 3 s although another came in meanwhile.
    EXPECT_EQ(Shown(), "waiting");
    CWndNoticeSystem::OpenWindow("a", kYellow, 6, kBlack, false, 3.0f, false);
    CWndNoticeSystem::OpenWindow("b", kYellow, 6, kBlack, false, 3.0f, false);
    CWndNoticeSystem::OpenWindow("now", kYellow, 6, kBlack, false, 1.0f, true);
    EXPECT_EQ(Shown(), "now");
    ASSERT_EQ(CWndNoticeSystem::GetInstance()->GetNotices().size(), 1u);
    Pass(1.2);
    // The waiting ones were dropped: the window is gone.
    EXPECT_EQ(CWndNoticeSystem::GetInstance(), nullptr);
}

// A flood of toasts keeps at most CNoticeQueue::kMaxWaiting behind the one on screen, the newest ones:
// a notice raised after 2,000 others shows within a minute, and the drops take one log line.
TEST_F(SystemToastTest, AFloodKeepsTheNewestWaitingToastsAndSaysSoOnce) {
    const size_t logged = plat::core::Log::written();
    for (int i = 0; i < 2000; ++i)
        CWndNoticeSystem::OpenWindow("flood " + std::to_string(i), kYellow, 6, kBlack, false, 3.0f, false);
    CWndNoticeSystem::OpenWindow("real notice", kYellow, 6, kBlack, false, 3.0f, false);
    const std::deque<CWndNoticeSystem::Notice>& notices = CWndNoticeSystem::GetInstance()->GetNotices();
    ASSERT_EQ(notices.size(), 1 + CNoticeQueue::kMaxWaiting);
    EXPECT_EQ(notices.front().strText, "flood 0") << "the one on screen stays";
    EXPECT_EQ(notices[1].strText, "flood " + std::to_string(2000 - CNoticeQueue::kMaxWaiting + 1));
    EXPECT_EQ(notices.back().strText, "real notice");
    size_t lines = 0;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
        if (entry.text.rfind("toast:", 0) == 0) ++lines;
    EXPECT_EQ(lines, 1u);
    // Every toast on screen runs its 3 s: the real notice is up within the kept ones' time.
    Pass(3.0 * static_cast<double>(CNoticeQueue::kMaxWaiting) + 0.1);
    EXPECT_EQ(Shown(), "real notice");
}

// A toast raised in the frame after the last one ran out (its window's close scheduled, not yet run)
// keeps the window open and shows for its own seconds.
TEST_F(SystemToastTest, AToastRaisedAsTheLastOneRanOutIsShown) {
    for (bool replacing : {false, true}) {
        SCOPED_TRACE(replacing);
        CWndNoticeSystem::OpenWindow("first", kYellow, 6, kBlack, false, 1.0f, false);
        const int serial = CWndNoticeSystem::GetInstance()->serial();
        // Frame by frame until the first ran out with its window still there.
        bool ranOut = false;
        for (int frame = 0; frame < 40 && !ranOut; ++frame) {
            m_host.frames(1, 0.05f);
            CWndNoticeSystem* window = CWndNoticeSystem::GetInstance();
            ranOut = window && window->GetNotices().empty();
        }
        ASSERT_TRUE(ranOut) << "the window closes a frame after its last toast";
        CWndNoticeSystem::OpenWindow("second", kYellow, 6, kBlack, false, 1.0f, replacing);
        Pass(0.5);
        ASSERT_NE(CWndNoticeSystem::GetInstance(), nullptr);
        EXPECT_EQ(CWndNoticeSystem::GetInstance()->serial(), serial) << "the same window, kept open";
        EXPECT_EQ(Shown(), "second");
        Pass(0.7);
        EXPECT_EQ(CWndNoticeSystem::GetInstance(), nullptr) << "closed once the second ran out";
    }
}

TEST_F(SystemToastTest, ChatCopiesArePlainWordsAndAnEmptyTextDoesNothing) {
    CWndNoticeSystem::OpenWindow("", kYellow, 6, kBlack, true, 3.0f, false);
    CWndNoticeSystemGM::OpenWindow("", kYellow, 0, kBlack, true, 3.0f, true);
    EXPECT_EQ(CWndNoticeSystem::GetInstance(), nullptr);
    EXPECT_EQ(CWndNoticeSystemGM::GetInstance(), nullptr);
    EXPECT_TRUE(m_chat->Lines().empty());

    // The chat type given is not the copy's: system lines are type 6, white.
    CWndNoticeSystem::OpenWindow("<font color='#ff0000'>HP</font> <= <b>50</b>", kYellow, 3, kBlack, true, 3.0f, false);
    // The label applies the markup; the chat gets the same words without the tags ("<=" is a word).
    EXPECT_EQ(Shown(), "HP<= 50");
    ASSERT_EQ(m_chat->Lines().size(), 1u);
    EXPECT_EQ(m_chat->Lines()[0].strText, "HP<= 50");
    EXPECT_EQ(ChatRgb(m_chat->Lines()[0]), 0xFFFFFFu);
    EXPECT_EQ(m_chat->Lines()[0].nChatType, 6);
}

TEST_F(SystemToastTest, TheOperatorsNoticeReplacesItsOwnAboveTheSystemToast) {
    CWndNoticeSystem::OpenWindow("below", kYellow, 6, kBlack, false, 3.0f, false);
    CWndNoticeSystemGM::OpenWindow("gm one", kYellow, 0, kBlack, false, 3.0f, true);
    Pass(1.0);
    CWndNoticeSystemGM::OpenWindow("gm two", kYellow, 0, kBlack, false, 3.0f, true);
    CWndNoticeSystemGM* gm = CWndNoticeSystemGM::GetInstance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(ShownGM(), "gm two");
    EXPECT_EQ(gm->GetNotices().size(), 1u);
    EXPECT_FLOAT_EQ(gm->getPositionY(), g_hudResolution.GetCenter().y + 248);
    EXPECT_EQ(gm->getLocalZOrder(), 100001);
    EXPECT_EQ(Shown(), "below");
    // The new one runs its full 3 s.
    Pass(2.5);
    EXPECT_EQ(ShownGM(), "gm two");
    Pass(0.7);
    EXPECT_EQ(CWndNoticeSystemGM::GetInstance(), nullptr);

    // Not shown, only written to the chat, pale yellow under the type asked for.
    CWndNoticeSystemGM::OpenWindow("<b>chat only</b>", kYellow, 0, kBlack, true, 3.0f, false);
    EXPECT_EQ(CWndNoticeSystemGM::GetInstance(), nullptr);
    ASSERT_EQ(m_chat->Lines().size(), 1u);
    EXPECT_NE(m_chat->Lines()[0].strText.find("chat only"), std::string::npos);
    EXPECT_EQ(m_chat->Lines()[0].strText.find('<'), std::string::npos);
    EXPECT_EQ(ChatRgb(m_chat->Lines()[0]), 0xFFFF80u);
    EXPECT_EQ(m_chat->Lines()[0].nChatType, 0);
}

// The strip on the root scene, stepped as the zone layer steps it (1/60 s frames).
class HudNoticeTest : public SystemToastTest {
protected:
    void SetUp() override {
        SystemToastTest::SetUp();
        m_strip = CWndHudNotice::create();
        ASSERT_NE(m_strip, nullptr);
        CRootLayer::GetInstance()->addChild(m_strip);
    }
    void TearDown() override {
        m_strip->removeFromParent();
        SystemToastTest::TearDown();
    }
    // One frame; the label's x afterwards (NAN without a label).
    float Step() {
        m_strip->OnUpdate(1.0f / 60);
        CLabel* label = m_strip->GetShownLabel();
        return label ? label->getPositionX() : NAN;
    }
    std::string ShownText() const {
        CLabel* label = m_strip->GetShownLabel();
        return label ? label->getString() : "";
    }

    CWndHudNotice* m_strip = nullptr;
};

TEST_F(HudNoticeTest, ABroadcastSlidesInHoldsCentredForTwoAndAHalfSecondsThenLeavesBeforeTheNextEnters) {
    EXPECT_FLOAT_EQ(m_strip->getContentSize().width, 600);
    m_strip->PushText("first", plat::core::Color3B(255, 255, 255));
    m_strip->PushText("second", plat::core::Color3B(255, 255, 255));
    EXPECT_FALSE(m_strip->isVisible() && m_strip->GetShownLabel());
    // The first frame makes the label at the right edge and moves it at 700 + 300 points a second, each
    // frame 300 faster.
    const float entering[] = {583.33f, 561.67f, 535.00f, 503.33f};
    for (float x : entering) EXPECT_NEAR(Step(), x, 0.01f);
    EXPECT_TRUE(m_strip->isVisible());
    EXPECT_EQ(ShownText(), "first");
    EXPECT_EQ(m_chat->Texts(), std::vector<std::string>{"first"});
    EXPECT_EQ(m_chat->Lines()[0].nChatType, 6);

    const float centred = (600 - m_strip->GetShownLabel()->getContentSize().width) / 2;
    // Past the centre it stops 10 points short, and the next frame holds it at the centre.
    float previous = 600, x = 0;
    while ((x = Step()) > centred) previous = x;
    EXPECT_GT(previous, centred);
    EXPECT_FLOAT_EQ(x, centred - 10);
    int held = 0;
    while ((x = Step()) == centred) ++held;
    EXPECT_NEAR(held, 150, 1);
    // Out again at 1000 points a second in its first moving frame.
    EXPECT_NEAR(x, centred - 1000.f / 60, 0.01f);
    const float w = m_strip->GetShownLabel()->getContentSize().width;
    while (m_strip->GetShownLabel() && ShownText() == "first") {
        EXPECT_EQ(m_chat->Texts().size(), 1u) << "the second entered while the first was on the strip";
        x = Step();
        if (!std::isnan(x)) { EXPECT_GE(x + w + 20, -2000.f); }
    }
    // Gone, and hidden until the next frame brings the second.
    EXPECT_EQ(m_strip->GetShownLabel(), nullptr);
    Step();
    EXPECT_EQ(ShownText(), "second");
    EXPECT_EQ(m_chat->Texts(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(HudNoticeTest, TheZonesPermissionHidesAndStopsTheStripAndAThousandWaitAtMost) {
    CPropBlockWnd::GetInstance()->m_bHudNoticeVisible = false;
    for (int i = 0; i < 1001; ++i) m_strip->PushText("b" + std::to_string(i), plat::core::Color3B(255, 255, 255));
    EXPECT_EQ(m_strip->GetWaiting().size(), CWndHudNotice::kMaxWaiting);
    EXPECT_EQ(m_strip->GetWaiting().back().strText, "b999");
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(m_strip->isVisible());
    EXPECT_EQ(m_strip->GetShownLabel(), nullptr);
    EXPECT_TRUE(m_chat->Lines().empty());

    CPropBlockWnd::GetInstance()->m_bHudNoticeVisible = true;
    EXPECT_NEAR(Step(), 583.33f, 0.01f);
    EXPECT_EQ(ShownText(), "b0");
    EXPECT_TRUE(m_strip->isVisible());
    // Switched off for good (an agit war): it still runs, hidden.
    m_strip->SetVisible(false);
    EXPECT_NEAR(Step(), 561.67f, 0.01f);
    EXPECT_FALSE(m_strip->isVisible());
}

} // namespace
