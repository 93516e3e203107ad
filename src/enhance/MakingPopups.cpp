/*
 * Handles choosing a substitute material, showing where a material drops, and presenting made
 * items. In the replacement popup a row's tag encodes its place, and confirming turns the selected
 * tag into the choice index given to the recipe browser. The result popup runs on two timers in
 * turn: OnResult queues copies of the items while OnUpdate fills the bar, then
 * OnUpdate_ShowResultItem moves them from the queue into the list. The queue owns its copies,
 * while the recipe pointer is only borrowed and must outlive its use by the confirm button.
 */
#include "enhance/MakingPopups.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ProgressBar.h"
#include "controls/ScrollControl.h"
#include "data/PropItem.h"
#include "data/PropSynthesis.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/WndMakingInfo.h"
#include "enhance/WndMakingList.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "platform/scene/layer.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndMakingReplacementPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainMakingDroplistPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainMakingResultPopup, CFrameLayer)

namespace {

// Leaves an empty list with a fresh scroll area, ready for rows. A null list is ignored, so
// callers need not check the control first.
void Rebuild(CListControl* list) {
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
}

// The list position of the entry whose row window is `row`; -1 when none is.
int PositionOf(CListControl* list, const CFrameLayer* row) {
    if (!list || !row) return -1;
    const std::vector<Node*>& rows = list->GetListItems();
    // Entries that are not panels are skipped but still counted, because the result is a position
    // for Select and not a row tag.
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto* panel = dynamic_cast<CPanelControl*>(rows[i]); panel && panel->GetFrameLayer() == row)
            return static_cast<int>(i);
    return -1;
}

// A null item blanks the name and leaves its colour as it was. The colour follows the grade and
// needs the item's record.
void ShowItem(CFrameLayer* window, int slotId, int nameId, CItem* item, bool withBelonging) {
    if (auto* slot = window->Control<CItemControl>(slotId)) slot->SetItem(item, true, true, false, false, false);
    if (auto* name = window->Control<CLabelControl>(nameId)) {
        name->SetString(!item ? std::string() : withBelonging ? item->GetNameWithBelonging() : item->GetName(true));
        if (item && item->GetProp()) name->SetColor(CColorDefs::GetTextColor(item->GetProp()->grade));
    }
}

// A label at the top-left of a scroll control's content, 10 from its left and top edges.
void PutScrollText(CFrameLayer* window, int scrollId, const std::string& text) {
    auto* scroll = window->Control<CScrollControl>(scrollId);
    Node* layer = scroll ? scroll->GetLayer() : nullptr;
    if (!layer) return;
    // Y grows upwards, so the top edge lies at the layer's height: in a layer 300 high the label
    // goes to y = 290.
    const float height = scroll->GetLayerSize().height;
    if (CLabel* label = CFactoryControl::MakeLabel(text, {10, height - 10}, 16, 0, {0, 1}, true, true))
        layer->addChild(label);
}

} // namespace

// ---- replacement --------------------------------------------------------------------------------------

CWndMakingReplacementPopup::~CWndMakingReplacementPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndMakingReplacementPopup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pList = Control<CListControl>(kList);
    return built;
}

// Lists the recipe's first material followed by its replacements, with items and counts kept in
// parallel vectors. A null recipe still shows the popup, with an empty list, and is stored, so
// confirming passes null on to the browser. Where materialItems has an entry, materialCounts must
// have one too.
void CWndMakingReplacementPopup::UpdatePropSynthesis(PropSynthesis* recipe) {
    setVisible(true);
    m_pRecipe = recipe;
    Rebuild(m_pList);
    m_vecItem.clear();
    m_vecCount.clear();
    if (!recipe || !m_pList) return;
    CWndMakingInfo* browser = CWndMakingInfo::GetInstance();
    // Without the browser, the counts are those for making one item.
    const int n = browser ? browser->GetMakeItemNum() : 1;
    if (!recipe->materialItems.empty()) {
        m_vecItem.push_back(recipe->materialItems[0]);
        m_vecCount.push_back(recipe->materialCounts[0]);
    }
    m_vecItem.insert(m_vecItem.end(), recipe->replaceItems.begin(), recipe->replaceItems.end());
    m_vecCount.insert(m_vecCount.end(), recipe->replaceCounts.begin(), recipe->replaceCounts.end());
    for (size_t i = 0; i < m_vecItem.size(); ++i) {
        CWndMakingList* row = CWndMakingList::create();
        // The tag comes from the index in the vectors, not from the number of rows added. If one
        // row cannot be created, the later ones keep their tags and still map to the right
        // replacement.
        if (!row || !m_pList->AddPanelFrameEx(row, kRowTag + static_cast<int>(i), false)) continue;
        // Counts are scaled by the number to make: 2 per item for 3 items shows 6. Only the first
        // row receives the recipe.
        row->UpdateReplaceInfo(m_vecItem[i], n * m_vecCount[i], i == 0 ? recipe : nullptr);
    }
    m_pList->SelectPanel(kRowTag);
    m_pList->UpdateList();
}

