#include "combat/NetMsgHitDecision.h"

namespace {
CNetMsgHitDecision s_handler;
} // namespace

CNetMsgHitDecision* CNetMsgHitDecision::GetInstance() {
    return &s_handler;
}
