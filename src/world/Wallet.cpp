#include "world/Wallet.h"

#include <new>

#include "app/DestroyInstance.h"

CWallet* CWallet::m_pInstance = nullptr;

CWallet* CWallet::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CWallet;
        if (m_pInstance) AddDestroyInstance(&CWallet::DestroyInstance);
    }
    return m_pInstance;
}

void CWallet::DestroyInstance() {
    delete m_pInstance;
    ClearInstance();
}
