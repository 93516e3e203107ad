// The items that wait for an event, from the event dungeons and the exchange event.
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "item/ItemWorld.h"

// ---- Installed by the floor list.
void InstallItemEventLink() {
    SetItemEventRunning([](int itemKind2) {
        // No manager yet: the server has told of no event.
        if (itemKind2 == 994) return CEventDungeonManager::m_pInstance && CEventDungeonManager::m_pInstance->IsEvent();
        if (itemKind2 == 995) return CEventExchange::m_pInstance && CEventExchange::m_pInstance->IsEvent();
        return false;
    });
}
