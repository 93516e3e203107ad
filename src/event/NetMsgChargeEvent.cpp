#include "event/NetMsgChargeEvent.h"

namespace {
CNetMsgChargeEvent s_handler;
} // namespace

CNetMsgChargeEvent* CNetMsgChargeEvent::GetInstance() {
    return &s_handler;
}

void CNetMsgChargeEvent::OnChargeEventData(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgChargeEvent::OnChargeEventData");
}
