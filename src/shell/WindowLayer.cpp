/*
 * Keeps the window layer and its celebration listener as a static pair, set together by Install
 * and cleared together by DestroyInstance.
 */
#include "shell/WindowLayer.h"

#include "core/DestroyInstance.h"

CWindowLayer* CWindowLayer::m_pInstance = nullptr;
IGrowthCelebration* CWindowLayer::m_pCelebration = nullptr;

void CWindowLayer::Install(CWindowLayer* layer, IGrowthCelebration* celebration) {
    m_pInstance = layer;
    m_pCelebration = celebration;
    AddDestroyInstance(&CWindowLayer::DestroyInstance);
}

void CWindowLayer::DestroyInstance() {
    CWindowLayer* layer = m_pInstance;
    if (!layer) return;
    // Cleared before the removal, so code it runs already finds no layer.
    m_pInstance = nullptr;
    m_pCelebration = nullptr;
    layer->removeFromParentAndCleanup(true);
    layer->release();
}
