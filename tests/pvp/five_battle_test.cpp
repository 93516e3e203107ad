// The five-battle messages on bodies written here by hand: the own record (whole, absent or cut short),
// the party and its members by id, the matched players and the loading flag, the state texts, the
// ranking body read only while its page is open, the re-enter question answered through the message
// box, and the five-battle requests as the game server receives them (the application only under the
// table's limit).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "core/Ar.h"
#include "features/PropFiveBattleMatch.h"
#include "growth/deliver.h"
#include "net/net_road_fixture.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "pvp/NetMsgFiveBattleMatch.h"
#include "pvp/WndFiveBattleRanking.h"
#include "support/FeatureTableWriter.h"
#include "support/FiveBattleLayouts.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

using namespace nettest;
using namespace umbtest;

namespace {

// Appends one player record as the party and match messages carry it: id in eight bytes, two fixed
// bytes, a length byte with the name, class 4, two more fixed bytes and a last four. With a
// three-letter name that is 21 bytes, with an empty one 18. It returns the same body, so calls can
// be chained.
Body& Player(Body& body, unsigned long long id, const std::string& name) {
    return body.u64(id).u16(1).str(name).u8(4).u16(2).u32(3);
}

// Keeps the order of the vector, which is how the order of the matched players is checked.
std::vector<std::string> Names(const std::vector<FiveBattleUserInfo>& users) {
    std::vector<std::string> names;
    for (const FiveBattleUserInfo& user : users) names.push_back(user.m_strName);
    return names;
}

// Walks the map by key, so the names come out in ascending id order whatever order they were
// inserted in.
std::vector<std::string> Names(const std::map<unsigned long long, FiveBattleUserInfo>& users) {
    std::vector<std::string> names;
    for (const auto& [id, user] : users) names.push_back(user.m_strName);
    return names;
}

// The five-battle table with parties of `players` for match types 1 and 2.
void LoadTable(TempDir& dir, int limit, int players) {
    FiveBattleMatchFile file;
    file.summary.dailyLimit = limit;
    // Both records are equal. Types 1 and 2 find one each, while any other type has no record to
    // find.
    for (int type = 1; type <= 2; ++type) {
        PropFiveBattleMatchInfo party;
        party.players = players;
        file.infos.push_back(party);
    }
    dir.write("configure/propfivebattlematch.dat", BuildFiveBattleMatchFile(file));
    CPropFiveBattleMatch::GetInstance()->SetFileName("configure/propfivebattlematch.dat");
    ASSERT_TRUE(CPropFiveBattleMatch::GetInstance()->Load());
}

class FiveBattleTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CNetMsgFiveBattleMatch::GetInstance()->AddMessage();
    }
    void TearDown() override {
        // The table is a singleton and would outlive the test, so it is dropped here and a test
        // that needs one loads its own.
        CPropFiveBattleMatch::DestroyInstance();
        NetRoadTest::TearDown();
    }
    // The ranking page reads its rows into its own list.
    std::vector<UiWindow> Layouts() const override { return FiveBattleLayouts(); }
    static CFiveBattleMatchMgr& Mgr() { return g_FiveBattleMatchMgr; }
    static std::vector<std::string> Members() { return Names(g_FiveBattleMatchMgr.GetSameRaceMatchInfo()); }
};

} // namespace

