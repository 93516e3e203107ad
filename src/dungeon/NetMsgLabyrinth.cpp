#include "dungeon/NetMsgLabyrinth.h"

namespace {
CNetMsgLabyrinth s_handler;
} // namespace

CNetMsgLabyrinth* CNetMsgLabyrinth::GetInstance() {
    return &s_handler;
}

void CNetMsgLabyrinth::OnHellgardenWarInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgLabyrinth::OnHellgardenWarInfo");
}
