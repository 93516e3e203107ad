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

struct CampaignEventRecord {
    int id = 0, nameId = 0, goal = 0;
    long long start = 0, end = 4000000000LL;
    unsigned race = 0;
    int items[2] = {}, counts[2] = {};
    int cash = 0, gold = 0;
};

// u8 count, count x {i32 id | i32 name id | i32 goal | i64 start | i64 end | u16 race |
// 2 x (i32 item, i32 count) | i32 cash | i32 gold}
inline Bytes CampaignEventList(const std::vector<CampaignEventRecord>& events) {
    Body body;
    body.u8(static_cast<unsigned>(events.size()));
    for (const CampaignEventRecord& e : events) {
        body.i32(e.id).i32(e.nameId).i32(e.goal).i64(e.start).i64(e.end).u16(e.race);
        for (int race = 0; race < 2; ++race) body.i32(e.items[race]).i32(e.counts[race]);
        body.i32(e.cash).i32(e.gold);
    }
    return body;
}

} // namespace umbtest
