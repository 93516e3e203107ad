/*
 * Runs the buying side of the auction window: it turns category, search, sort, filter and page
 * input into list requests and shows the sales that come back. A request is recorded through
 * SetRequest or SetSearch, and paging, sorting and filtering repeat it with changed values.
 * m_bNameSearch decides whether the name search or the category request is the one repeated. An
 * answer passes through BeginList, MakeItemList for a sale and EndList, in that order; the sale
 * rows themselves are built later, when they come into view. A press on a row's buy button opens a
 * question, and a yes sends the purchase request with the listing id.
 */
#include "shop/TabAuctionPurchase.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "features/NameRule.h"
#include "features/PropAuction.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/ValueControls.h"
#include "platform/input/edit_box.h"
#include "platform/scene/menu_item.h"
#include "shell/Config.h"
#include "shop/AuctionRows.h"
#include "shop/NetMsgAuction.h"
#include "ui/CheckControl.h"
#include "ui/ComboControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"

FRAME_INSTANCE_IMPLEMENT(CPanelAuctionBaseCategory, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelAuctionSubCategory, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelAuctionPurchase, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabAuctionPurchase, CFrameLayer)

using namespace auctionrows;

// ---- category rows -------------------------------------------------------------------------------------

CPanelAuctionBaseCategory* CPanelAuctionBaseCategory::create() {
    // Gives null instead of throwing when memory runs out, so MakeTreeList tests the result before
    // using it.
    return new (std::nothrow) CPanelAuctionBaseCategory;
}

CPanelAuctionBaseCategory::~CPanelAuctionBaseCategory() {
    // Many rows of this class live at once, while m_pInstance names one of them. Without the test,
    // destroying one row would unregister another.
    if (m_pInstance == this) ClearInstance();
}

void CPanelAuctionBaseCategory::SetCategory(const std::string& text) {
    SetLabel(this, 1371, text);
}

CPanelAuctionSubCategory* CPanelAuctionSubCategory::create() {
    return new (std::nothrow) CPanelAuctionSubCategory;
}

CPanelAuctionSubCategory::~CPanelAuctionSubCategory() {
    if (m_pInstance == this) ClearInstance();
}

void CPanelAuctionSubCategory::SetCategory(const std::string& text) {
    SetLabel(this, 1371, text);
}

// ---- a sale row ----------------------------------------------------------------------------------------

CPanelAuctionPurchase* CPanelAuctionPurchase::create() {
    return new (std::nothrow) CPanelAuctionPurchase;
}

CPanelAuctionPurchase::~CPanelAuctionPurchase() {
    // The question is found by its key, which is made from m_nListingId, so this has to run while
    // that member still holds the id the question was opened with.
    CloseAlertKeyed(AlertKey());
    if (m_pInstance == this) ClearInstance();
}

std::string CPanelAuctionPurchase::AlertKey() const {
    // The prefix takes 22 characters and a long long at most 20 with its sign, so with the closing
    // zero 43 of the 48 bytes are needed at worst.
    char key[48];
    std::snprintf(key, sizeof(key), "CPanelAuctionPurchase_%lld", m_nListingId);
    return key;
}

// For 100 and 8 pieces the unit is 12.5, giving whole 12 and fraction 0.5; for 1000 and 8 it is
// 125 with fraction 0. The fraction is not rounded here: 1000 for 3 gives 333 and 0.333..., and
// the control that shows it has to shorten it.
void CPanelAuctionPurchase::PricePerPiece(int price, int count, unsigned long long& whole, double& fraction) {
    // Going through unsigned first stops the sign from spreading into the upper 32 bits: -1
    // becomes 4294967295, not the largest 64-bit number.
    whole = static_cast<unsigned long long>(static_cast<unsigned>(price));
    fraction = 0;
    // Also catches a count of 0 or less, which keeps the division below from ever seeing a zero.
    if (count <= 1) return;
    const double unit = static_cast<double>(price) / count;
    whole = static_cast<unsigned long long>(std::floor(std::floor(unit * 100) / 100));
    fraction = unit - std::floor(unit);
}

