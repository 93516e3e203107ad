/*
 * Finds a duty mission by number without inserting an entry for an unknown one; the pointer refers
 * into the map.
 */
#include "quest/DailyManager.h"

#include <new>

#include "core/Singleton.h"

CDailyManager* CDailyManager::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CDailyManager)

const DutyEventMission* CDailyManager::GetDutyEventMission(int number) const {
    auto found = m_mapMission.find(number);
    return found == m_mapMission.end() ? nullptr : &found->second;
}
