// The tutorial guide in the host against the local servers, as a new player meets it: entering the world
// with the guide road's own guide file (the scenario's) asks the game server to start guide 3 (371),
// whose answer dims the screen under the menu bar's main-menu button with corners, the label and the
// skip button above all; a tap on the button takes the guide on to its notice, whose next button
// finishes it (293). The quest tracker's guide (51) starts once the tracker lists a quest and points its
// box at the tracker's row.
// Judged on what the game server received and what the screen shows.
#include "road_fixture.h"

#include <algorithm>

#include "controls/ScrollControl.h"
#include "guide/GuideManager.h"
#include "guide/GuideWindows.h"
#include "platform/scene/director.h"
#include "platform/scene/layer.h"
#include "quest/QuestHUD.h"
#include "support/ChatLines.h"
#include "support/GuideSample.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui/StudioNode.h"
#include "world/User2D.h"

namespace {

CFrameLayer* Shown(const char* name) {
    CFrameLayer* window = CRootLayer::GetInstance()->FindFrame(name);
    return window && umbhost::ShowsOnScreen(window) ? window : nullptr;
}

TEST(HostGuide, ANewPlayersFirstGuideDimsTheMenuBarRaisesItsButtonAndIsReportedFinished) {
    roadtest::Road road("scripts/roads/guide.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        const umbtest::Bytes asked{umbtest::kSampleGuideId, 0};
        EXPECT_EQ(roadtest::GameBodies(road, 371), std::vector<umbtest::Bytes>{asked}) << "asked once, by the trigger";
        CGuideManager* guide = CGuideManager::m_pInstance;
        ASSERT_NE(guide, nullptr);
        ASSERT_EQ(guide->GetId(), umbtest::kSampleGuideId);
        ASSERT_NE(guide->FrontContent(), nullptr);
        EXPECT_EQ(guide->GetStepCount(), 2);

        // The main-menu button above a black layer of half opacity that covers the screen.
        CWndSubMenu* bar = CWndSubMenu::GetInstance();
        ASSERT_NE(bar, nullptr);
        CButtonControl* button = bar->GetButton(CWndSubMenu::ID_MAIN_MENU);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getLocalZOrder(), CGuideFrame::kRaisedZ);
        auto* dim = dynamic_cast<plat::scene::LayerColor*>(CGuideFrame::GetDimLayer());
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->getParent(), bar);
        EXPECT_EQ(dim->getLocalZOrder(), CGuideFrame::kDimZ);
        EXPECT_EQ(dim->getOpacity(), 127);
        EXPECT_EQ(dim->getColor(), plat::core::Color3B(0, 0, 0));
        EXPECT_EQ(bar->getLocalZOrder(), CGuideFrame::kFrameZ);
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(CGuideFrame::GetCorner(i), nullptr) << i;
            EXPECT_EQ(CGuideFrame::GetCorner(i)->getParent(), button) << i;
        }
        auto* square = dynamic_cast<CStudioNode*>(CGuideFrame::GetSquareEffect());
        ASSERT_NE(square, nullptr);
        EXPECT_NE(square->GetLoadedNode(), nullptr) << "the sample holds the effect's file";
        EXPECT_NE(square->GetTimeline(), nullptr);
        auto* label = dynamic_cast<CWndGuideLabel*>(CGuideFrame::GetGuideLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), "메뉴를 눌러 보세요");
        EXPECT_NE(label->GetLine(), nullptr);
        EXPECT_TRUE(umbhost::ShowsOnScreen(label));
        CFrameLayer* skip = Shown("CWndGuideSkip");
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->getLocalZOrder(), CGuideFrame::kSkipZ);
        roadtest::Frames(host, 21); // the label's and the skip button's openings are over
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "guide_menu_bar.png"));

        // The tap on the button is the step's end: the notice follows and the dimming goes.
        label = nullptr; // the step's end frees it
        skip = nullptr;
        umbhost::TapNode(host, button);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Shown("CWndGuideNotice") != nullptr; }));
        EXPECT_EQ(guide->GetStepCount(), 1);
        EXPECT_EQ(CGuideFrame::GetDimLayer(), nullptr);
        EXPECT_EQ(Shown("CWndGuideSkip"), nullptr);
        EXPECT_NE(button->getLocalZOrder(), CGuideFrame::kRaisedZ) << "the button is put back";
        EXPECT_FALSE(road.servers->GameReceived(293)) << "not finished before its last step";

        // The notice's next button ends the last step: the guide is reported finished.
        roadtest::TapLookedUp(
            host, [] { return Shown("CWndGuideNotice"); }, CWndGuideNotice::kNoticeNextId);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(293); }));
        const umbtest::Bytes finished{umbtest::kSampleGuideId, 1};
        EXPECT_EQ(roadtest::GameBodies(road, 293), std::vector<umbtest::Bytes>{finished});
        EXPECT_EQ(guide->GetId(), -1);
        EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(umbtest::kSampleGuideId));
        EXPECT_TRUE(roadtest::FramesUntil(host, [] { return Shown("CWndGuideNotice") == nullptr; }));
        // Finished, it does not start again.
        roadtest::Frames(host, 15);
        EXPECT_EQ(road.servers->GamePackets(371).size(), 1u);
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostGuide, TheTrackersGuidePointsABoxAtTheHeldQuestsRowWhereTheScrolledRowShowsAndItsOkFinishesIt) {
    roadtest::Road road("scripts/roads/guide-tracker.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        const umbtest::Bytes asked{umbtest::kTrackerGuideId, 0};
        EXPECT_EQ(roadtest::GameBodies(road, 371), std::vector<umbtest::Bytes>{asked}) << "asked once, by the trigger";
        CGuideManager* guide = CGuideManager::m_pInstance;
        ASSERT_NE(guide, nullptr);
        ASSERT_EQ(guide->GetId(), umbtest::kTrackerGuideId);
        CQuestHUD* tracker = CQuestHUD::GetInstance();
        ASSERT_NE(tracker, nullptr);
        ASSERT_GT(tracker->GetTotalRowCount(), 0) << "the guide waits for a quest in the tracker";
        CScrollControl* scroll = tracker->GetScrollControl();
        ASSERT_NE(scroll, nullptr);
        plat::scene::Node* row = scroll->GetItemAt(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(scroll->getLocalZOrder(), CGuideFrame::kRaisedZ) << "the scroll control stands over the dimming";

        // The box is the tracker's, not the scrolled row's (which the scroll control clips), at the row's
        // place on the screen; corners and effect likewise.
        auto* box = dynamic_cast<CWndGuideBox*>(CGuideFrame::GetGuideBox());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParent(), tracker);
        EXPECT_EQ(box->GetText(), "진행 중인 퀘스트입니다.\n눌러서 찾아가 보세요");
        EXPECT_GE(box->GetDirection(), 1);
        EXPECT_NE(box->GetArrow(), nullptr) << "the sample's arrow pack";
        EXPECT_TRUE(box->GetNodeAt(CWndGuideBox::kOkId)->isVisible());
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(CGuideFrame::GetCorner(i), nullptr) << i;
            EXPECT_EQ(CGuideFrame::GetCorner(i)->getParent(), tracker) << i;
            EXPECT_EQ(CGuideFrame::GetCorner(i)->getLocalZOrder(), CGuideFrame::kScrolledFrameZ) << i;
        }
        const plat::core::Vec2 rowOnScreen = row->convertToWorldSpace(plat::core::Vec2(0, 0));
        const plat::core::Vec2 cornerOnScreen = CGuideFrame::GetCorner(1)->convertToWorldSpace(plat::core::Vec2(
            CGuideFrame::GetCorner(1)->getContentSize().width * CGuideFrame::GetCorner(1)->getAnchorPoint().x,
            CGuideFrame::GetCorner(1)->getContentSize().height * CGuideFrame::GetCorner(1)->getAnchorPoint().y));
        EXPECT_NEAR(cornerOnScreen.x, rowOnScreen.x, 0.01) << "the lower-left corner mark on the row's corner";
        EXPECT_NEAR(cornerOnScreen.y, rowOnScreen.y, 0.01);
        ASSERT_NE(Shown("CWndGuideSkip"), nullptr);
        roadtest::Frames(host, 21); // the openings are over
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "guide_tracker.png"));

        // The box's OK ends the only step: the guide is reported finished.
        EXPECT_FALSE(road.servers->GameReceived(293));
        roadtest::TapLookedUp(
            host, [] { return CGuideFrame::GetGuideBox(); }, CWndGuideBox::kOkId);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(293); }));
        const umbtest::Bytes finished{umbtest::kTrackerGuideId, 1};
        EXPECT_EQ(roadtest::GameBodies(road, 293), std::vector<umbtest::Bytes>{finished});
        EXPECT_EQ(guide->GetId(), -1);
        EXPECT_EQ(CGuideFrame::GetGuideBox(), nullptr);
        EXPECT_NE(scroll->getLocalZOrder(), CGuideFrame::kRaisedZ) << "the scroll control is put back";
    });
    ASSERT_TRUE(road.Walk());
}

