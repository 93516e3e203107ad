// The information page and the small windows it opens: what the page shows of the guild, the leave or
// disband question with the war refusal, the join-mode round trip, the notice editor, the rename window
// and the invitation windows, each request as the game server receives it.
#include <gtest/gtest.h>

#include "controls/RadioControl.h"
#include "controls/TextBox.h"
#include "guild/GuildInvitation.h"
#include "guild/TabGuildInfo.h"
#include "guild/WndGuild.h"
#include "guild/WndGuildNameChange.h"
#include "guild/WndNoticeModify.h"
#include "guild/guild_window_stage.h"
#include "hud/UILayer.h"
#include "social/WndCommunityWindow.h"
#include "support/WindowProbe.h"
#include "ui/EditControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"

using namespace nettest;
using namespace guildtest;

namespace {

// Opens the guild window on its information page and works the page and its small windows through
// their button handlers, comparing labels, alerts and the bodies the server received. A test that
// opens a further window needs that window's name in TearDown, or it may stay open into the next
// test.
class GuildInfo : public GuildWindowStage {
protected:
    void TearDown() override {
        // The whole list is deleted after each test, though a single test opens only some of these
        // windows or none.
        for (const char* name : {"CWndGuildNameChange", "CWndGuildInvitation", "CWndAddGuildPopup",
                                 "CWndGuildInfoChange", "CWndNoticeModify"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        GuildWindowStage::TearDown();
    }
    // No tab is pressed: opening the guild window is enough for the information page to exist.
    // Null means the window did not open, which callers assert on before using the page.
    CTabGuildInfo* OpenPage() {
        auto* window = dynamic_cast<CWndGuild*>(OPEN_UIFRAME("CWndGuild", 0, true, true));
        return window ? CTabGuildInfo::GetInstance() : nullptr;
    }
    // Sets the text straight into the edit control, without keyboard input. The id has to name a
    // CEditControl of that window.
    static void Type(CFrameLayer* window, int id, const std::string& text) {
        dynamic_cast<CEditControl*>(window->GetNodeAt(static_cast<unsigned>(id)))->SetString(text);
    }
    // Looks the layer up by name among the UI layer's children. It is also false when there is no
    // UI layer at all, so a false answer alone does not prove that a layer was removed.
    static bool WaitLayerUp() {
        CUILayer* ui = CUILayer::GetInstance();
        return ui && ui->getChildByName(CTabGuildInfo::kWaitLayer) != nullptr;
    }
};

TEST_F(GuildInfo, ThePageShowsTheGuildAndTheAttendanceStepStillAhead) {
    ConnectGame();
    // The three numbers are the attendance steps that the progress texts below are measured
    // against.
    LoadRights({5, 10, 20});
    Join({{kSelf, "Ann", 9}, {0x61, "Bo", 1}});
    CTabGuildInfo* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kName), "Owls");
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kLevel), "Lv.1");
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kMembers), "2/20");
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kLeader), "Ann");
    // Nobody holds rank 8 yet, and the label then shows a dash instead of staying empty.
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kSubLeaders), "-");
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kJoinMode), "승인");
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kRank), "12 위");
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kSeals), "1,234");
    // The leader's button reads disband; the same button reads leave for a rank 1 member.
    EXPECT_EQ(umbtest::ButtonCaption(page, CTabGuildInfo::kLeave), "해산");
    EXPECT_TRUE(umbtest::NodeVisible(page, CTabGuildInfo::kInvite));

    // Two sub-leaders are named in their order; the attendance step still ahead of today's count.
    Join({{kSelf, "Ann", 9}, {0x61, "Bo", 8}, {0x62, "Cy", 8}});
    CGuild* guild = CGuild::GetInstance();
    // The text counts up to the first step above today's attendance. 7 lacks 3 of step 10; 10 has
    // reached its step and lacks 10 of step 20; from 20 on no step is left and the text is MAX.
    const struct {
        int attendees;
        const char* progress;
    } steps[] = {{7, "3명 더 출석 시 보상 상승"},
                 {10, "10명 더 출석 시 보상 상승"},
                 {20, "출석 달성률 MAX"},
                 {25, "출석 달성률 MAX"}};
    for (const auto& c : steps) {
        SCOPED_TRACE(c.attendees);
        // Only the list's length matters: its entries are all the same 1 and still count one by
        // one. The list is written directly, so the page has to be refreshed by hand before its
        // labels are read.
        guild->m_vecTodayAttend.assign(static_cast<size_t>(c.attendees), 1);
        page->UpdateGuildInfo();
        EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kAttendProgress), c.progress);
        EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kAttendCount), std::to_string(c.attendees) + "명");
    }
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kSubLeaders), "Bo, Cy");

    // The notice breaks every 20 characters.
    Deliver(1092, Body().b(true).str("abcdefghijklmnopqrstuvwxy"));
    ClearAlert();
    auto* notice = dynamic_cast<CTextBox*>(page->GetNodeAt(CTabGuildInfo::kNotice));
    ASSERT_NE(notice, nullptr);
    // 25 letters split into 20 and 5, with no break after the last piece.
    EXPECT_EQ(notice->GetString(), "abcdefghijklmnopqrst\nuvwxy");
}

