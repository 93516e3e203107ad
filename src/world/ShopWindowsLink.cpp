#include "world/ShopWindowsLink.h"

namespace {

// No shop windows: the world runs without the shop floor.
struct CNoShopWindows final : IShopWindows {
    void OpenGoldCharge(long long) override {}
    void OpenCoinCharge(long long, long long) override {}
    CBaseControl* GetAuctionWindow() override { return nullptr; }
};

IShopWindows*& Installed() {
    static IShopWindows* installed = nullptr;
    return installed;
}

} // namespace

IShopWindows& ShopWindows() {
    static CNoShopWindows none;
    IShopWindows* installed = Installed();
    return installed ? *installed : none;
}

void SetShopWindows(IShopWindows* windows) {
    Installed() = windows;
}
