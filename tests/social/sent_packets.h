#pragma once
// What the game server received from the client, in order, read up to a marker request: the marker
// (a mail list of box 200) goes out behind everything the client has sent so far, so once it has
// arrived, whatever is not in front of it was not sent at all.
#include <functional>
#include <utility>
#include <vector>

#include "social/NetMsgMail.h"
#include "support/ScriptedServer.h"

namespace socialtest {

using SentPackets = std::vector<std::pair<uint16_t, umbtest::Bytes>>;

class SentReader {
public:
    // The packets since the last call, the connection's own (53) left out. `until` runs the client's
    // frames until the condition holds.
    SentPackets Next(umbtest::ScriptedServer& game, const std::function<bool(const std::function<bool()>&)>& until) {
        CNetMsgMail::GetInstance()->SendMailList(200);
        size_t marker = 0;
        const bool arrived = until([&] {
            const std::vector<umbtest::NetPacket> got = game.received();
            for (size_t n = m_consumed; n < got.size(); ++n)
                if (got[n].code == 1536 && got[n].body == umbtest::Bytes{200}) {
                    marker = n;
                    return true;
                }
            return false;
        });
        if (!arrived) return {{0, {}}};
        const std::vector<umbtest::NetPacket> got = game.received();
        SentPackets sent;
        for (size_t n = m_consumed; n < marker; ++n)
            if (got[n].code != 53) sent.push_back({got[n].code, got[n].body});
        m_consumed = marker + 1;
        return sent;
    }

private:
    size_t m_consumed = 0;
};

} // namespace socialtest
