// The guild mission page: the mission order, the rows open at the guild's level with their progress,
// rewards and the one action of their state, the refusals of the accept button, and the requests and
// answers of a mission taken, finished and given up, as the game server receives them.
#include <gtest/gtest.h>

#include "controls/RadioControl.h"
#include "guild/TabGuildMission.h"
#include "guild/WndGuild.h"
#include "guild/guild_window_stage.h"
#include "itemuse/ItemControl.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"

using namespace nettest;
using namespace guildtest;

namespace {

TEST(GuildMissionOrder, FinishedThenInProgressThenNotStartedThenUntakenByIdThenCollectedEqualsKeepTheirPlace) {
    // The table's order, and the entries taken: (id, state).
    const int tableOrder[] = {6, 5, 3, 1, 2, 4, 7, 9};
    const std::vector<GuildMissionInfo> taken = {{1, 0, 3}, {2, 0, 0}, {3, 1, 1}, {4, 4, 2}, {6, 2, 1}, {8, 0, 3}};
    std::vector<PropGuildMission> records;
    for (int id : tableOrder) records.push_back(PropGuildMission{id});
    std::vector<const PropGuildMission*> missions;
    for (const PropGuildMission& record : records) missions.push_back(&record);
    SortGuildMissions(missions, taken);
    std::vector<int> ids;
    for (const PropGuildMission* m : missions) ids.push_back(m->missionId);
    // 6 and 3 are both in progress: the table's order stands between them.
    EXPECT_EQ(ids, (std::vector<int>{4, 6, 3, 2, 5, 7, 9, 1}));
}

class GuildMissions : public GuildWindowStage {
protected:
    // The guild table: two missions at most; the leader may accept, a sub-leader may not.
    void LoadMissions() {
        umbtest::GuildFile file = umbtest::SampleGuildFile(1);
        file.rights.assign(10, 0u);
        file.rights[9] = 0xFFFFFFFFu;
        file.missionMax = 2;
        PropGuildMission rich{10};
        rich.values[5] = 5;
        rich.gold = 100, rich.guildExp = 50, rich.guildPoints = 20;
        for (int i = 0; i < 3; ++i) rich.rewardItems[i] = 300 + i, rich.rewardCounts[i] = 1;
        PropGuildMission later{11};
        later.values[0] = 2; // from guild level 2
        later.values[5] = 4;
        PropGuildMission plain{12};
        plain.values[5] = 3;
        plain.rewardItems[0] = 300, plain.rewardCounts[0] = 2;
        file.missions = {rich, later, plain};
        file.missionSlots = 20;
        m_dir.write("configure/propguild.dat", umbtest::BuildGuildFile(file));
        CPropGuild::GetInstance()->SetFileName("configure/propguild.dat");
        ASSERT_TRUE(CPropGuild::GetInstance()->Load());
        CGuildManager::GetInstance()->m_vecGuildLevel = {{1, 100, 20, 0, 0, ""}, {2, 200, 25, 0, 0, ""}};
    }
    CTabGuildMission* OpenPage(int rank) {
        Join({{kSelf, "Ann", rank}, {0x61, "Bo", rank == 9 ? 1 : 9}});
        auto* window = dynamic_cast<CWndGuild*>(OPEN_UIFRAME("CWndGuild", 0, true, true));
        if (!window) return nullptr;
        // As a tap does: the tab shows its page, then the window hears of it.
        if (auto* head = dynamic_cast<CRadioControl*>(window->GetNodeAt(CWndGuild::kTabCreate)))
            head->CheckBtnState(CWndGuild::kTabMission);
        window->OnButtonClickFunc(CWndGuild::kTabMission);
        return CTabGuildMission::GetInstance();
    }
    static std::vector<int> RowIds(CTabGuildMission* page) {
        std::vector<int> ids;
        for (CGuildMissionPanel* row : page->GetRows()) ids.push_back(row->GetRecord()->missionId);
        return ids;
    }
    static CGuildMissionPanel* Row(CTabGuildMission* page, int id) {
        for (CGuildMissionPanel* row : page->GetRows())
            if (row->GetRecord()->missionId == id) return row;
        return nullptr;
    }
    // The buttons shown on a row, in control order.
    static std::vector<int> Shown(CGuildMissionPanel* row) {
        std::vector<int> shown;
        for (int id : {CGuildMissionPanel::kGo, CGuildMissionPanel::kAccept, CGuildMissionPanel::kReward,
                       CGuildMissionPanel::kGiveUp, CGuildMissionPanel::kDone})
            if (umbtest::NodeVisible(row, id)) shown.push_back(id);
        return shown;
    }
};

TEST_F(GuildMissions, RowsOpenAtTheGuildsLevelShowThreeRewardsAtMostAndTheirStatesAction) {
    ConnectGame();
    LoadMissions();
    CTabGuildMission* page = OpenPage(9);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(RowIds(page), (std::vector<int>{10, 12})) << "mission 11 waits for guild level 2";
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildMission::kCount), "0 / 2");
    CGuildMissionPanel* rich = Row(page, 10);
    EXPECT_EQ(umbtest::LabelControlText(rich, CGuildMissionPanel::kProgress), "0 / 5");
    EXPECT_EQ(Shown(rich), (std::vector<int>{CGuildMissionPanel::kAccept}));
    // Gold, experience and points take the three controls; the items are left out.
    for (int id : {CGuildMissionPanel::kReward1, CGuildMissionPanel::kReward2, CGuildMissionPanel::kReward3})
        EXPECT_TRUE(umbtest::NodeVisible(rich, id));
    auto* third = dynamic_cast<CItemControl*>(rich->GetNodeAt(CGuildMissionPanel::kReward3));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetItem()->GetIndex(), CItemControl::kGuildPoint) << "the third control holds the guild points";
    // One item: only the first control.
    CGuildMissionPanel* plain = Row(page, 12);
    EXPECT_TRUE(umbtest::NodeVisible(plain, CGuildMissionPanel::kReward1));
    EXPECT_FALSE(umbtest::NodeVisible(plain, CGuildMissionPanel::kReward2));

    // The level-up answer (2070: u64 guild | i16 level | u32 points) rebuilds the list with mission 11.
    Deliver(2070, Body().u64(kGuild).i16(2).u32(0));
    EXPECT_EQ(RowIds(page), (std::vector<int>{10, 11, 12}));
}

