/*
 * Draws bounded integers from a sixteen-word state that belongs to the class, not to an object.
 * Both bounded draws take their word from GetWellRandom, so they share one sequence and each draw
 * shifts what the next caller gets.
 */
#include "core/Random.h"

#include <cstdlib>
#include <ctime>

uint32_t CRandom::m_randomTbl[16] = {41,    18467, 6334, 26500, 19169, 15724, 11478, 29358,
                                     26962, 24464, 5705, 28145, 23281, 16827, 9961,  491};
int CRandom::m_nWellIndex = 0;

CRandom::CRandom() {
    srand48(static_cast<long>(time(nullptr)));
    unsigned long values[16];
    for (unsigned long& value : values) value = static_cast<unsigned long>(lrand48() % 32767);
    Wellinit(values);
}

CRandom::~CRandom() = default;

void CRandom::Wellinit(unsigned long* values) {
    if (!values) return;
    for (int i = 0; i < 16; ++i) m_randomTbl[i] = static_cast<uint32_t>(values[i]);
}

uint32_t CRandom::GetWellRandom() {
    uint32_t* t = m_randomTbl;
    int& i = m_nWellIndex;
    uint32_t a = t[i];
    uint32_t c = t[(i + 13) & 15];
    uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = t[(i + 9) & 15];
    c ^= c >> 11;
    a = t[i] = b ^ c;
    uint32_t d = a ^ ((a << 5) & 0xDA442D20u);
    // Steps the index back by one around the table, 7 to 6 and 0 to 15; the mask keeps it a valid
    // subscript.
    i = (i + 15) & 15;
    a = t[i];
    t[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return t[i];
}

int CRandom::Random(int n) {
    if (n < 1) return 0;
    return static_cast<int>(GetWellRandom() % static_cast<uint32_t>(n));
}

int CRandom::RandomRange(int low, int high) {
    // The span in 64 bits: high - low of two ints need not fit in an int.
    long long span = static_cast<long long>(high) - low;
    // An empty or reversed range stops here, before the modulo could divide by zero. With low -5
    // and high 5 the span is 10, and a remainder of 9 gives 4.
    if (span < 1) return low;
    return static_cast<int>(low + static_cast<long long>(GetWellRandom() % static_cast<uint64_t>(span)));
}
