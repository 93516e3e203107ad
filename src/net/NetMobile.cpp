#include "net/NetMobile.h"

#include <chrono>
#include <cstring>
#include <memory>

#include "core/ArEncryption.h"
#include "core/LogText.h"
#include "data/Script.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"

std::atomic<int> CNetMobile::m_senderSleepTime{1};

namespace {

unsigned short ReadCode(const unsigned char* data) {
    return static_cast<unsigned short>(data[0] | (data[1] << 8));
}

} // namespace

CNetMobile::CNetMobile(bool) {
    m_mapSendKeyLength = {{37, 64}, {49, 32}, {46, 58}, {53, 16}, {67, 20}};
    m_mapRecvKeyLength = {{98, 64}, {99, 32}, {100, 58}, {101, 16}, {102, 20}};
    m_spareSend.reserve(kMaxSpareSend);
    auto* first = new SENDDATA;
    first->data.reserve(kFirstSendRoom);
    m_spareSend.push_back(first);
    m_thrSender = std::thread([this] { SenderLoop(); });
}

CNetMobile::~CNetMobile() {
    // Handlers outlive their connection (they are static objects): none may send through it once gone.
    std::vector<CNetMsgHandler*> handlers;
    handlers.swap(m_vecHandlers);
    for (CNetMsgHandler* handler : handlers)
        if (handler && handler->GetNetManager() == this) handler->SetNetManager(nullptr, false);
    Close();
    {
        std::lock_guard<std::mutex> lock(m_mtxSend);
        m_bStop.store(true);
    }
    m_cvSend.notify_all();
    if (m_thrSender.joinable()) m_thrSender.join();
    if (m_thrConnector.joinable()) m_thrConnector.join();
    CloseSocket(); // a connector that finished after Close left its socket open
    m_queSend.DeleteAll();
    for (SENDDATA* record : m_spareSend) delete record;
    m_spareSend.clear();
}

void CNetMobile::RemoveNetMsgHandler(CNetMsgHandler* handler) {
    for (auto it = m_vecHandlers.begin(); it != m_vecHandlers.end();)
        it = *it == handler ? m_vecHandlers.erase(it) : it + 1;
}

// ---- Connecting -------------------------------------------------------------------------------------

bool CNetMobile::Connect(const char* host, unsigned short port, BUFFER_TYPE, BUFFER_TYPE) {
    // An open socket that is not yet connected is a connect whose 17 has not been delivered: it is
    // still pending, and a second connect would leak it.
    if (m_bConnected.load() || m_nTargetPort.load() != 0 || IsSocketOpen()) return false;
    if (m_thrConnector.joinable()) m_thrConnector.join();
    {
        std::lock_guard<std::mutex> lock(m_mtxConnect);
        m_strTargetHost = host ? host : "";
        m_nTargetPort.store(port == 0 ? 0 : port);
    }
    m_bEncryptionMode.store(false);
    m_bDecryptMode = false;
    std::memset(m_bySendKey, 0, sizeof m_bySendKey);
    std::memset(m_byRecvKey, 0, sizeof m_byRecvKey);
    m_thrConnector = std::thread([this] { ConnectorRun(); });
    return true;
}

void CNetMobile::ConnectorRun() {
    std::lock_guard<std::mutex> lock(m_mtxConnect);
    // An empty host or port 0 cannot connect: it is reported as a failed connect, so that the caller,
    // who was told the connect started, always hears how it ended.
    const bool connected =
        !m_strTargetHost.empty() && m_nTargetPort.load() != 0 && Connet(m_strTargetHost.c_str(), m_nTargetPort.load());
    RaiseSystemMessage(connected ? NETSYS_CONNECTED : NETSYS_CONNECT_FAILED);
    m_strTargetHost.clear();
    m_nTargetPort.store(0);
}

bool CNetMobile::Disconnect(bool notify) {
    if (!m_bConnected.load()) return true;
    Close();
    if (notify) {
        unsigned char message[2] = {NETSYS_CLOSED, 0};
        SysMessageHandler(message, 2, 0);
    }
    return true;
}

void CNetMobile::Close() {
    QUORINNET::CNetSock::Close();
}

