/*
 * Plays the server's part for the event features in tests. Serve registers Answer for the packet
 * codes, Answer checks a request against the Setup and moves the counters on, and StateAfterEntry
 * gives the lists for a player who has just entered. Reset loads a new Setup and clears the
 * progress. The state is shared under m_mutex, which Used does not take itself: Answer calls it
 * with the lock already held.
 */
#include "support/EventAnswers.h"

#include <ctime>

#include "platform/core/clock.h"
#include "support/RoadPackets.h"

namespace umbtest {

namespace {
constexpr auto Read = ReadLittleEndian;
} // namespace

void EventAnswers::Reset(Setup setup) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_setup = std::move(setup);
    m_exchangeCounts.assign(kExchangeSlots, 0);
    m_attend = m_attendReturn = Progress{};
}

uint32_t EventAnswers::Today() {
    const time_t now = static_cast<time_t>(plat::core::Clock::wallMicros() / 1000000);
    tm fields{};
    gmtime_r(&now, &fields);
    // Year, month and day become one decimal number in UTC, so a later day compares greater.
    return static_cast<uint32_t>((fields.tm_year + 1900) * 10000 + (fields.tm_mon + 1) * 100 + fields.tm_mday);
}

// Adds an unknown dungeon with zero entries. The reference points into the vector and holds only
// until the next insertion.
uint8_t& EventAnswers::Used(int32_t dungeon) {
    for (auto& [id, used] : m_setup.dungeonsUsed)
        if (id == dungeon) return used;
    m_setup.dungeonsUsed.push_back({dungeon, 0});
    return m_setup.dungeonsUsed.back().second;
}

EventAnswers::Replies EventAnswers::Answer(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Bytes& in = packet.body;
    switch (packet.code) {
    case 2917: {
        if (in.size() != 4 + 1 + 2 || m_setup.exchangeId == 0) return {};
        const unsigned event = static_cast<unsigned>(Read(in, 0, 4)), slot = in[4];
        const unsigned count = static_cast<unsigned>(Read(in, 5, 2));
        // The slot is checked before it is used as an index; a count of zero is refused.
        const bool offered = event == m_setup.exchangeId && slot < m_setup.exchanges.size() &&
                             m_setup.exchanges[slot].material != 0 && count > 0;
        const unsigned limit = offered ? m_setup.exchanges[slot].limit : 0;
        // A limit of 0 means none. With a limit of 5 and 3 already exchanged, 2 more pass and 3
        // are refused. A refusal is still answered, with the counts unchanged.
        const bool done = offered && (limit == 0 || m_exchangeCounts[slot] + count <= limit);
        if (done) m_exchangeCounts[slot] += count;
        Body body;
        body.u8(done ? 4 : 1).u8(slot).u16(count);
        ExchangeCounts(body, m_setup.exchangeId, m_exchangeCounts);
        return {{2917, body}};
    }
    case 2921:
    case 3225: {
        if (!in.empty()) return {};
        const bool normal = packet.code == 2921;
        const AttendEventRecord& event = normal ? m_setup.attend : m_setup.attendReturn;
        Progress& progress = normal ? m_attend : m_attendReturn;
        const uint32_t today = Today();
        // Allows one reward per day until the event's days are used up; otherwise there is no
        // reply.
        if (event.id == 0 || progress.lastDate >= today || progress.taken >= event.days.size()) return {};
        ++progress.taken;
        progress.lastDate = today;
        return {{packet.code, Body().u32(event.id).u8(progress.taken).u32(today)}};
    }
    case 3223: {
        if (in.size() != 1 || in[0] >= 32) return {};
        // The range check above keeps the shift within 32 bits. Index 3 adds the value 8, and
        // repeating it changes nothing.
        m_setup.supportFlags |= 1u << in[0];
        return {{3223, Body().b(true).i32(in[0]).u32(m_setup.supportFlags)}};
    }
    case 3216: {
        if (in.size() != 4 + 1) return {};
        const int32_t id = static_cast<int32_t>(Read(in, 0, 4));
        const bool ticket = in[4] != 0;
        for (const EventDungeonRecord& dungeon : m_setup.dungeons) {
            if (dungeon.id != id) continue;
            uint8_t& used = Used(id);
            // A ticket passes the daily limit but still counts as an entry; the count stops at 255
            // so that it cannot wrap to 0.
            if (!ticket && used >= dungeon.dailyEntries) return {};
            if (used < 255) ++used;
            return {{3219, Body().i32(id).u8(used).i32(kRunSeconds)},
                    {3218, Body().i32(dungeon.killTarget)},
                    {3222, Body().i32(id).b(true)}};
        }
        return {};
    }
    default: return {};
    }
}

EventAnswers::Replies EventAnswers::StateAfterEntry() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    Replies replies;
    // One event is enough to send the table, which carries both.
    if (m_setup.attend.id != 0 || m_setup.attendReturn.id != 0)
        replies.push_back({2920, AttendEventTables(m_setup.attend, m_setup.attendReturn)});
    if (m_setup.exchangeId != 0)
        replies.push_back({2916, ExchangeEventList(m_setup.exchangeId, m_setup.exchangeName, m_setup.exchanges)});
    if (!m_setup.dungeons.empty()) replies.push_back({3221, EventDungeonList(m_setup.dungeons)});
    return replies;
}

void EventAnswers::Serve(ScriptedServer& server) {
    // The responders keep this pointer, so the object must outlive their use by the server.
    for (uint16_t code : kCodes) server.setResponder(code, [this](const NetPacket& packet) { return Answer(packet); });
}

std::vector<std::pair<int32_t, uint8_t>> EventAnswers::DungeonsUsed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_setup.dungeonsUsed;
}

} // namespace umbtest
