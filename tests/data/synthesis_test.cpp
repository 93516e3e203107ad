#include <gtest/gtest.h>

#include "data/PropSynthesis.h"
#include "data/PropSynthesisClassOpenLink.h"
#include "item_tables_fixture.h"
#include "platform/core/log.h"
#include "support/ItemTableWriter.h"

namespace {

PropSynthesis Recipe(int key, int result, int category = 1, int subCategory = 10001) {
    PropSynthesis recipe;
    recipe.recipeKey = key;
    recipe.resultItem = result;
    recipe.category = category;
    recipe.subCategory = subCategory;
    return recipe;
}

class SynthesisTable : public ItemTablesTest {
protected:
    CPropSynthesis* Load(const umbtest::SynthesisFile& file) {
        return LoadTable<CPropSynthesis>("configure/propsynthesis.dat", umbtest::BuildSynthesisFile(file));
    }
};

TEST_F(SynthesisTable, RecipesAreIndexedByResultAndKey) {
    umbtest::SynthesisFile file;
    PropSynthesis first = Recipe(7, 3);
    first.resultCount = 2;
    first.minLevel = 10;
    first.makeLimit = 5;
    first.resultBound = true;
    PropSynthesis duplicate = Recipe(7, 3);
    duplicate.resultCount = 99;
    // A large item number: 300000 * 10000 does not fit 32 bits.
    // Where the file's order is not the map-index order: (5, 20) = 50020 comes after (5, 3) = 50003,
    // and key 15000's (4, 15000) = 55000 before its (6, 15000) = 75000.
    file.recipes = {first,         duplicate,    Recipe(8, 3),     Recipe(7, 1),    Recipe(1, 300000),
                    Recipe(20, 5), Recipe(3, 5), Recipe(15000, 6), Recipe(15000, 4)};
    CPropSynthesis* table = Load(file);

    EXPECT_EQ(table->GetvecdataSynthesis().size(), 8u); // the duplicate map index is not listed
    ASSERT_NE(table->GetItemByResultItem(30007), nullptr);
    EXPECT_EQ(table->GetItemByResultItem(30007)->resultCount, 2);
    EXPECT_TRUE(table->GetItemByResultItem(30007)->resultBound);
    EXPECT_EQ(table->GetItemByResultItem(30007)->makeLimit, 5);
    EXPECT_EQ(table->GetItemByResultItem(30009), nullptr);
    ASSERT_NE(table->GetItemByResultItem(3000000001LL), nullptr);
    EXPECT_EQ(table->GetItemByResultItem(3000000001LL)->resultItem, 300000);
    EXPECT_EQ(table->GetItemByResultItem(table->GetvecdataSynthesis()[1]), table->GetvecdataSynthesis()[1]);
    // Map-index order: (1, 7) = 10007 comes before (3, 7) = 30007.
    EXPECT_EQ(table->GetItemByKey(7)->resultItem, 1);
    EXPECT_EQ(table->GetItemByResultItemId(3)->recipeKey, 7);
    EXPECT_EQ(table->GetItemByKey(99), nullptr);
    EXPECT_EQ(table->GetItemByResultItemId(2), nullptr);
    EXPECT_EQ(table->GetItemByResultItemId(5)->recipeKey, 3);
    EXPECT_EQ(table->GetItemByKey(15000)->resultItem, 4);
}

TEST_F(SynthesisTable, MaterialPairsNeedBothValues) {
    umbtest::SynthesisFile file;
    PropSynthesis recipe = Recipe(1, 1);
    recipe.materialItems = {1234, 55, 0, 66};
    recipe.materialCounts = {0, 2, 3, 4};
    recipe.replaceItems = {77, 88};
    recipe.replaceCounts = {1, -1};
    file.recipes = {recipe, Recipe(2, 2)};
    CPropSynthesis* table = Load(file);
    const PropSynthesis* read = table->GetItemByResultItem(10001);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->materialItems, (std::vector<int>{55, 66}));
    EXPECT_EQ(read->materialCounts, (std::vector<int>{2, 4}));
    EXPECT_EQ(read->replaceItems, (std::vector<int>{77}));
    EXPECT_NE(table->GetItemByResultItem(20002), nullptr); // the next recipe is read in step
}

TEST_F(SynthesisTable, CategoriesAndSubCategoryLists) {
    umbtest::SynthesisFile file;
    file.recipes = {Recipe(1, 1, 2, 5), Recipe(2, 1, 2, 6), Recipe(3, 1, 3, 9), Recipe(4, 1, 2, 7), Recipe(5, 1, 2, 6)};
    file.categories = {{2, "weapon", "Weapons", 1}, {10000, "edge", "Edge", 0}, {10001, "sword", "Swords", 0}};
    CPropSynthesis* table = Load(file);

    std::vector<int> list;
    table->GetSubCategoryList(2, list);
    EXPECT_EQ(list, (std::vector<int>{6, 7, 5}));
    std::vector<int> seeded = {7};
    table->GetSubCategoryList(2, seeded);
    EXPECT_EQ(seeded, (std::vector<int>{7, 6, 5}));

    ASSERT_NE(table->GetdataCategory(2), nullptr);
    EXPECT_EQ(table->GetdataCategory(2)->categoryName, "Weapons");
    EXPECT_EQ(table->GetdataCategory(2)->categoryKey, "weapon");
    EXPECT_EQ(table->GetdataSubCategory(10000), nullptr); // not above 10000
    EXPECT_NE(table->GetdataCategory(10000), nullptr);
    EXPECT_EQ(table->GetdataSubCategory(10001)->categoryName, "Swords");
    EXPECT_EQ(table->GetvecdataCategory().size(), 3u);
}