void CNetMobile::Clear() {
    // Not connected means no socket: whatever was open goes with the state, so that nothing queued for
    // it can still be written.
    CloseSocket();
    QUORINNET::CNetwork::Clear();
    m_bConnected.store(false);
    m_bEncryptionMode.store(false);
    m_bDecryptMode = false;
    m_bSlowReported = false;
    std::memset(m_bySendKey, 0, sizeof m_bySendKey);
    std::memset(m_byRecvKey, 0, sizeof m_byRecvKey);
    m_swPing.Clear();
    // A slow-pong notice raised for the connection that is gone would open a waiting popup for nothing.
    unsigned short slow = NETSYS_SLOW;
    m_nPendingMessage.compare_exchange_strong(slow, 0);
    // What was never sent goes back to the spares: a connection closed with requests still queued
    // would otherwise leave the next one to make its records anew.
    std::lock_guard<std::mutex> lock(m_mtxSend);
    for (; !m_queSend.empty(); m_queSend.pop_front()) RecycleSend(m_queSend.front());
}

void CNetMobile::RecycleSend(SENDDATA* record) {
    if (m_spareSend.size() < kMaxSpareSend && record->data.capacity() <= kSpareSendRoom) {
        std::memset(record->key, 0, kKeySize); // a kept record holds no key
        m_spareSend.push_back(record);
        return;
    }
    delete record;
}

// ---- Receiving --------------------------------------------------------------------------------------

bool CNetMobile::ReceiveMessage() {
    // The budget runs on the application clock: the device's own, and under test the stepped one, so
    // that what a poll takes does not hang on the machine's speed.
    const double started = plat::core::Clock::steadySeconds();
    const auto spentUs = [started] { return (plat::core::Clock::steadySeconds() - started) * 1e6; };
    int handled = 0;
    int reads = 0; // reads of this call that completed no frame
    // Set when the call stopped on its budget: frames or bytes the server sent may still wait.
    bool behind = false;
    for (;;) {
        const unsigned short pending = m_nPendingMessage.exchange(0);
        if (pending != 0) {
            if (pending == NETSYS_CLOSED || pending == NETSYS_CONNECT_FAILED) Clear(); // closes the socket too
            if (pending == NETSYS_CONNECTED) m_bConnected.store(true);
            unsigned char message[2] = {static_cast<unsigned char>(pending & 0xFF),
                                        static_cast<unsigned char>(pending >> 8)};
            SysMessageHandler(message, 2, 0);
        }
        if (!m_bConnected.load()) return false;
        // One frame of the client does a bounded share of the work; the rest waits for the next one.
        if (handled >= kMaxFramesPerPoll || ((handled > 0 || reads > 0) && spentUs() >= kPollBudgetUs)) {
            behind = true;
            break;
        }

        // After a failed write the connection is given up, behind what has already arrived.
        if (m_nBrokenSession.load() == static_cast<long long>(GetSession())) EndWhenDrained();
        char* data = nullptr;
        int len = 0;
        if (!PollReceive(data, len)) {
            CLogText::LogMobile(plat::core::kWarn,
                                "net: the %s connection was lost (closed by the server or a read error)",
                                ConnectionName());
            RaiseSystemMessage(NETSYS_CLOSED);
            return true; // no timers on a lost connection
        }
        if (!data) {
            // Every frame received so far is handled. While bytes are flowing and a frame is still
            // incomplete, the poll reads on. For a frame longer than one read (a large message on its
            // way) it also waits for the server's next segments for the rest of its time budget: the
            // system holds only a window of the stream, so one read a poll would take a message of
            // megabytes a minute of frames (and its pong behind it past the ping time-out). A poll whose
            // read finds nothing does not wait, so a stalled server costs nothing, and small frames cut
            // by a read never wait; the framer never holds more than the one frame it collects.
            if (GetLastReadBytes() > 0 && GetPartialBytes() > 0) {
                ++reads;
                const double left = kPollBudgetUs - spentUs();
                if (GetPartialLength() > kReadSize && left >= 1) WaitReadable(static_cast<long>(left));
                continue;
            }
            break;
        }
        // Held here, not in the framer: a handler that closes the connection clears the framer.
        struct Release {
            void operator()(char* f) const { ReleasePacket(f); }
        };
        const std::unique_ptr<char, Release> frame(DetachPacket());
        ++handled;
        m_nRecvBytes += static_cast<unsigned>(len);
        if (len < 2) {
            // A frame of its length word alone carries no code: nothing to hand on.
            CLogText::LogMobile(plat::core::kWarn, "net: a frame of %d bytes carries no message code: dropped",
                                len + 2);
            continue;
        }
        unsigned char* packet = reinterpret_cast<unsigned char*>(data);
        const unsigned short code = ReadCode(packet);
        if (m_bDecryptMode && !IsExcludedEncryptionType(code)) Decrypt(m_byRecvKey, packet, len);
        if (code > 255) {
            UserMessageHandler(packet, static_cast<unsigned long>(len), 0);
        } else {
            UpdateEndec(packet, static_cast<unsigned long>(len), 0);
            SysMessageHandler(packet, static_cast<unsigned long>(len), 0);
        }
    }

    if (m_fPingTimeout != 0) {
        if (m_swPing.GetStartTime() == 0) {
            if (m_tmKeepAlive.IsTimeOut()) {
                m_tmKeepAlive.Reset();
                SendPing();
            }
        } else {
            // The pong is judged missing only by a call that took everything the server has sent: a
            // pong the server wrote behind a flood the client is still working through is on its way
            // (the server is plainly there), and it stops the watch when its turn comes.
            const double waited = m_swPing.GetTime();
            if (waited > m_fPingTimeout && !behind) {
                CLogText::LogMobile(plat::core::kWarn,
                                    "net: the %s connection had no pong for %.1f s (time-out %.0f s): closed",
                                    ConnectionName(), waited, m_fPingTimeout);
                Disconnect(true);
                CScript::SaveDisconnectLog(7);
            } else if (waited > m_nSlowThreshold && !m_bSlowReported) {
                RaiseSystemMessage(NETSYS_SLOW);
                m_bSlowReported = true;
            }
        }
    } else if (m_bKeepAliveMode && m_tmKeepAlive.IsTimeOut()) {
        m_tmKeepAlive.Reset();
        SendKeepAlive();
    }
    return true;
}

