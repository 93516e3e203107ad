#pragma once
#include <atomic>
#include <mutex>

#include "net/PacketProcessor.h"

namespace QUORINNET {

// Start-up hook of the network layer; nothing to prepare on this platform.
bool NetworkInit();

// A TCP client socket: connected once (blocking, on the connector thread), then polled without waiting
// from the main thread, and written by the sender thread.
//
// The descriptor is only closed under the write lock, so a write that races Close either completes on
// the old socket or finds the descriptor gone: a packet never reaches a socket the system has since
// handed to someone else.
class CNetSock : public CPacketProcessor {
public:
    CNetSock();
    ~CNetSock() override;

    // Resolves the host, connects, switches the socket to non-blocking mode and sets its receive buffer
    // to kReceiveBufferBytes. False, with no socket left open, when any step fails.
    virtual bool Connet(const char* host, int port);
    // Shuts the socket down both ways, closes it, then Clear()s (virtually, so derived state goes too).
    virtual void Close();
    // Writes the whole buffer. A write that the non-blocking socket takes only in part is continued as
    // the socket drains; false when the socket is closed, reports an error, or takes nothing for the
    // send time-out. After a false return the stream is no longer framed and must be closed.
    virtual bool Send(const char* data, int len);

    // One read of at most 8,192 bytes into the framer. False when the peer closed, the read failed or
    // the bytes broke the framing.
    bool Recv();
    // Zero-time-out poll, and one read when the socket has bytes. False once the stream has ended: the
    // peer closed or reset it, the socket reported an exceptional condition or an error, or the bytes
    // broke the framing. Bytes the system still holds are read first: a reset or an exceptional
    // condition ends the stream only once nothing is left to read, so every frame that arrived before
    // it is framed. A frame cut short by the end is dropped and logged. True otherwise (nothing ready,
    // or bytes read and framed); after the end every call answers false until the next connect.
    bool IOSelect();
    // Waits at most `us` microseconds for the socket to have bytes (or to end); true when it has.
    bool WaitReadable(long us);
    // Bytes the last IOSelect read from the socket (0 when it found nothing or the stream ended).
    int GetLastReadBytes() const { return m_nLastRead; }
    // Whether the stream has ended (IOSelect answered false).
    bool IsStreamEnded() const { return m_bEnded.load(); }
    // Reads only what the system already holds: the first poll that finds nothing ends the stream, and
    // so does the end of kDrainBytes read meanwhile (a peer that keeps sending cannot keep it open). For
    // a connection that is being given up but may still have frames in flight.
    void EndWhenDrained();
    static constexpr int kDrainBytes = 65536;
    // The system's receive buffer of the socket, which is also the most the server may have in flight:
    // with 8 KB (16 KB as the system counts it) a large message crawled at one small window a round
    // trip, and between two frames of the client nothing more arrived. The framer's own memory does not
    // grow with it: the socket is read only as frames are handed out.
    static constexpr int kReceiveBufferBytes = 256 * 1024;

    bool IsSocketOpen() const { return m_nSocket.load() >= 0; }

    // How long a write may wait for a full socket to drain before the connection is given up.
    static void SetSendTimeout(int ms) { s_nSendTimeoutMs.store(ms); }
    static int GetSendTimeout() { return s_nSendTimeoutMs.load(); }

protected:
    // Closes the descriptor under the write lock and ends the socket's session; true when one was open.
    bool CloseSocket();
    // The session of the open socket: it changes whenever a descriptor is closed.
    unsigned GetSession() const { return m_nSession.load(); }
    // Send, but only while the socket is still the one of `session`: a packet queued for an earlier
    // connection is dropped instead of reaching a later one.
    enum SendResult { SEND_WRITTEN, SEND_DROPPED, SEND_FAILED };
    SendResult SendInSession(const char* data, int len, unsigned session);

private:
    enum ReadResult { READ_DATA, READ_NOTHING, READ_ENDED };
    ReadResult ReadOnce(int& got);
    bool EndStream();
    bool SendAll(int fd, const char* data, int len);

    std::atomic<int> m_nSocket{-1};
    std::atomic<unsigned> m_nSession{0};
    std::atomic<bool> m_bEnded{false};
    std::atomic<bool> m_bDraining{false};
    int m_nDrainLeft = 0; // bytes a draining stream may still read (main thread)
    int m_nLastRead = 0;  // main thread
    char* m_pReadBuffer = nullptr;
    std::mutex m_mtxWrite;
    static std::atomic<int> s_nSendTimeoutMs;
};

// Poll and fetch in one call.
class CNetwork : public CNetSock {
public:
    // The oldest frame (GetPacket) and true. The socket is polled and read only when no frame waits,
    // so every frame already received is handed out before the next read, and the framer never holds
    // more than one read's frames. False, leaving `data` and `len` alone, once the stream has ended and
    // every frame it completed has been handed out. The caller sets data to null and len to 0 first;
    // both stay so when nothing has arrived.
    bool Recv(char*& data, int& len);
};

} // namespace QUORINNET
