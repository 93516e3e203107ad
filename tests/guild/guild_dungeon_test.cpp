// The guild dungeon page and the dungeon's result window: each row's gate, button and time left by the
// guild's level, the dungeon's state and the player's rank, the summon and enter requests as the game
// server receives them, and the result ranked by damage from a reward message written by hand.
#include <gtest/gtest.h>

#include "controls/RadioControl.h"
#include "core/ServerClock.h"
#include "features/PropGuildDungeon.h"
#include "guild/GuildFrameControls.h"
#include "guild/TabGuildDungeon.h"
#include "guild/WndGuild.h"
#include "guild/guild_window_stage.h"
#include "support/ListPlay.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"

#include <cmath>
#include <cstdio>

using namespace nettest;
using namespace guildtest;

namespace {

TEST(GuildDungeonFigures, SharesAreOfTheTotalInDoubleAndTheTimeLeftIsA64BitDifference) {
    const struct {
        unsigned damage;
        unsigned long long total;
        const char* share;
    } shares[] = {{300, 500, "60.00%"},
                  {100, 500, "20.00%"},
                  {0, 0, "0.00%"},
                  {4000000000u, 8000000000ull, "50.00%"},
                  {1, 3, "33.33%"}};
    for (const auto& c : shares)
        EXPECT_EQ(GuildDungeonShare(c.damage, c.total), c.share) << c.damage << " of " << c.total;

    // Past 2038 and further than 32 bits reach from now: still the few seconds between them.
    const long long later = 5000000000LL;
    EXPECT_EQ(GuildDungeonTimeLeft(later, later - 90).rfind("남은 시간 : ", 0), 0u);
    EXPECT_EQ(GuildDungeonTimeLeft(later, later - 90), GuildDungeonTimeLeft(1090, 1000));
    EXPECT_EQ(GuildDungeonTimeLeft(later, later), "");
    EXPECT_EQ(GuildDungeonTimeLeft(later, later + 5), "");
}

class GuildDungeons : public GuildWindowStage {
protected:
    void SetUp() override {
        GuildWindowStage::SetUp();
        // Dungeon 3 opens at guild level 1 for 500 seals, dungeon 4 at level 2; three summons each.
        PropGuildDungeon low{1, 0, 1, 0, 3, 3, 500};
        low.rewardItems[0] = 300;
        low.image = "boss";
        PropGuildDungeon high{2, 0, 2, 0, 4, 3, 800};
        m_dir.write("configure/propguilddungeon.dat", umbtest::BuildGuildDungeonFile({high, low}));
        CPropGuildDungeon::GetInstance()->SetFileName("configure/propguilddungeon.dat");
        ASSERT_TRUE(CPropGuildDungeon::GetInstance()->Load());
    }
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndGuildDungeonResult");
        CPropGuildDungeon::DestroyInstance();
        GuildWindowStage::TearDown();
    }
    CTabGuildDungeon* OpenPage(int rank, unsigned seals) {
        Join({{kSelf, "Ann", rank}, {0x61, "Bo", rank == 9 ? 1 : 9}});
        CGuild::GetInstance()->m_nSeal = seals;
        auto* window = dynamic_cast<CWndGuild*>(OPEN_UIFRAME("CWndGuild", 0, true, true));
        if (!window) return nullptr;
        if (auto* head = dynamic_cast<CRadioControl*>(window->GetNodeAt(CWndGuild::kTabCreate)))
            head->CheckBtnState(CWndGuild::kTabDungeon);
        window->OnButtonClickFunc(CWndGuild::kTabDungeon);
        return CTabGuildDungeon::GetInstance();
    }
    // The state answer 2120: i32 dungeon | i32 summons | bool killed | i64 expiry.
    static void State(int dungeon, int summons, bool killed, long long expire) {
        Deliver(2120, Body().i32(dungeon).i32(summons).b(killed).i64(expire));
    }
};

