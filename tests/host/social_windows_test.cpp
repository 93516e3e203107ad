// The mailbox, the community window and the ranking window as a player meets them on the local servers:
// the mail notice lit by the server's flags, the general box listed and its attachments taken, the
// guild box, the friends' update opening the community window, and a ranking list drawn by rank.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/PlayScript.h"
#include "host/road_fixture.h"
#include "maps/GameNoticeMng.h"
#include "menus/WndSubMenu.h"
#include "social/Friends.h"
#include "social/Ranking.h"
#include "social/WndCommunityWindow.h"
#include "social/WndMail.h"
#include "social/WndRanking.h"
#include "support/WindowProbe.h"

namespace {

using umbtest::Body;

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_social";
    std::filesystem::create_directories(shots);
    return shots;
}

// The bodies the game server received of that code, in hex, in order.
std::vector<std::string> Bodies(umbtest::LocalServers& servers, const std::string& code) {
    std::vector<std::string> bodies;
    for (const std::string& line : servers.RequestLog())
        if (line.rfind("game " + code + " ", 0) == 0) {
            const size_t hex = line.rfind("hex ");
            bodies.push_back(hex == std::string::npos ? "" : line.substr(hex + 4));
        }
    return bodies;
}

bool CountIs(umbtest::LocalServers& servers, const std::string& code, size_t n) {
    return Bodies(servers, code).size() == n;
}

TEST(HostSocial, TheMailboxTakesAttachmentsAndTheCommunityAndRankingWindowsList) {
    roadtest::Road road("scripts/roads/mailbox.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        umbtest::LocalServers& servers = *road.servers;
        // The flags after the entry (boxes 1 and 2) lit the mail notice.
        CWndSubMenu* bar = CWndSubMenu::GetInstance();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->GetMailBits().GetAt(1));
        EXPECT_TRUE(bar->GetMailBits().GetAt(2));
        ASSERT_NE(CGameNoticeMng::GetInstance(), nullptr);
        EXPECT_EQ(CGameNoticeMng::GetInstance()->GetGameNoticeType(13), GAME_NOTICE_ON);

        // The menu bar's mail button opened the mailbox, which asked for the general box.
        CWndMail* window = CWndMail::GetInstance();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabMailGeneral* page = CTabMailGeneral::GetInstance();
            return page && page->GetRows().size() == 2;
        }));
        EXPECT_EQ(Bodies(servers, "1536"), std::vector<std::string>{"01"});
        CTabMail* general = CTabMailGeneral::GetInstance();
        EXPECT_EQ(umbtest::LabelControlText(general->GetRows()[0], CPanelMail::kFirstText), "출석 보상");
        EXPECT_EQ(umbtest::LabelControlText(general->GetRows()[1], CPanelMail::kSecondText), "Lea");
        roadtest::Frames(host, 10);
        EXPECT_TRUE(host.screenshot(Shots() + "/mailbox_general.png"));

        // Take all: both ids, the answer, the general box again with its attachments gone.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabMailGeneral 1043\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return CountIs(servers, "1536", 2); }));
        EXPECT_EQ(Bodies(servers, "1537"), std::vector<std::string>{"02"
                                                                    "0500000000000000"
                                                                    "0600000000000000"});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabMailGeneral* page = CTabMailGeneral::GetInstance();
            return page && page->GetRows().size() == 2 &&
                   !umbtest::NodeVisible(page->GetRows()[0], CPanelMail::kSlots[0]);
        }));
        EXPECT_TRUE(umbtest::ButtonEnabled(general, CTabMail::kTakeAll));

        // The guild box.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMail 1690\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabMailGuild* page = CTabMailGuild::GetInstance();
            return page && page->GetRows().size() == 1;
        }));
        EXPECT_EQ(Bodies(servers, "1536"), (std::vector<std::string>{"01", "01", "02"}));
        roadtest::Frames(host, 10);
        EXPECT_TRUE(host.screenshot(Shots() + "/mailbox_guild.png"));
        window->Delete();
        roadtest::Frames(host, 2);

        // The friends' update opens the community window with the friends in their stored order.
        servers.PushGame({{2902, Body().u16(0)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CTabCommunityFriend::GetInstance() != nullptr; }));
        CTabCommunityFriend* friends = CTabCommunityFriend::GetInstance();
        ASSERT_EQ(friends->GetRows().size(), 2u);
        EXPECT_EQ(friends->GetRows()[0]->GetName(), "Cy");
        EXPECT_EQ(friends->GetRows()[1]->GetName(), "Ann");
        EXPECT_EQ(umbtest::LabelControlText(friends, CTabCommunityFriend::kCount), "2 / 2");
        roadtest::Frames(host, 10);
        EXPECT_TRUE(host.screenshot(Shots() + "/community_friends.png"));
        CWndCommunityWindow::GetInstance()->Delete();
        roadtest::Frames(host, 2);

        // The ranking window, opened as the ranking selection window opens it.
        auto* ranking = dynamic_cast<CWndRanking*>(OPEN_UIFRAME("CWndRanking", 0, true, true));
        ASSERT_NE(ranking, nullptr);
        ranking->SetRankingInfo(0);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return ranking->GetListed().size() == 3; }));
        EXPECT_EQ(Bodies(servers, "2768"), std::vector<std::string>{"00000000"
                                                                    "0c"
                                                                    "00"});
        std::vector<int> ranks;
        for (const CRankingInfo& row : ranking->GetListed()) ranks.push_back(row.m_nRank);
        EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(ranking->GetListed()[0].m_strName, "Ann");
        roadtest::Frames(host, 10);
        EXPECT_TRUE(host.screenshot(Shots() + "/ranking_character.png"));
        ranking->Delete();
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
