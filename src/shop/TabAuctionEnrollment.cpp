/*
 * Lets the player put bag items up for auction and cancel own listings. The page holds the
 * equipment tab in its auction view beside a list with one row per listing; the registration
 * window turns a typed count and price into a request. The listing id ties a row to its cancel
 * question, to the cancel request and to ClearItem, which removes the row. A refill runs
 * ClearList, then MakeItemList per listing, then EndList with the used slot count. The window and
 * the rows work on their own copies of the item.
 */
#include "shop/TabAuctionEnrollment.h"

#include <cstdio>
#include <cstdlib>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/ItemWindowHooks.h"
#include "maps/ValueControls.h"
#include "shop/AuctionRows.h"
#include "shop/NetMsgAuction.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"

FRAME_INSTANCE_IMPLEMENT(CWndAuctionRegUnit, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelAuctionList2, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabAuctionEnrollment2, CFrameLayer)

using namespace auctionrows;

namespace {

// The auction's highest price, sign-extended as the price is compared.
uint64_t PriceMax() {
    // With no player record the maximum is 0, so CheckRegValue refuses every price. A maximum of
    // -1 becomes the largest uint64_t, which no price exceeds.
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    return static_cast<uint64_t>(static_cast<int64_t>(info ? info->GetAuctionSellPriceMax() : 0));
}

void KeyedOkBox(const char* key) {
    if (CWndAlert* box = CWndAlert::OpenWindow(LocalText(key), 1, nullptr)) box->SetKey("CWndAuctionRegUnit");
}

} // namespace

// ---- the registration window ---------------------------------------------------------------------------

CWndAuctionRegUnit::~CWndAuctionRegUnit() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndAuctionRegUnit::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // These match what the edits show at the start, so registering before anything is typed finds
    // a count of 1 and a price of 0, which is refused.
    m_nCount = 1;
    m_nPrice = 0;
    auto* count = Control<CEditControl>(kCountEdit);
    auto* price = Control<CEditControl>(kPriceEdit);
    if (count) {
        count->SetString("1");
        count->SetEditType(3, 0);
        // The "1" shown is a default: the first key typed replaces it instead of making "15".
        count->m_bClearOnBegin = true;
    }
    if (price) {
        price->SetString("");
        price->SetEditType(3, 0);
        // Nine digits, at most 999999999, stay within int, which both atoi and the cast in the
        // request need.
        price->SetMaxLength(9);
    }
    // Both currencies' controls are hidden first, then those of the current auction currency are
    // shown again.
    for (int id : {1278, 1279, 1080, 1076, 1529, 1548, 1409, 1540}) ShowControl(id, false);
    if (AuctionInGold()) {
        for (int id : {1278, 1279, 1548}) ShowControl(id, true);
        ShowAmount(this, kGoldUnit, 0);
    } else {
        for (int id : {1080, 1076, 1529, 1409, 1540}) ShowControl(id, true);
        ShowAmount(this, kRubyUnit, 0);
    }
    CNetMsgAuction::GetInstance()->SendAuctionMyList();
    return built;
}

void CWndAuctionRegUnit::MakeIcon(CItem* item) {
    if (!item) return;
    // The count limit and the id sent later come from this copy, so they reflect the item as it
    // was at this call.
    m_item.Copy(item);
    ShowItem(this, kSlot, &m_item, -1, false);
    SetLabel(this, kName, m_item.GetName(true));
    ShowAmount(this, AuctionInGold() ? kGoldMarket : kRubyMarket, 0);
}

void CWndAuctionRegUnit::UnitPrice(uint64_t price, uint64_t count, uint64_t& whole, double& fraction) {
    // A price of 100 for 8 pieces gives 12.5, split into whole 12 and fraction 0.5. A count of 0
    // is taken as 1 to avoid dividing by it.
    const double unit = static_cast<double>(price) / static_cast<double>(count ? count : 1);
    whole = static_cast<uint64_t>(unit);
    // The whole part passes through 32 bits here, which is enough for the nine digits the price
    // edit takes.
    fraction = unit - static_cast<double>(static_cast<uint32_t>(unit));
}

