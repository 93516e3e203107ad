#include "social/NetMsgPartyMatch.h"

namespace {
CNetMsgPartyMatch s_handler;
} // namespace

CNetMsgPartyMatch* CNetMsgPartyMatch::GetInstance() {
    return &s_handler;
}
