/*
 * Builds five-battle message bodies and answers the client's requests from a replaceable setup.
 * The free functions only serialize what they are given, while the class picks the data and holds
 * its mutex around each use of the setup. Answer never changes that setup, so equal requests get
 * equal replies until Reset.
 */
#include "support/FiveBattleAnswers.h"

#include "data/Script.h"
#include "support/RoadPackets.h"

namespace umbtest {

// Appends to the caller's body, so the join and ready bodies can write their header and count
// first and then one player after another.
Body& FiveBattleUserBody(Body& body, const FiveBattlePlayer& player) {
    return body.u64(player.user)
        .u16(player.extra1)
        .str(player.name)
        .u8(player.cls)
        .u16(player.extra2)
        .u32(player.extra3);
}

Bytes FiveBattleRecordBody(const FiveBattleRecord& r) {
    Body body;
    body.b(r.present);
    // An absent record is the flag alone; no zeroed fields follow it.
    if (!r.present) return body;
    body.u8(r.used).i32(r.monthRank).i32(r.monthPoints).u16(r.weekReward).i32(r.weekRank).i32(r.weekPoints);
    body.i32(r.wins).i32(r.losses).i32(r.count).u16(r.monthReward);
    return body;
}

Bytes FiveBattleRankBody(const std::vector<FiveBattleRankRow>& rows) {
    Body body;
    body.u8(static_cast<unsigned>(rows.size()));
    for (const FiveBattleRankRow& row : rows)
        body.str(row.name)
            .u8(row.cls)
            .u16(row.level)
            .i32(row.monthRank)
            .i32(row.monthPoints)
            .i32(row.weekRank)
            .i32(row.weekPoints);
    return body;
}

Bytes FiveBattleJoinBody(uint8_t type, const std::string& text, const std::vector<FiveBattlePlayer>& members) {
    Body body;
    body.u8(type).str(text).u8(static_cast<unsigned>(members.size()));
    for (const FiveBattlePlayer& member : members) FiveBattleUserBody(body, member);
    return body;
}

Bytes FiveBattleReadyBody(const std::vector<FiveBattlePlayer>& players) {
    Body body;
    body.u8(0).u8(0).u8(static_cast<unsigned>(players.size()));
    for (const FiveBattlePlayer& player : players) FiveBattleUserBody(body, player);
    return body;
}

FiveBattleAnswers::Replies FiveBattleAnswers::Answer(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Bytes& in = packet.body;
    switch (packet.code) {
    case 3248:
        if (!in.empty()) return {};
        return {{3248, FiveBattleRecordBody(m_setup.record)}};
    case 3249: {
        // Both bytes are range-checked, but only the race filters: each row carries month and week
        // figures alike.
        if (in.size() != 2 || in[0] > 2 || in[1] > 1) return {};
        std::vector<FiveBattleRankRow> rows;
        for (const FiveBattleRankRow& row : m_setup.ranking)
            if (in[0] == 0 || CScript::GetRace(row.cls) == in[0]) rows.push_back(row);
        return {{3249, FiveBattleRankBody(rows)}};
    }
    case 3250: {
        // With a limit of 5, used 4 is still answered and used 5 is not; answering doesn't raise
        // the count.
        if (in.size() != 1 || (in[0] != 1 && in[0] != 2) || m_setup.record.used >= m_setup.limit) return {};
        return {{3251, Body().u8(in[0]).str(m_setup.partyText)},
                {3255, FiveBattleJoinBody(in[0], m_setup.partyText, m_setup.members)}};
    }
    case 3253:
    case 3257:
    default: return {};
    }
}

void FiveBattleAnswers::Reset(Setup setup) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_setup = std::move(setup);
}

// One lock covers zone and players, so a concurrent Reset can't mix two setups.
Bytes FiveBattleAnswers::ReadyBody(uint16_t& zone) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    zone = m_setup.battleZone;
    return FiveBattleReadyBody(m_setup.matched);
}

} // namespace umbtest
