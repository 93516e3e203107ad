// The territory war and the siege on the host against the local servers, for the leader of the guild
// "Owls" (id 30): the war's start and the admitted guilds bring up the field alarm's territory-war
// button; the application's success asks for the guild's applications; the war macro goes unscrambled
// and the siege macro scrambled; the siege state takes the text for no defending guild; medals addressed
// to the player raise a green badge and a chat line, addressed to nothing they keep only the weekly
// points. Each step is judged on what the game server received.
#include "road_fixture.h"

#include <filesystem>
#include <fstream>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "hud/menus/WndAlramField.h"
#include "pvp/NetMsgAgitWar.h"
#include "pvp/NetMsgSiege.h"
#include "pvp/TierPoint.h"
#include "support/ImageFixtures.h"
#include "support/RoadPackets.h"
#include "ui/ButtonControl.h"
#include "world/Siege.h"
#include "world/Wallet.h"
#include "render/effects/HitEffect.h"
#include "social/ChatManager.h"
#include "support/WorldRecords.h"
#include "world/HitDisplay.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;

CButtonControl* WarButton() {
    CWndAlramField* alarms = CWndAlramField::GetInstance();
    return alarms ? alarms->GetAgitWarBtn() : nullptr;
}

} // namespace

TEST(TerritoryWarRoad, TheWarButtonTheWarRequestsAndTheSiegeState) {
    roadtest::Road road("scripts/roads/guild.play");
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
        if (drawn) EXPECT_TRUE(host.screenshot(shots + "/war-button.png"));

        // The application's success asks for the guild's applications.
        servers.PushGame({{2963, Body().i32(0).i32(0).u64(30).i32(1).str("Owls").i32(1).i32(2).i32(3).i32(4)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GameReceived(2982); }));
        EXPECT_EQ(servers.GamePackets(2982)[0].body, Bytes{});

        // The war macro crosses plain (05 00 a3 0b 03), the siege macro scrambled.
        CNetMsgAgitWar::GetInstance()->SendAgitWarChatMacro(3);
        CNetMsgSiege::GetInstance()->SendSiegeChatMacro(2);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GameReceived(2979) && servers.GameReceived(1402); }));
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
        servers.PushGame({{264, umbtest::ZonePacketBody({{3073, true, 0, Body().u32(static_cast<uint32_t>(medals) + 900).u32(46)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CTierPoint::GetInstance()->GetWeekPoint() == 46; }));
        EXPECT_EQ(CWallet::GetInstance()->GetTierValue(), medals + 900);
        bool line = false;
        if (const ChatList* list = CChatManager::GetInstance()->GetChatList(CHAT_SYSTEM))
            for (const CHAT_ITEM& item : *list) line = line || item.strText == LocalText("%s 계급 훈장을 획득하였습니다.", "900");
        EXPECT_TRUE(line) << "the medal line in the chat";
        bool badge = false;
        for (const HitElem* e : CHitEffect::GetInstance()->GetElems())
            badge = badge || (e->m_use && e->m_type == CHitEffect::BADGE && e->m_value == 900 && e->m_color == CHitDisplay::HITCOLOR_GREEN);
        EXPECT_TRUE(badge) << "the green badge over the player";
        roadtest::Frames(host, 5);
        if (drawn) EXPECT_TRUE(host.screenshot(shots + "/medal-badge.png"));

        // The same message addressed to nothing keeps only the weekly points.
        servers.PushGame({{3073, Body().u32(static_cast<uint32_t>(medals) + 5000).u32(47)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CTierPoint::GetInstance()->GetWeekPoint() == 47; }));
        EXPECT_EQ(CWallet::GetInstance()->GetTierValue(), medals + 900);

        // The war ends: the button goes.
        servers.PushGame({{2962, Body().u8(4)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return WarButton() == nullptr; }));
    });
    ASSERT_TRUE(road.Walk());
}
