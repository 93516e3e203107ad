// Reading the player's guild block of 200 members beside a plain loop over the same bytes:
//   BM_GuildBlockRead200: the guild record emptied and the block read through the archive, every
//     count bounded by the bytes left, each member filed as leader or sub-leader.
//   BM_PlainGuildBlockRead200: the bound (goal: the read at most 1.5 times it): the same fields taken
//     from the bytes by hand, with no bounds, into plain records of the same fields and the same owned
//     member records with their read time, leader and sub-leader views.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "guild/Guild.h"
#include "platform/core/clock.h"
#include "support/RoadPackets.h"

namespace {

// Block writes this count as a u16 ahead of the member records, and both benchmarks compare it
// with what they read, so it has to stay within 65535.
constexpr int kMembers = 200;

// Builds the one byte block both benchmarks read. The chain of writes is the wire order: PlainRead
// takes the same fields in the same order and widths, so a field added, dropped or resized here
// has to change there too, or everything after it is read shifted.
std::vector<uint8_t> Block() {
    umbtest::Body body;
    body.u64(7).str("Owls").str("the notice of the guild").u16(3).u32(5000).u16(2).u32(900).str("an introduction");
    body.u16(1).u16(0).u16(0).u16(0).u32(0).u32(4).u8(1).u32(50).u32(0).u32(0);
    body.u64(0x90).u64(7).str("Hawks").b(false).i64(3600).u8(1).u16(5).str("band").b(true).b(false);
    body.u32(2001).i64(86400).u32(9).b(true).u16(3).b(true).u16(4).u64(1).u64(2).u64(3).u64(4);
    // The u8 and u16 values ahead of repeated groups are their counts: here 2 pairs (5, 1) and (6,
    // 2), then after a flag 1 dungeon record of id, summons, killed and expire.
    body.u8(2).i32(5).i32(1).i32(6).i32(2).b(true).u8(1).i32(40).i32(1).b(false).i64(0);
    body.u16(kMembers);
    for (int i = 0; i < kMembers; ++i) {
        // Member 0 gets authority 9, members 1 to 3 get 8 and the other 196 get 1, so a pass of
        // the plain reader ends with one leader and three sub-leaders.
        const int rank = i == 0 ? 9 : i < 4 ? 8 : 1;
        body.u64(1000 + i).str("Member" + std::to_string(i)).u16(40).u8(2).b(i % 3 == 0).u8(rank).u16(4);
        body.u32(100 * i).u32(7).b(rank == 9).u32(3).b(false).u8(1).u8(2).u8(3).u32(60).i32(1500);
    }
    const umbtest::Bytes bytes = body;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void BM_GuildBlockRead200(benchmark::State& state) {
    std::vector<uint8_t> bytes = Block();
    CGuild* guild = CGuild::GetInstance();
    for (auto _ : state) {
        // A new archive each pass starts again at the first byte; the block itself is built once,
        // outside the timed loop.
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        // Emptying stays inside the timed loop because the plain reader also pays, in each pass,
        // for dropping the members of the pass before.
        guild->ClearGuild();
        benchmark::DoNotOptimize(guild->SerializeClient(ar, 2));
    }
    // Looks at the guild as the last pass left it, so this has to come before the ClearGuild
    // below.
    if (guild->GetMembers().size() != kMembers) state.SkipWithError("the block did not read whole");
    // The guild is a shared instance that outlives this function, so its members are dropped here
    // and not left for other code.
    guild->ClearGuild();
}

// The plain reader: a cursor over the bytes, no checks.
struct Cursor {
    const uint8_t* at;
    template <typename T> T Take() {
        T value;
        // Fields follow strings of varying length, so they may lie at unaligned addresses; memcpy
        // reads them where a cast pointer could not. The bytes are taken in the machine's own
        // order, and T must be trivially copyable.
        std::memcpy(&value, at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    std::string Text() {
        // One length byte, then that many characters with no terminator: "Owls" takes 5 bytes and
        // moves the cursor by 5. An empty string is a single 0 byte.
        const uint8_t length = *at++;
        std::string text(reinterpret_cast<const char*>(at), length);
        at += length;
        return text;
    }
};

// The guild record and a member as plain records of the same fields.
struct PlainMember {
    uint64_t id = 0;
    std::string name;
    int level = 0, cls = 0, authority = 0, zone = 0, sex = 0, tierGroup = 0, tierLevel = 0, attackPower = 0;
    bool online = false, leaderMark = false, spare = false;
    unsigned contributionTotal = 0, contributionNow = 0, contributionPeriod = 0, offlineMinutes = 0;
    double readAt = 0;
};
struct PlainDungeon {
    int summons = 0;
    bool killed = false;
    int64_t expire = 0;
};
struct PlainGuild {
    uint64_t id = 0, warGuild = 0, warDeclarer = 0;
    std::string name, notice, introduction, warGuildName, bandKey;
    int level = 0, mark = 0, mantleColor = 0, mantleSpare[3] = {}, rank = 0, territoryStatus = 0, pushAlarm = 0;
    int siegeMembers = 0, prevAttendCount = 0;
    unsigned bankGold = 0, contribution = 0, spare = 0, seal = 0, spares[2] = {}, hallZone = 0, hallPoint = 0;
    bool warEnd = false, freeJoin = false, nameChange = false, hallFlag = false, prevAttend = false,
         enterAgitWar = false;
    int64_t warTime = 0, hallExpire = 0;
    double warEndsAt = 0, hallEndsAt = 0; // the timers: when each runs out, on the clock
    std::vector<uint64_t> todayAttend;
    std::map<int, int> agitWarWins;
    std::map<int, PlainDungeon> bossDungeons;
};

// The client's clock in seconds, as the timers and the read times take it.
double PlainNow() {
    // Microseconds to seconds: 1,500,000 becomes 1.5.
    return static_cast<double>(plat::core::Clock::wallMicros()) / 1e6;
}

// Fills g, members and the two views from the block, moving the cursor past it. The caller reuses
// the same objects in each pass, so scalars and strings are overwritten, while the containers must
// be emptied before they are filled again.
void PlainRead(Cursor& in, PlainGuild& g, std::vector<std::unique_ptr<PlainMember>>& members,
               const PlainMember*& leader, std::vector<const PlainMember*>& subs) {
    g.id = in.Take<uint64_t>();
    g.name = in.Text();
    g.notice = in.Text();
    g.level = in.Take<uint16_t>();
    g.bankGold = in.Take<uint32_t>();
    g.mark = in.Take<uint16_t>();
    g.contribution = in.Take<uint32_t>();
    g.introduction = in.Text();
    g.mantleColor = in.Take<uint16_t>();
    for (int& word : g.mantleSpare) word = in.Take<uint16_t>();
    g.spare = in.Take<uint32_t>();
    g.rank = static_cast<int>(in.Take<uint32_t>());
    g.territoryStatus = in.Take<uint8_t>();
    g.seal = in.Take<uint32_t>();
    for (unsigned& value : g.spares) value = in.Take<uint32_t>();
    g.warGuild = in.Take<uint64_t>();
    g.warDeclarer = in.Take<uint64_t>();
    g.warGuildName = in.Text();
    // Flags are read as a byte and compared with 0, since copying a byte other than 0 or 1
    // straight into a bool would be undefined.
    g.warEnd = in.Take<uint8_t>() != 0;
    g.warTime = in.Take<int64_t>();
    // The block carries a remaining time, kept as an end on the clock: 3600 read at time T gives T
    // + 3600.
    g.warEndsAt = PlainNow() + static_cast<double>(g.warTime);
    g.pushAlarm = in.Take<uint8_t>();
    g.siegeMembers = in.Take<uint16_t>();
    g.bandKey = in.Text();
    g.freeJoin = in.Take<uint8_t>() != 0;
    g.nameChange = in.Take<uint8_t>() != 0;
    g.hallZone = in.Take<uint32_t>();
    g.hallExpire = in.Take<int64_t>();
    g.hallEndsAt = PlainNow() + static_cast<double>(g.hallExpire);
    g.hallPoint = in.Take<uint32_t>();
    g.hallFlag = in.Take<uint8_t>() != 0;
    g.prevAttendCount = in.Take<uint16_t>();
    g.prevAttend = in.Take<uint8_t>() != 0;
    g.todayAttend.clear();
    // The count is read once, in the loop's initialiser, and the ids follow it; a count of 0 reads
    // nothing more.
    for (unsigned n = in.Take<uint16_t>(); n > 0; --n) g.todayAttend.push_back(in.Take<uint64_t>());
    g.agitWarWins.clear();
    for (unsigned n = in.Take<uint8_t>(); n > 0; --n) {
        // The key is taken in its own statement because the order in which call arguments are
        // evaluated is not fixed; two Take calls inside emplace could swap key and value.
        const int territory = in.Take<int32_t>();
        g.agitWarWins.emplace(territory, in.Take<int32_t>());
    }
    g.enterAgitWar = in.Take<uint8_t>() != 0;
    g.bossDungeons.clear();
    for (unsigned n = in.Take<uint8_t>(); n > 0; --n) {
        const int dungeon = in.Take<int32_t>();
        PlainDungeon info;
        info.summons = in.Take<int32_t>();
        info.killed = in.Take<uint8_t>() != 0;
        info.expire = in.Take<int64_t>();
        // A repeated dungeon id would keep its last record, whereas emplace above keeps the first
        // win count of a repeated territory.
        g.bossDungeons[dungeon] = info;
    }
    // This frees the records that leader and subs still point at from the previous pass, so both
    // views are reset before anything can read them.
    members.clear();
    subs.clear();
    leader = nullptr;
    const unsigned count = in.Take<uint16_t>();
    members.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // Each record has its own allocation, so the raw pointers in the views stay valid when the
        // owning pointer is moved into the vector.
        auto m = std::make_unique<PlainMember>();
        m->id = in.Take<uint64_t>();
        m->name = in.Text();
        m->level = in.Take<uint16_t>();
        m->cls = in.Take<uint8_t>();
        m->online = in.Take<uint8_t>() != 0;
        m->authority = in.Take<uint8_t>();
        m->zone = in.Take<uint16_t>();
        m->contributionTotal = in.Take<uint32_t>();
        m->contributionNow = in.Take<uint32_t>();
        m->leaderMark = in.Take<uint8_t>() != 0;
        m->contributionPeriod = in.Take<uint32_t>();
        m->spare = in.Take<uint8_t>() != 0;
        m->sex = in.Take<uint8_t>();
        m->tierGroup = in.Take<uint8_t>();
        m->tierLevel = in.Take<uint8_t>();
        m->offlineMinutes = in.Take<uint32_t>();
        m->attackPower = in.Take<int32_t>();
        // The clock is read for each member, which makes 202 readings a pass with the two timers
        // above.
        m->readAt = PlainNow();
        // The views go by authority, not by leaderMark. They must be filled before the move below,
        // which leaves m empty. If several members had authority 9 the last would be leader; with
        // none it stays null.
        if (m->authority == 9) leader = m.get();
        if (m->authority == 8) subs.push_back(m.get());
        members.push_back(std::move(m));
    }
}

void BM_PlainGuildBlockRead200(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Block();
    // The record, members and views live across passes, so their buffers are reused, and each pass
    // after the first also frees the 200 member records of the one before.
    PlainGuild record;
    std::vector<std::unique_ptr<PlainMember>> members;
    const PlainMember* leader = nullptr;
    std::vector<const PlainMember*> subs;
    for (auto _ : state) {
        Cursor in{bytes.data()};
        PlainRead(in, record, members, leader, subs);
        benchmark::DoNotOptimize(leader);
    }
    // Only the member count is checked; the fields inside the records are not compared with what
    // Block wrote.
    if (members.size() != kMembers) state.SkipWithError("the block did not read whole");
}

} // namespace

BENCHMARK(BM_GuildBlockRead200);
BENCHMARK(BM_PlainGuildBlockRead200);
