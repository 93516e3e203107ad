#include "pvp/BattleFieldManager.h"

#include <new>

#include "core/DestroyInstance.h"
#include "core/Ar.h"
#include "net/messages/NetGameHooks.h"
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

void CBattleFieldManager::SetZoneState(int status, double seconds, int towerSide) {
    m_nStatus = status;
    m_dTime = seconds;
    m_nTowerSide = towerSide;
}

// The battle field takes the zone-join data's state.
namespace {
struct CBattleFieldZoneState final : INetGameBattleField {
    void OnBattleFieldState(int state, double seconds, int towerSide) override {
        if (CBattleFieldManager* field = CBattleFieldManager::GetInstance()) field->SetZoneState(state, seconds, towerSide);
    }
} s_zoneState;
const bool s_bZoneStateRegistered = [] {
    SetNetGameBattleField(&s_zoneState);
    return true;
}();
} // namespace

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
