#include <array>
#include <cmath>
#include <cstdint>

#include "data/PropItem.h"
#include "data/PropItemAttribute.h"
#include "data/PropMisc.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemWindowHooks.h"
#include "pvp/BattleMatchMgr.h"
#include "world/AttrMover.h"
#include "world/Skill.h"
#include "world/User2D.h"

namespace {

// The power of one unit of an attribute, by coefficient entry (entries 0 and 9 are not used).
constexpr float kPowerCoef[10] = {0, 20, 16, 16, 14, 1, 8, 20, 2.500001f, 2.500001f};

// The multiplier of enhance level L (1 to 30) is entry L + 1; levels above 30 use entry 31.
constexpr float kEnhanceRate[32] = {0,         1.000001f, 1.050001f, 1.100001f, 1.150001f, 1.200001f, 1.280001f,
                                    1.360001f, 1.440001f, 1.520001f, 1.600001f, 1.700001f, 1.800001f, 1.900001f,
                                    2.000001f, 2.100001f, 2.220001f, 2.340001f, 2.460001f, 2.590001f, 2.720001f,
                                    2.850001f, 3.000001f, 3.150001f, 3.300001f, 3.450001f, 3.650001f, 3.850001f,
                                    4.050001f, 4.250001f, 4.450001f, 4.700001f};

// The coefficient entry of an item option kind; 0 for a kind in no group.
constexpr int OptionGroup(int kind) {
    switch (kind) {
    case 26:
    case 48:
    case 53:
    case 74:
    case 75: return 1;
    case 58:
    case 63:
    case 66:
    case 67:
    case 68:
    case 69: return 2;
    case 25: return 3;
    case 57:
    case 64:
    case 70:
    case 71:
    case 72:
    case 73: return 4;
    case 8:
    case 9: return 5;
    case 17: return 6;
    case 18: return 7;
    case 31:
    case 35:
    case 40:
    case 61: return 8;
    default: return 0;
    }
}

// The coefficient entry of a character attribute id: as an option kind's, but for the first group.
constexpr int UserAttrGroup(int id) {
    switch (id) {
    case 43:
    case 47:
    case 48:
    case 53: return 1;
    case 26:
    case 74:
    case 75: return 0;
    default: return OptionGroup(id);
    }
}

// The power of one unit by id, for the ids below kCoefIds (every id of a group lies there), read in
// place of the switches: the sums run over every battle row and every option of every worn item.
constexpr int kCoefIds = 128;
template <int (*Group)(int)> constexpr std::array<float, kCoefIds> CoefById() {
    std::array<float, kCoefIds> coef{};
    for (int id = 0; id < kCoefIds; ++id) coef[static_cast<size_t>(id)] = kPowerCoef[Group(id)];
    return coef;
}
constexpr std::array<float, kCoefIds> kOptionCoef = CoefById<OptionGroup>();
constexpr std::array<float, kCoefIds> kUserCoef = CoefById<UserAttrGroup>();

float OptionCoef(int kind) {
    return kind >= 0 && kind < kCoefIds ? kOptionCoef[static_cast<size_t>(kind)] : kPowerCoef[OptionGroup(kind)];
}

float UserCoef(int id) {
    return id >= 0 && id < kCoefIds ? kUserCoef[static_cast<size_t>(id)] : kPowerCoef[UserAttrGroup(id)];
}

// The skill part of a list of skills: 200 a level of each skill that adds to the character's power:
// learnt, not the guild skill, and of a skill kind other than 0 and 9 by its level-1 record. Position 0
// (the normal attack) does not count.
int SkillListPower(const std::vector<CSkill>& list) {
    int sum = 0;
    for (size_t n = 1; n < list.size(); ++n) {
        const CSkill& skill = list[n];
        if (!skill.IsEnable() || skill.isGuildSkill()) continue;
        const PropItem* prop = skill.GetPropBaseSkill();
        if (prop && prop->skillType != 0 && prop->skillType != 9)
            sum += CBattleMatchMgr::BattlePower_CalcUserSkill(skill.GetLevel());
    }
    return sum;
}

// A sum of whole-number power parts (each a float floor). The parts an item or a character has lie far
// below 2^23, where a float's floor is its truncation less one for a negative fraction: those add up
// as integers, with no float rounding or double addition between them. A larger part is a whole float
// already and adds apart in a double, as NaN and the infinities do. The parts are whole numbers, so
// their order of addition does not change the total.
constexpr float kWholeFloats = 8388608.0f; // 2^23: every float of this magnitude or more is whole

// floor(part) of a part below kWholeFloats in magnitude.
inline int SmallFloor(float part) {
    const int truncated = static_cast<int>(part);
    return truncated - (part < static_cast<float>(truncated) ? 1 : 0);
}

class CWholeSum {
public:
    // Adds floor(part).
    void AddFloor(float part) {
        if (std::fabs(part) < kWholeFloats)
            m_nSmall += SmallFloor(part);
        else
            m_dLarge += static_cast<double>(part);
    }
    double Total() const { return static_cast<double>(m_nSmall) + m_dLarge; }

private:
    int64_t m_nSmall = 0;
    double m_dLarge = 0;
};

// The option part of lists of modifiers: each of a kind some battle row counts. The rows are scanned
// here rather than through IsUseBattleItemAttr, once the table is looked up for the whole item.
class COptionSum {
public:
    explicit COptionSum(const CPropItemAttribute* attributes) {
        if (!attributes) return;
        m_pRows = attributes->GetBattlePower().data();
        m_pRowsEnd = m_pRows + attributes->GetBattlePower().size();
    }

