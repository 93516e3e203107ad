/*
 * Finds the control ids behind a guide step's header, tells helper steps from the others, and
 * keeps the registered guide service, with a do-nothing one to answer in its absence.
 */
#include "shell/GuideService.h"

#include <algorithm>
#include <cstddef>

#include "core/Registered.h"

std::vector<int>::const_iterator CGuideContent::GetTargetIdBeginIter() const {
    size_t header = 0;
    switch (m_nTargetType) {
    case 1:
    case 2:
    case 3:
    case 5: header = 2; break;
    case 4:
    case 7:
    case 8: header = 1; break;
    default: break;
    }
    // A list shorter than its header gives the end, not a position past it: type 1 with one value
    // yields no ids.
    return m_vecTargetId.begin() + static_cast<std::ptrdiff_t>(std::min(header, m_vecTargetId.size()));
}

int CGuideContent::GetTargetIdBeginId() const {
    const auto first = GetTargetIdBeginIter();
    return first != m_vecTargetId.end() ? *first : 0;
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

void SetGuideService(IGuideService* service) {
    CRegistered<IGuideService>::Set(service);
}

IGuideService& GetGuideService() {
    static CNoGuideService none;
    return CRegistered<IGuideService>::Get(none);
}
