#include "login/WndLogin.h"

#include <new>

CWndLogin* CWndLogin::m_pInstance = nullptr;

RTTI_IMPLEMENT(CWndLogin, CFrameLayer, nullptr, &CWndLogin::ClearInstance)
RTTI_IMPLEMENT(CWndLoginAccount, CWndLogin, &CWndLoginAccount::CreateObject, &CWndLogin::ClearInstance)

CRTTI* CWndLoginAccount::CreateObject() {
    CWndLoginAccount* window = new (std::nothrow) CWndLoginAccount;
    if (window) m_pInstance = window;
    return window;
}
