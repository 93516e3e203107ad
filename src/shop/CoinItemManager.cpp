#include "shop/CoinItemManager.h"

#include <new>

#include "core/DestroyInstance.h"
#include "net/messages/NetGameHooks.h"

CCoinItemManager* CCoinItemManager::m_pInstance = nullptr;

CCoinItemManager* CCoinItemManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CCoinItemManager;
        if (m_pInstance) AddDestroyInstance(&CCoinItemManager::DestroyInstance);
    }
    return m_pInstance;
}

void CCoinItemManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

const CCoinItemManager::CoinItem* CCoinItemManager::Find(int kind) const {
    for (const CoinItem& item : m_vecItems)
        if (item.nKind == kind) return &item;
    return nullptr;
}

void CCoinItemManager::AddCoinItem(int kind, int value, double endTime) {
    CoinItem* found = nullptr;
    for (CoinItem& item : m_vecItems)
        if (item.nKind == kind) found = &item;
    if (found) {
        found->nValue = value;
        found->dEndTime = endTime;
    } else {
        m_vecItems.push_back({kind, value, endTime});
    }
    if (kind == kKindInventory) m_nInventoryExtra = value;
    if (kind == kKindBank) m_nBankExtra = value;
}

namespace {

// The game connection's coin items reach the list.
struct CCoinItemRegistrar {
    CCoinItemRegistrar() {
        SetCoinItemHook([](int kind, int value, double endTime) {
            CCoinItemManager::GetInstance()->AddCoinItem(kind, value, endTime);
        });
    }
} s_coinItemRegistrar;

} // namespace
