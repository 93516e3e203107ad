#include "social/NetMsgParty.h"

namespace {
CNetMsgParty s_handler;
} // namespace

CNetMsgParty* CNetMsgParty::GetInstance() {
    return &s_handler;
}
