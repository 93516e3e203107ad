#pragma once
#include <string>

#include "ui/FrameLayer.h"

struct CashItemInfo;

// The shop, auction and cash-shop windows still to come: each so far its runtime class, single instance and
// frame id, so that every frame id opens a window of its own class. Each grows into its own files with its
// feature.
FRAME_WINDOW_DECLARE(CWndAuctionTooltip)
FRAME_WINDOW_DECLARE(CWndAuction)
FRAME_WINDOW_DECLARE(CWndAuctionInven)
FRAME_WINDOW_DECLARE(CWndAuctionRegUnit)

// A popup of the cash shop that shows one goods: it keeps the goods' key and looks the goods up in the
// catalogue when it acts, so that a new catalogue never leaves it on a deleted record.
class CCashShopGoodsPopup : public CFrameLayer {
public:
    void SetData(const CashItemInfo* goods);
    const std::string& GetKey() const { return m_strKey; }
    // The goods shown, null when the catalogue no longer holds them.
    CashItemInfo* GetGoods() const;

private:
    std::string m_strKey;
};

#define CASH_SHOP_POPUP_DECLARE(cls)                                                                         \
    class cls : public CCashShopGoodsPopup {                                                                 \
        FRAME_INSTANCE_DECLARE(cls)                                                                          \
    public:                                                                                                  \
        int GetFrameId() const override;                                                                     \
    };
// The purchase popup, the pet purchase popup and the detail popup.
CASH_SHOP_POPUP_DECLARE(CWndCashShopPopup)
CASH_SHOP_POPUP_DECLARE(CWndCashShopPetPopup)
CASH_SHOP_POPUP_DECLARE(CWndCashShopDetailPopup)

// The coin charge popup the wallet opens when rubies are short: the price asked and the rubies missing.
class CWndCoinChargePopUp : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCoinChargePopUp)
public:
    int GetFrameId() const override;
    void SetNotEnoughCoinText(long long price, long long shortfall) {
        m_nPrice = price;
        m_nShortfall = shortfall;
    }
    long long GetPrice() const { return m_nPrice; }
    long long GetShortfall() const { return m_nShortfall; }

private:
    long long m_nPrice = 0;
    long long m_nShortfall = 0;
};

// The gold charge popup the wallet opens when gold is short: the gold missing.
class CWndGoldChargePopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGoldChargePopup)
public:
    int GetFrameId() const override;
    void SetNotEnoughGoldText(long long shortfall) { m_nShortfall = shortfall; }
    long long GetShortfall() const { return m_nShortfall; }

private:
    long long m_nShortfall = 0;
};
