#pragma once

// The store the client sells through, as the account and game connections report it in their login
// requests. Told by the cash shop, which sets the hook; all zero while there is no shop.
struct SStoreKind {
    int nMarketId = 0;
    int nProductType = 0;
};
using StoreKindHook = SStoreKind (*)();
void SetStoreKindHook(StoreKindHook pfnHook);
SStoreKind GetStoreKind();
