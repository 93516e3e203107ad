// The party as a player meets it on the local servers: an invitation answered in the message box, the
// party rows with their HP gauges, a friend invited from the invitation window, a roll in the dice
// window read back in chat, and a friend request told.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "host/PlayScript.h"
#include "host/road_fixture.h"
#include "item/Item.h"
#include "item_packets.h"
#include "maps/GameNoticeMng.h"
#include "menus/WndLeftPane.h"
#include "platform/scene/sprite.h"
#include "social/Friends.h"
#include "social/PanelPartyList.h"
#include "social/Party.h"
#include "social/UIPartyMemberList.h"
#include "social/WndDice.h"
#include "social/WndPartyInvitationWindow.h"
#include "support/ChatLines.h"
#include "support/SampleFolder.h"
#include "support/WindowProbe.h"
#include "ui/CheckControl.h"

namespace {

using umbtest::Body;

std::string RowText(CPanelPartyList* row) {
    return umbtest::LabelControlText(row, CPanelPartyList::kName);
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_party";
    std::filesystem::create_directories(shots);
    return shots;
}

TEST(HostParty, AnInvitationJoinsThePartyAFriendIsInvitedAndARollIsToldInChat) {
    roadtest::Road road("scripts/roads/objects.play", [](umbtest::Scenario& scenario) {
        scenario.partyMembers = {{"Bo", 30}};
        scenario.friends = {{"Cy", 41}};
    });
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CUIPartyMemberList* list = CUIPartyMemberList::GetInstance();
        ASSERT_NE(list, nullptr);

        // Bo invites the player: the question, OK, and the server forms the party.
        road.servers->PushGame({{885, Body().u64(0).str("Bo").str("Aria").u32(0)}});
        ASSERT_TRUE(
            roadtest::PlayLines(host, "wait text \"Bo 파티에서 당신을 초청하셨습니다.\"\ntap CWndAlert 1484\n"));
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CParty::GetParty() && CParty::GetParty()->GetCount() == 2; }));
        EXPECT_TRUE(Contains(roadtest::Logged(*road.servers, "543"), "\"/파티가입승인 \""))
            << "the command as typed, no name";
        // The left pane's party tab shows the rows.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndLeftPane 1509\n"));
        roadtest::Frames(host, 10);
        EXPECT_EQ(RowText(list->GetPanel(0)), "Aria Lv.55");
        EXPECT_EQ(RowText(list->GetPanel(1)), "Bo Lv.30");
        // Bo out of sight: 300 of 400 HP on a base of 500 fills 60 % of the gauge; the silver part is 20 %.
        CPanelPartyList* bo = list->GetPanel(1);
        ASSERT_NE(bo->GetHpGauge(), nullptr);
        ASSERT_GT(bo->GetHpGaugeFullSize().width, 0);
        EXPECT_NEAR(bo->GetHpGauge()->getTextureRect().size.width / bo->GetHpGaugeFullSize().width, 0.6f, 0.01f);
        EXPECT_NEAR(bo->GetSilverGauge()->getTextureRect().size.width / bo->GetSilverGaugeFullSize().width, 0.2f,
                    0.01f);
        EXPECT_TRUE(host.screenshot(Shots() + "/party_rows_joined.png"));
        // A maximum of 0 (894: u8 member | u32 maximum | u32 base) draws both gauges empty.
        road.servers->PushGame({{894, Body().u8(1).u32(0).u32(0)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return bo->GetHpGauge()->getTextureRect().size.width == 0; }));
        EXPECT_EQ(bo->GetSilverGauge()->getTextureRect().size.width, 0);
        road.servers->PushGame({{894, Body().u8(1).u32(400).u32(500)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return bo->GetHpGauge()->getTextureRect().size.width > 0; }));

        // Bo's row, touched, offers to ask Bo for friendship; Yes sends it and the server takes it.
        umbhost::TapNode(host, bo->GetControlAt(CPanelPartyList::kName));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return bo->IsSelected(); }));
        roadtest::Frames(host, 3);
        umbhost::TapNode(host, bo->GetControlAt(CPanelPartyList::kAddFriend));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait text \"Bo에게 친구 추가를 요청합니다.\"\ntap CWndAlert 1715\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CFriends::GetInstance()->IsFriendWithName("Bo"); }));
        EXPECT_TRUE(Contains(roadtest::Logged(*road.servers, "933"), "")) << "asked";
        EXPECT_FALSE(bo->IsSelected()) << "the button closes the row's buttons";

        // The empty row's invite button opens the invitation window; the friends tab asks for Cy.
        CPanelPartyList* empty = list->GetPanel(2);
        ASSERT_TRUE(empty->IsEmptyShown());
        umbhost::TapNode(host, empty->GetControlAt(CPanelPartyList::kInvite));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndPartyInvitationWindow::GetInstance() != nullptr; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndPartyInvitationWindow 1690\n"));
        CWndPartyInvitationWindow* window = CWndPartyInvitationWindow::GetInstance();
        // Cy from the login record, and Bo just added; the server's powers are in the order asked.
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [&] { return window->GetRows().size() == 2 && window->GetCandidates()[0].m_nAttackPower == 1000; }));
        roadtest::Frames(host, 20);
        EXPECT_TRUE(host.screenshot(Shots() + "/party_invitation_window.png"));
        // The friends' tab asked for Cy (user id 0x6200) and Bo by their ids.
        bool askedForCy = false;
        for (const std::string& line : road.servers->RequestLog())
            askedForCy |= line.rfind("game 2801 ", 0) == 0 && line.find("hex 010200"
                                                                        "0062000000000000") != std::string::npos;
        EXPECT_TRUE(askedForCy);
        CPartyInvitationListPanel* cy = window->GetRows()[0];
        EXPECT_EQ(cy->GetName(), "Cy");
        EXPECT_EQ(window->GetRows()[1]->GetName(), "Bo");
        roadtest::Frames(host, 20);
        umbhost::TapNode(host, cy->GetNodeAt(CPartyInvitationListPanel::kInviteCheck));
        roadtest::Frames(host, 3);
        EXPECT_TRUE(cy->GetInviteCheck()) << "ticked by the tap";
        ASSERT_TRUE(roadtest::PlayLines(
            host, "tap CWndPartyInvitationWindow 1043\nwait text \"1명에게 파티 초대를 보냈습니다.\"\n"));
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [&] { return Contains(roadtest::Logged(*road.servers, "543"), "\"/파티초청 Cy\""); }));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1484\n"));
        window->Delete();

        // A dice offer of 20 seconds: the window counts down; the roll reaches the server, whose
        // contest of 70 against 70 is told as a tie.
        CItem item(umbtest::kSamplePotion);
        item.SetId(0x9001);
        item.SetItemNum(1);
        CAr record;
        item.Serialize(record);
        Body offer;
        offer.u8(20).raw(umbtest::Bytes(record.GetBuffer(), record.GetBuffer() + record.GetOffset()));
        umbtest::ChatRecorder chat;
        road.servers->PushGame({itempackets::ToPlayer(2401, offer)});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndDice::GetInstance() != nullptr; }));
        EXPECT_TRUE(roadtest::FramesUntil(host, [] {
            return CWndDice::GetInstance() &&
                   umbtest::LabelControlText(CWndDice::GetInstance(), CWndDice::kTimeLeft) == "남은 시간 :19초";
        }));
        EXPECT_TRUE(host.screenshot(Shots() + "/party_dice_window.png"));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndDice 1054\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return Contains(chat.Texts(), "주사위 동점으로 Bo님이"); }));
        EXPECT_EQ(CWndDice::GetInstance(), nullptr);
        EXPECT_TRUE(Contains(chat.Texts(), "주사위를 굴려 숫자 70이 나왔습니다. (1~100)"));
        const std::vector<std::string> choices = roadtest::Logged(*road.servers, "2401");
        ASSERT_FALSE(choices.empty());

        // Dee asks for friendship: the notice, and the request is kept.
        if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->SetGameNoticeType(6, GAME_NOTICE_OFF);
        const size_t before = CFriends::GetInstance()->GetRequireList().size();
        road.servers->PushGame({{933, Body().u32(0).u64(0x6400).u16(22).u8(1).u8(0).i32(800).str("Dee")}});
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [&] { return CFriends::GetInstance()->GetRequireList().size() == before + 1; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait text \"Dee 님이 친구추가를 요청했습니다\"\n"));
        CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
        ASSERT_NE(notices, nullptr);
        EXPECT_EQ(notices->GetGameNoticeType(6), GAME_NOTICE_ON) << "the friend-request notice is lit";
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
