// The cash shop's messages over arbitrary bytes, read through an armed archive as the game connection's
// dispatch reads them. The first byte picks the message: 0 the catalogue page (2048), 1 a refused buy
// (2050), 3 a store product (2053, on the player), 4 a verification result (1943), 5 one buy limit
// (1944), 6 the whole limit state (1945), 7 a time-limited purchase (2918), 2 the coin-item block of the
// login record (the draw's results, 2052, fuzz_draw_results reads with the window it opens).
#include <cstddef>
#include <cstdint>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/CoinItemManager.h"
#include "shop/NetMsgCashShop.h"
#include "world/User2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each kept log line would hold memory past the input: the readers run unlogged.
    CLogText::m_bLogEnable = false;
    if (size < 1) return 0;
    static CUser2D* player = [] {
        CUser2D* user = new CUser2D;
        user->ApplyActiveObj();
        return user;
    }();
    CNetMsgCashShop* handler = CNetMsgCashShop::GetInstance();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    try {
        switch (data[0] % 8) {
        case 0: handler->OnCashShopInfo(ar, nullptr); break;
        case 1: handler->OnAddCashItemResult(ar, nullptr); break;
        case 2: CCoinItemManager::GetInstance()->SerializeClient(ar); break;
        case 3: handler->OnAddCashShopProoduct(ar, player); break;
        case 4: handler->OnCashShopVerification(ar, nullptr); break;
        case 5: handler->OnCashItemBuyLimitUpdate(ar, nullptr); break;
        case 6: handler->OnCashItemBuyLimitInfo(ar, nullptr); break;
        case 7: handler->OnBuyTimeLimitItem(ar, nullptr); break;
        }
    } catch (CArException*) {}
    // Each input starts from an empty catalogue, so that continuation pages do not pile up.
    CCashShopMgr::GetInstance()->ClearData();
    handler->InitKey();
    return 0;
}