void CPanelAuctionPurchase::MakeIcon(long long listingId, int price, CItem* item, unsigned long long endTime) {
    // Without an item the row stays exactly as it was, including its old listing id.
    if (!item) return;
    m_nListingId = listingId;
    m_nPrice = price;
    // The tooltip and the labels work from this copy, so the row does not depend on how long the
    // caller's item lives.
    m_item.Copy(item);
    m_strItemName = item->GetName(true);
    // The layout holds amount controls for both currencies. All four are hidden first, so a row
    // filled a second time cannot go on showing the other currency's pair.
    for (int id : {kGoldTotal, kGoldPiece, kRubyPiece, kRubyTotal}) ShowNode(this, id, false);
    const bool rubies = !AuctionInGold();
    const int total = rubies ? kRubyTotal : kGoldTotal;
    const int piece = rubies ? kRubyPiece : kGoldPiece;
    ShowNode(this, total, true);
    ShowNode(this, piece, true);
    ShowAmount(this, total, static_cast<unsigned long long>(static_cast<unsigned>(price)));
    unsigned long long whole = 0;
    double fraction = 0;
    PricePerPiece(price, m_item.GetItemNum(), whole, fraction);
    if (auto* control = Control<CGoldControl>(piece)) {
        // An even price goes through the one-argument form, so 1000 for 8 pieces is set as plain
        // 125.
        if (fraction > 0)
            control->SetGold(whole, fraction);
        else
            control->SetGold(whole);
    }
    ShowItem(this, kSlot, &m_item, 24, true);
    SetLabel(this, kName, m_strItemName);
    ShowCount(this, kCount, &m_item);
    SetLabel(this, kBuy, LocalText("구입"));
    // The text is worked out once from the end time and is not refreshed by this row; it shows
    // what was left when the row was filled.
    SetLabel(this, kTime, CScript::TimeToStringDetail(RemainingSeconds(endTime)));
}

bool CPanelAuctionPurchase::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    OnButtonClick(event->GetSender(), event->GetControlId());
    return true;
}

// Reached on two ways: from the row's own control events, and from the page's OnList_Listctrl1,
// which forwards a press on a control inside the row. Ids other than the buy button are ignored.
void CPanelAuctionPurchase::OnButtonClick(plat::core::Ref*, int id) {
    if (id == kBuy) OnBnClickedButton1();
}

// Nothing is sent from here. The question shows the total price, not the price per piece, and the
// request goes out only when the answer is yes.
void CPanelAuctionPurchase::OnBnClickedButton1() {
    char priceLine[64];
    std::snprintf(priceLine, sizeof(priceLine), "가격 : %s",
                  NumToCommaString(static_cast<unsigned long long>(static_cast<unsigned>(m_nPrice))).c_str());
    const std::string text = LocalText("아이템명 : ") + m_strItemName + "\n" + LocalText(priceLine) +
                             LocalText(AuctionInGold() ? "골드" : "루비") + "\n" +
                             LocalText("해당 아이템을 구매하시겠습니까?");
    // The answer finds the sale by its id: the row may be gone by then.
    const long long id = m_nListingId;
    CWndAlert* box = CWndAlert::OpenWindow(text, 3, [id](CEvent* event) {
        if (event && event->GetControlId() == CNetMsgAuction::kYes)
            CNetMsgAuction::GetInstance()->SendAuctionBuyBefore(id);
    });
    // The key ties the question to this listing, which is how the destructor can close it.
    if (box) box->SetKey(AlertKey());
}

// Takes the id from the row at the time of the answer, unlike the callback above, which carries
// its own copy. It therefore needs a living row that still shows the same listing.
void CPanelAuctionPurchase::OnAuctionBuyPopUp(CEvent* event) {
    if (event && event->GetControlId() == CNetMsgAuction::kYes)
        CNetMsgAuction::GetInstance()->SendAuctionBuyBefore(m_nListingId);
}

