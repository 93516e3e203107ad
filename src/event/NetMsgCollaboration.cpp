#include "event/NetMsgCollaboration.h"

namespace {
CNetMsgCollaboration s_handler;
} // namespace

CNetMsgCollaboration* CNetMsgCollaboration::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgCollaboration> s_netMsgHandlerRegistrar(340);
