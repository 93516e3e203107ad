#include "world/NetMsgUserAddInfo.h"

#include "app/shell/SystemNotice.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "world/UserAddInfo.h"

namespace {
CNetMsgUserAddInfo s_handler;
CNetMsgUserAddInfo::BlockNameHook s_pfnBlockName = nullptr;
} // namespace

void CNetMsgUserAddInfo::AddMessage() {
    CNetGameBase::SetHandler(2893, CNetGameBase::NetTargetPair::Make(this, &CNetMsgUserAddInfo::OnBlockNameGetUserId));
}

void CNetMsgUserAddInfo::SetBlockNameHook(BlockNameHook hook) {
    s_pfnBlockName = hook;
}

void CNetMsgUserAddInfo::SendBlockNameGetUserId(const char* name) {
    CNetRequest packet(GetNetManager(), 2893);
    packet.PutString(name ? name : "");
    packet.Send();
}

void CNetMsgUserAddInfo::OnBlockNameGetUserId(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetUInt64();
    const std::string name = id != 0 ? ar.GetString() : std::string();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(4, "game: the block answer (2893) is short; dropped");
        return;
    }
    if (id == 0) {
        ShowSystemNotice(LocalText("없는 유저입니다."), plat::core::Color3B(255, 255, 128), 0,
                         plat::core::Color3B(0, 0, 0), true, 3.0f, false);
        return;
    }
    if (s_pfnBlockName) s_pfnBlockName(id, name);
}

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
