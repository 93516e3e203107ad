/*
 * Holds enhancement and seal rows, socket prices, class data and default view items, all read from
 * one table. Load keeps the rows in two owning vectors, then builds lists of pointers into them,
 * grouped by item kind or seal item. The getters use the level as a position in those lists, so
 * the order of rows in the file decides which row a level gets. The pointers last only as long as
 * the vectors' storage, so lists and vectors are always rebuilt together.
 */
#include "data/PropMisc.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/ItemView.h"
#include "data/PropItem.h"

IMPLEMENT_PROP_INSTANCE(CPropMisc)

namespace {

// Bytes of the smallest record of each list, to bound counts by the data that is there.
constexpr unsigned kEnhanceRowSize = 32;
// 4 + 2 + 2 + 4 + 4 + 2 + 1 = 19 bytes, for a row with an empty attribute list.
constexpr unsigned kSealRowSize = 19;

// Default armour and weapon item of the class values that have them; the others get index 0.
struct DefaultItems {
    int cls;
    int armor;
    int weapon;
};
constexpr DefaultItems kDefaultItems[] = {
    {1, 12144, 10000}, {2, 12144, 10144}, {3, 12144, 10576}, {6, 12895, 10288}, {7, 12895, 10432}, {8, 12895, 10720},
};

bool IsClass(int cls) {
    return cls >= 0 && cls < CPropMisc::kClassSlots;
}

} // namespace

void CPropMisc::Clear() {
    for (int& gold : m_anSocketGradeGold) gold = 0;
    for (int& gold : m_anSocketGradeGoldSub38) gold = 0;
    for (PROPCLASS& cls : m_aClass) cls = PROPCLASS{};
    // Items not made yet are empty already.
    IItemView& view = ItemView();
    // The items are reset to index 0 rather than destroyed, so pointers handed out by the getters
    // stay valid.
    for (int i = 0; i < kClassSlots; ++i) {
        if (m_apDefaultArmor[i]) view.SetIndex(*m_apDefaultArmor[i], 0);
        if (m_apDefaultWeapon[i]) view.SetIndex(*m_apDefaultWeapon[i], 0);
    }
    m_vecEnhance8.clear();
    m_vecEnhance9.clear();
    m_vecEnhance39.clear();
    m_vecEnhance68.clear();
    m_vecEnhanceRows.clear();
    m_nMaxEnhanceLevel = 0;
    m_nMaxSealLevel = 0;
    m_mapSealGroup.clear();
    m_vecSealRows.clear();
    m_nVirtualGoldRate = m_nVirtualExpRate = m_nVirtualItemRate = 0;
}

// Socket prices and class rows are not counted.
int CPropMisc::GetRecordCount() const {
    return static_cast<int>(m_vecEnhanceRows.size() + m_vecSealRows.size());
}

