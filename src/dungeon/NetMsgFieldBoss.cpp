#include "dungeon/NetMsgFieldBoss.h"

namespace {
CNetMsgFieldBoss s_handler;
} // namespace

CNetMsgFieldBoss* CNetMsgFieldBoss::GetInstance() {
    return &s_handler;
}

void CNetMsgFieldBoss::OnFieldBossRespawn(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgFieldBoss::OnFieldBossRespawn");
}