// ---- the page ------------------------------------------------------------------------------------------

CTabAuctionPurchase::~CTabAuctionPurchase() {
    if (m_pInstance == this) ClearInstance();
}

// Looked up afresh on each call and null when the layout has no such control, so callers test it.
CListControl* CTabAuctionPurchase::Tree() const {
    return Control<CListControl>(kTree);
}

bool CTabAuctionPurchase::Initialize(plat::scene::Node* parent, unsigned long value) {
    // The result is kept and returned at the end; the steps below run either way and test the
    // controls they look up.
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pSales = Control<CListControl>(kSales);
    if (CListControl* tree = Tree()) tree->SetHeightInterval(6.0f);
    ShowNode(this, 1549, false);
    ShowNode(this, 1550, false);
    if (auto* edit = Control<CEditControl>(kEdit)) {
        edit->SetString("");
        if (CLabel* label = edit->GetMirrorLabel()) label->setFontSize(15);
        if (plat::input::EditBox* box = edit->GetEditBox()) box->setFontSize(15);
    }
    // The node tree must exist before MakeTreeList, which makes its first-level rows from the
    // children of m_pTreeRoot.
    MakeTreeNode();
    MakeTreeList();
    // No answer has arrived yet, and a page count of 0 hides the page label and both page buttons.
    UpdatePageBtn(0);
    MakeComboBoxGrade();
    UpdateCash();
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // Type 1 means sales are priced in gold, so the balance gets the gold icon and caption.
    // UpdateCash makes the same distinction for the amount.
    if (info && info->GetAuctionSellPriceType() == 1) {
        if (auto* balance = Control<CGoldControl>(kBalance)) balance->ChangeImage("ui_npc_shop_gold_icon.png");
        SetLabel(this, kBalanceCaption, LocalText("보유골드 :"));
    }
    return built;
}

void CTabAuctionPurchase::MakeComboBoxGrade() {
    // The placeholder only lends its position and size to the combo and is hidden. Without it the
    // combo sits at 0,0 with a size of 120 by 30.
    plat::scene::Node* place = GetNodeAt(kGradePlace);
    if (place) place->setVisible(false);
    // Removing the former combo first lets this be called again without leaving two on the page.
    if (m_pGradeCombo) m_pGradeCombo->removeFromParentAndCleanup(true);
    m_pGradeCombo = nullptr;
    const plat::core::Vec2 at = place ? place->getPosition() : plat::core::Vec2(0, 0);
    const plat::core::Size size = place ? place->getContentSize() : plat::core::Size(120, 30);
    m_pGradeCombo = CFactoryControl::MakeComboControl(this, "", "ui_backback_01.png", at, kGrade, size, nullptr,
                                                      plat::core::Vec2(0, 0), 1);
    if (!m_pGradeCombo) return;
    addChild(m_pGradeCombo);
    // The number in an entry comes back as the event's control id and becomes m_nGradeFilter
    // unchanged: 0 for all grades, otherwise 2 to 6. A new entry must therefore use the number the
    // list request expects.
    std::vector<CComboBoxInfo> entries = {{0, LocalText("전체 등급")}};
    for (int grade = 2; grade <= 6; ++grade) entries.push_back({grade, CScript::GetItemGrade(grade)});
    m_pGradeCombo->SetComboTextEx(entries);
    m_pGradeCombo->SetDropType(-1);
    m_pGradeCombo->SetFontSize(20);
    m_pGradeCombo->SetComboListEx();
    m_pGradeCombo->GrowTouchRectWithRect(static_cast<int>(size.width - 30), 15, 10, 15);
    m_pGradeCombo->SetEventTarget([this](CEvent* event) { OnComboBoxLinstner(event); });
    m_pGradeCombo->SetSelectWithIndexEx(0);
}

