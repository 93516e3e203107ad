/*
 * Holds the siege content's single instance and derives the siege-zone test from the active user's
 * current zone.
 */
#include "pvp/ContentsSiege.h"

#include <new>

#include "core/Singleton.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

CContentsSiege* CContentsSiege::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CContentsSiege)

bool CContentsSiege::IsPlayingZone() {
    const CUser2D* user = CUser2D::GetActiveUser();
    // No user or no zone counts as not playing.
    const CZone2D* zone = user ? user->GetZone() : nullptr;
    return zone && zone->IsSiege();
}
