#include <gtest/gtest.h>

#include "platform/gfx/texture2d.h"
#include "platform/scene/menu.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scroll_view.h"
#include "platform/scene/sprite.h"
#include "platform/scene/table_view.h"
#include "support/HostScene.h"

using namespace plat::scene;

namespace {

struct Offsets : ScrollViewDelegate {
    std::vector<Vec2> seen;
    void scrollViewDidScroll(ScrollView* view) override { seen.push_back(view->getContentOffset()); }
};

// Ten rows of 40 points; counts the cells it had to make.
struct Rows : TableViewDataSource, TableViewDelegate {
    int made = 0, reused = 0;
    std::vector<long> touched;
    Size cellSizeForTable(TableView*) override { return {200, 40}; }
    long numberOfCellsInTableView(TableView*) override { return 10; }
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            return cell;
        }
        ++made;
        cell = TableViewCell::create();
        cell->setContentSize(Size(200, 40));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

// A 300 x 200 vertical view at (100, 100) over content 300 x 1000, showing the content's top.
class ScrollViewTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        view = ScrollView::create(Size(300, 200));
        view->setName("list");
        view->setPosition(Vec2(100, 100));
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setContentSize(Size(300, 1000));
        view->setContentOffset(view->minContainerOffset());
        view->setDelegate(&offsets);
        scene->addChild(view);
        host.frame(0);
    }
    // A finger put on the view's middle, moved up the screen by `up` points in four moves.
    void dragUp(float up) { drag(Vec2(250, 520), Vec2(250, 520 - up)); }
    // Frames of dt until the view stops gliding (at most `most`); how many it took.
    int settle(float dt, int most = 300) {
        int n = 0;
        while (view->isScrolling() && n < most) {
            host.frame(dt);
            ++n;
        }
        return n;
    }

    ScrollView* view = nullptr;
    Offsets offsets;
};

} // namespace

TEST_F(ScrollViewTest, ADragMovesTheOffsetByItsLengthAndClampsWithoutBounce) {
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    view->setBounceable(false);
    offsets.seen.clear();
    host.touchDown(0, 250, 520);
    host.touchMove(0, 250, 515); // under the threshold: no scroll yet
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_TRUE(offsets.seen.empty());
    for (float y : {495.0f, 470.0f, 445.0f, 420.0f}) host.touchMove(0, 250, y);
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_TRUE(view->isDragging());
    host.touchUp(0, 250, 420);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -700)) << "100 points of finger, 100 of content";
    EXPECT_EQ(offsets.seen, (std::vector<Vec2>{Vec2(0, -775), Vec2(0, -750), Vec2(0, -725), Vec2(0, -700)}))
        << "the delegate hears every change, the threshold's 5 points included in the first";
    EXPECT_FALSE(view->isTouchMoved());
    settle(1.0f / 30);

    // Dragging the content down past its top stops at the top.
    view->setContentOffset(view->minContainerOffset());
    dragUp(-300);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    settle(1.0f / 30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    EXPECT_EQ(view->describe(), "view=(300,200) content=(300,1000) offset=(0,-800) direction=vertical clip");

    // A touch outside the view is not the view's.
    host.tap(50, 50);
    EXPECT_EQ(host.inspector().touchLog().back(), "touch 0 ended (50,670): heard by none");
}

TEST_F(ScrollViewTest, TheGlideAfterADragTakesFixedStepsAndEnds) {
    dragUp(100);
    const int frames = settle(1.0f / 30);
    EXPECT_LT(frames, 300) << "the glide ends";
    EXPECT_GT(frames, 5);
    const Vec2 glidedTo = view->getContentOffset();
    EXPECT_GT(glidedTo.y, -700) << "it carried on past the drag";

    // The same drag glides the same way at another frame rate: the steps are the clock's, not the frames'.
    view->setContentOffset(view->minContainerOffset());
    dragUp(100);
    settle(1.0f / 60);
    EXPECT_NEAR(view->getContentOffset().y, glidedTo.y, 1e-3);

    // With bounce the content may go past its end and springs back once let go.
    view->setContentOffset(view->minContainerOffset());
    dragUp(-120);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -920));
    settle(1.0f / 30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));

    // An animated offset arrives over the bounce time, the delegate hearing each frame of the way.
    offsets.seen.clear();
    view->setContentOffset(Vec2(0, -500), true);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    EXPECT_EQ(settle(0.05f), 3);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));
    EXPECT_EQ(offsets.seen.size(), 3u);

    // An offset given while the content still glides ends the glide there.
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        view->setContentOffset(view->minContainerOffset());
        dragUp(100);
        host.frame(1.0f / 30);
        ASSERT_TRUE(view->isScrolling());
        view->setContentOffset(Vec2(0, -400), animated);
        settle(1.0f / 30);
        EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
    }
}

