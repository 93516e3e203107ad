#pragma once
#include <string>
#include <vector>

#include "core/TemplateBitArray.h"
#include "data/PropBase.h"
#include "data/TableRows.h"

// One guild level; the guild model keeps the list.
struct PropGuildLevel {
    int level = 0;
    int contribution = 0; // the configured language's value when it has one
    int memberLimit = 0;
    int value1 = 0, value2 = 0;
    std::string description;
    bool operator==(const PropGuildLevel&) const = default;
};

// One attendance reward step: the members who must attend today.
struct PropGuildAttend {
    int attendees = 0;
    int value1 = 0;
    int value2 = 0;
    unsigned value3 = 0, value4 = 0;
    bool operator==(const PropGuildAttend&) const = default;
};

// One level of one guild skill; the guild model lists pointers to them.
struct PropGuildSkill {
    int recordNumber = 0;
    int skillId = 0;
    int level = 0;
    int requiredGuildLevel = 0;
    int contribution = 0;
    int seals = 0;
    int buffItem = 0;
    bool topLevel = false; // set on the highest level of its skill id
    bool operator==(const PropGuildSkill&) const = default;
};

// One guild mission.
struct PropGuildMission {
    int missionId = 0;
    // The required guild level, the content that must be open before the mission is accepted, the
    // window (frame id, 0 for none) and button it is done in, a value nothing reads, the target count.
    int values[6] = {};
    int gold = 0;
    int guildExp = 0;
    int guildPoints = 0;
    int rewardItems[3] = {};
    int rewardCounts[3] = {};
    std::string name, description;
    bool flag = false;
    int RequiredGuildLevel() const { return values[0]; }
    int ContentIndex() const { return values[1]; }
    int LinkFrameId() const { return values[2]; }
    int LinkButtonId() const { return values[3]; }
    int TargetCount() const { return values[5]; }
    bool operator==(const PropGuildMission&) const = default;
};

// The fixed data of guilds. The creation settings, the donation settings, the levels and the skills
// go into the guild model (CGuildManager); the table keeps the rest.
//
// configure/propguild.dat:
//   i32 creation level | i32 creation cost | 12 x i32 donation settings | i32 mission limit
//   u32 level count L | L x {i32 level | i32 contribution | 12 x i32 contribution per language |
//                           i32 member limit | 2 x i32 | description (12 strings)}
//   u8 attendance count A | A x {u16 attendees | i32 | u16 | 2 x u32}
//   u16 guild-war days | 12 x u16 days per language
//   u8 position count P | P x u32 rights word of positions 0, 1, ...
//   u32 skill count K | K x 7 x i32 (record number, skill id, level, guild level, contribution, seals, buff item)
//   u32 size word S | u32 record count N | N x {i32 id | 9 x i32 | bool flag | 3 x (i32 item, i32 count) |
//                                             name, description (12 strings each)}
// A language other than 0 replaces the contribution by its value unless -9999, and the war days by its
// value unless 0. Rights words past the tenth are read and dropped.
class CPropGuild : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropGuild)
public:
    static constexpr int kPositions = 10;
    using Rights = CTemplateBitArray<unsigned long>;

    // The guild model's skill list points into the table: it is emptied with it.
    ~CPropGuild() override { Clear(); }

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override {
        return static_cast<int>(m_missions.GetRecordCount() + m_attend.GetRecordCount() + m_skills.GetRecordCount());
    }

    // The guild model's level of that number, null on a miss.
    const PropGuildLevel* GetPropGuild(int level) const;
    // The last step whose attendees are at most the argument, walking up to the first above it.
    PropGuildAttend* GetPropGuildAttend(int attendees) const;
    const std::vector<PropGuildAttend*>& GetPropGuildAttendVector() const { return m_attend.Index(); }
    PropGuildMission* GetGuildMission(int missionId) const { return m_missions.At(missionId); }
    const std::vector<PropGuildMission*>& GetDataMission() const { return m_missions.Index(); }
    int GetGuildMissionMaxNum() const { return m_nMissionMax; }
    int GetGuildWarDay() const { return m_nGuildWarDay; }
    // Flag `right` of a position's rights word; false for a position outside 0-9.
    bool IsUseContent(int position, int right) const;
    // The rights word of a position; an empty word outside 0-9.
    Rights GetAuth(int position) const;

private:
    CPropGuild() = default;

    int m_nMissionMax = 0;
    int m_nGuildWarDay = 0;
    CRecordBlock<PropGuildAttend> m_attend;
    Rights m_aRights[kPositions];
    CRecordBlock<PropGuildSkill> m_skills; // the guild model's skill list points into it
    CRecordBlock<PropGuildMission> m_missions;
};
DECLARE_PROP_GLOBAL(CPropGuild)