TEST_F(GuildDungeons, EachRowShowsItsGateAndTheButtonItsStateAllowsAndTheAnswersRemakeIt) {
    ConnectGame();
    LoadRights();
    CTabGuildDungeon* page = OpenPage(9, 1234);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetRows().size(), 2u);
    CPanelGuildDungeon* low = page->GetRows()[0];
    CPanelGuildDungeon* high = page->GetRows()[1];
    EXPECT_EQ(low->GetDungeonId(), 3) << "in dungeon id order";
    EXPECT_EQ(umbtest::ButtonCaption(low, CPanelGuildDungeon::kButton), "소환");
    EXPECT_TRUE(umbtest::ButtonEnabled(low, CPanelGuildDungeon::kButton));
    EXPECT_EQ(umbtest::LabelControlText(low, CPanelGuildDungeon::kCost), "500");
    EXPECT_FALSE(umbtest::NodeVisible(low, CPanelGuildDungeon::kLevelGate));
    EXPECT_EQ(umbtest::LabelControlText(high, CPanelGuildDungeon::kLevelGate), "길드레벨 2 오픈");
    EXPECT_TRUE(umbtest::NodeVisible(high, CPanelGuildDungeon::kLevelGate));
    EXPECT_FALSE(umbtest::ButtonEnabled(high, CPanelGuildDungeon::kButton));

    // Summon: the id as a u32 and false; the button waits for the state answer.
    low->OnButtonClickFunc(CPanelGuildDungeon::kButton);
    EXPECT_EQ(BodiesOf(2117, 1), (std::vector<Bytes>{Bytes(Body().u32(3).b(false))}));
    EXPECT_FALSE(umbtest::ButtonEnabled(low, CPanelGuildDungeon::kButton));
    const long long now = static_cast<long long>(std::floor(client_t()));
    State(3, 1, false, now + 3600);
    EXPECT_EQ(umbtest::ButtonCaption(low, CPanelGuildDungeon::kButton), "입장");
    EXPECT_TRUE(umbtest::ButtonEnabled(low, CPanelGuildDungeon::kButton));
    page->OnUpdate(0);
    EXPECT_TRUE(umbtest::NodeVisible(low, CPanelGuildDungeon::kTimeLeft));
    EXPECT_EQ(umbtest::LabelControlText(low, CPanelGuildDungeon::kTimeLeft).rfind("남은 시간 : ", 0), 0u);
    low->OnButtonClickFunc(CPanelGuildDungeon::kButton);
    EXPECT_EQ(BodiesOf(2118, 1), (std::vector<Bytes>{Bytes(Body().u32(3))}));

    // Killed: closed, the time hidden.
    State(3, 1, true, now + 3600);
    page->OnUpdate(0);
    EXPECT_FALSE(umbtest::ButtonEnabled(low, CPanelGuildDungeon::kButton));
    EXPECT_TRUE(umbtest::NodeVisible(low, CPanelGuildDungeon::kClosed));
    EXPECT_FALSE(umbtest::NodeVisible(low, CPanelGuildDungeon::kTimeLeft));
    // A state answer cut short changes nothing.
    Deliver(2120, Body().i32(3).i32(0).b(false));
    EXPECT_TRUE(CGuild::GetInstance()->IsBossDungeonKill(3));
}

TEST_F(GuildDungeons, SummoningIsTheLeadersAndNeedsTheSealsWhileEnteringIsEveryMembers) {
    ConnectGame();
    LoadRights();
    struct Case {
        int rank;
        unsigned seals;
        const char* text;
    };
    for (const Case& c :
         {Case{1, 5000, "해당 기능을 사용할 권한이 없는 직책입니다."}, Case{8, 499, "인장이 부족합니다."}}) {
        SCOPED_TRACE(c.rank);
        CTabGuildDungeon* page = OpenPage(c.rank, c.seals);
        ASSERT_NE(page, nullptr);
        page->GetRows()[0]->OnButtonClickFunc(CPanelGuildDungeon::kButton);
        EXPECT_EQ(umbtest::AlertText(), c.text);
        ClearAlert();
        CRootLayer::GetInstance()->DeleteFrame("CWndGuild");
    }
    CTabGuildDungeon* page = OpenPage(1, 0);
    ASSERT_NE(page, nullptr);
    State(3, 1, false, static_cast<long long>(client_t()) + 600);
    page->GetRows()[0]->OnButtonClickFunc(CPanelGuildDungeon::kButton);
    EXPECT_EQ(BodiesOf(2118, 1), (std::vector<Bytes>{Bytes(Body().u32(3))}));
    EXPECT_TRUE(BodiesOf(2117, 0).empty());
}

// 2121: u8 n | n x (name | u8 class | u32 damage | u8 m | m x (u32 item | u32 count)).
void PutResult(Body& body, const std::string& name, unsigned damage, std::vector<std::pair<unsigned, unsigned>> items) {
    body.str(name).u8(2).u32(damage).u8(static_cast<unsigned>(items.size()));
    for (const auto& [item, count] : items) body.u32(item).u32(count);
}

