#pragma once
#include <cstdint>
#include <mutex>

#include "support/ScriptedServer.h"

namespace umbtest {

// The game server's side of the bible war, as a real server answers, each request checked on its
// received bytes (a body of the wrong size, or a group other than 0, is not answered):
//   3203 u8 group -> 3215 the player's figures of the last war (4 kills, score 350), then 3203 the last war: bible 0
//   (kSampleBibleRed) kept by race 1, bible 1 by race 2,
//        two ranked players (one a race), entries 4 and 1
//   3200 u8 group -> 3200 the running war's game record (state 1, 600 s of war, 90 s to the boss, the
//        two bibles, four regen towers held by races 1, 2, 0, 1, one balance buff a race); the move
//        into the war's zone follows (LocalServers)
//   3204 u8 group -> 3204 u8 group | true | the game record
//   3201 bool -> nothing; leaving (false) moves the player back to zone 1 (LocalServers)
//   3202 u8 group | i32 tower (1-12) -> the revival at that tower (LocalServers)
//   3244 u8 group -> 3212 false | race 1 | the balance buffs left, one fewer (never below 0)
class BibleWarAnswers {
public:
    using Replies = ScriptedServer::Replies;
    static constexpr uint16_t kCodes[] = {3200, 3201, 3202, 3203, 3204, 3244};

    Replies Answer(const NetPacket& packet);
    void Reset();
    // The game record (the body of 3200 and the tail of 3204) the server keeps.
    Bytes GameRecord();

private:
    std::mutex m_mutex;
    int m_nBalance = 1;
};

} // namespace umbtest