void CWndMakingReplacementPopup::SetReplacementList(CWndMakingList* row) {
    const int at = PositionOf(m_pList, row);
    if (at >= 0) m_pList->Select(at);
}

void CWndMakingReplacementPopup::OnButton_Confirm() {
    // With no list the tag is 0, and any tag below kRowTag falls back to -1, the recipe's own
    // material. Otherwise 40000 gives -1 and 40002 gives 1.
    const int tag = m_pList ? m_pList->GetSelectPanel() : 0;
    // The first row is the recipe's own first material (-1), then the replacements 0, 1 and 2.
    m_nChoice = tag >= kRowTag ? tag - (kRowTag + 1) : -1;
    // The window is only hidden, so the next UpdatePropSynthesis can show it again with new rows.
    setVisible(false);
    if (CWndMakingInfo* browser = CWndMakingInfo::GetInstance()) browser->UpdateMaterialList(m_pRecipe, m_nChoice);
}

bool CWndMakingReplacementPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMakingReplacementPopup> kTaps[] = {
        {kConfirm, &CWndMakingReplacementPopup::OnButton_Confirm}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- drop list ----------------------------------------------------------------------------------------

CWndMainMakingDroplistPopup::~CWndMainMakingDroplistPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The slot and name are set even for a null item; the two texts need both the item's record and
// the item table.
void CWndMainMakingDroplistPopup::Init(CItem* item) {
    ShowItem(this, kSlot, kName, item, false);
    PropItem* prop = item ? item->GetProp() : nullptr;
    CPropItem* items = CPropItem::GetInstance();
    if (prop && items) {
        PutScrollText(this, kRoute, items->GetDropRoute(prop));
        PutScrollText(this, kDesc, items->GetDesc(prop));
    }
    // Centres the window by its lower-left corner: 400 wide on a 1280-wide screen gives x = 440.
    const plat::core::Size size = getContentSize();
    setPosition(static_cast<float>(RES_UI.width / 2) - size.width / 2,
                static_cast<float>(RES_UI.height / 2) - size.height / 2);
}

bool CWndMainMakingDroplistPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainMakingDroplistPopup> kTaps[] = {{kClose, &CWndMainMakingDroplistPopup::Delete}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- result -------------------------------------------------------------------------------------------

CWndMainMakingResultPopup::~CWndMainMakingResultPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndMainMakingResultPopup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pList = Control<CListControl>(kList);
    if (auto* particle = Control<FRKParticleNode3D>(kParticle)) {
        particle->Stop();
        particle->SetAutoRemove(false);
    }
    return built;
}

// Visibility tells a new presentation from one under way. The first item, arriving while hidden,
// resets the state and is shown in the main slot; later ones only join the queue. The first item
// is queued as well, so it also appears in the list.
void CWndMainMakingResultPopup::OnResult(CItem* item) {
    if (!item) return;
    if (!isVisible()) {
        if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
            sound->Play(std::string("sound_ui_item_making.mp3"), 1.0f, false);
        m_queue.clear();
        m_fProgress = 0;
        setVisible(true);
        // Stops a reveal left over from an earlier presentation, which would otherwise empty the
        // new queue before the bar is full.
        unschedule(kRevealKey);
        schedule([this](float dt) { OnUpdate(dt); }, kFillKey);
        Rebuild(m_pList);
        m_nRevealed = 0;
        ShowControl(kOk, false);
        ShowItem(this, kSlot, kName, item, true);
        if (auto* particle = Control<FRKParticleNode3D>(kParticle)) particle->Start();
        if (auto* bar = Control<CProgressBar>(kBar)) bar->SetGauge(m_fProgress, 100.0, PROGRESS_TYPE_PERCENT, true, 0);
        // Only the first item's index is remembered; OnOk uses it to find the made item.
        m_nResultIndex = item->GetIndex();
        ActivateGuideControl(false);
    }
    // The reveal happens seconds later, so the queue holds its own copy and does not depend on the
    // caller's item. An item that cannot be copied is left out.
    auto copy = std::make_unique<CItem>();
    if (copy->Copy(item)) m_queue.push_back(std::move(copy));
}

// Adds 50 points per second, so a 0.1 second step moves the bar by 5.
void CWndMainMakingResultPopup::OnUpdate(float dt) {
    m_fProgress = static_cast<float>(static_cast<double>(m_fProgress) + static_cast<double>(dt) * 50.0);
    if (m_fProgress >= 100) {
        unschedule(kFillKey);
        // Limits an overshoot, such as 103 after a slow frame, before the gauge is drawn. The
        // timer at 0 lets the first item appear on the first reveal step with a positive dt.
        m_fProgress = 100;
        m_fTimer = 0;
        schedule([this](float step) { OnUpdate_ShowResultItem(step); }, kRevealKey);
    }
    if (auto* bar = Control<CProgressBar>(kBar)) bar->SetGauge(m_fProgress, 100.0, PROGRESS_TYPE_PERCENT, true, 0);
}

// Reveals at most one item per call. The timer restarts at the full gap and does not carry lost
// time over, so a long frame cannot release several at once. At 60 steps a second, 0.09 runs out
// on the sixth step, about 0.1 seconds.
void CWndMainMakingResultPopup::OnUpdate_ShowResultItem(float dt) {
    m_fTimer -= dt;
    if (m_fTimer >= 0) return;
    // Reached with nothing to reveal, for instance when no copy succeeded; OK must still appear or
    // the popup could not be closed with it.
    if (m_queue.empty()) {
        unschedule(kRevealKey);
        ShowControl(kOk, true);
        return;
    }
    // The copy is destroyed when this function returns, so the pointer given to the row below is
    // good only for that call.
    std::unique_ptr<CItem> item = std::move(m_queue.front());
    m_queue.pop_front();
    CWndMakingList* row = CWndMakingList::create();
    CPanelControl* panel = row && m_pList ? m_pList->AddPanelFrameEx(row, m_nRevealed, false) : nullptr;
    if (panel) {
        m_pList->UpdateList();
        panel->SetEnabled(false);
        m_pList->ChangeScrollPosition(m_nRevealed, false, false, false, true);
    }
    // Counts the item even if its row could not be created, so the reveal moves on.
    ++m_nRevealed;
    // Checked in the same step as the last item, so OK appears together with its row and not one
    // gap later.
    if (m_queue.empty()) {
        ShowControl(kOk, true);
        unschedule(kRevealKey);
    }
    if (panel) row->UpdateResultItemInfo(item.get());
    m_fTimer = kRevealGap;
}

// Ends the browser's making state, then passes the made item and the free slots of bag 1 to
// LootBetterItem. The item may be null and the count 0 when the lookups find nothing. Hiding the
// window is what makes the next OnResult start afresh.
void CWndMainMakingResultPopup::OnOk() {
    CWndMakingInfo* browser = CWndMakingInfo::GetInstance();
    if (browser) browser->SetMakingItem(false);
    CContainer* container = enhance_player::Container();
    CBag* bag = container ? container->GetBag(1) : nullptr;
    const int free = bag ? bag->GetEmptySlotCount(bag->GetPackCount()) : 0;
    CItem* made = container ? container->FindItem(m_nResultIndex, true, false, false) : nullptr;
    if (CNetMsgItem* net = CNetMsgItem::GetInstance()) net->LootBetterItem(made, free);
    setVisible(false);
}

bool CWndMainMakingResultPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainMakingResultPopup> kTaps[] = {{kOk, &CWndMainMakingResultPopup::OnOk}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallMakingPopups() {
    INSTALL_FRAME_WINDOW(CWndMakingReplacementPopup, CWndMakingReplacementPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainMakingDroplistPopup, CWndMainMakingDroplistPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainMakingResultPopup, CWndMainMakingResultPopup::kFrameId);
}
