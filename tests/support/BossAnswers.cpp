/*
 * Answers request packets from one Setup and builds the reply bodies field by field. Serve routes
 * the codes of kCodes to Answer, while a move to a boss takes a path in two steps: TakeBossMove
 * arms m_bRankingDue and RankingAfterEntry later uses it up. Answer, Reset and those two hold
 * m_mutex for their whole run, so a test can swap the setup while a server thread answers.
 */
#include "support/BossAnswers.h"

#include <algorithm>

#include "support/RoadPackets.h"

namespace umbtest {

namespace {
// The little-endian integer at `at` of `size` bytes.
uint64_t ReadLe(const Bytes& body, size_t at, size_t size) {
    uint64_t value = 0;
    // Widened before the shift, as an int could not hold a byte moved up by 32 bits or more. The
    // bytes 34 12 (hex) read as 0x1234. Nothing here bounds the read, so the caller checks the
    // body's size first.
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint64_t>(body[at + i]) << (8 * i);
    return value;
}
} // namespace

Bytes FieldBossRankingBody(uint32_t total, const std::vector<BossRankingEntry>& entries) {
    Body body;
    body.u32(total).u16(static_cast<unsigned>(entries.size()));
    for (const BossRankingEntry& entry : entries)
        body.u32(entry.party).u32(entry.contribution).u8(entry.race).str(entry.name);
    return body;
}

Bytes FieldBossResultBody(uint16_t boss, const BossResult& result) {
    Body body;
    body.u16(boss).u8(result.bonusRace).u16(result.rank).i32(result.contribution);
    for (int32_t total : result.totals) body.i32(total);
    // The count goes out as one byte, so a result can carry at most 255 members.
    body.u8(static_cast<unsigned>(result.members.size()));
    for (const BossResultMember& member : result.members)
        body.u8(member.rank).str(member.name).u8(member.cls).i32(member.contribution).b(member.party);
    return body;
}

Bytes PunitiveProgressBody(const std::vector<PunitiveProgress>& dungeons) {
    Body body;
    body.u8(static_cast<unsigned>(dungeons.size()));
    for (const PunitiveProgress& dungeon : dungeons) body.u32(dungeon.clears).u32(dungeon.taken);
    return body;
}

BossAnswers::Replies BossAnswers::Answer(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Bytes& in = packet.body;
    // A zone's place in punitiveZones is its difficulty: with zones {50, 60}, zone 60 gives 1 and
    // zone 70 gives -1.
    const auto difficultyOf = [this](int32_t zone) -> int {
        const auto at = std::find(m_setup.punitiveZones.begin(), m_setup.punitiveZones.end(), zone);
        return at == m_setup.punitiveZones.end() ? -1 : static_cast<int>(at - m_setup.punitiveZones.begin());
    };
    switch (packet.code) {
    case 3120:
        if (in.size() != 4 || !m_setup.entryOpen || difficultyOf(static_cast<int32_t>(ReadLe(in, 0, 4))) < 0) return {};
        return {{3127, Bytes{}}};
    case 3121: return {};
    case 3122: {
        if (in.size() != 5 || in[4] >= 3) return {};
        const int difficulty = difficultyOf(static_cast<int32_t>(ReadLe(in, 0, 4)));
        if (difficulty < 0) return {};
        // The setup may list fewer progress records than zones. Zeroed records fill the gap:
        // difficulty 2 on an empty list makes three.
        if (m_setup.progress.size() <= static_cast<size_t>(difficulty))
            m_setup.progress.resize(static_cast<size_t>(difficulty) + 1);
        // Slots 0, 1 and 2 set the bits 1, 2 and 4. Asking again for a taken slot changes nothing
        // and still gets the full progress back.
        m_setup.progress[static_cast<size_t>(difficulty)].taken |= 1u << in[4];
        return {{3124, PunitiveProgressBody(m_setup.progress)}};
    }
    case 2155:
        if (!in.empty()) return {};
        return {{2155, Body().u32(m_setup.aliveMask).b(false)}};
    case 2157: {
        if (in.size() != 2 || ReadLe(in, 0, 2) != m_setup.resultBoss) return {};
        return {{2157, FieldBossResultBody(m_setup.resultBoss, m_setup.result)}};
    }
    default: return {};
    }
}

void BossAnswers::Reset(Setup setup) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_setup = std::move(setup);
    // A ranking still waiting from the previous setup is dropped with it.
    m_bRankingDue = false;
}

bool BossAnswers::TakeBossMove(const Bytes& body, uint16_t& zone) {
    if (body.size() != 4 || body[0] != 6) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    zone = m_setup.bossZone;
    m_bRankingDue = true;
    return true;
}

BossAnswers::Replies BossAnswers::RankingAfterEntry() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bRankingDue) return {};
    // Cleared before the empty check, so that a move with an empty ranking is used up too and
    // cannot send a later one.
    m_bRankingDue = false;
    if (m_setup.ranking.empty()) return {};
    return {{2156, FieldBossRankingBody(m_setup.rankingTotal, m_setup.ranking)}};
}

void BossAnswers::Serve(ScriptedServer& server) {
    // The responders keep a pointer to this object, so it must outlive their use by the server.
    for (uint16_t code : kCodes) server.setResponder(code, [this](const NetPacket& packet) { return Answer(packet); });
}

} // namespace umbtest
