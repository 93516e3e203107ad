#include "edition/TargetSDK.h"

#include <new>

CTargetSDK* CTargetSDK::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetSDK, CRTTI, &CTargetSDK::CreateObject, &CTargetSDK::ClearInstance)

CRTTI* CTargetSDK::CreateObject() {
    return new (std::nothrow) CTargetSDK;
}
