#pragma once
#include "quest/LocalQuest.h"
#include "ui/FrameLayer.h"

class CListControl;

// The quest book's local-quest page: the quests of one area group for the player's race, the ones
// whose goal is met first, each row with the button of its state, and today's completions against the
// daily maximum. Rows keep a copy of their entry and look the record up by its id.
class CTabMainLocalQuest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabMainLocalQuest)
public:
    static constexpr int kList = 1423;
    static constexpr int kGroupTabs[6] = {1686, 1690, 1691, 1692, 1693, 1694};
    static constexpr int kCounter = 1382;

    ~CTabMainLocalQuest() override;
    int GetFrameId() const override { return 1908; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    // The quest the page opens on (-1: none); the quest book's selection.
    static void SelectQuest(int id);
    void MakeLocalQuestList(int group);
    void UpdatePanel(const LocalQuestInfo& entry);
    void DeletePanel(int id);
    void CompletePanel(int id);
    void UpdateQuestCnt();
    static bool isLocalQuestAccept();
    // Entries before others: goals met, in progress, not taken, completed; then the id, for a total order.
    static bool ShowsBefore(const LocalQuestInfo& a, const LocalQuestInfo& b);

    int GetGroup() const { return m_nGroup; }
    CListControl* List();

private:
    int m_nGroup = 0;
};

// One local quest's row: name, progress, description, rewards, and the accept, give-up or complete
// button, the completed mark or the level lock.
class CPanelLocalQuest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelLocalQuest)
public:
    static constexpr int kName = 1371;
    static constexpr int kProgress = 1382;
    static constexpr int kDescription = 1393;
    static constexpr int kGold = 1278;
    static constexpr int kExp = 1293;
    static constexpr int kAccept = 1043;
    static constexpr int kGiveUp = 1054;
    static constexpr int kComplete = 1055;
    static constexpr int kDone = 1518;
    static constexpr int kLevelLock = 1529;
    static constexpr int kLevel = 1404;

    static CPanelLocalQuest* create();
    ~CPanelLocalQuest() override;
    int GetFrameId() const override { return 1909; }
    bool OnControlEventHandler(CEvent* event) override;

    void SetQuest(const LocalQuestInfo& entry);
    // Every call disables: the accept button shows "수락 불가", the rest hides.
    void SetButtonEnable(bool on);
    void OnButton_Button1();
    void OnButton_Button2();
    void OnButton_Button3();
    const LocalQuestInfo& GetEntry() const { return m_entry; }

private:
    LocalQuestInfo m_entry;
};
