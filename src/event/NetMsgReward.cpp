#include "event/NetMsgReward.h"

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
