#include "social/NetMsgRanking.h"

namespace {
CNetMsgRanking s_handler;
} // namespace

CNetMsgRanking* CNetMsgRanking::GetInstance() {
    return &s_handler;
}
