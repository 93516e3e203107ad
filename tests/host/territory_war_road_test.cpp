// The territory war and the siege on the host against the local servers, for the leader of the guild
// "Owls" (id 30): the war's start and the admitted guilds bring up the field alarm's territory-war
// button; the application's success asks for the guild's applications; the war macro goes unscrambled
// and the siege macro scrambled; the siege state takes the text for no defending guild; medals addressed
// to the player raise a green badge and a chat line, addressed to nothing they keep only the weekly
// points; the application goes out and its success asks for the guild's applications; a zone joined asks
// for the siege's reward mail only while the guild defends, and only a changed answer moves the daily
// reward. Each step is judged on what the game server received.
#include "road_fixture.h"

#include <filesystem>
#include <fstream>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "effects/HitEffect.h"
#include "menus/WndAlramField.h"
#include "pvp/NetMsgAgitWar.h"
#include "pvp/NetMsgSiege.h"
#include "pvp/TierPoint.h"
#include "social/ChatManager.h"
#include "support/ImageFixtures.h"
#include "support/RoadPackets.h"
#include "support/WorldRecords.h"
#include "ui/ButtonControl.h"
#include "world/HitDisplay.h"
#include "world/NetMsgMovePosition.h"
#include "world/Siege.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;

CButtonControl* WarButton() {
    CWndAlramField* alarms = CWndAlramField::GetInstance();
    return alarms ? alarms->GetAgitWarBtn() : nullptr;
}

} // namespace

