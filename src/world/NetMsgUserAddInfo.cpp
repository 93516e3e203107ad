#include "world/NetMsgUserAddInfo.h"

#include "net/NetChatting.h"
#include "world/UserAddInfo.h"

namespace {
CNetMsgUserAddInfo s_handler;
} // namespace

CNetMsgUserAddInfo* CNetMsgUserAddInfo::GetInstance() {
    return &s_handler;
}

void CNetMsgUserAddInfo::SendAddInfoClientReAlert(int index) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    CNetRequest packet(GetNetManager(), 2785);
    packet.PutByte(static_cast<unsigned char>(index));
    packet.PutBool(info && info->GetDataClientReAlert(index));
    packet.Send();
}

void CNetMsgUserAddInfo::SendPushRegId(const std::string& id) {
    CNetRequest packet(GetNetManager(), 2887);
    packet.PutString(id.c_str());
    packet.Send();
}

void CNetMsgUserAddInfo::OnEnterPushAlarm(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgUserAddInfo::OnEnterPushAlarm");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgUserAddInfo> s_netMsgHandlerRegistrar(210);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {2886, [](CAr& ar) { CNetMsgUserAddInfo::GetInstance()->OnEnterPushAlarm(ar, nullptr); }},
});
