// The character-state messages (combat mode, attributes, currencies, skills, PvP mode, buffs) over
// arbitrary bodies, addressed to the player, a monster, another player or nobody
// (fuzz/FuzzObjectMessages.h lays out the input).
#include "FuzzObjectMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<unsigned> codes = {521,  798, 799, 824, 802, 768, 767, 807, 766, 765,
                                                764,  763, 823, 861, 851, 783, 794, 785, 786, 2810,
                                                2811, 832, 865, 795, 524, 526, 326, 289, 282};
    return fuzzsupport::RunObjectMessage(codes, data, size);
}
