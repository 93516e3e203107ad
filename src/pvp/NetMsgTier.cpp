#include "pvp/NetMsgTier.h"

#include "net/NetChatting.h"

namespace {
CNetMsgTier s_handler;
} // namespace

CNetMsgTier* CNetMsgTier::GetInstance() {
    return &s_handler;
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

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {3072, [](CAr& ar) { CNetMsgTier::GetInstance()->OnTierWeekPointClear(ar, nullptr); }},
    {3078, [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceStatus(ar, nullptr); }},
    {3079, [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceTotalPoint(ar, nullptr); }},
    {3086, [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceWinRace(ar, nullptr); }},
});
