#pragma once
#include "ui/FrameLayer.h"

struct PropEventSupport;

// One growth-support goal: its reward, the level and tier it asks for (what is missed in red), and the
// claim, enabled once the goal is met and until its reward is taken.
class CPanelEventPopupSupport : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelEventPopupSupport)
public:
    enum { kFrameId = 1527, kReward = 1320, kGoal = 1371, kClaim = 1043 };
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetIndex(int id) { m_nId = id; }
    int GetIndex() const { return m_nId; }
    // Fills the row from the goal record of its id; nothing without one.
    void Make();
    void UpdatePanel() { Make(); }
    // The player meets the goal's level and tier.
    static bool IsComplete(const PropEventSupport& goal);

private:
    int m_nId = 0; // the goal record's key; the table owns the record
};

// The growth-support page: one row per goal, in goal order.
class CWndEventPopupSupport : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventPopupSupport)
public:
    enum { kFrameId = 1525, kList = 1423, kGap = 2 };
    ~CWndEventPopupSupport() override;
    int GetFrameId() const override { return kFrameId; }
    void SetInfo();
    // Every row refilled in place (a reward taken, a new level or tier).
    void UpdatePanels();
    CPanelEventPopupSupport* GetRow(int id) const;
};
