// The guild quest alarm over the quests the player may begin, and the siege reward tests over the
// player's rank, the guild's territory, the siege's status and the reward item in the bags.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropQuest.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "hud/CharacterStatusBar.h"
#include "quest/QuestManager.h"
#include "support/QuestTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/Siege.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

constexpr uint64_t kSelf = 0x5E1F;
constexpr int kGuildCategory = 20;

// A guild block of guild 0x77 with the player as its only member at that rank, holding its territory
// or not (the block's layout, every other field zero or empty).
bool ReadGuild(int rank, bool territory) {
    Body body;
    body.u64(0x77).str("Owls").str("").u16(2).u32(0).u16(3).u32(0).str("");
    body.u16(0).u16(0).u16(0).u16(0).u32(0).u32(0).u8(territory ? CGuild::kTerritoryOwn : 0).u32(0).u32(0).u32(0);
    body.u64(0).u64(0).str("").b(false).i64(0).u8(0).u16(0).str("").b(false).b(false);
    body.u32(0).i64(0).u32(0).b(false);
    body.u16(0).b(false).u16(0);
    body.u8(0).b(false).u8(0);
    body.u16(1);
    body.u64(kSelf).str("Ann").u16(30).u8(2).b(true).u8(static_cast<unsigned>(rank)).u16(4).u32(0).u32(7);
    body.b(rank == CGuild::kRankLeader).u32(3).b(false).u8(1).u8(2).u8(3).u32(60).i32(1500);
    std::vector<uint8_t> bytes(body);
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CGuild* guild = CGuild::GetInstance();
    guild->ClearGuild();
    const bool read = guild->SerializeClient(ar, kSelf);
    CGuildManager::GetInstance()->CreateGuild(guild, nullptr);
    return read;
}

class GuildAlarms : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        CGuildManager::GetInstance()->Clear();
        m_self.SetUserId(kSelf);
        m_self.SetLevel(30);
        m_self.ApplyActiveObj();
        g_SiegeManager = CSiegeManager();
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CGuildManager::GetInstance()->Clear();
        CGuild::GetInstance()->ClearGuild();
        CQuestManager::DestroyInstance();
        CPropQuest::DestroyInstance();
        CContentsOpenMgr::DestroyInstance();
        g_SiegeManager = CSiegeManager();
    }
    TempDir m_dir;
    CUser2D m_self;
};

