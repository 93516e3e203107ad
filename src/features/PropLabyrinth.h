#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One labyrinth area (0-2): its weekly play time and the item that charges it.
struct PropLabyrinthSummary {
    int weeklyHours = 0;
    int chargeItem = 0;
    int third = 0;
    int further[2] = {}; // area 1 only
    bool operator==(const PropLabyrinthSummary&) const = default;
};

struct PropLabyrinth {
    static constexpr int kMaxDrops = 10;
    int id = 0;
    int instanceType = 0; // 24, 25 or 28
    int shown1 = 0;
    int spare1 = 0;
    int zoneId = 0;
    int entryItem = 0, entryItemCount = 0;
    int goldCost = 0; // 1 or more: gold instead of the entry items
    int rewardId = 0;
    int spare2 = 0;
    int shown2 = 0;
    int drops[kMaxDrops] = {};
    std::string image;
    bool operator==(const PropLabyrinth&) const = default;
};

struct PropLabyrinthReward {
    static constexpr int kMaxRaceItems = 11, kMaxCommon = 3;
    int id = 0;
    std::vector<int> raceItems[3]; // races 1 and 2 filled
    std::vector<int> common;
    bool operator==(const PropLabyrinthReward&) const = default;
};

// configure/proplabyrinth.dat:
//   12 x u16: area 0 (hours, item, third), area 1 (hours, item, third, 2 further), table value,
//             area 2 (hours, item, third)
//   u32 count | {u16 id | u8 type | u16 shown | u16 spare 1 | u16 spare 2 | u16 zone | u16 item |
//                u16 count | u32 gold | u32 shown 2 | u16 reward | u8 n, n x u16 drops | string image}
//   u32 count | {u16 id | u8 n, n x u16 common | u8 n, n x u16 race 1 | u8 n, n x u16 race 2}
// Words past a list's room are read and dropped.
class CPropLabyrinth : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLabyrinth)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { Refresh(); }
    int GetRecordCount() const override { return static_cast<int>(m_labyrinths.GetRecordCount()); }

    const PropLabyrinthSummary* GetSummary(int area) const {
        return area >= 0 && area < 3 ? &m_aSummary[area] : nullptr;
    }
    PropLabyrinth* GetLabyrinth(int index) const { return m_labyrinths.At(index); }
    const std::vector<PropLabyrinth*>& GetArray() const { return m_labyrinths.Index(); }
    const PropLabyrinthReward* GetReward(int rewardId) const;
    void Refresh() {
        m_labyrinths.Clear();
        m_rewards.Clear();
    }
    int GetTableValue() const { return m_nTableValue; }

private:
    CPropLabyrinth() = default;

    PropLabyrinthSummary m_aSummary[3];
    int m_nTableValue = 0;
    CRecordBlock<PropLabyrinth> m_labyrinths;
    CRecordBlock<PropLabyrinthReward> m_rewards;
};
DECLARE_PROP_GLOBAL(CPropLabyrinth)
