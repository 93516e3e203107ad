/*
 * Decodes the body strictly in wire order: a value that is not kept is still read, since skipping
 * it would shift every later field. Short data is reported once, by the last line, so the caller
 * must check the result before using the fields.
 */
#include "net/ZoneEnvironment.h"

#include <algorithm>

#include "core/Ar.h"

namespace {

// A count the sender claims, bounded by the bytes left (each element takes at least `elementBytes`).
unsigned BoundedCount(CAr& ar, unsigned count, unsigned elementBytes) {
    // The count word is already consumed here. With 40 bytes left and 17-byte elements, a claimed
    // 500 becomes 2.
    const unsigned left = ar.GetLength() > ar.GetOffset() ? ar.GetLength() - ar.GetOffset() : 0;
    return std::min(count, left / elementBytes);
}

} // namespace

bool ZoneEnvironment::Read(CAr& ar) {
    bFirstJoin = ar.GetBool();
    nZone = ar.GetWord();
    nSubId = ar.GetWord();
    strPhasing = ar.GetString();
    nEnterEffect = ar.GetByte();
    ar.GetString();
    ar.GetBool();
    bPhasingStatus = ar.GetBool();
    bQuickTransition = ar.GetBool();
    fX = ar.GetWord();
    fZ = ar.GetWord();
    nDirection = ar.GetByte();
    if (bFirstJoin) {
        if (ar.GetInt() != 0) {
            const unsigned a = BoundedCount(ar, ar.GetWord(), 17);
            for (unsigned i = 0; i < a && !ar.IsShortRead(); ++i) {
                ar.GetString();
                for (int v = 0; v < 4; ++v) ar.GetInt();
            }
            // The minimum of 9 is 2 + 4 + 1 + 2 bytes: word, float, bool and an inner count of
            // zero.
            const unsigned b = BoundedCount(ar, ar.GetWord(), 9);
            for (unsigned i = 0; i < b && !ar.IsShortRead(); ++i) {
                ar.GetWord();
                ar.GetFloat();
                ar.GetBool();
                const unsigned k = BoundedCount(ar, ar.GetWord(), 2);
                for (unsigned j = 0; j < k; ++j) ar.GetWord();
            }
        }
        // Read on a first join only; otherwise a reused object keeps its earlier flags.
        byConfigFlags = ar.GetByte();
    }
    // Cleared so that a second Read does not append to the old ids.
    vecMoverIds.clear();
    const unsigned movers = BoundedCount(ar, ar.GetWord(), 2);
    for (unsigned i = 0; i < movers; ++i) vecMoverIds.push_back(ar.GetWord());
    strNavZone = ar.GetString();
    nNavNode = ar.GetUnsigned();
    fNavX = ar.GetWord();
    fNavZ = ar.GetWord();
    nNavZones = ar.GetByte();
    nBattleSide = ar.GetInt();
    vecModels.clear();
    const unsigned models = BoundedCount(ar, ar.GetWord(), 4);
    for (unsigned i = 0; i < models; ++i) {
        const int type = ar.GetWord();
        const int index = ar.GetWord();
        vecModels.emplace_back(type, index);
    }
    return !ar.IsShortRead();
}
