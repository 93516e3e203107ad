#include "hud/UILayer.h"

#include "app/DestroyInstance.h"

CUILayer* CUILayer::m_pInstance = nullptr;

CUILayer* CUILayer::CreateInstance() {
    if (m_pInstance) return m_pInstance;
    CUILayer* layer = new CUILayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    m_pInstance = layer;
    AddDestroyInstance(&CUILayer::DestroyInstance);
    return m_pInstance;
}

void CUILayer::DestroyInstance() {
    CUILayer* layer = m_pInstance;
    if (!layer) return;
    m_pInstance = nullptr;
    layer->removeFromParentAndCleanup(true);
    layer->release();
}
