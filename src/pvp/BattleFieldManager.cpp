#include "pvp/BattleFieldManager.h"

#include <new>

#include "core/DestroyInstance.h"
#include "core/Ar.h"
#include "world/LoginRecordBlocks.h"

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

// The battle field reads its block of the player's login record.
namespace {
struct CBattleFieldLoginBlock {
    CBattleFieldLoginBlock() {
        SetLoginBlockReader(ELoginBlock::kBattleField, [](CAr& ar) {
            if (CBattleFieldManager* field = CBattleFieldManager::GetInstance()) field->SerializeClient(ar);
            return true;
        });
    }
} g_battleFieldLoginBlock;
} // namespace
