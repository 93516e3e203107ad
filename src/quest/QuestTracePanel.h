#pragma once
#include <string>
#include <vector>

#include "combat/ReservedTrigger.h"
#include "data/QuestId.h"
#include "platform/core/geometry.h"
#include "ui/BaseControl.h"

class CLabel;
class CMenuEx;
struct PROPQUEST;
namespace plat::scene {
class MenuItemImage;
class Sprite;
} // namespace plat::scene

// One row of the quest tracker: a quest's title and what is left to do (kill and gather counts, the
// subject, the extra mission, or whom to see to finish it), and, when touched, the move to that
// quest's target, its acceptance, its popup or its linked window.
//
// The row's background is its select bar (control id 15, "select_bar1.png" stretched to the lines) in
// a touch menu bound to the tracker's scroll control, so a row scrolled out of view takes no touch.
// Lines are labels stacked from (10, 5) with 5 between them; the row is their height and a margin of 5
// above and below. Lines that are cut keep 30 characters and a "..", counted by characters.
class CQuestTracePanel : public CBaseControl, public IQuestTraceMove {
public:
    static constexpr int kFrameId = 16;
    static constexpr int kSelectBarId = 15;
    // The lines' tags; the selection effect is a child of the select bar with its own tag.
    static constexpr int kKillTag = 700000;
    static constexpr int kItemTag = 800000;
    static constexpr int kSubjectTag = 900000;
    static constexpr int kSubQuestTag = 900001;
    static constexpr int kReturnTag = 1000000;
    static constexpr int kTalkTag = 1000001;
    static constexpr int kSelectEffectTag = 1000001;
    static constexpr int kBadgeZOrder = 2;
    static constexpr unsigned kCutLength = 30;
    static constexpr unsigned kShortTitleLength = 26;
    static constexpr int kLinePitch = 5;
    static constexpr int kVerticalMargin = 10;
    static constexpr float kTitleSize = 16;
    static constexpr float kLineSize = 15;
    static constexpr const char* kSelectBarImage = "main_ui/quest_trace/select_bar1.png";
    static constexpr const char* kBadgeImage = "main_ui/quest_trace/quest_complete.png";
    static constexpr const char* kSelectEffectPack = "anisprite/quest_select_effect.bin";
    static constexpr const char* kTouchParticle = "_particle/c_quest_click.psb";
    // Colours: the title and the line of a quest that can be accepted or waits for a level; the
    // objective lines; what is done.
    static inline const plat::core::Color3B kOfferTitle{236, 200, 88};
    static inline const plat::core::Color3B kOfferLine{213, 205, 188};
    static inline const plat::core::Color3B kGrey{169, 169, 169};
    static inline const plat::core::Color3B kGreen{0, 255, 17};

    // The row's subject: a quest (this class), a daily quest, a local quest or a race mission.
    enum class RowClass { Quest, Daily, Local, Race };

    static CQuestTracePanel* create();
    bool init() override;
    virtual int GetFrameId() const { return kFrameId; }
    virtual RowClass GetRowClass() const { return RowClass::Quest; }

    // Builds the row for the quest of that row kind (0 held, 1 may be accepted, 2 waits for a level).
    void MakeQuestTracePanel(const QuestId& id, int number, int kind);
    // The lines of a built kind-0 row again from the quest as it stands.
    void UpdateStatusHud(const QuestId& id, int number);
    int GetKind() const { return m_nKind; }
    // The texts of the lines shown, top first (the title first); also kept when a label could not be
    // made, so that what the row says can be read without fonts.
    const std::vector<std::string>& GetLines() const { return m_vecLines; }
    const std::vector<plat::scene::Node*>& GetLineNodes() const { return m_vecLineNodes; }
    CLabel* GetTitle() const { return m_pTitle; }
    plat::scene::MenuItemImage* GetTraceBtn() const { return m_pSelectBar; }
    plat::scene::Sprite* GetCompleteBadge() const { return m_pBadge; }
    // A kill target's name: a field object's or a monster's, as the record says.
    static std::string GetTargetName(const PROPQUEST& record, int id);
    // The extra-mission words of a record ("[추가임무]" and the kind's words); empty without a record.
    static std::string GetSubQuestText(const PROPQUEST* record);
    bool IsSameQuest(const QuestId& id) const { return m_questId == id; }

