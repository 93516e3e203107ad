#include "event/NetMsgCampaignEvent.h"

namespace {
CNetMsgCampaignEvent s_handler;
} // namespace

CNetMsgCampaignEvent* CNetMsgCampaignEvent::GetInstance() {
    return &s_handler;
}
