#include "ui/WndAlert.h"

#include <new>

#include "app/DestroyInstance.h"

CWndAlert* CWndAlert::m_pInstance = nullptr;

CWndAlert* CWndAlert::OpenWindow(const std::string& text, int type, std::function<void(CEvent*)> callback,
                                 int width, int height, bool flag1, bool flag2, bool flag3, int option) {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CWndAlert;
        if (!m_pInstance) return nullptr;
        AddDestroyInstance(&CWndAlert::DestroyInstance);
    }
    Request request;
    request.text = text;
    request.type = type;
    request.hasCallback = static_cast<bool>(callback);
    request.width = width;
    request.height = height;
    request.flag1 = flag1;
    request.flag2 = flag2;
    request.flag3 = flag3;
    request.option = option;
    m_pInstance->m_vecRequests.push_back(std::move(request));
    m_pInstance->m_callback = std::move(callback);
    return m_pInstance;
}

void CWndAlert::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}
