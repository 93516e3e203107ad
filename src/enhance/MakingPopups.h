#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "ui/FrameLayer.h"

class CItem;
class CListControl;
class CWndMakingList;
struct PropSynthesis;

// Lists a recipe's first material and the materials that may stand in for it; its confirm button sets
// the recipe browser's choice.
class CWndMakingReplacementPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMakingReplacementPopup)
public:
    static constexpr int kFrameId = 1899;
    static constexpr int kList = 1619, kConfirm = 1043;
    static constexpr int kRowTag = 40000;
    int GetFrameId() const override { return kFrameId; }
    ~CWndMakingReplacementPopup() override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Shows the popup for the recipe, the first row selected.
    void UpdatePropSynthesis(PropSynthesis* recipe);
    // Selects the list entry of the row; a row not in the list selects nothing.
    void SetReplacementList(CWndMakingList* row);
    int GetChoice() const { return m_nChoice; }

private:
    void OnButton_Confirm();

    PropSynthesis* m_pRecipe = nullptr;
    CListControl* m_pList = nullptr;
    int m_nChoice = 0;
    std::vector<int> m_vecItem, m_vecCount;
};

// Where a material can be found: its drop route and its description.
class CWndMainMakingDroplistPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainMakingDroplistPopup)
public:
    static constexpr int kFrameId = 1014;
    static constexpr int kClose = 1043, kSlot = 1320, kName = 1371, kRoute = 1609, kDesc = 1003;
    int GetFrameId() const override { return kFrameId; }
    ~CWndMainMakingDroplistPopup() override;
    bool OnControlEventHandler(CEvent* event) override;
    void Init(CItem* item);
};

// Presents the items of a making request: the bar fills in two seconds, then the made items join the
// list one by one, 0.09 seconds apart; OK closes it and offers the better-equipment prompt.
class CWndMainMakingResultPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainMakingResultPopup)
public:
    static constexpr int kFrameId = 1897;
    static constexpr int kSlot = 1320, kName = 1371, kBar = 1555, kList = 1423, kOk = 1043, kParticle = 1296;
    static constexpr float kRevealGap = 0.09f;
    int GetFrameId() const override { return kFrameId; }
    ~CWndMainMakingResultPopup() override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // A successful result; a null item changes nothing. While hidden a new presentation starts.
    void OnResult(CItem* item);
    void OnUpdate(float dt) override;
    void OnUpdate_ShowResultItem(float dt);

    float GetProgress() const { return m_fProgress; }
    int GetRevealed() const { return m_nRevealed; }
    size_t GetQueued() const { return m_queue.size(); }

private:
    static constexpr const char* kFillKey = "making_result_fill";
    static constexpr const char* kRevealKey = "making_result_reveal";
    void OnOk();

    float m_fProgress = 0;
    CListControl* m_pList = nullptr;
    float m_fTimer = 0;
    std::deque<std::unique_ptr<CItem>> m_queue;
    int m_nRevealed = 0;
    int m_nResultIndex = 0;
};
