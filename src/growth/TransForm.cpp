#include "growth/TransForm.h"

#include <new>

#include "app/DestroyInstance.h"

CTransForm* CTransForm::m_pInstance = nullptr;

CTransForm* CTransForm::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CTransForm;
        if (m_pInstance) AddDestroyInstance(&CTransForm::DestroyInstance);
    }
    return m_pInstance;
}

void CTransForm::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}
