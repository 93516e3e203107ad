#pragma once
#include <vector>

#include "ui/FrameLayer.h"

struct GuildMissionInfo;
struct PropGuildMission;

// The mission order of the page, sorted stably (the table's order among missions that compare equal):
// missions finished with their reward waiting, then in progress, then taken and not started; then the
// missions not taken, by ascending id; last the ones whose reward is collected.
void SortGuildMissions(std::vector<const PropGuildMission*>& missions, const std::vector<GuildMissionInfo>& taken);

// One mission of the mission page (frame 1251): name, description, progress "n / target", up to three
// rewards and the one action its state allows: accept (2112), go to its window, collect the reward
// (2114) or give it up (2116). A pressed button stays disabled until an answer redraws the row.
class CGuildMissionPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CGuildMissionPanel)
public:
    static constexpr int kFrameId = 1251;
    static constexpr int kRightAccept = 15;
    enum : int {
        kName = 1371,
        kProgress = 1382,
        kDesc = 1393,
        kReward1 = 1320,
        kReward2 = 1331,
        kReward3 = 1342,
        kGo = 1043,
        kAccept = 1054,
        kReward = 1055,
        kGiveUp = 1056,
        kDone = 1518
    };

    static CGuildMissionPanel* create();
    ~CGuildMissionPanel() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    void Make(const PropGuildMission* record);
    void UpdateMission();
    void LinkOpenEvent();
    const PropGuildMission* GetRecord() const { return m_pRecord; }

private:
    void OnButton_Reward();
    void OnButton_GiveUp();
    void OnAccept();
    void Press(int button);

    const PropGuildMission* m_pRecord = nullptr;
};

// The mission page of the guild window (frame 1248): the guild table's missions open at the guild's
// level in the mission order, and the count of taken missions out of the limit between two resets.
class CTabGuildMission : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabGuildMission)
public:
    static constexpr int kFrameId = 1248;
    enum : int { kList = 1423, kCount = 1382 };

    ~CTabGuildMission() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Rebuilds and sorts the rows.
    void Make();
    // Every row's progress and buttons and the count, without sorting again.
    void UpdatePanels();
    std::vector<CGuildMissionPanel*> GetRows() const;

private:
    void ShowCount();
};
