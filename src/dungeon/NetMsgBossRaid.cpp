#include "dungeon/NetMsgBossRaid.h"

namespace {
CNetMsgBossRaid s_handler;
} // namespace

CNetMsgBossRaid* CNetMsgBossRaid::GetInstance() {
    return &s_handler;
}
