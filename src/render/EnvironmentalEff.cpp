/*
 * Creates the single effect object on first request, returns that same object until
 * DestroyInstance deletes it, and allows creating another afterwards.
 */
#include "render/EnvironmentalEff.h"

#include <new>

CEnvironmentalEff* CEnvironmentalEff::m_pInstance = nullptr;

CEnvironmentalEff* CEnvironmentalEff::Create() {
    if (!m_pInstance) m_pInstance = new (std::nothrow) CEnvironmentalEff;
    return m_pInstance;
}

void CEnvironmentalEff::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}
