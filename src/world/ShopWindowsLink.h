#pragma once

class CBaseControl;

// What the wallet and the player's record ask of the shop's windows above them (the charge popups, the
// auction window); the shop floor registers its answer when its floor is installed. Main thread only.
struct IShopWindows {
    // Opens the gold charge popup telling the gold missing.
    virtual void OpenGoldCharge(long long shortfall) = 0;
    // Opens the coin charge popup telling the price and the coins missing.
    virtual void OpenCoinCharge(long long price, long long shortfall) = 0;
    // The auction window, null while it is not open.
    virtual CBaseControl* GetAuctionWindow() = 0;

protected:
    ~IShopWindows() = default;
};

// The windows in use; until the shop floor registers its own, none.
IShopWindows& ShopWindows();
// Installs the windows (null: none); the caller keeps ownership.
void SetShopWindows(IShopWindows* windows);
