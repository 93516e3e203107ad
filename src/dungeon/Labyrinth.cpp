#include "dungeon/Labyrinth.h"

#include <new>

#include "core/DestroyInstance.h"
#include "core/AppTimer.h"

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
