#include "dungeon/NetMsgDevilDungeon.h"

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
