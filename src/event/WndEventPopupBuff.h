#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

struct PropEventPopUp;

// One event buff of the buff tab: its picture, title and state mark (running, upcoming, over), and a
// button to the place where the buff pays off when its record has one.
class CEventPopupBuffPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CEventPopupBuffPanel)
public:
    enum {
        kFrameId = 1304,
        kPicture = 1518,
        kTitle = 1371,
        kRunning = 1407,
        kUpcoming = 1408,
        kOver = 1409,
        kGo = 1043,
        kMarkShift = 123
    };
    ~CEventPopupBuffPanel() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;
    void Make(const PropEventPopUp& record, int buffId);
    void OnButton_Button1();
    int GetBuffId() const { return m_nBuffId; }
    // The mark shown: kRunning, kUpcoming, kOver, or 0.
    int GetShownMark() const;

private:
    int m_nBuffId = 0;
    int m_nRecordId = -1; // the record's key: a new table replaces the records
    plat::core::Vec2 m_ptMark[3];
};

// The buff tab: the category's banner over a strip of its buffs; a touch on one shows its tooltip.
class CTabEventPopupBuff : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabEventPopupBuff)
public:
    enum { kFrameId = 1303, kBanner = 1529, kList = 1423, kGap = 10 };
    ~CTabEventPopupBuff() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetInfo(const PropEventPopUp& category);
    CEventPopupBuffPanel* GetPanel(int buffId) const;
    int GetPanelCount() const;
};

// The buff tooltip: a buff's name, description, period and notice.
class CWndEventPopupBuffTooltip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventPopupBuffTooltip)
public:
    enum { kFrameId = 1314, kName = 1371, kDescription = 1382, kPeriod = 1393, kNotice = 1404, kClose = 1043 };
    ~CWndEventPopupBuffTooltip() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetInfo(int buffId);
};
