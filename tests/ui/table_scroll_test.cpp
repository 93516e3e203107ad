#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/label.h"
#include "support/HostScene.h"
#include "ui/TableScroll.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::ScrollView;

namespace {

// A table scroll of 200 x 90 with cells of 200 x 30 at (100, 100) of the scene.
class TableScrollTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        table = CTableScroll::create();
        ASSERT_NE(table, nullptr);
        scene->addChild(table);
    }
    void Build() {
        table->setTable(100, 100, Size(200, 90), Size(200, 30), ScrollView::Direction::VERTICAL);
        host.frame(1.0f / 30);
    }
    // The texts of the cells that show, top to bottom.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        plat::scene::TableView* view = table->GetTableView();
        for (long i = 0; i < table->numberOfCellsInTableView(view); ++i)
            if (plat::scene::TableViewCell* cell = view->cellAtIndex(i))
                if (auto* label = dynamic_cast<plat::scene::Label*>(cell->getChildByTag(CTableScroll::kLabelTag)))
                    texts.push_back(std::to_string(i) + " " + label->getString());
        return texts;
    }

    CTableScroll* table = nullptr;
};

} // namespace

TEST_F(TableScrollTest, StartsWithTenTextsAndGrowsByOne) {
    EXPECT_EQ(table->numberOfCellsInTableView(nullptr), 10);
    EXPECT_EQ(table->getAnchorPoint(), Vec2(0, 0));
    Build();
    ASSERT_NE(table->GetTableView(), nullptr);
    // Top-down: cells 0 to 2 fill the view.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"0 gaga", "1 gaga", "2 gaga"}));
    table->addCell(CTableText::create("hoho"));
    EXPECT_EQ(table->numberOfCellsInTableView(table->GetTableView()), 11);
    EXPECT_EQ(table->GetTableView()->getContainer()->getContentSize().height, 11 * 30);
    table->addCell(nullptr);
    EXPECT_EQ(table->numberOfCellsInTableView(table->GetTableView()), 11);
}

TEST_F(TableScrollTest, ASecondSetTableChangesNothing) {
    Build();
    plat::scene::TableView* first = table->GetTableView();
    table->setTable(5, 5, Size(50, 50), Size(50, 10), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(table->GetTableView(), first);
    EXPECT_EQ(first->getPosition(), Vec2(100, 100));
    EXPECT_EQ(table->cellSizeForTable(first), Size(200, 30));
    EXPECT_EQ(first->getDirection(), ScrollView::Direction::VERTICAL);
}

// Dragged to its end, the table reuses the cells that left the view for the ones that come in, with
// their texts replaced.
TEST_F(TableScrollTest, ScrolledCellsAreReusedWithTheirNewText) {
    table->addCell(CTableText::create("hoho"));
    Build();
    // The view's bottom-left corner is the pixel (100, 620): drag up from inside it.
    drag(Vec2(200, 610), Vec2(200, 250), 8);
    host.frames(60, 1.0f / 30);
    const std::vector<std::string> shown = ShownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "10 hoho");
    EXPECT_LE(table->GetTableView()->usedCellCount() + table->GetTableView()->freeCellCount(), 5u);
}

TEST_F(TableScrollTest, AnEntryThatIsNoTextGivesNoCell) {
    struct Other : plat::core::Ref {};
    Other* other = new Other;
    other->autorelease();
    table->addCell(other);
    Build();
    EXPECT_EQ(table->tableCellAtIndex(table->GetTableView(), 10), nullptr);
    EXPECT_EQ(table->tableCellAtIndex(table->GetTableView(), 11), nullptr);
    EXPECT_EQ(table->tableCellAtIndex(table->GetTableView(), -1), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "is no text"));
}
