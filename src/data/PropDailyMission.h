#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/PropBase.h"

class CQuest;

// A daily mission of the challenge window.
struct PropDailyMission {
    int16_t sId = 0;
    uint8_t byValue2 = 0;
    bool bFlag3 = false;
    uint8_t byType = 0;  // 6: the type GetPropDailyMissionType tests; type 1 is not counted as cleared
    uint8_t byGroup = 0; // chain group: the next mission is looked for in the same group
    uint16_t wGoal = 0;  // progress needed
    int nGold = 0;
    int nExp = 0;
    float fRate = 0.0f;
    int nCash = 0;
    uint16_t wValue18 = 0;
    int nRewardItem = 0;       // 0 none
    uint16_t wRewardCount = 0; // 0 none
    int nContentIndex = 0;     // content that must be open before the linked window opens
    std::string strName;
    std::string strDescription;
    uint16_t wFrameId = 0; // window the mission's button opens; 0 none
    uint8_t byValue32 = 0;
    uint8_t byValue33 = 0;
    int nTabId = 0; // non-zero: the tab selected in the opened window
    int nValue38 = 0;
    int16_t sMinLevel = 0; // listed only from this level on
    // The file's second field: 0 keeps the mission off the challenge window's list.
    bool IsShown() const { return byValue2 != 0; }
};

struct PropDailyMissionIcon {
    int nId = 0;
    std::string strButton;
    std::string strIcon;
};

// configure/propdailymission.dat:
//   u32 mission slot count, u32 record count n, n records:
//   i32 id, i32 value2, bool flag3, i32 type, i32 group, i32 frame id, u8 value32, i32 value33,
//   i32 tab id, i32 value38, i32 min level, 12 x i32 per-language level (non-zero replaces the level
//   in that language), i32 goal, i32 gold, i32 exp, f32 rate, i32 cash, i32 value18, i32 reward item,
//   i32 reward count, i32 content index, 12 x (i32 cash, i32 item, i32 count) per-language rewards
//   (each value other than -1 replaces its field in that language), lang name, lang description
// Language 0 never replaces anything. A record goes into slot `id`; an id outside the slots is dropped
// with a log line. Slots the file leaves empty read as a default record.
class CPropDailyMission : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropDailyMission)
public:
    static constexpr unsigned kMinRecordBytes = 4 + 4 + 1 + 4 * 7 + 1 + 48 + 4 * 9 + 144 + 24;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_mapMissions.size()); }

    // The record of a slot (a default record where the file left it empty); null outside the slots.
    const PropDailyMission* GetPropDailyMission(int id) const;
    // 1 for a mission of type 6, else 0; -1 outside the slots.
    int GetPropDailyMissionType(int id) const;
    std::string GetPropBtn(int id) const;
    std::string GetPropIcon(int id) const;
    unsigned GetSlotCount() const { return m_nSlotCount; }

    bool IsAllClear() const { return false; }
    bool LinkOpenDailyMissionQuest(CQuest*) const { return false; }
    bool IsDailyLinkQuest(CQuest*) const { return false; }
    bool LinkOpenDailyMission(PropDailyMission*) const { return false; }
    void GetRemainActivePoint(int&, int&) const {}
    void GetSortCategory(int, std::vector<int>&) const {}

private:
    // The slot count is the file's claim (up to 4 G): records are kept by id, and a slot below the
    // count without a record reads as m_defaultMission.
    unsigned m_nSlotCount = 0;
    std::unordered_map<int, PropDailyMission> m_mapMissions;
    PropDailyMission m_defaultMission;
    std::vector<PropDailyMissionIcon> m_vecIcons; // nothing fills it
};
DECLARE_PROP_GLOBAL(CPropDailyMission)
