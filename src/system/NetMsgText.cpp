#include "system/NetMsgText.h"

namespace {
CNetMsgText s_handler;
} // namespace

CNetMsgText* CNetMsgText::GetInstance() {
    return &s_handler;
}

void CNetMsgText::OnSystemMessage(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnSystemMessage");
}

void CNetMsgText::OnSystemMessageEx(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnSystemMessageEx");
}

void CNetMsgText::OnSystemMessageGM(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnSystemMessageGM");
}

void CNetMsgText::OnTextBroadCasting(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnTextBroadCasting");
}

void CNetMsgText::OnText(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnText");
}

void CNetMsgText::OnTextBroadCastingLegacy(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgText::OnTextBroadCastingLegacy");
}
