#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"

namespace umbtest {

// One wanted character as the game server keeps it.
struct WantedRecord {
    uint64_t id = 0;
    uint8_t cls = 1;
    uint16_t level = 1;
    std::string name;
    uint32_t bounty = 0;
    bool online = false;
    bool traceable = false;
    int32_t zone = 0;
    std::string guild;
    uint16_t mark = 0;
};

// One PvP record (3080's body after its kind byte, and the login block's records):
//   i64 time | u32 class | u32 level | str name | str guild | u16 mark | bool kill | bool wanted
struct PvPRecord {
    int64_t time = 0;
    uint32_t cls = 1, level = 1;
    std::string name, guild;
    uint16_t mark = 0;
    bool kill = false, wanted = false;
};
// 3080: bool kind (the record's kill flag) | the record.
Bytes TierPvPAddBody(const PvPRecord& record);
// 3084: i32 zone | u16 | u16 | u16 level 1 | str name 1 | u16 level 2 | str name 2 | bool variant.
Bytes TierHelpCallBody(int32_t zone, uint16_t level1, const std::string& name1, uint16_t level2,
                       const std::string& name2, bool variant);

// The game server's side of the tier and wanted windows, as a real server answers, each request checked
// on its received bytes (a body of the wrong size is not answered):
//   3082 bool filter | i32 page -> 3082 i32 pages | i32 page | u8 n | n x (u64 | u8 | u16 | str | u32 |
//        bool online): the entries of that page (pages from 1; a page the setup lacks has none), pages
//        the setup's count
//   3060 u64 id -> 3060 bool found | found: u64 | u8 | u16 | str | u32 | bool online | online: bool
//        traceable | i32 zone | str guild | u16 mark
//   3061 u64 id -> 3061 u8: 0 for a traceable online character, 3 for any other
//   3081 str name | i64 time -> 3081 (empty); the registration kept (Registered)
//   3084 bool first -> nothing (the call goes to the others)
//   3085 bool move -> nothing for a refusal; a move: 3062 true | i32 the call's zone (the return offer)
// Thread-safe: the servers answer on their own thread.
class TierAnswers {
public:
    using Replies = ScriptedServer::Replies;
    static constexpr uint16_t kCodes[] = {3060, 3061, 3081, 3082, 3084, 3085};

    struct Setup {
        int32_t pages = 1;
        std::map<int32_t, std::vector<WantedRecord>> wanted; // by page
        int32_t helpZone = 1;
    };

    void Reset(Setup setup);
    Replies Answer(const NetPacket& packet);
    std::vector<std::pair<std::string, int64_t>> Registered() const;

private:
    const WantedRecord* Find(uint64_t id) const;

    mutable std::mutex m_mutex;
    Setup m_setup;
    std::vector<std::pair<std::string, int64_t>> m_registered;
};

} // namespace umbtest
