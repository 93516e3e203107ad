#include "event/EventDungeonManager.h"

#include <cmath>
#include <limits>

#include "core/ServerClock.h"
#include "dungeon/WndMainEventDungeonIngameHud.h"

void CEventDungeonManager::SetCurrentDungeon(int targetKillCount, int killCount, int seconds) {
    m_nTargetKillCount = targetKillCount;
    m_nKillCount = killCount;
    m_nSeconds = seconds;
    m_tUpdate = client_t();
}

void CEventDungeonManager::UpdateUserInDungeonKillCount(int killCount) {
    m_nKillCount = killCount;
    if (CWndMainEventDungeonIngameHud* hud = CWndMainEventDungeonIngameHud::GetInstance())
        hud->UpdateKillcount(m_nTargetKillCount - m_nKillCount);
}

int CEventDungeonManager::GetRemainTime() const {
    const double left = std::floor(m_nSeconds + m_tUpdate - client_t() + 1e-6);
    if (left < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (left > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(left);
}

void CEventDungeonManager::Clear() {
    m_nTargetKillCount = m_nKillCount = m_nSeconds = 0;
    m_tUpdate = 0;
}

namespace {
// The event-dungeon HUD reads the current run from here.
const struct CEventDungeonHudRegistrar {
    CEventDungeonHudRegistrar() {
        CWndMainEventDungeonIngameHud::m_source = {
            [] { return CEventDungeonManager::GetInstance()->GetTargetKillCount(); },
            [] { return CEventDungeonManager::GetInstance()->GetRemainTime(); },
        };
    }
} s_eventDungeonHudRegistrar;
} // namespace
