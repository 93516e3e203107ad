#include "app/RootLayer.h"

#include <new>

#include "app/DestroyInstance.h"
#include "core/LogText.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"

CRootLayer* CRootLayer::m_pInstance = nullptr;
CRootLayer* CRootLayerInstance = nullptr;

CRootLayer* CRootLayer::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = CRootLayerInstance = new (std::nothrow) CRootLayer;
        AddDestroyInstance(&CRootLayer::DestroyInstance);
    }
    return m_pInstance;
}

void CRootLayer::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = CRootLayerInstance = nullptr;
}

CRootLayer::~CRootLayer() {
    for (auto& [name, frame] : m_mapFrame) {
        CRTTIRuntimeClass::ClearInstance(name.c_str());
        delete frame;
    }
}

CFrameLayer* CRootLayer::OpenUIFrame(const char* name, int, bool, bool) {
    const std::string key = name ? name : "";
    m_vecWindowLog.push_back("open " + key);
    auto open = m_mapFrame.find(key);
    if (open != m_mapFrame.end()) {
        open->second->setVisible(true);
        return open->second;
    }
    CRTTI* object = CRTTIRuntimeClass::CreateObject(key.c_str());
    auto* frame = dynamic_cast<CFrameLayer*>(object);
    if (!frame) {
        if (object) {
            CRTTIRuntimeClass::ClearInstance(key.c_str());
            delete object;
        }
        CLogText::LogMobile(5, "ui: no window class %s", key.c_str());
        return nullptr;
    }
    m_mapFrame[key] = frame;
    return frame;
}

void CRootLayer::CloseFrame(const char* name) {
    auto open = m_mapFrame.find(name ? name : "");
    if (open == m_mapFrame.end()) return;
    m_vecWindowLog.push_back("close " + open->first);
    open->second->setVisible(false);
}

bool CRootLayer::DeleteFrame(const char* name) {
    auto open = m_mapFrame.find(name ? name : "");
    if (open == m_mapFrame.end()) return false;
    m_vecWindowLog.push_back("delete " + open->first);
    CFrameLayer* frame = open->second;
    CRTTIRuntimeClass::ClearInstance(open->first.c_str());
    m_mapFrame.erase(open);
    delete frame;
    return true;
}

CFrameLayer* CRootLayer::FindFrame(const char* name) const {
    auto open = m_mapFrame.find(name ? name : "");
    return open == m_mapFrame.end() ? nullptr : open->second;
}

void CRootLayer::OpenWaitingPopup(const std::string&) {
    if (m_bWaitingPopup) return;
    m_bWaitingPopup = true;
    m_vecWindowLog.push_back("waiting on");
}

void CRootLayer::DeleteWaitingPopup() {
    if (!m_bWaitingPopup) return;
    m_bWaitingPopup = false;
    m_vecWindowLog.push_back("waiting off");
}

void CRootLayer::GameQuit(CEvent* event) {
    if (event && event->GetControlId() == 1484) {
        m_bQuitRequested = true;
        m_vecWindowLog.push_back("quit");
    }
}
