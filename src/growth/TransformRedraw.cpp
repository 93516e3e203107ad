/*
 * Shows the drawn cards that wait for a decision, and sends the player's choice to redraw or to
 * keep one. The window makes a row for each record in CTransForm; a row opens one of two question
 * popups, and a popup sends the request. Rows and popups share CRedrawCardView, which remembers a
 * record by serial and looks it up again at each use, because records can vanish while a screen is
 * open. When records change, OnTransformRedrawRecordsChanged rebuilds or closes the window and
 * closes popups whose record is gone.
 */
#include "growth/TransformRedraw.h"

#include <cstdio>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropCashItem.h"
#include "features/PropTransform.h"
#include "growth/GrowthHooks.h"
#include "growth/NetMsgTransForm.h"
#include "growth/PetTabs.h"
#include "growth/TransForm.h"
#include "growth/TransformCardArt.h"
#include "maps/ValueControls.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/SystemNotice.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"

using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndTransformRedrawingWindow, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndTransformRedrawingList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndTransformRedrwingPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndTransformRedrwingSelectPopup, CFrameLayer)

namespace {

// Names the row's timer, so that the same key that starts it can also stop it.
constexpr const char* kTimeKey = "CWndTransformRedrawingList::OnUpdateTimeString";

// With 5 redraws allowed and 2 used, 3 are left. Without the table the allowance counts as 0, so
// the result is 0 or less and callers test for that rather than for 0 alone.
int RedrawsLeft(const TransFormRedraw& record) {
    CPropTransform* table = CPropTransform::GetInstance();
    return (table ? table->GetRedrawingNum() : 0) - record.m_nRedrawUsed;
}

// Yes (1043) sends the request for the record still held, then the question closes; no (1054) only
// closes it.
bool AnswerQuestion(CFrameLayer* popup, CEvent* event, const CRedrawCardView& view,
                    void (CNetMsgTransForm::*send)(int)) {
    // Both popups pass their events here and differ only in the message they send.
    if (!event) return true;
    // The record is looked up at the moment of the tap: if it has gone, nothing is sent but the
    // popup still closes. The serial is read before Delete because the view is part of the popup.
    if (event->GetControlId() == 1043 && view.Record()) (CNetMsgTransForm::GetInstance()->*send)(view.GetSerial());
    // Events from any other control leave the question open.
    if (event->GetControlId() == 1043 || event->GetControlId() == 1054) popup->Delete();
    return true;
}

} // namespace

plat::spine::SkeletonAnimation* CreateReDrawSpine(const TransFormRedraw* record, CLabelControl* name,
                                                  plat::scene::Sprite* classIcon, Node* grade5, Node* grade6) {
    // The result has no parent yet, so the caller has to add it to a node. An unknown card returns
    // null and leaves the controls untouched, whereas a missing skeleton also returns null but
    // still fills in name, icons and grade marks.
    CPropTransform* table = CPropTransform::GetInstance();
    const PropTransform* card = record && table ? table->GetAt(record->m_nTransformId) : nullptr;
    if (!card) return nullptr;
    plat::spine::SkeletonAnimation* skeleton = LoadTransformSkeleton(*card, nullptr);
    if (skeleton) {
        skeleton->setScale(0.6f);
        // Track 0 loops, so the figure keeps moving until it is removed.
        skeleton->setAnimation(0, "idle", true);
    }
    if (name) {
        name->SetString(card->name);
        name->SetColor(CColorDefs::GetTextColor(card->grade));
    }
    SetTransformClassIcons(classIcon, *card, ClassIconLayout::Row);
    // Each mark is set both ways, visible or hidden, so a view used again for another grade does
    // not keep the old one. Other grades show neither.
    if (grade5) grade5->setVisible(card->grade == 5);
    if (grade6) grade6->setVisible(card->grade == 6);
    return skeleton;
}

std::string RedrawTimeLeftText(long long s) {
    // Whole units of what is left; a record already due reads as no time at all.
    if (s <= 0) return LocalText("( %d초 )", 0);
    // The largest unit that fits wins and the rest is dropped: 90000 seconds read as 1 day, 7199
    // as 1 hour, 119 as 1 minute. Testing a smaller unit first would catch every larger value too.
    if (s >= 86400) return LocalText("( %d일 )", static_cast<int>(s / 86400));
    if (s >= 3600) return LocalText("( %d시간 )", static_cast<int>(s / 3600));
    if (s >= 60) return LocalText("( %d분 )", static_cast<int>(s / 60));
    return LocalText("( %d초 )", static_cast<int>(s));
}

