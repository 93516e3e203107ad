#pragma once
// What the game-message targets share: their families' handlers registered once per run over a scratch
// resource folder, the code and addressee the input's first byte picks, and the game connection's
// receive path fed from memory.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/ResourcePath.h"
#include "net/NetCrypt.h"
#include "net/NetGameBase.h"
#include "support/TempDir.h"

class CObj2D;

namespace fuzzsupport {

// A scratch resource folder for the run, and each family's handlers registered once.
template <class... Families> void RegisterOnce() {
    static umbtest::TempDir dir;
    static const bool once = [] {
        SetResourcePath(dir.path().c_str());
        (Families::GetInstance()->AddMessage(), ...);
        return true;
    }();
    (void)once;
}

// The code the first byte's upper seven bits pick (modulo the table's size); its lowest bit is left to
// pick the addressee.
template <unsigned long N> unsigned short PickCode(uint8_t first, const unsigned short (&codes)[N]) {
    return codes[(first >> 1) % N];
}

// The addressee the first byte's lowest bit picks: `odd` when it is set, else `even`.
inline CObj2D* PickAddressee(uint8_t first, CObj2D* even, CObj2D* odd) {
    return (first & 1) ? odd : even;
}

// A game connection whose reads come from memory: framing, the receive key's walk (skipped for the
// codes the connection reads plain) and dispatch to the registered handlers, as a real socket's bytes
// take them. Its own system messages are kept from the client's screens.
class FedGameConnection : public CNetGameBase {
public:
    FedGameConnection() : CNetGameBase(false) { RaiseSystemMessage(NETSYS_CONNECTED); }

    // The server's receive key (code 101, 16 bytes), then one frame of `code` with `body`, walked with
    // that key unless the code travels plain; both read and handled.
    void Receive(unsigned short code, const uint8_t* body, size_t size) {
        uint8_t key[QUORINNET::kSessionKeySize] = {};
        for (int i = 0; i < kKeyBytes; ++i) key[i] = static_cast<uint8_t>(0x5A ^ (i * 37));
        Append(kReceiveKeyCode, key, kKeyBytes);
        QUORINNET::StretchKey(key, kKeyBytes);
        if (size > 65535 - 4) size = 65535 - 4;
        const size_t at = m_stream.size() + 4;
        Append(code, body, size);
        if (!IsExcludedEncryptionType(code)) QUORINNET::XorWalk(key, m_stream.data() + at, static_cast<int>(size));
        for (int polls = 0; polls < 8 && (m_nPos < m_stream.size() || GetPacketCount() > 0); ++polls) ReceiveMessage();
    }

protected:
    bool PollReceive(char*& data, int& len) override {
        if (m_nPos < m_stream.size()) {
            const bool framed = Parsing(reinterpret_cast<const char*>(m_stream.data() + m_nPos),
                                        static_cast<int>(m_stream.size() - m_nPos));
            m_nPos = m_stream.size();
            if (!framed) return false;
        }
        GetPacket(data, len);
        return true;
    }
    void SysMessageHandler(unsigned char*, unsigned long, unsigned) override {}

private:
    static constexpr unsigned short kReceiveKeyCode = 101;
    static constexpr int kKeyBytes = 16;

    void Append(unsigned short code, const uint8_t* body, size_t size) {
        const size_t length = size + 4;
        const uint8_t head[4] = {static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8),
                                 static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
        m_stream.insert(m_stream.end(), head, head + 4);
        m_stream.insert(m_stream.end(), body, body + size);
    }

    std::vector<uint8_t> m_stream;
    size_t m_nPos = 0;
};

} // namespace fuzzsupport
