#include "render/ModelManager2D.h"

#include "core/LogText.h"

IMPLEMENT_PROP_INSTANCE(CModelManager2D)

bool CModelManager2D::Load() {
    CLogText::LogMobile(5, "table %s: the model records are not read yet", GetFileName().c_str());
    return false;
}

int CModelManager2D::GetRecordCount() const {
    int count = 0;
    for (const auto& label : m_vecTypeLabels) count += label ? 1 : 0;
    return count;
}

CSpriteLabel* CModelManager2D::TypeLabel(int model) const {
    if (model < 0 || static_cast<size_t>(model) >= m_vecTypeLabels.size()) return nullptr;
    return m_vecTypeLabels[static_cast<size_t>(model)].get();
}

int CModelManager2D::GetTypeAt(int model) {
    const CSpriteLabel* label = TypeLabel(model);
    return label ? label->m_wObjType : 0;
}

int CModelManager2D::GetTypeAt(int model, int sub) {
    const CSpriteLabel* label = TypeLabel(model);
    if (!label || sub < 0 || static_cast<size_t>(sub) >= label->m_vecChildren.size()) return 0;
    const CSpriteLabel* child = label->m_vecChildren[static_cast<size_t>(sub)].get();
    return child ? child->m_wObjType : 0;
}

void CModelManager2D::SetTypeLabel(int model, std::unique_ptr<CSpriteLabel> label) {
    if (model < 0) return;
    if (static_cast<size_t>(model) >= m_vecTypeLabels.size()) m_vecTypeLabels.resize(static_cast<size_t>(model) + 1);
    m_vecTypeLabels[static_cast<size_t>(model)] = std::move(label);
}
