#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the campaign: the claim and its answer, the progress of an event and
// a refresh the client reads and drops. The chatting connection passes on the titles (3235) and the
// event list (3236).
class CNetMsgCampaignEvent : public CNetMsgHandler {
public:
    static CNetMsgCampaignEvent* GetInstance();

    void AddMessage() override;

    // 3232: u8 n, n x 11 i32, u8 m, m x (i32, i32); consumed, nothing changes.
    void OnCampaignEventRefresh(CAr& ar, CObj2D* obj);
    // 3233 in: i32 event id; its reward was taken.
    void OnCampaignEventReward(CAr& ar, CObj2D* obj);
    // 3234: i32 event id, i32 delta.
    void OnCampaignEventAchievementUpdate(CAr& ar, CObj2D* obj);
    // 3233 out: i32 event id.
    void SendCampaignEventReward(int id);

    // The campaign page refreshes the row of an event when its progress or claim changed.
    using PanelListener = void (*)(int id);
    // Answers the listener it replaces.
    static PanelListener SetPanelListener(PanelListener listener);
};
