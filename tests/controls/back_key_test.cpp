/*
 * Sends key 6 to different sets of open windows and checks which windows remain and which calls
 * reach the Android side. The fixture writes the layouts the windows need and installs an SDK
 * bridge that only notes the names of calls. Most checks open windows by class name, give them a z
 * order, run one frame, send the key and run another before comparing. The window root, the active
 * player and the guide manager are shared, so the tests put them back when they finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/KeyReleasedManager.h"
#include "edition/TargetSDK.h"
#include "guide/GuideManager.h"
#include "questwindows/WndCharacterDialog.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"

using Names = std::vector<std::string>;

namespace {

// Windows with a close button, 300 x 200.
TEST_WINDOW(CWndBackA, 32650)
TEST_WINDOW(CWndBackB, 32651)

// A window that takes another with it when it is deleted, as the chat window takes its whisper popup.
class CWndBackOwner : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBackOwner)
public:
    // The id has to match the finder below and the layout written in SetUp.
    int GetFrameId() const override { return 32652; }
    // Window B goes only if the deletion runs this hook. The case "closed as its own close would"
    // relies on that: closing the owner must leave A alone.
    void OnDelete() override { CRootLayer::GetInstance()->DeleteFrame("CWndBackB"); }
};
FRAME_INSTANCE_IMPLEMENT(CWndBackOwner, CFrameLayer)
const CFrameLayerFinder s_finderBackOwner(32652, "CWndBackOwner");

// The SDK bridge, noting the calls into the Android side.
struct NoteSDK : CTargetSDK {
    void SendNativeCall(const char* name) override { calls.push_back(name); }
    Names calls;
};

class BackKeyTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteLayouts({Window(32650, 300, 200, WSTYLE_CAPTION, "A"), Window(32651, 300, 200, WSTYLE_CAPTION, "B"),
                      Window(32652, 300, 200, WSTYLE_CAPTION, "Owner"), umbtest::MessageBoxLayout()});
        sdk = new NoteSDK();
        CTargetSDK::SetInstance(sdk);
    }
    void TearDown() override {
        // The bridge is uninstalled before the test gives up its reference, so nothing can reach
        // it through the instance afterwards.
        CTargetSDK::ClearInstance();
        sdk->release();
        WindowTest::TearDown();
    }
    Names Open() const {
        // Names come in the order of the frame map, so the expected lists have to be written in
        // that order and not in the order of opening.
        Names names;
        for (const auto& [name, frame] : root->GetFrameMap()) names.push_back(name);
        return names;
    }

    NoteSDK* sdk = nullptr;
};

TEST_F(BackKeyTest, TheBackKeyClosesTheFrontWindowOrAsksToLeave) {
    struct Window {
        const char* name;
        int z;
    };
    struct Case {
        const char* what;
        bool player;
        std::vector<Window> windows;
        Names left;
        Names calls;
    };
    // Equal z orders are tested in both opening orders, which shows that the later window wins and
    // not the one whose name sorts first. Without a player the key asks to leave even though a
    // window is open.
    const std::vector<Case> cases = {
        {"a notice above is ignored", true, {{"CWndBackA", 0}, {"CWndNoticeSystem", 9}}, {"CWndNoticeSystem"}, {}},
        {"loading on top stays", true, {{"CWndBackA", 0}, {"CWndLoading", 9}}, {"CWndBackA", "CWndLoading"}, {}},
        {"no player: the exit question", false, {{"CWndBackA", 0}}, {"CWndBackA"}, {"OnExitPopup"}},
        {"the front one by z order", true, {{"CWndBackA", 5}, {"CWndBackB", 1}}, {"CWndBackB"}, {}},
        {"the front one by z order", true, {{"CWndBackA", 1}, {"CWndBackB", 5}}, {"CWndBackA"}, {}},
        {"one z order: the one opened over the other", true, {{"CWndBackA", 3}, {"CWndBackB", 3}}, {"CWndBackA"}, {}},
        {"one z order: the one opened over the other", true, {{"CWndBackB", 3}, {"CWndBackA", 3}}, {"CWndBackB"}, {}},
        {"both tooltips", true, {{"CWndBackA", 0}, {"CWndItemTooltip", 8}, {"CWndTooltipEquip", 7}}, {"CWndBackA"}, {}},
        {"closed as its own close would",
         true,
         {{"CWndBackA", 0}, {"CWndBackB", 1}, {"CWndBackOwner", 5}},
         {"CWndBackA"},
         {}},
        {"nothing open", true, {}, {}, {"OnExitPopup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUser2D player;
        if (c.player) player.ApplyActiveObj();
        for (const Window& w : c.windows) {
            CFrameLayer* window = root->OpenUIFrame(w.name, kKeepPlace, false, false);
            ASSERT_NE(window, nullptr) << w.name;
            window->setLocalZOrder(w.z);
        }
        host.frame(1.0f / 30);
        // Opening the windows may already have made calls; only those caused by the key should
        // count.
        sdk->calls.clear();
        host.key(6);
        host.frame(1.0f / 30);
        EXPECT_EQ(Open(), c.left);
        EXPECT_EQ(sdk->calls, c.calls);
        // Open returns a copy of the names, so deleting frames does not disturb the loop over
        // them.
        for (const std::string& name : Open()) root->DeleteFrame(name.c_str());
        // The player is a local of this loop pass and must stop being the active object before it
        // is destroyed.
        CObj2D::ClearActiveObj();
    }
}

TEST_F(BackKeyTest, TheDialogueOnTopSkipsItsLinesAndEndsTheTalkClosingNothingElse) {
    CUser2D player;
    player.ApplyActiveObj();
    root->OpenUIFrame("CWndBackA", kKeepPlace, false, false)->setLocalZOrder(0);
    auto* dialog =
        dynamic_cast<CWndCharacterDialog*>(root->OpenUIFrame("CWndCharacterDialog", kKeepPlace, false, false));
    ASSERT_NE(dialog, nullptr);
    dialog->setLocalZOrder(5);
    QuestDialogue line;
    line.strText = "first";
    QuestDialogue last;
    last.strText = "last";
    dialog->SetDialog(false, "", {line, line, last}, CWndCharacterDialog::WHEN_TALK, 0, 0);
    // Three lines were given: the first is showing, so two are pending.
    ASSERT_EQ(dialog->GetPendingCount(), 2u);
    host.frame(1.0f / 30);
    host.key(6);
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndCharacterDialog::GetInstance(), nullptr) << "the lines skipped, the talk answered and ended";
    EXPECT_EQ(Open(), (Names{"CWndBackA"})) << "no other window closed";
    EXPECT_TRUE(sdk->calls.empty());
    for (const std::string& name : Open()) root->DeleteFrame(name.c_str());
    CObj2D::ClearActiveObj();
}

TEST_F(BackKeyTest, DuringAForcedGuideBackCancelsTheGuideAndItsQuestion) {
    struct Case {
        bool realTime;
        bool cancelled;
        Names left;
    };
    // An ordinary guide is cancelled and its question goes while window A stays. With a real-time
    // guide nothing closes, although A does have a close button, because the question lies in
    // front of it.
    for (const Case& c : std::vector<Case>{{false, true, {"CWndBackA"}}, {true, false, {"CWndAlert", "CWndBackA"}}}) {
        CUser2D player;
        player.ApplyActiveObj();
        CFrameLayer* window = root->OpenUIFrame("CWndBackA", kKeepPlace, false, false);
        ASSERT_NE(window, nullptr);
        CGuideContent step;
        step.m_nFrameId = 32650;
        step.m_vecTargetId = {1};
        // With two steps, a key that merely moved the guide on by one would leave it running, so
        // the check below tells cancelling from advancing.
        CGuideManager::GetInstance()->Start({step, step}, c.realTime);
        CWndAlert* question = CWndAlert::OpenWindow("Skip the guide?", 2, nullptr, 300, 144, false, true, false, 0);
        ASSERT_NE(question, nullptr);
        // The general alert window is used here under this name, at a z order above window A.
        question->setName("cancelGuide");
        question->setLocalZOrder(9);
        host.frame(1.0f / 30);
        host.key(6);
        host.frame(1.0f / 30);
        EXPECT_EQ(CGuideManager::GetInstance()->IsRunning(), !c.cancelled);
        // A real-time guide leaves the key to the windows: the question on top has no close button.
        EXPECT_EQ(Open(), c.left);
        EXPECT_TRUE(sdk->calls.empty());
        for (const std::string& name : Open()) root->DeleteFrame(name.c_str());
        // The real-time guide is still running at this point and would carry over into the next
        // test.
        CGuideManager::DestroyInstance();
        CObj2D::ClearActiveObj();
    }
}

TEST_F(BackKeyTest, TheDesktopFormClosesTheGuideCancelBox) {
    CGuideContent step;
    step.m_nFrameId = 32650;
    CGuideManager::GetInstance()->Start({step}, false);
    ASSERT_NE(CWndAlertCancelGuide::OpenWindow("Skip the guide?", 2, nullptr), nullptr);
    // The handler is called directly with the frame map, without going through the host's key
    // input.
    CKeyReleasedManager::GetInstance()->OnCheckCloseFrameWin32(6, nullptr, root->GetFrameMap());
    EXPECT_FALSE(CGuideManager::GetInstance()->IsRunning());
    EXPECT_EQ(CWndAlertCancelGuide::GetInstance(), nullptr);
    CGuideManager::DestroyInstance();
}

TEST_F(BackKeyTest, OtherKeysChangeNothing) {
    ASSERT_NE(root->OpenUIFrame("CWndBackA", kKeepPlace, false, false), nullptr);
    CUser2D player;
    player.ApplyActiveObj();
    // Window A and a player are present, so key 6 would close the window here; key 4 must neither
    // close it nor call the SDK.
    host.key(4);
    host.frame(1.0f / 30);
    EXPECT_EQ(Open(), Names({"CWndBackA"}));
    EXPECT_TRUE(sdk->calls.empty());
    CObj2D::ClearActiveObj();
}

} // namespace
