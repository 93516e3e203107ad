#include "edition/TargetSDK.h"

#include <new>

CTargetSDK* CTargetSDK::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetSDK, CRTTI, &CTargetSDK::CreateObject, &CTargetSDK::ClearInstance)

CRTTI* CTargetSDK::CreateObject() {
    return new (std::nothrow) CTargetSDK;
}

RTTI_SUBCLASS_IMPLEMENT(CTargetSDK_Corvatine, CTargetSDK, &CTargetSDK::ClearInstance)
RTTI_SUBCLASS_IMPLEMENT(CTargetSDK_Vorn, CTargetSDK, &CTargetSDK::ClearInstance)
RTTI_SUBCLASS_IMPLEMENT(CTargetSDK_Quintarbrook, CTargetSDK, &CTargetSDK::ClearInstance)
RTTI_SUBCLASS_IMPLEMENT(CTargetSDK_Glimmerox, CTargetSDK, &CTargetSDK::ClearInstance)