void CNetMobile::SysMessageHandler(unsigned char*, unsigned long, unsigned) {}

void CNetMobile::UserMessageHandler(unsigned char*, unsigned long, unsigned) {}

// ---- Sending ----------------------------------------------------------------------------------------

bool CNetMobile::SendEncryption(unsigned char* data, unsigned long len, unsigned, bool preScrambled,
                                unsigned short checksum) {
    m_tmKeepAlive.Reset();
    return Queue(data, len, m_bEncryptionMode.load(), preScrambled, checksum);
}

bool CNetMobile::Send(unsigned char* data, unsigned long len, unsigned) {
    m_tmKeepAlive.Reset();
    return Queue(data, len, false, false, 0);
}

bool CNetMobile::Queue(const unsigned char* data, unsigned long len, bool encrypt, bool preScrambled,
                       unsigned short checksum) {
    // Nothing is written for a connection that is not (or no longer) connected.
    if (!m_bConnected.load() || !data || len == 0) return false;
    SENDDATA* record = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mtxSend);
        if (!m_spareSend.empty()) {
            record = m_spareSend.back();
            m_spareSend.pop_back();
        }
    }
    if (!record) record = new SENDDATA;
    if (encrypt)
        std::memcpy(record->key, m_bySendKey, kKeySize);
    else
        std::memset(record->key, 0, kKeySize);
    record->data.assign(data, data + len);
    record->preScrambled = encrypt && preScrambled;
    record->checksum = checksum;
    record->encrypt = encrypt;
    record->session = GetSession();
    {
        std::lock_guard<std::mutex> lock(m_mtxSend);
        m_queSend.push_back(record);
    }
    m_cvSend.notify_one();
    return true;
}

