#pragma once
#include <string>
#include <vector>

class CAr;

// One goods record of the cash shop's catalogue, little-endian as it arrives in a catalogue page:
//   str key | u8 category | str product id | str name | str description | str detail text
//   u8 price kind | f32 price | u16 icon number | bool badge 1 | bool badge 2
//   3 x (u16 item index, u16 count, bool flag) | u16 shown item | u16 shown count | bool spare
//   4 x i32 values | u8 level floor | u16 level ceiling | u8 limit type | u8 limit count
//   i64 sale start | i64 sale end | u8 free-buy interval | bool badge 3 | u8 discount percent
//   bool featured | bool quantity selectable | u8 guild level floor
// Price kinds: 1 real money, 2 ruby, 3 sapphire, 4 gold, 5 mileage, 6 tier medals.
struct CashItemInfo {
    static constexpr int kGoodsSlots = 3;
    // The smallest record: every string empty.
    static constexpr unsigned kMinBytes = 78;

    enum EPriceKind { PRICE_MONEY = 1, PRICE_RUBY, PRICE_SAPPHIRE, PRICE_GOLD, PRICE_MILEAGE, PRICE_TIER };

    // Reads one record; a cut record leaves the archive's short-read mark.
    void SerializeClient(CAr& ar);
    // Inside the sale window at `now` (seconds since the epoch): a bound of 0 is open, both bounds count.
    bool IsOnSale(long long now) const {
        return !(m_nSaleStart != 0 && now < m_nSaleStart) && !(m_nSaleEnd != 0 && now > m_nSaleEnd);
    }
    // The price after the discount (the price itself without one).
    float GetSalePrice() const;
    // The shown price text: whole values comma-grouped, others with two decimals.
    static std::string Round(float value);

    std::string m_strKey;
    int m_nCategory = 0;
    std::string m_strProductId;
    std::string m_strName;
    std::string m_strDesc;
    std::string m_strDetail;
    int m_nPriceType = 0;
    float m_fPrice = 0;
    std::string m_strPrice; // made from the price on receipt
    int m_nIcon = 0;
    bool m_bBadge1 = false;
    bool m_bBadge2 = false;
    int m_nItemIndex[kGoodsSlots] = {};
    int m_nItemCount[kGoodsSlots] = {};
    bool m_bItemFlag[kGoodsSlots] = {};
    int m_nShowItem = 0;
    int m_nShowCount = 0;
    bool m_bSpare = false;
    int m_nValue[4] = {}; // only the third is shown: an amount on the goods row
    int m_nLevelMin = 0;
    int m_nLevelMax = 0;
    int m_nLimitType = 0;
    int m_nLimitCount = 0;
    long long m_nSaleStart = 0;
    long long m_nSaleEnd = 0;
    int m_nFreeInterval = 0;
    bool m_bBadge3 = false;
    int m_nDiscount = 0;
    bool m_bFix = false;
    bool m_bQuantity = false;
    int m_nGuildLevel = 0;
};

// One catalogue category: its goods (the catalogue's records) in arrival order.
class CCashType {
public:
    int m_nType = 0;
    std::vector<CashItemInfo*> m_vecList;
};

// What an open cash shop window is told about the catalogue and the buy limits.
class ICashShopWindow {
public:
    virtual ~ICashShopWindow() = default;
    // The last page of a catalogue arrived: the lists are built anew.
    virtual void SetList() = 0;
    // The same on the next frame, for a row whose own call the rebuild would free.
    virtual void SetListLater() = 0;
    // The catalogue was emptied: every pointer into it is gone.
    virtual void OnCatalogueCleared() = 0;
    virtual void UpdatePanelAll() = 0;
    virtual void UpdatePanel(const std::string& key) = 0;
};

// The cash shop's catalogue as the game server sent it, filed into the lists the shop window shows, the
// store's prices of real-money products, and the product type every cash shop request carries.
class CCashShopMgr {
public:
    static CCashShopMgr* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    ~CCashShopMgr();
    CCashShopMgr(const CCashShopMgr&) = delete;
    CCashShopMgr& operator=(const CCashShopMgr&) = delete;

    // One catalogue page: u8 count | count x record; a continuation page (first clear) then bool last page.
    // A first page empties the catalogue first.
    void SerializeClient(CAr& ar, bool first);
    // Files the record (owned from here on) into all goods, the real-money, featured and category lists.
    void PushData(CashItemInfo* info);
    void ClearData();
    CCashType* GetData(int category);
    std::vector<CashItemInfo*> GetFixItemList() const { return m_vecFixList; }
    // The first goods whose key equals a non-empty key or whose product id equals a non-empty id.
    CashItemInfo* GetCashItemInfo(const std::string& key, const std::string& productId) const;
    int GetRubyCoin(const std::string& productId) const;
    std::string GetPriceString(const std::string& productId) const;
    const std::vector<CashItemInfo*>& GetAllList() const { return m_vecAllList; }
    const std::vector<CashItemInfo*>& GetRealMoneyList() const { return m_vecMoneyList; }
    const std::vector<CCashType*>& GetTypeList() const { return m_vecTypeList; }
    // A continuation page has arrived since the catalogue was last emptied.
    bool IsReceived() const { return m_bReceived; }
    void OnUpdate(float) {}

    // One store price of a product, as the store reported it.
    struct RePriceData {
        int m_nValue = 0;
        std::string m_strPrice;
        std::string m_strProductId;
    };
    void PushRePriceData(const std::string& productId, const std::string& price, int value);
    // The price text of the first record of that product; "" for an empty id or when none came.
    std::string getRePrice(const std::string& productId) const;
    // The symbol value of the first store price, -1 when none came.
    int getSymbol() const { return m_vecRePrice.empty() ? -1 : m_vecRePrice.front().m_nValue; }
    // The store prices have all arrived.
    void SetRePrice() { m_bRePrice = true; }
    bool IsRePrice() const { return m_bRePrice; }
    // Forgets the store prices: the next login asks the store again.
    void ClearRePrice();
    // The Vorn edition asks the store for its prices anew.
    void RePrice();

    // The open cash shop window, told about new and emptied catalogues (null when none is open).
    static void SetWindow(ICashShopWindow* window);
    static ICashShopWindow* GetWindow();

    int m_nProductType = 1;
    int m_nMarketId = 1;
    std::vector<RePriceData> m_vecRePrice;
    bool m_bRePrice = false;

    static CCashShopMgr* m_pInstance;

private:
    CCashShopMgr() = default;

    std::vector<CashItemInfo*> m_vecAllList; // owned
    std::vector<CashItemInfo*> m_vecMoneyList;
    std::vector<CCashType*> m_vecTypeList; // owned
    std::vector<CashItemInfo*> m_vecFixList;
    bool m_bReceived = false;
};

extern CCashShopMgr* CCashShopMgrInstance;
