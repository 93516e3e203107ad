/*
 * Builds the event popup: a list of running events on one side and, beside it, the page of the
 * chosen one. Initialize makes the pages hidden and then Make fills the list from the event
 * managers. A touch on a row or on its button ends in the private ChooseRow, which turns the row
 * into a page kind and a record for OnList_Listctrl1. That method hides the pages, shows one and
 * has it read its data afresh, so pages hold no current data before they are shown. Item tooltips
 * enter at the same method through hooks set at install.
 */
#include "event/WndEventPopup.h"

#include <map>
#include <new>
#include <optional>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/SpecialAttendEvent.h"
#include "event/WndEventPopupAttend.h"
#include "event/WndEventPopupBuff.h"
#include "event/WndEventPopupCampaign.h"
#include "event/WndEventPopupDungeon.h"
#include "event/WndEventPopupExchange.h"
#include "event/WndEventPopupSupport.h"
#include "features/PropEventPopUp.h"
#include "itemwindows/ItemWindowHooks.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "world/User2D.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndEventPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CEventPopupCategoryPanel, CFrameLayer)
// The row registers under its own id; its layout is another record's.

namespace {

// The buff tab is left out on purpose: buff rows carry a record id as their tag, while these kinds
// serve as tag and page kind at once.
constexpr int kFixedKinds[] = {CWndEventPopup::kAttend,  CWndEventPopup::kExchange,     CWndEventPopup::kDungeon,
                               CWndEventPopup::kSupport, CWndEventPopup::kAttendReturn, CWndEventPopup::kCampaign};

bool IsFixedKind(int tag) {
    for (int kind : kFixedKinds)
        if (kind == tag) return true;
    return false;
}

} // namespace

// ---- the category row ---------------------------------------------------------------------------------

void CEventPopupCategoryPanel::SetInfo(const std::string& title, int recordId) {
    // A record id of 0 marks a fixed row; the popup's ChooseRow then goes by the panel's tag
    // alone.
    m_nRecordId = recordId;
    if (auto* label = Control<CLabelControl>(kTitle)) label->SetString(title);
}

bool CEventPopupCategoryPanel::OnControlEventHandler(CEvent* event) {
    // The button only knows its own frame, so the popup has to search the list for the panel that
    // holds it.
    if (event && event->GetControlId() == kButton)
        if (CWndEventPopup* popup = CWndEventPopup::GetInstance()) popup->ChooseRow(this);
    return true;
}

// ---- the popup ----------------------------------------------------------------------------------------

CWndEventPopup::~CWndEventPopup() {
    // The shared pointer is cleared only if it still names this object, so the end of an older
    // popup cannot drop a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndEventPopup::MakeCustomControl(CPropWndCtrl* record) {
    // The two place records only lend their positions. Initialize reads both points after the base
    // Initialize, and the null result means no control is supplied here.
    if (!record) return nullptr;
    if (record->m_nId == kPagePlace) m_ptPage = GetControlPos(record);
    if (record->m_nId == kTooltipPlace) m_ptTooltip = GetControlPos(record);
    return nullptr;
}

bool CWndEventPopup::Initialize(Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    auto make = [this](const char* name, const plat::core::Vec2& at) {
        // Sub-frames are made by class name, so each name must match a class registered by an
        // install function. A page that could not be made stays null, and GetPage's callers check
        // for that.
        CFrameLayer* page = CreateSubFrame(name, this, at, false);
        if (page) page->setVisible(false);
        return page;
    };
    m_pBuffTab = make("CTabEventPopupBuff", m_ptPage);
    m_pBuffTooltip = make("CWndEventPopupBuffTooltip", m_ptTooltip);
    m_pAttend = make("CWndEventPopupAttendType", m_ptPage);
    m_pExchange = make("CWndEventPopupExchangeType", m_ptPage);
    m_pSupport = make("CWndEventPopupSupport", m_ptPage);
    m_pDungeon = make("CTabEventDungeon", m_ptPage);
    m_pAttendReturn = make("CWndEventPopupAttendType2", m_ptPage);
    m_pCampaign = make("CWndEventPopupCampaignType1", m_ptPage);
    Make();
    auto* list = Control<CListControl>(kList);
    // With no running event the list is empty and the selected tag stays 0, which is none of the
    // page kinds.
    if (list && list->GetListItemCount() > 0) {
        list->Select(0);
        if (Node* first = list->GetItemAt(0)) m_nSelectedTag = first->getTag();
    }
    // The shift is taken from the button's current position, so it may run only once per built
    // window; a second pass would move the button by 90 in total.
    if (CButtonControl* close = GetCloseButton())
        close->setPosition(plat::core::Vec2(close->getPosition().x, close->getPosition().y - 45));
    return built;
}