void CPropMisc::Load(CAr& ar) {
    for (int& gold : m_anSocketGradeGold) gold = static_cast<int>(ar.GetDWord());
    for (int& gold : m_anSocketGradeGoldSub38) gold = static_cast<int>(ar.GetDWord());

    const int classRows = ar.GetByte();
    if (classRows > kClassSlots)
        CLogText::LogMobile(plat::core::kWarn, "table propmisc: %d class rows, the rows past %d are dropped", classRows,
                            kClassSlots);
    // Rows past the last slot are still read in full, because the enhancement section starts right
    // after them. A row's position is its class value.
    for (int k = 0; k < classRows; ++k) {
        PROPCLASS row;
        row.race = ar.GetByte();
        row.modelIds[0] = ar.GetInt();
        row.modelIds[1] = ar.GetInt();
        const int skills = ar.GetByte();
        for (int s = 0; s < skills; ++s) row.skills.push_back(ar.GetWord());
        if (k < kClassSlots) m_aClass[k] = std::move(row);
    }

    // Rows are read into the owning array first; the kind lists point into it once it is complete.
    m_vecEnhance8.clear();
    m_vecEnhance9.clear();
    m_vecEnhance39.clear();
    m_vecEnhance68.clear();
    m_vecEnhanceRows.clear();
    // One row is 2 + 2 + 4 + 4 + 3 * (4 + 2) + 2 = 32 bytes, so a change to the fields read below
    // must also change kEnhanceRowSize.
    const unsigned enhanceCount = BoundedCount(ar.GetWord(), RemainingBytes(ar), kEnhanceRowSize, "propmisc enhance");
    m_vecEnhanceRows.resize(enhanceCount);
    for (ENHANCE& row : m_vecEnhanceRows) {
        row.enhanceLevel = ar.GetWord();
        row.successRate = ar.GetWord();
        row.gold = static_cast<int>(ar.GetDWord());
        row.increaseRate = ar.GetFloat();
        for (int m = 0; m < 3; ++m) {
            row.materialItem[m] = static_cast<int>(ar.GetDWord());
            row.materialCount[m] = ar.GetWord();
        }
        row.enhanceKind = ar.GetWord();
    }
    for (ENHANCE& row : m_vecEnhanceRows) {
        if (row.enhanceLevel > m_nMaxEnhanceLevel) m_nMaxEnhanceLevel = row.enhanceLevel;
        // A row of a kind without a list stays in the owning vector and counts for the maximum
        // level, but no lookup by kind finds it.
        if (std::vector<ENHANCE*>* list = EnhanceList(row.enhanceKind)) list->push_back(&row);
    }

    m_mapSealGroup.clear();
    m_vecSealRows.clear();
    const unsigned sealCount = BoundedCount(ar.GetWord(), RemainingBytes(ar), kSealRowSize, "propmisc seal");
    m_vecSealRows.resize(sealCount);
    for (EnhanceSeal& row : m_vecSealRows) {
        row.sealItem = static_cast<int>(ar.GetDWord());
        row.sealLevel = ar.GetWord();
        row.sealSuccessRate = ar.GetWord();
        row.sealGold = static_cast<int>(ar.GetDWord());
        row.sealMaterialItem = static_cast<int>(ar.GetDWord());
        row.sealMaterialCount = ar.GetWord();
        const int attrs = ar.GetByte();
        for (int a = 0; a < attrs; ++a) {
            ItemAttrModif modif;
            modif.nAttribute = ar.GetWord();
            modif.nValueType = ar.GetWord();
            modif.dValue = ar.GetFloat();
            row.sealAttrs.push_back(modif);
        }
    }
    for (EnhanceSeal& row : m_vecSealRows) {
        if (row.sealLevel > m_nMaxSealLevel) m_nMaxSealLevel = row.sealLevel;
        // The first row of a seal item creates its group. Rows keep file order, which
        // GetEnhanceSeal relies on.
        m_mapSealGroup[row.sealItem].rows.push_back(&row);
    }

    MakeDefaultItems();

    // The stream order is gold, item, experience; swapping two reads would swap the rates without
    // any error.
    m_nVirtualGoldRate = ar.GetWord();
    m_nVirtualItemRate = ar.GetWord();
    m_nVirtualExpRate = ar.GetWord();
}

// Sets both items of every class slot, making them when needed. Class 2 gets armour 12144 and
// weapon 10144, while class 4 is not in the list and gets 0 for both, which also resets items kept
// from an earlier load.
void CPropMisc::MakeDefaultItems() {
    for (int cls = 0; cls < kClassSlots; ++cls) {
        int armor = 0, weapon = 0;
        for (const DefaultItems& items : kDefaultItems) {
            if (items.cls == cls) armor = items.armor, weapon = items.weapon;
        }
        if (CItem* item = DefaultItem(m_apDefaultArmor[cls])) ItemView().SetIndex(*item, armor);
        if (CItem* item = DefaultItem(m_apDefaultWeapon[cls])) ItemView().SetIndex(*item, weapon);
    }
}

// Load files rows through this switch and GetEnhance finds them through it, so a new kind needs a
// case here and a vector that Clear and Load both empty.
std::vector<ENHANCE*>* CPropMisc::EnhanceList(int itemKind) {
    switch (itemKind) {
    case 8: return &m_vecEnhance8;
    case 9: return &m_vecEnhance9;
    case 39: return &m_vecEnhance39;
    case 68: return &m_vecEnhance68;
    default: return nullptr;
    }
}

