#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/PropBase.h"

// One item-making recipe.
struct PropSynthesis {
    int recipeKey = 0;
    int category = 0;
    int subCategory = 0;
    int recipeByte = 0;
    int recipeValue = 0;
    bool resultBound = false;
    int resultItem = 0;
    int resultCount = 0;
    int resultSpecialLevel = 0;
    int minLevel = 0; // 0: no bound on that side
    int maxLevel = 0;
    int makeLimit = 0;                              // 0: no limit
    std::vector<int> materialItems, materialCounts; // up to 5, parallel
    std::vector<int> replaceItems, replaceCounts;   // up to 3, parallel

    // resultItem * 10000 + recipeKey, in 64 bits so that large item numbers cannot overflow.
    long long GetMapIndex() const;
};

// A category (or, with an id above 10000, a sub-category) of the making window.
struct PropSynthesisCategory {
    int categoryId = 0;
    std::string categoryKey;
    std::string categoryName; // configured language
    int categoryValue = 0;
};

// configure/propsynthesis.dat:
//   u32 n recipes, each: u32 key, u8 category, i32 sub-category, u8 recipe byte, bool bound,
//     u32 result item, u32 result count, u32 special level, u32 recipe value, u16 min level,
//     u16 max level, u16 make limit, 5 x {u32 item, u32 count} materials, 3 x {u32 item, u32 count}
//     replacements (a pair is kept only when both values are above 0)
//   u32 n categories, each: i32 id, string key, 12 strings name, i32 value
class CPropSynthesis : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSynthesis)
public:
    static constexpr int kMaterials = 5;
    static constexpr int kReplacements = 3;
    static constexpr int kSubCategoryBase = 10000;

    ~CPropSynthesis() override { Clear(); }
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecRecipeRows.size()); }

    // File order, the first recipe of each map index.
    std::vector<PropSynthesis*>& GetvecdataSynthesis() { return m_vecSynthesis; }
    std::vector<PropSynthesisCategory*>& GetvecdataCategory() { return m_vecCategory; }
    PropSynthesisCategory* GetdataCategory(int id);
    // Null for an id of 10000 or less.
    PropSynthesisCategory* GetdataSubCategory(int id);
    PropSynthesis* GetItemByResultItem(long long mapIndex);
    PropSynthesis* GetItemByResultItem(PropSynthesis* recipe);
    // The first recipe in map-index order with that result item / key.
    PropSynthesis* GetItemByResultItemId(int item);
    PropSynthesis* GetItemByKey(int key);
    // Appends the sub-categories of the category's recipes not yet in `out`, walking from the last
    // recipe to the first.
    void GetSubCategoryList(int category, std::vector<int>& out);

private:
    CPropSynthesis() = default;

    std::vector<std::unique_ptr<PropSynthesis>> m_vecRecipeRows; // file order, all of them
    std::map<long long, PropSynthesis*> m_mapRecipe;
    // The first recipe in map-index order of each result item and of each key.
    std::unordered_map<int, PropSynthesis*> m_mapFirstByResultItem;
    std::unordered_map<int, PropSynthesis*> m_mapFirstByKey;
    std::vector<PropSynthesis*> m_vecSynthesis;
    std::vector<std::unique_ptr<PropSynthesisCategory>> m_vecCategoryRows;
    std::vector<PropSynthesisCategory*> m_vecCategory;
};
DECLARE_PROP_GLOBAL(CPropSynthesis)
