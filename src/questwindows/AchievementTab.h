#pragma once
#include <vector>

#include "ui/FrameLayer.h"

class CListControl;
struct ItemAttrModif;
struct PropAchievement;
struct PropAchievementSubkey;

// What the achievement page reads of the player's achievements, which a floor above holds and
// registers (none: every achievement reads as not complete and the rank as 0).
struct IAchievementState {
    // 0 not complete (or no record), 1 complete with the reward waiting, 2 rewarded.
    virtual int IsStatus(int id) const = 0;
    virtual unsigned GetProgress(int id) const = 0;
    virtual int GetRewardCnt() const = 0;
    // The first achievement of `group` in the chain whose reward waits; -1 for none or a list that is
    // not a chain.
    virtual int GetNotReward(const PropAchievementSubkey* list, int group) const = 0;
    virtual int GetLevel() const = 0;
    virtual unsigned GetExp() const = 0;
    virtual unsigned GetMaxExp() const = 0;
    virtual int GetLevelOrder() const = 0;
    virtual int GetStartLevel() const = 0;
    virtual int GetLevelImage(int row) const = 0;
    virtual const ItemAttrModif* GetLevelBonus(int row, int n) const = 0;

protected:
    ~IAchievementState() = default;
};
using AchievementStateSource = IAchievementState* (*)();
void SetAchievementStateSource(AchievementStateSource source);
IAchievementState* AchievementState();

// The challenge window's achievement page: a group list and six group radios with their badges, the
// selected group's achievements (claimable first, one step of a chain at a time) and the rank area.
// Rows keep the achievement id and look the record up when they act.
class CTabAchievement : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabAchievement)
public:
    static constexpr int kGroupList = 1423;
    static constexpr int kList = 1424;
    static constexpr int kRadios[6] = {1575, 1576, 1577, 1578, 1579, 1007};
    static constexpr int kRankButton = 1043;
    static constexpr int kRankText = 1371;
    static constexpr int kRankGauge = 1555;
    static constexpr int kRankIcon = 1518;
    static constexpr int kBonusNames[5] = {1393, 1404, 1407, 1408, 1409};
    static constexpr int kBonusValues[5] = {1410, 1411, 1372, 1373, 1374};
    static constexpr int kSubKeyBattlePower = 3;

    CTabAchievement();
    ~CTabAchievement() override;
    int GetFrameId() const override { return 1384; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetListGroup();
    void SetBeginSelect();
    void SetSelect(int tag);
    void OnRadio(int group);
    // The group and achievement lists: the touched row is selected.
    void OnList_Select(CEvent* event);
    void OnButton_Rank();
    void SetList(int group, bool force);
    void OnChangeStatus(int id);
    void UpdatePanelAchievement(int id);
    void UpdatePanel(int id);
    void UpdateBadge();
    void UpdateExpProgressBar();
    // The badge of group 1-6: 1 when its list would hold a claimable achievement.
    int GroupBadge(int group) const;
    // Some group holds a claimable achievement (the challenge window's badge).
    static bool AnyGroupClaimable();

    int GetCurrentGroup() const { return m_nCurrentGroup; }
    std::vector<int> GetListedIds();
    CListControl* List();

private:
    std::vector<int> m_vecGroups;
    std::vector<int> m_vecSubKeys;
    int m_nCurrentGroup = 0;
};

// A row of the group list (its tag: the group number x 10000).
class CPanelAchievementGroup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelAchievementGroup)
public:
    static CPanelAchievementGroup* create();
    ~CPanelAchievementGroup() override;
    int GetFrameId() const override { return 1865; }
    bool OnControlEventHandler(CEvent*) override { return true; }
};

// One achievement's row: title, description, rewards, progress gauge and the claim button or the
// done mark. Its tag is the achievement id.
class CPanelAchievementList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelAchievementList)
public:
    static constexpr int kTitle = 1371;
    static constexpr int kDescription = 1382;
    static constexpr int kClaim = 1043;
    static constexpr int kGauge = 1555;
    static constexpr int kRewards[2] = {1320, 1331};
    static constexpr int kPoints = 1342;
    static constexpr int kDone = 1540;
    static constexpr int kPointItem = 18531;

    static CPanelAchievementList* create();
    ~CPanelAchievementList() override;
    int GetFrameId() const override { return 1784; }
    bool OnControlEventHandler(CEvent* event) override;

    void SetProperty(int id);
    bool NextAchievement(int id);
    void MakeRewardItem();
    void UpdateProgressBar(int id);
    void ChangeStatus(int status);
    void OnButton_Button1();
    int GetAchievementId() const { return m_nId; }

private:
    int m_nId = 0;
};

// The achievement level popup: the base rank and the two above it, one row each with its icon, name
// and bonuses; the current rank's row selected and marked, the others disabled.
class CWndAchievementLvPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAchievementLvPopup)
public:
    static constexpr int kList = 1423;

    ~CWndAchievementLvPopup() override;
    int GetFrameId() const override { return 1876; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    CListControl* List();
};

// One rank's row of the level popup (its tag: the rank's level).
class CPanelAchievementLvPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelAchievementLvPopup)
public:
    static constexpr int kIcon = 1518;
    static constexpr int kCurrent = 1540;
    static constexpr int kRank = 1371;
    static constexpr int kBonusNames[5] = {1382, 1393, 1404, 1407, 1408};
    static constexpr int kBonusValues[5] = {1409, 1410, 1411, 1372, 1373};

    static CPanelAchievementLvPopup* create();
    ~CPanelAchievementLvPopup() override;
    int GetFrameId() const override { return 1878; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void SetLevelOrder(int index, bool current);
    int GetLevelOrder() const { return m_nIndex; }

private:
    int m_nIndex = 0;
};
