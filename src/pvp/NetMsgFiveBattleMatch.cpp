#include "pvp/NetMsgFiveBattleMatch.h"

namespace {
CNetMsgFiveBattleMatch s_handler;
} // namespace

CNetMsgFiveBattleMatch* CNetMsgFiveBattleMatch::GetInstance() {
    return &s_handler;
}