TEST_F(GuildMissions, AcceptGoesOutAndItsAnswerShowsProgressAndGiveUpWhileTheLimitAndTheRankRefuse) {
    ConnectGame();
    LoadMissions();
    CTabGuildMission* page = OpenPage(9);
    ASSERT_NE(page, nullptr);
    Row(page, 12)->OnButtonClickFunc(CGuildMissionPanel::kAccept);
    EXPECT_FALSE(umbtest::ButtonEnabled(Row(page, 12), CGuildMissionPanel::kAccept)) << "until the answer";
    EXPECT_EQ(BodiesOf(2112, 1), (std::vector<Bytes>{Bytes(Body().u16(12))}));
    Deliver(2112, Body().u16(12));
    CGuildMissionPanel* plain = Row(page, 12);
    EXPECT_EQ(umbtest::LabelControlText(plain, CGuildMissionPanel::kProgress), "0 / 3");
    EXPECT_EQ(Shown(plain), (std::vector<int>{CGuildMissionPanel::kGo, CGuildMissionPanel::kGiveUp}));
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildMission::kCount), "1 / 2");
    EXPECT_EQ(RowIds(page), (std::vector<int>{10, 12})) << "an accepted mission keeps its place";

    // Finished: the change answer (u16 id | u16 progress | u8 state) moves it to the top with its reward.
    Deliver(2113, Body().u16(12).u16(3).u8(2));
    EXPECT_EQ(RowIds(page), (std::vector<int>{12, 10}));
    EXPECT_EQ(Shown(Row(page, 12)), (std::vector<int>{CGuildMissionPanel::kReward}));
    Row(page, 12)->OnButtonClickFunc(CGuildMissionPanel::kReward);
    EXPECT_EQ(BodiesOf(2114, 1), (std::vector<Bytes>{Bytes(Body().u16(12))}));

    // A second mission fills the limit; a third accept is refused, and nothing more is sent.
    Deliver(2112, Body().u16(10));
    Row(page, 10)->OnButtonClickFunc(CGuildMissionPanel::kGiveUp);
    EXPECT_EQ(BodiesOf(2116, 1), (std::vector<Bytes>{Bytes(Body().u16(10))}));
    Deliver(2070, Body().u64(kGuild).i16(2).u32(0));
    Row(page, 11)->OnButtonClickFunc(CGuildMissionPanel::kAccept);
    EXPECT_EQ(umbtest::AlertText(), "길드 임무 수행 횟수를 초과하였습니다.");
    ClearAlert();
    // After the reset the count starts again; a rank without the right is refused.
    Deliver(2115, Body());
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildMission::kCount), "0 / 2");
    CRootLayer::GetInstance()->DeleteFrame("CWndGuild");
    page = OpenPage(8);
    ASSERT_NE(page, nullptr);
    Row(page, 12)->OnButtonClickFunc(CGuildMissionPanel::kAccept);
    EXPECT_EQ(umbtest::AlertText(), "해당 기능을 사용할 권한이 없는 직책입니다.");
    ClearAlert();
    // A later request shows what arrived before it: no second accept.
    CNetMsgGuild::GetInstance()->SendGuildMissionDelete(99);
    ASSERT_EQ(BodiesOf(2116, 2).size(), 2u);
    EXPECT_EQ(BodiesOf(2112, 1).size(), 1u);
}

} // namespace