bool CTabAuctionPurchase::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    if (id == kTree) {
        auto* row = dynamic_cast<CPanelControl*>(event->GetSender());
        // Both levels share one list and are told apart by tag: 30012 is the second-level row with
        // id 12, while 12 is a first-level row. This needs first-level tags to stay at or below
        // 30000 and second-level ids to be above 0. A sender that is no panel arrives as null in
        // OnClickPanel, which ignores it.
        if (row && row->getTag() > kSubTag)
            OnClickChildPanel(row);
        else
            OnClickPanel(row);
        return true;
    }
    switch (id) {
    case kSearch: OnBnClickedButton1(); break;
    case kSortPrice: OnSortItemPrice(); break;
    case kSortPiece: OnSortItemPricePiece(); break;
    case kPrev: OnBnClickedButton3(); break;
    case kNext: OnBnClickedButton4(); break;
    case kSortCount: OnSortItemNum(); break;
    case kCheck: OnCheck_Check1(); break;
    case kSales: OnList_Listctrl1(event); break;
    default: break;
    }
    return true;
}

void CTabAuctionPurchase::OnCommand(plat::core::Ref* sender) {
    CFrameLayer::OnCommand(sender);
    // A press on anything but the combo's own button closes an open popup. A press on that button
    // must not, or the list would vanish as it opens; if the list is showing, it is registered as
    // the current popup instead.
    const bool comboButton = m_pGradeCombo && sender == static_cast<plat::core::Ref*>(m_pGradeCombo->GetComboBtn());
    if (!comboButton)
        CFrameLayer::ClosePopupMenu();
    else if (m_pGradeCombo->IsVisibleComboList())
        ApplyPopupMenu(0);
}

void CTabAuctionPurchase::OnClosePopupMenu() {
    if (m_pGradeCombo) m_pGradeCombo->CloseComboList();
}

void CTabAuctionPurchase::SelectTab(int index) {
    if (CListControl* tree = Tree()) tree->Select(index);
}

void CTabAuctionPurchase::OnBnClickedButton1() {
    SendItemNameList(1);
}

void CTabAuctionPurchase::SendItemNameList(int page) {
    auto* edit = Control<CEditControl>(kEdit);
    const std::string text = edit ? edit->GetString() : std::string();
    CConfig* config = CConfig::GetInstance();
    // Shorter names are refused before anything is sent, so the sales on display and m_bNameSearch
    // stay as they are. The length comes from GetNameLength for the configured language, not from
    // the byte count.
    if (GetNameLength(text, config ? config->m_nLanguage : 0) < 2) {
        CWndAlert::OpenWindow(LocalText("아이템명을 2자 이상 입력해 주세요"), 1, nullptr);
        return;
    }
    // A page number only has meaning for the name it was counted for. If the text was edited after
    // a search and Next asks for page 4, the new name starts at page 1 instead.
    if (text != m_strSearchName) page = 1;
    CNetMsgAuction::GetInstance()->SendAuctionNameList(text, page, m_bCheckFilter, m_nSortCode, m_nGradeFilter);
    // From here on the page buttons, sorting and filters repeat the name search, until a category
    // is chosen.
    m_bNameSearch = true;
}

// There is no lower bound here; UpdatePageBtn shows this button only while the shown page is above
// 1.
void CTabAuctionPurchase::OnBnClickedButton3() {
    if (m_bNameSearch) {
        SendItemNameList(--m_nCurrentPage);
        return;
    }
    // A category page is being turned, so text left in the search box would not describe the list.
    ClearEdit();
    --m_nCurrentPage;
    CNetMsgAuction::GetInstance()->SendAuctionList(m_anKey[0], m_anKey[1], m_anKey[2], m_anKey[3], m_bAll != 0,
                                                   m_nCurrentPage, m_bCheckFilter, m_nSortCode, m_nGradeFilter);
}

