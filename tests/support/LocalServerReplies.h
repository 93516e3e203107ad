#pragma once
// The request reader and the replies more than one of the local game server's files builds (LocalServers.h): zone
// packets to the player's own character and the bodies of the attendance, quest and transform redraw records.
#include <cstdint>
#include <utility>

#include "core/Ar.h"
#include "support/LocalServers.h"
#include "support/RoadPackets.h"
#include "support/WorldRecords.h"

namespace umbtest {

// A request body read with the archive the client wrote it with.
class Reader {
public:
    explicit Reader(const NetPacket& packet) : m_bytes(packet.body), m_ar(m_bytes.data(), Size(), 1) {}
    CAr& ar() { return m_ar; }

private:
    unsigned Size() const { return static_cast<unsigned>(m_bytes.size()); }
    Bytes m_bytes;
    CAr m_ar;
};

// A zone packet with one sub-message for the player's own character.
inline std::pair<uint16_t, Bytes> ToPlayer(uint16_t code, const Bytes& body) {
    return {264, ZonePacketBody({{code, true, 0, body}})};
}

// 2393's body: reward flag, month 12, days taken, serial days, serial flags.
inline Bytes AttendanceState(const Scenario::Attendance& a) {
    return Body().i32(a.flag).i32(12).i32(a.count).u8(static_cast<unsigned>(a.serialDay)).u32(a.serialFlags);
}

// 829's body: SHORT category, BYTE index, the status record.
inline Bytes QuestStatus(const Scenario::Quest& quest) {
    Body body;
    body.i16(quest.category).u8(quest.index).u8(quest.status);
    if (quest.status != 3) {
        for (uint16_t kill : quest.kills) body.u16(kill);
        body.u8(0);
    }
    return body;
}

// 3191: u8 kind, u32 serial, u32 card, i64 expiry, u8 redraws used.
inline std::pair<uint16_t, Bytes> TransformRedrawUpdate(uint8_t kind, const Scenario::TransformRedraw& record,
                                                        int64_t base) {
    return {3191, Body().u8(kind).u32(record.serial).u32(record.card).i64(base + record.secondsLeft).u8(record.used)};
}

} // namespace umbtest
