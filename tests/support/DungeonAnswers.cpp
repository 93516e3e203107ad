/*
 * Plays the server's part for dungeon requests: each packet is checked for its exact length,
 * answered from a configurable Setup, and may change that Setup. Serve installs responders on a
 * scripted server, and these run the same static Answer as a direct call. One mutex in the shared
 * state guards the Setup between the server's thread and the test's.
 */
#include "support/DungeonAnswers.h"

#include <algorithm>

#include "support/RoadPackets.h"

namespace umbtest {

namespace {
constexpr auto Read = ReadLittleEndian;
} // namespace

// Each list is preceded by its count, rooms as u16 and members as u8. One room without members
// gives 4 + 2 + 4 + 1 = 11 bytes.
Bytes SpecialDungeonRoomsBody(uint32_t zone, const std::vector<SpecialDungeonRoom>& rooms) {
    Body body;
    body.u32(zone).u16(static_cast<unsigned>(rooms.size()));
    for (const SpecialDungeonRoom& room : rooms) {
        body.i32(room.id).u8(static_cast<unsigned>(room.members.size()));
        for (const SpecialDungeonRoom::Member& member : room.members)
            body.u8(member.cls).u16(member.level).str(member.name).i32(member.value);
    }
    return body;
}

DungeonAnswers::Replies DungeonAnswers::Answer(const NetPacket& packet) {
    return Answer(*m_state, packet);
}

DungeonAnswers::Replies DungeonAnswers::Answer(State& state, const NetPacket& packet) {
    // The lock is held until the replies are built, so a Reset from the test cannot change the
    // rooms or times halfway through an answer.
    std::lock_guard<std::mutex> lock(state.mutex);
    const Bytes& in = packet.body;
    switch (packet.code) {
    case 3136: {
        if (in.size() < 2) return {};
        const size_t count = Read(in, 0, 2);
        // The length must match the count exactly: two ids need 2 + 8 * 2 = 18 bytes. This also
        // keeps the reads below inside the body.
        if (in.size() != 2 + 8 * count) return {};
        std::vector<uint64_t> allowed;
        for (size_t i = 0; i < count; ++i)
            if (const uint64_t id = Read(in, 2 + 8 * i, 8); state.setup.invitable.count(id)) allowed.push_back(id);
        std::sort(allowed.begin(), allowed.end());
        Body body;
        body.b(true).u16(static_cast<unsigned>(allowed.size()));
        for (uint64_t id : allowed) body.u64(id);
        return {{3136, body}};
    }
    case 3137: {
        // The size test comes first because in[5], the id count, exists only from six bytes on.
        // The public flag and the ids are not looked at beyond their length.
        if (in.size() < 6 || in.size() != 6 + 8 * static_cast<size_t>(in[5])) return {};
        if (static_cast<int32_t>(Read(in, 0, 4)) != state.setup.zone) return {{3137, Bytes{1}}};
        return {{3137, Bytes{0}}, {3144, Body().u8(1).i32(state.setup.limitSeconds)}};
    }
    case 3138: {
        if (in.size() != 4) return {};
        const uint32_t zone = static_cast<uint32_t>(Read(in, 0, 4));
        // An unknown zone still gets an answer: its own number and an empty room list.
        return {{3138, SpecialDungeonRoomsBody(zone, zone == static_cast<uint32_t>(state.setup.zone)
                                                         ? state.setup.rooms
                                                         : std::vector<SpecialDungeonRoom>{})}};
    }
    case 3142: {
        if (in.size() != 4) return {};
        const int32_t room = static_cast<int32_t>(Read(in, 0, 4));
        const bool listed = std::any_of(state.setup.rooms.begin(), state.setup.rooms.end(),
                                        [room](const SpecialDungeonRoom& r) { return r.id == room; });
        return {{3142, listed ? Body().u8(0).i32(room) : Body().u8(9).i32(0)}};
    }
    case 3152:
    case 3153:
        if (!in.empty()) return {};
        return {{packet.code, Bytes{}}};
    case 3156: {
        if (in.size() != 1) return {};
        // The sum is made in 64 bits and then capped. With 35,000 s charged and a maximum of 600
        // minutes, one step gives 38,600, cut to 36,000. The result is stored, so the next request
        // builds on it.
        const int64_t grown = static_cast<int64_t>(state.setup.cashSeconds) + 3600LL * in[0];
        state.setup.cashSeconds =
            static_cast<int32_t>(std::min<int64_t>(grown, int64_t{state.setup.maxCashMinutes} * 60));
        return {{3154, Body().i32(state.setup.freeSeconds).i32(state.setup.cashSeconds)}};
    }
    default: return {};
    }
}

// The Setup is replaced inside the existing state, so responders already installed by Serve answer
// from the new one. Charged time starts again from the given value.
void DungeonAnswers::Reset(Setup setup) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->setup = std::move(setup);
}

void DungeonAnswers::Serve(ScriptedServer& server) {
    // The responders share the state: a request the server takes as the answers go still finds it.
    for (uint16_t code : kCodes)
        server.setResponder(code, [state = m_state](const NetPacket& packet) { return Answer(*state, packet); });
}

int32_t DungeonAnswers::CashSeconds() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->setup.cashSeconds;
}

} // namespace umbtest
