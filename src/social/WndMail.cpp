/*
 * Shows the mailbox window with its three boxes and lets the player take mail singly or all at
 * once. Choosing a tab makes its page ask the server for that box under a wait layer; the answer
 * comes through CWndMail::OnMailList to the page then selected, which checks the box number and
 * builds its rows. Rows are made only when they come into view, from records they share. The page
 * also keeps the ids of its listed mail, which take-all sends in one request.
 */
#include "social/WndMail.h"

#include <climits>
#include <memory>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/TabControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "edition/TargetSDK.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "maps/GameNoticeMng.h"
#include "menus/WndSubMenu.h"
#include "platform/core/clock.h"
#include "social/NetMsgMail.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "world/Mover2D.h"

FRAME_INSTANCE_IMPLEMENT(CPanelMail, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabMail, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabMailGeneral, CTabMail)
FRAME_INSTANCE_IMPLEMENT(CTabMailGuild, CTabMail)
FRAME_INSTANCE_IMPLEMENT(CTabMailAccount, CTabMail)
FRAME_INSTANCE_IMPLEMENT(CWndMail, CFrameLayer)

namespace {

// Raised before each request made here. OnMailList lifts it first thing, so even an answer that is
// then dropped does not leave the window blocked.
void WaitOn() {
    if (CWndMail* window = CWndMail::GetInstance()) window->SetWaitFlag(true);
}

// A count shown in full: the slot's own count is an int, so larger amounts are written on its label.
void ShowAmount(CItemControl* slot, long long amount) {
    // For 3,000,000,000 gold the slot itself is given 2,147,483,647 and the label carries the full
    // number.
    if (amount > INT_MAX) slot->SetItemNumLabel(NumToCommaString(static_cast<unsigned long long>(amount)));
}

} // namespace

// ---- a row -----------------------------------------------------------------------------------------

// The list control takes the row over.
CPanelMail* CPanelMail::create() {
    return new (std::nothrow) CPanelMail;
}

CPanelMail::~CPanelMail() {
    if (m_pInstance == this) ClearInstance();
}

bool CPanelMail::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_vecItemCtrl.clear();
    for (int id : kSlots) {
        auto* slot = Control<CItemControl>(id);
        // A missing slot is kept as null and skipped when the slots are handed out.
        m_vecItemCtrl.push_back(slot);
        if (slot) slot->setVisible(false);
    }
    return built;
}

bool CPanelMail::SetInfo(CAr& ar) {
    CMover2D* mover = CMover2D::GetActiveMover();
    MailRecord mail;
    const bool read = mail.Read(ar, mover && mover->IsBotMode());
    // The row is filled even after an incomplete read; the caller learns of that from the result.
    SetInfo(mail);
    return read;
}

void CPanelMail::SetInfo(const MailRecord& mail) {
    m_nMailId = mail.nMailId;
    size_t used = 0;
    // Hands out the slots in order and shows each one as it is used, so the contents leave no
    // gaps: a mail with gold and cash but no item uses the first two. Once the slots run out it
    // returns null and the rest is not shown.
    auto next = [this, &used]() -> CItemControl* {
        while (used < m_vecItemCtrl.size()) {
            CItemControl* slot = m_vecItemCtrl[used++];
            if (slot) {
                slot->setVisible(true);
                return slot;
            }
        }
        return nullptr;
    };
    if (mail.pItem)
        if (CItemControl* slot = next()) slot->SetItemMail(mail.pItem.get(), mail.pItem->GetItemNum());
    if (mail.nGold > 0)
        if (CItemControl* slot = next()) {
            // The amount is capped before the cast, as a larger value would not fit the int.
            slot->SetGold(static_cast<int>(mail.nGold > INT_MAX ? INT_MAX : mail.nGold));
            ShowAmount(slot, mail.nGold);
        }
    if (mail.nCash > 0)
        if (CItemControl* slot = next()) slot->SetCash(mail.nCash);
    SetControlText<CLabelControl>(kFirstText, mail.strFirst);
    SetControlText<CLabelControl>(kSecondText, mail.strSecond);
    // The whole 64-bit expiry against the calendar: its low half alone would wrap after 2106.
    const int64_t now = plat::core::Clock::wallMicros() / 1000000;
    // Both times are in seconds, so an expiry of 1000 at 940 leaves 60. Exactly 0 already counts
    // as expired, and anything beyond 32 bits is shown as the largest 32-bit value.
    const int64_t remaining = mail.tExpiry - now;
    if (remaining > 0)
        SetControlText<CLabelControl>(
            kExpiry,
            CScript::TimeToStringDWORD(remaining > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(remaining)));
    else
        SetControlText<CLabelControl>(kExpiry, LocalText("만료"));
}

bool CPanelMail::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kTake) {
        OnButton_Button1(event);
        return true;
    }
    return false;
}

void CPanelMail::OnButton_Button1(CEvent*) {
    WaitOn();
    CNetMsgMail::GetInstance()->SendMailGet({m_nMailId});
    // Disabled once the request is out, so a second tap does not ask for the same mail again.
    EnableControl<CButtonControl>(kTake, false);
}

