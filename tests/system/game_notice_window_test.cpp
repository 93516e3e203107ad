// The pending-notice list and the exit window as a player meets them on the host: the list fits up to
// four rows (50 points each, its top edge kept) and scrolls beyond, each dismissal taps a row's button,
// the last one closes the window; the exit window pauses the publisher, resumes it on cancel, and on
// quit reports the exit and ends the game without resuming.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "edition/TargetPublisher.h"
#include "features/PropGameNotice.h"
#include "maps/GameNoticeMng.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "support/FeatureTableWriter.h"
#include "support/TempDir.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "system/WndGameNotice.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// Control 1423 is the list that the tests measure through GetList().
UiWindow NoticeListLayout() {
    return Window(1016, 320, 260, {Control(1423, 12, 10, 10, 300, 240, "", "")});
}

// One row of the list: 1371 is the label that Rows() reads and 1043 the button that Dismiss()
// taps. The layout is 45 points high, while the tests count 50 for each row.
UiWindow NoticeRowLayout() {
    UiControl icon = Control(1518, 2, 4, 4, 36, 36, "", "");
    icon.style = 0x40000;
    return Window(
        1018, 300, 45,
        {icon, Control(1371, 4, 46, 8, 180, 30, "", ""), Control(1043, 7, 236, 5, 60, 36, "butt_alert.png", "x")});
}

// The numbers 1371 and 1043 occur in the row layout too, so they identify a control only within
// its own window. Here 1043 cancels and 1055 quits. The label's "layout text" is there to be
// replaced: the exit test expects the window's own question in its place.
UiWindow ExitLayout() {
    return Window(1572, 400, 200,
                  {Control(1371, 4, 20, 20, 360, 60, "", "layout text"),
                   Control(1043, 7, 40, 140, 120, 40, "butt_alert.png", "cancel"),
                   Control(1055, 7, 240, 140, 120, 40, "butt_alert.png", "quit")},
                  "frame_basic3.png");
}

// Stands in for the publisher and logs its calls to one list, so a test can compare their order
// and also see that a call did not happen.
class RecordingPublisher : public CTargetPublisher {
public:
    void SendTracking(const std::string& name) override { calls.push_back("tracking " + name); }
    void OnSdkPause() override { calls.push_back("pause"); }
    void OnSdkResume() override { calls.push_back("resume"); }
    std::vector<std::string> calls;
};

class GameNoticeWindowTest : public ::testing::Test {
protected:
    // The steps depend on each other: the host runs before the stage is built on it, the stage is
    // given the notice table before Load() reads it, and the table is loaded before the notice
    // manager's Init().
    void SetUp() override {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        std::vector<PropGameNotice> records;
        // Eight notices with ids from 1 to 8, more than the six that the longest test opens.
        for (int type = 1; type <= 8; ++type) {
            PropGameNotice record;
            record.id = type;
            record.text = "notice " + std::to_string(type);
            record.icon = "icon";
            records.push_back(record);
        }
        m_stage = std::make_unique<WindowStage>(
            m_host, m_dir.path(), std::vector<UiWindow>{NoticeListLayout(), NoticeRowLayout(), ExitLayout()},
            std::map<std::string, std::string>{{"configure/propgamenotice.dat", BuildGameNoticeFile(records, 26)}});
        CPropGameNotice::GetInstance()->SetFileName("configure/propgamenotice.dat");
        ASSERT_TRUE(CPropGameNotice::GetInstance()->Load());
        CGameNoticeMng::GetInstance()->Init();
        // Saved before the swap, because m_publisher is a member of the fixture and must not stay
        // installed once the fixture is gone.
        m_pSaved = CTargetPublisher::GetInstance();
        CTargetPublisher::SetInstance(&m_publisher);
    }
    // The windows go first, while the recording publisher, the notice manager and the table still
    // exist; the singletons are destroyed after them, so that the next test builds its own. Both
    // frames are deleted by name whether or not the test left them open.
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndGameNotice");
        CRootLayer::GetInstance()->DeleteFrame("CWndGameOut");
        CTargetPublisher::SetInstance(m_pSaved);
        CGameNoticeMng::DestroyInstance();
        CPropGameNotice::DestroyInstance();
        // The exit test makes a local CUser2D the active object, and that object's life ends with
        // the test body. This keeps it from remaining active for the next test.
        CObj2D::ClearActiveObj();
    }

    // Raises the types from 1 to count before opening the window, so the list has its rows from
    // the start. The count must stay within the eight loaded records. The result is null if the
    // window did not open, which the callers assert.
    CWndGameNotice* OpenNotices(int count) {
        for (int type = 1; type <= count; ++type) CGameNoticeMng::GetInstance()->CheckGameNotice(type, true);
        OPEN_UIFRAME("CWndGameNotice", 0, true, true);
        m_stage->Settle();
        return CWndGameNotice::GetInstance();
    }
    // The label texts in list order. It is empty without a window or list, and items that hold no
    // panel or frame are skipped.
    std::vector<std::string> Rows() {
        std::vector<std::string> texts;
        CWndGameNotice* window = CWndGameNotice::GetInstance();
        if (!window || !window->GetList()) return texts;
        for (plat::scene::Node* item : window->GetList()->GetListItems())
            if (auto* panel = dynamic_cast<CPanelControl*>(item))
                if (CFrameLayer* row = panel->GetFrameLayer()) texts.push_back(LabelControlText(row, 1371));
        return texts;
    }
    float Height() { return CWndGameNotice::GetInstance()->GetList()->GetSizeBackground().height; }
    // The y position is the list's lower edge, so the top is y plus the height. When the list
    // shrinks from 150 to 100, y has to rise by 50 for this value to stay the same. Like Height(),
    // it needs the window to be open.
    float Top() {
        CListControl* list = CWndGameNotice::GetInstance()->GetList();
        return list->getPositionY() + list->GetSizeBackground().height;
    }
    // Taps the dismiss button of the row showing that text.
    void Dismiss(const std::string& text) {
        for (plat::scene::Node* item : CWndGameNotice::GetInstance()->GetList()->GetListItems())
            if (auto* panel = dynamic_cast<CPanelControl*>(item))
                if (CFrameLayer* row = panel->GetFrameLayer(); row && LabelControlText(row, 1371) == text) {
                    // The tap changes the list being walked, so the function returns right after
                    // it instead of going on with the loop. Settle() lets the removal finish
                    // before the caller looks at the rows.
                    m_stage->Tap(row->GetNodeAt(1043));
                    m_stage->Settle();
                    return;
                }
        // Reports the failure without ending the test; the checks after the call still run.
        ADD_FAILURE() << "no row " << text;
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    RecordingPublisher m_publisher;
    CTargetPublisher* m_pSaved = nullptr;
};

