#include "net/PacketProcessor.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/LogText.h"
#include "platform/core/log.h"

namespace QUORINNET {
namespace {

int ReadLengthWord(const char* p) {
    return static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8);
}

// A length word that cannot hold a frame: below 2 it would not even cover itself (and framing would
// never advance), 3 leaves one byte where the message code needs two.
bool IsBadLength(int length) {
    return length < 2 || length == 3;
}

} // namespace

CPacketProcessor::CPacketProcessor() : m_pBuffer(new (std::nothrow) char[kBufferSize]) {
    // A connection's first frames queue into room made with it, not in the frame they arrive in.
    m_vecPackets.reserve(kFirstFrames);
}

CPacketProcessor::~CPacketProcessor() {
    CPacketProcessor::Clear();
    delete[] m_pBuffer;
}

void CPacketProcessor::GetPacket(char*& data, int& len) {
    if (m_nHead == m_vecPackets.size()) {
        data = nullptr;
        len = 0;
        return;
    }
    char* frame = m_vecPackets[m_nHead];
    data = frame + 2;
    len = ReadLengthWord(frame) - 2;
}

void CPacketProcessor::ClearPacket() {
    ReleasePacket(DetachPacket());
}

char* CPacketProcessor::DetachPacket() {
    if (m_nHead == m_vecPackets.size()) return nullptr;
    char* frame = m_vecPackets[m_nHead];
    m_nQueuedBytes -= static_cast<size_t>(ReadLengthWord(frame));
    m_vecPackets[m_nHead++] = nullptr;
    if (m_nHead == m_vecPackets.size()) {
        m_vecPackets.clear();
        m_nHead = 0;
    } else if (m_nHead >= 64 && m_nHead * 2 >= m_vecPackets.size()) {
        m_vecPackets.erase(m_vecPackets.begin(), m_vecPackets.begin() + static_cast<std::ptrdiff_t>(m_nHead));
        m_nHead = 0;
    }
    return frame;
}

size_t CPacketProcessor::GetHeldBytes() const {
    return m_nQueuedBytes + static_cast<size_t>(m_nLargeSize) + static_cast<size_t>(m_nBuffered);
}

void CPacketProcessor::Clear() {
    // The frames go back as handled ones do: a small one to the thread's spares, which a connection
    // ended with frames still queued would otherwise empty, so that the next connection makes them anew.
    for (size_t i = m_nHead; i < m_vecPackets.size(); ++i) ReleasePacket(m_vecPackets[i]);
    m_vecPackets.clear();
    m_nHead = 0;
    m_nQueuedBytes = 0;
    m_nBuffered = 0;
    ReleasePacket(m_pLarge);
    m_pLarge = nullptr;
    m_nLargeSize = 0;
    m_nLargeCount = 0;
    m_bBroken = false;
}

namespace {

// The thread's buffers of small frames let go, each kSmallFrame bytes; freed with the thread (a frame
// let go after that is freed at once).
struct SmallFrames {
    static constexpr size_t kMaxKept = 32;
    char* kept[kMaxKept] = {};
    size_t count = 0;
    bool closed = false;
    ~SmallFrames() {
        for (size_t i = 0; i < count; ++i) delete[] kept[i];
        count = 0;
        closed = true;
    }
};
thread_local SmallFrames t_smallFrames;

} // namespace

char* CPacketProcessor::MakePacket(const char* src, int size, int len) {
    char* frame = nullptr;
    if (size <= kSmallFrame && t_smallFrames.count > 0) {
        frame = t_smallFrames.kept[--t_smallFrames.count];
    } else {
        frame = new (std::nothrow) char[size <= kSmallFrame ? kSmallFrame : size];
    }
    if (frame && len > 0) std::memcpy(frame, src, static_cast<size_t>(len));
    return frame;
}

void CPacketProcessor::ReleasePacket(char* frame) {
    if (!frame) return;
    SmallFrames& spares = t_smallFrames;
    if (ReadLengthWord(frame) <= kSmallFrame && !spares.closed && spares.count < SmallFrames::kMaxKept) {
        spares.kept[spares.count++] = frame;
        return;
    }
    delete[] frame;
}

void CPacketProcessor::PushPacket(char* frame) {
    m_vecPackets.push_back(frame);
    m_nQueuedBytes += static_cast<size_t>(ReadLengthWord(frame));
}

bool CPacketProcessor::Parsing(const char* src, int len) {
    if (m_bBroken || !m_pBuffer) return false;
    while (len > 0) {
        const int chunk = std::min(len, kReadSize);
        if (!ParseRead(src, chunk)) {
            m_bBroken = true;
            return false;
        }
        src += chunk;
        len -= chunk;
    }
    return true;
}

bool CPacketProcessor::ParseRead(const char* src, int len) {
    if (m_pLarge) {
        const int need = m_nLargeSize - m_nLargeCount;
        const int take = std::min(len, need);
        std::memcpy(m_pLarge + m_nLargeCount, src, static_cast<size_t>(take));
        m_nLargeCount += take;
        if (m_nLargeCount < m_nLargeSize) return true;
        PushPacket(m_pLarge);
        m_pLarge = nullptr;
        m_nLargeSize = 0;
        m_nLargeCount = 0;
        src += take;
        len -= take;
    }
    std::memcpy(m_pBuffer + m_nBuffered, src, static_cast<size_t>(len));
    m_nBuffered += len;

    // Frames are cut at a moving read position; only the tail is moved, once.
    int pos = 0;
    while (m_nBuffered - pos >= 2) {
        const int length = ReadLengthWord(m_pBuffer + pos);
        if (IsBadLength(length)) {
            CLogText::LogMobile(plat::core::kError, "net: frame length %d breaks the stream", length);
            return false;
        }
        const int available = m_nBuffered - pos;
        if (available < length) {
            // Incomplete: collect the rest in a buffer of the frame's own length.
            m_pLarge = MakePacket(m_pBuffer + pos, length, available);
            if (!m_pLarge) return false;
            m_nLargeSize = length;
            m_nLargeCount = available;
            m_nBuffered = 0;
            return true;
        }
        char* frame = MakePacket(m_pBuffer + pos, length, length);
        if (!frame) return false;
        PushPacket(frame);
        pos += length;
    }
    m_nBuffered -= pos;
    if (m_nBuffered == 1) m_pBuffer[0] = m_pBuffer[pos];
    return true;
}

} // namespace QUORINNET
