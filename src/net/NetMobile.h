#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/AppTimer.h"
#include "core/Timer.h"
#include "net/NetCrypt.h"
#include "net/NetSock.h"

class CNetMsgHandler;

// Buffer sizes a caller may ask of a connection; the connection ignores them.
enum BUFFER_TYPE { BUFFER_SMALL = 0, BUFFER_MEDIUM = 1, BUFFER_LARGE = 2 };

// System messages, the codes 0 to 255 that the connection itself raises or handles.
enum eNetSysMessage : unsigned short {
    NETSYS_CONNECTED = 17,      // raised: the connector connected
    NETSYS_CLOSED = 18,         // raised: the connection was lost or closed with notice
    NETSYS_CONNECT_FAILED = 19, // raised: the connector could not connect
    NETSYS_SLOW = 20,           // raised: the pong is later than the slow threshold
    NETSYS_READY = 21,          // server: ready for requests
    NETSYS_KEEPALIVE = 32,      // client and server, no body
    NETSYS_PING = 33,           // client, no body
    NETSYS_PONG = 34,           // server
    NETSYS_MAINTENANCE = 68,    // server
    NETSYS_TOO_MANY = 69,       // server: too many connections from this address
};

// One client connection to one server.
//
// Packet sent scrambled (once the server gave the send key):
//   u16 length L (itself included) | u16 code, plain | L-6 body bytes, scrambled | u16 checksum, scrambled
// Packet sent plain (before the send key, or through Send):
//   u16 length L | u16 code | L-4 body bytes as the archive wrote them
// Packet received:
//   u16 length | u16 code | body, XOR-walked once the receive key arrived unless the code is excluded.
//
// Every request is built the same way: a CArEncryption archive with IsEncryptionMode() and
// GetEncryptionKey(), header 4; the length placeholder and the code with the plain PutPlainWord (the
// bytes of CAr::PutWord); the body through the archive's typed puts; in encryption mode a zero checksum
// slot with PutPlainWord; the length patched with SetPlainWord(0, offset) (CAr::SetWord's bytes); then
// SendEncryption(buffer, length, 0, true, checksum).
// Packets carrying text the player typed are built in a plain CAr and handed to Send.
//
// Threads: Connect, ReceiveMessage (and so every handler), Disconnect, Clear and the queueing of
// packets run on the main thread; a sender thread per connection scrambles and writes queued packets;
// a connector thread per Connect connects and reports 17 or 19 through the pending system message.
class CNetMobile : public QUORINNET::CNetwork {
public:
    static constexpr int kKeySize = QUORINNET::kSessionKeySize;

    explicit CNetMobile(bool unused = false);
    ~CNetMobile() override;

    // Starts a connect on the connector thread. False, changing nothing, while connected or while an
    // earlier connect has not been reported yet.
    bool Connect(const char* host, unsigned short port, BUFFER_TYPE = BUFFER_LARGE, BUFFER_TYPE = BUFFER_LARGE);
    bool IsConnected() const { return m_bConnected.load(); }
    // When connected: closes (socket, then Clear); with notify, raises 18 at once. Always true.
    bool Disconnect(bool notify);

    void Clear() override;
    void Close() override;

    // The per-frame poll: delivers the pending system message, then the frames received (decrypted,
    // key messages installed, dispatched by code), then the keep-alive and ping timers. The socket is
    // read again only once every frame already received is handled, so a flood holds at most one read's
    // frames. One call handles at most kMaxFramesPerPoll frames and stops taking new ones after
    // kPollBudgetUs of the application clock (plat::core::Clock: the device's, stepped under test); the
    // rest waits for the next call. The ping time-out is judged only by a call that
    // took everything that had arrived (none stopped on its budget): a pong behind a flood is handled
    // in its turn, however long the flood takes. A lost connection is reported (18, at the next call)
    // only behind the frames that arrived before the loss, and a loss or a missing pong in one log
    // line. False when not connected.
    virtual bool ReceiveMessage();
    static constexpr int kMaxFramesPerPoll = 4096;
    static constexpr int kPollBudgetUs = 4000;
    virtual void SysMessageHandler(unsigned char* data, unsigned long len, unsigned);
    virtual void UserMessageHandler(unsigned char* data, unsigned long len, unsigned);
    // The connection's name in log lines.
    virtual const char* ConnectionName() const { return "server"; }

