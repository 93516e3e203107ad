#pragma once
// Bodies of the event messages and login blocks, written field by field as the servers lay them out:
// what the tests feed the readers and the local servers send.
#include <string>
#include <vector>

#include "support/RoadPackets.h"

namespace umbtest {

struct EventBuffRecord {
    unsigned id = 0;
    unsigned kind = 0;
    float rate = 1.0f;
    long long start = 0, end = 0;
    unsigned race = 0;
    // Values 1 to 5: the level window (1, 2), kind 21's point (1 to 3), the second window (4, 5).
    float values[5] = {};
    std::string name = "buff", description = "", notice = "";
};

// u8 count, count x {u32 id | string name | u8 kind | string description | string notice | u8 race |
// 6 x f32 | i64 start | i64 end | 2 x i64 reserved}
inline Bytes EventBuffList(const std::vector<EventBuffRecord>& buffs) {
    Body body;
    body.u8(static_cast<unsigned>(buffs.size()));
    for (const EventBuffRecord& b : buffs) {
        body.u32(b.id).str(b.name).u8(b.kind).str(b.description).str(b.notice).u8(b.race).f32(b.rate);
        for (float value : b.values) body.f32(value);
        body.i64(b.start).i64(b.end).i64(0).i64(0);
    }
    return body;
}

} // namespace umbtest
