/*
 * Loads the making recipes and their categories and finds them by map index, result item, key or
 * category. The row vectors own the records, while the maps and the other vectors hold plain
 * pointers to them. Load first reads all recipes, then derives the two first-match maps from the
 * ordered recipe map, and then reads the categories that follow in the file. Pointers handed out
 * end with the next Load or Clear.
 */
#include "data/PropSynthesis.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/Project.h"

IMPLEMENT_PROP_INSTANCE(CPropSynthesis)

namespace {

// 97 bytes: the last three terms are four u32 values, three u16 values and eight pairs of 8 bytes.
// A category takes at least 21, with one length byte for its key and one for each of its twelve
// names.
constexpr unsigned kRecipeSize = 4 + 1 + 4 + 1 + 1 + 16 + 6 + 64;
constexpr unsigned kCategorySize = 4 + 1 + 12 + 4;

void ReadPairs(CAr& ar, int key, int pairs, std::vector<int>& items, std::vector<int>& counts) {
    // Each pair is read even when it is not kept, so the archive stays in step. Kept pairs close
    // up: {100,2}, {0,0}, {105,3} give items 100, 105 and counts 2, 3.
    for (int i = 0; i < pairs; ++i) {
        const int item = static_cast<int>(ar.GetDWord());
        const int count = static_cast<int>(ar.GetDWord());
        // A material the recipe names without a count would stand for "none needed" and divide the
        // making count by zero: it is not kept.
        if (item > 0 && count <= 0)
            CLogText::LogMobile(plat::core::kInfo, "propsynthesis: recipe %d names item %d with count %d, not kept",
                                key, item, count);
        if (item > 0 && count > 0) {
            // Both lists grow together; an index into one is valid in the other.
            items.push_back(item);
            counts.push_back(count);
        }
    }
}

} // namespace

long long PropSynthesis::GetMapIndex() const {
    // Item 1234 with key 56 gives 12340056. The index is unique per item and key only while keys
    // stay within 0 to 9999: item 1 with key 10000 would equal item 2 with key 0.
    return static_cast<long long>(resultItem) * 10000 + recipeKey;
}

void CPropSynthesis::Clear() {
    m_mapRecipe.clear();
    m_mapFirstByResultItem.clear();
    m_mapFirstByKey.clear();
    m_vecSynthesis.clear();
    m_vecRecipeRows.clear();
    m_vecCategory.clear();
    m_vecCategoryRows.clear();
}

void CPropSynthesis::Load(CAr& ar) {
    Clear();
    unsigned n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), kRecipeSize, "propsynthesis recipes");
    for (unsigned i = 0; i < n; ++i) {
        auto recipe = std::make_unique<PropSynthesis>();
        recipe->recipeKey = static_cast<int>(ar.GetDWord());
        recipe->category = ar.GetByte();
        recipe->subCategory = ar.GetInt();
        recipe->recipeByte = ar.GetByte();
        recipe->resultBound = ar.GetBool();
        recipe->resultItem = static_cast<int>(ar.GetDWord());
        recipe->resultCount = static_cast<int>(ar.GetDWord());
        recipe->resultSpecialLevel = static_cast<int>(ar.GetDWord());
        recipe->recipeValue = static_cast<int>(ar.GetDWord());
        recipe->minLevel = ar.GetWord();
        recipe->maxLevel = ar.GetWord();
        recipe->makeLimit = ar.GetWord();
        ReadPairs(ar, recipe->recipeKey, kMaterials, recipe->materialItems, recipe->materialCounts);
        ReadPairs(ar, recipe->recipeKey, kReplacements, recipe->replaceItems, recipe->replaceCounts);
        // Taken before the move empties the unique_ptr. The recipe itself stays at its address
        // when the vector grows, so the pointer remains good.
        PropSynthesis* row = recipe.get();
        m_vecRecipeRows.push_back(std::move(recipe));
        // A recipe that repeats a map index stays owned and counted by GetRecordCount, but is in
        // neither the map nor the list.
        if (m_mapRecipe.emplace(row->GetMapIndex(), row).second) m_vecSynthesis.push_back(row);
    }
    // The material rows look a recipe up by its result item: kept once here, the first in map-index
    // order winning, in place of a walk of every recipe per row.
    for (const auto& [index, recipe] : m_mapRecipe) {
        // The map runs in ascending index order and emplace keeps the first entry. If item 500 has
        // keys 7 and 3, the recipe with key 3 wins, since 5000003 comes before 5000007.
        m_mapFirstByResultItem.emplace(recipe->resultItem, recipe);
        m_mapFirstByKey.emplace(recipe->recipeKey, recipe);
    }

    n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), kCategorySize, "propsynthesis categories");
    for (unsigned i = 0; i < n; ++i) {
        auto category = std::make_unique<PropSynthesisCategory>();
        category->categoryId = ar.GetInt();
        category->categoryKey = ar.GetString();
        category->categoryName = CProject::ReadLangString(ar);
        category->categoryValue = ar.GetInt();
        m_vecCategory.push_back(category.get());
        m_vecCategoryRows.push_back(std::move(category));
    }
}

PropSynthesisCategory* CPropSynthesis::GetdataCategory(int id) {
    for (PropSynthesisCategory* category : m_vecCategory)
        if (category->categoryId == id) return category;
    return nullptr;
}

PropSynthesisCategory* CPropSynthesis::GetdataSubCategory(int id) {
    // Categories and sub-categories share one list; the id alone tells them apart.
    return id > kSubCategoryBase ? GetdataCategory(id) : nullptr;
}

PropSynthesis* CPropSynthesis::GetItemByResultItem(long long mapIndex) {
    const auto it = m_mapRecipe.find(mapIndex);
    return it == m_mapRecipe.end() ? nullptr : it->second;
}

PropSynthesis* CPropSynthesis::GetItemByResultItem(PropSynthesis* recipe) {
    // For a recipe whose index was a repeat, this returns the one kept in the map, which is a
    // different object from the argument.
    return recipe ? GetItemByResultItem(recipe->GetMapIndex()) : nullptr;
}

PropSynthesis* CPropSynthesis::GetItemByResultItemId(int item) {
    const auto it = m_mapFirstByResultItem.find(item);
    return it == m_mapFirstByResultItem.end() ? nullptr : it->second;
}

PropSynthesis* CPropSynthesis::GetItemByKey(int key) {
    const auto it = m_mapFirstByKey.find(key);
    return it == m_mapFirstByKey.end() ? nullptr : it->second;
}

void CPropSynthesis::GetSubCategoryList(int category, std::vector<int>& out) {
    // `out` is not cleared, so calls can build on each other. Sub-categories 10001, 10002, 10001
    // in file order fill an empty list with 10001, 10002.
    for (auto it = m_vecSynthesis.rbegin(); it != m_vecSynthesis.rend(); ++it) {
        const PropSynthesis* recipe = *it;
        if (recipe->category != category) continue;
        if (std::find(out.begin(), out.end(), recipe->subCategory) == out.end()) out.push_back(recipe->subCategory);
    }
}
