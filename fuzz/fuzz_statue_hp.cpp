// The hellgarden statue message over arbitrary bytes, read through an armed archive into the minimap's
// add-info panel: a statue's text is empty or a whole percentage.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Ar.h"
#include "core/ArException.h"
#include "maps/WndMinimap.h"
#include "platform/core/ref.h"

namespace {
bool IsPercent(const std::string& text) {
    if (text.empty()) return true;
    if (text.size() < 2 || text.back() != '%') return false;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-')) return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* panel = static_cast<CWndMinimapAddinfo01*>(CWndMinimapAddinfo01::CreateObject());
    if (!panel) return 0;
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data), static_cast<unsigned>(size), 1);
    ar.SetException(&guard);
    try {
        while (ar.GetOffset() < size) panel->OnHellgardenStatueHp(ar);
    } catch (CArException*) {}
    if (!IsPercent(panel->GetStatueText(1)) || !IsPercent(panel->GetStatueText(2))) {
        std::fprintf(stderr, "a statue text that is not a percentage\n");
        __builtin_trap();
    }
    panel->release();
    plat::core::PoolManager::drain();
    return 0;
}