TEST_F(ItemTablesTest, MenuLinksByKeyAndClass) {
    umbtest::SynthesisMenuLinkFile file;
    file.entries = {{1, 3, 1}, {2, 0, 1}, {2, 1, 6}, {2, 2, 7}, {4, 9, 1}};
    file.links = {
        {0, 10, "zero", 0}, {1, 11, "one", 0}, {2, 12, "two", 0}, {3, 13, "three", 5}, {200, 1, "past the slots", 0}};
    file.linkSlots = 4;
    CPropSynthesisClassOpenLink* table = LoadTable<CPropSynthesisClassOpenLink>(
        "configure/propsynthesismenulink.dat", umbtest::BuildSynthesisMenuLinkFile(file));
    struct Case {
        int key, cls;
        const char* expect; // null: no link
    };
    const Case cases[] = {
        {1, 1, "three"}, {1, 8, "three"},                                   // one entry: every class
        {2, 6, "one"},   {2, 7, "two"},   {2, 3, nullptr}, {3, 1, nullptr}, // no entries
        {4, 1, nullptr},                                                    // index 9 is past the four slots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " class " << c.cls);
        const PropClassOpenLink* link = table->GetPropClassOpenLink(c.key, c.cls);
        if (!c.expect) {
            EXPECT_EQ(link, nullptr);
        } else {
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->linkName, c.expect);
        }
    }
    EXPECT_EQ(table->GetPropClassOpenLink(1, 1)->linkParam, 5);
}

} // namespace

namespace {

// Little-endian writers for recipe bytes laid out by hand.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

size_t CountLog(const std::string& text) {
    size_t n = 0;
    for (const auto& entry : plat::core::Log::entries()) n += entry.text.find(text) != std::string::npos;
    return n;
}

} // namespace

// The smallest file: one recipe of 97 bytes and no categories. Its first material names an item with
// a count of 0, which would let the making count divide by zero: the pair is refused with a log line,
// the second material is kept and the recipe still reads in step.
TEST_F(SynthesisTable, HandWrittenRecipeRefusesAMaterialWithoutCount) {
    std::string bytes;
    Put32(bytes, 1);     // one recipe
    Put32(bytes, 42);    // key
    bytes.push_back(3);  // group
    Put32(bytes, 10005); // sub-group
    bytes.push_back(0);  // recipe byte
    bytes.push_back(1);  // bound
    Put32(bytes, 900);   // result item
    Put32(bytes, 2);     // result count
    Put32(bytes, 4);     // special level
    Put32(bytes, 1500);  // gold per item
    Put16(bytes, 10);    // minimum level
    Put16(bytes, 0);     // maximum level
    Put16(bytes, 3);     // making limit
    const uint32_t materials[5][2] = {{401, 0}, {402, 5}, {0, 0}, {0, 0}, {0, 0}};
    for (const auto& pair : materials) Put32(bytes, pair[0]), Put32(bytes, pair[1]);
    const uint32_t replacements[3][2] = {{403, 1}, {404, 0}, {0, 0}};
    for (const auto& pair : replacements) Put32(bytes, pair[0]), Put32(bytes, pair[1]);
    Put32(bytes, 0); // no categories
    ASSERT_EQ(bytes.size(), 4u + 97u + 4u);

    const size_t before = CountLog("names item 401 with count 0");
    const size_t beforeReplacement = CountLog("names item 404 with count 0");
    CPropSynthesis* table = LoadTable<CPropSynthesis>("configure/propsynthesis.dat", bytes);
    ASSERT_NE(table, nullptr);
    PropSynthesis* recipe = table->GetItemByKey(42);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->category, 3);
    EXPECT_EQ(recipe->subCategory, 10005);
    EXPECT_TRUE(recipe->resultBound);
    EXPECT_EQ(recipe->resultItem, 900);
    EXPECT_EQ(recipe->resultCount, 2);
    EXPECT_EQ(recipe->resultSpecialLevel, 4);
    EXPECT_EQ(recipe->recipeValue, 1500);
    EXPECT_EQ(recipe->minLevel, 10);
    EXPECT_EQ(recipe->makeLimit, 3);
    EXPECT_EQ(recipe->materialItems, (std::vector<int>{402}));
    EXPECT_EQ(recipe->materialCounts, (std::vector<int>{5}));
    EXPECT_EQ(recipe->replaceItems, (std::vector<int>{403}));
    EXPECT_EQ(CountLog("names item 401 with count 0"), before + 1);
    EXPECT_EQ(CountLog("names item 404 with count 0"), beforeReplacement + 1);
}
