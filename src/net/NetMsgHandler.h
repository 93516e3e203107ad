#pragma once
#include <string>
#include <type_traits>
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
//       void SendZ() { SendRequest(GetNetManager(), 1085); }            // a request with no body
//       void SendY(int value) { SendRequest(GetNetManager(), 1084, value); } // one request per sender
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

// One plain request, for packets that carry text the player typed (never scrambled, no checksum slot):
//   u16 length | u16 code | body
class CNetPlainRequest : public CAr {
public:
    CNetPlainRequest(CNetMobile* connection, unsigned short code);
    bool Send();

private:
    CNetMobile* m_pConnection;
};

// A request written in one line: its code and its body's values in wire order, each put by the
// archive's writer of its type. A value is text (std::string or a C string), a flag (bool), a float, a
// double or an integer, put by its width and sign (uint8_t a u8, int16_t an i16, ... uint64_t a u64):
// the value's own type is what goes on the wire, so the caller converts where the wire differs
//   SendRequest(GetNetManager(), 1088, static_cast<int16_t>(first), static_cast<uint8_t>(count));
// SendRequest frames by the packet recipe (CNetRequest), SendPlainRequest in the plain frame; false when
// there is no connection. A request that goes on with a list puts its fixed values with
// PutRequestValues into a CNetRequest of its own.
namespace netrequest {
template <class T> void Put(CAr& ar, const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        ar.PutString(value);
    } else if constexpr (std::is_array_v<T>) {
        static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>, "a request's array is text");
        ar.PutString(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        ar.PutBool(value);
    } else if constexpr (std::is_same_v<T, float>) {
        ar.PutFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        ar.PutDouble(value);
    } else {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, char> && sizeof(T) <= 8,
                      "a request value is text, a flag, a float, a double or a fixed-width integer");
        constexpr bool kSigned = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1)
            kSigned ? ar.PutChar(static_cast<char>(value)) : ar.PutByte(value);
        else if constexpr (sizeof(T) == 2)
            kSigned ? ar.PutShort(value) : ar.PutWord(value);
        else if constexpr (sizeof(T) == 4)
            kSigned ? ar.PutInt(value) : ar.PutUnsigned(value);
        else
            kSigned ? ar.PutInt64(value) : ar.PutUInt64(value);
    }
}
} // namespace netrequest

template <typename... Values> void PutRequestValues(CAr& ar, const Values&... values) {
    (netrequest::Put(ar, values), ...);
}

template <typename... Values> bool SendRequest(CNetMobile* connection, unsigned short code, const Values&... values) {
    CNetRequest packet(connection, code);
    PutRequestValues(packet, values...);
    return packet.Send();
}

template <typename... Values>
bool SendPlainRequest(CNetMobile* connection, unsigned short code, const Values&... values) {
    CNetPlainRequest packet(connection, code);
    PutRequestValues(packet, values...);
    return packet.Send();
}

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
