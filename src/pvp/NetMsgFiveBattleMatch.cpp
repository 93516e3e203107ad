/*
 * Moves five-versus-five matching messages into g_FiveBattleMatchMgr and then refreshes whichever
 * matching windows are open. The manager reads most of the records straight from the stream and
 * holds the result, so the windows are called after it and are handed no data. The ranking is the
 * exception, as its page reads the message itself. Requests go out through the Send methods, and
 * the answer to the re-entry question comes back through one of them.
 */
#include "pvp/NetMsgFiveBattleMatch.h"

#include "core/Ar.h"
#include "data/LocalText.h"
#include "features/PropFiveBattleMatch.h"
#include "net/NetGameBase.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "pvp/WndFiveBattle.h"
#include "pvp/WndFiveBattleRanking.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"

namespace {
CNetMsgFiveBattleMatch s_handler;

// The mini indicator can be open with or without the matching window, so the party handlers
// refresh it separately.
void RefreshMini() {
    if (CWndFiveBattleMiniMatching* mini = CWndFiveBattleMiniMatching::GetInstance())
        mini->UpdateMatchingPreparingInfo();
}
} // namespace

CNetMsgFiveBattleMatch* CNetMsgFiveBattleMatch::GetInstance() {
    return &s_handler;
}

void CNetMsgFiveBattleMatch::AddMessage() {
    // 3251 and 3252 share one handler because both carry the same record. 3250 and 3253 are only
    // sent and have no row.
    static const CNetGameBase::HandlerRow<CNetMsgFiveBattleMatch> kTable[] = {
        {3248, &CNetMsgFiveBattleMatch::OnFiveBattleMatchMainPage},
        {3249, &CNetMsgFiveBattleMatch::OnFiveBattleMatchRankInfo},
        {3251, &CNetMsgFiveBattleMatch::OnFiveBattleMatchCreateParty},
        {3252, &CNetMsgFiveBattleMatch::OnFiveBattleMatchCreateParty},
        {3254, &CNetMsgFiveBattleMatch::OnFiveBattleMatchMemberChange},
        {3255, &CNetMsgFiveBattleMatch::OnFiveBattleMatchJoinParty},
        {3256, &CNetMsgFiveBattleMatch::OnFiveBattleMatchReady},
        {3257, &CNetMsgFiveBattleMatch::OnFiveBattleMatchReenterGame},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgFiveBattleMatch::OnFiveBattleMatchMainPage(CAr& ar, CObj2D*) {
    g_FiveBattleMatchMgr.SetMyBattleMatchInfo(ar);
    if (CWndFiveBattleWindow* lobby = CWndFiveBattleWindow::GetInstance()) lobby->InitRankInfo();
}

void CNetMsgFiveBattleMatch::OnFiveBattleMatchRankInfo(CAr& ar, CObj2D*) {
    if (CWndFiveBattleRankingInfo* page = CWndFiveBattleRankingInfo::GetInstance()) page->InitInfo(ar);
}

void CNetMsgFiveBattleMatch::OnFiveBattleMatchCreateParty(CAr& ar, CObj2D*) {
    // The party must be stored before the lobby creates the matching window, which is given no
    // data of its own.
    g_FiveBattleMatchMgr.SetCreateParty(ar);
    if (CWndFiveBattleWindow* lobby = CWndFiveBattleWindow::GetInstance()) lobby->CreateWndFiveBattleMatching();
    RefreshMini();
}

void CNetMsgFiveBattleMatch::OnFiveBattleMatchMemberChange(CAr& ar, CObj2D*) {
    g_FiveBattleMatchMgr.SetMemberChange(ar);
    if (CWndFiveBattleMatching* matching = CWndFiveBattleMatching::GetInstance())
        matching->UpdateMatchingPreparingInfo();
    RefreshMini();
}

void CNetMsgFiveBattleMatch::OnFiveBattleMatchJoinParty(CAr& ar, CObj2D*) {
    g_FiveBattleMatchMgr.SetJoinPartyInfo(ar);
    // An open matching window is only refreshed, so a second one is not created. If there is none,
    // the lobby creates it, and with neither open just the manager and the mini indicator change.
    if (CWndFiveBattleMatching* matching = CWndFiveBattleMatching::GetInstance())
        matching->UpdateMatchingPreparingInfo();
    else if (CWndFiveBattleWindow* lobby = CWndFiveBattleWindow::GetInstance())
        lobby->CreateWndFiveBattleMatching();
    RefreshMini();
}

void CNetMsgFiveBattleMatch::OnFiveBattleMatchReady(CAr& ar, CObj2D*) {
    g_FiveBattleMatchMgr.SetAllUserMatchInfo(ar);
    // The state moves on only after the players are stored, so whoever sees state 3 finds them in
    // place.
    g_FiveBattleMatchMgr.SetMatchingState(3);
}

void CNetMsgFiveBattleMatch::OnFiveBattleMatchReenterGame(CAr& ar, CObj2D*) {
    ar.GetByte();
    // The dialog asks whether to enter the five-versus-five mode again. Its callback runs later
    // and keeps this pointer, which stays valid because the handler is a static object.
    CWndAlert::OpenWindow(
        LocalText("5대5 PVP 모드에 재 입장 하시겠습니까?"), 3,
        [this](CEvent* answer) { SendFiveBattleMatchReenterGame(answer); }, 300, 144, false, true, false, 0);
}

void CNetMsgFiveBattleMatch::SendFiveBattleMatchMainPage() {
    SendRequest(GetNetManager(), 3248);
}

void CNetMsgFiveBattleMatch::SendFiveBattleMatchRankInfo(int race, bool monthly) {
    SendRequest(GetNetManager(), 3249, static_cast<unsigned char>(race), monthly);
}

void CNetMsgFiveBattleMatch::SendFiveBattleMatchApplyMatch(int kind) {
    CPropFiveBattleMatch* table = CPropFiveBattleMatch::GetInstance();
    // Without the table the limit is 0, so even a count of 0 stops the request. With a limit of 5,
    // a used count of 4 still sends and 5 does not.
    const int limit = table ? table->GetSummary().dailyLimit : 0;
    if (g_FiveBattleMatchMgr.GetMyBattleInfo().m_nUsedCount >= limit) return;
    SendRequest(GetNetManager(), 3250, static_cast<unsigned char>(kind));
}

void CNetMsgFiveBattleMatch::SendFiveBattleMatchCancleMatch() {
    SendRequest(GetNetManager(), 3253);
    // The loading flag is cleared at once, without waiting for an answer.
    g_FiveBattleMatchMgr.SetBattleLoading(false);
}

void CNetMsgFiveBattleMatch::SendFiveBattleMatchReenterGame(CEvent* answer) {
    // Any answer but Yes, including a null event, is sent as false, so a refusal is reported too.
    SendRequest(GetNetManager(), 3257, answer && answer->GetEventValue() == CWndAlert::ANSWER_YES);
}

// ---- Installed by the floor list.
void InstallNetMsgFiveBattleMatch() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgFiveBattleMatch>(530);
}
