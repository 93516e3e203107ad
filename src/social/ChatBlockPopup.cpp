/*
 * Shows the block list as a popup with one row per name, an input box and a counter. The popup
 * never edits the list itself: adding sends a request to the server, and removing asks for
 * confirmation and then calls CChatBlock. When the list changes, its hook calls UpdateStatus,
 * which rebuilds every row from the map. Rows are therefore short-lived, and nothing that outlasts
 * a tap may point to one.
 */
#include "social/ChatBlockPopup.h"

#include <cstdio>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "data/LocalText.h"
#include "social/ChatBlock.h"
#include "social/ChatSend.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/NetMsgUserAddInfo.h"

FRAME_INSTANCE_IMPLEMENT(CWndChatBlockPopUp, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelChatBlock, CFrameLayer)

// ---- The popup ----------------------------------------------------------------------------------------

CWndChatBlockPopUp::~CWndChatBlockPopUp() {
    // Only the current instance resets the shared pointer; an older popup dying late leaves its
    // successor's alone.
    if (m_pInstance == this) ClearInstance();
}

bool CWndChatBlockPopUp::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    if (auto* edit = Control<CEditControl>(kEditId)) {
        edit->SetEditType(1, 0);
        edit->m_bClearOnBegin = true;
        if (plat::input::EditBox* box = edit->GetEditBox()) box->setPlaceHolder(LocalText("ID를 입력하세요"));
    }
    // Fills the rows after the base call has built the controls, since UpdateStatus returns
    // without effect when the list control is missing.
    UpdateStatus();
    return built;
}

void CWndChatBlockPopUp::UpdateStatus() {
    auto* list = Control<CListControl>(kListId);
    CChatBlock* block = CChatBlock::GetInstance();
    if (!list || !block) return;
    // Rebuilds from nothing instead of patching rows, so it can be called at any time and repeated
    // calls do not duplicate entries.
    list->ClearList();
    list->MakeScroll();
    int tag = 0;
    for (const auto& [name, id] : block->GetList()) {
        CPanelChatBlock* row = CPanelChatBlock::create();
        if (!row || !list->AddPanelFrameEx(row, tag++, false)) continue;
        // Filled only after the row has been added to the list; a row that could not be added is
        // skipped.
        row->AddData(id, name);
    }
    list->UpdateList();
    char count[16];
    // The 50 repeats kMaxPopupEntries and has to change with it. The buffer is large enough for
    // any non-negative int followed by "/50" and the terminator.
    std::snprintf(count, sizeof(count), "%d/50", static_cast<int>(block->GetCount()));
    if (auto* label = Control<CLabelControl>(kCountId)) label->SetString(count);
}

bool CWndChatBlockPopUp::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndChatBlockPopUp> kTaps[] = {
        {kListId, &CWndChatBlockPopUp::OnList},
        {kAddId, &CWndChatBlockPopUp::OnButton_Add},
        {kCloseId, &CWndChatBlockPopUp::Delete},
    };
    return DispatchTap(this, event, kTaps);
}

void CWndChatBlockPopUp::OnButtonClick(plat::core::Ref*, int id) {
    // Plain button presses arrive by id here. The list is absent, because OnList needs the event
    // to find the touched row.
    static const TapRow<CWndChatBlockPopUp> kPresses[] = {
        {kCloseId, &CWndChatBlockPopUp::Delete},
        {kAddId, &CWndChatBlockPopUp::OnButton_Add},
    };
    DispatchTap(this, id, kPresses);
}

void CWndChatBlockPopUp::OnList(CEvent* event) {
    // A row's own buttons are the row's.
    auto* touched = dynamic_cast<CEventListControl*>(event);
    auto* panel = touched ? dynamic_cast<CPanelControl*>(touched->GetSender()) : nullptr;
    auto* row = panel ? dynamic_cast<CPanelChatBlock*>(panel->GetFrameLayer()) : nullptr;
    // Touches on a row outside its sub-controls do nothing.
    if (!row || !touched->pSubControl) return;
    // The list reports the touch as its own, so a new event carrying the sub-control's tag is
    // built; the row compares that tag with kRemoveId.
    CEvent press(touched->pSubControl->getTag(), touched->pSubControl, 0);
    row->OnControlEventHandler(&press);
}

void CWndChatBlockPopUp::OnButton_Add() {
    CChatBlock* block = CChatBlock::GetInstance();
    // Refused from 50 entries on, before anything is sent. The limit applies to this button only;
    // AddBlockUser does not check it.
    if (block && block->GetCount() >= CChatBlock::kMaxPopupEntries) {
        ShowChatToast(LocalText("목록을 더 이상 추가할 수 없습니다."));
        return;
    }
    auto* edit = Control<CEditControl>(kEditId);
    const std::string name = edit ? edit->GetString() : std::string();
    if (name.empty()) {
        ShowChatToast(LocalText("차단할 이름을 입력해주세요"));
        return;
    }
    // No row appears yet: the server's answer calls AddBlockUser, whose hook refreshes the popup.
    // The edit control is known to exist here, as a missing one gives an empty name and returns
    // above.
    CNetMsgUserAddInfo::GetInstance()->SendBlockNameGetUserId(name.c_str());
    edit->SetString("");
}

// ---- A row --------------------------------------------------------------------------------------------

CPanelChatBlock* CPanelChatBlock::create() {
    return new (std::nothrow) CPanelChatBlock;
}

CPanelChatBlock::~CPanelChatBlock() {
    if (m_pInstance == this) ClearInstance();
}

void CPanelChatBlock::AddData(uint64_t id, const std::string& name) {
    m_idUser = id;
    m_strName = name;
    if (auto* label = Control<CLabelControl>(kNameId)) label->SetString(name);
}

bool CPanelChatBlock::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kRemoveId) return false;
    // Copied into locals so that the callback captures values and not the row.
    const uint64_t id = m_idUser;
    const std::string name = m_strName;
    // The row may be rebuilt before the answer: the box keeps the entry, not the row.
    CWndAlert::OpenWindow(LocalText("%s님을 목록에서 제거하시겠습니까?", name.c_str()), 3, [id, name](CEvent* answer) {
        if (!answer || answer->GetEventValue() != CWndAlert::ANSWER_YES) return;
        // Fetched again when the answer comes. A successful removal fires the changed hook, which
        // rebuilds the rows, including the one that opened this box.
        if (CChatBlock* block = CChatBlock::GetInstance()) block->RemoveBlockUser(id, name.c_str());
    });
    return true;
}

// ---- Installed by the floor list.
void InstallChatBlockPopup() {
    // The open popup's rows follow the list.
    CChatBlock::SetChangedHook([] {
        // Does nothing while no popup is open, so the hook can stay installed for good.
        if (CWndChatBlockPopUp* popup = CWndChatBlockPopUp::GetInstance()) popup->UpdateStatus();
    });
    INSTALL_FRAME_WINDOW(CWndChatBlockPopUp, CWndChatBlockPopUp::kFrameId);
    INSTALL_RTTI_CLASS(CPanelChatBlock);
}
