#pragma once
#include <cstddef>
#include <vector>

#include "net/NetHandler.h"

namespace QUORINNET {

// Cuts the received byte stream into whole frames.
//
// Frame on the wire (both directions), little-endian:
//   u16  length L of the whole frame, these two bytes included (2..65535; 3 cannot occur)
//   ...  L - 2 bytes of frame body (a u16 message code first, then the packet body)
// Frames follow each other with nothing between them.
//
// Bytes of one read are appended to the accumulation buffer and cut into frames; a frame that the read
// does not complete moves to a buffer of its own full length, which later reads fill. When Parsing
// returns, at most one byte (half a length word) waits in the accumulation buffer.
class CPacketProcessor : public CNetHandler {
public:
    // The largest number of bytes one read hands to the framer.
    static constexpr int kReadSize = 8192;
    static constexpr int kBufferSize = 16384;

    CPacketProcessor();
    ~CPacketProcessor() override;
    CPacketProcessor(const CPacketProcessor&) = delete;
    CPacketProcessor& operator=(const CPacketProcessor&) = delete;

    // The oldest frame: `data` just behind its length word, `len` its length minus 2. Null and 0 when no
    // frame is waiting. The frame stays queued until ClearPacket.
    virtual void GetPacket(char*& data, int& len);
    // Frees the oldest frame; nothing on an empty list.
    virtual void ClearPacket();
    // Takes the oldest frame (length word first) off the list and hands it to the caller, who frees it
    // with delete[]; null on an empty list. A frame being dispatched is held this way, so that a handler
    // that closes the connection cannot free the bytes it is still reading.
    char* DetachPacket();
    // Drops every queued frame and every partial one.
    virtual void Clear();

    // Frames the bytes of one read (longer inputs are taken in reads of kReadSize). Returns false when the
    // stream is broken: a length word below 2 or of 3 (neither can hold a frame and a code), or a frame
    // buffer that cannot be allocated. The stream stays broken until Clear.
    bool Parsing(const char* src, int len);

    // A buffer of `size` bytes holding the first `len` bytes of `src`; null when out of memory. A frame of
    // at most kSmallFrame bytes gets a buffer of kSmallFrame bytes, from the thread's spares when it has
    // one.
    static char* MakePacket(const char* src, int size, int len);
    // Frees a frame DetachPacket handed out (as delete[] does); a small frame's buffer is kept among the
    // thread's spares (a bounded number), so that the steady trickle of small frames allocates nothing.
    static void ReleasePacket(char* frame);
    static constexpr int kSmallFrame = 256;
    // Frames the queue has room for from the start.
    static constexpr size_t kFirstFrames = 16;

    size_t GetPacketCount() const { return m_vecPackets.size() - m_nHead; }
    int GetBufferedCount() const { return m_nBuffered; }
    bool IsCollectingLargeFrame() const { return m_pLarge != nullptr; }
    // Bytes the framer holds for frames not yet taken: the whole frames queued, the frame being collected
    // (at its full length) and the half length word.
    size_t GetHeldBytes() const;
    // Bytes received of a frame that is not complete (its half length word included); 0 when none.
    int GetPartialBytes() const { return m_pLarge ? m_nLargeCount : m_nBuffered; }
    // Full length of that frame; 0 while only half its length word has arrived.
    int GetPartialLength() const { return m_nLargeSize; }

private:
    bool ParseRead(const char* src, int len);
    void PushPacket(char* frame);

    // Completed frames, oldest at m_nHead; the vector keeps its capacity so that queueing a frame does
    // not allocate in the steady state.
    std::vector<char*> m_vecPackets;
    size_t m_nHead = 0;
    size_t m_nQueuedBytes = 0; // bytes of the whole frames from m_nHead on
    int m_nBuffered = 0;
    char* m_pBuffer = nullptr;
    int m_nLargeSize = 0;
    int m_nLargeCount = 0;
    char* m_pLarge = nullptr;
    bool m_bBroken = false;
};

} // namespace QUORINNET
