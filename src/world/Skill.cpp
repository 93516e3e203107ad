/*
 * Keeps the character's skills in four lists and decides which can be enabled, raised or offered
 * for enhancement. A skill stores just a base index and a level; the rules look up the item record
 * these give, so a new level also changes which requirements are tested next. Serialize fills the
 * lists and ends in Update, which enables what the user qualifies for, while the Set...Level
 * methods apply later levels by list position. The lists are vectors, so a CSkill pointer from a
 * getter or a Find holds only until its list grows or is refilled.
 */
#include "world/Skill.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "data/PropMisc.h"
#include "world/User2D.h"

namespace {

// Gives null without the item table too, so callers need only one test.
PropItem* Record(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table ? table->GetPropItem(index) : nullptr;
}

// Without a user the level counts as 0, and likewise the promotion below, so the rules can run on
// null.
int LevelOf(const CMover2D* user) {
    return user ? user->GetLevel() : 0;
}

int PromotionOf(const CMover2D* user) {
    return user ? user->GetAttr()->GetPromotion() : 0;
}

// A skill record's highest level is its stack limit.
int MaxLevel(const PropItem* record) {
    return record ? record->stackMax : 0;
}

} // namespace

// With base index 100, level 3 gives record 102; level 0 gives record 100, the same as level 1.
PropItem* CSkill::GetCurrentProp() const {
    return Record(GetCurrentIndex());
}

PropItem* CSkill::TakeBaseProp() const {
    // Taken before the look-up: a record read on demand is kept from then until the tables let go.
    const unsigned generation = CPropCtrl::GetRecordsGeneration();
    CPropItem* table = CPropItem::GetInstance();
    // A missing table is not remembered, so the next call tries again. A missing record is
    // remembered as null until the records generation changes.
    if (!table) return nullptr;
    m_pBaseProp = table->GetPropItem(m_nBaseIndex);
    m_nBasePropGeneration = generation;
    m_bBasePropTaken = true;
    return m_pBaseProp;
}

bool CSkill::IsEnableAndLevel(int characterLevel) const {
    const PropItem* record = GetCurrentProp();
    // The level asked for is that of the current record, so it can rise with the skill's level.
    return IsEnable() && record && characterLevel >= record->reqLevel;
}

bool CSkill::IsActiveSkill() const {
    const PropItem* record = GetCurrentProp();
    return record && record->passive == 0;
}

int CSkill::GetRquireMP() const {
    const PropItem* record = GetCurrentProp();
    return CUser2D::GetActiveUser() && record ? record->reqMP : 0;
}

CSkill* CSkillManager::Find(std::vector<CSkill>& list, int baseIndex) {
    // With duplicate base indexes the first entry wins.
    for (CSkill& skill : list)
        if (skill.GetBaseIndex() == baseIndex) return &skill;
    return nullptr;
}

void CSkillManager::ReadList(CAr& ar, std::vector<CSkill>& list) {
    const unsigned count = ar.GetByte();
    list.clear();
    // The count can claim up to 255 entries; the short-read test ends the loop when the stream
    // runs out before that.
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) {
        const int base = ar.GetWord();
        // The cast fixes the sign on platforms where char is unsigned: byte 255 becomes -1, which
        // IsEnable treats as not learned.
        const int level = static_cast<int8_t>(ar.GetChar());
        list.emplace_back(i, base, level);
    }
}

void CSkillManager::WriteList(CAr& ar, const std::vector<CSkill>& list) {
    // The count is one byte, so a list must hold at most 255 skills to be read back whole.
    ar.PutByte(static_cast<unsigned char>(list.size()));
    for (const CSkill& skill : list) {
        ar.PutWord(static_cast<unsigned short>(skill.GetBaseIndex()));
        ar.PutChar(static_cast<char>(skill.GetLevel()));
    }
}

void CSkillManager::Serialize(CAr& ar, CMover2D* user) {
    if (!ar.IsLoading()) return;
    // The lists are read even without a user, so that the stream still moves past them.
    ReadList(ar, m_active);
    ReadList(ar, m_passive);
    ReadList(ar, m_polymorph);
    m_race.clear();
    CPropMisc* misc = CPropMisc::GetInstance();
    if (const PROPCLASS* cls = user && misc ? misc->GetClass(user->GetClass()) : nullptr) {
        for (size_t i = 0; i < cls->skills.size(); ++i)
            m_race.emplace_back(static_cast<unsigned>(i), cls->skills[i], 0);
    }
    // Must come last: race skills were just added at level 0 and get level 1 only here.
    if (user) Update(user);
}

