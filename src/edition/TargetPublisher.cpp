#include "edition/TargetPublisher.h"

#include <new>

CTargetPublisher* CTargetPublisher::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetPublisher, CRTTI, &CTargetPublisher::CreateObject, &CTargetPublisher::ClearInstance)

CRTTI* CTargetPublisher::CreateObject() {
    return new (std::nothrow) CTargetPublisher;
}
