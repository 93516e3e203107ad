#include "event/NetMsgReward.h"

#include "net/NetChatting.h"

namespace {
CNetMsgReward s_handler;
} // namespace

CNetMsgReward* CNetMsgReward::GetInstance() {
    return &s_handler;
}

void CNetMsgReward::OnAttendEventPropInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnAttendEventPropInfo");
}

void CNetMsgReward::OnSpecialAttendEventInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnSpecialAttendEventInfo");
}

void CNetMsgReward::OnDailyEventChangeInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnDailyEventChangeInfo");
}

void CNetMsgReward::OnPlayTimeEventData(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnPlayTimeEventData");
}

void CNetMsgReward::OnEventExchangeList(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnEventExchangeList");
}

void CNetMsgReward::OnEventDungeonChangeList(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnEventDungeonChangeList");
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgReward> s_netMsgHandlerRegistrar(100);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {2396, [](CAr& ar) { CNetMsgReward::GetInstance()->OnAttendEventPropInfo(ar, nullptr); }},
    {2920, [](CAr& ar) { CNetMsgReward::GetInstance()->OnSpecialAttendEventInfo(ar, nullptr); }},
    {1813, [](CAr& ar) { CNetMsgReward::GetInstance()->OnDailyEventChangeInfo(ar, nullptr); }},
    {2938, [](CAr& ar) { CNetMsgReward::GetInstance()->OnPlayTimeEventData(ar, nullptr); }},
    {2916, [](CAr& ar) { CNetMsgReward::GetInstance()->OnEventExchangeList(ar, nullptr); }},
    {3221, [](CAr& ar) { CNetMsgReward::GetInstance()->OnEventDungeonChangeList(ar, nullptr); }},
});
