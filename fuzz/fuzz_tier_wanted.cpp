// The wanted list's page (3082) and the wanted target's details (3060) as the tier windows read them, over
// arbitrary bytes through an armed archive; then the same bodies through their handlers with the tier
// PvP page's reader and the target window's setter standing behind them. The first byte picks the body
// (even: the page, odd: the target); the rest is the body. A refused body keeps nothing, a page keeps no
// more entries than the input holds, and no text is longer than the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "net/NetGameBase.h"
#include "platform/core/ref.h"
#include "pvp/NetMsgTier.h"
#include "pvp/TierPoint.h"
#include "pvp/WndTierPvPInfo.h"

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::RegisterOnce<CNetMsgTier>();
    fuzzsupport::PlayerInZone world;
    const bool page = (data[0] & 1) == 0;
    fuzzsupport::ReadArmed(data + 1, size - 1, [&](CAr& ar) {
        if (page) {
            int pages = 0, at = 0;
            std::vector<CWantedInfo> entries;
            const bool read = ReadTierWantedList(ar, pages, at, entries);
            Check(read || entries.empty(), "a refused page kept entries");
            Check(entries.size() * (8 + 1 + 2 + 1 + 4 + 1) <= size, "more entries than the input holds");
            for (const CWantedInfo& entry : entries)
                Check(entry.m_strName.size() <= size, "a name longer than the input");
        } else {
            CWantedTarget target;
            const bool read = ReadTierWantedTarget(ar, target);
            Check(read || !target.m_bOk, "a refused target kept its details");
            Check(target.m_info.m_strName.size() + target.m_strGuild.size() <= size, "texts longer than the input");
            Check(target.m_bOk || (target.m_strGuild.empty() && target.m_nZone == 0), "details without the character");
        }
    });
    // The handlers over the same bytes (no window is open: the bodies are checked and dropped).
    fuzzsupport::ReadArmed(data + 1, size - 1,
                           [&](CAr& ar) { CNetGameBase::GetHandler(page ? 3082 : 3060).Call(ar, &world.player); });
    plat::core::PoolManager::drain();
    CTierPoint::DestroyInstance();
    return 0;
}
