/*
 * Keeps a map from class names to runtime class records and answers questions about the tree those
 * records form. RTTIClassInit fills the map, and creating or clearing by name looks the record up
 * there before calling its function pointer. Kind checks do not use the map: they start at the
 * object's own record and follow the base pointers, comparing addresses.
 */
#include "core/Rtti.h"

#include <map>
#include <string>

namespace {

// The registry is reached through a holder whose only field is a pointer: it is zero before any static
// object is built, so registration works whatever order the files' static objects are built in.
struct RuntimeClassMng {
    std::map<std::string, CRTTIRuntimeClass*>* m_pMap;
    ~RuntimeClassMng() {
        // Frees the map alone; the records it points to are not owned here.
        delete m_pMap;
        m_pMap = nullptr;
    }
};

RuntimeClassMng g_runtimeClassMng;

} // namespace

CRTTIRuntimeClass CRTTI::classCRTTI = {"CRTTI", 4, 0xFFFF, nullptr, nullptr, nullptr, 0, 0};

void RTTIClassInit(CRTTIRuntimeClass* record) {
    if (!record || !record->m_lpszClassName) return;
    if (!g_runtimeClassMng.m_pMap) g_runtimeClassMng.m_pMap = new std::map<std::string, CRTTIRuntimeClass*>;
    // The name is copied into the key but the record is kept by pointer, so it must outlive its
    // entry.
    g_runtimeClassMng.m_pMap->emplace(record->m_lpszClassName, record);
}

CRTTIRuntimeClass* CRTTIRuntimeClass::FromName(const char* name) {
    if (!name || !g_runtimeClassMng.m_pMap) return nullptr;
    auto found = g_runtimeClassMng.m_pMap->find(name);
    return found == g_runtimeClassMng.m_pMap->end() ? nullptr : found->second;
}

CRTTI* CRTTIRuntimeClass::CreateObject() {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

CRTTI* CRTTIRuntimeClass::CreateObject(const char* name) {
    CRTTIRuntimeClass* record = FromName(name);
    return record ? record->CreateObject() : nullptr;
}

void CRTTIRuntimeClass::ClearInstance() {
    if (m_pfnClearInstance) m_pfnClearInstance();
}

void CRTTIRuntimeClass::ClearInstance(const char* name) {
    if (CRTTIRuntimeClass* record = FromName(name)) record->ClearInstance();
}

// A null `base` gives false, because the loop ends before a null record is compared.
bool CRTTIRuntimeClass::IsDerivedFrom(const CRTTIRuntimeClass* base) const {
    for (const CRTTIRuntimeClass* current = this; current; current = current->m_pBaseClass) {
        if (current == base) return true;
        if (current->m_pBaseClass == current) break;
    }
    return false;
}

CRTTIRuntimeClass* CRTTI::GetRuntimeClass() const {
    return &classCRTTI;
}

bool CRTTI::IsKindOf(const CRTTIRuntimeClass* record) const {
    // The virtual call supplies the record of the object's actual class, or of its nearest base
    // that overrides GetRuntimeClass.
    return GetRuntimeClass()->IsDerivedFrom(record);
}

CRTTI* RTTIDownCast(CRTTIRuntimeClass* record, CRTTI* object) {
    return (object && object->IsKindOf(record)) ? object : nullptr;
}
