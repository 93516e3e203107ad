/*
 * Makes the language objects through factories that return the shared runtime-class interface, and
 * defines the one instance pointer they are installed in.
 */
#include "edition/TargetLanguage.h"

#include <new>

CRTTI* CTargetLanguage::m_pInstance = nullptr;

// Only this class names a clear function: the instance pointer is its own static, whichever
// sibling it points at.
RTTI_IMPLEMENT(CTargetLanguage, CRTTI, &CTargetLanguage::CreateObject, &CTargetLanguage::ClearInstance)
RTTI_IMPLEMENT(CTargetLanguage_Eng, CRTTI, &CTargetLanguage_Eng::CreateObject, nullptr)
RTTI_IMPLEMENT(CTargetLanguage_Kor, CRTTI, &CTargetLanguage_Kor::CreateObject, nullptr)

CTargetLanguage::CTargetLanguage() : m_mapControlRect(10) {}

CTargetLanguage_Eng::CTargetLanguage_Eng() : m_mapControlRect(10) {}

CRTTI* CTargetLanguage::CreateObject() {
    // Null when memory runs out, as in the two factories below, so the result needs a test.
    return new (std::nothrow) CTargetLanguage;
}

CRTTI* CTargetLanguage_Eng::CreateObject() {
    return new (std::nothrow) CTargetLanguage_Eng;
}

CRTTI* CTargetLanguage_Kor::CreateObject() {
    return new (std::nothrow) CTargetLanguage_Kor;
}

CTRect<tagRECTI, int> CTargetLanguage::GetGUIControlRect(const std::string&) const {
    return CTRect<tagRECTI, int>();
}

// ---- Installed by the floor list.
void InstallTargetLanguage() {
    INSTALL_RTTI_CLASS(CTargetLanguage);
    INSTALL_RTTI_CLASS(CTargetLanguage_Eng);
    INSTALL_RTTI_CLASS(CTargetLanguage_Kor);
}
