#include "pvp/NetMsgTier.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "quest/LocalQuest.h"
#include "quest/MissionTracePanels.h"
#include "quest/QuestHUD.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/TierPoint.h"
#include "hud/menus/WndConvenientMenu.h"
#include "quest/windows/ChallengeLinks.h"
#include "quest/windows/RaceMissionTab.h"
#include "world/User2D.h"

namespace {
CNetMsgTier s_handler;
} // namespace

CNetMsgTier* CNetMsgTier::GetInstance() {
    return &s_handler;
}

void CNetMsgTier::AddMessage() {
    using Pair = CNetGameBase::NetTargetPair;
    CNetGameBase::SetHandler(3162, Pair::Make(this, &CNetMsgTier::OnRaceMissionChangeInfo));
    CNetGameBase::SetHandler(3163, Pair::Make(this, &CNetMsgTier::OnRaceMissionReset));
    CNetGameBase::SetHandler(3084, Pair::Make(this, &CNetMsgTier::OnTierHelpCall));
    CNetGameBase::SetHandler(3062, Pair::Make(this, &CNetMsgTier::OnHelpCallBeforeZone));
}

void CNetMsgTier::OnTierHelpCall(CAr& ar, CObj2D*) {
    if (!CTierPoint::GetInstance()->SerializeHelpCall(ar)) return;
    if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetHelpCall();
}

void CNetMsgTier::OnHelpCallBeforeZone(CAr& ar, CObj2D*) {
    if (!CTierPoint::GetInstance()->SerializeHelpCallBeforeZone(ar)) return;
    if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetHelpCallBeforeZone();
}

void CNetMsgTier::SendHelpCallBeforeZone(bool goBack) {
    CNetRequest packet(GetNetManager(), 3062);
    packet.PutBool(goBack);
    packet.Send();
    CTierPoint::GetInstance()->ClearHelpCall();
}

void CNetMsgTier::SendTierHelpCall(bool first) {
    CNetRequest packet(GetNetManager(), 3084);
    packet.PutBool(first);
    packet.Send();
}

void CNetMsgTier::SendTierWantedRegister(const std::string& name, unsigned long long id) {
    CNetRequest packet(GetNetManager(), 3081);
    packet.PutString(name);
    packet.PutUInt64(id);
    packet.Send();
}

void CNetMsgTier::OnRaceMissionChangeInfo(CAr& ar, CObj2D*) {
    if (ar.GetBytesLeft() < 5) {
        CLogText::LogMobile(4, "race mission change: %llu bytes, 5 needed: dropped", ar.GetBytesLeft());
        return;
    }
    const int index = ar.GetWord();
    const int count = ar.GetWord();
    const int state = ar.GetByte();
    if (index >= CRaceMission::kSlots) {
        CLogText::LogMobile(4, "race mission change: index %d outside the %d slots: dropped", index, CRaceMission::kSlots);
        return;
    }
    CRaceMission::GetInstance()->ChangeInfo(index, count, state);
    if (CTabRaceMission* tab = CTabRaceMission::GetInstance()) tab->InitInfo();
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->UpdateStatus(nullptr, nullptr);
}

void CNetMsgTier::OnRaceMissionReset(CAr&, CObj2D*) {
    CRaceMission::GetInstance()->Init();
    if (CTabRaceMission* tab = CTabRaceMission::GetInstance()) tab->InitInfo();
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->MakeNowQuestList();
}

void CNetMsgTier::SendRaceMissionNavTarget(int index, int mode) {
    CNetRequest packet(GetNetManager(), 3164);
    packet.PutWord(static_cast<unsigned short>(index));
    packet.PutByte(static_cast<unsigned char>(mode));
    packet.Send();
}

void CNetMsgTier::SendRaceMissionActivity(int index) {
    CNetRequest packet(GetNetManager(), 3160);
    packet.PutWord(static_cast<unsigned short>(index));
    packet.Send();
}

void CNetMsgTier::SendRaceMissionReward(int index) {
    CNetRequest packet(GetNetManager(), 3161);
    packet.PutWord(static_cast<unsigned short>(index));
    packet.Send();
}

void CNetMsgTier::SendRaceMissionOut() {
    CNetRequest packet(GetNetManager(), 3165);
    packet.Send();
}

void CNetMsgTier::OnTierWeekPointClear(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgTier::OnTierWeekPointClear");
}

void CNetMsgTier::OnRaceStatus(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgTier::OnRaceStatus");
}

void CNetMsgTier::OnRaceTotalPoint(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgTier::OnRaceTotalPoint");
}

void CNetMsgTier::OnRaceWinRace(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgTier::OnRaceWinRace");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgTier> s_netMsgHandlerRegistrar(380);

// The tracker's race-mission rows ask the way through the tier messages.
static const struct CRaceMissionNavRegistrar {
    CRaceMissionNavRegistrar() {
        CRaceMissionTracePanel::SetNavTargetSender(
            [](int index, int mode) { CNetMsgTier::GetInstance()->SendRaceMissionNavTarget(index, mode); });
        ChallengeHooks hooks = GetChallengeHooks();
        hooks.acceptRaceMission = [](int index) { CNetMsgTier::GetInstance()->SendRaceMissionActivity(index); };
        hooks.claimRaceMission = [](int index) { CNetMsgTier::GetInstance()->SendRaceMissionReward(index); };
        hooks.traceRaceMission = [](int index) { CNetMsgTier::GetInstance()->SendRaceMissionNavTarget(index, 0); };
        hooks.leaveRaceMissionField = [] { CNetMsgTier::GetInstance()->SendRaceMissionOut(); };
        hooks.moveToRaceMissionField = [](int index) { CNetMsgTier::GetInstance()->SendRaceMissionNavTarget(index, 1); };
        hooks.battlePower = [] {
            CUser2D* player = CUser2D::GetActiveUser();
            return player ? g_BattleMatchMgr.CalcBattleAttr(player) : 0;
        };
        SetChallengeHooks(hooks);
    }
} s_raceMissionNavRegistrar;

// The quick menu's help-call button reads and answers the pending call through the tier state.
static const struct CHelpCallRegistrar {
    CHelpCallRegistrar() {
        CWndConvenientMenu::m_helpCallHooks.get = [] {
            const CTierHelpCall& call = CTierPoint::GetInstance()->GetTierHelpCall();
            CWndConvenientMenu::HelpCallView view;
            view.nState = call.m_nState;
            view.nZone = call.m_nZoneId;
            view.bVariant = call.m_bVariant;
            view.dReturnLeft = call.m_ReturnTimer.GetRemainingTime();
            return view;
        };
        CWndConvenientMenu::m_helpCallHooks.clear = [] { CTierPoint::GetInstance()->ClearHelpCall(); };
        CWndConvenientMenu::m_helpCallHooks.answerReturn = [](bool goBack) {
            CNetMsgTier::GetInstance()->SendHelpCallBeforeZone(goBack);
        };
    }
} s_helpCallRegistrar;

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {3072, [](CAr& ar) { CNetMsgTier::GetInstance()->OnTierWeekPointClear(ar, nullptr); }},
    {3078, [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceStatus(ar, nullptr); }},
    {3079, [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceTotalPoint(ar, nullptr); }},
    {3086, [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceWinRace(ar, nullptr); }},
});
