/*
 * Answers the battlefield's lobby and ranking requests by packet code from a preset setup. A 2745
 * stores the applied flag that a later 2737 reads, so the order of requests changes the answers.
 * One mutex guards the setup and the flag.
 */
#include "support/BattleFieldAnswers.h"

#include "support/RoadPackets.h"

namespace umbtest {

Bytes BattleFieldPlayersBody(const std::vector<BattleFieldPlayer>& players) {
    Body body;
    body.u16(static_cast<unsigned>(players.size()));
    for (const BattleFieldPlayer& player : players)
        body.u8(1)
            .u8(player.side)
            .i32(0)
            .i32(3)
            .i32(4)
            .i32(0)
            .i32(player.score)
            .str("")
            .str(player.name)
            .u64(player.user);
    return body;
}

BattleFieldAnswers::Replies BattleFieldAnswers::Answer(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Bytes& in = packet.body;
    switch (packet.code) {
    case 2737:
        if (!in.empty()) return {};
        return {{2737, Body().i32(m_bApplied ? m_setup.waiting : 0)}};
    case 2745: {
        // The first four bytes, the kind, are not looked at; a fifth byte above 1 is refused
        // before the flag changes.
        if (in.size() != 5 || in[4] > 1) return {};
        m_bApplied = in[4] == 1;
        Replies replies{{2756, Body().b(m_bApplied).i32(0).u32(0).i32(0).i32(1)}};
        if (m_bApplied && m_setup.joinDelay > 0) replies.push_back({2761, Body().f64(m_setup.joinDelay)});
        return replies;
    }
    case 2742:
        if (!in.empty()) return {};
        return {{2742, BattleFieldPlayersBody(m_setup.players)}};
    default: return {};
    }
}

void BattleFieldAnswers::Reset(Setup setup) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_setup = std::move(setup);
    // The new setup starts unapplied, so 2737 answers 0, whatever waiting holds, until a 2745
    // applies.
    m_bApplied = false;
}

} // namespace umbtest
