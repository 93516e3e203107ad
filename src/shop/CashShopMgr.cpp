#include "shop/CashShopMgr.h"

#include <new>

#include "app/DestroyInstance.h"

CCashShopMgr* CCashShopMgr::m_pInstance = nullptr;

CCashShopMgr* CCashShopMgr::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CCashShopMgr();
        if (m_pInstance) AddDestroyInstance(&CCashShopMgr::DestroyInstance);
    }
    return m_pInstance;
}

void CCashShopMgr::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}