TEST_F(GuildInfo, TheLeaderDisbandsOutsideAWarAndAMemberLeaves) {
    ConnectGame();
    LoadRights();
    Join({{kSelf, "Ann", 9}, {0x61, "Bo", 1}});
    CTabGuildInfo* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // A non-zero war guild id means a war is on, and 0 means none. The war check comes before the
    // question, so the leader sees the refusal in its place.
    CGuild::GetInstance()->m_idWarGuild = 0x99;
    page->OnButtonClickFunc(CTabGuildInfo::kLeave);
    EXPECT_EQ(umbtest::AlertText(), "길드전쟁 중에는 길드 해산이 불가능합니다.");
    ClearAlert();
    CGuild::GetInstance()->m_idWarGuild = 0;
    page->OnButtonClickFunc(CTabGuildInfo::kLeave);
    EXPECT_EQ(umbtest::AlertText(), "길드를 해산하시겠습니까?");
    // The key marks the alert as the disband question; the request goes out only once OK is
    // pressed.
    EXPECT_TRUE(CWndAlert::GetInstance()->IsSameKey(CTabGuildInfo::kDestroyKey));
    Press(CWndAlert::ALERT_OK);
    // One body for two presses of the button: the one during the war sent nothing.
    EXPECT_EQ(BodiesOf(1073, 1).size(), 1u);

    // A member is asked whether to leave, with the penalty hours when there are some.
    CRootLayer::GetInstance()->DeleteFrame("CWndGuild");
    Join({{kSelf, "Ann", 1}, {0x61, "Bo", 9}});
    // Set before the button is pressed, as the question quotes the hours.
    CGuildManager::GetInstance()->m_nLeavePenaltyHours = 24;
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(umbtest::ButtonCaption(page, CTabGuildInfo::kLeave), "탈퇴");
    EXPECT_FALSE(umbtest::NodeVisible(page, CTabGuildInfo::kInvite)) << "rank 1 holds no invitation";
    page->OnButtonClickFunc(CTabGuildInfo::kLeave);
    EXPECT_EQ(umbtest::AlertText(),
              "길드 탈퇴 후, 24시간 동안 길드 생성 및 가입이 제한됩니다. 길드를 탈퇴하시겠습니까?");
    Press(CWndAlert::ALERT_OK);
    // The same button sends 1090 for a member, where the leader's sent 1073.
    EXPECT_EQ(BodiesOf(1090, 1).size(), 1u);
}

TEST_F(GuildInfo, AJoinModeChangeIsAskedOnceAndItsAnswerTakesTheWaitingLayerAway) {
    ConnectGame();
    LoadRights();
    Join({{kSelf, "Ann", 9}, {0x61, "Bo", 1}});
    CTabGuildInfo* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Choosing the mode already in force has to return early. A request here would raise the
    // waiting layer and add a second body to the 1086 check below.
    page->SetAutoJoin(false); // already by approval
    EXPECT_FALSE(WaitLayerUp());
    page->OnButtonClickFunc(CTabGuildInfo::kFreeJoin);
    EXPECT_TRUE(WaitLayerUp());
    EXPECT_EQ(BodiesOf(1086, 1), std::vector<Bytes>{Body().b(true)});
    // Until this answer arrives the waiting layer stays up; the answer removes it, changes the
    // label and raises the alert.
    Deliver(1086, Body().b(true));
    EXPECT_FALSE(WaitLayerUp());
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kJoinMode), "자유");
    EXPECT_EQ(umbtest::AlertText(), "가입 승인이 자유방식으로 변경되었습니다.");
    ClearAlert();
    EXPECT_EQ(BodiesOf(1089, 2).size(), 2u) << "the waiters asked with the request and again with the answer";
}

