#include "edition/TargetSDK.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "edition/TargetManager.h"
#include "edition/TargetPublisher.h"
#include "hud/UILayer.h"
#include "hud/WndConvenientMenu.h"
#include "login/WndIntro.h"
#include "platform/host/host.h"
#include "platform/host/inspector.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/scene.h"
#include "support/TempDir.h"
#include "ui/FrameLayer.h"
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
        scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(scene);
        if (CUILayer* ui = CUILayer::CreateInstance()) scene->addChild(ui, CUILayer::kRootZOrder);
        host.frame(0);
        CTargetManager::GetInstance()->CreateTargetInstances(3, 0);
        sdk = new InitTermSDK;
        CTargetSDK::GetInstance()->release();
        CTargetSDK::SetInstance(sdk);
        publisher = new PingPublisher;
        CTargetPublisher::GetInstance()->release();
        CTargetPublisher::SetInstance(publisher);
    }

    std::vector<std::string> AlertTexts() const {
        std::vector<std::string> texts;
        if (CWndAlert* alert = CWndAlert::GetInstance())
            for (const auto& request : alert->GetRequests()) texts.push_back(request.text);
        return texts;
    }

    umbtest::TempDir dir;
    plat::host::Host host;
    plat::host::Inspector inspector;
    plat::scene::Scene* scene = nullptr;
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
        std::vector<std::string> alerts;
        const char* battery; // the field menu's label, or none yet
        int pings, saved;
    };
    const Frame frames[] = {
        {{"쿠폰이 지급되었습니다."}, nullptr, 0, 0},   {{"쿠폰이 지급되었습니다."}, nullptr, 0, 0},
        {{"쿠폰이 지급되었습니다."}, "42%", 0, 0},     {{"쿠폰이 지급되었습니다.", ""}, "42%", 0, 0},
        {{"쿠폰이 지급되었습니다.", ""}, "42%", 1, 0}, {{"쿠폰이 지급되었습니다.", ""}, "42%", 1, 1},
        {{"쿠폰이 지급되었습니다.", ""}, "42%", 1, 1},
    };
    int index = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(index++);
        sdk->OnUpdate(0);
        EXPECT_EQ(AlertTexts(), f.alerts);
        const auto labels = inspector.findByName("battery");
        EXPECT_EQ(labels.empty() ? "(none)" : static_cast<plat::scene::Label*>(labels[0])->getString(),
                  f.battery ? f.battery : "(none)");
        EXPECT_EQ(publisher->pings, f.pings);
        EXPECT_EQ(sdk->saved, f.saved);
    }
    EXPECT_EQ(sdk->m_nBatteryState, 42);
    EXPECT_EQ(sdk->GetEventCount(), 0u);
    EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
    EXPECT_FALSE(CWndAlert::GetInstance()->HasCallback());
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
        for (int i = 0; i < kEvents; ++i)
            sdk->PushEventMsg(CTargetSDK::EVENT_MESSAGE, "t" + std::to_string(i));
    });
    size_t handled = 0;
    while (handled < kEvents) {
        sdk->OnUpdate(0);
        handled = AlertTexts().size();
        std::this_thread::yield();
    }
    android.join();
    const auto texts = AlertTexts();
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

    ASSERT_NE(OPEN_UIFRAME("CWndIntroNone"), nullptr);
    ASSERT_NE(CWndIntroNone::GetInstance(), nullptr);
    EXPECT_FALSE(CWndIntroNone::GetInstance()->IsLogoStarted());
    sdk->InitSDK();
    EXPECT_TRUE(CWndIntroNone::GetInstance()->IsLogoStarted());
}

} // namespace
