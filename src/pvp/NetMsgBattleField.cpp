#include "pvp/NetMsgBattleField.h"

namespace {
CNetMsgBattleField s_handler;
} // namespace

CNetMsgBattleField* CNetMsgBattleField::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgBattleField> s_netMsgHandlerRegistrar(160);
