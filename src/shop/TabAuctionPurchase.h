#pragma once
#include <memory>
#include <string>
#include <vector>

#include "item/Item.h"
#include "ui/FrameLayer.h"

class CComboControl;
class CEvent;
class CListControl;
class CPanelControl;

// A category row of the purchase page's tree: a first-level row (1490) or a second-level one (1110),
// each one label (1371) with the category's name.
class CPanelAuctionBaseCategory : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelAuctionBaseCategory)
public:
    static constexpr int kFrameId = 1490;
    static CPanelAuctionBaseCategory* create();
    ~CPanelAuctionBaseCategory() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetCategory(const std::string& text);
};

class CPanelAuctionSubCategory : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelAuctionSubCategory)
public:
    static constexpr int kFrameId = 1110;
    static CPanelAuctionSubCategory* create();
    ~CPanelAuctionSubCategory() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetCategory(const std::string& text);
};

// One sale of the purchase page: the item (a copy), its name and count, the total price and the price
// per piece in the auction currency, the time left when the row was made, and the buy button, which
// asks first and then starts the buy road with the listing id. Destroyed with its list, it closes its
// open question.
class CPanelAuctionPurchase : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelAuctionPurchase)
public:
    static constexpr int kFrameId = 1342;
    enum : int {
        kSlot = 1320,
        kName = 1371,
        kCount = 1382,
        kBuy = 1043,
        kGoldTotal = 1278,
        kGoldPiece = 1279,
        kRubyTotal = 1076,
        kRubyPiece = 1080,
        kTime = 1393
    };
    static CPanelAuctionPurchase* create();
    ~CPanelAuctionPurchase() override;
    int GetFrameId() const override { return kFrameId; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    bool OnControlEventHandler(CEvent* event) override;

    void MakeIcon(long long listingId, int price, CItem* item, unsigned long long endTime);
    // The buy question.
    void OnBnClickedButton1();
    void OnAuctionBuyPopUp(CEvent* event);

    // The price per piece of `price` for `count` pieces: the whole part and the fraction behind it
    // (0 when it divides evenly or for one piece, where the whole part is the price).
    static void PricePerPiece(int price, int count, unsigned long long& whole, double& fraction);

    long long GetListingId() const { return m_nListingId; }
    int GetPrice() const { return m_nPrice; }
    CItem* GetItem() { return &m_item; }

private:
    std::string AlertKey() const;

    int m_nPrice = 0;
    std::string m_strItemName;
    long long m_nListingId = 0;
    CItem m_item;
};

// The purchase page of the auction window (tab 1686): the category tree on the left (list 1424), a
// paged list of sales on the right (list 1423), the name search (edit 1206, button 1043), three sort
// buttons, the grade combo and a check filter. Every change sends a list request through the busy
// gate; the list answer fills the rows and the page buttons.
class CTabAuctionPurchase : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabAuctionPurchase)
public:
    static constexpr int kFrameId = 1208;
    static constexpr int kSubTag = 30000; // second-level rows are tagged with their id + 30000
    enum : int {
        kEdit = 1206,
        kSearch = 1043,
        kSortPrice = 1044,
        kSortPiece = 1054,
        kSortCount = 1061,
        kPrev = 1055,
        kNext = 1056,
        kPageLabel = 1407,
        kCheck = 1144,
        kGradePlace = 1150,
        kGrade = 1045,
        kSales = 1423,
        kTree = 1424,
        kBalance = 1080,
        kBalanceCaption = 1408
    };
    static constexpr int kMarks[6] = {1548, 1549, 1550, 1518, 1529, 1540};

    ~CTabAuctionPurchase() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnCommand(plat::core::Ref* sender) override;
    void OnClosePopupMenu() override;
    void SelectTab(int index) override;

    void OnBnClickedButton1();
    void SendItemNameList(int page);
    void OnBnClickedButton3();
    void OnBnClickedButton4();
    void OnCheck_Check1();
    void OnSortItemPrice();
    void OnSortItemPricePiece();
    void OnSortItemNum();
    void OnComboBoxLinstner(CEvent* event);
    void SetSortImage(int code);
    void OnList_Listctrl1(CEvent* event);

    void MakeTreeNode();
    void MakeTreeList();
    using CFrameLayer::OnClickPanel; // the other overloads stay callable
    void OnClickPanel(CPanelControl* row);
    void OnClickChildPanel(CPanelControl* row);

    // The list answer: BeginList empties the sales, MakeItemList adds one, EndList lays them out and
    // sets the page buttons. A sale's row keeps the item it is given (no one may change it after).
    void BeginList();
    void MakeItemList(long long listingId, int price, std::shared_ptr<CItem> item, unsigned long long endTime);
    void EndList(int pageCount);
    void UpdatePageBtn(int pageCount);
    void ClearEdit();
    void ClearList();
    // Reloads page 1 of the recorded category (the listing id does not enter).
    void ClearItem(long long listingId);
    void UpdateCash();

    // What the list requests record when they go out.
    void SetRequest(int key1, int key2, int key3, int key4, bool all, int page);
    void SetSearch(const std::string& name, int page);

    void SetSortCode(int code) { m_nSortCode = code; }
    int GetSortCode() const { return m_nSortCode; }
    int GetShownPage() const { return m_nShownPage; }
    int GetPageCount() const { return m_nPageCount; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetOpenCategory() const { return m_nOpenCategory; }
    bool IsNameSearch() const { return m_bNameSearch; }
    const std::string& GetSearchName() const { return m_strSearchName; }
    // Every sale row in list order; rows the list had not built yet (it builds those that come into
    // view) are built now.
    std::vector<CPanelAuctionPurchase*> GetRows() const;
    CComboControl* GetGradeCombo() const { return m_pGradeCombo; }
    // The next sort code of a button's cycle (first, second, 0) from `code`.
    static int NextSort(int code, int first, int second);

private:
    void Resend();
    void MakeComboBoxGrade();
    void EmptySales();
    CListControl* Tree() const;

    int m_nShownPage = 0;
    int m_nPageCount = 0;
    int m_anKey[4] = {};
    int m_bAll = 0;
    int m_nCurrentPage = 0;
    std::string m_strSearchName;
    CListControl* m_pSales = nullptr;
    int m_nSelectedCategory = -1; // tag of the first-level row last requested; -1 none
    CComboControl* m_pGradeCombo = nullptr;
    int m_nSaleRows = 0; // the sale rows of the page listed so far
    int m_nSortCode = 0;
    bool m_bCheckFilter = false;
    int m_nGradeFilter = 0;
    bool m_bNameSearch = false;
    int m_nOpenCategory = -1;
    plat::scene::Node* m_pTreeRoot = nullptr;
};
