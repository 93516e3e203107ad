// A guild member's life in the field, in the host against the local servers: the login record's guild
// block puts the guild name over the player's head and leaves the bags to read on; the game server's
// guild chat, a member logging in, the guild's level-up and a war declaration reach the chat box and the
// message box; the player's leaving takes the guild name away.
#include "road_fixture.h"

#include <cstdlib>
#include <string>

#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/CharacterInven.h"
#include "social/UIChat.h"
#include "support/RoadPackets.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

namespace {

constexpr uint64_t kGuild = 30;
constexpr uint64_t kBo = umbtest::kGuildMemberIds + 1;

// The chat box row that shows that text, or null.
UIChatItem* RowShowing(const std::string& text) {
    CUIChat* box = CUIChat::GetInstance();
    if (!box) return nullptr;
    for (UIChatItem* row : box->GetRows())
        if (row->m_strShown.find(text) != std::string::npos) return row;
    return nullptr;
}

plat::core::Color3B RowColour(UIChatItem* row) {
    for (plat::scene::Node* child : row->getChildren())
        for (plat::scene::Node* inner : child->getChildren())
            if (auto* label = dynamic_cast<CLabel*>(inner)) return label->getColor();
    return plat::core::Color3B(0, 0, 0);
}

std::string BoxText() {
    return CWndAlert::GetInstance() ? CWndAlert::GetInstance()->GetText() : std::string();
}

TEST(WorldGuild, AMembersGuildShowsOverItsHeadInChatAndBoxesUntilItLeaves) {
    roadtest::Road road("scripts/roads/guild-life.play");
    const char* keep = std::getenv("UMB_GUILD_SHOTS");
    umbtest::TempDir shots;
    const std::string folder = keep ? keep : shots.path();
    road.AfterEnd([&road, &folder](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        // The guild block: three members, Ann leading; the name over the player's head.
        const CGuild* guild = CGuild::GetInstance();
        ASSERT_EQ(guild->GetMembers().size(), 3u);
        ASSERT_NE(guild->GetLeader(), nullptr);
        EXPECT_EQ(guild->GetLeader()->m_strName, "Ann");
        EXPECT_EQ(player->GetGuildAuthority(), 1);
        ASSERT_NE(player->GetGuildLabel(), nullptr);
        EXPECT_EQ(player->GetGuildLabel()->getString(), "Owls");
        EXPECT_TRUE(player->GetGuildLabel()->isVisible());
        // The server's guild state after the entry: today's attendance is made.
        EXPECT_TRUE(roadtest::FramesUntil(host, [] { return !CGuildManager::GetInstance()->IsCheckAttend(); }));
        EXPECT_EQ(CGuildManager::GetInstance()->GetUseDonateItemCnt(), 2);
        // The elder's greeting balloon stands over the player's head for a while.
        roadtest::PassTime(host, 10);
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/guild_label.png")); }

        // The record read on past the guild: the bag window lists the potions.
        ASSERT_TRUE(
            roadtest::PlayLines(host, "tap CCharacterStatusBar 76\nwait window CWndCharacterInven\nframes 10\n"));
        CTabCharacterEquip* bag = CTabCharacterEquip::GetInstance();
        ASSERT_NE(bag, nullptr);
        ASSERT_NE(bag->GetGrid(), nullptr);
        bool potions = false;
        for (const auto& slot : bag->GetGrid()->GetBagMap()) {
            const CItem* item = slot.second;
            potions = potions || (item && item->GetIndex() == 804 && item->GetItemNum() == 5);
        }
        EXPECT_TRUE(potions) << "the bag lists the five potions";
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/guild_bag.png")); }
        CRootLayer::GetInstance()->DeleteFrame("CWndCharacterInven");
        roadtest::Frames(host, 5);

        CUIChat* box = CUIChat::GetInstance();
        ASSERT_NE(box, nullptr);
        box->Unfold();
        // Bo says hi on the guild channel, then logs in; the guild rises a level.
        road.servers->PushGame({{1108, umbtest::Body().str("Bo").u64(kBo).str("hi")},
                                {1098, umbtest::Body().u64(kBo).b(true)},
                                {2070, umbtest::Body().u64(kGuild).i16(2).u32(500)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return RowShowing("[길드]Bo : hi") != nullptr; }));
        UIChatItem* chat = RowShowing("[길드]Bo : hi");
        EXPECT_EQ(chat->m_strShown, "[길드]Bo : hi");
        EXPECT_EQ(RowColour(chat), plat::core::Color3B(234, 190, 255)) << "the guild colour";
        roadtest::Frames(host, 20);
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/guild_chat.png")); }
        // The system channel (as the box's channel list selects it) holds the login line and the
        // level-up notice's copy.
        box->SetChatItems(CHAT_SYSTEM);
        EXPECT_TRUE(roadtest::FramesUntil(
            host, [] { return RowShowing("Bo님이 접속하셨습니다.") && RowShowing("길드레벨이 상승하였습니다."); }))
            << [box] {
                   std::string shown;
                   for (UIChatItem* row : box->GetRows()) shown += row->m_strShown + " | ";
                   return shown;
               }();
        roadtest::Frames(host, 20);
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/guild_system.png")); }
        box->SetChatItems(CHAT_WORLD);
        EXPECT_TRUE(CGuildManager::GetInstance()->GetMember(kBo)->m_bOnline);
        EXPECT_EQ(guild->m_nLevel, 2);

        // The Hawks declare war: the box says so.
        road.servers->PushGame(
            {{2105, umbtest::Body().u64(kGuild).u64(0x90).u64(0x90).str("Hawks").i64(259200).b(false)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            return BoxText().find("Hawks 길드와 전쟁이") != std::string::npos;
        })) << BoxText();
        EXPECT_TRUE(guild->IsWarGuild(0x90));
        roadtest::Frames(host, 10);
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/guild_war.png")); }
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1484\nwait closed CWndAlert\n"));

        // The player leaves the guild: the box tells it and the name goes from over the head.
        road.servers->PushGame({{1090, umbtest::Body().u64(kGuild).u64(player->GetUserId()).b(false)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return BoxText() == "길드에서 탈퇴했습니다."; })) << BoxText();
        EXPECT_EQ(player->GetGuildLabel(), nullptr);
        EXPECT_EQ(player->GetGuildId(), 0u);
        EXPECT_FALSE(CGuildManager::GetInstance()->IsHaveGuild());
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1484\nwait closed CWndAlert\nframes 10\n"));
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/guild_left.png")); }
    });
    ASSERT_TRUE(road.Walk(325));
}

} // namespace
