/*
 * Holds one treasure hunt read from the server's record and tells whether it is running and
 * whether the player has reached the spot. SerializeClient stores the numbers and starts the
 * timer; IsDoingTreasure combines the two, and CheckFindTreasure builds on it.
 */
#include "dungeon/TreasureMapMgr.h"

#include <cmath>
#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "menus/WndAlramField.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

CTreasureMapMgr* CTreasureMapMgr::m_pInstance = nullptr;

CTreasureMapMgr::CTreasureMapMgr() : m_timer(0.0, true) {
    Clear();
}

IMPLEMENT_SINGLETON(CTreasureMapMgr)

void CTreasureMapMgr::Clear() {
    m_mapId = m_zoneNumber = 0;
    m_posX = m_posZ = m_remainSeconds = 0;
}

void CTreasureMapMgr::SerializeClient(CAr& ar) {
    Clear();
    // The record applies whole or not at all.
    const uint32_t map = ar.GetUnsigned(), zone = ar.GetUnsigned();
    const int32_t x = ar.GetInt(), z = ar.GetInt(), seconds = ar.GetInt();
    // Clear has already run, so a short record leaves no hunt rather than the previous one.
    if (ar.IsShortRead()) return;
    m_mapId = map, m_zoneNumber = zone, m_posX = x, m_posZ = z, m_remainSeconds = seconds;
    // The timer must be set before the button check below, because IsDoingTreasure asks it.
    m_timer.Set(static_cast<double>(m_remainSeconds), false);
    if (CWndAlramField* alarms = CWndAlramField::GetInstance(); alarms && IsDoingTreasure())
        alarms->SetVisibleTreasureMapBtn(true);
}

bool CTreasureMapMgr::IsDoingTreasure() const {
    return m_mapId != 0 && !m_timer.IsTimeOut();
}

bool CTreasureMapMgr::CheckFindTreasure() const {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!IsDoingTreasure() || !player || !CWorld::m_pInstance) return false;
    CZone2D* zone = CWorld::m_pInstance->GetActZone();
    if (!zone || static_cast<uint32_t>(zone->GetZoneId()) != m_zoneNumber) return false;
    const CVector3& at = player->GetPosition();
    // The spot lies at height 0, so the player's own height adds to the distance. Offsets of 180
    // and 240 at height 0 give exactly 300, which is not yet near enough.
    const double dx = at.x - m_posX, dy = at.y, dz = at.z - m_posZ;
    return std::sqrt(dx * dx + dy * dy + dz * dz) < kFindDistance;
}

// ---- Installed by the floor list.
void InstallTreasureMapMgr() {
    SetLoginBlockReader(ELoginBlock::kTreasureMap, [](CAr& ar) {
        CTreasureMapMgr* treasure = CTreasureMapMgr::GetInstance();
        if (treasure) treasure->SerializeClient(ar);
        return treasure && !ar.IsShortRead();
    });
}
