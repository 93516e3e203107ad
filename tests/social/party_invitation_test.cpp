// The party invitation window: its friend and guild candidates asked of the server, the answer keeping
// only the players it lists, pages of ten, ticking and inviting, and the name typed alone.
#include <map>
#include <string>
#include <vector>

#include "social/ChatBlock.h"
#include "social/Friends.h"
#include "social/NetMsgParty.h"
#include "social/Party.h"
#include "social/WndPartyInvitationWindow.h"
#include "social/social_stage.h"
#include "support/PartyLayouts.h"
#include "support/WindowProbe.h"
#include "ui/CheckControl.h"
#include "ui/WndAlert.h"

using namespace nettest;
using namespace socialtest;

namespace {

// Drives the window through its click handler and hands it server answers with Deliver, then
// checks rows, labels, alerts and the packets sent. The friend list, the party and the guild hook
// are shared by the whole process, so SetUp saves the hook and TearDown puts it back and destroys
// the other two. A test fills these sources before it picks a tab, because the tab click gathers
// the candidates. Tests that check packets call ConnectGame first and end with SettleGame.
class PartyInvitation : public SocialStage {
protected:
    void SetUp() override {
        SocialStage::SetUp();
        m_previousGuild = CWndPartyInvitationWindow::GetGuildCandidatesHook();
    }
    void TearDown() override {
        // The window goes first, while the friend list and party it works from still exist.
        if (CWndPartyInvitationWindow* window = CWndPartyInvitationWindow::GetInstance()) window->Delete();
        CWndPartyInvitationWindow::SetGuildCandidatesHook(m_previousGuild);
        CFriends::DestroyInstance();
        CParty::DestroyInstance();
        SocialStage::TearDown();
    }
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::PartyLayouts(); }

