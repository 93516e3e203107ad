// The hit-decision messages (773-779, 800, 847, 850, 853, 519, 520) over arbitrary bodies, addressed
// to the player, a monster, another player or nobody (fuzz/FuzzObjectMessages.h lays out the input).
#include "FuzzObjectMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<unsigned> codes = {773, 774, 775, 776, 800, 777, 778, 850, 853, 779, 847, 519, 520};
    return fuzzsupport::RunObjectMessage(codes, data, size);
}