void CSkillManager::Write(CAr& ar) const {
    WriteList(ar, m_active);
    WriteList(ar, m_passive);
    WriteList(ar, m_polymorph);
}

void CSkillManager::Clear() {
    m_active.clear();
    m_passive.clear();
    m_polymorph.clear();
    m_race.clear();
}

void CSkillManager::AddActiveSkill(int baseIndex, int level) {
    // The size before the insertion serves as the id, so id and position agree; the first skill
    // gets id 0, which IsDefaultSkill tests.
    m_active.emplace_back(static_cast<unsigned>(m_active.size()), baseIndex, level);
}

void CSkillManager::AddPassiveSkill(int baseIndex, int level) {
    m_passive.emplace_back(static_cast<unsigned>(m_passive.size()), baseIndex, level);
}

void CSkillManager::AddPolymorphSkill(int baseIndex, int level) {
    m_polymorph.emplace_back(static_cast<unsigned>(m_polymorph.size()), baseIndex, level);
}

std::vector<CSkill> CSkillManager::Update(CMover2D* user) {
    std::vector<CSkill> enabled;
    auto enable = [&](CSkill& skill) {
        if (IsEnableable(user, skill)) {
            // The level is set before the copy is taken, so the returned copies show level 1.
            skill.SetLevel(1);
            enabled.push_back(skill);
        } else {
            skill.SetLevel(0);
        }
    };
    // Skills already enabled are passed over, because enable would throw a higher level back to 1
    // or 0.
    for (CSkill& skill : m_active)
        if (!skill.IsEnable()) enable(skill);
    for (CSkill& skill : m_passive) {
        const PropItem* base = skill.GetPropBaseSkill();
        if (!skill.IsEnable() && base && base->skillType == TAB_PASSIVE) enable(skill);
    }
    // Race skills are judged anew on each call, so those already at level 1 are returned again.
    // Here a promotion above the required one is enough, while IsEnableable wants an exact match:
    // at promotion 2 a record asking for 1 enables a race skill but not an active one.
    for (CSkill& skill : m_race) {
        const PropItem* base = skill.GetPropBaseSkill();
        if (base && PromotionOf(user) >= base->reqPromotion) {
            skill.SetLevel(1);
            enabled.push_back(skill);
        } else {
            skill.SetLevel(0);
        }
    }
    return enabled;
}

bool CSkillManager::SetActiveLevel(CMover2D* user, int position, int level) {
    CSkill* skill = GetActiveSkill(position);
    if (!skill) {
        CLogText::LogMobile(plat::core::kWarn, "skill: active level for position %d of %d refused", position,
                            GetActiveLength());
        return false;
    }
    // This is the record of the level held before the change: base 200 going from level 2 to 3 is
    // tested against record 201.
    const PropItem* record = skill->GetCurrentProp();
    if (!record || LevelOf(user) < record->reqLevel || level > MaxLevel(record)) return false;
    skill->SetLevel(level);
    for (CSkill& passive : m_passive) {
        const PropItem* current = passive.GetCurrentProp();
        if (!current || passive.GetLevel() > MaxLevel(current) || current->reqLevel > level) continue;
        // Only a passive whose current record names this very skill as its requirement goes on.
        if (current->reqSkill == 0 || FindActiveSkill(current->reqSkill) != skill) continue;
        // The match is exact and the loop stops after one passive: if the record asks for level 5,
        // setting 5 raises it by one and setting 6 does not.
        if (current->reqSkillLevel != level) continue;
        passive.SetLevel(passive.GetLevel() + 1);
        break;
    }
    return true;
}

bool CSkillManager::SetPassiveLevel(CMover2D* user, int position, int level) {
    CSkill* skill = GetPassiveSkill(position);
    if (!skill) {
        CLogText::LogMobile(plat::core::kWarn, "skill: passive level for position %d of %d refused", position,
                            GetPassiveLength());
        return false;
    }
    const PropItem* record = skill->GetCurrentProp();
    // As for active skills, the old level's record decides; a missing record refuses the change.
    if (!record || LevelOf(user) < record->reqLevel || level > MaxLevel(record)) return false;
    skill->SetLevel(level);
    Update(user);
    return true;
}

