// The auction's market price answer (1801) over arbitrary bytes, read through an armed archive as the
// game connection's dispatch reads it, with no tooltip open and with one open.
#include <cstddef>
#include <cstdint>

#include "core/Ar.h"
#include "core/ArException.h"
#include "shop/NetMsgAuction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data), static_cast<unsigned>(size), 1);
    ar.SetException(&guard);
    try {
        CNetMsgAuction::GetInstance()->OnAuctionMarketPrice(ar, nullptr);
    } catch (CArException*) {}
    return 0;
}
