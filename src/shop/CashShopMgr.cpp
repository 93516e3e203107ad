#include "shop/CashShopMgr.h"

#include <new>

#include "app/DestroyInstance.h"

CCashShopMgr* CCashShopMgr::m_pInstance = nullptr;
CCashShopMgr* CCashShopMgrInstance = nullptr;

CCashShopMgr* CCashShopMgr::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = CCashShopMgrInstance = new (std::nothrow) CCashShopMgr;
        AddDestroyInstance(&CCashShopMgr::DestroyInstance);
    }
    return m_pInstance;
}

void CCashShopMgr::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = CCashShopMgrInstance = nullptr;
}
