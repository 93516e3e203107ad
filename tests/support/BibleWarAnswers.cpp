/*
 * Plays the server of the bible war: a request must be exactly one zero byte, and its code picks
 * the reply. The running war's record is built in one place and sent both alone and behind a short
 * head. The balance count is the only state that lasts between requests; Reset puts it back to 1.
 */
#include "support/BibleWarAnswers.h"

#include <iterator>

#include "support/RoadPackets.h"
#include "support/SampleFolder.h"
#include "support/WorldFileWriter.h"

namespace umbtest {

namespace {

struct Bible {
    int id, keep;
};
// Both the last war and the running war list these two, so their order and keepers agree in either
// reply.
constexpr Bible kBibles[] = {{kSampleBibleRed, 1}, {kSampleBibleBlue, 2}};

// i32 id | u8 keep race | u64 carrier | i32 x | i32 y | bool dropped | u8 carrier race | u64 | i32 | i32
Body& BibleRecord(Body& body, const Bible& bible) {
    return body.i32(bible.id).u8(bible.keep).u64(0).i32(0).i32(0).b(false).u8(0).u64(0).i32(0).i32(0);
}

// u64 user | str name | u8 race | u8 | 5 x i32 | u8 tier class | u16 level
Body& RankRow(Body& body, uint64_t id, const char* name, int race, int first) {
    // Four figures derive from first: Hawk's 12 gives 12, 6 and 120, while Raven's 9 gives 9, 4
    // (the half is cut) and 90.
    return body.u64(id).str(name).u8(race).u8(0).i32(first).i32(first / 2).i32(0).i32(0).i32(first * 10).u8(1).u16(50);
}

} // namespace

void BibleWarAnswers::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nBalance = 1;
}

// Takes no lock itself: Answer calls it with m_mutex held, and locking a std::mutex twice on one
// thread is undefined.
Bytes BibleWarAnswers::GameRecord() {
    Body body;
    body.u8(0).u8(1).i32(600).i32(90).b(false).u8(static_cast<int>(std::size(kBibles)));
    for (const Bible& bible : kBibles) BibleRecord(body, bible);
    const int towers[] = {1, 2, 0, 1};
    body.u8(static_cast<int>(std::size(towers)));
    for (int n = 0; n < 4; ++n) body.i32(n + 1).u8(towers[n]);
    body.i32(3).i32(2).i32(1).i32(1).i32(2).i32(3); // the races' totals
    body.i32(4).i32(1);                             // entries
    body.u8(1).u8(m_nBalance).u8(1).u8(1);          // command and balance buffs of races 1 and 2
    return body;
}

BibleWarAnswers::Replies BibleWarAnswers::Answer(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Bytes& in = packet.body;
    switch (packet.code) {
    case 3203: {
        if (in != Bytes{0x00}) return {};
        Body before;
        before.u8(0).b(true).u8(static_cast<int>(std::size(kBibles)));
        for (const Bible& bible : kBibles) BibleRecord(before, bible);
        before.u8(2);
        RankRow(before, 0x7C01, "Hawk", 1, 12);
        RankRow(before, 0x7C02, "Raven", 2, 9);
        before.i32(4).i32(1);
        Body mine;
        mine.u8(0).i32(4).i32(1).i32(2).i32(3).i32(350).i32(2);
        return {{3215, mine}, {3203, before}};
    }
    case 3200:
        if (in != Bytes{0x00}) return {};
        return {{3200, GameRecord()}};
    case 3204: {
        if (in != Bytes{0x00}) return {};
        Body body;
        body.u8(0).b(true).raw(GameRecord());
        return {{3204, body}};
    }
    case 3244:
        if (in != Bytes{0x00}) return {};
        // Lowered before the reply is built, so the first request after Reset already reports 0,
        // and later ones stay there.
        if (m_nBalance > 0) --m_nBalance;
        return {{3212, Body().b(false).u8(1).u8(m_nBalance)}};
    // 3201 and 3202 are listed in kCodes but end here, with no reply packets from this class.
    default: return {};
    }
}

} // namespace umbtest
