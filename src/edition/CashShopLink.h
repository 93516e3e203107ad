#pragma once
#include <string>

// What the SDK bridges tell the cash shop: the store's product type, the store's prices as they arrive
// and once they are all in, and a purchase the server is to verify; the cash shop registers itself.
// Until it does, nothing is told.
struct ICashShopLink {
    virtual void SetProductType(int type) = 0;
    virtual void PushRePriceData(const std::string& productId, const std::string& price, int value) = 0;
    virtual void SetRePrice() = 0;
    virtual void SendCashShopVerification(const std::string& productId, const std::string& purchaseData) = 0;

protected:
    ~ICashShopLink() = default;
};

// The cash shop registers itself once; null goes back to telling nothing.
void SetCashShopLink(ICashShopLink* link);
ICashShopLink& GetCashShopLink();
