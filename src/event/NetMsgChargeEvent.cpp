#include "event/NetMsgChargeEvent.h"

#include "net/NetChatting.h"

namespace {
CNetMsgChargeEvent s_handler;
} // namespace

CNetMsgChargeEvent* CNetMsgChargeEvent::GetInstance() {
    return &s_handler;
}

void CNetMsgChargeEvent::OnChargeEventData(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgChargeEvent::OnChargeEventData");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgChargeEvent> s_netMsgHandlerRegistrar(260);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {2880, [](CAr& ar) { CNetMsgChargeEvent::GetInstance()->OnChargeEventData(ar, nullptr); }},
});