// Whether a request log line of that server and code carries the text.
bool Logged(umbtest::LocalServers& servers, const std::string& head, const std::string& text) {
    for (const std::string& line : servers.RequestLog())
        if (line.rfind(head + " ", 0) == 0 && line.find(text) != std::string::npos) return true;
    return false;
}

TEST(HostGuide, AGuideTheGameEndedInIsReportedFinishedAndAnOperatorsLinesReachTheirServers) {
    roadtest::Road road("scripts/roads/guide-commands.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        // Begun and not finished in the login record: closed at once.
        const umbtest::Bytes finished{umbtest::kSampleGuideId, 1};
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(293); }));
        EXPECT_EQ(roadtest::GameBodies(road, 293), std::vector<umbtest::Bytes>{finished});
        EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(umbtest::kSampleGuideId));
        ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
        EXPECT_EQ(CUser2D::GetActiveUser()->GetAuthorization(), 128);

        // The edition takes one chat line in 5 s: each line is said after that.
        auto say = [&host](const std::string& line) {
            roadtest::PassTime(host, 5.5f);
            return roadtest::PlayLines(host, "say \"" + line + "\"\n");
        };
        // One line of two segments after blanks: the frame rate, then the guide's status.
        plat::scene::Director* director = plat::scene::Director::getInstance();
        const double interval = director->getAnimationInterval();
        ASSERT_TRUE(say("/fps 20"));
        EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 20, 1e-9);
        ASSERT_TRUE(say("  /fps 30/gs"));
        EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 30, 1e-9);
        const std::vector<std::string> shown = umbtest::ChatTextsOf(6);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_NE(shown[shown.size() - 2].find("-FPS 30"), std::string::npos) << shown[shown.size() - 2];

        // A guide id the sets cannot hold sends nothing; the operator's finish of guide 3 is sent again;
        // an unknown word goes whole to the game server, a plain line to the chatting server.
        for (const char* line : {"/gd 96 1", "/gd 3 1", "/w hi", "hi"}) ASSERT_TRUE(say(line)) << line;
        const umbtest::Bytes whisper = umbtest::Body().str("/w hi");
        EXPECT_TRUE(roadtest::FramesUntil(host, [&road, &whisper] {
            const std::vector<umbtest::Bytes> lines = roadtest::GameBodies(road, 543);
            return road.servers->GamePackets(293).size() >= 2 &&
                   std::find(lines.begin(), lines.end(), whisper) != lines.end() &&
                   Logged(*road.servers, "chatting 543", "hi");
        }));
        EXPECT_EQ(roadtest::GameBodies(road, 293), (std::vector<umbtest::Bytes>{finished, finished}));
        EXPECT_FALSE(Logged(*road.servers, "chatting 543", "/w hi")) << "the unknown word is the game server's";
        director->setAnimationInterval(interval);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
