#include <gtest/gtest.h>

#include <vector>

#include "controls/ScrollMenu.h"
#include "platform/scene/menu_item.h"
#include "scroll_fixture.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/MenuEx.h"
#include "ui/PropWnd.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;

// A vertical list 200 x 100 over content 200 x 400 (showing its top) in the half-size window, with a
// button 100 x 40 at the top of the content (control id 31) and one near its bottom (32), both made
// inside the list so that their menus are bound to it.
class ScrollMenuTest : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        WriteImage("interface/butt_row.png", 300, 40);
        owner = ClickRecorder::create();
        window->addChild(owner);
        list = AddScroll(Size(200, 400), Size(200, 100), CScrollControl::kDirectionVertical);
        top = AddButton(31, Vec2(50, 340));
        bottom = AddButton(32, Vec2(50, 10));
        host.frame(0);
    }
    CButtonControl* AddButton(int id, const Vec2& at) {
        CButtonControl* button =
            CFactoryControl::MakeButtonControl(owner, "", "butt_row.png", at, id, list, Vec2(0, 0), 0);
        EXPECT_NE(button, nullptr);
        list->GetLayer()->addChild(button);
        return button;
    }
    // Where the middle of a button shows on the frame.
    static Vec2 Middle(CButtonControl* button) {
        const Vec2 world = button->convertToWorldSpace(Vec2(50, 20));
        return {world.x, 720 - world.y};
    }

    ClickRecorder* owner = nullptr;
    CScrollControl* list = nullptr;
    CButtonControl* top = nullptr;
    CButtonControl* bottom = nullptr;
};