    template <size_t N> void Add(const ItemAttrModif (&modifiers)[N]) {
        for (const ItemAttrModif& modifier : modifiers)
            if (Counts(modifier.nAttribute)) AddOption(modifier.nAttribute, modifier.dValue);
    }
    // A modifier counted whatever the battle rows say.
    void AddOption(int kind, double value) {
        if (kind != 0) m_sum.AddFloor(static_cast<float>(static_cast<double>(OptionCoef(kind)) * value));
    }
    double Total() const { return m_sum.Total(); }

private:
    bool Counts(int kind) const {
        if (kind == 0) return false;
        for (const BattlePower* row = m_pRows; row != m_pRowsEnd; ++row)
            if (row->itemAttr == kind) return true;
        return false;
    }

    const BattlePower* m_pRows = nullptr;
    const BattlePower* m_pRowsEnd = nullptr;
    CWholeSum m_sum;
};

// The base part of an item, as BattlePower_CalcItemBase gives it; here to be inlined into the item's
// power, which reads the record once for both parts.
inline float ItemBase(int kind, int secondKind, float base1, float base2, int level) {
    const float m = level <= 0 ? 1.0f : kEnhanceRate[level > 30 ? 31 : level + 1];
    const float* c = kPowerCoef;
    // Only the weapons and the three armour kinds have a base part; the others read none of it.
    if (kind != 8 && kind != 9 && kind != 39 && kind != 68) return 0;
    const float b = std::floor(base2 * m) + static_cast<float>(level);
    if (kind == 8) return std::floor(b * c[1]); // the weapons have no first base
    const float a = std::floor(base1 * m) + static_cast<float>(level);
    float result = 0;
    switch (kind) {
    case 9: result = a * c[3] + b * (secondKind == 638 ? c[1] : c[5]); break;
    case 39:
        if (secondKind == 29)
            result = a * c[5] + b * c[5];
        else if (secondKind == 25)
            result = a * c[5] + b * c[1];
        else if (secondKind == 27)
            result = a * c[5] + b * c[3];
        else
            result = 10;
        break;
    default: result = a * c[4] + b * c[5]; break; // 68
    }
    return std::floor(result);
}

int ItemBaseOf(const PropItem& prop, int level) {
    return static_cast<int>(ItemBase(prop.itemKind, prop.itemKind2, static_cast<float>(prop.abilityMin),
                                     static_cast<float>(prop.abilityMax), level));
}

// The option part of an item whose record is read: its record's and its own options of the kinds the
// battle rows count, a seal's bonuses at its enhance level, and its socketed gems' record options.
int ItemOptionOf(const CItem& item, const PropItem& prop) {
    COptionSum options(CPropItemAttribute::GetInstance());
    options.Add(prop.attrModif);
    options.Add(item.m_aAttrModifEx);
    // A seal's bonuses at its enhance level count whatever the battle rows say.
    CPropMisc* misc = prop.itemKind == 54 ? CPropMisc::GetInstance() : nullptr;
    if (const EnhanceSeal* seal = misc ? misc->GetEnhanceSeal(item.GetIndex(), item.GetEnhanceLevel()) : nullptr)
        for (const ItemAttrModif& modifier : seal->sealAttrs) options.AddOption(modifier.nAttribute, modifier.dValue);
    for (int slot = 0; slot < item.GetPackSize(); ++slot) {
        const CItem* socket = item.GetItemAt(slot);
        if (const PropItem* socketProp = socket ? socket->GetProp() : nullptr) options.Add(socketProp->attrModif);
    }
    return static_cast<int>(options.Total());
}

} // namespace

