#include "app/SleepMode.h"

#include <new>

#include "app/DestroyInstance.h"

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
