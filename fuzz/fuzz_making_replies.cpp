// The server's answers to a making request over arbitrary bytes: 2433 (the result and the made item's
// record) and 2437 (a recipe's made count), addressed to the player's own character. The first byte
// picks the handler; the rest is the body, read through an armed archive as the dispatch reads it.
#include <cstddef>
#include <cstdint>

#include "FuzzItemTable.h"
#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "event/EventExchange.h"
#include "itemuse/NetMsgSynthesis.h"
#include "world/User2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::LoadItemTableOnce("fuzz_making_replies");
    CUser2D player;
    player.ApplyActiveObj();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    CNetMsgSynthesis* net = CNetMsgSynthesis::GetInstance();
    try {
        if (data[0] % 2 == 0)
            net->OnSynthesisResult(ar, &player);
        else
            net->OnSynthesisLimitCnt(ar, &player);
    } catch (CArException*) {}
    CEventExchange::GetInstance()->Clear();
    CObj2D::ClearActiveObj();
    return 0;
}
