#pragma once
#include <string>
#include <vector>

#include "core/ArEncryption.h"
#include "net/NetHandler.h"

class CNetMobile;

// The base of every message handler of the game connection (CNetGame and the feature handlers).
//
// Writing one:
//   class CNetMsgGuild : public CNetMsgHandler {
//   public:
//       static CNetMsgGuild* GetInstance();             // the class's one static object
//       void AddMessage() override {                    // runs once, when the handler is bound
//           static const CNetGameBase::HandlerRow<CNetMsgGuild> kTable[] = {
//               {1083, &CNetMsgGuild::OnX},
//           };
//           CNetGameBase::SetHandlers(this, kTable);
//       }
//       void OnX(CAr& ar, CObj2D* obj);                 // reads its body; a short read ends the packet
//       void SendZ() { SendEmptyRequest(GetNetManager(), 1085); }   // a request with no body
//       void SendY(int value) {                         // one request per sender
//           CNetRequest packet(GetNetManager(), 1084);
//           packet.PutInt(value);
//           packet.Send();
//       }
//   };
// and register it from its .cpp's install function, with its place in the binding order:
//   InstallNetMsgHandler<CNetMsgGuild>(70);
class CNetMsgHandler : public QUORINNET::CNetHandler {
public:
    CNetMsgHandler() = default;
    CNetMsgHandler(CNetMobile* connection, bool addMessage) { SetNetManager(connection, addMessage); }
    // Leaves the connection's handler list.
    ~CNetMsgHandler() override;
    CNetMsgHandler(const CNetMsgHandler&) = delete;
    CNetMsgHandler& operator=(const CNetMsgHandler&) = delete;

    virtual void Clear() {}
    // Puts one dispatch entry per handled code into the game connection's code map.
    virtual void AddMessage() {}

    // Binds the handler to its connection (appended to the connection's handler list); with addMessage
    // its codes are registered too.
    void SetNetManager(CNetMobile* connection, bool addMessage);
    CNetMobile* GetNetManager() const { return m_pNetMng; }

    // Forward to the connection; nothing is sent while unbound.
    bool Send(char* data, int len, unsigned unused);
    bool SendEncryption(char* data, int len, unsigned unused, bool preScrambled, int checksum);
    bool IsEncryptionMode() const;
    unsigned char* GetEncryptionKey();

    // Handlers whose feature is not built yet note each call here ("CNetMsgText::OnText"), so that the
    // road of a message can be followed until the feature reads it. Main thread only; the last 256.
    static const std::vector<std::string>& GetStandInCalls();
    static void ClearStandInCalls();

protected:
    static void NoteStandIn(const char* name);

private:
    CNetMobile* m_pNetMng = nullptr;
};

// One encrypted request, built by the packet recipe:
//   u16 length (patched when sent) | u16 code | body, scrambled once the send key arrived |
//   u16 checksum slot (only in encryption mode; the sender thread fills it)
// The body goes in through the archive's typed puts; Send finishes the frame and queues it.
class CNetRequest final : public CArEncryption {
public:
    CNetRequest(CNetMobile* connection, unsigned short code);
    // Queues the packet on the connection; false when there is no connection.
    bool Send();

private:
    CNetMobile* m_pConnection;
};

// A request that is its code alone (no body), as CNetRequest frames it; false when there is no
// connection.
bool SendEmptyRequest(CNetMobile* connection, unsigned short code);

// One plain request, for packets that carry text the player typed (never scrambled, no checksum slot):
//   u16 length | u16 code | body
class CNetPlainRequest : public CAr {
public:
    CNetPlainRequest(CNetMobile* connection, unsigned short code);
    bool Send();

private:
    CNetMobile* m_pConnection;
};

// Binds CNetGame and the feature handlers to the connection, in their fixed order (a code bound by
// two handlers goes to the later one). Called once by the launch step with the game connection.
void AddNetMsgHandler(CNetMobile* connection);

// Tells AddNetMsgHandler of one feature handler; each feature registers its own. Handlers bind after
// CNetGame in ascending nOrder (equal orders in the order they registered).
using NetMsgHandlerGetter = CNetMsgHandler* (*)();
void RegisterNetMsgHandler(int nOrder, NetMsgHandlerGetter pfnGetInstance);

// A feature handler's install function registers the handler with its place in the binding order; the
// handler itself is made only when it is bound.
template <class THandler> void InstallNetMsgHandler(int nOrder) {
    RegisterNetMsgHandler(nOrder, []() -> CNetMsgHandler* { return THandler::GetInstance(); });
}
