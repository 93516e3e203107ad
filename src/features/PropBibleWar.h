#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// The war's settings: 15 words of the file, 1-based as below.
struct PropBibleWarSummary {
    static constexpr int kDebuffItem = 7, kMarkedBuff = 9, kKillScore = 10, kBalanceKills = 15;
    unsigned values[15] = {};
    // File word n (1-15); 0 outside.
    unsigned Get(int n) const { return n >= 1 && n <= 15 ? values[n - 1] : 0; }
    // The daily entry limit of race 1 or 2 (words 3 and 4).
    unsigned GetEntryLimit(int race) const { return race == 1 || race == 2 ? values[race + 1] : 0; }
    bool operator==(const PropBibleWarSummary&) const = default;
};

struct PropBibleWar {
    int id = 0;
    unsigned values[4] = {};
    bool operator==(const PropBibleWar&) const = default;
};

// One bible: its buff, its option and its map positions.
struct PropBibleSetting {
    int id = 0;
    unsigned group = 0;
    unsigned bibleId = 0; // also the item index of the buff its holders' race gets
    unsigned optionKind = 0;
    unsigned optionParam = 0;
    double optionValues[7] = {}; // grade g (1-7) uses value 8 - g
    float positions[3][2] = {};  // position r while race r holds it
    // The option value of a rating grade 1-7; 0 outside.
    double GetOptionValue(int grade) const { return grade >= 1 && grade <= 7 ? optionValues[7 - grade] : 0.0; }
    bool operator==(const PropBibleSetting&) const = default;
};

struct PropBibleRating {
    int id = 0;
    int race = 0;
    int grade = 0;
    unsigned minimum = 0, maximum = 0;
    std::string name;
    int ordinal = 0; // within its race, computed at load
    bool operator==(const PropBibleRating&) const = default;
};

struct PropBibleRegen {
    int id = 0;
    unsigned x = 0, y = 0;
    bool operator==(const PropBibleRegen&) const = default;
};

// configure/propbiblewar.dat: 15 x u32 summary |
//   u32 size | u32 count | {u16 id | 4 x u32}, entry [id]
//   u32 size | u32 count | {u16 id | 4 x u32 (group, bible, option, parameter) | 7 x f32 | 3 x (i32 x, i32 y)}, entry
//   [id] u32 size | u32 count | {u16 id | u8 race | u8 grade | u32 min | u32 max | name (12 strings)}, entry [id] u32
//   balance buff id u32 size | u32 count | {u16 id | u32 x | u32 y}, entry i
class CPropBibleWar : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropBibleWar)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_settings.GetRecordCount()); }

    const PropBibleWarSummary& GetSummary() const { return m_summary; }
    unsigned GetBalanceBuffId() const { return m_nBalanceBuff; }
    const std::vector<PropBibleSetting*>& GetArrayBibleSetting() const { return m_settings.Index(); }
    const std::vector<PropBibleRating*>& GetArrayBibleRating() const { return m_ratings.Index(); }
    const std::vector<PropBibleRegen*>& GetArrayBibleRegen() const { return m_regens.Index(); }
    const std::vector<PropBibleWar*>& GetArrayBibleWar() const { return m_wars.Index(); }
    const PropBibleSetting* GetPropBibleSetting(unsigned bibleId) const;
    // The race's bracket holding the value, else the race's last; null when the race has none.
    const PropBibleRating* GetPropBibleRating(int race, unsigned value) const;
    int GetBibleFindAttrIndex(int race, unsigned value) const;
    // The active player is in a bible-war zone and carries a buff of the debuff item's group.
    bool IsDebuff() const;

private:
    CPropBibleWar() = default;

    PropBibleWarSummary m_summary;
    CRecordBlock<PropBibleWar> m_wars;
    CRecordBlock<PropBibleSetting> m_settings;
    CRecordBlock<PropBibleRating> m_ratings;
    CRecordBlock<PropBibleRegen> m_regens;
    unsigned m_nBalanceBuff = 0;
};
DECLARE_PROP_GLOBAL(CPropBibleWar)
