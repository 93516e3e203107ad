#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CItem;
class CItemControl;
struct PropLevelReward;

// The reward window: attendance, access time and level-up rewards on three tabs, with the wallet. It
// hides the zone while it stands.
class CWndReward : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndReward)
public:
    enum { kFrameId = 1418 };
    enum {
        kTabAttend = 1686,
        kTabTime = 1693,
        kTabLevelup = 1694,
        kRubyShop = 1043,
        kGoldShop = 1054,
        kGoldShow = 1080,
        kCashShow = 1278,
        kTabPlace = 1087
    };
    CWndReward();
    ~CWndReward() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Each tab's badge lit while its notice has something to claim.
    void UpdateBadge();
    // The gold and cash shown, after they changed.
    void UpdateWallet();
    // The level-reward reply: the open level-up tab rebuilds its rows, then shows the taken ones (table
    // indexes) in the reward popup.
    static void OnRewardResult(bool success, const std::vector<int>& rows);

private:
    void OnButton_RubyShop();
    void OnButton_GoldShop();
    plat::core::Vec2 m_ptTabPos;
};

// The month's 28 attendance days and the 5 serial rewards.
class CTabRewardAttend : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabRewardAttend)
public:
    enum { kFrameId = 1660, kDays = 28, kSerials = 5, kSerialDayLabel = 1393, kClaimSound = 141 };
    static const int kDaySlot[kDays], kDayTaken[kDays], kDayAni[kDays];
    static const int kSerialSlot[kSerials], kSerialTaken[kSerials], kSerialAni[kSerials];

    ~CTabRewardAttend() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void MakeAttendanceDayItem();
    // The state changed (1156, 2393): the grid again, then the window's badges.
    void UpdateStatus();
    // 2395: result 1 shows the day's reward (day 1 to 28).
    void OnAttendEventRewardResult(int result, int day);
    // 2397: the serial slot's reward (0 to 4); another number shows nothing.
    void OnAttendEventSerialRewardResult(int n);

private:
    CItemControl* Slot(int id);
};

// The day's access-time rewards and the minutes played, checked every second.
class CTabRewardTime : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabRewardTime)
public:
    enum { kFrameId = 1298, kSets = 5, kMinutesPlayed = 1410 };
    static const int kSlot[kSets], kAni[kSets], kTaken[kSets], kMinutes[kSets], kName[kSets];

    ~CTabRewardTime() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void InitTimeReward();
    void SetTimeReward();
    void CheckTime();
    // After 2398: the slots of the given sets (record id - 1) in the reward popup.
    void OnRewardResult(const std::vector<int>& indexes);
    int GetNextReward() const { return m_nNext; }

private:
    int m_nNext = -1;
};

// One level reward of the level-up tab's list.
class CPanelRewardLevelup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelRewardLevelup)
public:
    enum { kFrameId = 1553, kSlot = 1320, kTaken = 1518, kName = 1371, kCount = 1378, kLevel = 1411, kAni = 1296 };
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetRewardInfo(const PropLevelReward& record);
    CItemControl* GetRewardItemCrtl();
    int GetRecordId() const { return m_nRecordId; }

private:
    int m_nRecordId = 0;
};

// The level rewards, scrolled to the first not taken.
class CTabRewardLevelup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabRewardLevelup)
public:
    enum { kFrameId = 1426, kLevel = 1410, kList = 1423 };
    ~CTabRewardLevelup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void SetLevelUpReward();
    void OnRewardResult(bool success, const std::vector<int>& indexes);
    int GetScrollTarget() const { return m_nScrollTarget; }
    // The row of the table index, looked up in the list; null without one.
    CPanelRewardLevelup* GetRow(int tableIndex) const;

private:
    int m_nScrollTarget = -1;
};
