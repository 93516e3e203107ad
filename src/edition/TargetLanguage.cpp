#include "edition/TargetLanguage.h"

#include <new>

CRTTI* CTargetLanguage::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetLanguage, CRTTI, &CTargetLanguage::CreateObject, &CTargetLanguage::ClearInstance)
RTTI_IMPLEMENT(CTargetLanguage_Kor, CRTTI, &CTargetLanguage_Kor::CreateObject, nullptr)

CRTTI* CTargetLanguage::CreateObject() {
    return new (std::nothrow) CTargetLanguage;
}

CRTTI* CTargetLanguage_Kor::CreateObject() {
    return new (std::nothrow) CTargetLanguage_Kor;
}
