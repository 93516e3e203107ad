#include "world/World.h"

#include <new>

#include "app/DestroyInstance.h"
#include "core/LogText.h"
#include "resource/ResFile.h"
#include "resource/ResourcePath.h"

CWorld* CWorld::m_pInstance = nullptr;
CWorld* CWorldInstance = nullptr;

CWorld* CWorld::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CWorld;
        CWorldInstance = m_pInstance;
        if (m_pInstance) AddDestroyInstance(&CWorld::DestroyInstance);
    }
    return m_pInstance;
}

void CWorld::DestroyInstance() {
    CWorld* instance = m_pInstance;
    ClearInstance();
    delete instance;
}

void CWorld::ClearInstance() {
    m_pInstance = nullptr;
    CWorldInstance = nullptr;
}

bool CWorld::LoadBinaryConfig(const char* path) {
    CResFile file;
    if (!path || !file.Open(path, "rb")) return false;
    m_strConfigPath = path;
    CLogText::LogMobile(5, "world: the zone records of %s are not read yet", GetFileNameWithoutResourcePath(path));
    return false;
}
