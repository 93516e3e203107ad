#include "event/NetMsgCampaignEvent.h"

#include "event/CampaignEventManager.h"
#include "net/NetChatting.h"

namespace {
CNetMsgCampaignEvent s_handler;
} // namespace

CNetMsgCampaignEvent* CNetMsgCampaignEvent::GetInstance() {
    return &s_handler;
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgCampaignEvent> s_netMsgHandlerRegistrar(520);

// The announcements the chatting connection passes on to the campaign events.
static const CChattingForwardRegistrar s_chattingForwards({
    {3235, [](CAr& ar) { CCampaignEventManager::GetInstance()->SerializeCampaignEventDataTitle(ar); }},
    {3236, [](CAr& ar) { CCampaignEventManager::GetInstance()->SerializeCampaignEventDataList(ar); }},
});
