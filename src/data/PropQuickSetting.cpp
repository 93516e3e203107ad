/*
 * Keeps the records in file order and finds them by a linear search on the sub-kind or by
 * position. Loading clears first, which frees the records behind pointers handed out earlier.
 */
#include "data/PropQuickSetting.h"

#include "core/Ar.h"

IMPLEMENT_PROP_INSTANCE(CPropQuickSetting)

void CPropQuickSetting::Load(CAr& ar) {
    Clear();
    ar.GetUnsigned();
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kRecordBytes, "propquicksetting");
    m_vecInfos.reserve(count);
    for (unsigned r = 0; r < count; ++r) {
        auto info = std::make_unique<PropQuickSetting>();
        info->nIndex = ar.GetInt();
        info->nItemKind2 = ar.GetInt();
        info->bAutoOption = ar.GetBool();
        info->nUseMode = ar.GetInt();
        m_vecInfos.push_back(std::move(info));
    }
}

const PropQuickSetting* CPropQuickSetting::GetInfoKind2(int itemKind2) const {
    for (const auto& info : m_vecInfos)
        if (info->nItemKind2 == itemKind2) return info.get();
    return nullptr;
}

const PropQuickSetting* CPropQuickSetting::GetInfoIndex(int position) const {
    // Goes by place in the vector, not by nIndex: with 3 records, 1 to 3 give elements 0 to 2.
    if (position < 1 || static_cast<size_t>(position) > m_vecInfos.size()) return nullptr;
    return m_vecInfos[static_cast<size_t>(position) - 1].get();
}
