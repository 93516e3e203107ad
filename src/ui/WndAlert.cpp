#include "ui/WndAlert.h"

#include <new>

#include "app/DestroyInstance.h"
#include "core/LogText.h"
#include "ui/FrameLayerFinder.h"

CWndAlert* CWndAlert::m_pInstance = nullptr;
// The box's layout; the box itself is not a window yet (see the class comment).
static const CFrameLayerFinder s_frameFinder(1005, "CWndAlert");
int CWndAlert::m_nOpenCount = 0;

CWndAlert* CWndAlert::OpenWindow(const std::string& text, int type, std::function<void(CEvent*)> callback,
                                 int width, int height, bool flag1, bool flag2, bool flag3, int option) {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CWndAlert;
        if (!m_pInstance) return nullptr;
        AddDestroyInstance(&CWndAlert::DestroyInstance);
    }
    m_pInstance->m_vecRequests.push_back(
        {text, type, static_cast<bool>(callback), width, height, flag1, flag2, flag3, option});
    m_pInstance->m_strText = text;
    m_pInstance->m_nType = type;
    m_pInstance->m_callback = std::move(callback);
    ++m_nOpenCount;
    CLogText::LogMobile(4, "alert: type %d: %s", type, text.c_str());
    return m_pInstance;
}

void CWndAlert::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CWndAlert::Press(int controlId) {
    int value = -1;
    switch (controlId) {
    case ALERT_OK:
        value = 0;
        break;
    case ALERT_CANCEL:
        value = 1;
        break;
    case ALERT_YES:
        value = 2;
        break;
    case ALERT_NO:
        value = 3;
        break;
    default:
        return;
    }
    CEvent event(controlId, nullptr, value);
    // The callback may open the next message in this same box: only a box it left alone closes.
    const int opened = m_nOpenCount;
    std::function<void(CEvent*)> callback = m_callback;
    if (callback) callback(&event);
    if (m_nOpenCount == opened && m_pInstance == this) DestroyInstance();
}
