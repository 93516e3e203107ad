#include "dungeon/Labyrinth.h"

#include <new>

#include "core/DestroyInstance.h"
#include "core/AppTimer.h"
#include "data/features/PropLabyrinth.h"
#include "net/messages/NetGameHooks.h"

CLabyrinth* CLabyrinth::m_pInstance = nullptr;

CLabyrinth* CLabyrinth::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CLabyrinth;
        if (m_pInstance) AddDestroyInstance(&CLabyrinth::DestroyInstance);
    }
    return m_pInstance;
}

void CLabyrinth::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CLabyrinth::Set(int area, int seconds) {
    m_anRemain[area] = seconds;
    m_adStamp[area] = AppTimer::GetAppTime();
}

double CLabyrinth::GetRemainTime(int area) const {
    if (area < 0 || area > 2) return 0;
    const double left = m_anRemain[area] - (AppTimer::GetAppTime() - m_adStamp[area]);
    return left > 0 ? left : 0;
}

namespace {

// The weekly reset: each area's weekly hours from the table.
void StartWeek() {
    CPropLabyrinth* table = CPropLabyrinth::GetInstance();
    if (!table) return;
    CLabyrinth* labyrinth = CLabyrinth::GetInstance();
    if (const PropLabyrinthSummary* area = table->GetSummary(0))
        labyrinth->SetRemainTimeMenegroth(area->weeklyHours * 3600);
    if (const PropLabyrinthSummary* area = table->GetSummary(1))
        labyrinth->SetRemainTimeHellgarden(area->weeklyHours * 3600);
    if (const PropLabyrinthSummary* area = table->GetSummary(2))
        labyrinth->SetRemainTimeLostshalter(area->weeklyHours * 3600);
}

struct CWeekResetRegistrar {
    CWeekResetRegistrar() { SetWeekResetHook(&StartWeek); }
} s_weekResetRegistrar;

} // namespace
