#include "quest/GuideManager.h"

#include <new>

#include "app/DestroyInstance.h"

CGuideManager* CGuideManager::m_pInstance = nullptr;

int CGuideContent::GetTargetIdBeginId() const {
    size_t first = 0;
    switch (m_nTargetType) {
    case 1:
    case 2:
    case 3:
    case 5: first = 2; break;
    default: break;
    }
    return first < m_vecTargetId.size() ? m_vecTargetId[first] : 0;
}

bool CGuideContent::IsHelper() const {
    switch (m_nKind) {
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: return true;
    default: return false;
    }
}

CGuideManager* CGuideManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CGuideManager;
        if (m_pInstance) AddDestroyInstance(&CGuideManager::DestroyInstance);
    }
    return m_pInstance;
}

void CGuideManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CGuideFrame::ActivateGuideControl(CFrameLayer*, bool) {
    CGuideManager* guide = CGuideManager::m_pInstance;
    if (!guide || !guide->IsEnabled() || !guide->GetGuideContent()) return;
    // A running guide needs the overlay's highlight, which comes with the tutorial.
}

void CGuideFrame::ResetFrame() {}
