/*
 * Binds message handlers to a connection, forwards their packets to it and frames requests. A
 * request writes a zero length word and its code when constructed, takes its body through the
 * archive's puts, and has the length patched in Send just before the frame is queued. Without a
 * connection nothing is sent. A bounded list keeps the names of noted calls.
 */
#include "net/NetMsgHandler.h"

#include "net/NetMobile.h"

namespace {
unsigned char s_zeroKey[CArEncryption::kKeySize] = {};
constexpr size_t kStandInCalls = 256;

std::vector<std::string>& StandInCalls() {
    static std::vector<std::string> calls;
    return calls;
}
} // namespace

const std::vector<std::string>& CNetMsgHandler::GetStandInCalls() {
    return StandInCalls();
}

void CNetMsgHandler::ClearStandInCalls() {
    StandInCalls().clear();
}

void CNetMsgHandler::NoteStandIn(const char* name) {
    std::vector<std::string>& calls = StandInCalls();
    // The oldest name goes first: the 257th call leaves calls 2 to 257 in the list.
    if (calls.size() >= kStandInCalls) calls.erase(calls.begin());
    calls.emplace_back(name ? name : "");
}

CNetMsgHandler::~CNetMsgHandler() {
    if (m_pNetMng) m_pNetMng->RemoveNetMsgHandler(this);
}

void CNetMsgHandler::SetNetManager(CNetMobile* connection, bool addMessage) {
    // Leaves the old connection's list before m_pNetMng is overwritten, because the destructor
    // removes the handler only from the connection held at that moment.
    if (m_pNetMng && m_pNetMng != connection) m_pNetMng->RemoveNetMsgHandler(this);
    m_pNetMng = connection;
    if (connection) connection->AddNetMsgHandler(this);
    if (addMessage) AddMessage();
}

bool CNetMsgHandler::Send(char* data, int len, unsigned unused) {
    if (!m_pNetMng || len <= 0) return false;
    return m_pNetMng->Send(data, static_cast<unsigned long>(len), unused);
}

bool CNetMsgHandler::SendEncryption(char* data, int len, unsigned unused, bool preScrambled, int checksum) {
    if (!m_pNetMng || len <= 0) return false;
    return m_pNetMng->SendEncryption(data, static_cast<unsigned long>(len), unused, preScrambled,
                                     static_cast<unsigned short>(checksum));
}

bool CNetMsgHandler::IsEncryptionMode() const {
    return m_pNetMng && m_pNetMng->IsEncryptionMode();
}

unsigned char* CNetMsgHandler::GetEncryptionKey() {
    return m_pNetMng ? m_pNetMng->GetEncryptionKey() : s_zeroKey;
}

// The encryption mode is read from the connection here; Send later asks the archive, not the
// connection, whether the frame needs a checksum slot.
CNetRequest::CNetRequest(CNetMobile* connection, unsigned short code)
    : CArEncryption(connection && connection->IsEncryptionMode(),
                    connection ? connection->GetEncryptionKey() : s_zeroKey, 4, false),
      m_pConnection(connection) {
    PutPlainWord(0);
    PutPlainWord(code);
}

bool CNetRequest::Send() {
    if (!m_pConnection) return false;
    if (IsEncryptionMode()) PutPlainWord(0);
    // Patched after the checksum slot is put, so that the length counts it: a 4-byte body gives 2
    // + 2 + 4 + 2 = 10 in encryption mode and 8 otherwise.
    SetPlainWord(0, static_cast<unsigned short>(GetOffset()));
    int len = 0;
    unsigned char* buffer = GetBuffer(&len);
    return m_pConnection->SendEncryption(buffer, static_cast<unsigned long>(len), 0, true, GetChecksum());
}

CNetPlainRequest::CNetPlainRequest(CNetMobile* connection, unsigned short code) : m_pConnection(connection) {
    PutWord(0);
    PutWord(code);
}

bool CNetPlainRequest::Send() {
    if (!m_pConnection) return false;
    SetWord(0, static_cast<unsigned short>(GetOffset()));
    int len = 0;
    unsigned char* buffer = GetBuffer(&len);
    return m_pConnection->Send(buffer, static_cast<unsigned long>(len), 0);
}
