#include "pvp/NetMsgBattleMatch.h"

namespace {
CNetMsgBattleMatch s_handler;
} // namespace

CNetMsgBattleMatch* CNetMsgBattleMatch::GetInstance() {
    return &s_handler;
}
