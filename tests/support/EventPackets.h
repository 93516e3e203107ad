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

// One day of a special attendance event: the reward of each race, cash and gold.
struct AttendDayRecord {
    unsigned item1 = 0, count1 = 0, item2 = 0, count2 = 0, cash = 0, gold = 0;
};

struct AttendEventRecord {
    unsigned id = 0; // 0: no event
    std::string name;
    unsigned start = 20240101, end = 99991231; // dates YYYYMMDD
    bool openAtLogin = false;
    unsigned minLevel = 0;
    std::vector<AttendDayRecord> days;
};

// One side of the special attendance tables: bool has event, then u32 id | string name | u32 start |
// u32 end | bool open at login | u8 minimum level | bool | u8 days | days x {u32 item race 1 | u32 count |
// u32 item race 2 | u32 count | u32 cash | u32 gold}.
inline Body& AttendEvent(Body& body, const AttendEventRecord& e) {
    body.b(e.id != 0);
    if (e.id == 0) return body;
    body.u32(e.id).str(e.name).u32(e.start).u32(e.end).b(e.openAtLogin).u8(e.minLevel).b(false);
    body.u8(static_cast<unsigned>(e.days.size()));
    for (const AttendDayRecord& d : e.days)
        body.u32(d.item1).u32(d.count1).u32(d.item2).u32(d.count2).u32(d.cash).u32(d.gold);
    return body;
}

// 2920: the normal event's side, then the returning players' side.
inline Bytes AttendEventTables(const AttendEventRecord& normal, const AttendEventRecord& returning) {
    Body body;
    AttendEvent(body, normal);
    AttendEvent(body, returning);
    return body;
}

// One exchange of an exchange event: `per` of the material for the race's reward (cash, else gold,
// else the item), at most `limit` times (0: no limit), from level `minLevel`.
struct ExchangeOfferRecord {
    unsigned material = 0, per = 0, limit = 0, item1 = 0, count1 = 0, item2 = 0, count2 = 0, cash = 0, gold = 0;
    unsigned minLevel = 0;
    bool perAccount = false;
};

inline constexpr int kExchangeSlots = 20;

// 2916: bool running, then u32 id | string name | i64 start | i64 end | 20 x {u32 material | u32 per |
// u32 limit | u32 item race 1 | u32 count | u32 item race 2 | u32 count | u32 cash | u32 gold | u8 level |
// bool per account}; offers past the given ones are empty.
inline Bytes ExchangeEventList(unsigned id, const std::string& name, const std::vector<ExchangeOfferRecord>& offers,
                               long long start = 0, long long end = 4000000000LL) {
    Body body;
    body.b(id != 0);
    if (id == 0) return body;
    body.u32(id).str(name).i64(start).i64(end);
    for (int slot = 0; slot < kExchangeSlots; ++slot) {
        const ExchangeOfferRecord o = slot < static_cast<int>(offers.size()) ? offers[slot] : ExchangeOfferRecord{};
        body.u32(o.material).u32(o.per).u32(o.limit).u32(o.item1).u32(o.count1).u32(o.item2).u32(o.count2);
        body.u32(o.cash).u32(o.gold).u8(o.minLevel).b(o.perAccount);
    }
    return body;
}

// The exchange counts that end every 2917 answer: u32 the event they count | 20 x u32.
inline Body& ExchangeCounts(Body& body, unsigned id, const std::vector<unsigned>& counts) {
    body.u32(id);
    for (int slot = 0; slot < kExchangeSlots; ++slot)
        body.u32(slot < static_cast<int>(counts.size()) ? counts[slot] : 0);
    return body;
}

struct EventDungeonRecord {
    int id = 0, zone = 1;
    std::string name = "Cave", text2, text3, image;
    int dailyEntries = 1, killTarget = 1, lowestLevel = 0, highestLevel = 0;
    long long start = 0, end = 4000000000LL;
    // Rewards: the item of each race with its count, cash and gold.
    struct Reward {
        int item1 = 0, count1 = 0, item2 = 0, count2 = 0, cash = 0, gold = 0;
    };
    std::vector<Reward> rewards;
};

// 3221: u8 count, count x {i32 id | i32 zone | 4 x string | i32 daily entries | i32 kill target |
// i32 reserved | i32 lowest level | i32 highest level | i64 start | i64 end | u8 rewards | rewards x
// {i32 item race 1 | i32 count | i32 item race 2 | i32 count | i32 cash | i32 gold}}.
inline Bytes EventDungeonList(const std::vector<EventDungeonRecord>& dungeons) {
    Body body;
    body.u8(static_cast<unsigned>(dungeons.size()));
    for (const EventDungeonRecord& d : dungeons) {
        body.i32(d.id).i32(d.zone).str(d.name).str(d.text2).str(d.text3).str(d.image);
        body.i32(d.dailyEntries)
            .i32(d.killTarget)
            .i32(0)
            .i32(d.lowestLevel)
            .i32(d.highestLevel)
            .i64(d.start)
            .i64(d.end);
        body.u8(static_cast<unsigned>(d.rewards.size()));
        for (const EventDungeonRecord::Reward& r : d.rewards)
            body.i32(r.item1).i32(r.count1).i32(r.item2).i32(r.count2).i32(r.cash).i32(r.gold);
    }
    return body;
}

} // namespace umbtest