    // Queue a built packet for the sender thread (copied); dropped when the connection is not
    // connected. True when it was queued: a dropped packet is no packet sent.
    bool SendEncryption(unsigned char* data, unsigned long len, unsigned, bool preScrambled, unsigned short checksum);
    bool SendEncryption(char* data, unsigned long len, unsigned unused, bool preScrambled, unsigned short checksum) {
        return SendEncryption(reinterpret_cast<unsigned char*>(data), len, unused, preScrambled, checksum);
    }
    bool Send(unsigned char* data, unsigned long len, unsigned);
    bool Send(char* data, unsigned long len, unsigned unused) {
        return Send(reinterpret_cast<unsigned char*>(data), len, unused);
    }
    using QUORINNET::CNetwork::Send;

    // Keep-alive mode when pingTimeout is 0 (32 every interval), else ping mode (33 after `interval`
    // without outgoing packets; 20 when the pong is later than 2 s, 18 when it is later than pingTimeout).
    void SetKeepAlive(double interval, double pingTimeout);
    void SendKeepAlive();
    void SendPing();

    // The sender's pause after each packet, shared by all connections (1 ms; 200 in the background).
    static void SetSleepTime(int ms) { m_senderSleepTime.store(ms); }
    static void ResetSleepTime() { m_senderSleepTime.store(1); }
    static int GetSleepTime() { return m_senderSleepTime.load(); }
    static bool IsPacketDump() { return false; }
    static void SetPacketDump(bool) {}

    void AddExcludeEncryptionType(int code) { m_setExclude.insert(static_cast<unsigned short>(code)); }
    bool IsExcludedEncryptionType(unsigned short code) const { return m_setExclude.count(code) > 0; }
    void AddNetMsgHandler(CNetMsgHandler* handler) { m_vecHandlers.push_back(handler); }
    // Takes a handler off the list (a handler being destroyed).
    void RemoveNetMsgHandler(CNetMsgHandler* handler);
    const std::vector<CNetMsgHandler*>& GetNetMsgHandlers() const { return m_vecHandlers; }

    unsigned char* GetEncryptionKey() { return m_bySendKey; }
    bool IsEncryptionMode() const { return m_bEncryptionMode.load(); }
    bool IsDecryptMode() const { return m_bDecryptMode; }
    const unsigned char* GetDecryptionKey() const { return m_byRecvKey; }

    unsigned GetAccSendPacketSize() const { return m_nSentBytes.load(); }
    unsigned GetAccRecvPacketSize() const { return m_nRecvBytes; }
    // Seconds the outstanding ping has waited; 0 when none is outstanding.
    double GetPingWaitTime() const { return m_swPing.GetStartTime() != 0 ? m_swPing.GetTime() : 0.0; }

    bool LoadPacketType(const std::string&) { return true; }

    // Session keys.
    void UpdateEndec(unsigned char* data, unsigned long len, unsigned);
    void FillEncryptionKey(unsigned char* key, int len);
    void SendResponseEncryptionKey(int code);
    bool Encrypt(unsigned char* key, unsigned char* data, int len, bool preScrambled, unsigned short checksum);
    void Decrypt(unsigned char* key, unsigned char* data, int len);

protected:
    // Where the receive loop takes its next frame from: one zero-time-out poll of the socket, then the
    // oldest frame (CNetwork::Recv). A connection driven without a socket overrides it.
    virtual bool PollReceive(char*& data, int& len) { return CNetwork::Recv(data, len); }
    // Raises a system message for the next poll, as the connector and the ping watch do.
    void RaiseSystemMessage(unsigned short code) { m_nPendingMessage.store(code); }

private:
    struct SENDDATA {
        unsigned char key[kKeySize] = {};
        std::vector<unsigned char> data;
        bool preScrambled = false;
        unsigned short checksum = 0;
        bool encrypt = false;
        unsigned session = 0;
    };