// The counterpart of the previous-page button; its upper bound also comes from UpdatePageBtn,
// which hides it on the last page.
void CTabAuctionPurchase::OnBnClickedButton4() {
    if (m_bNameSearch) {
        SendItemNameList(++m_nCurrentPage);
        return;
    }
    ClearEdit();
    ++m_nCurrentPage;
    CNetMsgAuction::GetInstance()->SendAuctionList(m_anKey[0], m_anKey[1], m_anKey[2], m_anKey[3], m_bAll != 0,
                                                   m_nCurrentPage, m_bCheckFilter, m_nSortCode, m_nGradeFilter);
}

void CTabAuctionPurchase::OnCheck_Check1() {
    // If the check box is missing the former filter stays, and the request is still repeated.
    if (auto* box = Control<CCheckControl>(kCheck)) m_bCheckFilter = box->GetCheck();
    Resend();
}

// With first 2 and second 1, repeated presses go 0, 2, 1, 0. A code from another button, such as
// 6, matches neither and starts at 2.
int CTabAuctionPurchase::NextSort(int code, int first, int second) {
    if (code == first) return second;
    if (code == second) return 0;
    return first;
}

void CTabAuctionPurchase::OnSortItemPrice() {
    // The three sort buttons share m_nSortCode, so only one ordering is active: a press here
    // replaces a per-piece or count ordering instead of adding to it.
    m_nSortCode = NextSort(m_nSortCode, 2, 1);
    SetSortImage(m_nSortCode);
    Resend();
}

void CTabAuctionPurchase::OnSortItemPricePiece() {
    m_nSortCode = NextSort(m_nSortCode, 6, 5);
    SetSortImage(m_nSortCode);
    Resend();
}

void CTabAuctionPurchase::OnSortItemNum() {
    m_nSortCode = NextSort(m_nSortCode, 4, 3);
    SetSortImage(m_nSortCode);
    Resend();
}

void CTabAuctionPurchase::OnComboBoxLinstner(CEvent* event) {
    if (!event) return;
    m_nGradeFilter = event->GetControlId();
    Resend();
}

// Asks for page 1, because another order or filter changes which sales stand on which page.
void CTabAuctionPurchase::Resend() {
    CNetMsgAuction* net = CNetMsgAuction::GetInstance();
    if (m_bNameSearch) {
        net->SendAuctionNameList(m_strSearchName, 1, m_bCheckFilter, m_nSortCode, m_nGradeFilter);
        // The request uses the recorded name, not what is in the box, so text typed but not
        // searched for is replaced to match the list.
        if (auto* edit = Control<CEditControl>(kEdit)) edit->SetString(m_strSearchName);
        return;
    }
    net->SendAuctionList(m_anKey[0], m_anKey[1], m_anKey[2], m_anKey[3], m_bAll != 0, 1, m_bCheckFilter, m_nSortCode,
                         m_nGradeFilter);
}

void CTabAuctionPurchase::SetSortImage(int code) {
    // All marks go off first, since the cases below only switch marks on.
    for (int mark : kMarks) ShowNode(this, mark, false);
    switch (code) {
    case 2: ShowNode(this, 1549, true); break;
    case 1: ShowNode(this, 1550, true); break;
    case 6: ShowNode(this, 1529, true); break;
    case 5: ShowNode(this, 1540, true); break;
    // Both count orderings show the same mark, so the picture does not tell 4 from 3. Code 0 falls
    // to the default, which shows 1518 as well.
    case 4:
    case 3: ShowNode(this, 1548, true); break;
    default:
        ShowNode(this, 1548, true);
        ShowNode(this, 1518, true);
        break;
    }
}

