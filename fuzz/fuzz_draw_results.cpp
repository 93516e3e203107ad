// The draw results over arbitrary bytes, read through an armed archive as the game connection's
// dispatch reads them: the first byte picks the cash draw's result list (2052) or the pet gain (2950),
// the rest is the body. No read goes past the bytes; the draw result window a body opens goes with
// its input.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "growth/NetMsgServantPet.h"
#include "platform/core/ref.h"
#include "shop/NetMsgCashShop.h"
#include "ui/FrameLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each kept log line would hold memory past the input: the readers run unlogged.
    CLogText::m_bLogEnable = false;
    if (size < 1) return 0;
    const bool pet = (data[0] & 1) != 0;
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    try {
        if (pet) {
            // Armed for the draw window, as a synthesis without the skip leaves it.
            CNetMsgServantPet::GetInstance()->SendPetSynthesis({1}, false);
            CNetMsgServantPet::GetInstance()->OnPetAdd(ar, nullptr);
        } else {
            CNetMsgCashShop::GetInstance()->OnCashItemResult(ar, nullptr);
        }
    } catch (CArException*) {}
    CNetMsgServantPet::GetInstance()->Clear();
    // A window the draw opened goes with the input.
    CFrameLayer::DeleteFrame("CWndItemSelectResultWindow");
    fuzzsupport::EndTheInput();
    return 0;
}
