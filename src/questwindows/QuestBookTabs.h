#pragma once
#include <vector>

#include "data/QuestId.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CListControl;
struct PROPQUEST;
namespace plat::scene {
class Sprite;
}

// The main quest tab of the quest book: the quests of the chapter the player is in, as rows, and six
// chapter tabs. Only the current quest's row acts: it accepts a quest begun from afar, opens the popup
// of one handed in from afar, or walks to the quest, and closes the book. Another chapter's tab shows a
// "not yet" notice or the chapter's completion image. Rows keep quest ids; records are looked up.
class CTabMainQuest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabMainQuest)
public:
    static constexpr int kList = 1423;
    static constexpr int kChapterTabs[6] = {1686, 1690, 1691, 1692, 1693, 1694};
    static constexpr int kNotice = 1548;
    static constexpr int kCompleteBack = 1549;
    static constexpr int kCompletePlace = 1035;

    ~CTabMainQuest() override;
    int GetFrameId() const override { return 1755; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Picks the chapter and its quests (ascending display order, then category and index).
    void FindChapterQuestList(std::vector<QuestId>& out, int& nowId, bool& beginPossible);
    void MakeQuestList();
    void OnTabControl(int controlId);
    void OnList_Listctrl1(CEvent* event);
    // Whether the first record comes before the second: the display order, then the id.
    static bool CompareOrder(const PROPQUEST* a, const PROPQUEST* b);

    int GetChapter() const { return m_nChapter; }
    int GetLastCompleteChapter() const { return m_nLastCompleteChapter; }
    const QuestId& GetNowQuestId() const { return m_NowQuestId; }
    bool HasCompleteImage() const { return m_pCompleteImage != nullptr; }

private:
    CListControl* List();

    int m_nChapter = 0;
    int m_nLastCompleteChapter = 0;
    QuestId m_NowQuestId;
    plat::core::Vec2 m_vecCompleteImagePos;
    plat::scene::Sprite* m_pCompleteImage = nullptr; // a child of the page
};

// A row of the main quest tab (1856): title, target, two reward items, gold and experience, and the
// marks of the quest's state.
class CPanelQuest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelQuest)
public:
    static constexpr int kMarkNotTaken = 1548;
    static constexpr int kMarkProgress = 1529;
    static constexpr int kMarkMet = 1551;
    static constexpr int kMarkUnderWay = 1553;
    static constexpr int kMarkDone = 1550;
    static constexpr int kMarkDone2 = 1552;
    static constexpr int kMarkBegin = 1518;

    static CPanelQuest* create();
    ~CPanelQuest() override;
    int GetFrameId() const override { return 1856; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void SetQuest(const QuestId& id, bool completed, bool inProgress, bool objectivesMet);
    void SetBeginPossibleQuest();
    const QuestId& GetQuestId() const { return m_QuestId; }

private:
    QuestId m_QuestId;
};

// The sub-quest tab: the race's sub quests, those wanting attention first, and the selected one's
// detail with its state button (accept, give up, complete) and go button.
class CTabSubQuest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabSubQuest)
public:
    static constexpr int kList = 1423;
    static constexpr int kStateButton = 1043;
    static constexpr int kGoButton = 1054;

    ~CTabSubQuest() override;
    int GetFrameId() const override { return 1289; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void MakeSubQuestList();
    // Fills the detail pane; an empty id clears it.
    void SetSubQuestData(const QuestId& id);
    // 1 not startable, 2 may begin, 3 in progress, 4 objectives met, 5 completed.
    static int StateOf(const QuestId& id);

    const QuestId& GetSelectQuest() const { return m_SelectQuestId; }
    int GetSelectState() const { return m_nSelectState; }
    // The rows' quests in list order.
    std::vector<QuestId> GetRows();

private:
    void OnButton_Button1();
    void OnButton_Button2();
    void OnList_List(CEvent* event);

    QuestId m_SelectQuestId;
    int m_nSelectState = 1;
};

// A row of the sub-quest tab (1294): title, target, the preceding quest and the state's mark.
class CPanelSubQuestPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelSubQuestPanel)
public:
    static CPanelSubQuestPanel* create();
    ~CPanelSubQuestPanel() override;
    int GetFrameId() const override { return 1294; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void SetQuest(const QuestId& id);
    const QuestId& GetQuestId() const { return m_QuestId; }

private:
    QuestId m_QuestId;
};
