#include "world/Zone2D.h"

#include "core/LogText.h"
#include "core/StringUtil.h"
#include "edition/PrefixPath.h"
#include "resource/ResourcePath.h"

std::atomic<int> CZone2D::BKGR_WIDTH{64};
std::atomic<int> CZone2D::BKGR_HEIGHT{32};

std::string CZone2D::GetImageHeaderName(int) const {
    const std::string relative = StringFormat("%s/%s/%s_%s", PrefixPath::zone.c_str(), m_strBkgrName.c_str(),
                                              m_strBkgrName.c_str(), m_strImageSuffix.c_str());
    // The names come from the world file.
    if (!IsSafeResourceName(relative)) {
        CLogText::LogMobile(5, "zone %u: the tile images \"%s\" would lie outside the resource root", m_wZoneId,
                            relative.c_str());
        return std::string();
    }
    return GetResourcePath() + relative;
}
