#include "login/WndLogin.h"

#include <new>

#include "core/LogText.h"
#include "core/StringUtil.h"
#include "platform/store/user_default.h"

CWndLogin* CWndLogin::m_pInstance = nullptr;

RTTI_IMPLEMENT(CWndLogin, CFrameLayer, nullptr, &CWndLogin::ClearInstance)

void CWndLogin::SetSelectServer(int, const std::string&, const std::string&, int, const std::string&, bool) {}

void CWndLogin::CheckServer(int, const std::string&) {}

void CWndLogin::NoteSdkCall(const char* what) {
    m_vecSdkCalls.push_back(what);
    CLogText::LogMobile(4, "login: %s asked of %s, whose reaction is not built yet", what,
                       GetRuntimeClass()->m_lpszClassName);
}

void CWndLogin::ShowSelectServer(int serverIndex, const std::string& name, const std::string& detailText,
                                 int bracketNumber, const std::string& iconFile) {
    m_nSelectServer = serverIndex;
    m_strSelectServerName = name;
    m_strSelectServerDetail = StringFormat("%s [%d]", detailText.c_str(), bracketNumber);
    m_strSelectServerIcon = iconFile;
    m_vecSelectServerHistory.push_back(serverIndex);
    plat::store::UserDefault::getInstance()->setIntegerForKey("LastServerIndex", serverIndex);
}

void CWndLoginAccount::CheckServer(int serverIndex, const std::string& iconFile) {
    if (serverIndex == m_nSelectServer) m_strSelectServerIcon = iconFile;
}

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
