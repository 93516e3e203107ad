#include "pvp/BattleFieldManager.h"

#include <new>

#include "core/DestroyInstance.h"
#include "core/Ar.h"

CBattleFieldManager* CBattleFieldManager::m_pInstance = nullptr;

CBattleFieldManager* CBattleFieldManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CBattleFieldManager;
        if (m_pInstance) AddDestroyInstance(&CBattleFieldManager::DestroyInstance);
    }
    return m_pInstance;
}

void CBattleFieldManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CBattleFieldManager::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_bApply = ar.GetBool();
    ar.GetInt();
    m_nReEnter = ar.GetUnsigned();
    ar.GetInt();
}
