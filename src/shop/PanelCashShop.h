#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

struct CashItemInfo;
class CEvent;
namespace plat::scene {
class Sprite;
}

// One goods row of the cash shop: name, icon, price in its currency (with the sale price when the goods
// is discounted), the level and guild conditions, the shown item, three badges, the limit with the bought
// count, and a countdown of the sale, the free interval or the running time-limited purchase. Its buttons
// open the purchase popup (the pet popup for a pet) and the detail popup. The goods belong to the
// catalogue; the row forgets them when the catalogue is emptied, by being rebuilt or emptied with the list.
// The two row classes differ only in their layouts: page rows (frame 1854) and featured rows (1224).
class CPanelCashShopBase : public CFrameLayer {
public:
    enum : int {
        kBuy = 1043,
        kDetail = 1054,
        kName = 1371,
        kAmount = 1408,
        kLevelMin = 1409,
        kLevelMax = 1407,
        kGuildLevel = 1373,
        kIcon = 1548,
        kItemSlot = 1320,
        kBadge1 = 1529,
        kBadge2 = 1540,
        kBadge3 = 1549,
        kLimitType = 1382,
        kLimitCount = 1393,
        kTime = 1404,
        kPrice = 1372,
        kPriceIcon = 1519,
        kPriceBefore = 1410,
        kPriceSale = 1411,
        kSaleIcon = 1553,
        kSaleMark1 = 1550,
        kSaleMark2 = 1551,
    };
    static constexpr float kTimerSeconds = 0.5f;

    ~CPanelCashShopBase() override;
    void SetData(const CashItemInfo* goods);
    const CashItemInfo* GetData() const { return m_pGoods; }
    void UpdateLimitTime();
    void UpdateLimitCount();
    void SetPrice();
    void MakePriceIcon();
    void DestroyPanel();
    bool OnControlEventHandler(CEvent* event) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    void OnButton_Button1();
    void OnButton_Button2();

    // The limit type's label text key ("" for 7 and types above 10).
    static const char* LimitTypeText(int limitType);
    // The small currency picture of a price kind under the UI folder ("" for kinds without one).
    static const char* CurrencyPicture(int priceKind);

private:
    // The price and limit controls a refresh writes, found once among the row's controls (null: the
    // layout has none).
    enum PriceControl {
        kLimitTypeAt,
        kLimitCountAt,
        kPriceAt,
        kPriceIconAt,
        kPriceBeforeAt,
        kPriceSaleAt,
        kSaleIconAt,
        kSaleMark1At,
        kSaleMark2At,
        kPriceControls
    };
    plat::scene::Node* PriceNode(PriceControl at);
    void ShowPrice(PriceControl at, bool shown);
    void SetPriceText(PriceControl at, const std::string& text);

    const CashItemInfo* m_pGoods = nullptr;
    plat::scene::Node* m_apPriceNode[kPriceControls] = {};
    bool m_bPriceNodesFound = false;
    // The limit type whose text the limit label shows since the goods were set (-1: none yet).
    int m_nShownLimitType = -1;
};

// The rows a list shows, each held by one reference of the holder's own (the list may let go of its rows
// first, when the window is taken down): let go of their goods and of the references.
template <class TRow> void ReleaseRows(std::vector<TRow*>& rows) {
    for (TRow* row : rows) {
        row->DestroyPanel();
        row->release();
    }
    rows.clear();
}

class CPanelCashShop : public CPanelCashShopBase {
    FRAME_INSTANCE_DECLARE(CPanelCashShop)
public:
    static constexpr int kFrameId = 1854;
    static CPanelCashShop* create();
    ~CPanelCashShop() override;
    int GetFrameId() const override { return kFrameId; }
};

class CPanelCashShopFixPanel : public CPanelCashShopBase {
    FRAME_INSTANCE_DECLARE(CPanelCashShopFixPanel)
public:
    static constexpr int kFrameId = 1224;
    static CPanelCashShopFixPanel* create();
    ~CPanelCashShopFixPanel() override;
    int GetFrameId() const override { return kFrameId; }
};

// The goods' shop icon ("icon/shop/<number>.png", which the edition may replace) on a sprite of a row or
// popup: the sprite takes the picture's size and texture; a missing picture leaves it as it was.
void ShowShopIcon(plat::scene::Sprite* icon, int iconNumber);