TEST_F(GuildInfo, TheNoticeEditorAndTheRenameWindowSendWhatWasTyped) {
    ConnectGame();
    game.setClientPlainCodes({1062, 1092, 370});
    LoadRights();
    Join({{kSelf, "Ann", 9}});
    // The flag is written directly, so the rename button shows only after the refresh below.
    CGuild::GetInstance()->m_bNameChange = true;
    CTabGuildInfo* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->UpdateGuildInfo();
    EXPECT_TRUE(umbtest::NodeVisible(page, CTabGuildInfo::kRename));

    // Type 1 sends the text as the introduction under 1062, type 0 as the notice under 1092.
    // Sending closes the editor, so each pass opens a new one and sets its type before the send.
    for (int kind : {1, 0}) {
        auto* editor = dynamic_cast<CWndGuildInfoChange*>(OPEN_UIFRAME("CWndGuildInfoChange", 0, true, true));
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(umbtest::NodeVisible(editor, CWndGuildInfoChange::kUnused));
        editor->SetType(kind);
        Type(editor, CWndGuildInfoChange::kText, kind ? "intro" : "notice");
        editor->OnButtonClickFunc(CWndGuildInfoChange::kSend);
        EXPECT_EQ(CWndGuildInfoChange::GetInstance(), nullptr);
    }
    EXPECT_EQ(BodiesOf(1062, 1), std::vector<Bytes>{Body().str("intro")});
    EXPECT_EQ(BodiesOf(1092, 1), std::vector<Bytes>{Body().str("notice")});

    page->OnButtonClickFunc(CTabGuildInfo::kRename);
    CWndGuildNameChange* rename = CWndGuildNameChange::GetInstance();
    ASSERT_NE(rename, nullptr);
    // Opened from the page, the window holds item id 0, and that 0 leads the 370 body ahead of the
    // new name.
    EXPECT_EQ(rename->GetItemId(), 0);
    EXPECT_FALSE(umbtest::NodeVisible(rename, CWndGuildNameChange::kDesc));
    // One letter is below the minimum of two, so the confirm is refused before anything is sent.
    Type(rename, CWndGuildNameChange::kName, "O");
    rename->OnButtonClickFunc(CWndGuildNameChange::kConfirm);
    EXPECT_EQ(umbtest::AlertText(), "길드명은 2글자 이상이어야 합니다");
    ClearAlert();
    // An assert because the same pointer is used again for the second name.
    ASSERT_EQ(CWndGuildNameChange::GetInstance(), rename) << "a refused name keeps the window";
    Type(rename, CWndGuildNameChange::kName, "Hawks");
    rename->OnButtonClickFunc(CWndGuildNameChange::kConfirm);
    EXPECT_EQ(CWndGuildNameChange::GetInstance(), nullptr);
    // Only "Hawks" arrived; the refused "O" left no request behind.
    EXPECT_EQ(BodiesOf(370, 1), std::vector<Bytes>{Body().u32(0).str("Hawks")});

    // Without a guild any more, the confirm closes the window and sends nothing.
    OPEN_UIFRAME("CWndGuildNameChange", 0, true, true);
    rename = CWndGuildNameChange::GetInstance();
    rename->SetItemId(77);
    // The guild goes while the window is open, so the confirm has to look at the guild when
    // pressed and not rely on the check at opening. Both the item id and the name are valid here,
    // which leaves the missing guild as the only reason to send nothing.
    CGuild::GetInstance()->ClearGuild();
    Type(rename, CWndGuildNameChange::kName, "Kites");
    rename->OnButtonClickFunc(CWndGuildNameChange::kConfirm);
    EXPECT_EQ(CWndGuildNameChange::GetInstance(), nullptr);
    EXPECT_EQ(BodiesSoFar(370).size(), 1u);
}

