#include "guild/NetMsgGuild.h"

namespace {
CNetMsgGuild s_handler;
} // namespace

CNetMsgGuild* CNetMsgGuild::GetInstance() {
    return &s_handler;
}

void CNetMsgGuild::OnGuildChangeCreateCost(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgGuild::OnGuildChangeCreateCost");
}