TEST_F(FiveBattleTest, TheOwnRecordIsReadWholeOrClearedWhenAbsent) {
    Body present;
    // The fields add up to 34 bytes: the present flag 1, the used count 1, monthly rank and points
    // 8, the weekly reward 2, five four-byte values 20 and the monthly reward 2. The two rewards
    // are not neighbours: the weekly one sits before the weekly rank, the monthly one ends the
    // body.
    present.b(true).u8(2).u32(10).u32(11).u16(1).u32(7).u32(13).u32(20).u32(5).u32(25).u16(14);
    EXPECT_EQ(Consumed(3248, present), 34u);
    const MyFiveBattleInfo& mine = Mgr().GetMyBattleInfo();
    EXPECT_EQ(mine.m_nUsedCount, 2);
    EXPECT_EQ(mine.m_nMonthRank, 10);
    EXPECT_EQ(mine.m_nMonthPoint, 11);
    EXPECT_EQ(mine.m_nWeekReward, 1);
    EXPECT_EQ(mine.m_nWeekRank, 7);
    EXPECT_EQ(mine.m_nWeekPoint, 13);
    EXPECT_EQ(mine.m_nWin, 20);
    EXPECT_EQ(mine.m_nLose, 5);
    EXPECT_EQ(mine.m_nCount, 25);
    EXPECT_EQ(mine.m_nMonthReward, 14);
    EXPECT_EQ(Consumed(3248, Body().b(false)), 1u);
    EXPECT_EQ(Mgr().GetMyBattleInfo().m_nWeekRank, 0) << "absent: all zero";
    EXPECT_EQ(Mgr().GetMyBattleInfo().m_nUsedCount, 0);

    // Cut short after the weekly rank: nothing of it is kept (the record stays cleared).
    Consumed(3248, present);
    // The whole record was delivered again just before, so the zeros below can only come from the
    // cut body having cleared a used count of 2 and a monthly rank of 10.
    Bytes cut = present;
    // Fourteen bytes are left of 34: flag, used count, monthly rank, monthly points, weekly reward
    // and two of the four bytes of the weekly rank. The fields checked below were therefore
    // present in full and still are not kept.
    cut.resize(1 + 1 + 4 + 4 + 2 + 2);
    Deliver(3248, cut);
    EXPECT_EQ(Mgr().GetMyBattleInfo().m_nUsedCount, 0);
    EXPECT_EQ(Mgr().GetMyBattleInfo().m_nMonthRank, 0);
}

TEST_F(FiveBattleTest, PartiesTheirMembersByIdAndTheMatchedPlayers) {
    // Both codes carry the same body and start a party without other members: one type byte, one
    // length byte and four letters make the six bytes.
    for (unsigned code : {3251u, 3252u}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Consumed(code, Body().u8(1).str("Owls")), 6u);
        EXPECT_EQ(Mgr().GetText(), "Owls");
        EXPECT_EQ(Mgr().GetMatchType(), 1);
        EXPECT_TRUE(Mgr().GetSameRaceMatchInfo().empty());
    }
    // Members in ascending id order, whatever order the server sends them in.
    Body join;
    join.u8(2).str("Bats").u8(2);
    Player(join, 0x22, "Bob");
    Player(join, 0x11, "Ann");
    EXPECT_EQ(Consumed(3255, join), Bytes(join).size());
    EXPECT_EQ(Mgr().GetText(), "Bats");
    EXPECT_EQ(Mgr().GetMatchType(), 2);
    EXPECT_EQ(Members(), (std::vector<std::string>{"Ann", "Bob"}));
    // The class follows the name in the record, so a right value here also shows that the name's
    // length was honoured.
    EXPECT_EQ(Mgr().GetSameRaceMatchInfo().at(0x22).m_nClass, 4);

    // The rows build on each other: each starts from the members the row before left, so their
    // order matters.
    struct Change {
        bool joined;
        unsigned long long id;
        const char* name;
        std::vector<std::string> members;
    } changes[] = {{true, 0x33, "Cid", {"Ann", "Bob", "Cid"}},
                   {true, 0x22, "Bea", {"Ann", "Bea", "Cid"}}, // the same id again: replaced
                   {false, 0x11, "", {"Bea", "Cid"}},
                   {false, 0x99, "", {"Bea", "Cid"}}}; // an id not in the party changes nothing
    for (const Change& c : changes) {
        SCOPED_TRACE(c.id);
        Body body;
        // A leaving member is sent as a full player record too, here with an empty name. The
        // handler has to read all of it even though only the id decides who goes.
        Player(body.b(c.joined), c.id, c.name);
        EXPECT_EQ(Consumed(3254, body), Bytes(body).size());
        EXPECT_EQ(Members(), c.members);
    }
    // A member change cut short changes nothing.
    Bytes cut = Player(Body().b(false), 0x33, "Cid");
    // Six bytes hold the flag and five of the eight id bytes. Read whole, this body would remove
    // Cid, so his staying in the list shows that the cut is noticed before the party is touched.
    cut.resize(6);
    Deliver(3254, cut);
    EXPECT_EQ(Members(), (std::vector<std::string>{"Bea", "Cid"}));

    Body ready;
    // The third byte is the number of players that follow.
    ready.u8(1).u8(2).u8(2);
    Player(ready, 0x55, "Eve");
    Player(ready, 0x44, "Dan");
    EXPECT_EQ(Consumed(3256, ready), Bytes(ready).size());
    EXPECT_EQ(Names(Mgr().GetAllUserMatchInfo()), (std::vector<std::string>{"Eve", "Dan"})) << "in the server's order";
    EXPECT_TRUE(Mgr().GetSameRaceMatchInfo().empty()) << "the party is over";
    EXPECT_TRUE(Mgr().IsBattleLoading());
    EXPECT_EQ(Mgr().GetMatchingState(), 3);

    // A count past the bytes left keeps nothing of the list.
    Body claimed;
    // 200 players are claimed and 21 bytes follow, enough for one. Neither Fay nor the new text
    // "Rats" may be taken over, so the count has to be checked before anything is stored.
    claimed.u8(2).str("Rats").u8(200);
    Player(claimed, 0x66, "Fay");
    Deliver(3255, claimed);
    EXPECT_TRUE(Mgr().GetSameRaceMatchInfo().empty());
    EXPECT_EQ(Mgr().GetText(), "Bats") << "the party kept its text";
}