    // Online friends "F0".."F<n-1>" with ids 0x100 + i, and an enemy, an offline friend and a
    // mercenary entry that are never candidates.
    static void Friends(int n) {
        CFriends* friends = CFriends::GetInstance();
        for (int i = 0; i < n; ++i) {
            CFriends::Friend entry;
            entry.nId = 0x100 + static_cast<uint64_t>(i);
            entry.strName = "F" + std::to_string(i);
            entry.nLevel = 20 + i;
            entry.bOnline = true;
            // These powers differ on purpose from the id × 2 that Answer sends: F2 has 2000 here
            // and 516 there, so a row shows which source it took.
            entry.nBattleValue = 1000 * i;
            friends->AddFriend(entry);
        }
        CFriends::Friend enemy;
        enemy.nId = 0x90;
        enemy.strName = "Foe";
        enemy.bOnline = enemy.bEnemy = true;
        friends->AddFriend(enemy);
        // bOnline is left unset here, and that alone keeps this entry out of the candidates.
        CFriends::Friend away;
        away.nId = 0x91;
        away.strName = "Away";
        friends->AddFriend(away);
        CFriends::Friend hired;
        hired.nId = 0x92;
        hired.strName = "Hired";
        hired.bOnline = hired.bMercenary = hired.bMercenaryOnly = true;
        friends->AddFriend(hired);
    }
    CWndPartyInvitationWindow* Open() {
        auto* window =
            dynamic_cast<CWndPartyInvitationWindow*>(OPEN_UIFRAME("CWndPartyInvitationWindow", 0, true, true));
        // An ASSERT cannot be used in a function that returns a value, so callers check the
        // pointer again before using it.
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The server's answer listing these ids, with attack power (id × 2) when asked.
    static Bytes Answer(const std::vector<uint64_t>& ids, bool withPower) {
        // Layout: a flag byte, a 16-bit count, then a 64-bit id per player, followed by a 32-bit
        // power when the flag is set. One player with power takes 1 + 2 + 8 + 4 = 15 bytes.
        Body body;
        body.b(withPower).u16(static_cast<unsigned>(ids.size()));
        for (uint64_t id : ids) {
            body.u64(id);
            if (withPower) body.i32(static_cast<int>(id * 2));
        }
        return body;
    }
    static std::vector<std::string> RowNames(CWndPartyInvitationWindow* window) {
        std::vector<std::string> names;
        // GetRows holds the rows of the page on show, not the whole candidate list.
        for (CPartyInvitationListPanel* row : window->GetRows()) names.push_back(row->GetName());
        return names;
    }

    CWndPartyInvitationWindow::GuildCandidatesHook m_previousGuild = nullptr;
};

TEST_F(PartyInvitation, FriendsAreAskedForAndTheAnswerPagesThemByTen) {
    ConnectGame();
    Friends(11);
    CWndPartyInvitationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnButtonClickFunc(CWndPartyInvitationWindow::kTabFriends);
    std::vector<uint64_t> ids;
    for (uint64_t i = 0; i < 11; ++i) ids.push_back(0x100 + i);
    Body asked;
    asked.b(true).u16(11);
    for (uint64_t id : ids) asked.u64(id);
    // Opening the window already sends a request with no ids; the click on the friends tab sends
    // the second, with eleven. The ids 0x90 to 0x92 are missing from it.
    game.expectPacket(2801, {0x01, 0x00, 0x00}).expectPacket(2801, asked);
    SettleGame();

    Deliver(2801, Answer(ids, true));
    // Pages count from zero, so eleven players give a last page of 1, while the label counts from
    // one and reads "1/2".
    EXPECT_EQ(window->GetMaxPage(), 1);
    EXPECT_EQ(window->GetRows().size(), 10u);
    EXPECT_EQ(umbtest::LabelControlText(window, CWndPartyInvitationWindow::kPageLabel), "1/2");
    EXPECT_TRUE(umbtest::NodeVisible(window, CWndPartyInvitationWindow::kPageLabel));
    EXPECT_TRUE(umbtest::NodeVisible(window, CWndPartyInvitationWindow::kNext));
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndPartyInvitationWindow::kPrevious));
    // Index 2 is F2: level 20 + 2 = 22, and power 0x102 × 2 = 516 from the answer in place of the
    // friend entry's 2000.
    CPartyInvitationListPanel* second = window->GetRows()[2];
    EXPECT_EQ(umbtest::LabelControlText(second, CPartyInvitationListPanel::kLevel), "Lv.22");
    EXPECT_EQ(umbtest::LabelControlText(second, CPartyInvitationListPanel::kAttackPower), "516")
        << "the server's power";

    window->OnButtonClickFunc(CWndPartyInvitationWindow::kNext);
    EXPECT_EQ(RowNames(window), std::vector<std::string>{"F10"});
    EXPECT_TRUE(umbtest::NodeVisible(window, CWndPartyInvitationWindow::kPrevious));
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndPartyInvitationWindow::kNext));

    // An answer without power keeps the players listed with the power they had; one naming nobody
    // leaves an empty first page without its label.
    Deliver(2801, Answer({0x10A}, false));
    // Of the eleven, F10 alone is named. Its power stays 0x10A × 2 = 532 from the first answer,
    // since this body carries no power to replace it.
    EXPECT_EQ(window->GetCandidates().size(), 1u);
    EXPECT_EQ(window->GetCandidates()[0].m_nAttackPower, 0x10A * 2);
    Deliver(2801, Answer({0x999}, true));
    window->Make(0);
    EXPECT_TRUE(window->GetRows().empty());
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndPartyInvitationWindow::kPageLabel));
}

