/*
 * Reads or writes a quest id as two bytes, category first, depending on the archive's direction.
 */
#include "data/QuestId.h"

#include "core/Ar.h"

void QuestId::Serialize(CAr& ar) {
    if (ar.IsLoading()) {
        wCategory = static_cast<int16_t>(ar.GetByte());
        wIndex = static_cast<int16_t>(ar.GetByte());
        return;
    }
    ar.PutByte(static_cast<unsigned char>(wCategory));
    ar.PutByte(static_cast<unsigned char>(wIndex));
}
