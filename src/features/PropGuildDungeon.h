#pragma once
#include <map>
#include <string>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One guild boss dungeon.
struct PropGuildDungeon {
    int rowNumber = 0;
    int spare1 = 0;
    int guildLevel = 0; // the guild level that opens it
    int bossIndex = 0;
    int dungeonId = 0;
    int summonLimit = 0;
    int summonCost = 0;
    int spare2 = 0, spare3 = 0;
    int rewardItems[5] = {}; // shown on the row when above 0
    std::string image;       // under "base/guildboss/", ".png" appended
    bool operator==(const PropGuildDungeon&) const = default;
};

// configure/propguilddungeon.dat: u32 size word (not used) | u32 count |
//   {14 x u32 (the numbers above in order) | string image}, a later dungeon id replacing the earlier.
class CPropGuildDungeon : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropGuildDungeon)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_mapDungeon.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_mapDungeon.size()); }

    const PropGuildDungeon* GetInfo(int dungeonId) const { return MapFind(m_mapDungeon, dungeonId); }
    // By ascending dungeon id.
    const std::map<int, PropGuildDungeon>& GetInfo() const { return m_mapDungeon; }
    // The dungeon id of the first dungeon (ascending id) with the boss; -1 when none.
    int GetBossIndex(int bossIndex) const;

private:
    CPropGuildDungeon() = default;

    std::map<int, PropGuildDungeon> m_mapDungeon;
};
DECLARE_PROP_GLOBAL(CPropGuildDungeon)