void CTabAuctionPurchase::OnList_Listctrl1(CEvent* event) {
    auto* touched = dynamic_cast<CEventListControl*>(event);
    auto* panel = touched ? dynamic_cast<CPanelControl*>(touched->GetSender()) : nullptr;
    if (!panel) return;
    auto* row = dynamic_cast<CPanelAuctionPurchase*>(panel->GetFrameLayer());
    if (!row) return;
    // A press on the row's own button is the row's.
    if (touched->pSubControl) {
        // The control's tag serves as its id, so the row sees the same ids as in its own events.
        // Returning afterwards keeps a buy press from opening the tooltip too.
        row->OnButtonClick(touched->pSubControl, touched->pSubControl->getTag());
        return;
    }
    CWndItemTooltip::OpenWindow(24, row->GetItem(), this, nullptr, nullptr);
}

// ---- the category tree ---------------------------------------------------------------------------------

void CTabAuctionPurchase::MakeTreeNode() {
    // The root is a hidden child of the page that holds category data in node form: tags are the
    // ids, children the next level. It is made once and reused on a later call.
    if (!m_pTreeRoot) {
        m_pTreeRoot = plat::scene::Node::create();
        m_pTreeRoot->setVisible(false);
        addChild(m_pTreeRoot);
    }
    CPropAuction* table = CPropAuction::GetInstance();
    if (!table) return;
    for (const PropAuctionData& entry : table->GetData()) {
        const std::span<const int> path = entry.Path();
        CScript::MakeTreeNode(m_pTreeRoot, std::vector<int>(path.begin(), path.end()));
    }
}

void CTabAuctionPurchase::MakeTreeList() {
    CListControl* tree = Tree();
    if (!tree) return;
    tree->ClearList();
    tree->MakeScroll();
    CPropAuction* table = CPropAuction::GetInstance();
    if (m_pTreeRoot)
        for (plat::scene::Node* child : m_pTreeRoot->getChildren()) {
            CPanelAuctionBaseCategory* row = CPanelAuctionBaseCategory::create();
            // The row takes its node's tag, which OnClickPanel later uses to find the same node
            // again. A row that cannot be made or added is left out and the rest go on.
            if (!row || !tree->AddPanelFrameEx(row, child->getTag(), false)) continue;
            row->SetCategory(table ? table->GetText(child->getTag(), 1) : std::string());
        }
    tree->UpdateList();
    // With no category selected, OnClickChildPanel ignores presses until a first-level row has
    // been chosen.
    m_nSelectedCategory = -1;
}

void CTabAuctionPurchase::OnClickPanel(CPanelControl* row) {
    CListControl* tree = Tree();
    if (!row || !tree) return;
    const int tag = row->getTag();
    // A second press on the open category only folds it: no request goes out, and the sales on the
    // right stay.
    if (tag == m_nOpenCategory) {
        tree->DeleteSubPanels();
        tree->UpdateList();
        tree->ChangeScrollPosition(tag, false, false, false, true);
        m_nOpenCategory = -1;
        return;
    }
    m_nOpenCategory = tag;
    ClearEdit();
    m_nSelectedCategory = tag;
    // Tag 0 is the row for everything, so it sets the request's all flag; other tags ask for their
    // own category with the lower keys at 0.
    CNetMsgAuction::GetInstance()->SendAuctionList(tag, 0, 0, 0, tag == 0, 1, m_bCheckFilter, m_nSortCode,
                                                   m_nGradeFilter);
    m_bNameSearch = false;
    // Removes the sub-rows of the category opened before, so at most one category is unfolded.
    tree->DeleteSubPanels();
    CPropAuction* table = CPropAuction::GetInstance();
    plat::scene::Node* node = m_pTreeRoot ? m_pTreeRoot->getChildByTag(tag) : nullptr;
    // Tags 0 and -2 are never unfolded, even if the tree has nodes below them.
    if (tag != 0 && tag != -2 && node && table) {
        int at = tree->IndexOf(row);
        for (plat::scene::Node* child : node->getChildren()) {
            const int id = child->getTag();
            // The pair of ids is looked up for its full four-part key. A shorter result means that
            // no request could be formed for the row, so it is not shown.
            const std::vector<int> key = table->GetAllKey(std::deque<int>{tag, id});
            if (key.size() < 4) {
                CLogText::LogMobile(plat::core::kInfo,
                                    "auction category %d/%d: no entry of the table holds it; the row is left out", tag,
                                    id);
                continue;
            }
            // The level tells GetText which kind of name the id stands for, judged by the deepest
            // of the two key parts that is set: a key of 3, 0, 12, 0 gives 3, and 3, 5, 0, 0 gives
            // 2.
            const int level = key[2] > 0 ? 3 : key[1] > 0 ? 2 : 0;
            CPanelAuctionSubCategory* sub = CPanelAuctionSubCategory::create();
            if (!sub) continue;
            // Adding kSubTag keeps an id from colliding with a first-level tag; OnClickChildPanel
            // subtracts it again, so 30012 gives 12.
            CPanelControl* panel = tree->InsertPanelFrameEx(at, sub, id + kSubTag, false);
            if (!panel) continue;
            panel->SetSubPanel(true);
            sub->SetCategory(table->GetText(id, level));
            // Moves on only after a successful insert, so the sub-rows keep the order of the nodes
            // and a skipped one leaves no gap.
            ++at;
        }
    }
    tree->UpdateList();
    // Comes after UpdateList, because unfolding changes where the rows lie.
    tree->ChangeScrollPosition(tag, false, false, false, true);
}

