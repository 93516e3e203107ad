// The tier help-call readers over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads them: the first byte picks the reader (the call 3084, the return offer
// 3062), the rest is the body. A record cut short leaves the pending call as it was.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "pvp/TierPoint.h"

namespace {

using Reader = void (*)(CAr& ar);
constexpr Reader kReaders[] = {
    [](CAr& ar) { CTierPoint::GetInstance()->SerializeHelpCall(ar); },
    [](CAr& ar) { CTierPoint::GetInstance()->SerializeHelpCallBeforeZone(ar); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two reads of the same bytes: the second starts from whatever the first left.
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    const CTierHelpCall before = CTierPoint::GetInstance()->GetTierHelpCall();
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    const CTierHelpCall& call = CTierPoint::GetInstance()->GetTierHelpCall();
    if (call.m_nState < 0 || call.m_nState > 2) __builtin_trap();
    if (call.m_strName1.size() + call.m_strName2.size() > size) __builtin_trap();
    if (size > 0 && data[0] % 2 == 0 && call.m_nState != 1 && before.m_nState != call.m_nState) __builtin_trap();
    CTierPoint::DestroyInstance();
    return 0;
}