TEST_F(GameNoticeWindowTest, AShortListFitsItsRowsAndTheLastDismissalClosesIt) {
    ASSERT_NE(OpenNotices(3), nullptr);
    const float top = Top();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"notice 1", "notice 2", "notice 3"}));
    EXPECT_FLOAT_EQ(Height(), 150);
    // The middle row goes first and then the top one, so the rows left over must close the gap in
    // both cases: three rows are 150 points, two are 100 and one is 50.
    const struct {
        const char* dismissed;
        float height;
        std::vector<std::string> left;
    } steps[] = {{"notice 2", 100, {"notice 1", "notice 3"}}, {"notice 1", 50, {"notice 3"}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.dismissed);
        Dismiss(step.dismissed);
        // The instance is fetched anew after each dismissal, since a dismissal may have closed the
        // window.
        ASSERT_NE(CWndGameNotice::GetInstance(), nullptr);
        EXPECT_EQ(Rows(), step.left);
        EXPECT_FLOAT_EQ(Height(), step.height);
        EXPECT_FLOAT_EQ(Top(), top);
    }
    Dismiss("notice 3");
    EXPECT_EQ(CWndGameNotice::GetInstance(), nullptr);
    EXPECT_EQ(CGameNoticeMng::GetInstance()->GetGameNoticeType(2), GAME_NOTICE_CHECKED);
}

TEST_F(GameNoticeWindowTest, ALongListKeepsItsHeightUntilFourAreLeft) {
    ASSERT_NE(OpenNotices(6), nullptr);
    // The height with six rows is the reference for the checks below, which must hold with five
    // and with four rows as well.
    const float layout = Height(), top = Top();
    EXPECT_EQ(Rows().size(), 6u);
    // Only the rows in view can be tapped: the first ones.
    Dismiss("notice 1");
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_FLOAT_EQ(Height(), layout);
    Dismiss("notice 2");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"notice 3", "notice 4", "notice 5", "notice 6"}));
    EXPECT_FLOAT_EQ(Height(), layout);
    // From four rows to three is the first step that shrinks the list: 3 x 50 = 150, with the top
    // edge still where it was.
    Dismiss("notice 4");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"notice 3", "notice 5", "notice 6"}));
    EXPECT_FLOAT_EQ(Height(), 150);
    EXPECT_FLOAT_EQ(Top(), top);
}

TEST_F(GameNoticeWindowTest, TheExitWindowPausesResumesOnCancelAndReportsTheExitOnQuit) {
    CUser2D player;
    player.ApplyActiveObj();
    OPEN_UIFRAME("CWndGameOut", 0, true, true);
    m_stage->Settle();
    CWndGameOut* window = CWndGameOut::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLocalZOrder(), 902);
    // The layout's label says "layout text", so this string can only have been set by the window.
    EXPECT_EQ(LabelControlText(window, 1371), "게임을 종료하시겠습니까?");
    m_stage->Tap(window->GetNodeAt(1043));
    m_stage->Settle();
    EXPECT_EQ(CWndGameOut::GetInstance(), nullptr);
    EXPECT_EQ(m_publisher.calls, (std::vector<std::string>{"pause", "resume"}));

    // Without clearing, the second list would begin with the pause and resume of the cancelled
    // window.
    m_publisher.calls.clear();
    OPEN_UIFRAME("CWndGameOut", 0, true, true);
    m_stage->Settle();
    ASSERT_NE(CWndGameOut::GetInstance(), nullptr);
    m_stage->Tap(CWndGameOut::GetInstance()->GetNodeAt(1055));
    // The quit request and the closing of the window must both have happened within these three
    // frames.
    m_host.frames(3, 1.0f / 30);
    EXPECT_TRUE(CRootLayer::GetInstance()->IsQuitRequested());
    EXPECT_EQ(CWndGameOut::GetInstance(), nullptr);
    // The comparison covers the whole list, so a resume on the way out would fail it.
    EXPECT_EQ(m_publisher.calls, (std::vector<std::string>{"pause", "tracking SendTrackingExit"}));
}

} // namespace
