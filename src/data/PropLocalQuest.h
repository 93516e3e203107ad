#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/PropBase.h"

// A regional ("local") quest: a repeatable hunt in one region.
struct PropLocalQuest {
    int nId = 0;
    int nLevel = 0;        // level whose quest-reward row gives the base experience
    float fExpRate = 0.0f; // experience = base experience x rate, truncated
    int nZone = 0;         // hunting ground (navigation target, with nTarget)
    int nTarget = 0;       // monster to hunt
    int nGoal = 0;         // kills needed
    int nGold = 0;
    int nRewardItem = 0; // no item when this or the count is 0
    int nRewardCount = 0;
    int nRace = 0;
    int nGroup = 0; // heading: GetGroupName(nGroup)
    std::string strName;
    std::string strDescription;
};

// configure/proplocalquest.dat:
//   u16 local quests held at once; u16 slot count; u16 record count n; n records:
//   u16 id, u16 level, u8 race, u8 group, f32 exp rate, u16 zone, u16 target, u16 goal, u32 gold,
//   u16 reward item, u16 reward count, lang name, lang description, and, when the group differs from
//   the previous record's (always for the first), lang group name appended to the group names
// A record goes into slot `id`; an id outside the slots is dropped with a log line.
class CPropLocalQuest : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLocalQuest)
public:
    static constexpr unsigned kMinRecordBytes = 2 + 2 + 1 + 1 + 4 + 2 * 3 + 4 + 2 * 2 + 24;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecRecords.size()); }

    // Null outside the slots and where the file has no quest.
    const PropLocalQuest* GetLocalQuest(int id) const;
    // Slot order, nulls included.
    std::vector<const PropLocalQuest*> GetLocalQuestList() const { return m_vecQuests; }
    int GetLocalMaxNum() const { return m_nLocalMaxNum; }
    // The heading of a group; "" for a group without a name.
    std::string GetGroupName(int group) const;
    int GetGroupCount() const { return static_cast<int>(m_vecGroupNames.size()); }

private:
    std::vector<std::unique_ptr<PropLocalQuest>> m_vecRecords;
    std::vector<const PropLocalQuest*> m_vecQuests; // by id
    std::vector<std::string> m_vecGroupNames;
    int m_nLocalMaxNum = 0;
};
DECLARE_PROP_GLOBAL(CPropLocalQuest)
