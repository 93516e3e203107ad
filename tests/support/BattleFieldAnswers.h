#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "support/ScriptedServer.h"

namespace umbtest {

// One player of a running battle as the game server counts it.
struct BattleFieldPlayer {
    uint8_t side = 1; // 1 red, 2 blue
    int32_t score = 0;
    std::string name;
    uint64_t user = 0;
};
// The body of 2742: u16 n | n x {u8 state 1 (in the battle) | u8 side | i32 0 | i32 kills | i32 deaths | i32 towers |
// i32 score | string "" | string name | u64 user}.
Bytes BattleFieldPlayersBody(const std::vector<BattleFieldPlayer>& players);

// The game server's side of the battlefield lobby and the live ranking, as a real server answers, each
// request checked on its received bytes (a body of the wrong size is not answered):
//   2737 (empty) -> 2737 i32 the players waiting
//   2745 i32 kind | bool apply -> 2756 the join info (bool applied | i32 0 | u32 0 | i32 0 | i32 1);
//        an application, when the server holds a game for it, also 2761 f64 the seconds before the move
//   2742 (empty) -> 2742 the players of the running battle
// The move itself, once the entry countdown is over, is LocalServers::MoveToZone's.
// Thread-safe: the servers answer on their own thread.
class BattleFieldAnswers {
public:
    using Replies = ScriptedServer::Replies;
    static constexpr uint16_t kCodes[] = {2737, 2745, 2742};

    struct Setup {
        int32_t waiting = 0;
        double joinDelay = 0; // 0: no game for an application
        std::vector<BattleFieldPlayer> players;
    };

    BattleFieldAnswers() : BattleFieldAnswers(Setup()) {}
    explicit BattleFieldAnswers(Setup setup) : m_setup(std::move(setup)) {}
    Replies Answer(const NetPacket& packet);
    void Reset(Setup setup);

private:
    mutable std::mutex m_mutex;
    Setup m_setup;
    bool m_bApplied = false;
};

} // namespace umbtest
