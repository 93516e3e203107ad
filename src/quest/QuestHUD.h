#pragma once
#include "platform/scene/node.h"
#include "data/QuestId.h"

// The quest tracker on the field HUD. So far what the auto-play driver asks of it: which row is the one
// auto-move heads for (a quest or a local quest) and whether that row shows its move button. Its rows
// and their drawing come with the quest windows.
class CQuestHUD : public plat::scene::Node {
public:
    static CQuestHUD* create();
    static CQuestHUD* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    ~CQuestHUD() override;

    // The row of that quest (or local quest) becomes the auto-move row and shows its move button.
    void SelectAutoMoveQuestPanel(const QuestId& quest);
    void SelectAutoMoveLocalQuestPanel(int localQuest);
    // The auto-move row loses its move button.
    void DeleteMoveBtn() { m_bMoveBtn = false; }

    const QuestId& GetAutoMoveQuest() const { return m_autoMoveQuest; }
    int GetAutoMoveLocalQuest() const { return m_nAutoMoveLocalQuest; }
    bool IsMoveBtn() const { return m_bMoveBtn; }

    static CQuestHUD* m_pInstance;

private:
    QuestId m_autoMoveQuest;
    int m_nAutoMoveLocalQuest = 0;
    bool m_bMoveBtn = false;
};
