// Arbitrary received streams, cut into arbitrary reads, through a connection's receive path: framing,
// session keys and the XOR walk, system messages and dispatch. No socket: the reads come from the input.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "net/NetMobile.h"

namespace {

// Input: four bytes that seed the read sizes, then the stream the server would send.
class FuzzConnection : public CNetMobile {
public:
    FuzzConnection(const uint8_t* stream, size_t size, uint32_t seed)
        : m_pStream(stream), m_nSize(size), m_nSeed(seed) {
        AddExcludeEncryptionType(543);
        SetKeepAlive(5.0, 10.0);
    }
    bool Exhausted() const { return m_nPos >= m_nSize; }
    void Reconnect() { RaiseSystemMessage(NETSYS_CONNECTED); }

protected:
    bool PollReceive(char*& data, int& len) override {
        if (m_nPos < m_nSize) {
            m_nSeed = m_nSeed * 1103515245u + 12345u;
            const uint32_t r = m_nSeed >> 8;
            size_t cut = 1 + (r & 1 ? r % 16 : r % 8192);
            if (cut > m_nSize - m_nPos) cut = m_nSize - m_nPos;
            const bool framed = Parsing(reinterpret_cast<const char*>(m_pStream + m_nPos), static_cast<int>(cut));
            m_nPos += cut;
            if (!framed) return false;
        }
        GetPacket(data, len);
        return true;
    }
    void SysMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        fuzzsupport::ReadLikeAHandler(data, len);
    }
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override {
        fuzzsupport::ReadLikeAHandler(data, len);
    }

private:
    const uint8_t* m_pStream;
    size_t m_nSize;
    size_t m_nPos = 0;
    uint32_t m_nSeed;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t seed = 0;
    std::memcpy(&seed, data, 4);
    FuzzConnection connection(data + 4, size - 4, seed);
    connection.Reconnect();
    // Every poll consumes at least one read while input remains; a lost connection (bad length word)
    // is reconnected so that the rest of the stream is framed afresh.
    for (size_t polls = 0; polls <= size + 1 && !connection.Exhausted(); ++polls) {
        connection.ReceiveMessage();
        if (!connection.IsConnected()) {
            connection.ReceiveMessage(); // delivers the pending 18 (or nothing)
            connection.Reconnect();
        }
    }
    connection.ReceiveMessage();
    return 0;
}