    bool Queue(const unsigned char* data, unsigned long len, bool encrypt, bool preScrambled, unsigned short checksum);
    void SendSystemMessage(unsigned short code);
    void SenderLoop();
    void ConnectorRun();

    bool m_bKeepAliveMode = false;
    CTimer<double> m_tmKeepAlive;
    std::mutex m_mtxSend;
    std::condition_variable m_cvSend;
    std::thread m_thrSender;
    std::atomic<bool> m_bStop{false};
    // The requests waiting for the sender, first in first out, in a ring that keeps its room: a queue
    // that fills and drains allocates only to grow (a deque takes a block every 64 requests).
    class SendQueue {
    public:
        // Room for a burst from the start: a connection's first request does not grow the ring.
        SendQueue() : m_ring(16) {}
        bool empty() const { return m_count == 0; }
        void push_back(SENDDATA* record) {
            if (m_count == m_ring.size()) {
                std::vector<SENDDATA*> grown(std::max<size_t>(16, m_ring.size() * 2));
                for (size_t i = 0; i < m_count; ++i) grown[i] = m_ring[(m_head + i) % m_ring.size()];
                m_ring.swap(grown);
                m_head = 0;
            }
            m_ring[(m_head + m_count) % m_ring.size()] = record;
            ++m_count;
        }
        SENDDATA* front() const { return m_ring[m_head]; }
        void pop_front() {
            m_head = (m_head + 1) % m_ring.size();
            --m_count;
        }
        // Deletes every record still waiting.
        void DeleteAll() {
            for (; m_count > 0; pop_front()) delete front();
            m_head = 0;
        }

    private:
        std::vector<SENDDATA*> m_ring;
        size_t m_head = 0, m_count = 0;
    };
    SendQueue m_queSend;
    // Records the sender is done with, kept with their bytes' room for the next requests (under
    // m_mtxSend; a bounded number, none of a large request).
    // The connection starts with one record whose room holds any system message and most requests:
    // its first keep-alive, which may come long after it connected, allocates nothing.
    static constexpr size_t kMaxSpareSend = 16, kSpareSendRoom = 4096, kFirstSendRoom = 256;
    std::vector<SENDDATA*> m_spareSend;
    // Keeps a record the sender is done with (or one a closed connection never sent) as a spare, or
    // deletes it; under m_mtxSend.
    void RecycleSend(SENDDATA* record);
    std::atomic<unsigned> m_nSentBytes{0};
    unsigned m_nRecvBytes = 0;
    CStopWatch m_swPing;
    double m_fPingTimeout = 0;
    std::mutex m_mtxConnect;
    std::thread m_thrConnector;
    std::string m_strTargetHost;
    std::atomic<unsigned short> m_nTargetPort{0};
    bool m_bSlowReported = false;
    int m_nSlowThreshold = 2;
    std::set<unsigned short> m_setExclude;
    std::map<int, int> m_mapSendKeyLength;
    std::map<int, int> m_mapRecvKeyLength;
    std::atomic<unsigned short> m_nPendingMessage{0};
    std::atomic<bool> m_bConnected{false};
    // The socket session in which a write failed part-way (the stream is no longer framed for the
    // server); -1 when none. Tied to the session so that a late report never touches a later socket.
    std::atomic<long long> m_nBrokenSession{-1};
    unsigned char m_bySendKey[kKeySize] = {};
    std::atomic<bool> m_bEncryptionMode{false};
    unsigned char m_byRecvKey[kKeySize] = {};
    bool m_bDecryptMode = false;
    std::vector<CNetMsgHandler*> m_vecHandlers;

    static std::atomic<int> m_senderSleepTime;
};