void OnTransformRedrawRecordsChanged() {
    // To be called after the record list has changed, since everything below reads the new list.
    CTransForm* cards = CTransForm::GetInstance();
    // With nothing left to decide the window closes; otherwise its rows are made anew.
    if (!cards || cards->GetRedarwInfo().empty())
        CFrameLayer::DeleteFrame("CWndTransformRedrawingWindow");
    else if (CWndTransformRedrawingWindow* window = CWndTransformRedrawingWindow::GetInstance())
        window->UpdateInfo();
    // The popups are separate frames that rebuilding the window does not touch, so each is asked
    // whether its own record still exists.
    if (CWndTransformRedrwingPopup* popup = CWndTransformRedrwingPopup::GetInstance();
        popup && !popup->GetView().Record())
        popup->Delete();
    if (CWndTransformRedrwingSelectPopup* popup = CWndTransformRedrwingSelectPopup::GetInstance();
        popup && !popup->GetView().Record())
        popup->Delete();
}

// ---- the card view -----------------------------------------------------------------------------------

void CRedrawCardView::SetArea(CFrameLayer* page, CPropWndCtrl* record) {
    // Called while the frame builds its controls, before Show needs the point. The control's
    // record is read without a test, so the callers check it first.
    m_ptViewPoint = SkeletonViewPoint(page, record);
    m_sizeView =
        plat::core::Size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
}

void CRedrawCardView::Show(CFrameLayer* page, const TransFormRedraw* record) {
    // The old figure goes first, so that showing another record does not leave two on the page.
    if (m_pSkeleton) m_pSkeleton->removeFromParentAndCleanup(true);
    // Cleared before the early returns below; a later Show would otherwise use the pointer of a
    // removed figure.
    m_pSkeleton = nullptr;
    m_nSerial = record ? record->m_nSerial : 0;
    // A separate flag tells "no record" from a record whose serial happens to be 0.
    m_bShown = record != nullptr;
    if (!record) return;
    m_pSkeleton =
        CreateReDrawSpine(record, page->Control<CLabelControl>(kName), page->Control<plat::scene::Sprite>(kClassIcon),
                          page->Control<Node>(kGrade5), page->Control<Node>(kGrade6));
    // The serial is already kept at this point, so a card without a figure can still be redrawn or
    // confirmed.
    if (!m_pSkeleton) return;
    m_pSkeleton->setPosition(m_ptViewPoint);
    // The page now holds the figure as its child; m_pSkeleton is used only to take it off again.
    page->addChild(m_pSkeleton, 1);
}

// Finds the record afresh by serial and gives null once it has been erased. The pointer leads into
// the live container, so use it at once and do not keep it across a change of the records.
const TransFormRedraw* CRedrawCardView::Record() const {
    CTransForm* cards = CTransForm::GetInstance();
    if (!m_bShown || !cards) return nullptr;
    const auto& records = cards->GetRedarwInfo();
    const auto found = records.find(m_nSerial);
    return found == records.end() ? nullptr : &found->second;
}

// ---- the redraw window -------------------------------------------------------------------------------