// ---- a page ----------------------------------------------------------------------------------------

CTabMail::~CTabMail() {
    // As the base of the three box pages, this runs whichever of them closes and marks notice type
    // 13 as checked.
    if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->SetGameNoticeType(13, GAME_NOTICE_CHECKED);
    if (m_pInstance == this) ClearInstance();
}

CTabMailGeneral::~CTabMailGeneral() {
    // Each page class has an instance pointer of its own, which GetTabClass relies on, so each
    // destructor clears its own.
    if (m_pInstance == this) ClearInstance();
}

CTabMailGuild::~CTabMailGuild() {
    if (m_pInstance == this) ClearInstance();
}

CTabMailAccount::~CTabMailAccount() {
    if (m_pInstance == this) ClearInstance();
}

bool CTabMail::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kTakeAll) {
        OnButton_Button1(event);
        return true;
    }
    return false;
}

void CTabMail::AskOwnBox() {
    WaitOn();
    CNetMsgMail::GetInstance()->SendMailList(m_nMailType);
}

void CTabMail::SetList() {
    // A fresh request gets its one repeat back.
    m_bAskedAgain = false;
    AskOwnBox();
}

void CTabMail::OnMailList(CAr& ar) {
    if (CWndMail* window = CWndMail::GetInstance()) window->SetWaitFlag(false);
    // The answer begins with the number of its box, and the records follow.
    const int type = ar.GetByte();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "mail: a list answer without its box was dropped");
        return;
    }
    // An answer for another box can arrive after a quick tab change. If box 1 is listed while box
    // 2 is shown, box 2 is asked for once more; a second mismatch is only logged and dropped, so
    // the two sides cannot go on asking and answering forever.
    if (type != m_nMailType) {
        if (m_bAskedAgain) {
            CLogText::LogMobile(plat::core::kInfo, "mail: box %d listed again while box %d was asked; dropped", type,
                                m_nMailType);
            return;
        }
        CLogText::LogMobile(plat::core::kWarn, "mail: box %d listed while box %d is shown; asking for box %d", type,
                            m_nMailType, m_nMailType);
        m_bAskedAgain = true;
        // Not SetList, which would reset m_bAskedAgain and with it the limit of one repeat.
        AskOwnBox();
        return;
    }
    m_bAskedAgain = false;
    CMover2D* mover = CMover2D::GetActiveMover();
    std::vector<MailRecord> mail;
    // A list that breaks off after some records is still shown with those it has.
    const bool whole = MailRecord::ReadList(ar, mover && mover->IsBotMode(), mail);
    // A list refused before its first record keeps the rows shown.
    if (!whole && mail.empty()) return;
    // Taken now, because the records are moved out of this vector below.
    const size_t count = mail.size();
    auto* list = Control<CListControl>(kList);
    // The ids are renewed together with the rows, so take-all never asks for mail of the former
    // list.
    m_vecMailId.clear();
    if (list) {
        // A box listed again and again makes its rows of the last list's.
        list->SetRecycleLazyRows(true);
        list->ClearList();
        list->MakeScroll();
    }
    // The rows share the list's records, kept as long as a row may still be built from one.
    auto records = std::make_shared<const std::vector<MailRecord>>(std::move(mail));
    for (size_t n = 0; n < count && list; ++n) {
        // Built when it comes into view, from its record.
        if (!list->AddLazyPanelFrame(
                static_cast<int>(n), [] { return static_cast<CFrameLayer*>(CPanelMail::create()); },
                [records, n](CFrameLayer* frame) {
                    if (auto* row = dynamic_cast<CPanelMail*>(frame)) row->SetInfo((*records)[n]);
                }))
            break;
        // Noted when the list accepts the row, not when the row is built, so take-all also covers
        // mail that was never scrolled into view.
        m_vecMailId.push_back((*records)[n].nMailId);
    }
    // Tells the menu bar whether this box still holds mail; UpdateBadge reads the bar's bits for
    // the tabs.
    if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->SetRemainMailData(type, count != 0);
    if (list) {
        list->UpdateList();
        list->ChangeScrollPosition(0, false, false, false, true);
    }
    ShowControl(kEmpty, count == 0);
}

std::vector<CPanelMail*> CTabMail::GetRows() {
    std::vector<CPanelMail*> rows;
    if (auto* list = Control<CListControl>(kList))
        for (CFrameLayer* frame : list->GetRowFrames(true))
            if (auto* row = dynamic_cast<CPanelMail*>(frame)) rows.push_back(row);
    return rows;
}

// Undoes the disabling in OnButton_Button1 once the server has answered.
void CTabMail::OnMailGet() {
    EnableControl<CButtonControl>(kTakeAll, true);
}

void CTabMail::OnButton_Button1(CEvent*) {
    const std::vector<int64_t> ids = m_vecMailId;
    // Leaves before the wait layer goes up, as without a request no answer would come to lift it.
    if (ids.empty()) return;
    WaitOn();
    CNetMsgMail::GetInstance()->SendMailGet(ids);
    EnableControl<CButtonControl>(kTakeAll, false);
}

