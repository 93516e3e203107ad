#pragma once
#include "ui/FrameLayer.h"

// The shop, auction and cash-shop windows still to come: each so far its runtime class, single instance and
// frame id, so that every frame id opens a window of its own class. Each grows into its own files with its
// feature.
FRAME_WINDOW_DECLARE(CWndAuctionTooltip)
FRAME_WINDOW_DECLARE(CWndCoinChargePopUp)
FRAME_WINDOW_DECLARE(CWndCashShopPopup)
FRAME_WINDOW_DECLARE(CWndAuction)
FRAME_WINDOW_DECLARE(CWndCashShopDetailPopup)
FRAME_WINDOW_DECLARE(CWndCashShopPetPopup)
FRAME_WINDOW_DECLARE(CWndAuctionInven)
FRAME_WINDOW_DECLARE(CWndAuctionRegUnit)
FRAME_WINDOW_DECLARE(CWndCashShop)
FRAME_WINDOW_DECLARE(CWndGoldChargePopup)