TEST_F(GuildAlarms, TheQuestAlarmLightsForAGuildQuestThePlayerMayBeginAndHasNotTaken) {
    // Guild category 20: quest 1 for everyone, quest 2 only in the quest model's test mode.
    QuestFileSpec file;
    QuestCategorySpec guildQuests;
    guildQuests.slot = guildQuests.number = kGuildCategory, guildQuests.kind = QUEST_KIND_GUILD;
    for (uint8_t index : {1, 2}) {
        QuestRecordSpec quest;
        quest.index = index, quest.minLevel = 1, quest.flagBits = 0;
        guildQuests.quests.push_back(quest);
    }
    file.categories = {guildQuests};
    m_dir.write("configure/quest.dat", BuildQuestFile(file));
    CPropQuest* table = CPropQuest::GetInstance();
    table->SetFileName("configure/quest.dat");
    ASSERT_TRUE(table->Load());
    ASSERT_NE(table->GetQuestCategory(kGuildCategory), nullptr);
    ASSERT_NE(table->GetQuest(kGuildCategory, 2), nullptr);
    table->GetQuest(kGuildCategory, 2)->SetFlag(QUESTFLAG_TEST, true);

    CGuildManager* manager = CGuildManager::GetInstance();
    // Without a guild nothing changes and the answer is false.
    manager->m_bGuildQuestAlarm = true;
    EXPECT_FALSE(manager->SetAlarmGuildQuest());
    EXPECT_TRUE(manager->IsShowAlarmGuildQuest()) << "left as it was";
    ASSERT_TRUE(ReadGuild(1, false));
    CGuild::GetInstance()->m_nLevel = 2;
    // Nor without a level record for the guild's level.
    manager->m_vecGuildLevel = {PropGuildLevel{1}};
    EXPECT_FALSE(manager->SetAlarmGuildQuest());
    EXPECT_TRUE(manager->IsShowAlarmGuildQuest());
    manager->m_vecGuildLevel = {PropGuildLevel{1}, PropGuildLevel{2}};

    struct Case {
        const char* what;
        std::vector<int> taken;
        bool testMode;
        bool lit;
    };
    const Case cases[] = {
        {"quest 1 may begin", {}, false, true},
        {"quest 1 taken, quest 2 is test-only", {1}, false, false},
        {"quest 1 taken, test mode on", {1}, true, true},
        {"both taken", {1, 2}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuestManager::DestroyInstance();
        CQuestManager* quests = CQuestManager::GetInstance();
        quests->SetTestEnabled(c.testMode);
        for (int index : c.taken) quests->AddQuest(kGuildCategory, index);
        EXPECT_EQ(manager->SetAlarmGuildQuest(), c.lit);
        EXPECT_EQ(manager->IsShowAlarmGuildQuest(), c.lit);
    }
}

// The player's territory flag is the guild block's territory byte as it was read; the siege side
// message may set it to another side (3) later, and the rewards follow the player's flag.
TEST_F(GuildAlarms, SiegeRewardsFollowTheRankThePlayersTerritoryFlagTheSiegeAndTheRewardItem) {
    struct Case {
        const char* what;
        int rank;       // -1: no guild
        bool territory; // the guild holds the territory
        int playerSide; // -1: the flag as the guild block set it
        int siegeStatus;
        bool daily; // the siege's daily-reward flag
        bool takes, item, dailyReward;
    };
    const Case cases[] = {
        {"a member of the holding guild", 1, true, -1, 1, true, true, false, false},
        {"the holding guild's leader", 9, true, -1, 1, true, true, true, true},
        {"the leader, no daily reward due", 9, true, -1, 1, false, true, true, false},
        {"the leader while the siege is closed", 9, true, -1, 3, true, false, false, true},
        {"the leader of a guild without the territory", 9, false, -1, 1, true, false, false, false},
        {"the holding guild's leader on the attacking side", 9, true, 3, 1, true, false, false, false},
        {"a new member", 0, true, -1, 1, true, false, false, false},
        {"no guild", -1, false, -1, 1, true, false, false, false},
    };
    CGuildManager* manager = CGuildManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGuildManager::GetInstance()->Clear();
        CGuild::GetInstance()->ClearGuild();
        m_self.DestroyGuild();
        if (c.rank >= 0) {
            ASSERT_TRUE(ReadGuild(c.rank, c.territory));
            EXPECT_EQ(m_self.GetSiegeType(), c.territory ? CGuild::kTerritoryOwn : 0) << "the block's byte";
        }
        if (c.playerSide >= 0) m_self.SetSiegeType(c.playerSide);
        g_SiegeManager.m_nStatus = c.siegeStatus;
        g_SiegeManager.m_bRewardMailBadge = c.daily;
        EXPECT_EQ(manager->IsReciveSiegeReward(), c.takes);
        EXPECT_EQ(manager->IsCanGetSiegeRewardItem(), c.item);
        EXPECT_EQ(manager->IsCanGetSiegeDailyReward(), c.dailyReward);
    }
}

TEST_F(GuildAlarms, TheStatusBarCountsTheGuildsNoticesOnceTheGuildContentIsOpen) {
    ASSERT_TRUE(ReadGuild(1, false));
    CGuildManager* manager = CGuildManager::GetInstance();
    manager->m_bGuildQuestAlarm = true;
    manager->m_nWaitingCount = 2;
    manager->m_nLevelUpReward = ~0u; // every level's reward taken
    const auto openFrom = [this](int level) {
        std::vector<ContentsOpenRecord> contents(1);
        contents[0].index = 8, contents[0].openLevel = level;
        m_dir.write("configure/propcontentsopen.dat", BuildContentsOpenFile(contents));
        CContentsOpenMgr::DestroyInstance();
        CContentsOpenMgr* open = CContentsOpenMgr::GetInstance();
        open->SetFileName("configure/propcontentsopen.dat");
        return open->Load();
    };
    // The guild content opens at level 40; the player is 30.
    ASSERT_TRUE(openFrom(40));
    EXPECT_EQ(CCharacterStatusBar::GetGuildAlarmCount(), 0);
    ASSERT_TRUE(openFrom(1));
    EXPECT_EQ(CCharacterStatusBar::GetGuildAlarmCount(), 2) << "the quest alarm and the waiters";
    // Yesterday attended, today's attendance reward not taken.
    CGuild::GetInstance()->m_bPrevAttend = true;
    EXPECT_EQ(manager->GetRewardFlag(), 2);
    EXPECT_EQ(CCharacterStatusBar::GetGuildAlarmCount(), 3);
    // Leaving the guild counts nothing.
    manager->Clear();
    CGuild::GetInstance()->ClearGuild();
    EXPECT_EQ(CCharacterStatusBar::GetGuildAlarmCount(), 0);
}

} // namespace
