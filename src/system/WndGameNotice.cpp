/*
 * Shows the pending game notices as a list and asks for confirmation before the game is left. The
 * list window builds a row for each notice the badge manager wants shown, and each row keeps its
 * record and panel. Pressing a row marks its notice as checked and opens the linked window;
 * pressing its dismiss button marks it too and removes the row a moment later. The exit window
 * pauses the publisher SDK while it is open and resumes it on closing, unless the player has
 * chosen to quit.
 */
#include "system/WndGameNotice.h"

#include <new>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "edition/TargetPublisher.h"
#include "features/PropGameNotice.h"
#include "maps/GameNoticeMng.h"
#include "menus/WndSubMenu.h"
#include "platform/scene/sprite.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndGameNotice, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGameNoticeList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGameOut, CFrameLayer)

namespace {

constexpr float kRowGap = 5;
constexpr int kOkButton = 1484;
constexpr int kExitZOrder = 902;

// Goes from a list panel to the notice row inside it. Null comes back for a null node, for a node
// that is not a panel and for a panel holding another kind of frame, so callers need one check
// only.
CWndGameNoticeList* RowOf(plat::scene::Node* node) {
    auto* panel = dynamic_cast<CPanelControl*>(node);
    return panel ? dynamic_cast<CWndGameNoticeList*>(panel->GetFrameLayer()) : nullptr;
}

// The notices the badge manager shows, in table order.
std::vector<PropGameNotice*> ShownNotices() {
    std::vector<PropGameNotice*> shown;
    CGameNoticeMng* notices = CGameNoticeMng::PeekInstance();
    CPropGameNotice* table = CPropGameNotice::GetInstance();
    // With either the manager or the table missing the result is empty, which the list treats as
    // no notices.
    if (!notices || !table) return shown;
    const std::vector<PropGameNotice*> records = table->GetDatas();
    for (PropGameNotice* record : records)
        if (record && notices->IsShowGameNoticeMsg(record->id)) shown.push_back(record);
    return shown;
}

} // namespace

// ---- the notice list -----------------------------------------------------------------------------------

CWndGameNotice::~CWndGameNotice() {
    // Clears the shared pointer only if it still refers to this window, so a late destructor does
    // not wipe out a newer instance.
    if (m_pInstance == this) m_pInstance = nullptr;
    if (CWndSubMenu* menu = CWndSubMenu::GetInstance()) menu->EnableGameNoticeBtn();
}

bool CWndGameNotice::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    if (CListControl* list = GetList()) list->SetHeightInterval(kRowGap);
    UpdateListInfo();
    ApplyPopupMenu(0);
    FrameTouchBtnRemove();
    return built;
}

CListControl* CWndGameNotice::GetList() {
    return Control<CListControl>(kList);
}

void CWndGameNotice::UpdateListInfo() {
    CListControl* list = GetList();
    if (!list) return;
    // A negative height means the layout has not been measured yet. The original height and top
    // edge are taken once, before the first resize; measuring again later would pick up the
    // already shrunken list.
    if (m_fLayoutHeight < 0) {
        m_fLayoutHeight = list->GetSizeBackground().height;
        m_fTop = list->getPositionY() + m_fLayoutHeight;
    }
    const std::vector<PropGameNotice*> shown = ShownNotices();
    const int count = static_cast<int>(shown.size());
    // Up to kFittedRows rows the list is exactly as tall as its rows; beyond that it keeps the
    // layout height and the rest is reached by scrolling.
    const float height = count <= kFittedRows ? count * kRowHeight : m_fLayoutHeight;
    const float width = list->GetSizeBackground().width;
    list->setContentSize(plat::core::Size(width, height));
    list->SetBackGroundSize(plat::core::Size(width, height));
    // The position is the lower edge, so it moves to keep the top still. A list 300 tall at y 100
    // has its top at 400; shrunk to 120, it goes to y 280.
    list->setPositionY(m_fTop - height);
    list->ClearList();
    list->AddScrollView();
    for (PropGameNotice* record : shown) {
        CWndGameNoticeList* row = CWndGameNoticeList::create();
        if (!row) continue;
        CPanelControl* panel = list->AddPanelFrameEx(row, record->id, true);
        // The row is reached through its panel, so a panel that was not made, or holds no such
        // row, is left unfilled.
        if (CWndGameNoticeList* made = RowOf(panel)) made->InitInfo(record, panel);
    }
    list->UpdateList();
}

void CWndGameNotice::DeleteList(plat::scene::Node* panel) {
    CListControl* list = GetList();
    if (!list) return;
    // A list longer than the fitted size loses just this panel and keeps its height. At or below
    // that size the height must shrink too, so the list is rebuilt from the notices still shown.
    if (list->GetListItemCount() > kFittedRows) {
        list->Delete(panel);
        list->UpdateList();
    } else {
        UpdateListInfo();
    }
    // The count is read after the removal or rebuild, and the window closes once no row is left.
    if (list->GetListItemCount() == 0) Delete();
}

bool CWndGameNotice::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kList) {
        OnList_Listctrl1(event);
        return true;
    }
    return false;
}

void CWndGameNotice::OnList_Listctrl1(CEvent* event) {
    auto* panel = dynamic_cast<CPanelControl*>(event ? event->GetSender() : nullptr);
    CWndGameNoticeList* row = RowOf(panel);
    if (!row) return;
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance())
        notices->SetGameNoticeType(panel->getTag(), GAME_NOTICE_CHECKED);
    row->OnShortcut();
}

