/*
 * Passes reset, step and camera calls on to the particle kit, but only while the single instance
 * exists.
 */
#include "render/FrkISDK.h"

#include <new>

#include "platform/fork/particle_kit.h"

FrkISDK* FrkISDK::m_pInstance = nullptr;

FrkISDK* FrkISDK::GetInstance() {
    // A failed allocation returns null instead of throwing, and the next call tries again.
    if (!m_pInstance) m_pInstance = new (std::nothrow) FrkISDK();
    return m_pInstance;
}

void FrkISDK::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void FrkISDK::Reset() {
    if (!m_pInstance) return;
    ++m_pInstance->m_nResetCount;
    // Only the time restarts; the frame count runs on across resets.
    m_pInstance->m_dTime = 0.0;
    plat::fork::ParticleKit::getInstance()->reset();
}

void FrkISDK::Frame(float dt) {
    if (!m_pInstance) return;
    ++m_pInstance->m_nFrameCount;
    m_pInstance->m_dTime += dt;
    plat::fork::ParticleKit::getInstance()->frame(dt);
}

void FrkISDK::SetDrawCamera(const plat::scene::Camera* camera) {
    if (!m_pInstance) return;
    plat::fork::ParticleKit::getInstance()->setDrawCamera(camera);
}
