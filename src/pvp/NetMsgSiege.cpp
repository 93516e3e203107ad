#include "pvp/NetMsgSiege.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "edition/TargetSDK.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "world/Siege.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {
CNetMsgSiege s_handler;
constexpr int kAltarHP = 10;
constexpr unsigned kStatusBytes = 10;

void LogShort(const char* what) {
    CLogText::LogMobile(4, "siege: %s is cut short", what);
}
} // namespace

CNetMsgSiege* CNetMsgSiege::GetInstance() {
    return &s_handler;
}

void CNetMsgSiege::SendSiegeExit() {
    CNetRequest packet(GetNetManager(), 1387);
    packet.Send();
}

void CNetMsgSiege::SendSiegeDungeonExit() {
    CNetRequest packet(GetNetManager(), 1396);
    packet.Send();
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) {
        sdk->SetTrackingClearStatus(false);
        sdk->SendTracking(std::string("Enter Siege Dungeon"), 0);
    }
}

void CNetMsgSiege::AddMessage() {
    const std::pair<unsigned long, void (CNetMsgSiege::*)(CAr&, CObj2D*)> table[] = {
        {21010, &CNetMsgSiege::OnSiegeStatus},
        {1391, &CNetMsgSiege::OnSiegeGuildName},
        {1393, &CNetMsgSiege::OnSiegeGuildLeaderUserId},
        {1403, &CNetMsgSiege::OnSiegeAltarHp},
    };
    for (const auto& [code, handler] : table)
        CNetGameBase::SetHandler(code, CNetGameBase::NetTargetPair::Make(this, handler));
}

// 21010 in: u8 status, f64 remaining time (seconds), bool flag.
void CNetMsgSiege::OnSiegeStatus(CAr& ar, CObj2D*) {
    if (ar.GetBytesLeft() < kStatusBytes) {
        CLogText::LogMobile(4, "siege status: %llu bytes, %u wanted", static_cast<unsigned long long>(ar.GetBytesLeft()),
                            kStatusBytes);
        return;
    }
    g_SiegeManager.SerializeClient(ar);
}

// 1391 in: str the defending guild's name; empty when no guild holds the castle.
void CNetMsgSiege::OnSiegeGuildName(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    if (ar.IsShortRead()) return LogShort("the defending guild's name");
    g_SiegeManager.m_strDefenceGuildName = name.empty() ? LocalText("수성길드없음") : name;
}

// 1393 in: u64 the defending guild leader's user id.
void CNetMsgSiege::OnSiegeGuildLeaderUserId(CAr& ar, CObj2D*) {
    const unsigned long long id = ar.GetId64();
    if (ar.IsShortRead()) return LogShort("the defending guild leader's id");
    g_SiegeManager.m_idDefenceLeader = id;
}

// 1403 in: u32 the altar's hit points. The altar is the player's zone's object keyed "id_altar".
void CNetMsgSiege::OnSiegeAltarHp(CAr& ar, CObj2D*) {
    const unsigned hp = ar.GetUnsigned();
    if (ar.IsShortRead()) return LogShort("the altar's hit points");
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    CCtrl2D* altar = zone ? zone->GetObjWithKey("id_altar") : nullptr;
    if (!altar) return;
    if (CAttr* attr = altar->GetAttr()) attr->SetCurValue(kAltarHP, static_cast<double>(hp));
    if (altar->GetClassType() == CSiegeAltar::kClassType) static_cast<CSiegeAltar*>(altar)->ChangeMotion();
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgSiege> s_netMsgHandlerRegistrar(270);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {1391, [](CAr& ar) { CNetMsgSiege::GetInstance()->OnSiegeGuildName(ar, nullptr); }},
    {1393, [](CAr& ar) { CNetMsgSiege::GetInstance()->OnSiegeGuildLeaderUserId(ar, nullptr); }},
});

void CNetMsgSiege::SendSiegeChatMacro(int number) {
    CNetRequest packet(GetNetManager(), 1402);
    packet.PutByte(static_cast<unsigned char>(number));
    packet.Send();
}