void CWndAuctionRegUnit::ShowUnit(int goldId, int rubyId) {
    auto* control = Control<CGoldControl>(AuctionInGold() ? goldId : rubyId);
    if (!control) return;
    uint64_t whole = 0;
    double fraction = 0;
    UnitPrice(m_nPrice, m_nCount, whole, fraction);
    // The fraction is handed over only when there is one: 100 for 4 pieces goes out as plain 25.
    if (fraction > 0)
        control->SetGold(whole, fraction);
    else
        control->SetGold(whole);
}

void CWndAuctionRegUnit::SetPriceInfo(float, float, float, int) {
    ShowUnit(kGoldMarket, kRubyMarket);
}

bool CWndAuctionRegUnit::CheckRegValue() const {
    // Accepts 1 up to and including the maximum; 0 also stands for a price that was never
    // confirmed.
    return m_nPrice != 0 && m_nPrice <= PriceMax();
}

std::string CWndAuctionRegUnit::EditText(int id) const {
    // A missing edit reads as empty text, which atoi turns into 0.
    auto* edit = Control<CEditControl>(id);
    return edit ? edit->GetString() : std::string();
}

bool CWndAuctionRegUnit::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndAuctionRegUnit> kTaps[] = {
        {kRegister, &CWndAuctionRegUnit::OnButton_Button1},
        {kClose, &CWndAuctionRegUnit::Delete},
        {kCountEdit, &CWndAuctionRegUnit::OnEdit_Edit1},
        {kPriceEdit, &CWndAuctionRegUnit::OnEdit_Edit2},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndAuctionRegUnit::OnEdit_Edit1(CEvent* event) {
    auto* edit = Control<CEditControl>(kCountEdit);
    // The end of editing corrects both the number and the text. With 30 pieces held, typing 50
    // stores 30 and writes "30" back into the edit. A negative entry becomes a huge unsigned
    // number and drops to the held count in the same way.
    if (event->GetEventValue() == kEditEnded) {
        m_nCount = static_cast<uint64_t>(static_cast<int64_t>(std::atoi(EditText(kCountEdit).c_str())));
        const uint64_t have = static_cast<uint64_t>(static_cast<int64_t>(m_item.GetItemNum()));
        if (have < m_nCount) {
            m_nCount = have;
            if (edit) edit->SetString(std::to_string(m_item.GetItemNum()));
        }
        // Catches a typed 0, an empty or non-numeric edit, and a held count of 0.
        if (m_nCount == 0) {
            if (edit) edit->SetString("1");
            m_nCount = 1;
        }
    } else if (event->GetEventValue() == kEditConfirmed) {
        // The text is read again without a check against the held count; this relies on the end of
        // editing having already written the corrected number into the edit.
        m_nCount = static_cast<uint64_t>(static_cast<int64_t>(std::atoi(EditText(kCountEdit).c_str())));
        if (m_nCount == 0) m_nCount = 1; // the end of editing came first; never a division by 0
        ShowUnit(kGoldUnit, kRubyUnit);
    }
}

void CWndAuctionRegUnit::OnEdit_Edit2(CEvent* event) {
    if (event->GetEventValue() != kEditConfirmed) return;
    // The price is taken over only on confirmation, so until then m_nPrice keeps its earlier
    // value. With a maximum of 1000000, typing 2000000 stores 1000000.
    m_nPrice = static_cast<uint64_t>(static_cast<int64_t>(std::atoi(EditText(kPriceEdit).c_str())));
    if (PriceMax() < m_nPrice) m_nPrice = PriceMax();
    ShowUnit(kGoldUnit, kRubyUnit);
}

void CWndAuctionRegUnit::OnButton_Button1(CEvent*) {
    // The ruby minimum is tested before the general range, so an empty ruby price gets this
    // message and not the one below. 9 rubies are refused and 10 pass; in gold the lowest price is
    // 1.
    if (!AuctionInGold() && m_nPrice <= 9) {
        KeyedOkBox("최소 10 루비부터 등록가능합니다.");
        return;
    }
    if (!CheckRegValue()) {
        KeyedOkBox("입력한 수치가 잘못 되었습니다.");
        return;
    }
    CNetMsgAuction::GetInstance()->SendAuctionRegUnit(m_item.GetId(), static_cast<short>(m_nCount),
                                                      static_cast<int>(m_nPrice));
    // The window closes as soon as the request is sent, without waiting for the answer.
    Delete();
}

// ---- an own listing ------------------------------------------------------------------------------------

CPanelAuctionList2* CPanelAuctionList2::create() {
    return new (std::nothrow) CPanelAuctionList2;
}

CPanelAuctionList2::~CPanelAuctionList2() {
    // An open cancel question goes away with its row. The key holds the listing id, so the
    // questions of other rows stay open.
    CloseAlertKeyed(AlertKey());
    if (m_pInstance == this) ClearInstance();
}

std::string CPanelAuctionList2::AlertKey() const {
    // Listing 42 gives "CPanelAuctionList2_42". The prefix takes 19 characters and a long long at
    // most 20, so with the end mark 40 of the 48 bytes are used.
    char key[48];
    std::snprintf(key, sizeof(key), "CPanelAuctionList2_%lld", m_nListingId);
    return key;
}

bool CPanelAuctionList2::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ShowControl(kCount, false);
    return built;
}