void CNetMobile::SenderLoop() {
    for (;;) {
        SENDDATA* record = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mtxSend);
            m_cvSend.wait(lock, [this] { return m_bStop.load() || !m_queSend.empty(); });
            if (m_bStop.load()) return;
            record = m_queSend.front();
            m_queSend.pop_front();
        }
        // After a failed write the stream is no longer framed: nothing more goes out on that socket.
        if (m_nBrokenSession.load() != static_cast<long long>(record->session)) {
            const int size = static_cast<int>(record->data.size());
            if (record->encrypt)
                Encrypt(record->key, record->data.data(), size, record->preScrambled, record->checksum);
            const SendResult sent =
                SendInSession(reinterpret_cast<const char*>(record->data.data()), size, record->session);
            if (sent != SEND_DROPPED) m_nSentBytes.fetch_add(static_cast<unsigned>(size));
            if (sent == SEND_FAILED) {
                m_nBrokenSession.store(record->session);
                CLogText::LogMobile(plat::core::kWarn, "net: a write failed; the connection is given up");
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_mtxSend);
            RecycleSend(record);
        }
        // The pause after each packet (the background's throttle) ends at once when the connection goes.
        std::unique_lock<std::mutex> lock(m_mtxSend);
        m_cvSend.wait_for(lock, std::chrono::milliseconds(m_senderSleepTime.load()), [this] { return m_bStop.load(); });
    }
}

void CNetMobile::SendSystemMessage(unsigned short code) {
    CArEncryption ar(IsEncryptionMode(), GetEncryptionKey(), 4, false);
    ar.PutPlainWord(0);
    ar.PutPlainWord(code);
    if (IsEncryptionMode()) ar.PutPlainWord(0);
    ar.SetPlainWord(0, static_cast<unsigned short>(ar.GetOffset()));
    int len = 0;
    unsigned char* buffer = ar.GetBuffer(&len);
    SendEncryption(buffer, static_cast<unsigned long>(len), 0, true, ar.GetChecksum());
}

void CNetMobile::SetKeepAlive(double interval, double pingTimeout) {
    m_bKeepAliveMode = pingTimeout == 0;
    m_fPingTimeout = pingTimeout;
    m_tmKeepAlive.Set(interval, false);
}

void CNetMobile::SendKeepAlive() {
    SendSystemMessage(NETSYS_KEEPALIVE);
}

void CNetMobile::SendPing() {
    SendSystemMessage(NETSYS_PING);
    m_swPing.Play(0);
}

// ---- Session keys -----------------------------------------------------------------------------------

void CNetMobile::UpdateEndec(unsigned char* data, unsigned long len, unsigned) {
    if (len < 2) return;
    const int code = ReadCode(data);
    const unsigned long bodyLen = len - 2;
    if (code == NETSYS_PONG) {
        m_swPing.Stop();
        m_bSlowReported = false;
    }
    auto sendKey = m_mapSendKeyLength.find(code);
    if (sendKey != m_mapSendKeyLength.end()) {
        const int n = sendKey->second;
        std::memcpy(m_bySendKey, data + 2, std::min<unsigned long>(bodyLen, static_cast<unsigned long>(n)));
        m_bEncryptionMode.store(true);
        FillEncryptionKey(m_bySendKey, n);
        SendResponseEncryptionKey(code);
        return;
    }
    auto recvKey = m_mapRecvKeyLength.find(code);
    if (recvKey != m_mapRecvKeyLength.end()) {
        const int n = recvKey->second;
        std::memcpy(m_byRecvKey, data + 2, std::min<unsigned long>(bodyLen, static_cast<unsigned long>(n)));
        m_bDecryptMode = true;
        FillEncryptionKey(m_byRecvKey, n);
    }
}

void CNetMobile::FillEncryptionKey(unsigned char* key, int len) {
    QUORINNET::StretchKey(key, len);
}

void CNetMobile::SendResponseEncryptionKey(int code) {
    SendSystemMessage(static_cast<unsigned short>(code));
}

bool CNetMobile::Encrypt(unsigned char* key, unsigned char* data, int len, bool preScrambled, unsigned short checksum) {
    if (!m_bEncryptionMode.load()) return false;
    QUORINNET::ScramblePacket(key, data, len, preScrambled, checksum);
    return true;
}

void CNetMobile::Decrypt(unsigned char* key, unsigned char* data, int len) {
    if (len > 2) QUORINNET::XorWalk(key, data + 2, len - 2);
}