// ---- the window ------------------------------------------------------------------------------------

CWndMail::~CWndMail() {
    // The window may close while an answer is still due, and the layer must not stay behind.
    CScript::DeleteWaitLayer(kWaitLayer);
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndMail::MakeCustomControl(CPropWndCtrl* record) {
    // Notes where the pages go; Initialize uses the position once the base has run.
    if (record && record->m_nId == kTabPlace) m_vTabPos = GetControlPos(record);
    return nullptr;
}

bool CWndMail::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendPlayerInfo("");
    const struct {
        int id;
        const char* page;
    } tabs[] = {{kTabGeneral, "CTabMailGeneral"}, {kTabGuild, "CTabMailGuild"}, {kTabAccount, "CTabMailAccount"}};
    for (const auto& tab : tabs)
        if (auto* control = Control<CTabControl>(tab.id))
            control->SetClassName(tab.page, this, m_vTabPos, true, nullptr);
    // Also sends the first list request, which works only while m_nSelectTab does not yet hold
    // this tab. The page classes must be set before it.
    SetSelectTab(kTabGeneral);
    plat::scene::Node* first = GetNodeAt(kTabGeneral);
    const plat::core::Size size = first ? first->getContentSize() : plat::core::Size(0, 0);
    for (const auto& tab : tabs)
        if (auto* control = Control<CTabControl>(tab.id))
            control->CreateBadge("badge/badge_num02.png", size, plat::core::Vec2(0.95f, 0.15f), 1, kBadgeMax);
    UpdateBadge();
    return built;
}

bool CWndMail::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMail> kTaps[] = {
        {kTabGeneral, &CWndMail::SetSelectTab},
        {kTabGuild, &CWndMail::SetSelectTab},
        {kTabAccount, &CWndMail::SetSelectTab},
    };
    // A missing event is reported as handled.
    if (!event) return true;
    return DispatchTap(this, event, kTaps);
}

void CWndMail::SetSelectTab(int id) {
    if (id == m_nSelectTab) return;
    // The tab is switched before the list is asked for, because SetList looks up the chosen tab's
    // page and sends nothing if there is none.
    if (auto* tab = Control<CTabControl>(kTabGeneral)) tab->CheckBtnState(id);
    SetCurrentTapLayer(id);
}

void CWndMail::SetCurrentTapLayer(int id) {
    // Tested again for callers that come here directly.
    if (id == m_nSelectTab) return;
    m_nSelectTab = id;
    SetList();
}

// Null before a tab is chosen or while its page does not exist; the methods below then do nothing.
CTabMail* CWndMail::GetTabClass() const {
    switch (m_nSelectTab) {
    case kTabGeneral: return CTabMailGeneral::GetInstance();
    case kTabGuild: return CTabMailGuild::GetInstance();
    case kTabAccount: return CTabMailAccount::GetInstance();
    default: return nullptr;
    }
}

void CWndMail::SetList() {
    if (CTabMail* page = GetTabClass()) page->SetList();
}

// The answer goes to the page now selected, not to the one that asked, which is why the page
// compares the box number.
void CWndMail::OnMailList(CAr& ar) {
    if (CTabMail* page = GetTabClass()) page->OnMailList(ar);
}

void CWndMail::OnMailGet() {
    if (CTabMail* page = GetTabClass()) page->OnMailGet();
}

void CWndMail::SetWaitFlag(bool on) {
    if (on)
        CScript::MakeWaitLayer(this, kWaitLayer, plat::core::Color4B(0, 0, 0, 100));
    else
        CScript::DeleteWaitLayer(kWaitLayer);
}

void CWndMail::UpdateBadge() {
    const CWndSubMenu* bar = CWndSubMenu::GetInstance();
    const int tabs[] = {kTabGeneral, kTabGuild, kTabAccount};
    // Boxes count from 1 and the array from 0, so box 2 is tabs[1], the guild tab. Without the
    // menu bar all badges stay at 0.
    for (int box = 1; box <= 3; ++box) {
        auto* tab = Control<CTabControl>(tabs[box - 1]);
        if (!tab) continue;
        tab->SetBadgeCount(0);
        if (bar && bar->GetMailBits().GetAt(box)) tab->SetBadgeCount(1);
    }
}

// ---- Installed by the floor list.
void InstallWndMail() {
    // The menu bar's badge refresh reaches the open mailbox.
    CWndSubMenu::SetMailBadgeHook([] {
        if (CWndMail* window = CWndMail::GetInstance()) window->UpdateBadge();
    });
    // Initialize names the page classes by string, so they must be registered under these names.
    INSTALL_RTTI_CLASS(CPanelMail);
    INSTALL_RTTI_CLASS(CTabMail);
    INSTALL_RTTI_CLASS(CTabMailGeneral);
    INSTALL_RTTI_CLASS(CTabMailGuild);
    INSTALL_RTTI_CLASS(CTabMailAccount);
    INSTALL_FRAME_WINDOW(CWndMail, CWndMail::kFrameId);
}
