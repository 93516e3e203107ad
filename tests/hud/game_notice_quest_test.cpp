// The notice badges that read the quest model: today's daily missions (a reward to claim, a mission
// not started whose content is open), the daily quests under the day's maximum, the promotion quest
// that may begin and the race missions the player's tier reaches. Each is fed the model's own records
// (the bodies written here from their layout) and judged on the state the manager keeps.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/ResourcePath.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropDailyMission.h"
#include "data/PropDailyQuest.h"
#include "data/PropQuest.h"
#include "features/PropRaceMission.h"
#include "maps/GameNoticeMng.h"
#include "messages/NetGameHooks.h"
#include "platform/core/clock.h"
#include "quest/DailyMission.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/QuestManager.h"
#include "support/FeatureTableWriter.h"
#include "support/QuestTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// Contents 9 (daily missions) and 12 (race missions) open from level 20; content 5 is open to all,
// content 6 is not yet released.
constexpr int kOpenLevel = 20;

class QuestNotices : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        SetResourcePath(m_dir.path().c_str());
        std::vector<ContentsOpenRecord> contents(4);
        contents[0].index = 9, contents[0].openLevel = kOpenLevel;
        contents[1].index = 12, contents[1].openLevel = kOpenLevel;
        contents[2].index = 5;
        contents[3].index = 6, contents[3].available = false;
        Load(CContentsOpenMgr::GetInstance(), "configure/propcontentsopen.dat", BuildContentsOpenFile(contents));
        m_user.SetLevel(30);
        m_user.SetRace(1);
        m_user.ApplyActiveObj();
        m_pNotices = CGameNoticeMng::GetInstance();
        ASSERT_NE(m_pNotices, nullptr);
        m_pNotices->Init();
    }
    void TearDown() override {
        CGameNoticeMng::DestroyInstance();
        CDailyMission::DestroyInstance();
        CDailyQuest::DestroyInstance();
        CRaceMission::DestroyInstance();
        CQuestManager::DestroyInstance();
        CPropDailyMission::DestroyInstance();
        CPropDailyQuest::DestroyInstance();
        CPropRaceMission::DestroyInstance();
        CPropQuest::DestroyInstance();
        CContentsOpenMgr::DestroyInstance();
        CObj2D::ClearActiveObj();
    }
    template <class Table> void Load(Table* table, const std::string& name, const std::string& bytes) {
        m_dir.write(name, bytes);
        table->SetFileName(name.c_str());
        ASSERT_TRUE(table->Load()) << name;
    }
    // The day's mission list: WORD n, n x (WORD id, WORD progress, BYTE state).
    static void DeliverMissions(const std::vector<std::pair<int, int>>& missions) {
        Body body;
        body.u16(static_cast<uint16_t>(missions.size()));
        for (const auto& [id, state] : missions)
            body.u16(static_cast<uint16_t>(id)).u16(0).u8(static_cast<unsigned>(state));
        BodyReader in(body);
        CDailyMission::GetInstance()->SerializeClient(in.ar);
    }
    // The daily-quest record: BYTE renewals used, BYTE completed today, 4 slots (WORD id, BYTE state,
    // INT count, INT64 end time, INT level), DWORD flags.
    static void DeliverDailyQuests(int completed, const std::vector<std::pair<int, uint64_t>>& slots) {
        Body body;
        body.u8(0).u8(static_cast<unsigned>(completed));
        for (size_t n = 0; n < 4; ++n) {
            const auto [state, end] = n < slots.size() ? slots[n] : std::pair<int, uint64_t>{0, 0};
            body.u16(static_cast<uint16_t>(state ? 7 + n : 0)).u8(static_cast<unsigned>(state)).i32(0).u64(end).i32(10);
        }
        body.u32(0);
        BodyReader in(body);
        CDailyQuest::GetInstance()->SerializeClient(in.ar);
    }
    eGameNoticeState State(int type) const { return m_pNotices->GetGameNoticeType(type); }

    TempDir m_dir;
    CUser2D m_user;
    CGameNoticeMng* m_pNotices = nullptr;
};

} // namespace

