#include "dungeon/NetMsgFieldBoss.h"

#include "net/NetChatting.h"

namespace {
CNetMsgFieldBoss s_handler;
} // namespace

CNetMsgFieldBoss* CNetMsgFieldBoss::GetInstance() {
    return &s_handler;
}

void CNetMsgFieldBoss::OnFieldBossRespawn(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgFieldBoss::OnFieldBossRespawn");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgFieldBoss> s_netMsgHandlerRegistrar(280);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {2155, [](CAr& ar) { CNetMsgFieldBoss::GetInstance()->OnFieldBossRespawn(ar, nullptr); }},
});
