/*
 * Checks paging on horizontal lists, where the content is cut into pages as wide as the view and
 * the offset of page n is -300 * n. AddPaged switches paging on and then sets the content width,
 * which rounds the layer up to whole pages and builds one slot per page. Swipes, slots, arrows and
 * SetPage all change the current page, and the tests compare GetNowPage() with the offset the
 * inspector shows. Moves may be animated, so frames have to run before a final offset is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/ScrollPage.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "scroll_fixture.h"
#include "ui/ButtonControl.h"

using plat::core::Size;
using plat::core::Vec2;

// Horizontal paged lists of view 300 x 100 in the half-size window, with the page-slot images.
class ScrollPageTest : public ScrollFixture {
protected:
    // The base set-up comes first because it creates the window and prepares the UI folder; the
    // images must exist before any page control loads them.
    void SetUp() override {
        ScrollFixture::SetUp();
        WriteImage("interface/pageslot/bag_slot_page_button_1.png", 16, 16);
        WriteImage("interface/pageslot/bag_slot_page_button_0.png", 16, 16);
        WriteImage("interface/pageslot/allow_left.png", 60, 20);
        WriteImage("interface/pageslot/allow_right.png", 60, 20);
        WriteImage("interface/outer_left.png", 90, 30);
        WriteImage("interface/outer_right.png", 90, 30);
    }
    // A paged list whose content is `width` wide.
    CScrollControl* AddPaged(float width) {
        // The list starts as a single page. Its real width is set only after paging is on, so that
        // it goes through the rounding and the slot building.
        CScrollControl* list = AddScroll(Size(300, 100), Size(300, 100), CScrollControl::kDirectionHorizontal);
        list->ScrollPageEnable(true, true);
        list->SetLayerSize(Size(width, 100));
        host.frame(0);
        return list;
    }
    // A drag of `dx` view units across the middle of the list, then frames until the snap has run.
    void Swipe(CScrollControl* list, float dx) {
        DragInView(list, Vec2(150, 50), dx, 0, 4);
        // Forty frames are two thirds of a second, enough for the snap to finish; reading the
        // offset earlier could catch it between pages.
        Frames(40, 1.0f / 60);
    }
    void Press(plat::scene::Node* node) {
        const Size& size = node->getContentSize();
        tap(Pixel(node, Vec2(size.width / 2, size.height / 2)));
        // One short frame only: the press takes effect, but an animated page change is still under
        // way when this returns.
        host.frame(1.0f / 60);
    }
    // Works in the node's own space, unlike the fixture's overload, which measures from the scroll
    // view. Given a CScrollControl*, overload resolution picks the fixture's as the exact match.
    // World y runs upwards and frame y downwards, hence 720 - y.
    static Vec2 Pixel(plat::scene::Node* node, const Vec2& local) {
        const Vec2 world = node->convertToWorldSpace(local);
        return {world.x, 720 - world.y};
    }
    using ScrollFixture::Pixel;
};

TEST_F(ScrollPageTest, ContentTakesWholePagesAndANewCountRebuildsTheSlots) {
    struct Case {
        float width, layer;
        int pages;
        bool shown;
    };
    // The page count is width / 300 rounded up: 1000 gives 4 pages and a layer of 1200, and 301
    // already needs 2. A width of 10 is still one full page, and a single page hides the page
    // control.
    const Case cases[] = {
        {1000, 1200, 4, true}, {900, 900, 3, true}, {301, 600, 2, true}, {300, 300, 1, false}, {10, 300, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CScrollControl* list = AddPaged(c.width);
        CScrollPage* page = list->GetScrollPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(list->GetLayerSize().width, c.layer);
        EXPECT_EQ(page->GetMaxPage(), c.pages);
        EXPECT_EQ(page->GetSlots().size(), static_cast<size_t>(c.pages));
        EXPECT_EQ(page->isVisible(), c.shown);
        EXPECT_EQ(page->getParent(), list) << "the slots do not scroll with the content";
        EXPECT_EQ(page->getPosition(), Vec2(0, -25));
        EXPECT_TRUE(list->GetScrollView()->GetTouchTimer());
        list->removeFromParentAndCleanup(true);
    }

    CScrollControl* list = AddPaged(1000);
    // The page control made anew may take the freed one's address: told apart by serial.
    const uint64_t four = list->GetScrollPage()->serial();
    // 1100 still rounds up to four pages, so the page control has to survive; 1201 needs a fifth
    // and has it replaced.
    list->SetLayerSize(Size(1100, 100));
    EXPECT_EQ(list->GetScrollPage()->serial(), four) << "still four pages";
    list->SetLayerSize(Size(1201, 100));
    ASSERT_NE(list->GetScrollPage()->serial(), four);
    EXPECT_EQ(list->GetScrollPage()->GetSlots().size(), 5u);
    EXPECT_EQ(list->GetLayerSize().width, 1500);
    // Counts the children in the tree, since a replaced control left attached would not show
    // through GetScrollPage().
    int pagesInTree = 0;
    for (plat::scene::Node* child : list->getChildren()) pagesInTree += dynamic_cast<CScrollPage*>(child) ? 1 : 0;
    EXPECT_EQ(pagesInTree, 1) << "the old page control is gone";

    // A view under one unit wide is one page.
    list->SetViewSize(Size(0.5f, 100));
    // Dividing 2000 by a view of 0.5 would ask for 4000 pages and as many slots; such a narrow
    // view is taken as one page instead.
    list->SetLayerSize(Size(2000, 100));
    EXPECT_EQ(list->GetScrollPage()->GetMaxPage(), 1);
}

// Slots stand 22 apart around the middle of the 300 wide view: 128, 150 and 172 for three pages.
// Half the row is 3 * 22 / 2 = 33, and the arrows are placed outwards from there, the left at 150
// - 33 - 28 = 89 and the right at 150 + 33 + 5 = 188.
TEST_F(ScrollPageTest, SlotsArrowsAndMarkStandInACentredRow) {
    CScrollControl* list = AddPaged(900);
    CScrollPage* page = list->GetScrollPage();
    const float c = 150;
    std::vector<float> xs;
    for (plat::scene::MenuItem* slot : page->GetSlots()) {
        xs.push_back(slot->getPositionX());
        EXPECT_EQ(slot->getPositionY(), 2);
        EXPECT_EQ(slot->getAnchorPoint(), Vec2(0.5f, 0));
    }
    EXPECT_EQ(xs, (std::vector<float>{c - 22, c, c + 22}));
    ASSERT_NE(page->GetArrowLeft(), nullptr);
    ASSERT_NE(page->GetArrowRight(), nullptr);
    EXPECT_EQ(page->GetArrowLeft()->getPosition(), Vec2(c - 33 - 28, -3));
    EXPECT_EQ(page->GetArrowLeft()->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(page->GetArrowRight()->getPosition(), Vec2(c + 33 + 5, -3));
    EXPECT_EQ(page->GetArrowLeft()->getTag(), CScrollPage::kArrowLeftId);
    EXPECT_EQ(page->GetArrowRight()->getTag(), CScrollPage::kArrowRightId);
    ASSERT_NE(page->GetPageMark(), nullptr);
    // The mark starts on the slot of page 0 and moves by one slot width per page, so page 2 puts
    // it at 172.
    EXPECT_EQ(page->GetPageMark()->getPosition(), Vec2(c - 22, 2));

    // Page 2 of three: the offset moves, the mark follows, only the left arrow shows.
    page->SetPage(2, false);
    EXPECT_EQ(Offset(), Vec2(-600, 0));
    EXPECT_EQ(page->GetNowPage(), 2);
    EXPECT_EQ(page->GetPageMark()->getPositionX(), c + 22);
    EXPECT_TRUE(page->GetArrowLeft()->isVisible());
    EXPECT_FALSE(page->GetArrowRight()->isVisible());
    // Valid pages are 0 to 2. A request outside them is ignored, not clamped: asking for -1 does
    // not go to page 0.
    for (int outside : {3, -1}) {
        page->SetPage(outside, false);
        EXPECT_EQ(page->GetNowPage(), 2);
        EXPECT_EQ(Offset(), Vec2(-600, 0));
    }
    EXPECT_EQ(page->GetPagePos(1), Vec2(-300, 0));
    // A page past the end yields the zero position, not -900.
    EXPECT_EQ(page->GetPagePos(3), Vec2(0, 0));
}

// The steps share one list, so each starts on the page where the last one ended, and their order
// matters.
TEST_F(ScrollPageTest, ADragSnapsOnePageEitherWay) {
    CScrollControl* list = AddPaged(1000);
    CScrollPage* page = list->GetScrollPage();
    struct Step {
        float dx;
        int page;
    };
    // The direction of the drag decides, not its length: 40 units turn a page just as 300 do, and
    // neither turns more than one. At either end the list snaps back to the page it was on.
    const Step steps[] = {
        {0.5f, 0},                                                   // too short to move anything
        {40, 0},                                                     // no page before the first
        {-40, 1},  {-40, 2}, {40, 1}, {-300, 2}, {-40, 3}, {-40, 3}, // none after the last
        {40, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "drag " << s.dx << " to page " << s.page);
        Swipe(list, s.dx);
        EXPECT_EQ(page->GetNowPage(), s.page);
        EXPECT_EQ(Offset(), Vec2(-300.0f * static_cast<float>(s.page), 0));
    }
}

TEST_F(ScrollPageTest, SlotsAndArrowsTurnThePages) {
    CScrollControl* list = AddPaged(900);
    CScrollPage* page = list->GetScrollPage();
    // Jumps without animation, so the arrows already match the last page when the first press
    // comes.
    page->SetPage(2, false);
    Press(page->GetArrowRight()->GetMenuItem());
    EXPECT_EQ(page->GetNowPage(), 2) << "hidden on the last page";
    Press(page->GetArrowLeft()->GetMenuItem());
    Frames(20, 1.0f / 60);
    EXPECT_EQ(page->GetNowPage(), 1);
    EXPECT_EQ(Offset(), Vec2(-300, 0));

    // Slot 0 from page 2 scrolls back with animation.
    page->SetPage(2, false);
    Press(page->GetSlots()[0]);
    // The page number changes at once, while the content is still travelling from -600 to 0. The
    // single frame run by Press leaves the offset strictly between the two.
    EXPECT_EQ(page->GetNowPage(), 0);
    const float midway = Offset().x;
    EXPECT_GT(midway, -600);
    EXPECT_LT(midway, 0);
    Frames(20, 1.0f / 60);
    EXPECT_EQ(Offset(), Vec2(0, 0));
    Press(page->GetArrowRight()->GetMenuItem());
    Frames(20, 1.0f / 60);
    EXPECT_EQ(page->GetNowPage(), 1);
}

// The outer arrows follow the current page as the built-in ones do, but hiding the bar does not
// touch them.
TEST_F(ScrollPageTest, OuterArrowsStayWhenTheBarIsHidden) {
    CScrollControl* list = AddPaged(900);
    CScrollPage* page = list->GetScrollPage();
    page->CreateArrowLeftRight(Ui("outer_left.png"), Ui("outer_right.png"), -4, 6);
    ASSERT_NE(page->GetArrowLeftOut(), nullptr);
    ASSERT_NE(page->GetArrowRightOut(), nullptr);
    // The two numbers passed in are distances from the view's edges: the left arrow stands at 0 -
    // 4 and the right at 300 + 6 = 306. Both are at half the view's height, 50.
    EXPECT_EQ(page->GetArrowLeftOut()->getPosition(), Vec2(-4, 50));
    EXPECT_EQ(page->GetArrowRightOut()->getPosition(), Vec2(306, 50));
    EXPECT_FALSE(page->GetArrowLeftOut()->isVisible());
    EXPECT_TRUE(page->GetArrowRightOut()->isVisible());

    page->SetBarVisible(false);
    EXPECT_FALSE(page->GetPageMark()->isVisible());
    EXPECT_FALSE(page->GetArrowLeft()->isVisible());
    for (plat::scene::MenuItem* slot : page->GetSlots()) EXPECT_FALSE(slot->isVisible());
    // The middle page has neighbours on both sides, so both outer arrows show. Changing the page
    // must not bring the hidden bar's arrows back.
    page->SetPage(1, false);
    EXPECT_TRUE(page->GetArrowLeftOut()->isVisible());
    EXPECT_TRUE(page->GetArrowRightOut()->isVisible());
    EXPECT_FALSE(page->GetArrowLeft()->isVisible()) << "the built-in arrows stay hidden";
    page->SetPage(2, false);
    EXPECT_FALSE(page->GetArrowRightOut()->isVisible());

    page->SetPageVisible(false);
    // A page change updates the arrows and the mark, and must not make the hidden page control
    // visible again.
    page->SetPage(1, false);
    EXPECT_FALSE(page->isVisible());
}

// Covers a page control without a list, one whose slots were not built, and a list whose paging is
// switched off.
TEST_F(ScrollPageTest, UnboundOrUnbuiltPageControlsIgnorePages) {
    CScrollPage* loose = CScrollPage::create();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetMaxPage(), 1);
    loose->SetPage(0, true);
    // Three pages are announced but there is no list to turn, so the page must stay 0 and none of
    // these calls may fail.
    loose->SetScrollControl(nullptr, 3, true);
    loose->SetBarVisible(false);
    loose->SetPageRefresh();
    EXPECT_EQ(loose->GetNowPage(), 0);

    CScrollControl* list = AddScroll(Size(900, 100), Size(300, 100), CScrollControl::kDirectionHorizontal);
    // With the second argument false, the page control exists but has no slots. SetPage(1) is then
    // ignored although the content is three views wide.
    list->ScrollPageEnable(true, false);
    CScrollPage* page = list->GetScrollPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetSlots().empty());
    page->SetPage(1, false);
    EXPECT_EQ(page->GetNowPage(), 0);
    EXPECT_EQ(Offset(), Vec2(0, 0));

    list->ScrollPageEnable(false, false);
    EXPECT_EQ(list->GetScrollPage(), nullptr);
    Swipe(list, -40);
    // Only the direction is checked, because without the snap the list need not come to rest on a
    // multiple of 300.
    EXPECT_LT(Offset().x, 0) << "without paging the view only scrolls";
}
