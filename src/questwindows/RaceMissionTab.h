#pragma once
#include "ui/FrameLayer.h"

class CListControl;
struct PropRaceMission;

// The challenge window's race-mission page: every race mission of the table as a row, and the selected
// one's detail (texts, required tier, up to four rewards) with its action, field and reward buttons.
// Rows and the selection keep the mission index and look the record and the slot up when they act.
class CTabRaceMission : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabRaceMission)
public:
    static constexpr int kList = 1423;
    static constexpr int kTitle = 1371;
    static constexpr int kDescription = 1382;
    static constexpr int kTier = 1404;
    static constexpr int kRewards[4] = {1320, 1331, 1342, 1350};
    static constexpr int kAction = 1043;
    static constexpr int kField = 1054;
    static constexpr int kReward = 1055;

    ~CTabRaceMission() override;
    int GetFrameId() const override { return 1189; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void InitInfo();
    void UpdateInfo(int index);
    void SelRaceMissionPanel(int index);
    // A mission is selected and its required tier is above the player's.
    bool CheckTier() const;
    int GetSelected() const { return m_nSelected; }
    CListControl* List();

    void OnButton_Button1();
    void OnButton_Button2();
    // The paid move to mission `index`'s field in `zone`: the price check, the question, then 3164.
    static void AskRaceMissionMove(int index, int zone);
    void OnButton_Button3();

private:
    // A touched row selects its mission.
    void OnList_List(CEvent* event);

    int m_nSelected = -1; // the selected mission's index
    int m_nRow = 0;       // the remembered row position
};

// One race mission's row: title, progress, condition, required tier and the mark of its state. Its tag
// is its position in the list.
class CTabRaceMissionPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabRaceMissionPanel)
public:
    static constexpr int kTitle = 1371;
    static constexpr int kProgress = 1382;
    static constexpr int kCondition = 1393;
    static constexpr int kTier = 1404;
    static constexpr int kActive = 1529;
    static constexpr int kComplete = 1540;
    static constexpr int kFinished = 1548;

    static CTabRaceMissionPanel* create();
    ~CTabRaceMissionPanel() override;
    int GetFrameId() const override { return 1192; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void InitInfo(int index);
    int GetRaceMission() const { return m_nIndex; }

private:
    int m_nIndex = -1;
};
