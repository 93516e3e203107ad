/*
 * Keeps the registered cash shop link and answers a do-nothing one until there is one, so callers
 * need no null check.
 */
#include "edition/CashShopLink.h"

#include "core/Registered.h"

namespace {

struct CNoCashShop final : ICashShopLink {
    void SetProductType(int) override {}
    void PushRePriceData(const std::string&, const std::string&, int) override {}
    void SetRePrice() override {}
    void SendCashShopVerification(const std::string&, const std::string&) override {}
};

} // namespace

void SetCashShopLink(ICashShopLink* link) {
    CRegistered<ICashShopLink>::Set(link);
}

ICashShopLink& GetCashShopLink() {
    // Static, because callers receive a reference to it.
    static CNoCashShop none;
    return CRegistered<ICashShopLink>::Get(none);
}
