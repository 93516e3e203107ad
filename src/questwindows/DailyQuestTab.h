#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CItemControl;
class CPanelDailyQuest;

// One accumulated reward shown on the daily-quest page: its taken mark, its slot, its ready effect and
// the reward's id (also its flag number), looked up in the table when it acts.
struct RewardInfoCtrl {
    plat::scene::Node* m_pTaken = nullptr;
    CItemControl* m_pItem = nullptr;
    plat::scene::Node* m_pReady = nullptr;
    int m_nRewardId = -1;
    int m_nControlId = 0;
};

// The quest book's daily-quest page: the four slots as rows, today's completions against the daily
// maximum, the renewal button with its free count or price, and three accumulated rewards. Every action
// is a request; the daily-quest model refreshes the page when the answer arrives.
class CTabDailyQuest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabDailyQuest)
public:
    static constexpr int kDone = 1382;
    static constexpr int kRenew = 1043;
    static constexpr int kRenewPrice = 1278;
    static constexpr int kList = 1423;
    static constexpr int kGauge = 1555;
    static constexpr int kSlotPlaces[4] = {1035, 1011, 1065, 1066};
    static constexpr int kTakenMarks[3] = {1518, 1529, 1540};
    static constexpr int kRewardSlots[3] = {1320, 1331, 1342};
    static constexpr int kReadyEffects[3] = {1296, 1297, 1263};

    ~CTabDailyQuest() override;
    int GetFrameId() const override { return 1753; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    void InitCtrl();
    void UpdateInfo();
    void UpdateAccumulateReward();
    void OnClickItemCtrl(int id);
    void OnButton_Button1();

    CPanelDailyQuest* GetRow(int position) const {
        return position >= 0 && position < 4 ? m_apRows[position] : nullptr;
    }
    const std::vector<RewardInfoCtrl>& GetRewards() const { return m_vecRewards; }

private:
    plat::core::Vec2 m_aSlotPos[4];
    std::vector<RewardInfoCtrl> m_vecRewards;
    CPanelDailyQuest* m_apRows[4] = {}; // children of the page
};

// One daily-quest slot row: name, progress and description, time, rewards and the button of its state.
// It keeps the slot's position and looks the slot up in the model when it refreshes (every half second).
class CPanelDailyQuest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelDailyQuest)
public:
    static constexpr int kName = 1371;
    static constexpr int kText = 1703;
    static constexpr int kTime = 1407;
    static constexpr int kAccept = 1054;
    static constexpr int kComplete = 1043;
    static constexpr int kReward = 1055;
    static constexpr int kGold = 1278;
    static constexpr int kPrice = 1279;
    static constexpr int kExp = 1293;

    static CPanelDailyQuest* create();
    ~CPanelDailyQuest() override;
    int GetFrameId() const override { return 1760; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    // The slot at that position of the model (-1: none).
    void SetData(int position);
    void UpdateBtn();
    void OnUpdate(float dt) override;
    void OnButton_Button1();
    void OnButton_Button2();
    void OnButton_Button3();

private:
    struct DailyQuestInfo* Slot() const;

    int m_nPosition = -1;
};