float CBattleMatchMgr::BattlePower_CalcItemBase(int kind, int secondKind, float base1, float base2, int level) {
    return ItemBase(kind, secondKind, base1, base2, level);
}

float CBattleMatchMgr::BattlePower_CalcItemOption(int kind, double value) {
    if (kind == 0) return 0;
    return std::floor(static_cast<float>(static_cast<double>(OptionCoef(kind)) * value));
}

int CBattleMatchMgr::GetBattlePower_CalcItemBase(CItem* item) const {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    return prop ? ItemBaseOf(*prop, item->GetEnhanceLevel()) : 0;
}

int CBattleMatchMgr::GetBattlePower_CalcItemOption(CItem* item) const {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    return prop ? ItemOptionOf(*item, *prop) : 0;
}

int CBattleMatchMgr::GetBattleAttrItem(CItem* item) const {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    return prop ? ItemBaseOf(*prop, item->GetEnhanceLevel()) + ItemOptionOf(*item, *prop) : 0;
}

float CBattleMatchMgr::BattlePower_CalcUserAttr(int attrId, double value, int race) {
    if (attrId == 0 || (race == 2 && attrId == 9)) return 0;
    return std::floor(static_cast<float>(static_cast<double>(UserCoef(attrId)) * value));
}

int CBattleMatchMgr::GetBattlePowerCalcUserAttr(CUser2D* user) const {
    CPropItemAttribute* attributes = CPropItemAttribute::GetInstance();
    if (!user || !attributes) return 0;
    const CAttrMover* values = user->GetAttr();
    const int race = user->GetRace();
    int sum = 0;
    for (const BattlePower& row : attributes->GetBattlePower()) {
        if (row.userAttr == 0) break;
        const int id = row.userAttr;
        if (race == 2 && id == 9) continue; // as BattlePower_CalcUserAttr, its floor taken as an integer
        const double value = id > 0 && id < CAttrMover::kLength ? values->GetSlotValue(id) : values->GetValue(id);
        const float part = static_cast<float>(static_cast<double>(UserCoef(id)) * value);
        sum += std::fabs(part) < kWholeFloats ? SmallFloor(part) : static_cast<int>(part);
    }
    return sum;
}

int CBattleMatchMgr::GetBattlePowerCalcUserSkill(CUser2D* user) const {
    if (!user) return 0;
    const CSkillManager* skills = user->GetSkill();
    return SkillListPower(skills->GetActiveSkills()) + SkillListPower(skills->GetPassiveSkills());
}

int CBattleMatchMgr::CalcBattleAttr(CUser2D* user) const {
    if (!user) return 0;
    const int total = GetBattlePowerCalcUserAttr(user) + GetBattlePowerCalcUserSkill(user);
    CBag* equipment = user->GetEquipment();
    if (equipment && equipment->GetItemAt(15)) return total;
    // The built-in default weapon stands in for the empty weapon slot; its base part is taken off.
    return total - GetBattlePower_CalcItemBase(user->GetActiveItem());
}

// ---- Installed by the floor list.
void InstallBattlePower() {
    // The item windows show and compare these.
    {
        CItemWindowHooks& power = CItemWindowHooks::Get();
        power.pfnUserPower = [](CUser2D* user) { return g_BattleMatchMgr.CalcBattleAttr(user); };
        power.pfnItemPower = [](CItem* item) { return g_BattleMatchMgr.GetBattleAttrItem(item); };
        power.pfnItemBase = [](CItem* item) { return g_BattleMatchMgr.GetBattlePower_CalcItemBase(item); };
        power.pfnBase = &CBattleMatchMgr::BattlePower_CalcItemBase;
        power.pfnOption = &CBattleMatchMgr::BattlePower_CalcItemOption;
    }
    // The better-equipment offer compares the items' battle power.
    CNetMsgItem::GetHooks().pfnItemPower = [](CItem* item) { return g_BattleMatchMgr.GetBattleAttrItem(item); };
}
