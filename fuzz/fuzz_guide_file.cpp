// Arbitrary bytes as the tutorial guide file, read for each of the first three races: whatever the bytes
// say, no guide holds more steps than the file could carry, and no step more target ids.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/LogText.h"
#include "guide/GuideManager.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (plat::core::Log::setCapacity(64), true);
    (void)once;
    CGuideManager guides;
    for (int race = 0; race <= 3; ++race) {
        guides.LoadBytes(data, size, race, "fuzz");
        size_t steps = 0;
        for (const CGuide& guide : guides.GetGuides()) {
            steps += guide.m_vecContent.size();
            for (const CGuideContent& step : guide.m_vecContent)
                if (step.m_vecTargetId.size() * 2 > size) {
                    std::fprintf(stderr, "a step holds more target ids than the file has bytes\n");
                    __builtin_trap();
                }
        }
        if (guides.GetGuides().size() * 110 > size || steps * 41 > size) {
            std::fprintf(stderr, "more guides or steps than the file has bytes for\n");
            __builtin_trap();
        }
    }
    return 0;
}