    // The selection effect: faded in over the select bar while the row is followed.
    void HudSelected(bool on);
    bool IsHudSelected() const { return m_bSelected; }
    bool IsCompleteShown() const { return m_bCompleteShown; }
    // Every line green: the daily, local or race-mission subject is done.
    bool IsLinesDone() const { return m_bLinesDone; }
    // The completion: the trace-complete animation plays once across the row's middle (none, with the
    // factory's log line, when its pack is missing) and the row counts as shown.
    void ShowCompleteEffect();
    static constexpr const char* kCompleteEffectName = "questTraceComplete";
    float GetRowHeight() const { return getContentSize().height; }

    const QuestId& GetQuestId() const { return m_questId; }
    void SetQuestId(const QuestId& id) { m_questId = id; }
    // Whether the quest must still be held when a reserved move starts.
    bool IsQuestCheck() const { return m_bQuestCheck; }
    void SetQuestCheck(bool on) { m_bQuestCheck = on; }

    // The select bar's press: an instant move offer where the record has one, else OnTouchedPanel;
    // nothing while a guide step points into the zone.
    void OnButtonClick(plat::core::Ref* sender, int tag) override;
    void setTouchPriority(int priority) override;
    // The tap: the move at once when the character may act, else reserved until it can.
    virtual void OnTouchedPanel();
    // The move to the quest (its linked window, the level toast, the promotion's zone question).
    virtual void NowMove();
    // With `navigate`, makes the quest the driver's navigation target and accepts, completes or asks
    // the server the way (344 with the quest's state: 0 not held, 1 in progress, 2 done).
    void SetSelectNav(bool navigate);
    // The quest becomes the navigation quest and the driver offers the instant move.
    void FlashMovePopUp(bool free);

    void RetainMove() override { retain(); }
    void ReleaseMove() override { release(); }
    QuestId GetMoveQuestId() const override { return m_questId; }
    void OnReservedMove(const QuestId& id) override;

protected:
    // What the rows share: the lines emptied (their labels hidden), a line added with the height it
    // takes, the select bar, and the lines laid out on it.
    void ClearLines();
    // The label with the tag among the row's children shown again with the text, else a new one
    // added with it (tag -1: untagged, always new); added to the height and, with `listed`, to the
    // lines. Null (the text still counted as a line) when no label can be made.
    CLabel* AddLine(const std::string& text, int tag, float size, const plat::core::Color3B* colour,
                    bool listed = true);
    void AddTotalHeight(const plat::scene::Node* node);
    // The select bar (and the touch effect) when the row has none yet.
    void MakeSelectBar(bool touchEffect);
    // The last pitch taken off, the select bar stretched to the lines, the row's size and the lines
    // stacked; the menu of the bar made the first time.
    void LayoutLines(int extraHeight = 0);
    // Every listed line in the colour (the daily, local and race rows' "done").
    void SetLinesColour(const plat::core::Color3B& colour);
    // The title line: made once, its text set again later.
    CLabel* SetTitle(const std::string& text);
    void MakeCompleteEffect();

    QuestId m_questId{-1, -1};
    std::vector<std::string> m_vecLines;
    std::vector<plat::scene::Node*> m_vecLineNodes;
    int m_nTotalHeight = 0;
    bool m_bLinesDone = false;
    CLabel* m_pTitle = nullptr;
    plat::scene::MenuItemImage* m_pSelectBar = nullptr;
    CMenuEx* m_pMenu = nullptr;
    plat::scene::Sprite* m_pBadge = nullptr;

private:
    // The fitted title of a new row: whole, else cut to 30, else to 26 characters.
    void MakeFittedTitle(const std::string& title);
    // The state lines of a kind-0 row.
    void MakeStateLines(const PROPQUEST* record);
    void MakeQuestKillNumText(const PROPQUEST& record);
    void MakeQuestConditionItem(const PROPQUEST& record);
    void MakeSubject(const PROPQUEST& record, bool cut);
    void MakeSubQuest(const PROPQUEST* record);
    void MakeQuestReturn(const PROPQUEST& record);
    void MakeEmptyConditionQuest(const PROPQUEST& record);
    // The move of a quest that may be walked to (step 5 of the tap).
    void MoveToQuest();

    bool m_bQuestCheck = false;
    int m_nKind = 0;
    int m_nNumber = -1;
    bool m_bSelected = false;
    bool m_bCompleteShown = false;
};
