#pragma once
#include "data/QuestId.h"
#include "ui/FrameLayer.h"

struct PROPQUEST;

// One of the promotion page's five rows: its nodes (children of the page) and the quest it shows.
struct PanelPromoQuest {
    plat::scene::Node* m_pClosed = nullptr;
    plat::scene::Node* m_pOpen = nullptr;
    CFrameLayer* m_pPage = nullptr;
    int m_nTitle = 0, m_nSummary = 0, m_nTarget = 0, m_nButton = 0;
    plat::scene::Node* m_pMark1 = nullptr;
    plat::scene::Node* m_pMark2 = nullptr;
    QuestId m_QuestId;
    int m_nStatus = -1; // 0 cannot do, 1 can start, 2 in progress, 3 achieved

    void SetStatus(int status);
};

// The quest book's promotion page: the promotion quests of the player's step and race in five rows
// with their states, a button per row that walks to its quest, and the class promotion popup's button.
// Filled once when made.
class CTabMainQuestPromo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabMainQuestPromo)
public:
    static constexpr int kRows = 5;
    // Per row: closed, open, title, summary, target, button, mark 1, mark 2.
    static constexpr int kRowControls[kRows][8] = {{1518, 1529, 1371, 1382, 1393, 1043, 1540, 1548},
                                                   {1549, 1550, 1407, 1408, 1409, 1054, 1551, 1552},
                                                   {1553, 1519, 1411, 1372, 1373, 1055, 1520, 1521},
                                                   {1522, 1523, 1375, 1376, 1377, 1056, 1524, 1525},
                                                   {1526, 1527, 1379, 1380, 1381, 1057, 1528, 1530}};
    static constexpr int kClassPictures[6][2] = {{1, 1531}, {2, 1532}, {3, 1537}, {6, 1533}, {7, 1534}, {8, 1538}};
    static constexpr int kAllDone[2] = {1535, 1536};
    static constexpr int kPopup = 1058;

    ~CTabMainQuestPromo() override;
    int GetFrameId() const override { return 1085; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void MakeQuestList();
    void SetQuest(PanelPromoQuest* row, const PROPQUEST* quest, bool achieved, bool inProgress);
    void SetPossibleQuest(PanelPromoQuest* row) { row->SetStatus(1); }
    void AcceptQuest(int row);
    const PanelPromoQuest& GetRow(int n) const { return m_aRows[n]; }

private:
    void OnButton_Popup();

    PanelPromoQuest m_aRows[kRows];
};
