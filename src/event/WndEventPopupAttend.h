#pragma once
#include "ui/FrameLayer.h"

struct CSpecialAttendEventReward;

// One day of a special-attendance page: its reward, caption and state (taken, claimable now, not yet).
// Touching a claimable day claims it; the server's answer rebuilds the page.
class CWndEventPopupAttendTypePanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventPopupAttendTypePanel)
public:
    enum {
        kFrameId = 1447,
        kReward = 1320,
        kDay = 1382,
        kText = 1393,
        kTaken = 1529,
        kClaimable = 1296,
        kHidden = 1371
    };
    enum DayState { kStateTaken = 0, kStateClaimable = 1, kStateNotYet = 2 };
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    // Fills the row of `day` (1 for the first) with `taken` days already claimed.
    void Make(const CSpecialAttendEventReward& reward, int taken, bool notClaimedToday, int day);
    // The claim, only for a claimable day and a player of the event's level.
    void SendSpecialAttendEventReward();
    int GetDay() const { return m_nDay; }
    int GetDayState() const { return m_nState; }

protected:
    virtual bool IsReturnEvent() const { return false; }

private:
    int m_nDay = 0;
    int m_nState = kStateNotYet;
};

// The returning-player event's day: the same row claiming that event.
class CWndEventPopupAttendType2Panel : public CWndEventPopupAttendTypePanel {
    FRAME_INSTANCE_DECLARE(CWndEventPopupAttendType2Panel)
public:
    enum { kFrameId = 1548 };
    int GetFrameId() const override { return kFrameId; }

protected:
    bool IsReturnEvent() const override { return true; }
};

// The special-attendance page: the event's period, the days taken, its level and a sideways list of its
// days. Rebuilt when selected and when the server's attendance messages arrive.
class CWndEventPopupAttendType : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventPopupAttendType)
public:
    enum {
        kFrameId = 1446,
        kPeriod = 1382,
        kTaken = 1404,
        kName = 1407,
        kLevelLeft = 1408,
        kLevel = 1409,
        kLevelRight = 1410,
        kList = 1423,
        kGap = 2
    };
    ~CWndEventPopupAttendType() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetInfo();
    // The day row of that day (1 for the first), or null.
    CWndEventPopupAttendTypePanel* GetDayRow(int day) const;

protected:
    virtual bool IsReturnEvent() const { return false; }
    virtual CWndEventPopupAttendTypePanel* MakeRow() const;
};

// The returning-player attendance page.
class CWndEventPopupAttendType2 : public CWndEventPopupAttendType {
    FRAME_INSTANCE_DECLARE(CWndEventPopupAttendType2)
public:
    enum { kFrameId = 1546 };
    ~CWndEventPopupAttendType2() override;
    int GetFrameId() const override { return kFrameId; }

protected:
    bool IsReturnEvent() const override { return true; }
    CWndEventPopupAttendTypePanel* MakeRow() const override;
};

// The attendance pages that exist rebuilt (after the server's attendance messages).
void RefreshAttendPages(bool normal, bool returning);
