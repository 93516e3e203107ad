// Reading the player's guild block of 200 members beside a plain loop over the same bytes:
//   BM_GuildBlockRead200: the guild record emptied and the block read through the archive, every
//     count bounded by the bytes left, each member filed as leader or sub-leader.
//   BM_PlainGuildBlockRead200: the bound (goal: the read at most 1.5 times it): the same fields taken
//     from the bytes by hand, with no bounds, into the same record fields and the same owned member
//     records with their read time, leader and sub-leader views.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ServerClock.h"
#include "guild/Guild.h"
#include "support/RoadPackets.h"

namespace {

constexpr int kMembers = 200;

std::vector<uint8_t> Block() {
    umbtest::Body body;
    body.u64(7).str("Owls").str("the notice of the guild").u16(3).u32(5000).u16(2).u32(900).str("an introduction");
    body.u16(1).u16(0).u16(0).u16(0).u32(0).u32(4).u8(1).u32(50).u32(0).u32(0);
    body.u64(0x90).u64(7).str("Hawks").b(false).i64(3600).u8(1).u16(5).str("band").b(true).b(false);
    body.u32(2001).i64(86400).u32(9).b(true).u16(3).b(true).u16(4).u64(1).u64(2).u64(3).u64(4);
    body.u8(2).i32(5).i32(1).i32(6).i32(2).b(true).u8(1).i32(40).i32(1).b(false).i64(0);
    body.u16(kMembers);
    for (int i = 0; i < kMembers; ++i) {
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
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        guild->ClearGuild();
        benchmark::DoNotOptimize(guild->SerializeClient(ar, 2));
    }
    if (guild->GetMembers().size() != kMembers) state.SkipWithError("the block did not read whole");
    guild->ClearGuild();
}

// The plain reader: a cursor over the bytes, no checks.
struct Cursor {
    const uint8_t* at;
    template <typename T> T Take() {
        T value;
        std::memcpy(&value, at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    std::string Text() {
        const uint8_t length = *at++;
        std::string text(reinterpret_cast<const char*>(at), length);
        at += length;
        return text;
    }
};

void PlainRead(Cursor& in, CGuild& g, std::vector<std::unique_ptr<CGuildMember>>& members,
               const CGuildMember*& leader, std::vector<const CGuildMember*>& subs) {
    g.m_nGuildId = in.Take<uint64_t>();
    g.m_strName = in.Text();
    g.m_strNotice = in.Text();
    g.m_nLevel = in.Take<uint16_t>();
    g.m_nBankGold = in.Take<uint32_t>();
    g.m_nMark = in.Take<uint16_t>();
    g.m_nContribution = in.Take<uint32_t>();
    g.m_strIntroduction = in.Text();
    g.m_nMantleColor = in.Take<uint16_t>();
    for (int& word : g.m_aMantleSpare) word = in.Take<uint16_t>();
    g.m_nSpare = in.Take<uint32_t>();
    g.m_nGuildRank = static_cast<int>(in.Take<uint32_t>());
    g.m_nTerritoryStatus = in.Take<uint8_t>();
    g.m_nSeal = in.Take<uint32_t>();
    for (unsigned& value : g.m_aSpare) value = in.Take<uint32_t>();
    g.m_idWarGuild = in.Take<uint64_t>();
    g.m_idWarDeclarer = in.Take<uint64_t>();
    g.m_strWarGuildName = in.Text();
    g.m_bWarEnd = in.Take<uint8_t>() != 0;
    g.m_nWarTime = in.Take<int64_t>();
    g.m_warTimer.Set(static_cast<double>(g.m_nWarTime), false);
    g.m_nPushAlarm = in.Take<uint8_t>();
    g.m_nSiegeMemberCount = in.Take<uint16_t>();
    g.m_strBandKey = in.Text();
    g.m_bFreeJoin = in.Take<uint8_t>() != 0;
    g.m_bNameChange = in.Take<uint8_t>() != 0;
    g.m_nHallZone = in.Take<uint32_t>();
    g.m_nHallExpire = in.Take<int64_t>();
    g.m_hallTimer.Set(static_cast<double>(g.m_nHallExpire), false);
    g.m_nHallPoint = in.Take<uint32_t>();
    g.m_bHallFlag = in.Take<uint8_t>() != 0;
    g.m_nPrevAttendCount = in.Take<uint16_t>();
    g.m_bPrevAttend = in.Take<uint8_t>() != 0;
    g.m_vecTodayAttend.clear();
    for (unsigned n = in.Take<uint16_t>(); n > 0; --n) g.m_vecTodayAttend.push_back(in.Take<uint64_t>());
    g.m_mapAgitWarWin.clear();
    for (unsigned n = in.Take<uint8_t>(); n > 0; --n) {
        const int territory = in.Take<int32_t>();
        g.m_mapAgitWarWin.emplace(territory, in.Take<int32_t>());
    }
    g.m_bPossibleEnterAgitWar = in.Take<uint8_t>() != 0;
    g.m_mapBossDungeon.clear();
    for (unsigned n = in.Take<uint8_t>(); n > 0; --n) {
        const int dungeon = in.Take<int32_t>();
        GuildDungeonInfo info;
        info.nSummonCount = in.Take<int32_t>();
        info.bKilled = in.Take<uint8_t>() != 0;
        info.tExpire = in.Take<int64_t>();
        g.m_mapBossDungeon[dungeon] = info;
    }
    members.clear();
    subs.clear();
    leader = nullptr;
    const unsigned count = in.Take<uint16_t>();
    members.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        auto m = std::make_unique<CGuildMember>();
        m->m_idUser = in.Take<uint64_t>();
        m->m_strName = in.Text();
        m->m_nLevel = in.Take<uint16_t>();
        m->m_nClass = in.Take<uint8_t>();
        m->m_bOnline = in.Take<uint8_t>() != 0;
        m->m_nAuthority = in.Take<uint8_t>();
        m->m_nZone = in.Take<uint16_t>();
        m->m_nContributionTotal = in.Take<uint32_t>();
        m->m_nContributionNow = in.Take<uint32_t>();
        m->m_bLeaderMark = in.Take<uint8_t>() != 0;
        m->m_nContributionPeriod = in.Take<uint32_t>();
        m->m_bSpare = in.Take<uint8_t>() != 0;
        m->m_nSex = in.Take<uint8_t>();
        m->m_nTierGroup = in.Take<uint8_t>();
        m->m_nTierLevel = in.Take<uint8_t>();
        m->m_nOfflineMinutes = in.Take<uint32_t>();
        m->m_nAttackPower = in.Take<int32_t>();
        m->m_tRead = client_t();
        if (m->m_nAuthority == 9) leader = m.get();
        if (m->m_nAuthority == 8) subs.push_back(m.get());
        members.push_back(std::move(m));
    }
}

void BM_PlainGuildBlockRead200(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Block();
    CGuild record;
    std::vector<std::unique_ptr<CGuildMember>> members;
    const CGuildMember* leader = nullptr;
    std::vector<const CGuildMember*> subs;
    for (auto _ : state) {
        Cursor in{bytes.data()};
        PlainRead(in, record, members, leader, subs);
        benchmark::DoNotOptimize(leader);
    }
    if (members.size() != kMembers) state.SkipWithError("the block did not read whole");
}

} // namespace

BENCHMARK(BM_GuildBlockRead200);
BENCHMARK(BM_PlainGuildBlockRead200);