bool CSkillManager::SetPolymorphLevel(int position, int level) {
    CSkill* skill = GetPolymorphSkill(position);
    if (!skill) {
        CLogText::LogMobile(plat::core::kWarn, "skill: polymorph level for position %d of %d refused", position,
                            GetPolymorphLength());
        return false;
    }
    // No user is involved, so only the stack limit counts. Without a record that limit is 0 and a
    // level above 0 is refused.
    if (level > MaxLevel(skill->GetCurrentProp())) return false;
    skill->SetLevel(level);
    return true;
}

void CSkillManager::InitLevel() {
    // Update is not run here, so the passives stay at 0 until it next is. Polymorph and race
    // skills keep their levels.
    for (CSkill& skill : m_passive) skill.InitLevel();
    for (CSkill& skill : m_active) skill.SetLevel(1);
}

bool CSkillManager::IsEnableable(CMover2D* user, const CSkill& skill) const {
    const PropItem* record = skill.GetCurrentProp();
    return record && LevelOf(user) >= record->reqLevel && record->reqPromotion == PromotionOf(user);
}

bool CSkillManager::CanIncrease(CMover2D* user, const CSkill& skill) const {
    if (skill.IsEnable()) return true;
    if (!IsEnableable(user, skill)) return false;
    return skill.GetLevel() < MaxLevel(skill.GetPropBaseSkill());
}

bool CSkillManager::IncLevel(CMover2D* user, int, int position) {
    CSkill* skill = GetPassiveSkill(position);
    if (!skill) return false;
    const PropItem* base = skill->GetPropBaseSkill();
    // The skill must already be learned, so this never takes it from 0 to 1; Update does that. The
    // user's level has to satisfy both the current and the level-1 record.
    if (!base || !skill->IsEnableAndLevel(LevelOf(user)) || LevelOf(user) < base->reqLevel) return false;
    const CSkill* needed = base->reqSkill ? FindPassiveSkill(base->reqSkill) : nullptr;
    // The needed skill is looked for among the passives and must have reached the level the
    // level-1 record names.
    if (!needed || needed->GetLevel() < base->reqSkillLevel) return false;
    if (skill->GetLevel() >= MaxLevel(base)) return false;
    skill->SetLevel(skill->GetLevel() + 1);
    return true;
}

bool CSkillManager::IsPossibleEnhanceSkill(const CSkill* skill, int tabKind) const {
    const CUser2D* user = CUser2D::GetActiveUser();
    const PropItem* current = skill ? skill->GetCurrentProp() : nullptr;
    if (!user || !current || current->skillType != tabKind) return false;
    if (!skill->IsEnableAndLevel(user->GetLevel())) return false;
    const PropItem* next = Record(skill->GetCurrentIndex() + 1);
    // The next index may belong to another skill, hence the group and level tests: with base 300
    // and five levels, record 305 is no longer part of it.
    return next && next->groupId == current->groupId && next->level == current->level + 1 &&
           user->GetLevel() >= next->reqLevel && skill->GetLevel() < MaxLevel(current);
}

int CSkillManager::GetCountPossibleEnhanceSkill(int tabKind) {
    int count = 0;
    if (tabKind == TAB_ACTIVE || tabKind == TAB_BUFF) {
        // Positions 0 and 1, the normal attack and the special skill, are left out; a list shorter
        // than that gives 0.
        for (size_t i = 2; i < m_active.size(); ++i) count += IsPossibleEnhanceSkill(&m_active[i], tabKind);
    } else if (tabKind == TAB_PASSIVE) {
        for (const CSkill& skill : m_passive) count += IsPossibleEnhanceSkill(&skill, tabKind);
    }
    return count;
}

int CSkillManager::GetCountPossibleEnhanceSkillSpecial() {
    const CUser2D* user = CUser2D::GetActiveUser();
    if (!user) return 0;
    const CSkill* special = GetActiveSkill(1);
    // A missing special skill gives -1, apart from the 0 returned without a player or a record.
    if (!special) return -1;
    const PropItem* current = special->GetCurrentProp();
    if (!current) return 0;
    int passed = 0;
    // A skill has at most a few hundred level records; the bound keeps a corrupt table finite.
    for (int step = 1; step < 1000; ++step) {
        const PropItem* next = Record(special->GetCurrentIndex() + step);
        if (!next) break;
        // At user level 30, if the following levels ask for 25, 30 and 35, two steps pass and the
        // third ends the walk with 2.
        if (next->groupId == current->groupId && next->level == current->level + step &&
            next->reqLevel > user->GetLevel())
            break;
        ++passed;
    }
    return passed;
}