CWndTransformRedrawingWindow::CWndTransformRedrawingWindow() {
    // The zone stays hidden for as long as this window object exists, and the destructor shows it
    // again. The two calls must stay paired.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

CWndTransformRedrawingWindow::~CWndTransformRedrawingWindow() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndTransformRedrawingWindow::Initialize(Node* parent, unsigned long value) {
    // Both frames are closed before this one is built.
    CFrameLayer::DeleteFrame("CWndCashShop");
    CFrameLayer::DeleteFrame("CWndItemSelectResultWindow");
    const bool built = CFrameLayer::Initialize(parent, value);
    // List and currency displays are filled only after the base class has built the controls they
    // are written to.
    UpdateInfo();
    UpdateGoldCash();
    return built;
}

// The three shop buttons differ only in the number they pass: 0 here, 1 for gold and 2 for ruby.
void CWndTransformRedrawingWindow::OnButton_Shop() {
    OpenPetShop(0);
}

void CWndTransformRedrawingWindow::OnButton_Gold() {
    OpenPetShop(1);
}

void CWndTransformRedrawingWindow::OnButton_Ruby() {
    OpenPetShop(2);
}

bool CWndTransformRedrawingWindow::OnControlEventHandler(CEvent* event) {
    // Pairs a control id with its handler; a new button needs a row here to be answered.
    static const TapRow<CWndTransformRedrawingWindow> kTaps[] = {
        {kShop, &CWndTransformRedrawingWindow::OnButton_Shop},
        {kRuby, &CWndTransformRedrawingWindow::OnButton_Ruby},
        {kGold, &CWndTransformRedrawingWindow::OnButton_Gold},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndTransformRedrawingWindow::UpdateInfo() {
    auto* list = Control<CListControl>(kList);
    CTransForm* cards = CTransForm::GetInstance();
    if (!list || !cards) return;
    // Rows are not matched against the old ones: the list is emptied and refilled, which also
    // drops the rows of erased records.
    list->ClearList();
    list->SetListType(0);
    list->MakeScroll();
    int index = 0;
    for (const auto& [serial, record] : cards->GetRedarwInfo()) {
        CWndTransformRedrawingList* row = CWndTransformRedrawingList::create();
        if (!row) continue;
        // The row is filled only after the list has accepted it. It gets a pointer into the
        // records but keeps just the serial, so a later change of the records does not leave it
        // with a stale pointer.
        if (list->AddPanelFrameEx(row, index++, false)) row->InitInfo(&record);
    }
    list->UpdateList();
}

void CWndTransformRedrawingWindow::UpdateGoldCash() {
    // Both displays are refreshed together, whichever balance has changed.
    for (int id : {kGoldShow, kRubyShow})
        if (auto* display = Control<CGoldControl>(id)) display->Update(0);
}

std::vector<CWndTransformRedrawingList*> CWndTransformRedrawingWindow::GetRows() const {
    std::vector<CWndTransformRedrawingList*> rows;
    auto* list = Control<CListControl>(kList);
    if (!list) return rows;
    // Each item is a panel that wraps the row's frame. The casts skip anything else, so the result
    // holds real rows only, in list order.
    for (Node* item : list->GetListItems())
        if (auto* panel = dynamic_cast<CPanelControl*>(item))
            if (auto* row = dynamic_cast<CWndTransformRedrawingList*>(panel->GetFrameLayer())) rows.push_back(row);
    return rows;
}

// ---- one row -----------------------------------------------------------------------------------------

// Rows are made for the list, which takes over the reference they are made with.
CWndTransformRedrawingList* CWndTransformRedrawingList::create() {
    return new (std::nothrow) CWndTransformRedrawingList;
}

CWndTransformRedrawingList::~CWndTransformRedrawingList() {
    // The timer's callback holds a bare pointer to this row and must not outlive it.
    unschedule(kTimeKey);
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndTransformRedrawingList::MakeCustomControl(CPropWndCtrl* record) {
    // Only notes where the figure will stand. Null is returned because no node is made for this
    // control; the skeleton is added later by Show.
    if (record && record->m_nId == CRedrawCardView::kView) m_view.SetArea(this, record);
    return nullptr;
}

bool CWndTransformRedrawingList::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndTransformRedrawingList> kTaps[] = {
        {kChange, &CWndTransformRedrawingList::OnButton_Button1},
        {kSelect, &CWndTransformRedrawingList::OnButton_Button2},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndTransformRedrawingList::InitInfo(const TransFormRedraw* record) {
    m_view.Show(this, record);
    // With null the view is emptied and the labels stay as they are.
    if (!record) return;
    char left[32];
    // Two characters, at most 11 for the number and the terminator fit well within 32 bytes.
    std::snprintf(left, sizeof left, "X %d", RedrawsLeft(*record));
    SetControlText<CLabelControl>(kLeft, left);
    // Writes the time at once, since the timer's first tick comes a second later.
    OnUpdateTimeString(0);
    // A row filled a second time drops its old timer first, so that one tick a second remains.
    unschedule(kTimeKey);
    schedule([this](float dt) { OnUpdateTimeString(dt); }, 1.0f, kTimeKey);
}

void CWndTransformRedrawingList::OnUpdateTimeString(float) {
    // An erased record is not read: the window rebuilds its rows when it learns of it.
    const TransFormRedraw* record = m_view.Record();
    if (!record) return;
    const long long now = static_cast<long long>(client_t());
    // Both as the 32-bit times the server counts in; the difference in 64 bits, so it cannot overflow.
    const long long left =
        static_cast<long long>(static_cast<int32_t>(record->m_nExpireTime)) - static_cast<int32_t>(now);
    // An expiry 90 seconds ahead shows as 1 minute, and one already passed as 0 seconds. Reaching
    // zero changes only the label; the row stays until the records change.
    SetControlText<CLabelControl>(kTime, RedrawTimeLeftText(left));
}

void CWndTransformRedrawingList::OnButton_Button1(CEvent*) {
    const TransFormRedraw* record = m_view.Record();
    if (!record) return;
    // Refused before the question opens, so the player is not asked about a redraw that is used
    // up.
    if (RedrawsLeft(*record) <= 0)
        return ShowSystemText(LocalText("카드 교체 가능 횟수를 모두 소비하여 더 이상 교체할 수 없습니다."));
    // A popup left open for another row is closed first, so the new one starts with this record.
    CFrameLayer::DeleteFrame("CWndTransformRedrwingPopup");
    if (auto* popup =
            dynamic_cast<CWndTransformRedrwingPopup*>(OPEN_UIFRAME("CWndTransformRedrwingPopup", 0, true, true)))
        popup->SetInfo(record);
}

void CWndTransformRedrawingList::OnButton_Button2(CEvent*) {
    // Redraws left are not checked here: a card that can no longer be changed can still be kept.
    const TransFormRedraw* record = m_view.Record();
    if (!record) return;
    CFrameLayer::DeleteFrame("CWndTransformRedrwingSelectPopup");
    if (auto* popup = dynamic_cast<CWndTransformRedrwingSelectPopup*>(
            OPEN_UIFRAME("CWndTransformRedrwingSelectPopup", 0, true, true)))
        popup->SetInfo(record);
}

// ---- the change popup --------------------------------------------------------------------------------

CWndTransformRedrwingPopup::~CWndTransformRedrwingPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndTransformRedrwingPopup::MakeCustomControl(CPropWndCtrl* record) {
    // Stores the figure's place while the popup is being built; SetInfo relies on it afterwards.
    if (record && record->m_nId == CRedrawCardView::kView) m_view.SetArea(this, record);
    return nullptr;
}

void CWndTransformRedrwingPopup::SetInfo(const TransFormRedraw* record) {
    // The view takes the serial first, and the answer handler later finds the record through it.
    m_view.Show(this, record);
    if (!record) return;
    CPropTransform* table = CPropTransform::GetInstance();
    const PropTransform* card = table ? table->GetAt(record->m_nTransformId) : nullptr;
    if (card) {
        // Grade 6 has a price list of its own; every other grade pays the grade-5 list.
        const int listId = card->grade == 6 ? table->GetGrade6CoinId() : table->GetGrade5CoinId();
        CPropCashItem* prices = CPropCashItem::GetInstance();
        const PropCashItem* list = prices ? prices->GetPropCash(listId) : nullptr;
        // The price rises by step, and the number of redraws used is the index of the next one: 0
        // used reads the first entry, 2 used the third.
        const int step = record->m_nRedrawUsed;
        auto* price = Control<CGoldControl>(kPrice);
        // The signed step is tested for both ends before it becomes an index. Outside the list, or
        // without one, the price is left blank instead of showing a wrong amount.
        if (list && price && step >= 0 && step < static_cast<int>(list->steps.size()))
            price->SetGold(static_cast<uint64_t>(list->steps[static_cast<size_t>(step)].price));
        else if (price)
            price->SetString("");
    }
    // Written even when the card is not in the table, as it depends only on the record and the
    // allowance.
    SetControlText<CLabelControl>(kLeft, LocalText("%d회", RedrawsLeft(*record)));
}

bool CWndTransformRedrwingPopup::OnControlEventHandler(CEvent* event) {
    // The yes button asks for another card in place of this one; closing the popup is left to the
    // shared helper.
    return AnswerQuestion(this, event, m_view, &CNetMsgTransForm::SendTransformRedrawChange);
}

// ---- the select popup --------------------------------------------------------------------------------

CWndTransformRedrwingSelectPopup::~CWndTransformRedrwingSelectPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndTransformRedrwingSelectPopup::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == CRedrawCardView::kView) m_view.SetArea(this, record);
    return nullptr;
}

void CWndTransformRedrwingSelectPopup::SetInfo(const TransFormRedraw* record) {
    // No price or count to fill in here, so the view does all the work, including the null case.
    m_view.Show(this, record);
}

bool CWndTransformRedrwingSelectPopup::OnControlEventHandler(CEvent* event) {
    // Same handling as the change popup, but yes confirms the card as it is.
    return AnswerQuestion(this, event, m_view, &CNetMsgTransForm::SendTransformRedrawConfirm);
}

// ---- Installed by the floor list.
void InstallTransformRedraw() {
    // The window's currency displays follow the wallet while it is open.
    CWallet::SetRefresh(CWallet::kViewTransformRedraw, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The callback stays registered after the window has closed, so it looks the window up
        // each time instead of capturing it.
        if (CWndTransformRedrawingWindow* window = CWndTransformRedrawingWindow::GetInstance())
            window->UpdateGoldCash();
    });
    // All four are registered with their frame ids, the row included, and the popups are later
    // opened by these class names.
    INSTALL_FRAME_WINDOW(CWndTransformRedrawingWindow, CWndTransformRedrawingWindow::kFrameId);
    INSTALL_FRAME_WINDOW(CWndTransformRedrawingList, CWndTransformRedrawingList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndTransformRedrwingPopup, CWndTransformRedrwingPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndTransformRedrwingSelectPopup, CWndTransformRedrwingSelectPopup::kFrameId);
}
