// The auction's answers over arbitrary bytes, read through an armed archive as the game connection's
// dispatch reads them, with no auction page open. The first byte picks the message: 0 the own list
// (1793), 1 the busy flag (1795), 2 a category list (1797), 3 the sold list (1800), 4 the buy warning
// (1803), 5 the registration result (1792), 6 the cancel result (1794), 7 the purchase result (1796).
#include <cstddef>
#include <cstdint>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "shop/NetMsgAuction.h"
#include "world/UserAddInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each kept log line would hold memory past the input: the readers run unlogged.
    CLogText::m_bLogEnable = false;
    if (size < 1) return 0;
    CNetMsgAuction* handler = CNetMsgAuction::GetInstance();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    try {
        switch (data[0] % 8) {
        case 0: handler->OnAuctionMyList(ar, nullptr); break;
        case 1: handler->OnAuctionUse(ar, nullptr); break;
        case 2: handler->OnAuctionList(ar, nullptr); break;
        case 3: handler->OnAuctionSellList(ar, nullptr); break;
        case 4: handler->OnAuctionBuyBefore(ar, nullptr); break;
        case 5: handler->OnAuctionRegUnit(ar, nullptr); break;
        case 6: handler->OnAuctionMyCancel(ar, nullptr); break;
        case 7: handler->OnAuctionBuy(ar, nullptr); break;
        }
    } catch (CArException*) {}
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetUseAuction(false);
    return 0;
}
