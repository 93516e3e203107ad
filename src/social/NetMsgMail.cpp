#include "social/NetMsgMail.h"

namespace {
CNetMsgMail s_handler;
} // namespace

CNetMsgMail* CNetMsgMail::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgMail> s_netMsgHandlerRegistrar(400);
