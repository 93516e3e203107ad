#include "event/NetMsgIntegrationEvent.h"

#include "event/IntegrationEventChar.h"
#include "net/NetChatting.h"

namespace {
CNetMsgIntegrationEvent s_handler;
} // namespace

CNetMsgIntegrationEvent* CNetMsgIntegrationEvent::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgIntegrationEvent> s_netMsgHandlerRegistrar(360);

// The announcement the chatting connection passes on to the integration events.
static const CChattingForwardRegistrar s_chattingForwards({
    {3057, [](CAr& ar) { CIntegrationEventChar::GetInstance()->SerializeClientEvent(ar); }},
});