void CWndEventPopup::Make() {
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    // Clearing first lets Make run again on a live popup without doubling the rows.
    list->ClearList();
    list->MakeScroll();
    auto add = [list](int tag, const std::string& title, int recordId) {
        // The tag given here is what ChooseRow later reads back: the page kind for a fixed row,
        // the record id for a buff category. A row that cannot be allocated or added is left out
        // and the others still follow.
        auto* row = new (std::nothrow) CEventPopupCategoryPanel;
        CPanelControl* panel = row ? list->AddPanelFrameEx(row, tag, false) : nullptr;
        if (!panel) return;
        if (auto* made = dynamic_cast<CEventPopupCategoryPanel*>(panel->GetFrameLayer()))
            made->SetInfo(title, recordId);
    };

    // The order of the add calls is the order of the rows, so moving a block moves its row on
    // screen.
    CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
    if (buffs && buffs->IsContentOpenSupport()) add(kSupport, LocalText("성장 지원 이벤트"), 0);

    CSpecialAttendEvent* attend = CSpecialAttendEvent::GetInstance();
    // The argument false asks only whether the event runs, so the row stays after today's reward
    // has been taken.
    if (attend && attend->IsAttendEvent(false)) add(kAttend, attend->GetEventData().m_strName, 0);

    // One row per category number, carrying the record of the last buff (by id) that falls in it. The
    // player is asked for once: each buff is tested against that viewer.
    const std::optional<CEventBuffMgr::Viewer> viewer = CEventBuffMgr::GetLocalViewer();
    // Without a local viewer there is nobody to test the buffs against, and no buff category gets
    // a row.
    if (buffs && viewer) {
        std::map<int, int> categories; // category number -> record id
        const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
        for (const auto& [id, buff] : buffs->GetEventBuffMap()) {
            // A buff must pass both the viewer test and the level test of its kind; one that fails
            // either does not count towards its category.
            if (!CEventBuffMgr::IsUsableBy(buff, *viewer) || !buffs->UsableEventCheckLevel(buff.m_nKind)) continue;
            const PropEventPopUp* record = table ? table->GetInfo(buff.m_nKind) : nullptr;
            // A later buff overwrites an earlier one. If buffs 5 and 9 fall in category 2 with
            // records 31 and 34, the map ends with 2 -> 34 and the single row carries record 34.
            if (record) categories[record->category] = record->id;
        }
        // The table needs no null check here: the map has entries only if records were found in
        // it. A std::map walks its keys upwards, which gives the rows their order by category
        // number.
        for (const auto& [category, recordId] : categories)
            if (const PropEventPopUp* record = table->GetInfo(recordId))
                add(record->id, record->categoryName, record->id);
    }

    CEventExchange* exchange = CEventExchange::GetInstance();
    if (exchange && exchange->IsEvent()) add(kExchange, exchange->GetEventExchangeData().strName, 0);

    CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
    if (dungeons && dungeons->IsEvent()) add(kDungeon, LocalText("이벤트 던전"), 0);

    const CUser2D* player = CUser2D::GetActiveUser();
    // The running event is not enough for this row; the player must also count as a returning one.
    if (attend && attend->IsAttendReturnEvent(false) && player && player->IsReturnUser())
        add(kAttendReturn, attend->GetReturnEventData().m_strName, 0);

    CCampaignEventManager* campaign = CCampaignEventManager::GetInstance();
    if (campaign && campaign->IsEventOpen()) add(kCampaign, campaign->GetTitle(), 0);

    list->SetHeightInterval(kRowGap);
    list->UpdateList();
}

bool CWndEventPopup::OnControlEventHandler(CEvent* event) {
    // The tooltip is hidden before the event is examined, so a null event or one from another
    // control closes it too.
    OffEventTooltip();
    if (!event || event->GetControlId() != kList) return true;
    ChooseRow(dynamic_cast<CPanelControl*>(event->GetSender()));
    return true;
}

void CWndEventPopup::ChooseRow(const CEventPopupCategoryPanel* row) {
    OffEventTooltip();
    auto* list = Control<CListControl>(kList);
    if (!list || !row) return;
    // Rows are matched by frame pointer, not by tag or title. A touch on the row's button has not
    // gone through the list, so the panel is marked as selected here before its page is shown.
    for (int n = 0; n < list->GetListItemCount(); ++n)
        if (auto* panel = dynamic_cast<CPanelControl*>(list->GetItemAt(n)); panel && panel->GetFrameLayer() == row) {
            list->SelectPanel(panel);
            ChooseRow(panel);
            return;
        }
}

void CWndEventPopup::ChooseRow(CPanelControl* panel) {
    auto* row = panel ? dynamic_cast<CEventPopupCategoryPanel*>(panel->GetFrameLayer()) : nullptr;
    // A null panel, or one holding some other frame, ends here, so callers may pass a failed cast.
    if (!row) return;
    const int tag = panel->getTag();
    // A buff row looks its record up again: the table may have been read anew since the row was made.
    const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
    // The record id decides before the tag does, so a buff row is never taken for a fixed one
    // while its record exists. If the record is gone and the tag is no fixed kind, the touch does
    // nothing.
    const PropEventPopUp* record = row->GetRecordId() != 0 && table ? table->GetInfo(row->GetRecordId()) : nullptr;
    // Declared outside the branch because record may point to it until the call at the end
    // returns. OnList_Listctrl1 must therefore not keep the pointer.
    PropEventPopUp fixed;
    if (!record && IsFixedKind(tag)) {
        fixed.value1 = tag;
        record = &fixed;
    }
    // Touching the selected row again neither hides nor refills its page.
    if (!record || tag == m_nSelectedTag) return;
    // For a buff row the page kind comes from value1 of the record while the tag is the record id.
    // For a fixed row both are the same number, for example 1469 for the exchange.
    OnList_Listctrl1(record->value1, tag, false, record);
}

