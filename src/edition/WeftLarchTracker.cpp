/*
 * Keeps the single tracker and passes each name on to the SDK, dropping it silently while disabled
 * or without an SDK object.
 */
#include "edition/WeftLarchTracker.h"

#include <new>

#include "core/Singleton.h"
#include "edition/TargetSDK.h"

CWeftLarchTracker* CWeftLarchTracker::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CWeftLarchTracker)

void CWeftLarchTracker::SendTracking(std::string name) {
    if (!m_bEnable) return;
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall(name.c_str());
}
