#pragma once
#include "ui/FrameLayer.h"

// The shop, auction and cash-shop windows still to come: each so far its runtime class, single instance and
// frame id, so that every frame id opens a window of its own class. Each grows into its own files with its
// feature.
FRAME_WINDOW_DECLARE(CWndAuctionTooltip)
FRAME_WINDOW_DECLARE(CWndCashShopPopup)
FRAME_WINDOW_DECLARE(CWndAuction)
FRAME_WINDOW_DECLARE(CWndCashShopDetailPopup)
FRAME_WINDOW_DECLARE(CWndCashShopPetPopup)
FRAME_WINDOW_DECLARE(CWndAuctionInven)
FRAME_WINDOW_DECLARE(CWndAuctionRegUnit)
FRAME_WINDOW_DECLARE(CWndCashShop)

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
