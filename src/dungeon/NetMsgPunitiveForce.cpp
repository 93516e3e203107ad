#include "dungeon/NetMsgPunitiveForce.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "dungeon/DungeonResultPopups.h"
#include "dungeon/PunitiveForce.h"
#include "hud/maps/GameNoticeMng.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "render/effects/EnvironmentalEff.h"

namespace {
CNetMsgPunitiveForce s_handler;
constexpr unsigned kClearBytes = 20;
} // namespace

CNetMsgPunitiveForce* CNetMsgPunitiveForce::GetInstance() {
    return &s_handler;
}


void CNetMsgPunitiveForce::OnPunitiveForceClear(CAr& ar, CObj2D*) {
    if (ar.GetBytesLeft() < kClearBytes) {
        CLogText::LogMobile(4, "punitive force clear: %llu bytes, %u wanted", ar.GetBytesLeft(), kClearBytes);
        ar.RefuseRest();
        return;
    }
    const int zone = ar.GetInt(), amount1 = ar.GetInt(), amount2 = ar.GetInt(), item = ar.GetInt(), count = ar.GetInt();
    CWndMainDungeonResultPopup* popup = CWndMainDungeonResultPopup::GetInstance();
    if (!popup) popup = dynamic_cast<CWndMainDungeonResultPopup*>(OPEN_UIFRAME("CWndMainDungeonResultPopup", 0, true, true));
    if (popup) popup->InitPunitiveForceResult(zone, amount1, amount2, item, count);
}

void CNetMsgPunitiveForce::SendPunitiveForceGameOut() {
    CNetRequest packet(GetNetManager(), 3121);
    packet.Send();
}

void CNetMsgPunitiveForce::AddMessage() {
    using Pair = CNetGameBase::NetTargetPair;
    CNetGameBase::SetHandler(3123, Pair::Make(this, &CNetMsgPunitiveForce::OnPunitiveForceClear));
    CNetGameBase::SetHandler(3124, Pair::Make(this, &CNetMsgPunitiveForce::OnPunitiveForceInfo));
    CNetGameBase::SetHandler(3125, Pair::Make(this, &CNetMsgPunitiveForce::OnPunitiveForceEnterStatus));
}

void CNetMsgPunitiveForce::OnPunitiveForceInfo(CAr& ar, CObj2D*) {
    if (CPunitiveForce* force = CPunitiveForce::GetInstance()) force->SerializeInfo(ar);
    // A reward the new record leaves to take lights the menu bar's badge (11), one taken puts it out.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(11, false);
}

void CNetMsgPunitiveForce::OnPunitiveForceEnterStatus(CAr& ar, CObj2D*) {
    const bool open = ar.GetBool();
    if (ar.IsShortRead()) return;
    if (CPunitiveForce* force = CPunitiveForce::GetInstance()) force->SetEnterStatus(open);
}

void CNetMsgPunitiveForce::OnPunitiveForceStart(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgPunitiveForce::OnPunitiveForceStart");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgPunitiveForce> s_netMsgHandlerRegistrar(440);

// The announcements the chatting connection passes on to the punitive force, once the zone's
// environment effect is up.
static const CChattingForwardRegistrar s_chattingForwards({
    {3125,
     [](CAr& ar) {
         if (CEnvironmentalEff::GetInstance())
             CNetMsgPunitiveForce::GetInstance()->OnPunitiveForceEnterStatus(ar, nullptr);
     }},
    {3127,
     [](CAr& ar) {
         if (CEnvironmentalEff::GetInstance())
             CNetMsgPunitiveForce::GetInstance()->OnPunitiveForceStart(ar, nullptr);
     }},
});
