#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "support/ScriptedServer.h"

namespace umbtest {

// One entry of the live field-boss ranking (party id 0: solo).
struct BossRankingEntry {
    uint32_t party = 0, contribution = 0;
    uint8_t race = 1;
    std::string name;
};
// The body of 2156: u32 total | u16 n | n x {u32 party | u32 contribution | u8 race | string name}.
Bytes FieldBossRankingBody(uint32_t total, const std::vector<BossRankingEntry>& entries);

// One contributor of a field boss's clear result.
struct BossResultMember {
    uint8_t rank = 1;
    std::string name;
    uint8_t cls = 1;
    int32_t contribution = 0;
    bool party = false;
};
struct BossResult {
    uint8_t bonusRace = 1;
    uint16_t rank = 1;
    int32_t contribution = 0;
    int32_t totals[3] = {};
    std::vector<BossResultMember> members;
};
// The body of 2157: u16 boss | u8 bonus race | u16 rank | i32 contribution | 3 x i32 totals | u8 n |
// n x {u8 rank | string name | u8 class | i32 contribution | bool party}.
Bytes FieldBossResultBody(uint16_t boss, const BossResult& result);

// The body of 3124 (and of the login block's progress): u8 n | n x {u32 clears | u32 taken flags}.
struct PunitiveProgress {
    uint32_t clears = 0, taken = 0;
};
Bytes PunitiveProgressBody(const std::vector<PunitiveProgress>& dungeons);

// The game server's side of the punitive force and the field bosses, as a real server answers, each
// request checked on its received bytes (a body of the wrong size is not answered):
//   3120 i32 zone -> 3127 (the run starts) for a punitive-force zone while entry is open, else nothing
//   3121 (empty) -> nothing
//   3122 u32 zone | u8 slot -> 3124 with the slot's flag set, for a punitive-force zone and a slot below 3
//   2155 (empty) -> 2155 u32 alive mask | bool false
//   2157 u16 boss -> 2157 with that boss's result (when there is one)
//   290 u8 6 | bool | u16 boss (the move to a boss, on LocalServers' own answer to 290) -> the zone
//   environment of the bosses' zone; once that entry is complete (its load report, 325) the live
//   ranking 2156, as the fight there streams it (none for an empty ranking)
// Thread-safe: the servers answer on their own thread.
class BossAnswers {
public:
    using Replies = ScriptedServer::Replies;
    static constexpr uint16_t kCodes[] = {3120, 3121, 3122, 2155, 2157};

    struct Setup {
        std::vector<int32_t> punitiveZones;     // by difficulty
        std::vector<PunitiveProgress> progress; // by difficulty
        bool entryOpen = true;
        uint32_t aliveMask = 0;
        uint16_t resultBoss = 0; // the boss whose result the server keeps
        BossResult result;
        uint16_t bossZone = 1;     // where a move to a boss puts the player
        uint32_t rankingTotal = 0; // the live ranking after that move
        std::vector<BossRankingEntry> ranking;
    };

    BossAnswers() : BossAnswers(Setup()) {}
    explicit BossAnswers(Setup setup) : m_setup(std::move(setup)) {}
    Replies Answer(const NetPacket& packet);
    void Reset(Setup setup);
    // A move to a boss (290's body): true with the zone it puts the player in; the ranking then waits
    // for that entry's end.
    bool TakeBossMove(const Bytes& body, uint16_t& zone);
    // The live ranking once, after the entry that a boss move started (on its load report); else none.
    Replies RankingAfterEntry();
    // The responders of every code on a scripted server.
    void Serve(ScriptedServer& server);

private:
    mutable std::mutex m_mutex;
    Setup m_setup;
    bool m_bRankingDue = false; // a boss move's entry is under way
};

} // namespace umbtest
