#pragma once
#include <string>
#include <unordered_map>

#include "core/Geometry.h"
#include "core/Rtti.h"
#include "platform/core/ref.h"

// The edition's language objects: three siblings, none derived from another, so the installed object
// is kept as its runtime-class interface. The edition always makes CTargetLanguage_Kor.

class CTargetLanguage : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetLanguage)
public:
    static CRTTI* CreateObject();
    // The installed language object (of any of the language classes), or null before start-up.
    static CRTTI* GetInstance() { return m_pInstance; }
    static CRTTI* SetInstance(CRTTI* object) { return m_pInstance = object; }
    static void ClearInstance() { m_pInstance = nullptr; }

    // The empty rectangle whatever the name (nothing fills the control map).
    CTRect<tagRECTI, int> GetGUIControlRect(const std::string& name) const;

    static CRTTI* m_pInstance;

protected:
    CTargetLanguage();
    ~CTargetLanguage() override = default;

    std::unordered_map<std::string, CTRect<tagRECTI, int>> m_mapControlRect;
};

class CTargetLanguage_Eng : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetLanguage_Eng)
public:
    static CRTTI* CreateObject();

protected:
    CTargetLanguage_Eng();
    ~CTargetLanguage_Eng() override = default;

    std::unordered_map<std::string, CTRect<tagRECTI, int>> m_mapControlRect;
};

class CTargetLanguage_Kor : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetLanguage_Kor)
public:
    static CRTTI* CreateObject();

protected:
    CTargetLanguage_Kor() = default;
    ~CTargetLanguage_Kor() override = default;
};
