#include "growth/NetMsgCharacteristic.h"

namespace {
CNetMsgCharacteristic s_handler;
} // namespace

CNetMsgCharacteristic* CNetMsgCharacteristic::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgCharacteristic> s_netMsgHandlerRegistrar(430);
