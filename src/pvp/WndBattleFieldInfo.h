#pragma once
#include <string>

#include "core/Timer.h"
#include "ui/FrameLayer.h"

class CBattleFieldTower;
class CButtonControl;
class CEvent;
class CSprPack;
namespace plat::scene {
class Sprite;
}

// The in-war HUD of a battlefield zone (frame 1093): both sides' points against the goal, the battle's
// clock ("시간 02:05") or, while the battle waits to start, large digits from "hit_effect.bin" over
// the HUD's centre, which side holds the tower, a home button that leaves the battlefield and a button
// that slides the live ranking. Every frame it watches the player's distance to the tower (the notice's
// second step ends within 200) and the idle timer: under 20 s a warning, at 0 the exit request.
class CWndBattleFieldInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldInfo)
public:
    enum {
        kLabelTime = 1371,
        kLabelBluePoints = 1382,
        kLabelRedPoints = 1393,
        kGaugeBlue = 1555,
        kGaugeRed = 1556,
        kImageRedTower = 1529,
        kImageBlueTower = 1540,
        kBtnHome = 964,
        kBtnRanking = 965,
    };
    static constexpr float kTowerReach = 200.0f;
    static constexpr double kKickOutWarning = 20.0;
    static constexpr const char* kKickOutKey = "battlefieldkickout";
    static constexpr const char* kHomeKey = "OnBattleHome";

    ~CWndBattleFieldInfo() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnUpdate(float dt) override;

    // The battle runs: the clock counts down from `seconds`; the digits, if any, go.
    void SetBettleFieldBegin(float seconds);
    // The battle waits: digits from the whole seconds given, then the table's waiting time counts down.
    void SetBettleFieldCount(float seconds);
    void SetChangeTowerColor(int side);
    void SetPointWithSide(int side, int points);
    // Both goals from the small battlefield's record.
    void SetTotalWinPoint();
    void SetBattleFieldDistance(bool on) { m_bTowerWatch = on; }
    bool IsBattleFieldDistance() const { return m_bTowerWatch; }
    void SetCountDown(int n);
    void ClearCountDown();

    // "MM:SS" of the seconds left, minutes within the hour.
    static std::string ClockText(int remaining);

    int GetTowerSide() const { return m_nTowerSide; }
    plat::scene::Node* GetCountDownNode() const { return m_pCountDown; }
    plat::scene::Sprite* GetTensDigit() const { return m_pTens; }
    plat::scene::Sprite* GetOnesDigit() const { return m_pOnes; }
    CButtonControl* GetHomeButton() const { return m_pHomeBtn; }
    CButtonControl* GetRankingButton() const { return m_pRankingBtn; }

private:
    void OnButton_Home();
    void OnButton_Ranking();
    void SetCountDownSprite(int n);
    void SetHomeBtn();
    void SetRankingVisibleBtn();
    void ScheduleUpdate();
    void WatchTower();
    void GuardIdle();
    void OnHome(CEvent* event);
    void OnKickOutPopUp(CEvent* event);
    // The HUD layer when there is one, else this window (a test's or a HUD-less stage).
    plat::scene::Node* ButtonParent();

    int m_nTowerSide = 0;
    int m_nGoalRed = 0;
    int m_nGoalBlue = 0;
    bool m_bBegin = false;
    bool m_bTowerWatch = false;
    bool m_bScheduled = false;
    CButtonControl* m_pHomeBtn = nullptr;
    CButtonControl* m_pRankingBtn = nullptr;
    plat::scene::Sprite* m_pMarker = nullptr;
    plat::scene::Sprite* m_pAlarm = nullptr;
    plat::scene::Sprite* m_pTens = nullptr;
    plat::scene::Sprite* m_pOnes = nullptr;
    CSprPack* m_pDigits = nullptr;
    plat::scene::Node* m_pCountDown = nullptr;
    std::string m_strTimePrefix;
    CTimer<double> m_countDown;
    CBattleFieldTower* m_pWatchedTower = nullptr;
};
