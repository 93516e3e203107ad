#include "world/Zone2D.h"

#include "core/StringUtil.h"
#include "edition/PrefixPath.h"
#include "resource/ResourcePath.h"

std::atomic<int> CZone2D::BKGR_WIDTH{64};
std::atomic<int> CZone2D::BKGR_HEIGHT{32};

std::string CZone2D::GetImageHeaderName(int) const {
    return StringFormat("%s%s/%s/%s_%s", GetResourcePath(), PrefixPath::zone.c_str(), m_strBkgrName.c_str(),
                        m_strBkgrName.c_str(), m_strImageSuffix.c_str());
}
