/*
 * Serves quest calls from the registered object, or from a shared questless fallback.
 */
#include "world/PlayerQuests.h"

#include "core/Registered.h"

IPlayerQuests& PlayerQuests() {
    static CNoPlayerQuests none;
    return CRegistered<IPlayerQuests>::Get(none);
}

void SetPlayerQuests(IPlayerQuests* quests) {
    CRegistered<IPlayerQuests>::Set(quests);
}