TEST(TerritoryWarRoad, TheWarButtonTheWarRequestsAndTheSiegeState) {
    // The leader's guild has its daily siege reward waiting: every reward mail answer says not received.
    roadtest::Road road("scripts/roads/guild.play",
                        [](umbtest::Scenario& scenario) { scenario.siegeRewardReceived = false; });
    const std::string shots = ::testing::TempDir() + "territory-war";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        umbtest::LocalServers& servers = *road.servers;
        // The button's picture, as the game's data would hold it: its state cells side by side.
        {
            const std::string picture = MakePathWithDir(PrefixPath::gui, CWndAlramField::kAgitWarImage);
            std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
            std::ofstream png(picture, std::ios::binary);
            png << umbtest::encodePng(std::vector<uint8_t>(384 * 48 * 4, 220), 384, 48, true);
        }
        // The war starts; the guild is not admitted yet.
        servers.PushGame({{2962, Body().u8(3)}});
        roadtest::Frames(host, 10);
        EXPECT_EQ(WarButton(), nullptr);
        // The admitted guilds list the player's guild third.
        servers.PushGame({{2970, Body().u16(4).u64(11).u64(12).u64(30).u64(13)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return WarButton() != nullptr; }));
        roadtest::Frames(host, 21);
        EXPECT_TRUE(umbhost::ShowsOnScreen(WarButton()));
        EXPECT_GT(WarButton()->getContentSize().width, 0) << "its picture found";
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/war-button.png")); }

        // The application for territory 1 goes out; the server takes it, and its success asks for the
        // guild's applications.
        CNetMsgAgitWar::GetInstance()->SendAgitWarApply(1, 2);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GameReceived(2982); }));
        EXPECT_EQ(servers.GamePackets(2963)[0].body, (Bytes{0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}));
        EXPECT_EQ(servers.GamePackets(2982)[0].body, Bytes{});

        // The war macro crosses plain (05 00 a3 0b 03), the siege macro scrambled.
        CNetMsgAgitWar::GetInstance()->SendAgitWarChatMacro(3);
        CNetMsgSiege::GetInstance()->SendSiegeChatMacro(2);
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [&] { return servers.GameReceived(2979) && servers.GameReceived(1402); }));
        EXPECT_EQ(servers.GamePackets(2979)[0].body, Bytes{0x03});
        EXPECT_FALSE(servers.GamePackets(2979)[0].scrambled);
        EXPECT_EQ(servers.GamePackets(1402)[0].body, Bytes{0x02});
        EXPECT_TRUE(servers.GamePackets(1402)[0].scrambled);
        bool logged = false;
        for (const std::string& line : servers.RequestLog()) logged = logged || line == "game 2979 1 hex 03";
        EXPECT_TRUE(logged) << "the server logs the plain macro's body";

        // No guild holds the castle.
        servers.PushGame({{1391, Body().str("")}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return !g_SiegeManager.m_strDefenceGuildName.empty(); }));
        EXPECT_EQ(g_SiegeManager.m_strDefenceGuildName, LocalText("수성길드없음"));

        // Medals addressed to the player in a zone packet: the balance rises, with a chat line and a badge.
        const uint64_t medals = CWallet::GetInstance()->GetTierValue();
        servers.PushGame({{264, umbtest::ZonePacketBody(
                                    {{3073, true, 0, Body().u32(static_cast<uint32_t>(medals) + 900).u32(46)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CTierPoint::GetInstance()->GetWeekPoint() == 46; }));
        EXPECT_EQ(CWallet::GetInstance()->GetTierValue(), medals + 900);
        bool line = false;
        if (const ChatList* list = CChatManager::GetInstance()->GetChatList(CHAT_SYSTEM))
            for (const CHAT_ITEM& item : *list)
                line = line || item.strText == LocalText("%s 계급 훈장을 획득하였습니다.", "900");
        EXPECT_TRUE(line) << "the medal line in the chat";
        bool badge = false;
        for (const HitElem* e : CHitEffect::GetInstance()->GetElems())
            badge = badge || (e->m_use && e->m_type == CHitEffect::BADGE && e->m_value == 900 &&
                              e->m_color == CHitDisplay::HITCOLOR_GREEN);
        EXPECT_TRUE(badge) << "the green badge over the player";
        roadtest::Frames(host, 5);
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/medal-badge.png")); }

        // The same message addressed to nothing keeps only the weekly points.
        servers.PushGame({{3073, Body().u32(static_cast<uint32_t>(medals) + 5000).u32(47)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CTierPoint::GetInstance()->GetWeekPoint() == 47; }));
        EXPECT_EQ(CWallet::GetInstance()->GetTierValue(), medals + 900);

        // The war ends: the button goes.
        servers.PushGame({{2962, Body().u8(4)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return WarButton() == nullptr; }));

        // A zone joined asks for the siege's reward mail only while the leader's guild defends (side 1).
        // An instant move into the field, done when the client tells the server it entered (325).
        const auto moveTo = [&](size_t moves) {
            CNetMsgMovePosition::GetInstance()->SendInstantMoveToZone(1, false, true);
            const bool entered =
                roadtest::FramesUntil(host, [&] { return servers.GamePackets(325).size() == moves + 1; });
            roadtest::Frames(host, 10);
            return entered;
        };
        ASSERT_TRUE(moveTo(1));
        EXPECT_FALSE(servers.GameReceived(1405)) << "no siege side yet";
        servers.PushGame({{264, umbtest::ZonePacketBody({{1384, true, 0, Body().u8(1)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CUser2D::GetActiveUser()->GetSiegeType() == 1; }));
        EXPECT_FALSE(g_SiegeManager.m_bRewardMailBadge);
        ASSERT_TRUE(moveTo(2));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GamePackets(1405).size() == 1; }));
        EXPECT_EQ(servers.GamePackets(1405)[0].body, Bytes{});
        // The first "not received" answer raises the daily reward; the same answer again leaves it.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return g_SiegeManager.m_bRewardMailBadge; }));
        ASSERT_TRUE(moveTo(3));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GamePackets(1405).size() == 2; }));
        roadtest::Frames(host, 10);
        EXPECT_TRUE(g_SiegeManager.m_bRewardMailBadge);
    });
    ASSERT_TRUE(road.Walk());
}
