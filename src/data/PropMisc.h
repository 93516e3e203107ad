#pragma once
#include <map>
#include <vector>

#include "data/ItemView.h"
#include "data/PropBase.h"

class CItem;
struct PropItem;

struct PropItem;

// One class: its race, the two model (mover) ids character drawing picks from, and its skills in order.
struct PROPCLASS {
    int race = 0;
    int modelIds[2] = {};
    std::vector<int> skills; // item indexes
};

// One enhancement step of an item kind.
struct ENHANCE {
    int enhanceLevel = 0; // the level this row leads to
    int successRate = 0;  // hundredths of a percent
    int gold = 0;
    float increaseRate = 0; // the rate of level 0 (which has no row) is 1.0
    int materialItem[3] = {};
    int materialCount[3] = {};
    int enhanceKind = 0; // 8, 9, 39 or 68
};

// One seal enhancement step of a seal item, with the attributes the level grants.
struct EnhanceSeal {
    int sealItem = 0;
    int sealLevel = 0;
    int sealSuccessRate = 0;
    int sealGold = 0;
    int sealMaterialItem = 0;
    int sealMaterialCount = 0;
    std::vector<ItemAttrModif> sealAttrs;
};

// The seal rows of one seal item, in file order.
struct EnhanceSealGroup {
    std::vector<EnhanceSeal*> rows;
};

// configure/propmisc.dat, small sub-tables kept in one file:
//   7 x u32   socket price by grade 1..7
//   7 x u32   socket price by grade 1..7 for gems (item sub-kind 38)
//   u8 n      class rows (class values 0..n-1; rows past the ninth are read and dropped), each:
//             u8 race, i32 model 0, i32 model 1, u8 m, m x u16 skill
//   u16 n     enhancement rows, each: u16 level, u16 success rate, u32 gold, f32 increase rate,
//             3 x {u32 material item, u16 count}, u16 item kind
//   u16 n     seal rows, each: u32 seal item, u16 level, u16 success rate, u32 gold,
//             u32 material item, u16 material count, u8 m, m x {u16 attribute, u16 value type, f32 value}
//   u16 virtual dungeon gold rate, u16 item rate, u16 exp rate
// After reading, the default armour and weapon of each class are made from a fixed list, looking the
// items up in the item table (so that table is loaded first).
class CPropMisc : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropMisc)
public:
    static constexpr int kClassSlots = 9; // class values 0..8
    static constexpr int kSocketGrades = 7;
    static constexpr int kSealKind = 54;

    ~CPropMisc() override = default;
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override;

    // Null outside 0..8.
    PROPCLASS* GetClass(int cls);
    // The row at position `level` among the rows of an item kind (8, 9, 39, 68) in file order; null for
    // another kind, a level below 1 and a level past the rows.
    ENHANCE* GetEnhance(int level, int itemKind);
    static ENHANCE* GetEnhance(const std::vector<ENHANCE*>& rows, int level);
    // The row's rate, 1.0 without a row.
    float GetIncreaseRate(int level, int itemKind);
    bool IsEnhanceMaterial(int itemKind, int item, int level);
    // The row at position `level` (from 0) of the seal item's rows; null without one.
    EnhanceSeal* GetEnhanceSeal(int sealItem, int level);
    bool IsSealEnhanceMaterial(int sealItem, int item);
    // The largest seal level of the file for a seal item, else the largest enhancement level.
    int GetMaxLevel(CItem* item);
    // The socket price of a grade 1..7 (the gem prices for sub-kind 38); 0 for another grade.
    int GetSocketGradeGold(int grade, PropItem* item) const;

    // Null outside 0..8.
    CItem* GetDefaultArmorItem(int cls);
    CItem* GetDefaultWeaponItem(int cls);
    // The default armour for part 2, null otherwise.
    CItem* GetDefaultItem(int cls, int part);
    // The tutorial armour index for part 2 (nothing fills them: 0), 0 otherwise.
    int GetTutorialItem(int cls, int part) const;
    int GetTutorialArmorItem(int cls) const;

    int GetVirtualGoldRate() const { return m_nVirtualGoldRate; }
    int GetVirtualExpRate() const { return m_nVirtualExpRate; }
    int GetVirtualItemRate() const { return m_nVirtualItemRate; }
    int GetMaxEnhanceLevel() const { return m_nMaxEnhanceLevel; }
    int GetMaxSealLevel() const { return m_nMaxSealLevel; }

private:
    CPropMisc() = default;
    std::vector<ENHANCE*>* EnhanceList(int itemKind);
    void MakeDefaultItems();
    // The class's default armour or weapon, made on first use.
    CItem* DefaultItem(ItemViewPtr& slot);

    int m_anSocketGradeGold[kSocketGrades] = {};
    int m_anSocketGradeGoldSub38[kSocketGrades] = {};
    PROPCLASS m_aClass[kClassSlots];
    ItemViewPtr m_apDefaultArmor[kClassSlots];
    ItemViewPtr m_apDefaultWeapon[kClassSlots];
    std::vector<ENHANCE*> m_vecEnhance8, m_vecEnhance9, m_vecEnhance39, m_vecEnhance68;
    std::vector<ENHANCE> m_vecEnhanceRows; // owns every row, any kind
    int m_nMaxEnhanceLevel = 0;
    int m_nMaxSealLevel = 0;
    std::vector<EnhanceSeal> m_vecSealRows;
    std::map<int, EnhanceSealGroup> m_mapSealGroup;
    int m_anTutorialArmor[kClassSlots] = {};
    int m_nVirtualGoldRate = 0;
    int m_nVirtualExpRate = 0;
    int m_nVirtualItemRate = 0;
};
DECLARE_PROP_GLOBAL(CPropMisc)
