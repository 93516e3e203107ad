/*
 * Keeps one lazily created object that adds up frame time as idle time and holds a sleeping flag.
 * The two are independent: resetting the idle time does not wake it, and only SetSleepMode changes
 * the flag.
 */
#include "app/SleepMode.h"

#include <new>

#include "app/DestroyInstance.h"
#include "core/LogText.h"

CSleepMode* CSleepMode::m_pInstance = nullptr;

CSleepMode* CSleepMode::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CSleepMode();
        if (m_pInstance) AddDestroyInstance(&CSleepMode::DestroyInstance);
    }
    return m_pInstance;
}

void CSleepMode::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CSleepMode::OnUpdate(float dt) {
    ++m_nUpdateCount;
    m_dIdleTime += dt;
}

bool CSleepMode::ResetSleepTime() {
    m_dIdleTime = 0.0;
    return m_bSleeping;
}

void CSleepMode::SetSleepMode(bool sleep) {
    // Logs changes only, so setting the same state again stays silent.
    if (sleep != m_bSleeping)
        CLogText::LogMobile(4, "sleep mode %s (the power-save screen is not built yet)", sleep ? "on" : "off");
    m_bSleeping = sleep;
}
