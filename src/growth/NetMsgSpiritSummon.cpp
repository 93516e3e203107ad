#include "growth/NetMsgSpiritSummon.h"

namespace {
CNetMsgSpiritSummon s_handler;
} // namespace

CNetMsgSpiritSummon* CNetMsgSpiritSummon::GetInstance() {
    return &s_handler;
}