void CPanelAuctionList2::MakeIcon(long long listingId, int price, CItem* item, unsigned long long endTime,
                                  bool registered) {
    // Without an item the row keeps its listing id and price unchanged too, not just its labels.
    if (!item) return;
    m_nListingId = listingId;
    m_nPrice = price;
    m_item.Copy(item);
    // Both amounts are hidden before one is shown, so a row filled again never shows two
    // currencies.
    ShowControl(kGold, false);
    ShowControl(kRubies, false);
    const int shown = AuctionInGold() ? kGold : kRubies;
    ShowControl(shown, true);
    ShowAmount(this, shown, static_cast<unsigned long long>(static_cast<long long>(price)));
    ShowItem(this, kSlot, &m_item, -1, !Stacks(&m_item));
    SetLabel(this, kName, m_item.GetName(true));
    // A listing not yet registered shows the waiting text, and its endTime is not read.
    SetLabel(this, kTime,
             registered ? CScript::TimeToStringDetail(RemainingSeconds(endTime)) : LocalText("등록 대기중"));
}

bool CPanelAuctionList2::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kCancel) OnButton_Button1(event);
    return true;
}

void CPanelAuctionList2::OnButton_Button1(CEvent*) {
    // The answer names the listing: the row may be gone by then.
    const long long id = m_nListingId;
    // Only the id is captured, not the row. Answering yes sends the cancel request and leaves the
    // row in place; ClearItem is what removes it.
    CWndAlert* box = CWndAlert::OpenWindow(LocalText("해당 아이템을 취소하시겠습니까?"), 3, [id](CEvent* event) {
        if (event && event->GetControlId() == CNetMsgAuction::kYes)
            CNetMsgAuction::GetInstance()->SendAuctionMyCancel(id);
    });
    // The same key is what the destructor uses to close the box.
    if (box) box->SetKey(AlertKey());
}

void CPanelAuctionList2::OnAuctionCancelPopUp(CEvent* event) {
    if (event && event->GetControlId() == CNetMsgAuction::kYes)
        CNetMsgAuction::GetInstance()->SendAuctionMyCancel(m_nListingId);
}

// ---- the registration page -----------------------------------------------------------------------------

CTabAuctionEnrollment2::~CTabAuctionEnrollment2() {
    // A page destroyed after another has taken over the instance pointer leaves that pointer
    // alone.
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CTabAuctionEnrollment2::MakeCustomControl(CPropWndCtrl* record) {
    // Only the layout position is remembered and no control is made for it. Initialize places the
    // equipment tab there, so this record must have been handled by then.
    if (record && record->m_nId == kEquipPlace) m_vEquipPlace = GetControlPos(record);
    return nullptr;
}

bool CTabAuctionEnrollment2::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pList = Control<CListControl>(kList);
    // If the equipment tab can't be created, or is of another class, the page still works with the
    // list alone.
    if (auto* equip =
            dynamic_cast<CTabCharacterEquip*>(CFrameLayer::CreateSubFrame("CTabCharacterEquip", this, true))) {
        equip->setPosition(m_vEquipPlace);
        equip->SetAuctionView();
        equip->SetInventoryAuction();
    }
    return built;
}

