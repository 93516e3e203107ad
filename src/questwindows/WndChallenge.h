#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CListControl;
struct DailyMission;

// The challenge window: three tab buttons whose pages (achievements, daily missions, race missions)
// the tab control makes on their first selection, the last two only while their content is open. It
// opens on the achievement tab and hides the zone behind it while it is open.
class CWndChallenge : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChallenge)
public:
    static constexpr int kTabAchievement = 1158;
    static constexpr int kTabDailyMission = 1157;
    static constexpr int kTabRaceMission = 1691;
    static constexpr int kPagePlace = 1087;
    static constexpr int kContentDailyMission = 9;
    static constexpr int kContentRaceMission = 20;

    // Hides the zone; the destructor shows it again, once for each window.
    CWndChallenge();
    ~CWndChallenge() override;
    int GetFrameId() const override { return 1782; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    // 1 (never a count) on the achievement tab while an achievement reward waits, else 0.
    void UpdateBadge();
    int GetBadge() const { return m_nBadge; }
    const plat::core::Vec2& GetTabPagePos() const { return m_vecTabPagePos; }

    // Whether an achievement reward waits, by the achievement page's group rule; registered by the
    // floor that holds the achievements (none: never).
    using ChallengeNotice = bool (*)();
    static void SetChallengeNotice(ChallengeNotice notice);

private:
    // A gated tab: closed, the achievement tab comes back.
    void OnGatedTab(int id, int content);
    void OnButton_TabAchievement();
    void OnButton_TabDailyMission();
    void OnButton_TabRaceMission();

    plat::core::Vec2 m_vecTabPagePos;
    int m_nBadge = 0;
    bool m_bZoneHidden = false;
};

// The challenge window's daily-mission page: the day's missions the player's level allows, claimable
// first, with the cleared count against mission 3's goal and the milestones of missions 1-3. Rows keep
// the mission id and look the mission up when they refresh.
class CTabDailyMission : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabDailyMission)
public:
    static constexpr int kList = 1423;
    static constexpr int kGauge = 1555;
    static constexpr int kClearText = 1393;
    static constexpr int kMilestones[3] = {1320, 1331, 1342};
    static constexpr int kEffects[3] = {1296, 1297, 1263};
    static constexpr int kTakenMarks[3] = {1518, 1529, 1540};
    static constexpr int kHidden = 1056;

    ~CTabDailyMission() override;
    int GetFrameId() const override { return 1663; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void MakeDayMissionList();
    void UpdateAllPanels();
    void UpdateRewardInfo();
    void SetDayMissionProgress();
    void OnDailyMissionClearReward(int id);
    // The order the list shows: state 1, then 0, then 2 (another state by its own value), then the id.
    static bool ShowsBefore(const DailyMission& a, const DailyMission& b);

    CListControl* List();

private:
    bool m_bFirstReward = true;
};

// One daily mission's row: background, title, progress, description, reward, and the go or claim
// button or the done mark of its state. Its tag is the mission id.
class CPanelDailyMission : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelDailyMission)
public:
    static constexpr int kBackground = 1529;
    static constexpr int kTitle = 1371;
    static constexpr int kProgress = 1382;
    static constexpr int kDescription = 1393;
    static constexpr int kReward = 1320;
    static constexpr int kGo = 1043;
    static constexpr int kClaim = 1054;
    static constexpr int kDone = 1518;

    static CPanelDailyMission* create();
    ~CPanelDailyMission() override;
    int GetFrameId() const override { return 1696; }
    bool OnControlEventHandler(CEvent* event) override;

    void SetDailyMission(int id);
    void OnUpdate(float dt) override;
    void OnButton_Button1();
    void OnButton_Button2();
    int GetMissionId() const { return m_nMissionId; }

private:
    int m_nMissionId = 0;
};
