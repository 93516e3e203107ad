#include "edition/TargetSDK.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "edition/TargetManager.h"
#include "edition/TargetPublisher.h"
#include "hud/UILayer.h"
#include "login/WndIntro.h"
#include "menus/WndConvenientMenu.h"
#include "platform/host/host.h"
#include "platform/host/inspector.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/scene.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

namespace {

struct PingPublisher : CTargetPublisher {
    void OnPingResult() override { ++pings; }
    int pings = 0;
};

struct InitTermSDK : CTargetSDK {
    void SaveInitTerm() override { ++saved; }
    int saved = 0;
};

// The SDK layer of the default edition, pumped once a frame as the root layer does, with the UI layer
// of a running scene for the windows its events reach.
class TargetSDKTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
        stage = std::make_unique<umbtest::WindowStage>(host, dir.path());
        CTargetManager::GetInstance()->CreateTargetInstances(3, 0);
        sdk = new InitTermSDK;
        CTargetSDK::GetInstance()->release();
        CTargetSDK::SetInstance(sdk);
        publisher = new PingPublisher;
        CTargetPublisher::GetInstance()->release();
        CTargetPublisher::SetInstance(publisher);
    }

    // The messages the box has shown and the one it shows.
    static std::pair<int, std::string> Alert() {
        CWndAlert* alert = CWndAlert::GetInstance();
        if (!alert) return {0, "(none)"};
        return {static_cast<int>(alert->GetMessageCount()), alert->GetText()};
    }

    umbtest::TempDir dir;
    plat::host::Host host;
    std::unique_ptr<umbtest::WindowStage> stage;
    plat::host::Inspector inspector;
    InitTermSDK* sdk = nullptr;
    PingPublisher* publisher = nullptr;
};

// Events queued in one frame are handled one a frame in arrival order, each with its own text; an
// unknown code goes with its text; the battery state reaches the field menu's label.
TEST_F(TargetSDKTest, OneEventAFrameEachWithItsOwnText) {
    CFrameLayer* menu = OPEN_UIFRAME("CWndConvenientMenu");
    ASSERT_NE(menu, nullptr);
    sdk->PushEventMsg(CTargetSDK::EVENT_MESSAGE, "쿠폰이 지급되었습니다.");
    sdk->PushEventMsg(99, "never shown");
    sdk->OnBattery(42);
    sdk->PushEventMsg(CTargetSDK::EVENT_MESSAGE, "");
    sdk->PushEventMsg(CTargetSDK::EVENT_PING_RESULT);
    sdk->PushEventMsg(CTargetSDK::EVENT_INIT_TERM);
    ASSERT_EQ(sdk->GetEventCount(), 6u);

    struct Frame {
        std::pair<int, std::string> alert; // messages shown, the one on screen
        const char* battery;               // the field menu's label (full until a report)
        int pings, saved;
    };
    const std::pair<int, std::string> coupon{1, "쿠폰이 지급되었습니다."}, empty{2, ""};
    const Frame frames[] = {
        {coupon, "100%", 0, 0}, {coupon, "100%", 0, 0}, {coupon, "42%", 0, 0}, {empty, "42%", 0, 0},
        {empty, "42%", 1, 0},   {empty, "42%", 1, 1},   {empty, "42%", 1, 1},
    };
    int index = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(index++);
        sdk->OnUpdate(0);
        EXPECT_EQ(Alert(), f.alert);
        const auto labels = inspector.findByName("battery");
        EXPECT_EQ(labels.empty() ? "(none)" : static_cast<plat::scene::Label*>(labels[0])->getString(),
                  f.battery ? f.battery : "(none)");
        EXPECT_EQ(publisher->pings, f.pings);
        EXPECT_EQ(sdk->saved, f.saved);
    }
    EXPECT_EQ(sdk->m_nBatteryState, 42);
    EXPECT_EQ(sdk->GetEventCount(), 0u);
    EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
}

// Without a publisher layer or a field menu, their events are taken off the queue and dropped.
TEST_F(TargetSDKTest, EventsWithoutTheirReceiverAreDropped) {
    CTargetPublisher::SetInstance(nullptr);
    sdk->PushEventMsg(CTargetSDK::EVENT_PING_RESULT, "empty");
    sdk->OnBattery(10);
    sdk->OnUpdate(0);
    sdk->OnUpdate(0);
    EXPECT_EQ(sdk->GetEventCount(), 0u);
    EXPECT_EQ(publisher->pings, 0);
    CTargetPublisher::SetInstance(publisher);
}

// The Android side may raise events from a thread of its own while the frames pump them: every event
// still comes with the text it was raised with, in order.
TEST_F(TargetSDKTest, EventsRaisedFromAnotherThreadKeepTheirTexts) {
    constexpr int kEvents = 200;
    std::thread android([this] {
        for (int i = 0; i < kEvents; ++i) sdk->PushEventMsg(CTargetSDK::EVENT_MESSAGE, "t" + std::to_string(i));
    });
    // One event a frame: each frame that shows a new message adds its text.
    std::vector<std::string> texts;
    while (texts.size() < kEvents) {
        sdk->OnUpdate(0);
        const auto [shown, text] = Alert();
        if (shown > static_cast<int>(texts.size())) texts.push_back(text);
        std::this_thread::yield();
    }
    android.join();
    for (int i = 0; i < kEvents; ++i) ASSERT_EQ(texts[i], "t" + std::to_string(i));
}

// The neutral answers of the base and the one push flag behind both push settings.
TEST_F(TargetSDKTest, NeutralAnswersAndTheOnePushFlag) {
    EXPECT_FALSE(sdk->SendCheckLogin());
    EXPECT_EQ(sdk->GetReview(), 0);
    EXPECT_EQ(sdk->GetCDNAddress(), "");
    EXPECT_TRUE(sdk->m_bOpenHomepage);
    for (bool on : {true, false}) {
        sdk->SetPushStatus(on);
        EXPECT_EQ(sdk->GetPushStatus(), on);
        EXPECT_EQ(sdk->GetPushOptionStatus(), on);
    }
    sdk->SetPushOptionStatus(true);
    EXPECT_TRUE(sdk->GetPushStatus());

    sdk->PushLoginMsg(LOGIN_FAIL);
    sdk->PushLoginMsg(LOGIN_SUCCESS);
    EXPECT_EQ(sdk->GetLoginMsgs(), (std::deque<Login_Desc>{LOGIN_FAIL, LOGIN_SUCCESS}));
    sdk->m_vecProductInfo.push_back({"data", "gem_100"});
    sdk->ClearProductInfo();
    EXPECT_TRUE(sdk->m_vecProductInfo.empty());
}

// An edition without an SDK starts the default intro's logos at once; another intro is left alone.
TEST_F(TargetSDKTest, InitSDKStartsOnlyTheDefaultIntrosLogos) {
    ASSERT_NE(OPEN_UIFRAME("CWndIntroCorvatine"), nullptr);
    sdk->InitSDK();
    EXPECT_EQ(CWndIntroNone::GetInstance(), nullptr);
    ASSERT_NE(CWndIntroCorvatine::GetInstance(), nullptr);
    EXPECT_FALSE(CWndIntroCorvatine::GetInstance()->IsLogoStarted());
    CRootLayer::GetInstance()->DeleteFrame("CWndIntroCorvatine");

    // The intro starts the SDK layer while it is built.
    ASSERT_NE(OPEN_UIFRAME("CWndIntroNone"), nullptr);
    ASSERT_NE(CWndIntroNone::GetInstance(), nullptr);
    EXPECT_TRUE(CWndIntroNone::GetInstance()->IsLogoStarted());
}

} // namespace
