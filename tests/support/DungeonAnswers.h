#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/ScriptedServer.h"

namespace umbtest {

// One public room of a special dungeon as the server lists it.
struct SpecialDungeonRoom {
    struct Member {
        uint8_t cls = 1;
        uint16_t level = 1;
        std::string name;
        int32_t value = 0;
    };
    int32_t id = 0;
    std::vector<Member> members;
};

// The body of 3138: u32 zone | u16 rooms | rooms x {i32 room | u8 n | n x {u8 class | u16 level | string
// name | i32 value}}.
Bytes SpecialDungeonRoomsBody(uint32_t zone, const std::vector<SpecialDungeonRoom>& rooms);

// The game server's side of the special and virtual dungeons, as a real server answers, each request
// checked on its received bytes (a body of the wrong size is not answered):
//   3136 u16 n | n x u64 -> 3136 true | the asked ids the server lets be invited, ascending
//   3137 i32 zone | bool public | u8 n | n x u64 -> 3137 u8 0 and 3144 (stage 1, the run's limit) for
//        the dungeon's zone, else 3137 u8 1 (no such dungeon)
//   3138 i32 zone -> 3138 with the zone's rooms
//   3142 i32 room -> 3142 u8 0 | i32 room for a listed room, else 3142 u8 9 | i32 0
//   3140 (empty) -> nothing; 3152 (empty) -> 3152; 3153 (empty) -> 3153
//   3156 u8 steps -> 3154 with the charged time grown by an hour a step, up to the maximum
// Thread-safe: the servers answer on their own thread.
class DungeonAnswers {
public:
    using Replies = ScriptedServer::Replies;
    static constexpr uint16_t kCodes[] = {3136, 3137, 3138, 3140, 3142, 3152, 3153, 3156};

    struct Setup {
        int32_t zone = 1300;          // the special dungeon that exists
        std::set<uint64_t> invitable; // who may be invited
        std::vector<SpecialDungeonRoom> rooms;
        int32_t limitSeconds = 600;
        int32_t freeSeconds = 0, cashSeconds = 0, maxCashMinutes = 600;
    };

    DungeonAnswers() : DungeonAnswers(Setup()) {}
    explicit DungeonAnswers(Setup setup) : m_state(std::make_shared<State>()) { m_state->setup = std::move(setup); }
    DungeonAnswers(const DungeonAnswers&) = delete;
    DungeonAnswers& operator=(const DungeonAnswers&) = delete;
    Replies Answer(const NetPacket& packet);
    void Reset(Setup setup);
    // The responders of every code on a scripted server.
    void Serve(ScriptedServer& server);
    int32_t CashSeconds() const;

private:
    // Shared with the responders Serve installs, which a server may still call after these answers
    // are gone (its thread takes a request while the test that made them ends).
    struct State {
        std::mutex mutex;
        Setup setup;
    };
    static Replies Answer(State& state, const NetPacket& packet);

    std::shared_ptr<State> m_state;
};

} // namespace umbtest