TEST_F(QuestNotices, TodaysMissionsLightTheRewardToClaimAndTheMissionNotStartedWhoseContentIsOpen) {
    // Mission 1 names the open content 5, mission 2 the unreleased content 6, mission 3 none.
    std::vector<DailyMissionSpec> rows(3);
    rows[0].id = 1, rows[0].contentIndex = 5;
    rows[1].id = 2, rows[1].contentIndex = 6;
    rows[2].id = 3, rows[2].contentIndex = 0;
    Load(CPropDailyMission::GetInstance(), "configure/propdailymission.dat", BuildDailyMissionFile(8, rows));
    struct Case {
        const char* what;
        int level;
        std::vector<std::pair<int, int>> missions; // id, state
        bool claim, remainder;
    };
    const Case cases[] = {
        {"no mission today", 30, {}, false, false},
        {"a reward to claim", 30, {{2, 1}, {3, 2}}, true, false},
        {"rewards taken only", 30, {{1, 2}, {2, 2}}, false, false},
        {"not started, content open", 30, {{1, 0}}, false, true},
        {"not started, content not released", 30, {{2, 0}}, false, false},
        {"not started, no content named", 30, {{3, 0}}, false, false},
        {"the missions' content still closed", 10, {{1, 0}, {2, 1}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_user.SetLevel(c.level);
        DeliverMissions(c.missions);
        EXPECT_EQ(m_pNotices->CheckGameNotice(2, false), c.claim);
        EXPECT_EQ(m_pNotices->CheckGameNotice(22, false), c.remainder);
    }
}

TEST_F(QuestNotices, AFinishedDailyQuestLightsItsNoticeAsItArrivesWhileTheDayHasRoomLeft) {
    DailyQuestFileSpec file;
    file.dailyMaxNum = 5, file.slots = 20;
    for (uint16_t id : {7, 8, 9, 10}) {
        DailyQuestSpec quest;
        quest.id = id, quest.goal = 3, quest.name = "Daily " + std::to_string(id);
        file.quests.push_back(quest);
    }
    Load(CPropDailyQuest::GetInstance(), "configure/propdailyquest.dat", BuildDailyQuestFile(file));
    const uint64_t later = 1ull << 40; // an end time the stepped clock never reaches
    struct Case {
        const char* what;
        int completed;
        std::vector<std::pair<int, uint64_t>> slots; // state, end time
        bool lit;
    };
    const Case cases[] = {
        {"finished, four done of five", 4, {{1, 0}, {3, later}}, true},
        {"finished, the day's maximum reached", 5, {{3, later}}, false},
        {"offered and running", 0, {{1, 0}, {2, later}}, false},
        {"running past its end time", 0, {{2, 0}}, true},
        {"no slot", 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record's own check of each slot evaluates the notice; nothing else asks.
        DeliverDailyQuests(c.completed, c.slots);
        EXPECT_EQ(State(9), c.lit ? GAME_NOTICE_ON : GAME_NOTICE_OFF);
    }
    // A notice seen comes back with the next slot the server finishes.
    m_pNotices->SetGameNoticeType(9, GAME_NOTICE_CHECKED);
    Body slot;
    slot.u16(8).u8(3).i32(3).u64(later).i32(10);
    BodyReader in(slot);
    CDailyQuest::GetInstance()->SerializeInfo(1, in.ar);
    EXPECT_EQ(State(9), GAME_NOTICE_ON);
}

TEST_F(QuestNotices, ThePromotionQuestOfThePlayersStepAndRaceLightsItsNoticeWhenALevelMakesItPossible) {
    // Category 10: quest 2 (number 1002) and quest 3, both of step 1 and race 1, from level 20.
    QuestFileSpec file;
    QuestCategorySpec promo;
    promo.slot = promo.number = 10, promo.kind = 5;
    for (uint8_t index : {2, 3}) {
        QuestRecordSpec quest;
        quest.index = index, quest.race = 1, quest.promotion = 1, quest.minLevel = 20, quest.flagBits = 0;
        promo.quests.push_back(quest);
    }
    file.categories = {promo};
    Load(CPropQuest::GetInstance(), "configure/quest.dat", BuildQuestFile(file));
    // The table reads a category when it is first asked for, as the field's level window does.
    ASSERT_NE(CPropQuest::GetInstance()->GetQuestCategory(10), nullptr);
    struct Case {
        const char* what;
        int promotion, race, level;
        bool taken;
        bool lit;
    };
    const Case cases[] = {
        {"step 1, race 1", 1, 1, 30, false, true},           {"a later step counts as step 1", 3, 1, 30, false, true},
        {"no promotion yet", 0, 1, 30, false, false},        {"the other race", 1, 2, 30, false, false},
        {"below the quest's level", 1, 1, 19, false, false}, {"1002 taken, only 1003 may begin", 1, 1, 30, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuestManager::DestroyInstance();
        CQuestManager* quests = CQuestManager::GetInstance();
        if (c.taken) quests->AddQuest(10, 2);
        m_user.GetAttr()->SetPromotion(c.promotion);
        m_user.SetRace(c.race);
        m_user.SetLevel(c.level);
        EXPECT_EQ(m_pNotices->CheckGameNotice(14, false), c.lit);
    }
    // The level that reaches the quest evaluates the notice by itself.
    m_user.SetLevel(19);
    CQuestManager::DestroyInstance();
    CQuestManager::GetInstance();
    m_pNotices->CheckGameNotice(14, false);
    ASSERT_EQ(State(14), GAME_NOTICE_OFF);
    m_user.SetLevel(20);
    const LevelQuestsHook onLevel = SetLevelQuestsHook(nullptr);
    SetLevelQuestsHook(onLevel);
    ASSERT_NE(onLevel, nullptr);
    onLevel(&m_user);
    EXPECT_EQ(State(14), GAME_NOTICE_ON);
}

TEST_F(QuestNotices, ARaceMissionTheTierReachesAndNotYetAcceptedLightsItsNotice) {
    // Mission 1 from tier 1-5, mission 2 from tier 2-1; mission 9 (no slot of the player's) from 0-0.
    std::vector<PropRaceMission> missions(3);
    missions[0].id = 1, missions[0].tierGroup = 1, missions[0].tierStep = 5;
    missions[1].id = 2, missions[1].tierGroup = 2, missions[1].tierStep = 1;
    missions[2].id = 9;
    Load(CPropRaceMission::GetInstance(), "configure/propracemission.dat", BuildRaceMissionFile(missions));
    struct Case {
        const char* what;
        int level, group, step;
        std::vector<std::pair<int, int>> slots; // slot, state
        bool lit;
    };
    const Case cases[] = {
        {"tier 1-5 reaches mission 1", 30, 1, 5, {}, true},
        {"tier 1-4 reaches none with a slot", 30, 1, 4, {}, false},
        {"mission 1 accepted", 30, 1, 5, {{1, 1}}, false},
        {"mission 1 done, tier 2-1 reaches mission 2", 30, 2, 1, {{1, 2}}, true},
        {"both accepted", 30, 2, 1, {{1, 1}, {2, 3}}, false},
        {"the content still closed", 10, 2, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRaceMission::GetInstance()->Init();
        for (const auto& [slot, state] : c.slots) CRaceMission::GetInstance()->ChangeInfo(slot, 0, state);
        m_user.SetLevel(c.level);
        m_user.SetTierLevel(c.group, c.step);
        EXPECT_EQ(m_pNotices->CheckGameNotice(23, false), c.lit);
    }
}
