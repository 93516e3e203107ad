/*
 * Shows the player's settled auction sales one server page at a time. The page asks for page 1
 * when it is built, and the previous and next buttons only send another request. The displayed
 * page changes when the answer is fed in: the list is cleared, a row is added per sale,
 * OnListUpdate stores the page number and SetLimitPage draws the label and buttons. SetLimitPage
 * reads the number OnListUpdate stored, so it has to come last.
 */
#include "shop/TabAuctionCalculate.h"

#include <cstdio>

#include "controls/ListControl.h"
#include "core/LocalTime.h"
#include "data/LocalText.h"
#include "item/Item.h"
#include "shop/AuctionRows.h"
#include "shop/NetMsgAuction.h"
#include "ui/Event.h"

FRAME_INSTANCE_IMPLEMENT(CPanelAuctionCalculateList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabAuctionCalculate, CFrameLayer)

using namespace auctionrows;

// ---- a settled sale ------------------------------------------------------------------------------------

CPanelAuctionCalculateList* CPanelAuctionCalculateList::create() {
    // Gives null instead of throwing when memory runs out; OnListAdd checks for it.
    return new (std::nothrow) CPanelAuctionCalculateList;
}

CPanelAuctionCalculateList::~CPanelAuctionCalculateList() {
    // Many rows can exist while the instance pointer names one, so a dying row clears it only if
    // it is the one named.
    if (m_pInstance == this) ClearInstance();
}

std::string CPanelAuctionCalculateList::DateText(unsigned long long date) {
    // The upper half of the value is dropped: 0x10000003C is read as 60 seconds.
    const tm t = local_t(static_cast<long>(static_cast<uint32_t>(date)));
    char text[64];
    // tm counts years from 1900 and months from 0, so 124 and 0 print as 2024 and 1.
    std::snprintf(text, sizeof(text), "%d년 %d월 %d일 %d시 %d분", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min);
    return LocalText(text);
}

void CPanelAuctionCalculateList::SetListItem(CItem* item, int first, int second, unsigned long long date) {
    if (!item) return;
    // Both currencies' controls are hidden first, so that just the pair of the current auction
    // currency is left showing.
    for (int id : {kGoldSecond, kGoldFirst, kRubySecond, kRubyFirst}) ShowControl(id, false);
    const bool gold = AuctionInGold();
    const int secondId = gold ? kGoldSecond : kRubySecond;
    const int firstId = gold ? kGoldFirst : kRubyFirst;
    ShowControl(secondId, true);
    ShowControl(firstId, true);
    ShowAmount(this, secondId, static_cast<unsigned long long>(static_cast<long long>(second)));
    ShowAmount(this, firstId, static_cast<unsigned long long>(static_cast<long long>(first)));
    ShowItem(this, kSlot, item, -1, true);
    SetLabel(this, kName, item->GetName(true));
    ShowCount(this, kCount, item);
    SetLabel(this, kDate, DateText(date));
}

// ---- the page ------------------------------------------------------------------------------------------

CTabAuctionCalculate::~CTabAuctionCalculate() {
    if (m_pInstance == this) ClearInstance();
}

bool CTabAuctionCalculate::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The list is stored before the request goes out, because the callbacks that fill the page do
    // nothing without it.
    m_pList = Control<CListControl>(kList);
    CNetMsgAuction::GetInstance()->SendAuctionSellList(1);
    return built;
}

bool CTabAuctionCalculate::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabAuctionCalculate> kTaps[] = {
        {kPrev, &CTabAuctionCalculate::OnButton_Button1},
        {kNext, &CTabAuctionCalculate::OnButton_Button2},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CTabAuctionCalculate::OnButton_Button1(CEvent*) {
    // On page 1 this gives 0 and nothing is sent. m_nCurrentPage stays as it is until
    // OnListUpdate.
    const int page = m_nCurrentPage - 1;
    if (page > 0) CNetMsgAuction::GetInstance()->SendAuctionSellList(page);
}

void CTabAuctionCalculate::OnButton_Button2(CEvent*) {
    const int page = m_nCurrentPage + 1;
    // On page 3 of 3 the next page is 4 and nothing is sent. Before the first answer both numbers
    // are 0, so the button does nothing then either.
    if (m_nLastPage >= page) CNetMsgAuction::GetInstance()->SendAuctionSellList(page);
}

void CTabAuctionCalculate::OnListInit() {
    if (!m_pList) return;
    m_pList->ClearList();
    m_pList->MakeScroll();
}

void CTabAuctionCalculate::OnListAdd(CItem* item, int first, int second, unsigned long long date) {
    if (!m_pList || !item) return;
    CPanelAuctionCalculateList* row = CPanelAuctionCalculateList::create();
    // The row joins the list before it is filled, since SetListItem writes into the row's controls
    // by id.
    if (!row || !m_pList->AddPanelFrameEx(row, 1004, false)) return;
    row->SetListItem(item, first, second, date);
}

void CTabAuctionCalculate::OnListUpdate(int page) {
    if (m_pList) m_pList->UpdateList();
    m_nCurrentPage = page;
}

void CTabAuctionCalculate::SetLimitPage(int lastPage) {
    m_nLastPage = lastPage;
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", m_nCurrentPage, m_nLastPage);
    SetLabel(this, kPageLabel, text);
    // Page 1 of 3 shows only the next button, 3 of 3 only the previous one, and 1 of 1 neither.
    ShowControl(kPrev, m_nCurrentPage > 1);
    ShowControl(kNext, m_nCurrentPage < m_nLastPage);
}

int CTabAuctionCalculate::GetRowCount() const {
    return m_pList ? m_pList->GetListItemCount() : 0;
}

// ---- Installed by the floor list.
void InstallTabAuctionCalculate() {
    INSTALL_RTTI_CLASS(CPanelAuctionCalculateList);
    INSTALL_RTTI_CLASS(CTabAuctionCalculate);
}
