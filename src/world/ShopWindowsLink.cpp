#include "world/ShopWindowsLink.h"

#include "core/Registered.h"

namespace {

// No shop windows: the world runs without the shop floor.
struct CNoShopWindows final : IShopWindows {
    void OpenGoldCharge(long long) override {}
    void OpenCoinCharge(long long, long long) override {}
    CBaseControl* GetAuctionWindow() override { return nullptr; }
};

} // namespace

IShopWindows& ShopWindows() {
    static CNoShopWindows none;
    return CRegistered<IShopWindows>::Get(none);
}

void SetShopWindows(IShopWindows* windows) {
    CRegistered<IShopWindows>::Set(windows);
}
