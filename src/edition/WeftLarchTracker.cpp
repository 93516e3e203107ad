#include "edition/WeftLarchTracker.h"

#include <new>

#include "core/DestroyInstance.h"
#include "edition/TargetSDK.h"

CWeftLarchTracker* CWeftLarchTracker::m_pInstance = nullptr;

CWeftLarchTracker* CWeftLarchTracker::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CWeftLarchTracker;
        if (m_pInstance) AddDestroyInstance(&CWeftLarchTracker::DestroyInstance);
    }
    return m_pInstance;
}

void CWeftLarchTracker::DestroyInstance() {
    delete m_pInstance;
    ClearInstance();
}

void CWeftLarchTracker::SendTracking(std::string name) {
    if (!m_bEnable) return;
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall(name.c_str());
}