TEST_F(GuildInfo, TheNoticeButtonOpensTheNoticeEditorByItsClassNameOnTheSharedLayout) {
    ConnectGame();
    LoadRights();
    Join({{kSelf, "Ann", 9}});
    CTabGuildInfo* page = OpenPage();
    ASSERT_NE(page, nullptr);
    stage->Settle();
    // Frame 1402 lays out both editors; by its id it answers to the information editor.
    EXPECT_EQ(CFrameLayerFinder::FindClass(CWndNoticeModify::kFrameId), "CWndGuildInfoChange");
    ASSERT_TRUE(umbtest::NodeVisible(page, CTabGuildInfo::kNoticeEdit));
    // Tapped on the stage instead of calling the handler, so the button's own path to the editor
    // is covered too.
    stage->Tap(page->GetNodeAt(CTabGuildInfo::kNoticeEdit));
    stage->Settle();
    EXPECT_NE(CWndNoticeModify::GetInstance(), nullptr) << "the notice editor, opened by its class name";
    EXPECT_NE(CRootLayer::GetInstance()->FindFrame("CWndNoticeModify"), nullptr);
    EXPECT_EQ(CWndGuildInfoChange::GetInstance(), nullptr) << "not the editor the shared frame id names";
}

TEST_F(GuildInfo, TheInvitationWindowSendsByItsModeAndTheAnswerBoxAnswersThePendingInvitation) {
    ConnectGame();
    game.setClientPlainCodes({1100, 543});
    // An empty name is sent in guild mode but dropped silently in party mode. "  aNN " is refused
    // as the player's own name, so spaces around it and letter case do not count. " Bo " passes
    // and raises no alert.
    const struct {
        int mode;
        const char* typed;
        const char* alert; // empty: none
    } cases[] = {{CWndGuildInvitation::kGuild, "", ""},
                 {CWndGuildInvitation::kParty, "", ""},
                 {CWndGuildInvitation::kParty, "  aNN ", "자신을 파티원으로 초청할 수 없습니다."},
                 {CWndGuildInvitation::kParty, " Bo ", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* window = dynamic_cast<CWndGuildInvitation*>(OPEN_UIFRAME("CWndGuildInvitation", 0, true, true));
        ASSERT_NE(window, nullptr);
        // The mode decides what Send does, guild under 1100 and party under 543, so it is set
        // before the press.
        window->SetState(c.mode);
        Type(window, CWndGuildInvitation::kName, c.typed);
        window->OnButtonClickFunc(CWndGuildInvitation::kSend);
        EXPECT_EQ(CWndGuildInvitation::GetInstance(), nullptr) << "closed whatever came of it";
        EXPECT_EQ(CWndAlert::GetInstance() ? umbtest::AlertText() : "", c.alert);
        ClearAlert();
    }
    EXPECT_EQ(BodiesOf(1100, 1), std::vector<Bytes>{Body().str("")}) << "an empty name still goes to the server";
    // Three party cases leave one body: the empty name and the own name were stopped in the
    // client.
    EXPECT_EQ(BodiesOf(543, 1).size(), 1u) << "only Bo's invitation";
    // The community window's friend page opens it in its friend mode.
    CTabCommunityFriend::OpenFriendInvitation();
    CWndGuildInvitation* friends = CWndGuildInvitation::GetInstance();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->GetState(), CWndGuildInvitation::kFriend);
    EXPECT_EQ(umbtest::LabelControlText(friends, CWndGuildInvitation::kPrompt), "캐릭터 이름을 입력하세요.");
    friends->OnButtonClickFunc(CWndGuildInvitation::kClose);
    EXPECT_EQ(CWndGuildInvitation::GetInstance(), nullptr);

    CGuildManager* manager = CGuildManager::GetInstance();
    // The pending invitation is placed on the manager before the box opens, as the box builds its
    // text from the guild name held there.
    manager->m_idInvitingGuild = 0x88;
    manager->m_strInvitingGuild = "Kites";
    auto* answer = dynamic_cast<CWndAddGuildPopup*>(OPEN_UIFRAME("CWndAddGuildPopup", 0, true, true));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(answer, CWndAddGuildPopup::kText), "Kites길드에서 초대하였습니다.");
    answer->OnButtonClickFunc(CWndAddGuildPopup::kOk);
    EXPECT_EQ(CWndAddGuildPopup::GetInstance(), nullptr);
    EXPECT_FALSE(manager->IsInviete());
    // The answer names the inviting guild and the player, and it still carries 0x88 although the
    // manager no longer holds an invitation afterwards.
    EXPECT_EQ(BodiesOf(1102, 1), std::vector<Bytes>{Body().u64(0x88).u64(kSelf).b(true).b(false)});
}

} // namespace