TEST_F(GuildDungeons, TheRewardMessageOpensTheResultRankedByDamageWithSharesAndTheOwnLine) {
    ConnectGame();
    Body body;
    body.u8(3);
    PutResult(body, "Cy", 100, {{300, 1}});
    PutResult(body, "Ann", 300, {{300, 2}, {301, 1}});
    PutResult(body, "Bo", 100, {});
    Deliver(2121, body);
    CWndGuildDungeonResult* result = CWndGuildDungeonResult::GetInstance();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetTotalDamage(), 500u);
    const std::vector<CPanelGuildDungeonResultList*> rows = result->GetRows();
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        const char* rank;
        const char* name;
        const char* share;
    } expected[] = {{"1위", "Ann", "60.00%"}, {"2위", "Cy", "20.00%"}, {"3위", "Bo", "20.00%"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(umbtest::LabelControlText(rows[i], CPanelGuildDungeonResultList::kRank), expected[i].rank);
        EXPECT_EQ(umbtest::LabelControlText(rows[i], CPanelGuildDungeonResultList::kName), expected[i].name);
        EXPECT_EQ(umbtest::LabelControlText(rows[i], CPanelGuildDungeonResultList::kShare), expected[i].share);
    }
    EXPECT_EQ(umbtest::LabelControlText(result, CWndGuildDungeonResult::kOwnRank), "1위");
    EXPECT_EQ(umbtest::LabelControlText(result, CWndGuildDungeonResult::kOwnDamage), "300");

    // A second message adds to the held entries; one whose count runs past its bytes is dropped whole.
    Body cut;
    cut.u8(2);
    PutResult(cut, "Di", 900, {{300, 1}});
    Deliver(2121, cut);
    EXPECT_EQ(result->GetEntries().size(), 3u);
    Body items;
    items.u8(1).str("Di").u8(1).u32(900).u8(200).u32(300).u32(1);
    Deliver(2121, items);
    EXPECT_EQ(result->GetEntries().size(), 3u);
    Body more;
    more.u8(1);
    PutResult(more, "Di", 500, {});
    Deliver(2121, more);
    EXPECT_EQ(result->GetEntries().size(), 4u);
    // Ranked together: Di (500) before Ann (300), the shares of the new total.
    EXPECT_EQ(umbtest::LabelControlText(result->GetRows()[0], CPanelGuildDungeonResultList::kName), "Di");
    EXPECT_EQ(umbtest::LabelControlText(result->GetRows()[1], CPanelGuildDungeonResultList::kShare), "30.00%");

    // Leaving asks the server, with an empty body; the window stays.
    result->OnButtonClickFunc(CWndGuildDungeonResult::kLeave);
    EXPECT_EQ(BodiesOf(2119, 1), (std::vector<Bytes>{Bytes{}}));
    EXPECT_NE(CWndGuildDungeonResult::GetInstance(), nullptr);
}

TEST_F(GuildDungeons, NoOneDealingDamageSharesNoDivisionAndAStrangerSeesNoOwnLine) {
    ConnectGame();
    Body body;
    body.u8(2);
    PutResult(body, "Cy", 0, {});
    PutResult(body, "Bo", 0, {});
    Deliver(2121, body);
    CWndGuildDungeonResult* result = CWndGuildDungeonResult::GetInstance();
    ASSERT_NE(result, nullptr);
    for (CPanelGuildDungeonResultList* row : result->GetRows())
        EXPECT_EQ(umbtest::LabelControlText(row, CPanelGuildDungeonResultList::kShare), "0.00%");
    EXPECT_EQ(umbtest::LabelControlText(result, CWndGuildDungeonResult::kOwnRank), "");
}

} // namespace

// A result of 200 members from the game server: the window builds the rows near its list's view only,
// and a row dragged into view by a finger shows its own member's rank, name and share.
TEST_F(GuildDungeons, ALongResultBuildsTheRowsInViewAndARowDraggedIntoViewShowsItsMember) {
    ConnectGame();
    Body body;
    body.u8(200);
    for (unsigned n = 0; n < 200; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "P%03u", n);
        PutResult(body, name, n == 150 ? 5000 : 10, {});
    }
    game.sendPacket(2121, body);
    ASSERT_TRUE(Until([] { return CWndGuildDungeonResult::GetInstance() != nullptr; }));
    CWndGuildDungeonResult* result = CWndGuildDungeonResult::GetInstance();
    auto* list = dynamic_cast<CListControl*>(result->GetNodeAt(CWndGuildDungeonResult::kList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetListItemCount(), 200);
    host.frames(2, 1.0f / 30);
    EXPECT_LT(umbtest::BuiltRows(list).size(), 25u) << "rows built far out of view";

    // Equal damages keep their order: P150 first, then P000 .. P199 without it.
    ASSERT_TRUE(umbtest::DragListUntilShows(host, list, 180));
    EXPECT_EQ(umbtest::RowsBuiltPast(list, 190), 0) << "rows built below the view";
    auto* row = dynamic_cast<CPanelGuildDungeonResultList*>(GuildRowFrame(list->GetItemAt(180)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(row, CPanelGuildDungeonResultList::kRank), "181위");
    EXPECT_EQ(umbtest::LabelControlText(row, CPanelGuildDungeonResultList::kName), "P180");
    EXPECT_EQ(umbtest::LabelControlText(row, CPanelGuildDungeonResultList::kShare), "0.14%");
    EXPECT_EQ(result->GetTotalDamage(), 5000u + 199 * 10);
}
