#pragma once
#include "core/Rtti.h"
#include "platform/core/ref.h"

// The edition's language objects. They are siblings, none derived from another, so the installed object
// is kept as its runtime-class interface; none carries data yet.
class CTargetLanguage : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetLanguage)
public:
    static CRTTI* CreateObject();
    // The installed language object (of any of the language classes), or null before start-up.
    static CRTTI* GetInstance() { return m_pInstance; }
    static CRTTI* SetInstance(CRTTI* object) { return m_pInstance = object; }
    static void ClearInstance() { m_pInstance = nullptr; }

    static CRTTI* m_pInstance;

protected:
    CTargetLanguage() = default;
    ~CTargetLanguage() override = default;
};

class CTargetLanguage_Kor : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetLanguage_Kor)
public:
    static CRTTI* CreateObject();

protected:
    CTargetLanguage_Kor() = default;
    ~CTargetLanguage_Kor() override = default;
};
