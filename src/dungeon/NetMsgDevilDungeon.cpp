#include "dungeon/NetMsgDevilDungeon.h"

#include "net/NetChatting.h"

namespace {
CNetMsgDevilDungeon s_handler;
} // namespace

CNetMsgDevilDungeon* CNetMsgDevilDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgDevilDungeon::OnDevilDungeonStartStatus(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgDevilDungeon::OnDevilDungeonStartStatus");
}

void CNetMsgDevilDungeon::OnDevilDungeonPropInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgDevilDungeon::OnDevilDungeonPropInfo");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgDevilDungeon> s_netMsgHandlerRegistrar(350);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {3030, [](CAr& ar) { CNetMsgDevilDungeon::GetInstance()->OnDevilDungeonStartStatus(ar, nullptr); }},
    {3038, [](CAr& ar) { CNetMsgDevilDungeon::GetInstance()->OnDevilDungeonPropInfo(ar, nullptr); }},
});
