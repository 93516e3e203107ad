// The dungeon windows' event rates, from the in-game event buffs.
#include "dungeon/DungeonRates.h"
#include "event/EventBuffMgr.h"

// ---- Installed by the floor list.
void InstallDungeonEventLink() {
    SetDungeonEventValueHook([](int kind, int value) {
        const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
        return buffs ? buffs->GetInGameEventValue(kind, value) : value;
    });
}
