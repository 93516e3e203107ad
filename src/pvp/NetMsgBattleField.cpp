#include "pvp/NetMsgBattleField.h"

namespace {
CNetMsgBattleField s_handler;
} // namespace

CNetMsgBattleField* CNetMsgBattleField::GetInstance() {
    return &s_handler;
}
