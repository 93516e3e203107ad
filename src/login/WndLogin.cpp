#include "login/WndLogin.h"

#include <new>

CWndLogin* CWndLogin::m_pInstance = nullptr;

RTTI_IMPLEMENT(CWndLogin, CFrameLayer, nullptr, &CWndLogin::ClearInstance)

#define LOGIN_WINDOW_IMPLEMENT(cls, frameId)                                                                 \
    CRTTI* cls::CreateObject() {                                                                             \
        cls* window = new (std::nothrow) cls;                                                                \
        if (window) m_pInstance = window;                                                                    \
        return window;                                                                                       \
    }                                                                                                        \
    RTTI_IMPLEMENT(cls, CWndLogin, &cls::CreateObject, &CWndLogin::ClearInstance)                            \
    static const CFrameLayerFinder s_frameFinder##cls(frameId, #cls);
LOGIN_WINDOW_IMPLEMENT(CWndLoginAccount, 1327)
LOGIN_WINDOW_IMPLEMENT(CWndLoginCorvatine, 1150)
LOGIN_WINDOW_IMPLEMENT(CWndLoginGlimmerox, 1863)
#undef LOGIN_WINDOW_IMPLEMENT
