// Rankings: the whole-server lists cached by list key and load date key, the player's own rows, and the
// requests as the game server receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/NetGameBase.h"
#include "social/NetMsgRanking.h"
#include "social/Ranking.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// One row as the server writes it: race, kind, rank, kept, user id, tier group and level, class,
// level, name, guild name, value.
void PutRow(Body& body, int race, int kind, int rank, const std::string& name, uint64_t value) {
    // The user id follows the rank, so rank 4 is sent as user 0x7004. The other fixed fields are
    // alike in every row, and tests tell rows apart by name, rank and value.
    body.i32(race).i32(kind).i32(rank).i32(0).u64(0x7000 + rank).i32(1).i32(2).i32(6).i32(50);
    body.str(name).str("Owls").u64(value);
}

// The header puts kind before race, while each row puts race before kind. Ranks come from the
// position in names, starting at 1, and values fall from 999, so the second name is sent with rank
// 2 and value 998.
Bytes ListAnswer(int loadDateKey, int kind, int race, const std::vector<std::string>& names) {
    Body body;
    body.i32(loadDateKey).u8(static_cast<uint8_t>(kind)).u8(static_cast<uint8_t>(race));
    body.u16(static_cast<uint16_t>(names.size()));
    int rank = 0;
    for (const std::string& name : names) {
        ++rank;
        PutRow(body, race, kind, rank, name, 1000u - static_cast<unsigned>(rank));
    }
    return body;
}

std::vector<std::string> Names(const std::vector<CRankingInfo*>& rows) {
    std::vector<std::string> names;
    for (const CRankingInfo* row : rows) names.push_back(row->m_strName);
    return names;
}

class RankingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ConnectGameTo(m_game)); }
    // Both managers are singletons that outlive a test. Dropping them here makes the next test
    // start with no cached list, which the load date key of 0 in its first request depends on.
    void TearDown() override {
        CWholeRankingMgr::DestroyInstance();
        CMyRankingMgr::DestroyInstance();
        CNetGameBase::GetInstance()->Disconnect(false);
    }
    // Runs the handler registered for the code directly on the body, with m_player as the
    // receiving object, so an answer needs no trip through m_game. The body is taken by value
    // because the reader takes over its bytes.
    void Deliver(unsigned code, Bytes body) {
        BodyReader in(std::move(body));
        const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(code);
        ASSERT_FALSE(entry.IsEmpty()) << code;
        entry.Call(in.ar, &m_player);
    }

    ScriptedServer m_game;
    CUser2D m_player;
};

} // namespace

TEST_F(RankingTest, AListAnswerIsUpdatedInPlaceUnderItsLoadDateKeyAndReplacedUnderAnother) {
    CWholeRankingMgr* rankings = CWholeRankingMgr::GetInstance();
    // The list key is race scope times 100 plus kind: 2 * 100 + 31 = 231. Scope 0 with kind 31
    // therefore has the plain key 31.
    EXPECT_EQ(CWholeRankingMgr::MakeRankingListKey(2, 31), 231);
    rankings->SendRankingInfo(2, 31); // never loaded: key 0
    // The steps build on each other, as each answer meets the list left by the one before. In the
    // second, Dee and Eli overwrite the first two rows and Cy stays third, because key 500 is
    // unchanged.
    const struct {
        const char* what;
        Bytes answer;
        std::vector<std::string> rows;
        int loadDateKey;
    } steps[] = {
        {"a first answer", ListAnswer(500, 31, 2, {"Ann", "Bo", "Cy"}), {"Ann", "Bo", "Cy"}, 500},
        {"the same key, fewer rows: the extra old row stays",
         ListAnswer(500, 31, 2, {"Dee", "Eli"}),
         {"Dee", "Eli", "Cy"},
         500},
        {"the same key, more rows: the list grows",
         ListAnswer(500, 31, 2, {"Fay", "Gus", "Hal", "Ivo"}),
         {"Fay", "Gus", "Hal", "Ivo"},
         500},
        {"a new key and no rows: the list empties", ListAnswer(501, 31, 2, {}), {}, 501},
        {"a new key: replaced", ListAnswer(502, 31, 2, {"Jo"}), {"Jo"}, 502},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Deliver(2768, s.answer);
        EXPECT_EQ(Names(rankings->GetData(2, 31)), s.rows);
        EXPECT_EQ(rankings->GetLoadDateKey(2, 31), s.loadDateKey);
        // Holds after the empty answer too: a list counts as answered even when it has no rows.
        EXPECT_TRUE(rankings->IsCheckRnakKey(231));
    }
    EXPECT_TRUE(rankings->GetData(0, 31).empty()) << "another race scope is another list";
    EXPECT_FALSE(rankings->IsCheckRnakKey(31)) << "looked up, never answered";
    rankings->SendRankingInfo(2, 31);

    // An answer claiming more rows than its bytes hold keeps the list as it was.
    Body flood;
    // The count says 200 but one row follows. Key 503 must not be taken over either, or later
    // requests would name a list that was never stored.
    flood.i32(503).u8(31).u8(2).u16(200);
    PutRow(flood, 2, 31, 1, "Kim", 5);
    Deliver(2768, flood);
    EXPECT_EQ(Names(rankings->GetData(2, 31)), std::vector<std::string>{"Jo"});
    EXPECT_EQ(rankings->GetLoadDateKey(2, 31), 502);
    // Not a player object: ignored.
    BodyReader other(ListAnswer(600, 31, 2, {"Lu"}));
    CNetGameBase::GetHandler(2768).Call(other.ar, nullptr);
    EXPECT_EQ(rankings->GetLoadDateKey(2, 31), 502);

    // Each request is the load date key in four bytes, low byte first, then kind and race. The
    // second carries 502, which is 0x01F6 and so F6 01 00 00.
    ExpectReceived(m_game, {{2768, {0, 0, 0, 0, 31, 2}}, {2768, {0xF6, 0x01, 0, 0, 31, 2}}});
}

TEST_F(RankingTest, TheOwnRowsAreReplacedByTheirMessageAndFoundByRaceAndKind) {
    Body first;
    // This message has no load date key: one byte of count, then the rows. Both rows have kind 11,
    // so only the race can tell rank 4 from rank 2.
    first.u8(2);
    PutRow(first, 0, 11, 4, "Aria", 900);
    PutRow(first, 1, 11, 2, "Aria", 900);
    Deliver(2769, first);
    CMyRankingMgr* own = CMyRankingMgr::GetInstance();
    ASSERT_NE(own->GetMyRanking(1, 11), nullptr);
    EXPECT_EQ(own->GetMyRanking(1, 11)->m_nRank, 2);
    EXPECT_EQ(own->GetMyRanking(0, 11)->m_nRank, 4);
    EXPECT_EQ(own->GetMyRanking(2, 11), nullptr);

    Body second;
    second.u8(1);
    PutRow(second, 0, 31, 9, "Aria", 12);
    Deliver(2769, second);
    EXPECT_EQ(own->GetMyRanking(0, 11), nullptr) << "the old rows are gone";
    ASSERT_NE(own->GetMyRanking(0, 31), nullptr);
    EXPECT_EQ(own->GetMyRanking(0, 31)->m_nValue, 12u);

    Body flood;
    // Three rows are claimed and one is present. Unlike the whole-server list, which survives such
    // an answer, the earlier own rows are dropped as well.
    flood.u8(3);
    PutRow(flood, 0, 31, 1, "Aria", 1);
    Deliver(2769, flood);
    EXPECT_TRUE(own->GetRows().empty()) << "a count the bytes cannot hold keeps no row";
}