PROPCLASS* CPropMisc::GetClass(int cls) {
    return IsClass(cls) ? &m_aClass[cls] : nullptr;
}

ENHANCE* CPropMisc::GetEnhance(const std::vector<ENHANCE*>& rows, int level) {
    // Position 0 is never returned, so each list needs one row ahead of its level 1 row. A list of
    // 11 rows answers levels 1 to 10; 0 and 11 give null.
    if (level < 1 || static_cast<size_t>(level) >= rows.size()) return nullptr;
    return rows[static_cast<size_t>(level)];
}

ENHANCE* CPropMisc::GetEnhance(int level, int itemKind) {
    const std::vector<ENHANCE*>* rows = EnhanceList(itemKind);
    return rows ? GetEnhance(*rows, level) : nullptr;
}

float CPropMisc::GetIncreaseRate(int level, int itemKind) {
    const ENHANCE* row = GetEnhance(level, itemKind);
    // Without a row the rate is a neutral factor of 1, not 0.
    return row ? row->increaseRate : 1.0f;
}

// Compares the item with the three material slots of that level's row; the required counts play no
// part.
bool CPropMisc::IsEnhanceMaterial(int itemKind, int item, int level) {
    const ENHANCE* row = GetEnhance(level, itemKind);
    if (!row) return false;
    for (int material : row->materialItem)
        if (material == item) return true;
    return false;
}

EnhanceSeal* CPropMisc::GetEnhanceSeal(int sealItem, int level) {
    const auto it = m_mapSealGroup.find(sealItem);
    // Level 0 is accepted here, unlike in GetEnhance. Using find keeps an unknown seal item from
    // adding an empty group.
    if (it == m_mapSealGroup.end() || level < 0 || static_cast<size_t>(level) >= it->second.rows.size()) return nullptr;
    return it->second.rows[static_cast<size_t>(level)];
}

bool CPropMisc::IsSealEnhanceMaterial(int sealItem, int item) {
    // The row at position 1 speaks for all levels, so a seal item with fewer than two rows has no
    // material.
    const EnhanceSeal* row = GetEnhanceSeal(sealItem, 1);
    return row && row->sealMaterialItem == item;
}

int CPropMisc::GetMaxLevel(CItem* item) {
    const PropItem* prop = item ? ItemView().GetProp(*item) : nullptr;
    // No item, or an item without a record, gets the enhancement maximum.
    return (prop && prop->itemKind == kSealKind) ? m_nMaxSealLevel : m_nMaxEnhanceLevel;
}

int CPropMisc::GetSocketGradeGold(int grade, PropItem* item) const {
    if (grade < 1 || grade > kSocketGrades) return 0;
    // Grades count from 1 and the arrays from 0, so grade 1 reads element 0. A null item uses the
    // general prices.
    return (item && item->itemKind2 == 38) ? m_anSocketGradeGoldSub38[grade - 1] : m_anSocketGradeGold[grade - 1];
}

// The slot is passed by reference so that a new item is stored in it and later calls return the
// same one. The slot keeps ownership; callers must not delete the result.
CItem* CPropMisc::DefaultItem(ItemViewPtr& slot) {
    if (!slot) slot = NewViewItem();
    return slot.get();
}

CItem* CPropMisc::GetDefaultArmorItem(int cls) {
    return IsClass(cls) ? DefaultItem(m_apDefaultArmor[cls]) : nullptr;
}

CItem* CPropMisc::GetDefaultWeaponItem(int cls) {
    return IsClass(cls) ? DefaultItem(m_apDefaultWeapon[cls]) : nullptr;
}

// Only part 2 has an item here; the default weapon has to be asked for through
// GetDefaultWeaponItem.
CItem* CPropMisc::GetDefaultItem(int cls, int part) {
    return part == 2 ? GetDefaultArmorItem(cls) : nullptr;
}

// Gives an item index rather than an object, so 0 takes the place of null.
int CPropMisc::GetTutorialItem(int cls, int part) const {
    return part == 2 ? GetTutorialArmorItem(cls) : 0;
}

int CPropMisc::GetTutorialArmorItem(int cls) const {
    return IsClass(cls) ? m_anTutorialArmor[cls] : 0;
}