bool CTabAuctionEnrollment2::OnControlEventHandler(CEvent* event) {
    // Taps inside the list arrive as one list event for kList, with the touched control in
    // pSubControl. A new event carrying that control's tag as its id is passed to the row, so a
    // tap on a control tagged kCancel opens the cancel question. The event lives on the stack and
    // is valid only during the call.
    auto* touched = dynamic_cast<CEventListControl*>(event);
    if (!touched || event->GetControlId() != kList || !touched->pSubControl) return true;
    // A press on a row's own button is the row's.
    auto* panel = dynamic_cast<CPanelControl*>(touched->GetSender());
    if (auto* row = panel ? dynamic_cast<CPanelAuctionList2*>(panel->GetFrameLayer()) : nullptr) {
        CEvent press(touched->pSubControl->getTag(), touched->pSubControl, 0);
        row->OnControlEventHandler(&press);
    }
    return true;
}

void CTabAuctionEnrollment2::UpdateItemRegCount() {
    // The total is the fixed kSaleSlots, while the used count must be up to date before this call.
    // The equipment tab is refreshed along with the label, so both follow each change of the
    // listings.
    m_nSlotCount = kSaleSlots;
    SetLabel(this, kSlotsLabel, LocalText("판매등록 : %d/%d", m_nUsedSlots, m_nSlotCount));
    if (CTabCharacterEquip* equip = CTabCharacterEquip::GetInstance()) equip->SetInventoryAuction();
}

void CTabAuctionEnrollment2::MakeItemList(long long listingId, int price, CItem* item, unsigned long long endTime,
                                          bool registered) {
    if (!m_pList || !item) return;
    CPanelAuctionList2* row = CPanelAuctionList2::create();
    // As the row's controls are filled by id, MakeIcon comes after the row has joined the list.
    // The used slot count is not touched here; EndList sets it for the whole list.
    if (!row || !m_pList->AddPanelFrameEx(row, 1004, false)) return;
    row->MakeIcon(listingId, price, item, endTime, registered);
}

int CTabAuctionEnrollment2::GetRowCount() const {
    return m_pList ? m_pList->GetListItemCount() : 0;
}

void CTabAuctionEnrollment2::ClearItem(long long listingId) {
    if (m_pList) {
        for (int i = 0; i < m_pList->GetListItemCount(); ++i) {
            auto* panel = dynamic_cast<CPanelControl*>(m_pList->GetItemAt(i));
            auto* row = panel ? dynamic_cast<CPanelAuctionList2*>(panel->GetFrameLayer()) : nullptr;
            // Entries that are not listing rows, or belong to another listing, are passed over.
            if (!row || row->GetListingId() != listingId) continue;
            m_pList->Delete(i);
            // The count never drops below 0, even if the rows and the last reported count
            // disagree.
            if (m_nUsedSlots > 0) --m_nUsedSlots;
            // Stopping here matters, since the deletion changes the list being walked and the row
            // pointer must not be used again.
            break;
        }
        m_pList->UpdateList();
    }
    // Runs even when no row matched, so the label and the equipment tab are redrawn in either
    // case.
    UpdateItemRegCount();
}

void CTabAuctionEnrollment2::ClearList() {
    // m_nUsedSlots and its label keep their old values until EndList.
    if (!m_pList) return;
    m_pList->ClearList();
    m_pList->MakeScroll();
    m_pList->UpdateList();
}

void CTabAuctionEnrollment2::EndList(int used) {
    if (m_pList) m_pList->UpdateList();
    // The count is stored before UpdateItemRegCount, which prints it: 3 used slots show as 3
    // before the slash.
    m_nUsedSlots = used;
    UpdateItemRegCount();
}

// ---- Installed by the floor list.
void InstallTabAuctionEnrollment() {
    // The equipment tab the registration page holds keeps the auction view through item changes.
    CItemWindowHooks::Get().pfnAuctionEnrolTab = []() -> CFrameLayer* { return CTabAuctionEnrollment2::GetInstance(); };
    INSTALL_RTTI_CLASS(CWndAuctionRegUnit);
    INSTALL_RTTI_CLASS(CPanelAuctionList2);
    INSTALL_RTTI_CLASS(CTabAuctionEnrollment2);
}