TEST_F(FiveBattleTest, TheMatchedGameIsBoundedByTheBytesAndTheTenPlaces) {
    struct Case {
        const char* what;
        unsigned claimed, sent;
        size_t kept;
        bool loading;
    } cases[] = {{"no players", 0, 0, 0, true},
                 {"ten", 10, 10, 10, true},
                 {"twelve: the first ten", 12, 12, 10, true},
                 {"more claimed than sent", 5, 4, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A row that succeeds leaves the flag set, so it is lowered first; otherwise the last row
        // could not show that a refused body leaves it down.
        Mgr().SetBattleLoading(false);
        Body body;
        body.u8(0).u8(0).u8(c.claimed);
        for (unsigned n = 0; n < c.sent; ++n) Player(body, 0x100 + n, "P" + std::to_string(n));
        Deliver(3256, body);
        EXPECT_EQ(Mgr().GetAllUserMatchInfo().size(), c.kept);
        EXPECT_EQ(Mgr().IsBattleLoading(), c.loading);
        // The last name tells which ten of twelve were kept: P9, not P11. The guard is needed
        // because back() on an empty vector is undefined.
        if (c.kept) { EXPECT_EQ(Mgr().GetAllUserMatchInfo().back().m_strName, "P" + std::to_string(c.kept - 1)); }
    }
}

TEST_F(FiveBattleTest, StateTextsMatchWordsAndTheCompleteParty) {
    struct Text {
        int state, dots;
        const char* text;
    } texts[] = {{0, 3, ""},
                 {1, 3, "같이 할 동료를 모집중입니다..."},
                 {1, 1, "같이 할 동료를 모집중입니다."},
                 {2, 4, "타 종족 파티와 매칭 중입니다...."},
                 {3, 2, "곧 전투를 시작합니다.준비하세요.."},
                 {7, 2, ""}};
    for (const Text& t : texts) {
        SCOPED_TRACE(t.state);
        Mgr().SetMatchingState(t.state);
        // A text left from before has to be replaced, and for states without a text, such as 0 and
        // 7, emptied without any dots.
        std::string text = "old";
        Mgr().GetMachingStateString(text, t.dots);
        EXPECT_EQ(text, t.text);
    }

    // The party size counts the player himself, who is not in the member list: with a size of 3,
    // two members complete the party and one does not.
    LoadTable(m_dir, 5, 3);
    struct Party {
        int type;
        unsigned members;
        const char* word;
        bool complete;
    } parties[] = {
        {1, 2, "일반", true}, {2, 2, "숙련자", true}, {1, 1, "일반", false}, {3, 2, "", false}, {0, 2, "", false}};
    for (const Party& p : parties) {
        SCOPED_TRACE(p.type);
        Body join;
        join.u8(p.type).str("").u8(p.members);
        // The ids must differ, since members are kept by id and equal ones would collapse into a
        // single entry.
        for (unsigned n = 0; n < p.members; ++n) Player(join, 0x10 + n, "M");
        Deliver(3255, join);
        EXPECT_EQ(Mgr().GetCurMatchString(), p.word);
        EXPECT_EQ(Mgr().IsPartyComplete(), p.complete);
        EXPECT_EQ(Mgr().GetCurMatchInfo() != nullptr, p.type == 1 || p.type == 2);
    }
}

TEST_F(FiveBattleTest, TheRankingBodyIsReadOnlyWhileItsPageIsOpen) {
    Body ranking;
    // One row is a name, a class byte, a two-byte level and four four-byte values: 20 bytes with
    // an empty name, 23 for "Ann", plus the leading count.
    ranking.u8(1).str("Ann").u8(1).u16(2).u32(3).u32(4).u32(5).u32(6);
    EXPECT_EQ(Consumed(3249, ranking), 0u) << "page closed: the body is left";
    ASSERT_NE(OPEN_UIFRAME("CWndFiveBattleRankingInfo", 0, true, true), nullptr);
    auto* list = dynamic_cast<CListControl*>(
        CWndFiveBattleRankingInfo::GetInstance()->GetNodeAt(CWndFiveBattleRankingInfo::kList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Consumed(3249, ranking), Bytes(ranking).size());
    EXPECT_EQ(list->GetListItemCount(), 1);
    // The smallest row: an empty name.
    EXPECT_EQ(Consumed(3249, Body().u8(1).str("").u8(0).u16(0).u32(0).u32(0).u32(0).u32(0)), 21u);
    // Still one row, not two: each body replaces the list.
    EXPECT_EQ(list->GetListItemCount(), 1);
    // More rows claimed than the bytes hold, and two rows whose second is cut inside: none listed.
    Deliver(3249, Body().u8(3).str("Ann").u8(1).u16(2).u32(3).u32(4).u32(5).u32(6));
    EXPECT_EQ(list->GetListItemCount(), 0);
    Consumed(3249, ranking);
    // The long first name makes this pass a check by size alone: 54 bytes follow the count, more
    // than two smallest rows of 20. Only reading the second row finds its end missing, and then
    // the first is not listed either.
    Bytes cut = Body().u8(2).str(std::string(30, 'A')).u8(1).u16(2).u32(3).u32(4).u32(5).u32(6).str("Bo").u8(1);
    Deliver(3249, cut);
    EXPECT_EQ(list->GetListItemCount(), 0);
    CRootLayer::GetInstance()->DeleteFrame("CWndFiveBattleRankingInfo");
}

TEST_F(FiveBattleTest, RequestsReachTheServerAndTheReenterAnswerIsThePlayers) {
    LoadTable(m_dir, 2, 5);
    ConnectGame();
    CNetMsgFiveBattleMatch* net = CNetMsgFiveBattleMatch::GetInstance();
    // Delivers an own record in which only the used count differs from zero; the limit of 2 is
    // compared with it.
    auto usedToday = [](int used) {
        Body body;
        body.b(true).u8(used).u32(0).u32(0).u16(0).u32(0).u32(0).u32(0).u32(0).u32(0).u16(0);
        Deliver(3248, body);
    };
    usedToday(1);
    net->SendFiveBattleMatchApplyMatch(1);
    usedToday(2);
    net->SendFiveBattleMatchApplyMatch(2); // the limit reached: not sent
    net->SendFiveBattleMatchMainPage();
    net->SendFiveBattleMatchRankInfo(2, true);
    g_FiveBattleMatchMgr.SetBattleLoading(true);
    net->SendFiveBattleMatchCancleMatch();
    EXPECT_FALSE(g_FiveBattleMatchMgr.IsBattleLoading());
    // The packets are expected in the order sent. The second application would have shown up as
    // another 3250 before the 3248, so its absence proves that it was held back.
    game.expectPacket(3250, {0x01}).expectPacket(3248, {}).expectPacket(3249, {0x02, 0x01}).expectPacket(3253, {});
    ASSERT_TRUE(Settle(game));

    struct Answer {
        int button;
        uint8_t sent;
    } answers[] = {{CWndAlert::ALERT_YES, 1}, {CWndAlert::ALERT_NO, 0}};
    // Each pass delivers the question anew, because the answer before has used up its box.
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.button);
        Deliver(3257, Body().u8(1));
        ASSERT_NE(CWndAlert::GetInstance(), nullptr);
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "5대5 PVP 모드에 재 입장 하시겠습니까?");
        Press(a.button);
        game.expectPacket(3257, {a.sent});
        EXPECT_TRUE(Settle(game));
    }
}
