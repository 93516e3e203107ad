#pragma once
#include <vector>

#include "ui/FrameLayer.h"

struct CampaignEventData;

// One campaign event of the campaign page: its reward, period and progress, and the claim button, which
// is enabled only while the goal is reached and the reward not yet taken.
class CPanelEventPopupCampaignType1Panel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelEventPopupCampaignType1Panel)
public:
    enum {
        kFrameId = 1550,
        kReward = 1320,
        kName = 1371,
        kAmount = 1382,
        kPeriod = 1393,
        kProgress = 1404,
        kClaim = 1043
    };
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetData(const CampaignEventData& event);
    int GetData() const { return m_nEventId; }

private:
    int m_nEventId = 0;
};

// The campaign page of the event popup: the title and notice, and the events in three groups (ready to
// claim, running, claimed), grouped again only when the page is rebuilt.
class CWndEventPopupCampaignType1 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventPopupCampaignType1)
public:
    enum { kFrameId = 1549, kTitle = 1371, kNotice = 1382, kList = 1423 };
    ~CWndEventPopupCampaignType1() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetInfo();
    // The row of the event refilled from the manager's record; nothing when no row shows it or the
    // manager no longer holds it.
    void UpdatePanel(int id);
    // The event ids of the rows, in row order.
    std::vector<int> GetRowIds() const;
    CPanelEventPopupCampaignType1Panel* GetRow(int id) const;
};
