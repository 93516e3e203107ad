#pragma once
#include <string>
#include <vector>

#include "data/QuestId.h"
#include "ui/FrameLayer.h"

class CItem;
class CQuest;
class CQuestTracePanel;
class CDailyQuestTracePanel;
class CLocalQuestTracePanel;
class CRaceMissionTracePanel;
class CScrollControl;
namespace plat::scene {
class MenuItem;
}

// The quest tracker on the field HUD: one row per quest the player holds and traces (kind 0), may
// accept now (kind 1) or, when none of those is a main-story quest, may accept at a coming level
// (kind 2); then the running and finished daily quests (or one invitation row), the local quests not
// yet handed in (or one invitation row) and the active and done race missions. Rows are rebuilt from
// the models by MakeNowQuestList; a row still listed keeps its object. Rows keep their subject's id and
// look the slot and its record up when they need them.
//
// A window of 300 x 292 (frame 15) that the left pane makes and places; the rows stand on the content
// layer of its scroll control (tag 1609), which owns them, stacked from the top with a gap of 2.
class CQuestHUD : public CFrameLayer {
    RTTI_DECLARE(CQuestHUD)
public:
    static constexpr int kFrameId = 15;
    static constexpr int kScrollTag = 1609;

    // Null (and no instance) when the tracker cannot be built.
    static CQuestHUD* create();
    static CQuestHUD* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    ~CQuestHUD() override;
    int GetFrameId() const override { return kFrameId; }
    // The control's initialisation (not the window's: the left pane registers the frame id), tag 15,
    // then MakeBack.
    bool init() override;
    // The tracker's size and its scroll control.
    void MakeBack();
    CScrollControl* GetScrollControl() const { return m_pScroll; }
    plat::scene::MenuItem* GetCoverButton() const { return m_pCoverButton; }

    // Rebuilds the rows (nothing without an active user).
    void MakeNowQuestList();
    // The refresh after a quest, item, level or zone change: the rows, then the toasts of the item that
    // arrived and of the kill counters that changed since `before` (a copy of the quest before the
    // status message).
    void UpdateStatus(CItem* item, const CQuest* before);
    // Runs after every refresh of UpdateStatus: the features above the quests (the guild's quest
    // alarm) register what they evaluate again after a quest change.
    using StatusHook = void (*)();
    static void SetStatusHook(StatusHook hook);
    // The quest turned succeeded (the local quest reached its target): its row plays the completion
    // effect and scrolls into view at the top, and auto-move forgets its row.
    void CompletedEvent(const QuestId& quest);
    void CompletedEventForLocalQuest(int localQuest);
    // The toasts of the quest items of that item's index, and of the changed kill counters.
    void ChangeQuestItemListCheck(CItem* item);
    void ChangeQuestKillListCheck(const CQuest* before);

    // The row of that quest (or local quest) becomes the auto-move row and shows its move button.
    void SelectAutoMoveQuestPanel(const QuestId& quest);
    void SelectAutoMoveLocalQuestPanel(int localQuest);
    // The race-mission row of that index is highlighted, the others not (-1: none).
    void SelectAutoMoveRacePanel(int index);
    void SetRemoteQuest(const QuestId& quest);
    void SetRemoteLocalQuest(int localQuest);
    void DeleteSelectEffect();
    // The auto-move row loses its move button.
    void DeleteMoveBtn();

    const QuestId& GetAutoMoveQuest() const { return m_remoteQuest; }
    int GetAutoMoveLocalQuest() const { return m_nRemoteLocalQuest; }
    bool IsMoveBtn() const { return m_bMoveBtn; }
    const std::vector<CQuestTracePanel*>& GetQuestRows() const { return m_vecQuestRows; }
    const std::vector<CDailyQuestTracePanel*>& GetDailyRows() const { return m_vecDailyRows; }
    const std::vector<CLocalQuestTracePanel*>& GetLocalRows() const { return m_vecLocalRows; }
    const std::vector<CRaceMissionTracePanel*>& GetRaceRows() const { return m_vecRaceRows; }
    // Every row in display order: quests, daily, local, race missions.
    std::vector<CQuestTracePanel*> GetAllRows() const;
    int GetTotalRowCount() const { return m_nTotalRowCount; }
    // Any row whose quest waits to be handed in.
    bool HaveSuccedQuest() const;

    // The tutorial guide's hooks: its box stands on the first quest row, its front node is the list,
    // which it raises over its overlay; guide 32 switches the rows' select bars off and on again.
    plat::scene::Node* GetGuideFrameNode(const CGuideContent*) override { return this; }
    plat::scene::Node* FindGuideBoxParent(const CGuideContent* step) override;
    plat::scene::Node* FindGuideFrontNode(const CGuideContent* step, int tag) override;
    void SetGuideControlPriority_Old(const CGuideContent* step, plat::scene::Node* layer, bool on) override;
    void InitGuideFrame(const CGuideContent* step, bool enable) override;
    static constexpr int kGuideSelectBars = 32;
    // The guide a refresh gives up while its finger points (the tracker's rows move under it).
    static constexpr int kGuideCancelledByRefresh = 51;
    static constexpr int kGuideZOrder = 1003;

    static CQuestHUD* m_pInstance;

private:
    void ShowCompleted(CQuestTracePanel* row);
    void Layout();
    // The node the rows stand on: the scroll control's content layer.
    plat::scene::Node* RowLayer() const;
    void MakeDailyRows(plat::scene::Node* layer);
    void MakeLocalRows(plat::scene::Node* layer);
    void MakeRaceRows(plat::scene::Node* layer);

    QuestId m_remoteQuest;
    int m_nRemoteLocalQuest = 0;
    bool m_bMoveBtn = false;
    std::vector<CQuestTracePanel*> m_vecQuestRows;
    std::vector<CDailyQuestTracePanel*> m_vecDailyRows;
    std::vector<CLocalQuestTracePanel*> m_vecLocalRows;
    std::vector<CRaceMissionTracePanel*> m_vecRaceRows;
    int m_nTotalRowCount = 0;
    CScrollControl* m_pScroll = nullptr;
    plat::scene::MenuItem* m_pCoverButton = nullptr; // a child of the tracker's menu
    bool m_bFirstBuild = true;
};

// The quest tracker as the features that clear the screen for a dungeon hide and show it (as a node);
// null while there is none.
inline CQuestHUD*& CQuestHUDInstance = CQuestHUD::m_pInstance;
