/*
 * Answers whether a part of the interface is blocked in the active zone. Load fills three sections
 * through one shared reader, and the public queries pick a section and look in it by position or
 * by frame id. The zone type is fetched anew on each query, so answers follow a zone change
 * without a reload.
 */
#include "data/PropBlockWnd.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/ProjectHooks.h"

IMPLEMENT_PROP_INSTANCE(CPropBlockWnd)

namespace {

bool Lists(const PropBlockContent& entry, int zoneType) {
    return std::find(entry.vecZoneTypes.begin(), entry.vecZoneTypes.end(), zoneType) != entry.vecZoneTypes.end();
}

// Spares the lookup for the two types that cannot match, since ReadSection stores only types above
// 0.
bool BlocksNothing(int zoneType) {
    return zoneType == 0 || zoneType == -1;
}

} // namespace

void CPropBlockWnd::Clear() {
    m_huds = Section();
    m_contents = Section();
    m_windows = Section();
}

int CPropBlockWnd::GetRecordCount() const {
    return static_cast<int>(m_huds.mapEntries.size() + m_contents.mapEntries.size() + m_windows.mapEntries.size());
}

void CPropBlockWnd::Load(CAr& ar) {
    Clear();
    // The sections carry no tag in the file, so this order alone decides which one a record lands
    // in.
    ReadSection(ar, m_huds, "HUD element");
    ReadSection(ar, m_contents, "content");
    ReadSection(ar, m_windows, "window");
}

void CPropBlockWnd::ReadSection(CAr& ar, Section& section, const char* what) {
    section.nListSize = ar.GetUnsigned();
    // 12 bytes is the smallest record: number, frame id and a zone type count of 0.
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), 12, "propblockwnd");
    for (unsigned r = 0; r < count; ++r) {
        PropBlockContent entry;
        entry.nNumber = ar.GetInt();
        entry.nFrameId = ar.GetInt();
        // A negative count becomes 0 before the cast; -1 would otherwise turn into 4294967295.
        const unsigned types =
            BoundedCount(ar, static_cast<unsigned>(std::max(ar.GetInt(), 0)), 4, "propblockwnd zone types");
        for (unsigned t = 0; t < types; ++t) {
            const int type = ar.GetInt();
            if (type > 0) entry.vecZoneTypes.push_back(type);
        }
        // Checked only after the zone types are read, so that a dropped record still leaves the
        // archive at the next one. A list size of 5 keeps numbers 0 to 4.
        if (entry.nNumber < 0 || static_cast<unsigned>(entry.nNumber) >= section.nListSize) {
            CLogText::LogMobile(plat::core::kWarn, "propblockwnd: %s number %d outside the list of %u, dropped", what,
                                entry.nNumber, section.nListSize);
            continue;
        }
        // A repeated number replaces the earlier record.
        section.mapEntries[entry.nNumber] = std::move(entry);
    }
}

int CPropBlockWnd::GetZoneType() {
    return CProjectHooks::GetZoneType();
}

bool CPropBlockWnd::IsBlockAt(const Section& section, int number, int zoneType) {
    if (BlocksNothing(zoneType)) return false;
    auto it = section.mapEntries.find(number);
    return it != section.mapEntries.end() && Lists(it->second, zoneType);
}

bool CPropBlockWnd::IsBlockByFrame(const Section& section, int frameId, int zoneType) {
    if (BlocksNothing(zoneType)) return false;
    // Several entries can share a frame id, so one that does not list the zone type does not end
    // the search.
    for (const auto& [number, entry] : section.mapEntries)
        if (entry.nFrameId == frameId && Lists(entry, zoneType)) return true;
    return false;
}

bool CPropBlockWnd::IsBlockHud(int number) const {
    return IsBlockAt(m_huds, number, GetZoneType());
}

bool CPropBlockWnd::IsBlockContentsUseIndex(int number) const {
    return IsBlockAt(m_contents, number, GetZoneType());
}

bool CPropBlockWnd::IsBlockContentsUseAppId(int frameId) const {
    return IsBlockByFrame(m_contents, frameId, GetZoneType());
}

bool CPropBlockWnd::IsBlockWnd(int frameId) const {
    return IsBlockByFrame(m_windows, frameId, GetZoneType());
}
