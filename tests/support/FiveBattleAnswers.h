#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "support/ScriptedServer.h"

namespace umbtest {

class Body;

// One player of a five-battle party or match as the server writes it:
//   u64 user | u16 extra | str name | u8 class | u16 extra | u32 extra
struct FiveBattlePlayer {
    uint64_t user = 0;
    std::string name;
    uint8_t cls = 1;
    uint16_t extra1 = 0, extra2 = 0;
    uint32_t extra3 = 0;
};
Body& FiveBattleUserBody(Body& body, const FiveBattlePlayer& player);

// The player's own five-battle record, the body of 3248:
//   bool present | u8 used | i32 month rank | i32 month points | u16 week reward | i32 week rank |
//   i32 week points | i32 wins | i32 losses | i32 count | u16 month reward
struct FiveBattleRecord {
    bool present = true;
    uint8_t used = 0;
    int32_t monthRank = 0, monthPoints = 0;
    uint16_t weekReward = 0;
    int32_t weekRank = 0, weekPoints = 0, wins = 0, losses = 0, count = 0;
    uint16_t monthReward = 0;
};
Bytes FiveBattleRecordBody(const FiveBattleRecord& record);

// One ranking row of 3249: str name | u8 class | u16 level | i32 month rank | i32 month points |
// i32 week rank | i32 week points.
struct FiveBattleRankRow {
    std::string name;
    uint8_t cls = 1;
    uint16_t level = 1;
    int32_t monthRank = 0, monthPoints = 0, weekRank = 0, weekPoints = 0;
};
Bytes FiveBattleRankBody(const std::vector<FiveBattleRankRow>& rows);
// 3255: u8 match type | str text | u8 n | n players; 3256: u8 | u8 | u8 n | n players.
Bytes FiveBattleJoinBody(uint8_t type, const std::string& text, const std::vector<FiveBattlePlayer>& members);
Bytes FiveBattleReadyBody(const std::vector<FiveBattlePlayer>& players);

// The game server's side of the five-battle, as a real server answers, each request checked on its
// received bytes (a body of the wrong size is not answered):
//   3248 (empty) -> 3248 the player's record
//   3249 u8 race | bool monthly -> 3249 the rows of that page (the setup's, the race's classes only for
//        races 1 and 2)
//   3250 u8 match type (1 or 2) -> 3251 the new party (type, text), then 3255 the party with the setup's
//        members, unless the record's entries are used up
//   3253 (empty), 3257 bool -> nothing (taken)
// The matched game (3256 with the setup's players) the servers send on their own when the test asks
// (LocalServers::PushFiveBattleMatch), with the move into the battle zone.
// Thread-safe: the servers answer on their own thread.
class FiveBattleAnswers {
public:
    using Replies = ScriptedServer::Replies;
    static constexpr uint16_t kCodes[] = {3248, 3249, 3250, 3253, 3257};

    struct Setup {
        FiveBattleRecord record;
        uint8_t limit = 5; // the sample table's entries
        std::string partyText = "5v5";
        std::vector<FiveBattlePlayer> members; // the party the application joins
        std::vector<FiveBattleRankRow> ranking;
        std::vector<FiveBattlePlayer> matched; // both sides of the matched game, in the server's order
        uint16_t battleZone = 2;               // where the matched game takes the player
    };

    FiveBattleAnswers() : FiveBattleAnswers(Setup()) {}
    explicit FiveBattleAnswers(Setup setup) : m_setup(std::move(setup)) {}
    Replies Answer(const NetPacket& packet);
    void Reset(Setup setup);
    // 3256's body and the zone the match moves the player to.
    Bytes ReadyBody(uint16_t& zone) const;

private:
    mutable std::mutex m_mutex;
    Setup m_setup;
};

} // namespace umbtest
