#include "render/EarthQuake.h"

#include <new>

#include "app/ClientOption.h"
#include "app/DestroyInstance.h"

CEarthQuake* CEarthQuake::m_pInstance = nullptr;
CEarthQuake* CEarthQuakeInstance = nullptr;

CEarthQuake* CEarthQuake::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CEarthQuake;
        CEarthQuakeInstance = m_pInstance;
        if (m_pInstance) AddDestroyInstance(&CEarthQuake::DestroyInstance);
    }
    return m_pInstance;
}

void CEarthQuake::DestroyInstance() {
    CEarthQuake* instance = m_pInstance;
    ClearInstance();
    delete instance;
}

void CEarthQuake::ClearInstance() {
    m_pInstance = nullptr;
    CEarthQuakeInstance = nullptr;
}

void CEarthQuake::Play(int amplitude, int speed, float duration, int type, bool forced) {
    CClientOption* options = CClientOption::GetInstance();
    if (!forced && options && !options->m_earthQuake) {
        m_fRemaining = 0.0f;
        return;
    }
    m_fAmplitude = static_cast<float>(amplitude);
    m_fSpeed = static_cast<float>(speed);
    m_fDuration = m_fRemaining = duration;
    m_fPhase = 0.0f;
    m_nType = type;
}
