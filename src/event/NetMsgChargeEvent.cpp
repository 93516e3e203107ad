/*
 * Carries the charge-event messages between the server and CPropChargeEvent. AddMessage binds the
 * three incoming codes to members of one static handler, and the install function sends the
 * chatting connection's 2880 into the same reader, so both routes end in SerializeClient. The two
 * senders keep no state and write straight to the game connection.
 */
#include "event/NetMsgChargeEvent.h"

#include "core/Ar.h"
#include "features/PropChargeEvent.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgChargeEvent s_handler;
} // namespace

CNetMsgChargeEvent* CNetMsgChargeEvent::GetInstance() {
    return &s_handler;
}

void CNetMsgChargeEvent::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgChargeEvent> kTable[] = {
        {2880, &CNetMsgChargeEvent::OnChargeEventData},
        {2881, &CNetMsgChargeEvent::OnChargeEventInfo},
        {2882, &CNetMsgChargeEvent::OnChargeEventReward},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgChargeEvent::OnChargeEventData(CAr& ar, CObj2D*) {
    if (CPropChargeEvent* table = CPropChargeEvent::GetInstance()) table->SerializeClient(ar);
}

void CNetMsgChargeEvent::OnChargeEventInfo(CAr&, CObj2D*) {}

// The reads follow the wire order and their values go nowhere, so a claim's answer changes nothing
// on the client.
void CNetMsgChargeEvent::OnChargeEventReward(CAr& ar, CObj2D*) {
    ar.GetByte();
    ar.GetByte();
    ar.GetUnsigned();
}

void CNetMsgChargeEvent::SendChargeEventInfo() {
    SendRequest(GetNetManager(), 2881);
}

void CNetMsgChargeEvent::SendChargeEventReward(int first, int second, int third, int fourth) {
    // The casts fix the width of each field on the wire: a first value of 300 would go out as 44.
    SendRequest(GetNetManager(), 2882, static_cast<unsigned char>(first), static_cast<unsigned char>(second),
                static_cast<unsigned>(third), static_cast<unsigned>(fourth));
}

// ---- Installed by the floor list.
void InstallNetMsgChargeEvent() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgChargeEvent>(260);
    SetChattingForwards({
        {2880, [](CAr& ar) { CNetMsgChargeEvent::GetInstance()->OnChargeEventData(ar, nullptr); }},
    });
}