void CTabAuctionPurchase::OnClickChildPanel(CPanelControl* row) {
    CPropAuction* table = CPropAuction::GetInstance();
    // The row's tag holds only its own id; the parent comes from m_nSelectedCategory, so without a
    // selection the key cannot be looked up.
    if (!row || !table || m_nSelectedCategory == -1) return;
    row->SetSelect(true);
    const std::vector<int> key = table->GetAllKey(std::deque<int>{m_nSelectedCategory, row->getTag() - kSubTag});
    if (key.size() < 4) return;
    CNetMsgAuction::GetInstance()->SendAuctionList(key[0], key[1], key[2], key[3], false, 1, m_bCheckFilter,
                                                   m_nSortCode, m_nGradeFilter);
    m_bNameSearch = false;
}

// ---- sales and pages -----------------------------------------------------------------------------------

void CTabAuctionPurchase::EmptySales() {
    // Reset even when there is no list, so the next page's rows are numbered from 0 again.
    m_nSaleRows = 0;
    if (!m_pSales) return;
    // Page after page of sales makes its rows of the last page's.
    m_pSales->SetRecycleLazyRows(true);
    m_pSales->ClearList();
    m_pSales->MakeScroll();
    m_pSales->UpdateList();
}

void CTabAuctionPurchase::BeginList() {
    EmptySales();
}

void CTabAuctionPurchase::MakeItemList(long long listingId, int price, std::shared_ptr<CItem> item,
                                       unsigned long long endTime) {
    if (!m_pSales || !item) return;
    // Built when it comes into view, from the item the row keeps.
    if (!m_pSales->AddLazyPanelFrameEx(
            m_nSaleRows, [] { return static_cast<CFrameLayer*>(CPanelAuctionPurchase::create()); },
            [listingId, price, kept = std::move(item), endTime](CFrameLayer* frame) {
                if (auto* row = dynamic_cast<CPanelAuctionPurchase*>(frame))
                    row->MakeIcon(listingId, price, kept.get(), endTime);
            }))
        return;
    // Counted only after the list took the row, so the row numbers stay without gaps.
    ++m_nSaleRows;
}

std::vector<CPanelAuctionPurchase*> CTabAuctionPurchase::GetRows() const {
    std::vector<CPanelAuctionPurchase*> rows;
    if (!m_pSales) return rows;
    for (CFrameLayer* frame : m_pSales->GetRowFrames(true))
        if (auto* row = dynamic_cast<CPanelAuctionPurchase*>(frame)) rows.push_back(row);
    return rows;
}

