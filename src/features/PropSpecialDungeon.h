#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One special dungeon at one difficulty; the window addresses it as play type x 4 + difficulty.
struct PropSpecialDungeon {
    int recordNumber = 0;
    int entryLevel = 0;
    int zoneId = 0;
    int entryItem = 0;
    int shown1 = 0, shown2 = 0, shown3 = 0;
    int spare = 0;
    int partySize = 0;
    int battlePower = 0;
    int rewardItems[3] = {};
    int spares[2] = {};
    std::string image;
    bool operator==(const PropSpecialDungeon&) const = default;
};

struct PropSpecialDungeonReward {
    int zoneId = 0, itemIndex = 0, count = 0;
    bool operator==(const PropSpecialDungeonReward&) const = default;
};

// configure/propspecialdungeon.dat: u32 clears a day | u32 invites | u32 count |
//   {u32 number | u32 level | u32 zone | u32 entry item | u32 shown 1 | u32 spare | u32 party size |
//    u32 battle power | 3 x u32 rewards | 2 x u32 | u32 shown 2 | u32 shown 3 | string image}
//   u32 reward count | {u32 zone | u32 item | u32 count}, a later row of a zone replacing the earlier
class CPropSpecialDungeon : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSpecialDungeon)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecDungeon.clear();
        m_mapReward.clear();
        m_nClearMax = m_nInviteMax = 0;
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecDungeon.size()); }

    const PropSpecialDungeon* GetPropData(int index) const { return EntryAt(m_vecDungeon, index); }
    bool IsEnterLevel(int zoneId, int level) const;
    // The count of the zone's reward row when it names the item; else 1.
    int GetRewardNum(int zoneId, int itemIndex) const;
    int GetClearMax() const { return m_nClearMax; }
    int GetInviteMax() const { return m_nInviteMax; }
    const std::vector<PropSpecialDungeon>& GetDatas() const { return m_vecDungeon; }

private:
    CPropSpecialDungeon() = default;

    int m_nClearMax = 0, m_nInviteMax = 0;
    std::vector<PropSpecialDungeon> m_vecDungeon;
    std::map<int, PropSpecialDungeonReward> m_mapReward;
};
DECLARE_PROP_GLOBAL(CPropSpecialDungeon)
