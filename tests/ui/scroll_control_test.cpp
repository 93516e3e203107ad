/*
 * Drives the scroll control as a player and as its window would: built directly, by the factory or
 * from a layout record, then resized, filled with rows, dragged and asked for its state. Most
 * cases start from AddScroll, which puts the control in the half-size window, names its scroll
 * view "list" and runs a frame. Drags then go through the host, and Offset() reads the result back
 * from the inspector. Content offsets are view size minus content size at the top of a vertical
 * list and 0 at its end, so scrolling down raises y towards 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/ScrollBar.h"
#include "itemuse/ItemControl.h"
#include "platform/scene/sprite.h"
#include "scroll_fixture.h"
#include "ui/PropWnd.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

class ScrollControlTest : public ScrollFixture {
protected:
    // A plain node of that height on the control's content layer.
    Node* AddRow(CScrollControl* control, float height, float scaleY = 1) {
        // The scale stays apart from the content size, so a row of height 100 and scaleY 1.5 still
        // reports 100 and the layout code has to apply the scale itself.
        Node* row = Node::create();
        row->setContentSize(Size(50, height));
        row->setScaleY(scaleY);
        control->GetLayer()->addChild(row);
        return row;
    }
};

// Builds the control by hand rather than through AddScroll, so that position, inner view position
// and colour can all differ from zero and from each other.
TEST_F(ScrollControlTest, BuiltOnceWithTheViewInsideTheControl) {
    CScrollControl* control = CScrollControl::create();
    ASSERT_NE(control, nullptr);
    window->addChild(control);
    control->CreateScroll(Vec2(30, 40), Size(300, 500), Size(300, 200), CScrollControl::kDirectionVertical, Vec2(5, 6),
                          plat::core::Color4B(10, 20, 30, 40));
    ASSERT_NE(control->GetScrollView(), nullptr);
    // Offset() finds its node by this name, so the name has to be set before the first offset is
    // read.
    control->GetScrollView()->setName("list");
    EXPECT_EQ(control->getPosition(), Vec2(30, 40));
    EXPECT_EQ(control->getContentSize(), Size(300, 200));
    EXPECT_EQ(control->GetScrollView()->getPosition(), Vec2(5, 6));
    EXPECT_EQ(control->GetScrollView()->getParent(), control);
    EXPECT_EQ(control->GetScrollView()->getContainer(), control->GetLayer());
    EXPECT_FALSE(control->GetScrollView()->isBounceable());
    // Only the three colour channels are compared here; the alpha of 40 is not part of a Color3B.
    EXPECT_EQ(control->GetLayer()->getColor(), plat::core::Color3B(10, 20, 30));
    EXPECT_EQ(control->GetLayerSize(), Size(300, 500));
    host.frame(0);
    // View height 200 minus content height 500 gives -300: the content hangs 300 below the view's
    // lower edge, which brings its top into sight.
    EXPECT_EQ(Offset(), Vec2(0, -300)) << "the top of the content shows";

    // Every argument differs from the first call, so taking over even the size or the direction
    // would show in the two checks below.
    control->CreateScroll(Vec2(), Size(10, 10), Size(10, 10), CScrollControl::kDirectionHorizontal, Vec2(),
                          plat::core::Color4B());
    EXPECT_EQ(control->GetLayerSize(), Size(300, 500)) << "a second call changes nothing";
    EXPECT_EQ(control->GetDirection(), CScrollControl::kDirectionVertical);

    // Horizontal views start at the left edge.
    CScrollControl* wide = AddScroll(Size(900, 100), Size(300, 100), CScrollControl::kDirectionHorizontal);
    // The content is 600 wider than the view, so x can run from 0 to -600, and 0 is the left end.
    EXPECT_EQ(wide->GetContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollControlTest, SizesNeverFallBelowTheView) {
    CScrollControl* control = AddScroll(Size(300, 500), Size(300, 200), CScrollControl::kDirectionVertical);
    // Each axis is raised on its own: 100 becomes the view's 300, and 50 becomes its 200.
    control->SetLayerSize(Size(100, 50));
    EXPECT_EQ(control->GetLayerSize(), Size(300, 200));
    // The layer stood at 300 x 200, smaller than the new view on both axes, so enlarging the view
    // has to enlarge the layer with it.
    control->SetViewSize(Size(400, 250));
    EXPECT_EQ(control->GetViewSize(), Size(400, 250));
    EXPECT_EQ(control->GetLayerSize(), Size(400, 250));
    // Refresh takes the content size first and the view size second. It also goes back to the top:
    // 250 - 600 = -350.
    control->Refresh(Size(400, 600), Size(400, 250));
    EXPECT_EQ(control->GetScrollView()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(control->GetContentOffset(), Vec2(0, -350));

    struct Case {
        int direction{};
        Size content;
        bool scrolls{};
    };
    // The view is 300 x 100 throughout. A single direction looks at its own axis alone, so content
    // 900 wide does not make a vertical list scroll. The limit is strict: 100 in a view of 100
    // stays put, 101 scrolls. Both needs just one axis to exceed the view, and None still reports
    // scrolling for 301.
    const Case cases[] = {
        {CScrollControl::kDirectionVertical, Size(900, 100), false},
        {CScrollControl::kDirectionVertical, Size(300, 101), true},
        {CScrollControl::kDirectionHorizontal, Size(300, 900), false},
        {CScrollControl::kDirectionHorizontal, Size(301, 100), true},
        {CScrollControl::kDirectionBoth, Size(300, 100), false},
        {CScrollControl::kDirectionBoth, Size(300, 101), true},
        {CScrollControl::kDirectionNone, Size(301, 100), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.content.width << "x" << c.content.height);
        CScrollControl* other = AddScroll(c.content, Size(300, 100), c.direction);
        EXPECT_EQ(other->IsScroll(), c.scrolls);
        other->removeFromParentAndCleanup(true);
    }
}

// Each row takes its height plus one gap, the last row included. Three rows of 40 with gap 5 need
// 3 * 45 = 135, and from the top down they stand at 135 - 40 = 95, then 95 - 45 = 50, then 5. The
// layer is placed at view minus layer height, 100 - 135 = -35.
TEST_F(ScrollControlTest, AutoLayerStacksNodesFromTheTop) {
    struct Case {
        std::vector<float> heights;
        int gap;
        bool fit;
        Vec2 offset;
        float layerHeight, layerY;
        std::vector<float> ys;
    };
    // The offset (7, 2) moves the rows but does not count towards the height, which stays 135. In
    // the first case the layer grows from 100 to 135 although fit is false, so the flag is not
    // needed for growing. Rows of 20 and 30 need only 60, so the layer remains 100 and they stand
    // at 100 - 20 = 80 and 80 - 5 - 30 = 45.
    const Case cases[] = {
        {{40, 40, 40}, 5, false, Vec2(0, 0), 135, -35, {95, 50, 5}},
        {{40, 40, 40}, 5, true, Vec2(7, 2), 135, -35, {97, 52, 7}},
        {{20, 30}, 5, true, Vec2(0, 0), 100, 0, {80, 45}},  // fitted, but never below the view
        {{20, 30}, 5, false, Vec2(0, 0), 100, 0, {80, 45}}, // the layer's height stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.heights.size() << " fit " << c.fit);
        CScrollControl* control = AddScroll(Size(200, 100), Size(200, 100), CScrollControl::kDirectionVertical);
        std::vector<Node*> rows;
        for (float h : c.heights) rows.push_back(AddRow(control, h));
        // Placed between real rows so that a gap wrongly spent on it would push every later row
        // down: the second row of the first case would land at 45 instead of 50.
        rows.insert(rows.begin() + 1, nullptr); // takes no room
        control->MakeAutoCustomLayer(rows, CScrollControl::kDirectionVertical, c.offset, c.gap, c.fit);
        EXPECT_EQ(control->GetLayerSize().height, c.layerHeight);
        EXPECT_EQ(control->GetLayer()->getPositionY(), c.layerY);
        std::vector<float> ys;
        for (Node* row : rows)
            if (row) {
                // Null entries are left out, so the list lines up with the expected positions,
                // which hold real rows only.
                ys.push_back(row->getPositionY());
                EXPECT_EQ(row->getPositionX(), c.offset.x);
                // With the anchor at the lower-left corner, the positions compared are the rows'
                // lower edges.
                EXPECT_EQ(row->getAnchorPoint(), Vec2(0, 0));
            }
        EXPECT_EQ(ys, c.ys);
        control->removeFromParentAndCleanup(true);
    }

    // A scaled node counts by its drawn height; a fitted taller layer shrinks to the stack.
    CScrollControl* control = AddScroll(Size(200, 400), Size(200, 100), CScrollControl::kDirectionVertical, true);
    // Drawn height is 100 * 1.5 = 150, and with the gap of 10 the stack needs 160. Fitting
    // therefore brings the layer down from 400 to 160, and the node stands at 160 - 150 = 10.
    Node* tall = AddRow(control, 100, 1.5f);
    control->MakeAutoCustomLayer({tall}, CScrollControl::kDirectionVertical, Vec2(), 10, true);
    EXPECT_EQ(control->GetLayerSize().height, 160);
    EXPECT_EQ(tall->getPositionY(), 10);
    // The bar was made when the content exceeded the view by 300; after fitting it exceeds it by
    // 60, so the bar must be placed again.
    EXPECT_EQ(control->GetScrollBar()->getBarV()->getPositionY(), 60 + 30 + 35) << "the bar is refreshed: at the top";

    // Other directions leave the layer and the nodes alone.
    Node* row = AddRow(control, 30);
    // A position that stacking would overwrite: handled as vertical, this call would drop the
    // layer to the view's 100 and put the row at (0, 70).
    row->setPosition(Vec2(3, 4));
    control->MakeAutoCustomLayer({row}, CScrollControl::kDirectionHorizontal, Vec2(), 10, true);
    EXPECT_EQ(control->GetLayerSize().height, 160);
    EXPECT_EQ(row->getPosition(), Vec2(3, 4));
}

// The arrows are children of the content layer, so their positions are in layer coordinates and
// must follow the offset to stay at the edges of the view. At offset y the visible part of the
// layer runs from -y to -y + 100.
TEST_F(ScrollControlTest, ArrowsShowWhereMoreContentLies) {
    CScrollControl* control =
        AddScroll(Size(200, 300), Size(200, 100), CScrollControl::kDirectionVertical, false, true);
    plat::scene::Sprite* up = control->GetArrowUp();
    plat::scene::Sprite* down = control->GetArrowDown();
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->getParent(), control->GetLayer());
    EXPECT_EQ(up->getLocalZOrder(), CScrollControl::kArrowZOrder);
    EXPECT_EQ(up->getRotation(), 180);
    EXPECT_EQ(up->getPositionX(), 100);
    // Each arrow is expected to run exactly one action from the start, whether it is showing or
    // not.
    EXPECT_EQ(up->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(down->getNumberOfRunningActions(), 1u);
    Frames(1, 1.0f / 60);

    // At the top only the down arrow shows, at the bottom edge of the visible area.
    EXPECT_FALSE(up->isVisible());
    EXPECT_TRUE(down->isVisible());
    // At the top the offset is 100 - 300 = -200, so the layer shows from 200 to 300, and 200 is
    // its lower visible edge.
    EXPECT_EQ(down->getPositionY(), 200);

    // The player pushes the list to its end: only the up arrow, at the top of the visible area.
    DragInView(control, Vec2(100, 10), 0, 400, 8);
    // The drag asks for 400 units where only 200 remain. A second of frames lets any movement
    // after the lift end before the offset is compared exactly.
    Frames(60, 1.0f / 60);
    ASSERT_EQ(Offset(), Vec2(0, 0));
    EXPECT_TRUE(up->isVisible());
    EXPECT_FALSE(down->isVisible());
    // At offset 0 the layer shows from 0 to 100, and the up arrow stands 10 below that upper edge.
    EXPECT_EQ(up->getPositionY(), 100 - 10);

    // Halfway both show.
    control->SetContentOffset(Vec2(0, -100));
    // No frame runs between setting the offset and these checks, so the arrows have to be updated
    // by the offset change itself. The layer now shows from 100 to 200, which puts the up arrow at
    // 200 - 10 and the down arrow at 100.
    EXPECT_TRUE(up->isVisible());
    EXPECT_TRUE(down->isVisible());
    EXPECT_EQ(up->getPositionY(), 190);
    EXPECT_EQ(down->getPositionY(), 100);

    // Content shorter than the view shows neither.
    CScrollControl* shortList =
        AddScroll(Size(200, 80), Size(200, 100), CScrollControl::kDirectionVertical, false, true);
    Frames(1, 1.0f / 60);
    EXPECT_FALSE(shortList->GetArrowUp()->isVisible());
    EXPECT_FALSE(shortList->GetArrowDown()->isVisible());

    // A view that is not vertical loses its arrows.
    CScrollControl* wide = AddScroll(Size(600, 100), Size(200, 100), CScrollControl::kDirectionHorizontal, false, true);
    Frames(1, 1.0f / 60);
    EXPECT_EQ(wide->GetArrowUp(), nullptr);
    EXPECT_EQ(wide->GetArrowDown(), nullptr);
    // Null getters alone would not prove removal; the sprites must also have left the layer.
    EXPECT_TRUE(wide->GetLayer()->getChildren().empty());
}

// Indexes follow the order in which nodes were added. An index or tag with no match gives null
// rather than an error.
TEST_F(ScrollControlTest, ItemsOfTheContentLayerByIndexAndTag) {
    CScrollControl* control = AddScroll(Size(200, 300), Size(200, 100), CScrollControl::kDirectionVertical);
    Node* first = AddRow(control, 10);
    Node* second = AddRow(control, 10);
    second->setTag(77);
    EXPECT_EQ(control->GetItemAt(0), first);
    EXPECT_EQ(control->GetItemAt(1), second);
    // One below the range, one just past the last of the two rows, and one far outside.
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(control->GetItemAt(index), nullptr);
    }
    EXPECT_EQ(control->FindItemAt(77), second);
    EXPECT_EQ(control->FindItemAt(78), nullptr);

    // CreateScroll is not called on this control, so it has neither view nor layer. Lookups must
    // answer null, the size must read as zero, and the setters must return without effect.
    CScrollControl* empty = CScrollControl::create();
    EXPECT_EQ(empty->GetItemAt(0), nullptr);
    EXPECT_EQ(empty->FindItemAt(77), nullptr);
    EXPECT_EQ(empty->GetLayerSize(), Size());
    empty->SetLayerSize(Size(10, 10));
    empty->Refresh(Size(10, 10), Size(10, 10));
    empty->CreateBar();
    EXPECT_EQ(empty->GetScrollBar(), nullptr);
}

// The flag given to InitGuideControl decides whether the list may move: false holds it, true
// releases it. The same drag is made in both halves, so only the flag can explain the difference.
TEST_F(ScrollControlTest, GuideLockStopsScrolling) {
    CScrollControl* control = AddScroll(Size(200, 300), Size(200, 100), CScrollControl::kDirectionVertical);
    control->InitGuideControl(nullptr, false);
    DragInView(control, Vec2(100, 10), 0, 100);
    Frames(30, 1.0f / 60);
    // The offset for the top, 100 - 300, is unchanged by the drag.
    EXPECT_EQ(Offset(), Vec2(0, -200));
    control->InitGuideControl(nullptr, true);
    DragInView(control, Vec2(100, 10), 0, 100);
    Frames(30, 1.0f / 60);
    EXPECT_GT(Offset().y, -200);
}

// The view is the record's rectangle less its margins: 300 - 5 - 7 = 288 wide and 200 - 6 - 8 =
// 186 high. The left and top margins become the view's position inside the control, and the layer
// starts at the size of the view.
TEST_F(ScrollControlTest, BuiltFromALayoutRecord) {
    WriteImage("interface/list_frame.png", 30, 30);
    struct Case {
        unsigned style;
        int direction;
        bool background;
    };
    // The two style bits combine to kDirectionBoth. In the last case no direction bit yields
    // kDirectionNone, and no background is made even though the record still names an image.
    const Case cases[] = {
        {CScrollControl::kStyleVertical, CScrollControl::kDirectionVertical, true},
        {CScrollControl::kStyleHorizontal, CScrollControl::kDirectionHorizontal, true},
        {CScrollControl::kStyleVertical | CScrollControl::kStyleHorizontal, CScrollControl::kDirectionBoth, true},
        {WSTYLE_NO_IMAGE, CScrollControl::kDirectionNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CPropWndCtrl record(10, 20, 300, 200, 1606, "", "list_frame.png", 0);
        record.m_nKind = 26;
        record.m_dwStyle = c.style;
        // Four different margins, so that swapping any two sides would change the size or the
        // position checked below.
        record.m_rcMargin.left = 5;
        record.m_rcMargin.top = 6;
        record.m_rcMargin.right = 7;
        record.m_rcMargin.bottom = 8;
        CScrollControl* control = CScrollControl::create();
        ClickRecorder* parent = ClickRecorder::create();
        control->InitWithProp(&record, parent);
        window->addChild(control);
        EXPECT_EQ(control->getTag(), 1606);
        EXPECT_EQ(control->getPosition(), Vec2(0, 0)) << "the window builder places it";
        EXPECT_EQ(control->GetDirection(), c.direction);
        EXPECT_EQ(control->GetViewSize(), Size(288, 186));
        EXPECT_EQ(control->GetLayerSize(), Size(288, 186));
        EXPECT_EQ(control->GetScrollView()->getPosition(), Vec2(5, 6));
        EXPECT_EQ(control->GetLayer()->getOpacity(), 0);
        // Being an assertion, this stops the test before the block below can use a null sprite.
        ASSERT_EQ(control->GetBackSprite() != nullptr, c.background);
        if (c.background) {
            EXPECT_EQ(control->GetBackSprite()->getParent(), control);
            EXPECT_EQ(control->GetBackSprite()->getPosition(), Vec2(0, 0));
        }
        control->removeFromParentAndCleanup(true);
    }
}

// Writing a priority reaches every control on the layer, while reading takes the first one found.
// With no control there, reading falls back to the base class. Once the scroll menu exists it
// stands in for them in both directions.
TEST_F(ScrollControlTest, TouchPriorityGoesToTheControlsOnTheLayer) {
    CScrollControl* control = AddScroll(Size(200, 300), Size(200, 100), CScrollControl::kDirectionVertical);
    control->setTouchPriority(-5);
    EXPECT_EQ(control->getTouchPriority(), control->CBaseUI::getTouchPriority()) << "nothing on the layer";
    AddRow(control, 10); // not a control: skipped
    ClickRecorder* first = ClickRecorder::create();
    ClickRecorder* second = ClickRecorder::create();
    control->GetLayer()->addChild(first);
    control->GetLayer()->addChild(second);
    // Makes the two controls differ, so the next check shows which of them is read.
    second->setTouchPriority(7);
    EXPECT_EQ(control->getTouchPriority(), first->getTouchPriority());
    control->setTouchPriority(-20);
    EXPECT_EQ(first->getTouchPriority(), -20);
    EXPECT_EQ(second->getTouchPriority(), -20);
    EXPECT_EQ(control->getTouchPriority(), -20);

    control->CreateScrollMenu();
    control->setTouchPriority(3);
    // The 3 just set is not what comes back: the scroll menu answers 0, and the controls on the
    // layer keep their -20.
    EXPECT_EQ(control->getTouchPriority(), 0);
    EXPECT_EQ(first->getTouchPriority(), -20) << "the menu takes it (and ignores it)";
}

// The bag grid and the item slots made in code: the grid is set up as the factory's scroll controls are,
// without bar or arrows; a slot takes its margins from the one argument and goes through the scroll
// control's menu when made inside one.
TEST_F(ScrollControlTest, TheBagGridAndItsSlotsMadeInCode) {
    // The slots below name this image, so it is written before they are made.
    WriteImage("interface/slot_frame.png", 64, 64);
    CInventoryControl* grid =
        CFactoryControl::MakePanelInventory(Vec2(10, 20), Size(300, 600), Size(300, 200),
                                            CScrollControl::kDirectionVertical, true, plat::core::Color4B(0, 0, 0, 0));
    ASSERT_NE(grid, nullptr);
    window->addChild(grid);
    EXPECT_EQ(grid->getPosition(), Vec2(10, 20));
    EXPECT_EQ(grid->GetLayerSize(), Size(300, 600));
    EXPECT_EQ(grid->GetViewSize(), Size(300, 200));
    EXPECT_EQ(grid->GetScrollBar(), nullptr);

    ClickRecorder* owner = ClickRecorder::create();
    window->addChild(owner);
    struct Case {
        const char* what;
        CScrollControl* scroll;
    };
    const Case cases[] = {{"alone", nullptr}, {"inside the grid", grid}};
    // Raised before each use, so the slots get 41 and 42 and a record shared between them would
    // show the wrong id.
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItemControl* slot =
            CFactoryControl::MakeItemControl(owner, Vec2(5, 6), ++id, c.scroll, Vec2(0.5f, 0.5f), "slot_frame.png", 4);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetScroll(), c.scroll);
        EXPECT_EQ(slot->getPosition(), Vec2(5, 6));
        EXPECT_EQ(slot->getAnchorPoint(), Vec2(0.5f, 0.5f));
        const CPropWndCtrl* record = slot->GetPropWndCtrl();
        EXPECT_EQ(record->m_nId, id);
        EXPECT_EQ(record->m_strImage, "slot_frame.png");
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // comma inside the template's angle brackets.
        EXPECT_EQ(record->m_rcMargin, (CTRect<tagRECTI, int>(4, 4, 4, 4)));
        EXPECT_EQ(record->m_strText, "");
        EXPECT_TRUE(slot->IsEmpty()) << "empty until its window puts an item in it";
    }
}
