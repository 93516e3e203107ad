#include "edition/CashShopLink.h"

namespace {

struct CNoCashShop final : ICashShopLink {
    void SetProductType(int) override {}
    void PushRePriceData(const std::string&, const std::string&, int) override {}
    void SetRePrice() override {}
    void SendCashShopVerification(const std::string&, const std::string&) override {}
};

ICashShopLink*& Registered() {
    static ICashShopLink* link = nullptr;
    return link;
}

} // namespace

void SetCashShopLink(ICashShopLink* link) {
    Registered() = link;
}

ICashShopLink& GetCashShopLink() {
    static CNoCashShop none;
    ICashShopLink* link = Registered();
    return link ? *link : none;
}
