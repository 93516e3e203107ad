/*
 * Binds the two ranking answers to one static handler, sends the list request, and passes each
 * answer's archive to the ranking manager that reads it. The data is stored before the window is
 * looked up, so an answer is still taken in when there is no window to show it.
 */
#include "social/NetMsgRanking.h"

#include "core/Ar.h"
#include "net/NetGameBase.h"
#include "social/Ranking.h"
#include "social/WndRanking.h"
#include "world/User2D.h"

namespace {
CNetMsgRanking s_handler;
} // namespace

CNetMsgRanking* CNetMsgRanking::GetInstance() {
    return &s_handler;
}

void CNetMsgRanking::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgRanking> kTable[] = {
        {2768, &CNetMsgRanking::OnRankingInfo},
        {2769, &CNetMsgRanking::OnMyRankingInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgRanking::SendRankingInfo(int loadDateKey, int kind, int race) {
    SendRequest(GetNetManager(), 2768, loadDateKey, static_cast<unsigned char>(kind), static_cast<unsigned char>(race));
}

void CNetMsgRanking::OnRankingInfo(CAr& ar, CObj2D* obj) {
    if (!dynamic_cast<CUser2D*>(obj)) return;
    const int key = CWholeRankingMgr::GetInstance()->SetData(ar);
    // The key from SetData holds two numbers in one: 203 gives 203 / 100 = 2 and 203 % 100 = 3.
    if (CWndRanking* window = CWndRanking::GetInstance()) window->SetRankingTab(key / 100, key % 100);
}

void CNetMsgRanking::OnMyRankingInfo(CAr& ar, CObj2D* obj) {
    if (!dynamic_cast<CUser2D*>(obj)) return;
    CMyRankingMgr::GetInstance()->SerializeClient(ar);
}

// ---- Installed by the floor list.
void InstallNetMsgRanking() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgRanking>(180);
}