// ---- a row ---------------------------------------------------------------------------------------------

CWndGameNoticeList* CWndGameNoticeList::create() {
    // Returns null when memory runs out, and UpdateListInfo then skips that notice.
    return new (std::nothrow) CWndGameNoticeList;
}

void CWndGameNoticeList::InitInfo(PropGameNotice* record, plat::scene::Node* panel) {
    m_pRecord = record;
    m_pPanel = panel;
    if (!record) return;
    SetControlText<CLabelControl>(kText, record->text);
    plat::scene::Node* icon = GetNodeAt(kIcon);
    plat::scene::Sprite* picture =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "base/noticeicon/" + record->icon + ".png"),
                                    plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    // If the picture cannot be made, the icon from the layout stays as it is.
    if (!picture) return;
    // A sprite icon takes over the picture's texture and its rectangle, both of which are needed
    // when the picture is part of a larger sheet. Any other node gets the picture as a child.
    if (auto* target = dynamic_cast<plat::scene::Sprite*>(icon)) {
        target->setTexture(picture->getTexture());
        target->setTextureRect(picture->getTextureRect());
    } else if (icon) {
        icon->addChild(picture);
    }
}

void CWndGameNoticeList::OnShortcut() {
    // A shortcutFrame of 0 means the notice leads nowhere, so pressing it opens nothing.
    if (!m_pRecord || m_pRecord->shortcutFrame == 0) return;
    const std::string name = CFrameLayerFinder::FindClass(m_pRecord->shortcutFrame);
    if (name.empty()) {
        CLogText::LogMobile(plat::core::kInfo, "notice: frame %d of notice %d has no window", m_pRecord->shortcutFrame,
                            m_pRecord->id);
        return;
    }
    CFrameLayer* window = OPEN_UIFRAME(name, 0, true, true);
    // Tab 0 leaves the window on the tab it opens with. For other tabs the selection is followed
    // by the button handler, called with the same number.
    if (!window || m_pRecord->shortcutTab == 0) return;
    window->SelectTab(m_pRecord->shortcutTab);
    window->OnButtonClickFunc(m_pRecord->shortcutTab);
}

bool CWndGameNoticeList::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kDismiss) {
        OnButton_Button1();
        return true;
    }
    return false;
}

void CWndGameNoticeList::OnButtonClick(plat::core::Ref*, int tag) {
    if (tag == kDismiss) OnButton_Button1();
}

void CWndGameNoticeList::OnButton_Button1() {
    if (!m_pRecord) return;
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance())
        notices->SetGameNoticeType(m_pRecord->id, GAME_NOTICE_CHECKED);
    // The row goes after the press that reached it has returned; it is found again by its notice type,
    // as a rebuild in between may have replaced it.
    CWndGameNotice* window = CWndGameNotice::GetInstance();
    if (!window) return;
    // The id is copied out because the callback may run after this row is gone; capturing the row
    // itself could leave a dangling pointer.
    const int type = m_pRecord->id;
    // The notice id is part of the schedule name, so dismissing notices 3 and 7 in quick
    // succession gives two separate callbacks.
    window->scheduleOnce(
        [window, type](float) {
            CListControl* list = window->GetList();
            if (plat::scene::Node* panel = list ? list->FindItemAt(type) : nullptr) window->DeleteList(panel);
        },
        0, "game_notice_dismiss_" + std::to_string(type));
}

// ---- the exit window -----------------------------------------------------------------------------------

bool CWndGameOut::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    SetUp();
    setLocalZOrder(kExitZOrder);
    // Paired with OnSdkResume in onExit; a new way of closing this window must still pass through
    // onExit or the SDK stays paused.
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->OnSdkPause();
    return built;
}

void CWndGameOut::SetUp() {
    // Without an active user the text from the layout is kept.
    if (!CUser2D::GetActiveUser()) return;
    if (auto* text = Control<CLabelControl>(kText)) text->SetString(LocalText("게임을 종료하시겠습니까?"));
}

void CWndGameOut::onExit() {
    // Skips the resume once quitting has begun, as the game is about to end.
    if (!m_nQuitting)
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->OnSdkResume();
    CFrameLayer::onExit();
}

void CWndGameOut::OnButtonClick(plat::core::Ref*, int tag) {
    static const TapRow<CWndGameOut> kTaps[] = {
        {kCancel, &CWndGameOut::OnBnClickedButton1},
        {kQuit, &CWndGameOut::OnBnClickedButton3},
    };
    DispatchTap(this, tag, kTaps);
}

void CWndGameOut::OnBnClickedButton1() {
    Delete();
}

void CWndGameOut::OnBnClickedButton3() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) {
        CEvent ok(kOkButton);
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) {
            publisher->SendTracking("SendTrackingExit");
            // Must be set before Delete below, because onExit reads it to decide on the resume. If
            // there is no root layer it stays unset, and the window closes just as it does on
            // cancel.
            m_nQuitting = 1;
        }
        root->GameQuit(&ok);
    }
    Delete();
}

// ---- Installed by the floor list.
void InstallWndGameNotice() {
    // Each window class is registered under its own frame id; the list rows are frames as well and
    // so need an entry like the two windows.
    INSTALL_FRAME_WINDOW(CWndGameNotice, CWndGameNotice::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGameNoticeList, CWndGameNoticeList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGameOut, CWndGameOut::kFrameId);
}