TEST_F(PartyInvitation, TickedPlayersAreInvitedOneByCommandSeveralAtOnce) {
    ConnectGame();
    // A single invitation travels as the text command 543, so that code is listed here; 2801 and
    // 2802 are not.
    game.setClientPlainCodes({543});
    Friends(3);
    CWndPartyInvitationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnButtonClickFunc(CWndPartyInvitationWindow::kTabFriends);
    Deliver(2801, Answer({0x100, 0x101, 0x102}, true));
    ASSERT_EQ(window->GetRows().size(), 3u);

    // With nothing ticked the click raises the alert and sends nothing: the packets expected at
    // the end hold no entry for it.
    window->OnButtonClickFunc(CWndPartyInvitationWindow::kInviteTicked);
    EXPECT_EQ(umbtest::AlertText(), "유저 선택이 되어있지 않습니다");
    ClearAlert();

    window->GetRows()[1]->SetInviteCheck(true);
    window->OnButtonClickFunc(CWndPartyInvitationWindow::kInviteTicked);
    EXPECT_EQ(umbtest::AlertText(), "1명에게 파티 초대를 보냈습니다.");
    // Disabling and unticking the row keeps a later click from inviting the same player twice.
    EXPECT_FALSE(window->GetRows()[1]->GetInviteEnable()) << "an invited row stays disabled";
    EXPECT_FALSE(window->GetRows()[1]->GetInviteCheck());
    ClearAlert();

    // Tick-all passes over the disabled row.
    auto* all = dynamic_cast<CCheckControl*>(window->GetNodeAt(CWndPartyInvitationWindow::kCheckAll));
    ASSERT_NE(all, nullptr);
    // The handler is called directly, with no mouse press to flip the box, so its state is set by
    // hand first.
    all->SetCheck(true);
    window->OnButtonClickFunc(CWndPartyInvitationWindow::kCheckAll);
    EXPECT_TRUE(window->GetRows()[0]->GetInviteCheck());
    EXPECT_FALSE(window->GetRows()[1]->GetInviteCheck());
    EXPECT_TRUE(window->GetRows()[2]->GetInviteCheck());
    // F0 and F2 are ticked now, so the count is 2 and both ids share one 2802 packet.
    window->OnButtonClickFunc(CWndPartyInvitationWindow::kInviteTicked);
    EXPECT_EQ(umbtest::AlertText(), "2명에게 파티 초대를 보냈습니다.");

    // Packets in the order of the steps above: opening, the friends tab, F1 alone by name, then F0
    // and F2 by id.
    game.expectPacket(2801, {0x01, 0x00, 0x00})
        .expectPacket(2801, Body().b(true).u16(3).u64(0x100).u64(0x101).u64(0x102))
        .expectPacket(543, Body().str("/파티초청 F1"))
        .expectPacket(2802, Body().u16(2).u64(0x100).u64(0x102));
    SettleGame();
}

TEST_F(PartyInvitation, ANameIsInvitedTrimmedUnlessItIsThePlayersOwnOrThePartyIsFull) {
    ConnectGame();
    game.setClientPlainCodes({543});
    CWndPartyInvitationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // An empty name is dropped silently, with neither an alert nor a packet.
    window->PartyInvite("");
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    // The blanks are cut and case is ignored before the comparison, so this matches the player's
    // own name, Aria.
    window->PartyInvite(" aRIA ");
    EXPECT_EQ(umbtest::AlertText(), "자신을 파티원으로 초청할 수 없습니다.");
    ClearAlert();
    window->PartyInvite("  Cy ");
    // A party of five is full.
    Deliver(879, Body().i32(0).u32(9));
    // The player is already the first member, so four more make five and Dee is refused before
    // anything is sent.
    for (const char* name : {"B1", "B2", "B3", "B4"}) CParty::GetInstance()->AcceptChar(name);
    window->PartyInvite("Dee");
    EXPECT_EQ(umbtest::AlertText(), "파티원이 가득찼습니다.");
    // Four names were tried and one command goes out, with the blanks around Cy removed.
    game.expectPacket(2801, {0x01, 0x00, 0x00}).expectPacket(543, Body().str("/파티초청 Cy"));
    SettleGame();
}

TEST_F(PartyInvitation, GuildMembersComeFromTheGuildWithoutThePlayerOrBlockedNames) {
    // The hook supplies the guild list and has to be in place before the tab click that reads it.
    CWndPartyInvitationWindow::SetGuildCandidatesHook([] {
        return std::vector<PartyInviteMember>{
            {kSelf, 1, "Aria", 50, 10}, {0x31, 2, "Gu", 40, 700}, {0x32, 3, "Ha", 41, 800}};
    });
    // Ha must be blocked before the guild tab is picked, because blocked names are left out as the
    // candidates are gathered.
    CChatBlock::GetInstance()->AddBlockUser(0x32, "Ha");
    CWndPartyInvitationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnButtonClickFunc(CWndPartyInvitationWindow::kTabGuild);
    // Unblocked before the ASSERT below, which would leave the test on failure and keep Ha in the
    // shared block list. The gathered candidates do not change.
    CChatBlock::GetInstance()->RemoveBlockUser(0x32, "Ha");
    ASSERT_EQ(window->GetCandidates().size(), 1u);
    EXPECT_EQ(window->GetCandidates()[0].m_strName, "Gu");
    EXPECT_EQ(window->GetCandidates()[0].m_nAttackPower, 700);
    EXPECT_EQ(window->GetTab(), CWndPartyInvitationWindow::kTabGuild);
}

} // namespace