TEST_F(ScrollMenuTest, VisibleAreaInWorldCoordinatesThroughScaledAncestors) {
    auto* menu = dynamic_cast<CScrollMenu*>(top->GetMenu());
    ASSERT_NE(menu, nullptr) << "a button made inside a list gets a scroll menu";
    EXPECT_EQ(menu->GetScrollControl(), list);
    EXPECT_EQ(menu->GetViewRect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(menu->GetDeviceRect(), Rect(250, 125, 100, 50));
    EXPECT_EQ(menu->GetDevicePosition(), Vec2(250, 125));
    EXPECT_EQ(menu->GetDeviceSize(), Size(100, 50));
    EXPECT_EQ(menu->getTouchPriority(), 0);

    // The scroll view's place in the control counts; unbound, the rectangle is empty.
    list->GetScrollView()->setPosition(Vec2(10, 20));
    EXPECT_EQ(menu->GetDeviceRect(), Rect(255, 135, 100, 50));
    list->GetScrollView()->setPosition(Vec2(0, 0));
    CScrollMenu* unbound = CScrollMenu::create();
    EXPECT_EQ(unbound->GetDeviceRect(), Rect());

    // Only 51 ancestors of the control take part.
    plat::scene::Node* deepest = scene;
    for (int level = 0; level < 55; ++level) {
        plat::scene::Node* node = plat::scene::Node::create();
        node->setPosition(Vec2(1, 2));
        deepest->addChild(node);
        deepest = node;
    }
    list->retain();
    list->removeFromParent();
    deepest->addChild(list);
    list->release();
    EXPECT_EQ(menu->GetDeviceRect(), Rect(100 + 51, 50 + 102, 200, 100));
}

TEST_F(ScrollMenuTest, APressThatTravelsMoreThanTwentyUnitsIsCancelled) {
    struct Case {
        Vec2 move;
        bool activates{};
    };
    const Case cases[] = {
        {Vec2(20, 0), true},      {Vec2(20.5f, 0), false}, {Vec2(-20, 0), true},
        {Vec2(-20.5f, 0), false}, {Vec2(0, -20), true},    {Vec2(0, -20.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved (" << c.move.x << "," << c.move.y << ")");
        list->SetContentOffset(Vec2(0, -300));
        owner->clicks.clear();
        const Vec2 from = Middle(top);
        host.drag(from, from + c.move, 5);
        Frames(1, 1.0f / 60);
        EXPECT_EQ(owner->clicks, c.activates ? std::vector<int>{31} : std::vector<int>{});
        EXPECT_FALSE(g_MultiTouchBlock_MenuEx);
    }

    // Only the two ends count: a finger that wanders further and comes back still presses.
    list->SetContentOffset(Vec2(0, -300));
    owner->clicks.clear();
    const Vec2 from = Middle(top);
    host.touchDown(0, from.x, from.y);
    host.touchMove(0, from.x + 24, from.y);
    host.touchMove(0, from.x - 24, from.y);
    host.touchMove(0, from.x + 5, from.y);
    host.touchUp(0, from.x + 5, from.y);
    EXPECT_EQ(owner->clicks, std::vector<int>{31});
}

TEST_F(ScrollMenuTest, ItemsOutsideTheVisibleAreaTakeNoTouch) {
    // The bottom button lies below the view on the screen: a tap there presses nothing.
    const Vec2 below = Middle(bottom);
    ASSERT_GT(below.y, 720 - 125) << "under the visible area";
    host.tap(below.x, below.y);
    EXPECT_TRUE(owner->clicks.empty());

    // Scrolled into view it takes the touch; the top one, now scrolled out, does not.
    list->SetContentOffset(Vec2(0, 0));
    host.frame(0);
    tap(Middle(bottom));
    tap(Middle(top));
    EXPECT_EQ(owner->clicks, std::vector<int>{32});

    // A disabled or hidden menu refuses every touch.
    for (bool disable : {true, false}) {
        SCOPED_TRACE(disable);
        auto* menu = dynamic_cast<CScrollMenu*>(bottom->GetMenu());
        ASSERT_NE(menu, nullptr);
        owner->clicks.clear();
        if (disable)
            menu->setEnabled(false);
        else
            menu->setVisible(false);
        tap(Middle(bottom));
        EXPECT_TRUE(owner->clicks.empty());
        menu->setEnabled(true);
        menu->setVisible(true);
    }
}

TEST_F(ScrollMenuTest, ItemMenusLetTheListScrollAndTheEmptyFormSwallows) {
    // A drag that starts on a button scrolls the list under it and presses nothing.
    const Vec2 from = Middle(top);
    host.drag(from, from - Vec2(0, 30), 6);
    Frames(30, 1.0f / 60);
    EXPECT_GT(Offset().y, -300);
    EXPECT_TRUE(owner->clicks.empty());

    // A menu made by create() keeps the engine menu's swallowing listener: the list stays where it is.
    list->SetContentOffset(Vec2(0, -300));
    CScrollMenu* swallowing = CScrollMenu::create();
    ASSERT_NE(swallowing, nullptr);
    swallowing->SetScrollView(list);
    swallowing->setPosition(Vec2(0, 0));
    swallowing->setAnchorPoint(Vec2(0, 0));
    plat::scene::MenuItem* row =
        plat::scene::MenuItem::create([this](plat::core::Ref*) { owner->clicks.push_back(7); });
    row->setContentSize(Size(200, 100));
    row->setAnchorPoint(Vec2(0, 0));
    row->setPosition(Vec2(0, 300));
    swallowing->addChild(row);
    list->GetLayer()->addChild(swallowing, 10);
    host.frame(0);
    EXPECT_TRUE(swallowing->isSwallowsTouches());
    EXPECT_FALSE(dynamic_cast<CScrollMenu*>(top->GetMenu())->isSwallowsTouches());
    host.drag(Pixel(list, Vec2(180, 80)), Pixel(list, Vec2(180, 20)), 6);
    Frames(30, 1.0f / 60);
    EXPECT_EQ(Offset(), Vec2(0, -300));
    EXPECT_TRUE(owner->clicks.empty()) << "the drag still cancels the press";
    tap(Pixel(list, Vec2(180, 50)));
    EXPECT_EQ(owner->clicks, std::vector<int>{7});
}

TEST_F(ScrollMenuTest, ControlMenuHoldsItemsOnTheContentLayer) {
    list->CreateScrollMenu();
    CScrollMenu* menu = list->GetScrollMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), list->GetLayer());
    EXPECT_EQ(menu->GetScrollControl(), list);
    EXPECT_FALSE(menu->isSwallowsTouches());
    EXPECT_EQ(list->getTouchPriority(), 0);

    plat::scene::MenuItem* item =
        plat::scene::MenuItem::create([this](plat::core::Ref*) { owner->clicks.push_back(9); });
    item->setContentSize(Size(60, 30));
    item->setAnchorPoint(Vec2(0, 0));
    item->setPosition(Vec2(120, 350));
    list->AddScrollMenuItem(item, 3, 44);
    EXPECT_EQ(item->getTag(), 44);
    tap(Pixel(list, Vec2(150, 65)));
    EXPECT_EQ(owner->clicks, std::vector<int>{9});
    list->RemoveScrollMenuItemAll();
    EXPECT_TRUE(menu->getChildren().empty());
}

TEST_F(ScrollMenuTest, CheckBoxesInsideAListTakeItsMenu) {
    WriteImage("interface/check_row.png", 180, 30);
    UseDefaultFonts();
    CPropWndCtrl record(0, 0, 30, 30, 41, "", "check_row.png", 0);
    for (CScrollControl* scroll : {list, static_cast<CScrollControl*>(nullptr)}) {
        SCOPED_TRACE(scroll ? "in the list" : "alone");
        CCheckControl* box = CCheckControl::create();
        box->InitWithProp(&record, owner, scroll);
        list->GetLayer()->addChild(box);
        ASSERT_NE(box->GetToggle(), nullptr);
        auto* menu = dynamic_cast<CScrollMenu*>(box->GetToggle()->getParent());
        EXPECT_EQ(menu != nullptr, scroll != nullptr);
        if (menu) { EXPECT_EQ(menu->GetScrollControl(), list); }
        EXPECT_NE(dynamic_cast<CMenuEx*>(box->GetToggle()->getParent()), nullptr);
    }
}
