#pragma once
#include <string>
#include <vector>

#include "combat/ReservedTrigger.h"
#include "data/QuestId.h"
#include "ui/BaseControl.h"

// One row of the quest tracker: the quest it shows and, when touched, the move to that quest's target.
// The touch reserves the move (CRTQuestTraceMove), which runs NowMove once the character may move.
// The row's select bar is a touch item of the row's size (control id 15) in a menu bound to the
// tracker's scroll control, so a row scrolled out of view takes no touch.
class CQuestTracePanel : public CBaseControl, public IQuestTraceMove {
public:
    static constexpr int kSelectBarId = 15;

    // The row's subject: a quest (this class), a daily quest, a local quest or a race mission.
    enum class RowClass { Quest, Daily, Local, Race };

    static CQuestTracePanel* create();
    virtual RowClass GetRowClass() const { return RowClass::Quest; }

    // Fills the row for the quest of that row kind (0 held, 1 may be accepted, 2 waits for a level).
    void MakeQuestTracePanel(const QuestId& id, int number, int kind);
    // The row's lines again from the quest as it stands.
    void UpdateStatusHud(const QuestId& id, int number);
    int GetKind() const { return m_nKind; }
    // The lines shown, top first: the title, then one per kill target ("3 / 5  Slime") and per item to
    // gather ("1 / 2 Herb"), each cut to 30 characters.
    const std::vector<std::string>& GetLines() const { return m_vecLines; }
    // A kill target's name: a field object's or a monster's, as the record says.
    static std::string GetTargetName(const struct PROPQUEST& record, int id);
    bool IsSameQuest(const QuestId& id) const { return m_questId == id; }
    void HudSelected(bool on) { m_bSelected = on; }
    bool IsHudSelected() const { return m_bSelected; }
    bool IsCompleteShown() const { return m_bCompleteShown; }
    // Every line green: the daily, local or race-mission subject is done.
    bool IsLinesDone() const { return m_bLinesDone; }
    // The completion: the trace-complete animation plays once across the row's middle (none, with the
    // factory's log line, when its pack is missing) and the row counts as shown.
    void ShowCompleteEffect();
    static constexpr const char* kCompleteEffectName = "questTraceComplete";
    // The row's height: a line of 22 and one of 18 for each further line, the extra height of an
    // invitation row, and a margin of 5 above and below the lines.
    static constexpr float kMargin = 5.0f;
    float GetRowHeight() const {
        return 22.0f + 18.0f * static_cast<float>(m_vecLines.empty() ? 0 : m_vecLines.size() - 1) + m_fExtraHeight +
               2 * kMargin;
    }

    const QuestId& GetQuestId() const { return m_questId; }
    void SetQuestId(const QuestId& id) { m_questId = id; }
    // Whether the quest must still be held when the move starts.
    bool IsQuestCheck() const { return m_bQuestCheck; }
    void SetQuestCheck(bool on) { m_bQuestCheck = on; }

    // The touch on the panel: the move is reserved.
    virtual void OnTouchedPanel();
    // The select bar's touch reaches OnTouchedPanel.
    void OnButtonClick(plat::core::Ref* sender, int tag) override;
    // Starts the auto move to the panel's quest target: the driver's navigation is cleared and the
    // server asked the way (344).
    virtual void NowMove();
    // With `navigate`, makes the quest the driver's navigation target and asks the server the way to it
    // (344 with the quest's state: 0 not held, 1 in progress, 2 done), unless it is the target already.
    void SetSelectNav(bool navigate);

    void RetainMove() override { retain(); }
    void ReleaseMove() override { release(); }
    QuestId GetMoveQuestId() const override { return m_questId; }
    void OnReservedMove(const QuestId& id) override;

protected:
    // One label per line, top first; the title green once the quest waits to be handed in, every line
    // green when the row says its subject is done (m_bLinesDone).
    void UpdateLabels();

    QuestId m_questId{-1, -1};
    std::vector<std::string> m_vecLines;
    float m_fExtraHeight = 0.0f;
    bool m_bLinesDone = false;

private:
    static constexpr int kLabelTag = 9000;
    static constexpr int kMenuTag = 8999;
    void MakeLines();

    bool m_bQuestCheck = false;
    int m_nKind = 0;
    int m_nNumber = -1;
    bool m_bSelected = false;
    bool m_bCompleteShown = false;
    // What the labels show, to leave an unchanged row alone.
    bool m_bLabelsShown = false;
    std::vector<std::string> m_vecShownLines;
    std::vector<plat::core::Color3B> m_vecShownColours;
    float m_fShownHeight = 0.0f;
    float m_fShownExtraHeight = 0.0f;
};
