#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/PropBase.h"

// A zone of the world map.
struct PropWorldMapGroup {
    int nValue0 = 0;
    int nId = 0;          // zone id
    int nLeader = 0;      // 1: the entry GetWorldMapInfoGroup returns for its map group
    int nReplaceGold = 0; // gold price of an instant move to the zone
    int nMarkKind = 0;    // marker of the local map panel: 1, 2 or any other
    int nMapGroup = 0;    // detail-map group; 0 none
    bool bListMark = false;
};

struct PropWorldMapBoss {
    int nId = 0;
};

struct PropWorldMapGroupName {
    int nId = 0;
    std::string strName;
    std::string strDescription;
};

// configure/propworldmap.dat:
//   u32 zone entry count n; u16 skipped; n entries: i32 value0, i32 id, i32 replace gold, u8 mark kind,
//   u8 map group, u8 leader, bool list mark (kept only when value0 is above 0);
//   u32 name record count m; u16 name slot count; m records: i32 id, lang name, lang description
// A name goes into slot `id`; an id outside the slots is dropped with a log line.
class CPropWorldMap : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropWorldMap)
public:
    static constexpr unsigned kZoneBytes = 16;
    static constexpr unsigned kMinNameBytes = 4 + 24;
    // Shown for a zone id whose name slot is empty; CP949 bytes, as the data team wrote it.
    static const char* const kMissingName;

    ~CPropWorldMap() override { Clear(); }

    void Init() override {}
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecGroups.size()); }

    // The first entry with the zone id; null for a negative id or none.
    const PropWorldMapGroup* GetWorldMapInfo(int id) const;
    // The same search by zone id.
    const PropWorldMapGroup* GetWorldMapInfoByIndex(int id) const { return GetWorldMapInfo(id); }
    // The first leader entry (leader 1) of a map group; null for a negative group or none.
    const PropWorldMapGroup* GetWorldMapInfoGroup(int mapGroup) const;
    const std::vector<std::unique_ptr<PropWorldMapGroup>>& GetWorldMapVec() const { return m_vecGroups; }
    // Null outside the slots or for an empty slot.
    const PropWorldMapGroupName* GetWorldMapName(int id) const;
    bool IsWorldMapName(int id) const { return GetWorldMapName(id) != nullptr; }
    // "" outside the slots; kMissingName for an empty slot.
    std::string GetWorldMapString(int id) const;
    // 0 for a zone the table does not list.
    int GetQuestReplaceGold(int zoneId) const;

private:
    std::vector<std::unique_ptr<PropWorldMapGroup>> m_vecGroups;
    std::vector<std::unique_ptr<PropWorldMapBoss>> m_vecFieldBosses; // the file does not fill it
    std::vector<std::unique_ptr<PropWorldMapGroupName>> m_vecNames;  // by zone id
};
DECLARE_PROP_GLOBAL(CPropWorldMap)
