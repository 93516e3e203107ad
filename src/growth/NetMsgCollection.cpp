#include "growth/NetMsgCollection.h"

namespace {
CNetMsgCollection s_handler;
} // namespace

CNetMsgCollection* CNetMsgCollection::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgCollection> s_netMsgHandlerRegistrar(250);