CFrameLayer* CWndEventPopup::GetPage(int kind) const {
    switch (kind) {
    case kBuffTab: return m_pBuffTab;
    case kAttend: return m_pAttend;
    case kExchange: return m_pExchange;
    case kDungeon: return m_pDungeon;
    case kSupport: return m_pSupport;
    case kAttendReturn: return m_pAttendReturn;
    case kCampaign: return m_pCampaign;
    default: return nullptr;
    }
}

int CWndEventPopup::GetShownPage() const {
    // OnList_Listctrl1 hides all pages before showing one, so the first visible page found is the
    // answer. A new page kind must be added to this list, to the one in OnList_Listctrl1 and to
    // GetPage.
    for (int kind : {kBuffTab, kAttend, kExchange, kDungeon, kSupport, kAttendReturn, kCampaign})
        if (CFrameLayer* page = GetPage(kind); page && page->isVisible()) return kind;
    return 0;
}

void CWndEventPopup::SetEventTooltip(int buffId) {
    auto* tooltip = dynamic_cast<CWndEventPopupBuffTooltip*>(m_pBuffTooltip);
    if (!tooltip) return;
    tooltip->setVisible(true);
    tooltip->SetInfo(buffId);
}

void CWndEventPopup::OffEventTooltip() {
    if (m_pBuffTooltip) m_pBuffTooltip->setVisible(false);
}

void CWndEventPopup::OnList_Listctrl1(int kind, int tag, bool selectRow, const PropEventPopUp* record) {
    // SelectPanel gets the kind, which matches a row's tag only for the fixed categories.
    if (selectRow)
        if (auto* list = Control<CListControl>(kList)) list->SelectPanel(kind);
    // The tag is stored before the page is looked up, so an unknown kind still changes the
    // selection and leaves every page hidden.
    m_nSelectedTag = tag;
    OffEventTooltip();
    for (int each : {kBuffTab, kAttend, kExchange, kDungeon, kSupport, kAttendReturn, kCampaign})
        if (CFrameLayer* page = GetPage(each)) page->setVisible(false);
    CFrameLayer* page = GetPage(kind);
    if (!page) {
        // Kind 0 is accepted silently as a way to show no page; other unknown kinds are logged.
        if (kind != 0) CLogText::LogMobile(plat::core::kWarn, "event popup: no page of kind %d", kind);
        return;
    }
    page->setVisible(true);
    // The casts pick the page's own SetInfo. A null record, as the tooltip hook passes, shows the
    // buff tab without refilling it.
    if (auto* buffs = dynamic_cast<CTabEventPopupBuff*>(page); buffs && record) buffs->SetInfo(*record);
    if (auto* campaign = dynamic_cast<CWndEventPopupCampaignType1*>(page)) campaign->SetInfo();
    // This also serves the returning-player page, which derives from this class and chooses its
    // data through IsReturnEvent.
    if (auto* attend = dynamic_cast<CWndEventPopupAttendType*>(page)) attend->SetInfo();
    if (auto* exchange = dynamic_cast<CWndEventPopupExchangeType*>(page)) exchange->SetInfo();
    if (auto* support = dynamic_cast<CWndEventPopupSupport*>(page)) support->SetInfo();
    if (auto* dungeons = dynamic_cast<CTabEventDungeon*>(page)) dungeons->SetInfo();
}

// ---- Installed by the floor list.
void InstallWndEventPopup() {
    // The tooltip's event tickets: whether an event dungeon runs, and the popup opened on their page.
    {
        // The hooks capture nothing and look up the manager or popup at each call, so they can be
        // set before any popup exists.
        CItemWindowHooks& hooks = CItemWindowHooks::Get();
        hooks.pfnEventDungeon = [] {
            CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
            return dungeons && dungeons->IsEvent();
        };
        hooks.pfnOpenEventPage = [](int kind) {
            // The frame must be opened first, as GetInstance may have no popup to give before
            // that; the null check covers a failed opening.
            OPEN_UIFRAME("CWndEventPopup");
            if (CWndEventPopup* popup = CWndEventPopup::GetInstance())
                popup->OnList_Listctrl1(kind, kind, true, nullptr);
        };
    }
    INSTALL_FRAME_WINDOW(CWndEventPopup, CWndEventPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CEventPopupCategoryPanel, CEventPopupCategoryPanel::kRegisteredId);
}
