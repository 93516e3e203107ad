#include "social/NetMsgPartyDice.h"

namespace {
CNetMsgPartyDice s_handler;
} // namespace

CNetMsgPartyDice* CNetMsgPartyDice::GetInstance() {
    return &s_handler;
}
