/*
 * Receives the campaign event messages and sends the reward request. AddMessage binds ids 3232 to
 * 3234 to the handlers; the reward and achievement handlers change the campaign manager first and
 * then call the panel listener, so a listener that reads the manager sees the new state. Messages
 * 3235 and 3236 go to the manager through the chatting forwards instead.
 */
#include "event/NetMsgCampaignEvent.h"

#include "core/Ar.h"
#include "event/CampaignEventManager.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgCampaignEvent s_handler;
CNetMsgCampaignEvent::PanelListener s_pfnPanel = nullptr;

void UpdatePanel(int id) {
    // The listener may be null, in which case the data changes without notice.
    if (s_pfnPanel) s_pfnPanel(id);
}
} // namespace

CNetMsgCampaignEvent* CNetMsgCampaignEvent::GetInstance() {
    return &s_handler;
}

// There is one listener at a time. The previous one is returned so that a caller can put it back
// or call it in turn.
CNetMsgCampaignEvent::PanelListener CNetMsgCampaignEvent::SetPanelListener(PanelListener listener) {
    const PanelListener previous = s_pfnPanel;
    s_pfnPanel = listener;
    return previous;
}

void CNetMsgCampaignEvent::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgCampaignEvent> kTable[] = {
        {3232, &CNetMsgCampaignEvent::OnCampaignEventRefresh},
        {3233, &CNetMsgCampaignEvent::OnCampaignEventReward},
        {3234, &CNetMsgCampaignEvent::OnCampaignEventAchievementUpdate},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgCampaignEvent::OnCampaignEventRefresh(CAr& ar, CObj2D*) {
    const unsigned events = ar.GetByte();
    // Each event is 11 ints, 44 bytes: 3 events need 132 bytes and take 33 reads.
    if (!ar.CountFits(events, 11 * 4, "campaign refresh", "events", true)) return;
    for (unsigned n = 0; n < events * 11; ++n) ar.GetInt();
    const unsigned pairs = ar.GetByte();
    if (!ar.CountFits(pairs, 2 * 4, "campaign refresh", "pairs", true)) return;
    for (unsigned n = 0; n < pairs * 2; ++n) ar.GetInt();
}

void CNetMsgCampaignEvent::OnCampaignEventReward(CAr& ar, CObj2D*) {
    const int id = ar.GetInt();
    // Checked before the update, so a cut message changes neither the data nor the panel.
    if (ar.IsShortRead()) return;
    CCampaignEventManager::GetInstance()->UpdateUserCampaignData(id);
    UpdatePanel(id);
}

void CNetMsgCampaignEvent::OnCampaignEventAchievementUpdate(CAr& ar, CObj2D*) {
    const int id = ar.GetInt();
    const int delta = ar.GetInt();
    if (ar.IsShortRead()) return;
    // The achievement message brings an amount as well as the id, and the overload with two
    // arguments takes both.
    CCampaignEventManager::GetInstance()->UpdateUserCampaignData(id, delta);
    UpdatePanel(id);
}

void CNetMsgCampaignEvent::SendCampaignEventReward(int id) {
    // The request shares id 3233 with its answer. Nothing is changed locally here; the campaign
    // data is updated when OnCampaignEventReward runs.
    SendRequest(GetNetManager(), 3233, id);
}

// ---- Installed by the floor list.
void InstallNetMsgCampaignEvent() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgCampaignEvent>(520);
    // Neither refreshes an open page: the page shows the new titles and list when it is rebuilt.
    SetChattingForwards({
        {3235, [](CAr& ar) { CCampaignEventManager::GetInstance()->SerializeCampaignEventDataTitle(ar); }},
        {3236, [](CAr& ar) { CCampaignEventManager::GetInstance()->SerializeCampaignEventDataList(ar); }},
    });
}
