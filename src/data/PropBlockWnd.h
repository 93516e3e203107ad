#pragma once
#include <map>
#include <vector>

#include "data/PropBase.h"

// A HUD element, content or window and the zone instance types in which it is blocked.
struct PropBlockContent {
    int nNumber = 0;               // its position in its section
    int nFrameId = 0;              // window it belongs to; 0 none
    std::vector<int> vecZoneTypes; // only values above 0
};

// Which parts of the interface are blocked in which kinds of zone, by the instance type of the active
// zone. No active zone, or an instance type of 0 or -1, blocks nothing.
//
// configure/propblockwnd.dat, three sections (HUD elements, contents, windows), each:
//   u32 list size; u32 record count n; n records: i32 number, i32 frame id, i32 zone type count m,
//   m x i32 zone type (0 or below dropped)
// A record is stored at position `number`; a number outside the list is dropped with a log line.
// Positions no record fills are empty entries, which block nothing.
class CPropBlockWnd : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropBlockWnd)
public:
    // HUD element numbers of the three visibility switches.
    static constexpr int kHudMyPet = 32;
    static constexpr int kHudOtherPets = 27;
    static constexpr int kHudNotice = 22;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override;

    // The instance type of the active zone; -1 without one.
    static int GetZoneType();
    bool IsBlockHud(int number) const;
    bool IsBlockContentsUseIndex(int number) const;
    // Whether any content (window) entry of the frame id is blocked in the active zone.
    bool IsBlockContentsUseAppId(int frameId) const;
    bool IsBlockWnd(int frameId) const;
    // The HUD element records of the table (position 0 left out), in position order.
    const std::map<int, PropBlockContent>& GetHudEntries() const { return m_huds.mapEntries; }

    // Set by the field menu's HUD check; read by the pet and notice displays.
    bool m_bMyPetVisible = true;
    bool m_bOtherPetsVisible = true;
    bool m_bHudNoticeVisible = true;

private:
    // A section: its claimed size and the filled positions, in position order. The size is the file's
    // claim (up to 4 G), so only filled positions are stored.
    struct Section {
        unsigned nListSize = 0;
        std::map<int, PropBlockContent> mapEntries;
    };

    static void ReadSection(CAr& ar, Section& section, const char* what);
    static bool IsBlockAt(const Section& section, int number, int zoneType);
    static bool IsBlockByFrame(const Section& section, int frameId, int zoneType);

    Section m_huds;
    Section m_contents;
    Section m_windows;
};
DECLARE_PROP_GLOBAL(CPropBlockWnd)
