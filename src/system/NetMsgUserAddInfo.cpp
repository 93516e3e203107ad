/*
 * Hands out one statically allocated message handler, so GetInstance never returns null here.
 */
#include "system/NetMsgUserAddInfo.h"

namespace {
CNetMsgUserAddInfo s_handler;
} // namespace

CNetMsgUserAddInfo* CNetMsgUserAddInfo::GetInstance() {
    return &s_handler;
}

void CNetMsgUserAddInfo::OnEnterPushAlarm(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgUserAddInfo::OnEnterPushAlarm");
}
