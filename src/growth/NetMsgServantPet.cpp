#include "growth/NetMsgServantPet.h"

namespace {
CNetMsgServantPet s_handler;
} // namespace

CNetMsgServantPet* CNetMsgServantPet::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgServantPet> s_netMsgHandlerRegistrar(320);
