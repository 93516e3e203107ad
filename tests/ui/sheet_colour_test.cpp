/*
 * Checks how a nine-slice sprite picks one cell out of a strip image, and which colours and mark
 * images are chosen for text types and socket items. The nine-slice tests write plain images,
 * build sprites through the different creators and compare the frame rectangle and cap insets with
 * worked values. The socket test writes an item table to disk, loads it into the shared CPropItem
 * and lets each item find its record by index, so the table must be loaded before an item is asked
 * for its colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PropItem.h"
#include "item/Item.h"
#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/sprite.h"
#include "support/TableWriter.h"
#include "ui/ColorDefs.h"
#include "ui/Scale9SpriteEx.h"
#include "ui/TextureManager.h"
#include "ui_node_fixture.h"

using plat::core::Color3B;
using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;

using SheetNineSliceTest = UiNodeTest;

TEST_F(SheetNineSliceTest, CellsAreCutFromTheStrip) {
    // Split in three, the strip gives cells of 100 x 50 and the column cells of 40 x 40.
    WriteImage("interface/strip.png", 300, 50);
    WriteImage("interface/column.png", 40, 120);
    struct Case {
        const char* image{};
        int index{}, count{};
        CScale9SpriteExDirection direction{};
        Vec2 caps;
        Rect cell;
        Rect insets;
    };
    // First row: 300 / 3 = 100 wide, so cell 1 starts at x 100; caps of 10 and 8 on both sides
    // leave a middle of 100 - 20 = 80 by 50 - 16 = 34.
    const Case cases[] = {
        {"strip.png", 1, 3, SCALE9EX_HORIZONTAL, {10, 8}, {100, 0, 100, 50}, {10, 8, 80, 34}},
        {"strip.png", 0, 3, SCALE9EX_HORIZONTAL, {10, 8}, {0, 0, 100, 50}, {10, 8, 80, 34}},
        // A count of 0 (or the default 1) is the whole image.
        {"strip.png", 0, 0, SCALE9EX_HORIZONTAL, {5, 5}, {0, 0, 300, 50}, {5, 5, 290, 40}},
        {"strip.png", 0, 1, SCALE9EX_HORIZONTAL, {5, 5}, {0, 0, 300, 50}, {5, 5, 290, 40}},
        // Vertical cells, index 0 at the top; a 40 x 40 cell with caps 5 has insets (5, 5, 30, 30).
        {"column.png", 2, 3, SCALE9EX_VERTICAL, {5, 5}, {0, 80, 40, 40}, {5, 5, 30, 30}},
        // A direction outside the two uses the whole image.
        {"column.png", 2, 3, static_cast<CScale9SpriteExDirection>(7), {5, 5}, {0, 0, 40, 120}, {5, 5, 30, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " cell " + std::to_string(c.index) + "/" + std::to_string(c.count));
        CScale9SpriteEx* sprite =
            CreateScale9SpriteEx(Ui(c.image), Size(200, 60), c.caps, c.index, c.count, c.direction, 8, false);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSpriteFrame()->getRect(), c.cell);
        // The original size has to be that of the cell, not of the whole strip.
        EXPECT_EQ(sprite->getSpriteFrame()->getOriginalSize(), c.cell.size);
        // Insets count from the cell's own corner: the cell at x 100 still has its inset at x 10.
        EXPECT_EQ(sprite->getCapInsets(), c.insets);
        EXPECT_EQ(sprite->getContentSize(), Size(200, 60)) << "stretched to the size asked";
        // A count of 0 reads back as 1, while the row with the unknown direction keeps its count
        // of 3 although the whole image is used.
        EXPECT_EQ(sprite->GetSheetLength(), c.count > 0 ? c.count : 1);
    }
}

TEST_F(SheetNineSliceTest, EveryEngineCreateCutsTheCell) {
    WriteImage("interface/strip.png", 300, 50);
    // The engine widget's own initialisers go through the cell cut as well.
    CScale9SpriteEx* fromFile = CScale9SpriteEx::create(Ui("strip.png"), Size(300, 50), Vec2(4, 4), 2, 3, false);
    ASSERT_NE(fromFile, nullptr);
    // Cell 2 of 3 starts at 2 * 100 = 200, and caps of 4 leave 100 - 8 = 92 by 50 - 8 = 42.
    EXPECT_EQ(fromFile->getSpriteFrame()->getRect(), Rect(200, 0, 100, 50));
    EXPECT_EQ(fromFile->getCapInsets(), Rect(4, 4, 92, 42));

    CScale9SpriteEx* whole = CScale9SpriteEx::create(Ui("strip.png"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getSpriteFrame()->getRect(), Rect(0, 0, 300, 50));

    // A frame of an atlas: the cell is cut from the frame's own rectangle.
    plat::gfx::Texture2D* atlas = plat::gfx::TextureCache::getInstance()->addImage(Ui("strip.png"));
    // The second of two cells in a frame 60 wide at (100, 10): each cell is 30 wide, so it starts
    // at x 100 + 30 = 130 and keeps y 10.
    auto* framed = new CScale9SpriteEx(1, 2, false, SCALE9EX_HORIZONTAL);
    ASSERT_TRUE(framed->initWithSpriteFrame(plat::gfx::SpriteFrame::createWithTexture(atlas, Rect(100, 10, 60, 30))));
    EXPECT_EQ(framed->getSpriteFrame()->getRect(), Rect(130, 10, 30, 30));
    // The sprite was made with new, so the test holds this reference and has to give it up itself.
    framed->release();

    // A missing file gives no sprite at all, whereas create() without a picture gives a sprite
    // that exists but has nothing to cut.
    EXPECT_EQ(CScale9SpriteEx::create(Ui("missing.png")), nullptr);
    CScale9SpriteEx* empty = CScale9SpriteEx::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->updateWithSprite(nullptr, Rect(), false, Vec2(), Size(), Rect())) << "no picture, no cut";
}

TEST(ColorDefs, TextColoursByType) {
    struct Case {
        int type{};
        Color3B color;
        const char* text{};
    };
    // The text is the same colour in hex, as 36d900 is 54, 217, 0. Outside 1 to 7 the two
    // functions part: the colour falls back to that of type 1, the text to 000000.
    const Case cases[] = {
        {1, {169, 169, 169}, "a9a9a9"},  {2, {255, 255, 255}, "ffffff"}, {3, {54, 217, 0}, "36d900"},
        {4, {0, 191, 255}, "00bfff"},    {5, {184, 61, 255}, "b83dff"},  {6, {255, 229, 0}, "ffe500"},
        {7, {255, 64, 64}, "ff4040"},    {0, {169, 169, 169}, "000000"}, {8, {169, 169, 169}, "000000"},
        {-1, {169, 169, 169}, "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CColorDefs::GetTextColor(c.type), c.color);
        EXPECT_EQ(CColorDefs::GetTextColorString(c.type), c.text);
    }
}

// Socket marks of items from an item table written for the test.
class SocketColourTest : public UiNodeTest {
protected:
    // The item table is a single shared instance, so it is destroyed here to keep one test's
    // records out of the next.
    void TearDown() override {
        CPropItem::DestroyInstance();
        UiNodeTest::TearDown();
    }
    // The record fields that the colour rules are tested with. The level has two uses: the element
    // for items of kind 24 and the gem level for kind 38.
    struct Spec {
        int index;
        short kind;
        short sort;           // the gem sort (item sub-kind)
        int grade;            // the crystal grade
        short level;          // spirit element, gem level
        unsigned char colour; // the gem colour class
    };
    // Turns the specs into item records, writes them as a table file and loads that file into the
    // shared CPropItem. ASSERT_TRUE leaves only the function it stands in and needs a void one, so
    // after a failed load the calling test still goes on.
    void Load(const std::vector<Spec>& specs) {
        std::vector<umbtest::ItemRecord> records;
        for (const Spec& s : specs) {
            umbtest::ItemRecord record;
            record.prop.index = s.index;
            record.prop.itemKind = s.kind;
            record.prop.itemKind2 = s.sort;
            record.prop.grade = s.grade;
            record.prop.level = s.level;
            record.prop.socketColor = s.colour;
            records.push_back(record);
        }
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
        CPropItem* table = CPropItem::GetInstance();
        table->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(table->Load());
    }
};

TEST_F(SocketColourTest, ColourAndImageByItem) {
    struct Case {
        const char* name{};
        Spec item{};
        int spirit{};
        Color3B color;
        int image{};
    };
    // Colour and image fall back separately: crystal grades 5 and 9 give images 2 and 6, and grade
    // 4 still gives image 2 although its colour is already the white default. The weapon row
    // carries gem and crystal values under kind 8, which shows that the kind has to match before
    // the other fields count.
    const Case cases[] = {
        {"spirit element 1", {1, 24, 0, 0, 1, 0}, 5, {255, 215, 21}, 0},
        {"spirit element 3", {2, 24, 0, 0, 3, 0}, 5, {242, 46, 38}, 0},
        {"spirit element 4", {3, 24, 0, 0, 4, 0}, 5, {255, 255, 255}, 0},
        // Without a spirit value a kind-24 item is no spirit item: no row matches, image 0.
        {"kind 24 without spirit", {4, 24, 0, 0, 1, 0}, 0, {255, 255, 255}, 0},
        {"crystal grade 5", {5, 31, 0, 5, 0, 0}, 0, {214, 207, 242}, 2},
        {"crystal grade 9", {6, 31, 0, 9, 0, 0}, 0, {87, 229, 93}, 6},
        {"crystal grade 4", {7, 31, 0, 4, 0, 0}, 0, {255, 255, 255}, 2},
        {"gem 866 level 3", {8, 38, 866, 0, 3, 1}, 0, {255, 162, 0}, 14},
        {"gem 921 level 3", {9, 38, 921, 0, 3, 17}, 0, {142, 184, 143}, 41},
        {"gem 898 level 5", {10, 38, 898, 0, 5, 18}, 0, {214, 207, 242}, 33},
        {"gem of another sort level 1", {11, 38, 5, 0, 1, 9}, 0, {255, 255, 255}, 0},
        {"weapon", {12, 8, 866, 7, 3, 1}, 0, {255, 255, 255}, 0},
    };
    // All rows go into one table that is loaded once, so each needs an index of its own.
    std::vector<Spec> specs;
    for (const Case& c : cases) specs.push_back(c.item);
    Load(specs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItem item;
        item.SetIndex(c.item.index);
        // The spirit value belongs to the item and not to its record, which is how two rows with
        // equal record fields come to different colours.
        item.m_nSpirit = c.spirit;
        // White and image 0 are also the answers for an item without a match, so the record must
        // be known to exist before they prove anything about the rules.
        ASSERT_NE(item.GetProp(), nullptr);
        EXPECT_EQ(CColorDefs::defineSocketColor(&item), c.color);
        EXPECT_EQ(CColorDefs::defineSocketImageIndex(&item), c.image);
    }
    // An item that was given no index gets the same defaults: white and image 0.
    CItem empty;
    EXPECT_EQ(CColorDefs::defineSocketColor(&empty), Color3B(255, 255, 255));
    EXPECT_EQ(CColorDefs::defineSocketImageIndex(&empty), 0);
    EXPECT_EQ(CColorDefs::defineSocketImageIndex(nullptr), 0);
}
