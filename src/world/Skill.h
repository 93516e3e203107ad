#pragma once
#include <cstddef>
#include <vector>

#include "data/PropCtrl.h"

class CAr;
class CMover2D;
struct PropItem;

// One skill of the character: its position in its list, the item index of its level-1 record and its
// level (0 not learned). A skill's levels are consecutive item records of one group.
class CSkill {
public:
    CSkill() = default;
    CSkill(unsigned id, int baseIndex, int level) : m_dwId(id), m_nBaseIndex(baseIndex), m_nLevel(level) {}

    unsigned GetId() const { return m_dwId; }
    void SetId(unsigned id) { m_dwId = id; }
    int GetBaseIndex() const { return m_nBaseIndex; }
    int GetLevel() const { return m_nLevel; }
    void SetLevel(int level) { m_nLevel = level; }

    // Base index + level - 1 at a level above 0, else the base index.
    int GetCurrentIndex() const { return m_nLevel > 0 ? m_nBaseIndex + m_nLevel - 1 : m_nBaseIndex; }
    PropItem* GetCurrentProp() const;
    // The level-1 record, kept while no table lets its records go: the passes over every skill (the
    // character's power) read it for each.
    PropItem* GetPropBaseSkill() const {
        if (m_bBasePropTaken && m_nBasePropGeneration == CPropCtrl::GetRecordsGeneration()) return m_pBaseProp;
        return TakeBaseProp();
    }
    bool IsEnable() const { return m_nLevel > 0; }
    bool IsEnableAndLevel(int characterLevel) const;
    bool IsActiveSkill() const;
    bool IsDefaultSkill() const { return IsActiveSkill() && m_dwId == 0; }
    bool isGuildSkill() const { return m_nBaseIndex == 4003; }
    // The MP cost of the current record; 0 without a player character or a record.
    int GetRquireMP() const;
    void InitLevel() {
        if (m_nLevel > 0) m_nLevel = 0;
    }
    int DoUse() { return 0; }

private:
    PropItem* TakeBaseProp() const;

    unsigned m_dwId = 0;
    int m_nBaseIndex = 0;
    int m_nLevel = 0;
    mutable bool m_bBasePropTaken = false;
    mutable unsigned m_nBasePropGeneration = 0; // the records generation m_pBaseProp was taken in
    mutable PropItem* m_pBaseProp = nullptr;
};

// The skills of the player's character in four lists: active (0 the normal attack, 1 the special
// skill), passive, polymorph and race. Filled from the character record and kept by the server's
// level messages.
//
// Character record block:
//   u8 n, n × (u16 base index, i8 level)    active skills (id = position)
//   u8 n, n × (u16 base index, i8 level)    passive skills
//   u8 n, n × (u16 base index, i8 level)    polymorph skills
// The race list is not sent: it is rebuilt from the class record's skill list at level 0.
class CSkillManager {
public:
    // Skill tab kinds of a record (its skill type).
    enum ETab { TAB_ACTIVE = 2, TAB_BUFF = 3, TAB_PASSIVE = 4 };

    // Loading reads the three lists, rebuilds the race list for the user's class and runs Update;
    // storing writes nothing. The user may be null (no race skills, no update).
    void Serialize(CAr& ar, CMover2D* user);
    // Writes the three lists in the record's form (for the local servers and the tests).
    void Write(CAr& ar) const;
    void Clear();

    int GetActiveLength() const { return static_cast<int>(m_active.size()); }
    int GetPassiveLength() const { return static_cast<int>(m_passive.size()); }
    int GetPolymorphLength() const { return static_cast<int>(m_polymorph.size()); }
    int GetRaceLength() const { return static_cast<int>(m_race.size()); }
    // The whole lists, for passes over every skill.
    const std::vector<CSkill>& GetActiveSkills() const { return m_active; }
    const std::vector<CSkill>& GetPassiveSkills() const { return m_passive; }
    CSkill* GetActiveSkill(int n) { return At(m_active, n); }
    CSkill* GetPassiveSkill(int n) { return At(m_passive, n); }
    CSkill* GetPolymorphSkill(int n) { return At(m_polymorph, n); }
    CSkill* GetRaceSkill(int n) { return At(m_race, n); }
    CSkill* FindActiveSkill(int baseIndex) { return Find(m_active, baseIndex); }
    CSkill* FindPassiveSkill(int baseIndex) { return Find(m_passive, baseIndex); }
    CSkill* FindPolymorphSkill(int baseIndex) { return Find(m_polymorph, baseIndex); }
    CSkill* FindRaceSkill(int baseIndex) { return Find(m_race, baseIndex); }
    void AddActiveSkill(int baseIndex, int level);
    void AddPassiveSkill(int baseIndex, int level);
    void AddPolymorphSkill(int baseIndex, int level);

    // Enables what the user has become able to use; copies of the skills enabled or confirmed.
    std::vector<CSkill> Update(CMover2D* user);
    // Levels from the server (526, 326, 289). False (logged) for a position past the list or a level
    // the record refuses.
    bool SetActiveLevel(CMover2D* user, int position, int level);
    bool SetPassiveLevel(CMover2D* user, int position, int level);
    bool SetPolymorphLevel(int position, int level);
    // Skill reset: passive skills to 0, active skills to 1.
    void InitLevel();
    bool IsEnableable(CMover2D* user, const CSkill& skill) const;
    bool CanIncrease(CMover2D* user, const CSkill& skill) const;
    bool IncLevel(CMover2D* user, int n, int position);
    bool IsPossibleEnhanceSkill(const CSkill* skill, int tabKind) const;
    int GetCountPossibleEnhanceSkill(int tabKind);
    int GetCountPossibleEnhanceSkillActive() { return GetCountPossibleEnhanceSkill(TAB_ACTIVE); }
    int GetCountPossibleEnhanceSkillBuff() { return GetCountPossibleEnhanceSkill(TAB_BUFF); }
    int GetCountPossibleEnhanceSkillPassive() { return GetCountPossibleEnhanceSkill(TAB_PASSIVE); }
    int GetCountPossibleEnhanceSkillSpecial();
    bool IsHaveSkillResorceEnhance() const { return false; }
    bool IsSkillHaveResorceEnhance(const CSkill*) const { return false; }

private:
    static CSkill* At(std::vector<CSkill>& list, int n) {
        return n >= 0 && n < static_cast<int>(list.size()) ? &list[static_cast<size_t>(n)] : nullptr;
    }
    static CSkill* Find(std::vector<CSkill>& list, int baseIndex);
    static void ReadList(CAr& ar, std::vector<CSkill>& list);
    static void WriteList(CAr& ar, const std::vector<CSkill>& list);

    std::vector<CSkill> m_active;
    std::vector<CSkill> m_passive;
    std::vector<CSkill> m_polymorph;
    std::vector<CSkill> m_race;
};
