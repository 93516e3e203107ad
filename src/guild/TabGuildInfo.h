#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CEvent;
class CSprPack;

// The information page of the guild window (frame 1500), a member's first page: name, member count,
// level, leader, sub-leaders, join mode, mark, rank, seals, notice, the contribution gauge towards the
// next level and today's attendance, and the buttons of the guild's management windows, each shown
// only to ranks holding its content (1 disband rather than leave, 2 notice, 3 mark, 4 rename, 8 invite,
// 9 donate, 10 join mode, 11 attendance).
class CTabGuildInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabGuildInfo)
public:
    static constexpr int kFrameId = 1500;
    enum : int {
        kName = 1410,
        kMembers = 1374,
        kLevel = 1372,
        kLeader = 1393,
        kSubLeaders = 1375,
        kJoinMode = 1387,
        kMark = 1320,
        kRank = 1373,
        kSeals = 1376,
        kAttendCount = 1378,
        kAttendProgress = 1379,
        kGauge = 1555,
        kNotice = 1703,
        kNoticeEdit = 1043,
        kInvite = 1044,
        kDonate = 1052,
        kHistory = 1053,
        kMarkChange = 1054,
        kLevelSet = 1056,
        kPosition = 1057,
        kRename = 1058,
        kLeave = 1061,
        kAttendCheck = 1222,
        kAttendList = 1225,
        kFreeJoin = 1575,
        kByApproval = 1576,
        kJoinPicture = 1548,
        kJoinCaption = 1381
    };
    static constexpr const char* kWaitLayer = "CTabGuildInfo::SetAutoJoin";
    static constexpr const char* kDestroyKey = "CTabGuildInfo::OnGuildDestroyListener";

    ~CTabGuildInfo() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void UpdateStatus();
    void UpdateGuildInfo();
    void SetNotice();
    void SetContributionGage();
    void SetGuildMark(int mark);
    void SetGuildMantle(int) {}
    void UpdateAlarm() {}
    void OnAutoJoin(bool freeJoin);
    void SetNoticeAlarm() { m_bOwnNotice = false; }
    void SetChangeUser() { m_bOwnNotice = true; }
    void SetAutoJoin(bool freeJoin);
    void SetUiAuth();

private:
    void OnButton_Rename();
    void OnButton_AttendCheck();
    void OnButton_FreeJoin();
    void OnButton_ByApproval();
    void LeaveOrDestroy();
    void CheckJoinRadio();

    CSprPack* m_pMarkPack = nullptr; // the shared pack, not owned
    bool m_bOwnNotice = false;
};

// The small editor (frame 1402) that sends a new notice (kind 0, 1092) or introduction (kind 1, 1062).
class CWndGuildInfoChange : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildInfoChange)
public:
    static constexpr int kFrameId = 1402;
    enum : int { kText = 1206, kUnused = 1043, kSend = 1054 };

    ~CWndGuildInfoChange() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void SetType(int kind) { m_nKind = kind; }

private:
    int m_nKind = 0;
};
