#include "event/EventBuffMgr.h"

#include <new>

#include "core/DestroyInstance.h"

CEventBuffMgr* CEventBuffMgr::m_pInstance = nullptr;

CEventBuffMgr* CEventBuffMgr::Create() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CEventBuffMgr;
        AddDestroyInstance(&CEventBuffMgr::DestroyInstance);
    }
    return m_pInstance;
}

void CEventBuffMgr::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}