TEST_F(ScrollViewTest, ChildrenGoToTheContainerAndDrawClippedToTheView) {
    auto* texture = new plat::gfx::Texture2D();
    std::vector<uint8_t> pixels(16 * 16 * 4);
    texture->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, 16, 16);
    Sprite* row = Sprite::createWithTexture(texture);
    texture->release();
    row->setAnchorPoint(Vec2(0, 0));
    row->setPosition(Vec2(10, 990));
    view->addChild(row);
    EXPECT_EQ(row->getParent(), view->getContainer());
    EXPECT_TRUE(view->isNodeVisible(row));
    host.frame(0);
    const auto& list = Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].scissor);
    EXPECT_EQ(list[0].scissorRect, Rect(100, 100, 300, 200));
    EXPECT_EQ(list[0].rect, Rect(110, 290, 16, 16)) << "990 - 800 up from the view's bottom";
    view->setClippingToBounds(false);
    host.frame(0);
    EXPECT_FALSE(list[0].scissor);
    view->removeChild(row);
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, AMenuThatDoesNotSwallowLetsTheViewUnderItScroll) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing menu" : "menu passing touches on");
        int pressed = 0;
        MenuItem* item = MenuItem::create([&](plat::core::Ref*) { ++pressed; });
        item->setContentSize(Size(300, 1000));
        item->setAnchorPoint(Vec2(0, 0));
        Menu* menu = Menu::create(item, nullptr);
        menu->setPosition(Vec2(0, 0));
        menu->setSwallowsTouches(swallow);
        view->addChild(menu);
        view->setContentOffset(view->minContainerOffset());
        host.frame(0);
        dragUp(100);
        EXPECT_EQ(view->getContentOffset().y, swallow ? -800 : -700);
        EXPECT_EQ(pressed, 1) << "the menu activates either way: cancelling a dragged press is the game's rule";
        settle(1.0f / 30);
        menu->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ATableMakesOnlyTheCellsInViewAndReusesThem) {
    Rows rows;
    TableView* table = TableView::create(&rows, Size(200, 100));
    table->setDirection(ScrollView::Direction::VERTICAL);
    table->setPosition(Vec2(600, 100));
    table->setDelegate(&rows);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    scene->addChild(table);
    table->reloadData();
    host.frame(0);
    // 400 points of rows in 100 of view, the top shown: rows 0 to 2 (2 half in view).
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    EXPECT_EQ(table->usedCellCount(), 3u);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 360));
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
    const int madeAtStart = rows.made, reusedAtStart = rows.reused;
    EXPECT_EQ(madeAtStart, 3);

    // 80 points up: rows 2 to 4 show; 0 and 1 go to the free list and come back as 3 and 4.
    drag(Vec2(700, 570), Vec2(700, 490));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -220));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_NE(table->cellAtIndex(4), nullptr);
    EXPECT_EQ(table->usedCellCount(), 3u);
    EXPECT_EQ(rows.made, madeAtStart);
    EXPECT_EQ(rows.reused - reusedAtStart, 2);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u) << "free cells leave the tree";
    int guard = 0;
    while (table->isScrolling() && guard++ < 300) host.frame(1.0f / 30);
    EXPECT_LE(table->usedCellCount(), 4u);
    EXPECT_LE(rows.made, 4) << "however far it glides, a handful of cells serve";

    // A tap on a row tells the delegate which; a drag does not.
    table->setContentOffset(table->minContainerOffset());
    rows.touched.clear();
    host.tap(700, 720 - 100 - 100 + 60); // 60 points below the view's top: row 1
    drag(Vec2(700, 580), Vec2(700, 500));
    EXPECT_EQ(rows.touched, std::vector<long>{1});
    EXPECT_NE(table->describe().find("cells=10 used="), std::string::npos);
}
