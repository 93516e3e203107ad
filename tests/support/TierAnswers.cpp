/*
 * Answers tier and wanted requests from records a test supplies. Reset swaps in the setup and
 * forgets earlier registrations; Answer then picks a case by packet code, checks the body's length
 * before decoding it, and returns the replies, an empty list meaning silence. One mutex guards
 * both the setup and the registrations, so Registered can be called while a server thread is
 * answering.
 */
#include "support/TierAnswers.h"

namespace umbtest {

namespace {

constexpr auto Read = ReadLittleEndian;

void PutWanted(Body& body, const WantedRecord& w) {
    body.u64(w.id).u8(w.cls).u16(w.level).str(w.name).u32(w.bounty).b(w.online);
}

} // namespace

Bytes TierPvPAddBody(const PvPRecord& r) {
    // The kill flag goes out twice: first as the kind byte ahead of the record, then in its own
    // place inside it.
    return Body().b(r.kill).i64(r.time).u32(r.cls).u32(r.level).str(r.name).str(r.guild).u16(r.mark).b(r.kill).b(
        r.wanted);
}

Bytes TierHelpCallBody(int32_t zone, uint16_t level1, const std::string& name1, uint16_t level2,
                       const std::string& name2, bool variant) {
    return Body().i32(zone).u16(0).u16(0).u16(level1).str(name1).u16(level2).str(name2).b(variant);
}

void TierAnswers::Reset(Setup setup) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_setup = std::move(setup);
    m_registered.clear();
}

std::vector<std::pair<std::string, int64_t>> TierAnswers::Registered() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registered;
}

// Takes no lock, because Answer already holds the non-recursive m_mutex. The pointer leads into
// m_setup and is good only until the next Reset. If an id is on several pages, the lowest page
// wins.
const WantedRecord* TierAnswers::Find(uint64_t id) const {
    for (const auto& [page, records] : m_setup.wanted)
        for (const WantedRecord& record : records)
            if (record.id == id) return &record;
    return nullptr;
}

TierAnswers::Replies TierAnswers::Answer(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Bytes& in = packet.body;
    switch (packet.code) {
    case 3082: {
        if (in.size() != 1 + 4) return {};
        const int32_t page = static_cast<int32_t>(Read(in, 1, 4));
        Body body;
        body.i32(m_setup.pages).i32(page);
        const auto found = m_setup.wanted.find(page);
        // A named empty vector lets rows bind to the stored page without copying it.
        const std::vector<WantedRecord> none;
        const std::vector<WantedRecord>& rows = found == m_setup.wanted.end() ? none : found->second;
        body.u8(static_cast<unsigned>(rows.size()));
        for (const WantedRecord& row : rows) PutWanted(body, row);
        return {{3082, body}};
    }
    case 3060: {
        if (in.size() != 8) return {};
        const WantedRecord* record = Find(Read(in, 0, 8));
        Body body;
        body.b(record != nullptr);
        if (record) {
            PutWanted(body, *record);
            if (record->online) body.b(record->traceable).i32(record->zone).str(record->guild).u16(record->mark);
        }
        return {{3060, body}};
    }
    case 3061: {
        if (in.size() != 8) return {};
        const WantedRecord* record = Find(Read(in, 0, 8));
        return {{3061, Body().u8(record && record->online && record->traceable ? 0 : 3)}};
    }
    case 3081: {
        // The empty check must precede in[0], the name's length. A 3-byte name needs 1 + 3 + 8 =
        // 12 bytes, with the time at offset 4.
        if (in.empty() || in.size() != 1u + in[0] + 8u) return {};
        const std::string name(in.begin() + 1, in.begin() + 1 + in[0]);
        m_registered.emplace_back(name, static_cast<int64_t>(Read(in, 1 + in[0], 8)));
        return {{3081, Bytes{}}};
    }
    case 3084: return {};
    case 3085: {
        if (in.size() != 1 || in[0] == 0) return {};
        return {{3062, Body().b(true).i32(m_setup.helpZone)}};
    }
    default: return {};
    }
}

} // namespace umbtest
