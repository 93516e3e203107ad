#include "dungeon/NetMsgSpecialDungeon.h"

namespace {
CNetMsgSpecialDungeon s_handler;
} // namespace

CNetMsgSpecialDungeon* CNetMsgSpecialDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgSpecialDungeon::OnSpecialDungeonCreate(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgSpecialDungeon::OnSpecialDungeonCreate");
}
