// The player's quests in the host against the local servers: the login record's quests fill the
// model, the tracker lists the held quest with its kill progress, the server's status messages move
// the counters and turn the row green, and a tapped row asks the server the way.
#include "road_fixture.h"
#include "item_packets.h"

#include <filesystem>

#include "data/PropQuest.h"
#include "quest/DailyMission.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestTracePanel.h"
#include "support/SampleMovers.h"
#include "world/User2D.h"

namespace {

using itempackets::ToPlayer;

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_world_quests";
    std::filesystem::create_directories(shots);
    return shots;
}

// 829: SHORT category, BYTE index, BYTE status, 4 x WORD counters, BYTE.
umbtest::Bytes Status(uint8_t status, uint16_t kills) {
    return {0x01, 0x00, 0x02, status, static_cast<uint8_t>(kills), static_cast<uint8_t>(kills >> 8), 0, 0, 0, 0, 0, 0, 0};
}

const CQuestTracePanel* WolvesRow() {
    CQuestHUD* hud = CQuestHUD::GetInstance();
    if (!hud) return nullptr;
    for (const CQuestTracePanel* row : hud->GetQuestRows())
        if (row->GetQuestId() == QuestId(1, 2)) return row;
    return nullptr;
}

} // namespace

TEST(WorldQuests, TheHeldQuestIsTrackedItsKillsCountAndItsRowTurnsGreenThenAsksTheWay) {
    roadtest::Road road("scripts/roads/quests.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
        CQuestManager* quests = CQuestManager::GetInstance();
        EXPECT_EQ(quests->GetStatus(1, 2), 1) << "the login record's quest";
        EXPECT_EQ(quests->GetStatus(2, 5), 3) << "the login record's done flag";
        ASSERT_NE(CDailyMission::GetInstance()->GetDailyMissionAt(1), nullptr);
        EXPECT_EQ(CDailyMission::GetInstance()->GetDailyMissionAt(1)->progress, 2);

        // The sample's wolves quest asks for five of the field's wolves; it is handed in where it is
        // walked to.
        CPropQuest* table = CPropQuest::GetInstance();
        table->SetFileName("configure/quest.dat");
        ASSERT_TRUE(table->Load()) << "the sample's quest table";
        PROPQUEST* record = table->GetQuest(1, 2);
        ASSERT_NE(record, nullptr);
        record->packKillTargets.Clear();
        record->packKillTargets.Add(umbtest::kSampleSlime + 1, 5);
        record->SetFlag(QUESTFLAG_REMOTE_END, false);

        CQuestHUD* hud = CQuestHUD::GetInstance();
        ASSERT_NE(hud, nullptr);
        hud->UpdateStatus(nullptr, nullptr);
        const CQuestTracePanel* row = WolvesRow();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->GetLines().size(), 2u);
        EXPECT_EQ(row->GetLines()[0], "[메인] Wolves");
        EXPECT_EQ(row->GetLines()[1], "3 / 5  Wolf");

        road.servers->PushGame({ToPlayer(829, Status(1, 4))});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return WolvesRow() && WolvesRow()->GetLines()[1] == "4 / 5  Wolf"; }));
        road.servers->PushGame({ToPlayer(829, Status(2, 5))});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return WolvesRow() && WolvesRow()->IsCompleteShown(); }));
        EXPECT_TRUE(quests->IsSucceed(1, 2));
        EXPECT_EQ(WolvesRow()->GetLines()[1], "5 / 5  Wolf");
        host.frames(5, 1.0f / 30);
        if (drawn) EXPECT_TRUE(host.screenshot(Shots() + "/quest_tracker.png"));

        // The tapped row of a quest to hand in asks the way to its end (344, mode 2).
        const_cast<CQuestTracePanel*>(WolvesRow())->SetSelectNav(true);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(344); }));
        const std::vector<umbtest::NetPacket> asked = road.servers->GamePackets(344);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().body, (umbtest::Bytes{0x01, 0x00, 0x02, 0x00, 0x02}));

        // Accepting the first quest: the server's 566 adds it and the tracker lists a second row.
        CNetMsgQuest::GetInstance()->SendQuestCommand(1, false, 1, 1);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return quests->IsActivity(1, 1); }));
        EXPECT_EQ(CQuestHUD::GetInstance()->GetQuestRows().size(), 2u);
        // A local quest accepted (1552) arrives as its entry (1555); a daily quest accepted (3088) as its
        // running slot (3092).
        CNetMsgQuest::GetInstance()->SendLocalQuestAccept(1);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CLocalQuest::GetInstance()->GetLocalQuestInfo(1) != nullptr; }));
        EXPECT_EQ(CLocalQuest::GetInstance()->GetLocalQuestInfo(1)->state, 1);
        CNetMsgQuest::GetInstance()->SendDailyQuestActivity(1);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CDailyQuest::GetInstance()->GetDailyQuestInfo(1) != nullptr; }));
        EXPECT_EQ(CDailyQuest::GetInstance()->GetDailyQuestInfo(1)->state, 2);
        table->Clear();
    });
    ASSERT_TRUE(road.Walk());
}