void CTabAuctionPurchase::EndList(int pageCount) {
    // The rows are laid out once, after the last has been added, instead of after each one.
    if (m_pSales) m_pSales->UpdateList();
    UpdatePageBtn(pageCount);
}

// With 5 pages and page 3 current the label reads 3/5 and both buttons show; page 7 is shown as
// 5/5 with only the previous button; 1/1 shows neither. A count of 0 or less leaves all three
// hidden.
void CTabAuctionPurchase::UpdatePageBtn(int pageCount) {
    m_nShownPage = m_nCurrentPage;
    m_nPageCount = pageCount;
    for (int id : {kPrev, kNext, kPageLabel}) ShowNode(this, id, false);
    if (m_nPageCount <= 0) return;
    if (m_nShownPage > m_nPageCount) m_nShownPage = m_nPageCount;
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", m_nShownPage, m_nPageCount);
    SetLabel(this, kPageLabel, text);
    ShowNode(this, kPageLabel, true);
    if (m_nShownPage > 1) ShowNode(this, kPrev, true);
    if (m_nShownPage < m_nPageCount) ShowNode(this, kNext, true);
}

void CTabAuctionPurchase::ClearEdit() {
    if (auto* edit = Control<CEditControl>(kEdit)) edit->SetString("");
}

// Forgets the recorded category, name and page and rebuilds the tree folded. The sort code, grade
// and check filter are kept and go into the next request.
void CTabAuctionPurchase::ClearList() {
    EmptySales();
    ClearEdit();
    MakeTreeList();
    UpdatePageBtn(0);
    UpdateCash();
    m_strSearchName.clear();
    for (int& key : m_anKey) key = 0;
    m_bAll = 0;
    m_nCurrentPage = 0;
}

void CTabAuctionPurchase::ClearItem(long long) {
    // Emptied before the request goes out, so the old sales and page buttons cannot be pressed
    // while the answer is on its way.
    EmptySales();
    UpdatePageBtn(0);
    // Always the category request, also after a name search.
    CNetMsgAuction::GetInstance()->SendAuctionList(m_anKey[0], m_anKey[1], m_anKey[2], m_anKey[3], m_bAll != 0, 1,
                                                   m_bCheckFilter, m_nSortCode, m_nGradeFilter);
    UpdateCash();
}

void CTabAuctionPurchase::UpdateCash() {
    auto* balance = Control<CCashControl>(kBalance);
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!balance || !info) return;
    // The price type picks which balance is shown: 0 the cash amount, 1 the gold. With another
    // value the control keeps what it last showed.
    if (info->GetAuctionSellPriceType() == 0)
        balance->Update(0);
    else if (info->GetAuctionSellPriceType() == 1)
        balance->UpdateGold(0);
}

// The recorded page is what the page buttons count up or down from, and the keys are sent again by
// paging, Resend and ClearItem. A category request that is not recorded here would make them
// repeat an older one.
void CTabAuctionPurchase::SetRequest(int key1, int key2, int key3, int key4, bool all, int page) {
    m_anKey[0] = key1;
    m_anKey[1] = key2;
    m_anKey[2] = key3;
    m_anKey[3] = key4;
    m_bAll = all ? 1 : 0;
    m_nCurrentPage = page;
}

// Leaves the category keys alone, so ClearItem can still reload the last category after a name
// search.
void CTabAuctionPurchase::SetSearch(const std::string& name, int page) {
    m_strSearchName = name;
    m_nCurrentPage = page;
}

// ---- Installed by the floor list.
void InstallTabAuctionPurchase() {
    INSTALL_RTTI_CLASS(CPanelAuctionBaseCategory);
    INSTALL_RTTI_CLASS(CPanelAuctionSubCategory);
    INSTALL_RTTI_CLASS(CPanelAuctionPurchase);
    INSTALL_RTTI_CLASS(CTabAuctionPurchase);
}
