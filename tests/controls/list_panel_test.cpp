#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/PanelControlTree.h"
#include "controls/ScrollControl.h"
#include "guide/GuideManager.h"
#include "platform/core/log.h"
#include "platform/scene/director.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/renderer.h"
#include "ui/CheckControl.h"
#include "ui/DrawShape.h"
#include "ui/ScrollViewEx.h"
#include "ui/window_fixture.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;
using Log = std::vector<std::string>;

namespace {

constexpr int kListId = 50;
constexpr int kListWindowId = 32601;

// A window with a list (control 50, 300 x 200 at its top-left corner) that notes the list events its
// handler gets and the notifications it is left with; `handles` says whether the handler takes them.
class CWndListTest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndListTest)
public:
    int GetFrameId() const override { return kListWindowId; }
    bool OnControlEventHandler(CEvent* event) override {
        auto* list = dynamic_cast<CEventListControl*>(event);
        auto* row = dynamic_cast<Node*>(event->GetSender());
        log.push_back("event " + std::to_string(event->GetControlId()) + " row " +
                      std::to_string(row ? row->getTag() : -1) +
                      (list && list->pSubControl ? " sub " + std::to_string(list->pSubControl->getTag()) : ""));
        return handles;
    }
    void OnControlNotify(plat::core::Ref* row, plat::core::Ref* sub) override {
        auto* node = dynamic_cast<Node*>(row);
        log.push_back("notify " + std::to_string(node ? node->getTag() : -1) + (sub ? " sub" : " null"));
    }
    CListControl* List() { return dynamic_cast<CListControl*>(GetNodeAt(kListId)); }

    Log log;
    bool handles = false;
};
FRAME_INSTANCE_IMPLEMENT(CWndListTest, CFrameLayer)
const CFrameLayerFinder s_finderListTest(kListWindowId, "CWndListTest");

// Row windows: a 300 x 40 row whose kind-35 check box is its first, its last or both of its records.
#define ROW_WINDOW(cls, id)                                                                                            \
    class cls : public CFrameLayer {                                                                                   \
        RTTI_DECLARE(cls)                                                                                              \
    public:                                                                                                            \
        static CRTTI* CreateObject() { return new cls; }                                                               \
        int GetFrameId() const override { return id; }                                                                 \
        void OnClickPanel() override { ++clicks; }                                                                     \
        int clicks = 0;                                                                                                \
    };                                                                                                                 \
    RTTI_IMPLEMENT(cls, CFrameLayer, &cls::CreateObject, nullptr)

ROW_WINDOW(CRowCheckFirst, 32602)
ROW_WINDOW(CRowCheckLast, 32603)
ROW_WINDOW(CRowCheckBoth, 32604)
ROW_WINDOW(CRowPlain, 32605)
ROW_WINDOW(CRowNoLayout, 32606) // no layout record

// A 300 x 40 row with a button (control 63) that counts its presses.
class CRowButton : public CFrameLayer {
    RTTI_DECLARE(CRowButton)
public:
    static CRTTI* CreateObject() { return new CRowButton; }
    int GetFrameId() const override { return 32607; }
    bool OnControlEventHandler(CEvent* event) override {
        if (event->GetControlId() != 63) return false;
        ++presses;
        return true;
    }
    int presses = 0;
};
RTTI_IMPLEMENT(CRowButton, CFrameLayer, &CRowButton::CreateObject, nullptr)

class ListTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteImage("interface/check_row.png", 180, 30); // six 30 x 30 cells
        umbtest::UiWindow listWindow = Window(kListWindowId, 400, 300, WSTYLE_NO_CLOSE);
        umbtest::UiControl record;
        record.id = kListId;
        record.kind = 12;
        record.style = WSTYLE_NO_IMAGE;
        record.left = 0, record.top = 0, record.right = 300, record.bottom = 200;
        listWindow.controls = {record};
        WriteLayouts({listWindow, Row(32602, {Check(60), Label(61)}), Row(32603, {Label(61), Check(62)}),
                      Row(32604, {Check(60), Label(61), Check(62)}), Row(32605, {Label(61)}),
                      Row(32607, {Label(61), Button(63, 180, 0)})});
        window = dynamic_cast<CWndListTest*>(Open("CWndListTest"));
        ASSERT_NE(window, nullptr);
        list = window->List();
        ASSERT_NE(list, nullptr);
        plat::core::Log::clear();
    }
    void TearDown() override {
        if (CGuideManager::m_pInstance) CGuideManager::DestroyInstance();
        WindowTest::TearDown();
    }

    static umbtest::UiWindow Row(int16_t id, std::vector<umbtest::UiControl> controls) {
        umbtest::UiWindow row = Window(id, 300, 40, WSTYLE_NO_CLOSE);
        row.controls = std::move(controls);
        return row;
    }
    static umbtest::UiControl Check(int16_t id) {
        umbtest::UiControl check;
        check.id = id;
        check.kind = 35;
        check.image = "check_row.png";
        check.imageStyle = 0;
        check.left = 0, check.top = 0, check.right = 30, check.bottom = 30;
        return check;
    }
    static umbtest::UiControl Label(int16_t id) {
        umbtest::UiControl label;
        label.id = id;
        label.kind = 4;
        label.text = "row";
        label.left = 40, label.top = 5, label.right = 200, label.bottom = 35;
        return label;
    }
    // A plain row of the height tagged `tag`, reporting to the list.
    CPanelControl* SizedRow(int tag, float height) {
        CPanelControl* panel = CPanelControl::create();
        panel->MakePanel(list, tag, Size(300, height), Vec2(0, 0));
        list->Push_Back(panel);
        return panel;
    }
    CPanelControl* FrameRow(const char* cls, int tag) {
        return list->AddPanelFrameEx(CFrameLayer::CreateByClassName(cls), tag, true);
    }
    float ContentHeight() const { return list->GetScroll()->GetScrollView()->getContentSize().height; }

    CWndListTest* window = nullptr;
    CListControl* list = nullptr;
};

TEST_F(ListTest, ColumnLayoutPlacesRowsUpwardsFromTheLastAndSkipsInvisibleRows) {
    struct Case {
        std::vector<float> heights;
        std::vector<bool> visible;
        float gap;
        std::vector<float> y; // -1: not moved
        float content;
    };
    const std::vector<Case> cases = {
        {{30, 50, 20}, {true, true, true}, 4, {78, 24, 0}, 112},
        {{30, 50, 20}, {true, false, true}, 4, {24, -1, 0}, 58},
        {{40}, {true}, 0, {0}, 40},
    };
    for (const Case& c : cases) {
        list->ClearList();
        list->MakeScroll();
        list->SetHeightInterval(c.gap);
        std::vector<CPanelControl*> rows;
        for (size_t i = 0; i < c.heights.size(); ++i) {
            rows.push_back(SizedRow(static_cast<int>(i), c.heights[i]));
            rows.back()->setPosition(Vec2(0, -1));
            rows.back()->setVisible(c.visible[i]);
        }
        list->UpdateList();
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->getPosition().y, c.y[i]) << i;
        EXPECT_EQ(ContentHeight(), c.content);
        // The view shows the first row: the top of the content at the top of the view.
        EXPECT_EQ(list->GetScroll()->GetScrollView()->getContentOffset().y, 200 - c.content);
    }
}

TEST_F(ListTest, VariableScrollShowsShortListsAtTheTopWithAViewAsTallAsTheRows) {
    struct Case {
        std::vector<float> heights;
        float viewHeight, scrollY;
    };
    for (const Case& c : std::vector<Case>{{{30, 50}, 80, 120}, {{120, 120}, 200, 0}}) {
        list->ClearList();
        list->MakeScroll();
        list->SetVariableScroll(1);
        for (size_t i = 0; i < c.heights.size(); ++i) SizedRow(static_cast<int>(i), c.heights[i]);
        list->UpdateList();
        EXPECT_EQ(list->GetScroll()->GetViewSize().height, c.viewHeight);
        EXPECT_EQ(list->GetScroll()->getPosition().y, c.scrollY);
    }
}

TEST_F(ListTest, RowListLaysItemsOutLeftToRightAndShowsTheLeftEnd) {
    list->ClearList();
    list->SetListType(0);
    list->MakeScroll();
    list->SetWidthInterval(10);
    list->SetHeightInterval(5);
    std::vector<CPanelControl*> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(CPanelControl::create());
        rows.back()->MakePanel(list, i, Size(100, 40), Vec2(0, 0));
        list->Push_Back(rows.back());
    }
    list->Sort(5); // the argument is not read
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i]->getPosition(), Vec2(static_cast<float>(i) * 110, 5)) << i;
    EXPECT_EQ(list->GetScroll()->GetScrollView()->getContentOffset().x, 0);
}

TEST_F(ListTest, InsertGoesAfterTheRowAtTheIndexAndNeedsARow) {
    list->ClearList();
    list->MakeScroll();
    Node* lonely = Node::create();
    list->Insert(0, lonely);
    EXPECT_EQ(list->GetListItemCount(), 0);
    EXPECT_EQ(lonely->getParent(), nullptr);
    for (int i = 0; i < 3; ++i) SizedRow(i, 30);
    Node* inserted = Node::create();
    inserted->setTag(9);
    list->Insert(0, inserted);
    ASSERT_EQ(list->GetListItemCount(), 4);
    EXPECT_EQ(list->GetItemAt(1), inserted);
    EXPECT_EQ(inserted->getParent(), list->GetListGroupView());
    list->Insert(4, Node::create()); // no row 4
    EXPECT_EQ(list->GetListItemCount(), 4);
    list->Delete(inserted);
    EXPECT_EQ(list->GetItemOrderAt(9), -1);
    EXPECT_EQ(list->GetItemAt(-1), nullptr);
    EXPECT_EQ(list->FindItemAt(77), nullptr);
}

TEST_F(ListTest, TouchOnARowGoesToTheWindowsHandlerElseToItsNotification) {
    struct Case {
        bool handles;
        Log log;
    };
    const std::vector<Case> cases = {
        {false, {"event 50 row 101", "notify 101 null"}},
        {true, {"event 50 row 101"}},
    };
    for (const Case& c : cases) {
        list->ClearList();
        list->MakeScroll();
        std::vector<CPanelControl*> rows;
        for (int i = 0; i < 3; ++i) rows.push_back(FrameRow("CRowCheckFirst", 100 + i));
        list->UpdateList();
        host.frame(1.0f / 30);
        window->log.clear();
        window->handles = c.handles;
        PressNode(rows[1]->GetToggle());
        EXPECT_EQ(window->log, c.log);
        EXPECT_EQ(list->GetSelectPanel(), 101);
        EXPECT_EQ(rows[1]->GetToggle()->getSelectedIndex(), 1u);
        EXPECT_EQ(rows[0]->GetToggle()->getSelectedIndex(), 0u);
        EXPECT_EQ(static_cast<CRowCheckFirst*>(rows[1]->GetFrameLayer())->clicks, 1);
        // The state shown by the choice, made then, covers the row with its images, placed as the first.
        const auto* chosen = dynamic_cast<plat::scene::MenuItemSprite*>(rows[1]->GetToggle()->getSelectedItem());
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->getContentSize(), rows[1]->getContentSize());
        EXPECT_EQ(chosen->getNormalImage()->getContentSize(), rows[1]->getContentSize());
        EXPECT_EQ(chosen->getSelectedImage()->getContentSize(), rows[1]->getContentSize());
        EXPECT_EQ(chosen->getPosition(), rows[0]->GetToggle()->getSelectedItem()->getPosition());
    }
}

// A row's window takes no touches of its own: it is built without the touch layer the same window has
// on its own. The row's touch item has no size: a row is touched through its whole-row toggle and its
// window's own controls, and a press elsewhere on a row without a toggle is no row's.
TEST_F(ListTest, ARowIsTouchedThroughItsToggleAndItsOwnControlsOnly) {
    list->ClearList();
    list->MakeScroll();
    CPanelControl* plain = FrameRow("CRowPlain", 7);
    CPanelControl* button = FrameRow("CRowButton", 8);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(button, nullptr);
    list->UpdateList();
    host.frame(1.0f / 30);
    EXPECT_EQ(plain->GetFrameLayer()->GetFrameTouchBtn(), nullptr);
    EXPECT_EQ(plain->GetMenuItem()->getContentSize(), Size(0, 0));
    EXPECT_EQ(plain->getContentSize(), Size(300, 40));
    window->log.clear();
    PressNode(plain);
    for (const std::string& line : window->log) EXPECT_EQ(line.rfind("event 50 ", 0), std::string::npos) << line;
    EXPECT_EQ(list->GetSelect(), nullptr);

    // The row window's own button is pressed as the row window's.
    auto* row = static_cast<CRowButton*>(button->GetFrameLayer());
    PressNode(ItemOf(row, 63));
    EXPECT_EQ(row->presses, 1);

    CFrameLayer* alone = CFrameLayer::CreateByClassName("CRowPlain");
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(alone->InitializeFrame(window, false, nullptr));
    EXPECT_NE(alone->GetFrameTouchBtn(), nullptr);
    alone->removeFromParent();
    alone->release();
}

TEST_F(ListTest, ScrollingToARowByTagSelectsTheRowFound) {
    list->ClearList();
    list->MakeScroll();
    std::vector<CPanelControl*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(FrameRow("CRowCheckFirst", 100 + i)); // 40 high each
    list->UpdateList();
    window->log.clear();
    list->ChangeScrollPosition(100, false, true, false, true);
    // Row 100 stands at y 160: its top, 200, at the top of the 200-high view.
    EXPECT_EQ(list->GetScroll()->GetScrollView()->getContentOffset().y, 0);
    EXPECT_EQ(list->GetSelectPanel(), 100);
    EXPECT_EQ(window->log, Log({"event 50 row 100", "notify 100 null"}));
    list->ChangeScrollPosition(3, false, true, true, true);
    EXPECT_EQ(list->GetSelectPanel(), 103);
    list->ChangeScrollPosition(77, false, true, false, true); // no such row
    EXPECT_EQ(list->GetSelectPanel(), 103);
}

// The rows whose nodes put something into the last frame's draw list, by tag, in list order.
std::vector<int> DrawnRows(const CListControl* list) {
    std::vector<int> drawn;
    const auto& commands = plat::scene::Director::getInstance()->getRenderer()->drawList();
    for (Node* row : list->GetListItems()) {
        const bool shows = std::any_of(commands.begin(), commands.end(), [row](const plat::scene::DrawCommand& c) {
            for (const Node* n = c.node; n; n = n->getParent())
                if (n == row) return true;
            return false;
        });
        if (shows) drawn.push_back(row->getTag());
    }
    return drawn;
}

// The rows whose boxes meet the list's view now (the view's box and the rows' in world space).
std::vector<int> RowsInView(const CListControl* list) {
    const plat::scene::ScrollView* view = list->GetScroll()->GetScrollView();
    const Vec2 low = view->convertToWorldSpace(Vec2(0, 0));
    const Vec2 high = view->convertToWorldSpace(Vec2(view->getViewSize().width, view->getViewSize().height));
    std::vector<int> rows;
    for (Node* row : list->GetListItems()) {
        const Vec2 bottom = row->convertToWorldSpace(Vec2(0, 0));
        const Vec2 top = row->convertToWorldSpace(Vec2(0, row->getContentSize().height));
        if (top.y > low.y && bottom.y < high.y) rows.push_back(row->getTag());
    }
    return rows;
}

// A list of 60 rows draws the rows its view shows (and the one beyond each edge, whose parts may reach
// into it), never the other fifty; scrolled, as a window scrolls a row into view, it draws the rows that
// came into view, and a tap on one of them is that row's.
TEST_F(ListTest, OnlyTheRowsInTheViewAreDrawnAsTheListScrolls) {
    list->ClearList();
    list->MakeScroll();
    std::vector<CPanelControl*> rows;
    for (int i = 0; i < 60; ++i) rows.push_back(FrameRow("CRowPlain", 100 + i)); // 40 high, 200 in view
    list->UpdateList();
    host.frame(1.0f / 30);
    struct Case {
        const char* label;
        int first; // the row scrolled to the top of the view; -1: the list as it was laid out
    };
    const Case cases[] = {
        {"at the top", -1}, {"row 12 at the top", 12}, {"row 31 at the top", 31}, {"the last rows", 57}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.first >= 0) list->ChangeScrollPosition(c.first, false, false, true, true);
        host.frame(1.0f / 30);
        const std::vector<int> inView = RowsInView(list);
        ASSERT_GE(inView.size(), 5u);
        ASSERT_LE(inView.size(), 6u);
        // Those in view, with at most one row on either side of them.
        std::vector<int> expected;
        if (inView.front() > 100) expected.push_back(inView.front() - 1);
        expected.insert(expected.end(), inView.begin(), inView.end());
        if (inView.back() < 159) expected.push_back(inView.back() + 1);
        const std::vector<int> drawn = DrawnRows(list);
        for (int tag : inView) EXPECT_NE(std::find(drawn.begin(), drawn.end(), tag), drawn.end()) << "row " << tag;
        for (int tag : drawn)
            EXPECT_NE(std::find(expected.begin(), expected.end(), tag), expected.end())
                << "row " << tag << " far out of view";
    }
    EXPECT_EQ(RowsInView(list).back(), 159) << "the list ends in view";

    // A row that came into view takes its tap.
    const int shown = RowsInView(list)[2];
    window->log.clear();
    PressNode(rows[static_cast<size_t>(shown - 100)]->GetMenuItem());
    EXPECT_EQ(window->log, (Log{"event 50 row " + std::to_string(shown), "notify " + std::to_string(shown) + " null"}));
    EXPECT_EQ(list->GetSelectPanel(), shown);
}

// The rows of a list filled lazily that are built: by tag, in list order.
std::vector<int> BuiltRows(const CListControl* list) {
    std::vector<int> built;
    for (Node* row : list->GetListItems())
        if (auto* panel = dynamic_cast<CPanelControl*>(row); panel && panel->IsBuilt()) built.push_back(row->getTag());
    return built;
}

// A list of 60 rows filled lazily builds the rows near its view only (the first at once, for the size
// the others take), builds those that come into view as it is dragged, and each row built shows the
// data as it stands when it is built, not when the list was filled. A row that came into view takes
// its tap; a row selected or asked for its window is built then, wherever it stands; a row disabled
// before it is built comes built disabled.
TEST_F(ListTest, LazyRowsAreBuiltAsTheyComeIntoViewWithTheDataOfThen) {
    std::vector<std::string> names(60);
    for (size_t i = 0; i < names.size(); ++i) names[i] = "first " + std::to_string(i);
    list->ClearList();
    list->MakeScroll();
    for (int i = 0; i < 60; ++i) {
        CPanelControl* row = list->AddLazyPanelFrameEx(
            100 + i, [] { return CFrameLayer::CreateByClassName("CRowCheckFirst"); },
            [&names, i](CFrameLayer* frame) {
                if (auto* label = dynamic_cast<CLabelControl*>(frame->GetNodeAt(61)))
                    label->SetString(names[static_cast<size_t>(i)]);
            });
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getContentSize().height, 40) << "row " << i;
    }
    EXPECT_EQ(BuiltRows(list), (std::vector<int>{100}));
    list->UpdateList();
    EXPECT_EQ(ContentHeight(), 2400);
    // Replaced before the rows showed: the rows show the names of now.
    for (size_t i = 0; i < names.size(); ++i) names[i] = "member " + std::to_string(i);
    host.frame(1.0f / 30);

    const auto expectBuiltNearView = [&](const char* where) {
        SCOPED_TRACE(where);
        const std::vector<int> inView = RowsInView(list), built = BuiltRows(list);
        ASSERT_FALSE(inView.empty());
        for (int tag : inView) EXPECT_NE(std::find(built.begin(), built.end(), tag), built.end()) << "row " << tag;
        // Rows the view passed over stay built (they are not drawn); none beyond it is built.
        EXPECT_LE(built.back(), inView.back() + 1) << "rows built far below the view";
        EXPECT_GE(DrawnRows(list).size(), inView.size());
    };
    expectBuiltNearView("at the top");
    EXPECT_EQ(BuiltRows(list).back(), 105) << "five rows in view, one more below";
    auto* label =
        dynamic_cast<CLabelControl*>(dynamic_cast<CPanelControl*>(list->GetItemAt(3))->GetFrameLayer()->GetNodeAt(61));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetString(), "member 3");
    window->log.clear();
    PressNode(dynamic_cast<CPanelControl*>(list->GetItemAt(2))->GetToggle());
    EXPECT_EQ(window->log, (Log{"event 50 row 102", "notify 102 null"}));

    // Scrolled on, as a window scrolls a row into view, the list builds the rows that came into view.
    list->ChangeScrollPosition(40, true, false, true, true);
    host.frames(30, 1.0f / 30);
    ASSERT_EQ(RowsInView(list).front(), 140);
    expectBuiltNearView("scrolled on");

    const int shown = RowsInView(list)[2];
    auto* shownRow = dynamic_cast<CPanelControl*>(list->FindItemAt(shown));
    ASSERT_TRUE(shownRow->IsBuilt());
    auto* shownLabel = dynamic_cast<CLabelControl*>(shownRow->GetFrameLayer()->GetNodeAt(61));
    EXPECT_EQ(shownLabel->GetString(), "member " + std::to_string(shown - 100));
    window->log.clear();
    PressNode(shownRow->GetToggle());
    EXPECT_EQ(window->log, (Log{"event 50 row " + std::to_string(shown), "notify " + std::to_string(shown) + " null"}));
    EXPECT_EQ(list->GetSelectPanel(), shown);
    EXPECT_EQ(shownRow->GetToggle()->getSelectedIndex(), 1u);

    // Far from the view: selected by the window, the row is built and shows its selection.
    auto* far = dynamic_cast<CPanelControl*>(list->GetItemAt(58));
    ASSERT_FALSE(far->IsBuilt());
    list->SelectPanel(158);
    EXPECT_TRUE(far->IsBuilt());
    EXPECT_EQ(far->GetToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(static_cast<CRowCheckFirst*>(far->GetFrameLayer())->clicks, 1);
    EXPECT_EQ(list->GetSelectPanel(), 158);
    EXPECT_EQ(shownRow->GetToggle()->getSelectedIndex(), 0u);

    // Disabled before it is built, a row keeps that once built.
    auto* disabled = dynamic_cast<CPanelControl*>(list->GetItemAt(50));
    ASSERT_FALSE(disabled->IsBuilt());
    disabled->SetEnabled(false);
    EXPECT_FALSE(disabled->IsEnabled());
    EXPECT_FALSE(disabled->IsBuilt());
    ASSERT_NE(disabled->GetMenuItem(), nullptr); // asked for its parts: built
    EXPECT_TRUE(disabled->IsBuilt());
    EXPECT_FALSE(disabled->GetMenuItem()->isEnabled());
    EXPECT_EQ(disabled->GetToggle()->getSelectedIndex(), 2u);
    EXPECT_EQ(disabled->getContentSize().height, 40);
}

// The tags of the rows a list has made a node for so far (its row container's children), in tag order;
// asking makes none.
std::vector<int> MadeRows(const CListControl* list) {
    std::vector<int> made;
    for (const Node* row : list->GetListGroupView()->getChildren()) made.push_back(row->getTag());
    std::sort(made.begin(), made.end());
    return made;
}

std::vector<int> TagRange(int first, int last) {
    std::vector<int> tags;
    for (int tag = first; tag <= last; ++tag) tags.push_back(tag);
    return tags;
}

// A list of 60 rows kept as entries makes a panel for the first alone (the size the others take) until a
// row is needed: the list's count, tags, order and layout are answered without making any; the rows
// that come near the view as it scrolls are made and built with the data of then and take their taps;
// a row selected or asked for is made wherever it stands; a row still an entry can be deleted; and asked
// for every row, the list makes the rest as lazy rows not built, at the places the layout gave them.
TEST_F(ListTest, RowsKeptAsEntriesAreMadeOnlyWhenNeeded) {
    std::vector<std::string> names(60);
    for (size_t i = 0; i < names.size(); ++i) names[i] = "first " + std::to_string(i);
    list->ClearList();
    list->MakeScroll();
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(list->AddLazyPanelEntry(
            100 + i, [] { return CFrameLayer::CreateByClassName("CRowCheckFirst"); },
            [&names, i](CFrameLayer* frame) {
                if (auto* label = dynamic_cast<CLabelControl*>(frame->GetNodeAt(61)))
                    label->SetString(names[static_cast<size_t>(i)]);
            }));
    EXPECT_EQ(list->GetListItemCount(), 60);
    EXPECT_EQ(list->GetItemOrderAt(130), 30);
    list->UpdateList();
    EXPECT_EQ(ContentHeight(), 2400);
    EXPECT_EQ(MadeRows(list), (std::vector<int>{100}));
    for (size_t i = 0; i < names.size(); ++i) names[i] = "member " + std::to_string(i);

    // Five rows in view at the top, one more below: made and built, with the names of now.
    host.frame(1.0f / 30);
    EXPECT_EQ(MadeRows(list), TagRange(100, 105));
    auto* third = dynamic_cast<CPanelControl*>(list->FindItemAt(103));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->IsBuilt());
    EXPECT_EQ(dynamic_cast<CLabelControl*>(third->GetFrameLayer()->GetNodeAt(61))->GetString(), "member 3");
    EXPECT_EQ(third->getPosition(), Vec2(0, 56 * 40));
    window->log.clear();
    PressNode(third->GetToggle());
    EXPECT_EQ(window->log, (Log{"event 50 row 103", "notify 103 null"}));

    // Scrolled to the row at index 40 (made as it is asked for), the list makes the rows around the view.
    list->ChangeScrollPosition(40, false, false, true, true);
    host.frame(1.0f / 30);
    std::vector<int> expected = TagRange(100, 105), around = TagRange(139, 145);
    expected.insert(expected.end(), around.begin(), around.end());
    EXPECT_EQ(MadeRows(list), expected);
    for (int tag : around) {
        auto* row = dynamic_cast<CPanelControl*>(list->FindItemAt(tag));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->IsBuilt()) << "row " << tag;
        EXPECT_EQ(row->getPosition(), Vec2(0, static_cast<float>((159 - tag) * 40))) << "row " << tag;
    }

    // Far from the view: selected by the window, the row is made, built and selected.
    list->SelectPanel(158);
    auto* far = dynamic_cast<CPanelControl*>(list->FindItemAt(158));
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(far->IsBuilt());
    EXPECT_EQ(far->GetToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(list->GetSelectPanel(), 158);
    EXPECT_EQ(MadeRows(list).size(), expected.size() + 1);

    // A row still an entry deleted: the rows after it move up, none is made.
    list->Delete(list->GetItemOrderAt(120));
    EXPECT_EQ(list->GetListItemCount(), 59);
    EXPECT_EQ(list->GetItemOrderAt(121), 20);
    EXPECT_EQ(MadeRows(list).size(), expected.size() + 1);
    list->UpdateList();
    EXPECT_EQ(ContentHeight(), 2360);

    // Every row asked for: all made, those never near the view not built, each where the layout put it.
    const std::vector<Node*>& rows = list->GetListItems();
    ASSERT_EQ(rows.size(), 59u);
    EXPECT_EQ(list->GetListGroupView()->getChildrenCount(), 59u);
    auto* unseen = dynamic_cast<CPanelControl*>(rows[24]);
    ASSERT_NE(unseen, nullptr);
    EXPECT_EQ(unseen->getTag(), 125);
    EXPECT_FALSE(unseen->IsBuilt());
    EXPECT_EQ(unseen->getPosition(), Vec2(0, 34 * 40));
    EXPECT_EQ(unseen->getContentSize().height, 40);
    ASSERT_NE(unseen->GetFrameLayer(), nullptr); // asked for its window: built then
    EXPECT_EQ(dynamic_cast<CLabelControl*>(unseen->GetFrameLayer()->GetNodeAt(61))->GetString(), "member 25");
}

// A list that recycles its lazy rows, filled again, makes its rows of the rows the last fill let go that
// were never built, and each is as a new row: the new tag, the new data once built, its place in the
// new layout, enabled and not selected; what the last fill would have built a row from goes with the
// ClearList all the same. Rows the last fill built, or that something else holds or changed, are not
// taken: they go as before. A list that leaves the scene keeps none.
TEST_F(ListTest, ARecyclingListRefilledMakesNewRowsOfTheUnbuiltRowsItLetGo) {
    list->SetRecycleLazyRows(true);
    const auto fill = [&](int first, int count, std::shared_ptr<std::string> data) {
        list->ClearList();
        list->MakeScroll();
        for (int i = 0; i < count; ++i)
            ASSERT_NE(list->AddLazyPanelFrameEx(
                          first + i, [] { return CFrameLayer::CreateByClassName("CRowCheckFirst"); },
                          [data, i](CFrameLayer* frame) {
                              if (auto* label = dynamic_cast<CLabelControl*>(frame->GetNodeAt(61)))
                                  label->SetString(*data + " " + std::to_string(i));
                          }),
                      nullptr);
        list->UpdateList();
    };
    // The old row (by tag) each row is made of, none for a new one.
    const auto madeOf = [&](const std::map<uint64_t, int>& old) {
        std::vector<int> tags;
        for (Node* row : list->GetListItems()) {
            const auto at = old.find(row->serial());
            tags.push_back(at == old.end() ? 0 : at->second);
        }
        return tags;
    };
    const auto serials = [&] {
        std::map<uint64_t, int> old;
        for (Node* row : list->GetListItems()) old[row->serial()] = row->getTag();
        return old;
    };
    auto record = std::make_shared<std::string>("old");
    const std::weak_ptr<std::string> oldRecord = record;
    fill(100, 60, std::move(record));
    host.frame(1.0f / 30);
    ASSERT_EQ(BuiltRows(list), (std::vector<int>{100, 101, 102, 103, 104, 105}));
    // Changed by the window or held by something else: such rows are not taken.
    dynamic_cast<CPanelControl*>(list->FindItemAt(150))->SetEnabled(false);
    list->FindItemAt(151)->setVisible(false);
    Node* held = list->FindItemAt(152);
    held->retain();
    std::map<uint64_t, int> old = serials();

    fill(300, 60, std::make_shared<std::string>("new"));
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
    EXPECT_TRUE(oldRecord.expired()) << "the last fill's data outlived its rows";
    std::vector<int> from = madeOf(old);
    std::set<int> taken(from.begin(), from.end());
    taken.erase(0);
    EXPECT_EQ(taken.size(), 51u) << "the 60 rows but the six built and the three changed or held";
    EXPECT_EQ(std::count(from.begin(), from.end(), 0), 9);
    for (int tag : {100, 101, 102, 103, 104, 105, 150, 151, 152}) EXPECT_EQ(taken.count(tag), 0u) << "row " << tag;
    // Each row as a new one: its tag, its place, its state, its data once built.
    EXPECT_EQ(ContentHeight(), 2400);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        auto* row = dynamic_cast<CPanelControl*>(list->GetItemAt(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getTag(), 300 + i);
        EXPECT_EQ(row->getPosition(), Vec2(0, static_cast<float>(40 * (59 - i))));
        EXPECT_EQ(row->getContentSize().height, 40);
        EXPECT_TRUE(row->IsEnabled());
        EXPECT_FALSE(row->GetSelect());
        EXPECT_TRUE(row->isVisible());
    }
    auto* far = dynamic_cast<CPanelControl*>(list->GetItemAt(10));
    ASSERT_NE(from[10], 0) << "a kept row";
    ASSERT_FALSE(far->IsBuilt());
    list->SelectPanel(310);
    ASSERT_TRUE(far->IsBuilt());
    auto* label = dynamic_cast<CLabelControl*>(far->GetFrameLayer()->GetNodeAt(61));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetString(), "new 10");
    EXPECT_EQ(list->GetSelectPanel(), 310);
    host.frame(1.0f / 30);
    EXPECT_EQ(RowsInView(list).front(), 300);
    ASSERT_FALSE(BuiltRows(list).empty());
    EXPECT_EQ(BuiltRows(list).front(), 300);

    // Off the scene the list keeps no row: the fill after it makes new ones.
    old = serials();
    Node* parent = window->getParent();
    ASSERT_NE(parent, nullptr);
    window->retain();
    window->removeFromParentAndCleanup(false);
    parent->addChild(window);
    window->release();
    fill(500, 60, std::make_shared<std::string>("again"));
    from = madeOf(old);
    EXPECT_EQ(std::count(from.begin(), from.end(), 0), 60) << "rows kept off the scene";
}

// A lazy row whose window cannot be made stays an empty row of its size, with a log line; a list whose
// first lazy row cannot be built takes no row.
TEST_F(ListTest, ALazyRowWhoseWindowCannotBeMadeStaysEmptyWithALogLine) {
    list->ClearList();
    list->MakeScroll();
    EXPECT_EQ(list->AddLazyPanelFrameEx(
                  1, [] { return CFrameLayer::CreateByClassName("CRowNoLayout"); }, nullptr),
              nullptr);
    EXPECT_EQ(list->GetListItemCount(), 0);
    ASSERT_NE(list->AddLazyPanelFrameEx(
                  2, [] { return CFrameLayer::CreateByClassName("CRowPlain"); }, nullptr),
              nullptr);
    CPanelControl* empty = list->AddLazyPanelFrameEx(
        3, [] { return static_cast<CFrameLayer*>(nullptr); }, nullptr);
    ASSERT_NE(empty, nullptr);
    list->UpdateList();
    plat::core::Log::clear();
    host.frame(1.0f / 30);
    EXPECT_TRUE(empty->IsBuilt());
    EXPECT_EQ(empty->GetFrameLayer(), nullptr);
    EXPECT_EQ(empty->getContentSize().height, 40);
    EXPECT_TRUE(Logged("list row 3: no row window"));
}

// A finger put down on a row and dragged scrolls the list, whatever part of the row it lands on (the
// row's toggle, a row without one, a button in it), and presses nothing; a finger that shakes less than
// the touch slop is still a tap, and a tap on a row that came into view is that row's where the row
// takes touches (its toggle, its button), nobody's elsewhere.
TEST_F(ListTest, ADragThatStartsOnARowScrollsTheListAndATapStillReachesTheRow) {
    struct Case {
        const char* row;
        // The part of the row the finger lands on.
        Node* (*part)(CPanelControl*);
        const char* window;
        bool button;
    };
    const Case cases[] = {
        {"toggle row", [](CPanelControl* p) -> Node* { return p->GetToggle(); }, "CRowCheckFirst", false},
        {"plain row", [](CPanelControl* p) -> Node* { return p; }, "CRowPlain", false},
        {"button row", [](CPanelControl* p) -> Node* { return ItemOf(p->GetFrameLayer(), 63); }, "CRowButton", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const char* cls = c.window;
        list->ClearList();
        list->MakeScroll();
        for (int i = 0; i < 60; ++i)
            ASSERT_NE(list->AddLazyPanelFrameEx(
                          100 + i, [cls] { return CFrameLayer::CreateByClassName(cls); }, nullptr),
                      nullptr);
        list->UpdateList();
        host.frames(2, 1.0f / 30);
        const plat::scene::ScrollView* view = list->GetScroll()->GetScrollView();
        const auto rowAt = [&](int tag) { return dynamic_cast<CPanelControl*>(list->FindItemAt(tag)); };
        const auto settle = [&] {
            for (int i = 0; i < 300 && view->isScrolling(); ++i) host.frame(1.0f / 30);
            ASSERT_FALSE(view->isScrolling());
            host.frames(2, 1.0f / 30);
        };
        ASSERT_EQ(RowsInView(list).front(), 100);
        const float top = view->getContentOffset().y;
        window->log.clear();

        // Up by 120 pixels from the second row: the list follows the finger.
        Node* part = c.part(rowAt(101));
        ASSERT_NE(part, nullptr);
        const Vec2 from = centreOf(part);
        host.drag(from, from + Vec2(0, -120), 6);
        settle();
        EXPECT_GE(view->getContentOffset().y - top, 120) << "the list did not follow the finger";
        EXPECT_GT(RowsInView(list).front(), 102);
        EXPECT_EQ(window->log, Log{}) << "the drag pressed the row";
        EXPECT_EQ(list->GetSelectPanel(), 0);
        if (c.button) { EXPECT_EQ(static_cast<CRowButton*>(rowAt(101)->GetFrameLayer())->presses, 0); }

        // A finger that shakes a little on a row that came into view taps it (the drag's glide over).
        const int shown = RowsInView(list)[2];
        CPanelControl* target = rowAt(shown);
        ASSERT_TRUE(target->IsBuilt());
        const float scrolled = view->getContentOffset().y;
        const Vec2 at = centreOf(c.part(target));
        host.drag(at, at + Vec2(3, -4), 2);
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(view->getContentOffset().y, scrolled) << "a shake is no drag";
        if (c.button) {
            EXPECT_EQ(static_cast<CRowButton*>(target->GetFrameLayer())->presses, 1);
        } else if (!target->GetToggle()) {
            EXPECT_EQ(window->log, Log{}) << "a row without a toggle takes no tap of its own";
            EXPECT_EQ(list->GetSelectPanel(), 0);
        } else {
            EXPECT_EQ(window->log,
                      (Log{"event 50 row " + std::to_string(shown), "notify " + std::to_string(shown) + " null"}));
            EXPECT_EQ(list->GetSelectPanel(), shown);
        }
    }
}

TEST_F(ListTest, GuideStepOnARowDisablesTheOtherRowsUntilItsHighlightGoes) {
    list->ClearList();
    list->MakeScroll();
    std::vector<CPanelControl*> rows;
    for (int i = 0; i < 4; ++i) rows.push_back(SizedRow(10 + i, 30));
    list->UpdateList();
    struct Case {
        std::vector<int> ids; // row index or tag, "is a tag", ...
        int target;
    };
    for (const Case& c : std::vector<Case>{{{2, 0}, 2}, {{11, 1}, 1}}) {
        CGuideContent step;
        step.m_nTargetType = 1;
        step.m_vecTargetId = c.ids;
        list->InitGuideControl(&step, false);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i]->IsEnabled(), i == c.target) << i;
        EXPECT_FALSE(list->GetScroll()->GetScrollView()->isTouchEnabled());
        list->InitGuideControl(&step, true);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(rows[i]->IsEnabled()) << i;
        EXPECT_TRUE(list->GetScroll()->GetScrollView()->isTouchEnabled());
    }
    CGuideContent other;
    other.m_nTargetType = 2;
    other.m_vecTargetId = {0, 0};
    list->InitGuideControl(&other, false);
    for (CPanelControl* row : rows) EXPECT_TRUE(row->IsEnabled());
}

TEST_F(ListTest, GuideOnARowAdvancesWhenThatRowIsTouched) {
    list->ClearList();
    list->MakeScroll();
    std::vector<CPanelControl*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(FrameRow("CRowCheckFirst", 100 + i));
    list->UpdateList();
    host.frame(1.0f / 30);
    struct Case {
        std::vector<int> ids; // row index or tag, "is a tag", the list's id
    };
    for (const Case& c : std::vector<Case>{{{2, 0, kListId}}, {{102, 1, kListId}}}) {
        CGuideContent step;
        step.m_nFrameId = kListWindowId;
        step.m_nTargetType = 1;
        step.m_vecTargetId = c.ids;
        CGuideManager::GetInstance()->Start({step, step}, false);
        PressNode(rows[1]->GetToggle());
        EXPECT_FALSE(CGuideFrame::IsPending());
        tap(centreOf(rows[2]->GetToggle()));
        EXPECT_TRUE(CGuideFrame::IsPending());
        host.frames(2, 1.0f / 30);
        EXPECT_FALSE(CGuideFrame::IsPending());
    }
}

TEST_F(ListTest, ReadyNodesStackFromTheLastByTheTallestHeightSoFar) {
    std::vector<Node*> nodes;
    for (float height : {20.0f, 50.0f, 30.0f}) {
        nodes.push_back(Node::create());
        nodes.back()->setContentSize(Size(100, height));
    }
    list->SetScrollListInverseToNode(nodes, 0, 0, 0, 0, 0, 0, true);
    EXPECT_EQ(nodes[0]->getPosition().y, 80);
    EXPECT_EQ(nodes[1]->getPosition().y, 30);
    EXPECT_EQ(nodes[2]->getPosition().y, 0);
    EXPECT_EQ(list->GetScroll()->GetLayerSize().height, 130);
    EXPECT_EQ(list->GetListItems(), nodes);
    EXPECT_NE(list->GetScroll()->GetScrollBar(), nullptr);
}

TEST_F(ListTest, SubPanelsAreRightAlignedAndRemovedTogether) {
    list->ClearList();
    list->MakeScroll();
    for (int i = 0; i < 3; ++i) SizedRow(i, 30);
    CPanelControl* detail = CPanelControl::create();
    detail->MakePanel(list, 7, Size(200, 20), Vec2(0, 0));
    list->Insert(0, detail);
    detail->SetSubPanel(true);
    list->UpdateList();
    EXPECT_EQ(detail->getPosition().x, list->getContentSize().width - 200);
    EXPECT_EQ(list->GetSubPanelCount(), 1);
    list->DeleteSubPanels();
    EXPECT_EQ(list->GetListItemCount(), 3);
    EXPECT_EQ(list->GetSubPanelCount(), 0);
    EXPECT_EQ(list->FindItemAt(7), nullptr);
}

TEST_F(ListTest, ClosingTheWindowReleasesEveryRowWindow) {
    list->ClearList();
    list->MakeScroll();
    for (int i = 0; i < 20; ++i) FrameRow("CRowCheckLast", i);
    list->UpdateList();
    host.frame(1.0f / 30);
    const long live = plat::core::Ref::liveCount();
    ASSERT_TRUE(root->DeleteFrame("CWndListTest"));
    host.frame(1.0f / 30);
    plat::core::PoolManager::drain();
    EXPECT_LT(plat::core::Ref::liveCount(), live - 20 * 3); // each row: a panel, a holder and a window
}

TEST_F(ListTest, ARowWindowThatCannotBeBuiltIsDroppedWithALogLine) {
    EXPECT_EQ(list->AddPanelFrameEx(nullptr, 1, true), nullptr);
    EXPECT_EQ(list->AddPanelFrameEx(CFrameLayer::CreateByClassName("CRowNoLayout"), 2, true), nullptr);
    EXPECT_EQ(list->GetListItemCount(), 0);
    EXPECT_TRUE(Logged("list 50: no row window for row 1"));
    EXPECT_TRUE(Logged("list 50: the window of row 2 could not be built"));
}

// --- panels ------------------------------------------------------------------------------------

// The serials of the toggles under the node, the node's own included.
std::vector<uint64_t> TogglesUnder(Node* node) {
    std::vector<uint64_t> serials;
    if (!node) return serials;
    if (dynamic_cast<plat::scene::MenuItemToggle*>(node)) serials.push_back(node->serial());
    for (Node* child : node->getChildren())
        for (uint64_t serial : TogglesUnder(child)) serials.push_back(serial);
    return serials;
}

TEST_F(ListTest, AKindThirtyFiveFirstOrLastBecomesTheWholeRowToggle) {
    struct Case {
        const char* cls;
        int toggleId;
        bool over;
        size_t toggles; // the row's own, and the toggle of a second box that stays a box
    };
    for (const Case& c : std::vector<Case>{
             {"CRowCheckFirst", 60, false, 1}, {"CRowCheckLast", 62, true, 1}, {"CRowCheckBoth", 60, false, 2}}) {
        CPanelControl* row = FrameRow(c.cls, 1);
        ASSERT_NE(row, nullptr) << c.cls;
        ASSERT_NE(row->GetToggle(), nullptr) << c.cls;
        EXPECT_EQ(row->GetToggle()->getTag(), c.toggleId) << c.cls;
        EXPECT_EQ(row->GetToggle()->getLocalZOrder(), c.over ? 1 : -1) << c.cls;
        EXPECT_EQ(row->GetMenuItem()->getLocalZOrder(), c.over ? -1 : 1) << c.cls;
        EXPECT_EQ(row->GetToggle()->getContentSize(), Size(300, 40)) << c.cls;
        CFrameLayer* frame = row->GetFrameLayer();
        EXPECT_FALSE(frame->GetNodeAt(static_cast<unsigned>(c.toggleId))->isVisible()) << c.cls;
        EXPECT_EQ(frame->GetBackGround(), nullptr) << c.cls;
        EXPECT_NE(row->GetBackGround(), nullptr) << c.cls;
        EXPECT_EQ(row->GetDataPtr(), frame) << c.cls;

        // The replaced box is built once, as the row's toggle: it has none of its own.
        const std::vector<uint64_t> toggles = TogglesUnder(row);
        ASSERT_EQ(toggles.size(), c.toggles) << c.cls;
        EXPECT_EQ(std::count(toggles.begin(), toggles.end(), row->GetToggle()->serial()), 1) << c.cls;
        auto* box = dynamic_cast<CCheckControl*>(frame->GetNodeAt(static_cast<unsigned>(c.toggleId)));
        ASSERT_NE(box, nullptr) << c.cls;
        EXPECT_EQ(box->GetToggle(), nullptr) << c.cls;
        EXPECT_EQ(box->getContentSize(), Size(30, 30)) << c.cls;
        // The row draws the background the window made before its controls, not one made again.
        Node* background = row->GetBackGround();
        EXPECT_LT(background->serial(), box->serial()) << c.cls;
        EXPECT_EQ(background->getParent(), row->GetMenuItem()) << c.cls;
        EXPECT_EQ(background->getLocalZOrder(), -2) << c.cls;
        EXPECT_EQ(background->getContentSize(), Size(300, 40)) << c.cls;
        EXPECT_EQ(background->getAnchorPoint(), Vec2(0, 0)) << c.cls;
        // The window's code still sets and reads its box.
        EXPECT_TRUE(box->GetEnabled()) << c.cls;
        box->SetCheck(true);
        EXPECT_TRUE(box->GetCheck()) << c.cls;
        EXPECT_EQ(row->GetToggle()->getSelectedIndex(), 0u) << c.cls;
    }

    // The same window built on its own keeps its box whole.
    CFrameLayer* alone = CFrameLayer::CreateSubFrame("CRowCheckFirst", window, false);
    ASSERT_NE(alone, nullptr);
    auto* box = dynamic_cast<CCheckControl*>(alone->GetNodeAt(60));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetToggle(), nullptr);
    EXPECT_TRUE(box->isVisible());
    box->SetCheck(true);
    EXPECT_EQ(box->GetToggle()->getSelectedIndex(), 1u);
    CPanelControl* plain = FrameRow("CRowPlain", 2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetToggle(), nullptr);
    EXPECT_NE(plain->GetFrameLayer()->GetBackGround(), nullptr);
}

TEST_F(ListTest, RowToggleFollowsSelectionAndEnabledState) {
    CPanelControl* row = FrameRow("CRowCheckFirst", 1);
    ASSERT_NE(row, nullptr);
    struct Step {
        bool enabled, select;
        unsigned state;
    };
    for (const Step& s : std::vector<Step>{{true, true, 1}, {true, false, 0}, {false, true, 2}, {false, false, 2}}) {
        row->SetEnabled(s.enabled);
        row->SetSelect(s.select);
        EXPECT_EQ(row->GetToggle()->getSelectedIndex(), s.state);
        EXPECT_EQ(row->GetSelect(), s.select);
    }
    row->SetSelect(true);
    row->SetEnabled(true);
    EXPECT_EQ(row->GetToggle()->getSelectedIndex(), 0u); // shows again at the next selection
}

TEST_F(ListTest, PanelImagesAreSetOnceAndSizeAnUnsizedRow) {
    WriteImage("interface/row_back.png", 120, 30);
    CPanelControl* panel = CPanelControl::create();
    panel->SetBackGround("row_back.png", 0);
    Node* back = panel->GetBackGround();
    ASSERT_NE(back, nullptr);
    panel->SetBackGround("row_back.png", 0);
    panel->SetBackGround("", 0);
    EXPECT_EQ(panel->GetBackGround(), back);
    panel->MakePanel(list, 3, Size(0, 0), Vec2(0, 0));
    EXPECT_EQ(panel->getContentSize(), Size(120, 30));
    EXPECT_EQ(panel->GetMenuItem()->getContentSize(), Size(120, 30));
    EXPECT_EQ(back->getParent(), panel->GetMenuItem());
    CPanelControl* bare = CPanelControl::create();
    bare->MakePanel(list, 4, Size(0, 0), Vec2(0, 0));
    EXPECT_EQ(bare->getContentSize(), Size(0, 0));
    EXPECT_EQ(CPanelControl::GetFileNameFromClssIcon(2), "ui_guild_job_icon_4.png");
    EXPECT_EQ(CPanelControl::GetFileNameFromClssIcon(3), "");
}

// --- panel trees -------------------------------------------------------------------------------

class PanelTreeTest : public ListTest {
protected:
    CPanelControlTree* Panel(int tag, float height) {
        CPanelControlTree* panel = CPanelControlTree::create();
        panel->MakePanel(list, tag, Size(300, height), Vec2(0, 0));
        return panel;
    }
    // A tree child node holding one entry node per tag.
    static Node* Entries(const std::vector<int>& tags) {
        Node* holder = Node::create();
        for (int tag : tags) {
            Node* entry = Node::create();
            entry->setTag(tag);
            holder->addChild(entry);
        }
        return holder;
    }
    // Opens one level below the panel; each child panel shows a content node of the height.
    void OpenLevel(CPanelControlTree* panel, float height) {
        std::vector<Node*> contents;
        for (size_t i = 0; i < panel->GetTreeChild()->getChildrenCount(); ++i) {
            contents.push_back(Node::create());
            contents.back()->setContentSize(Size(280, height));
        }
        ASSERT_TRUE(panel->OpenChildTree(list, Vec2(20, 0), contents, "", "", 0));
    }
};

TEST_F(PanelTreeTest, HeightSortPlacesChildrenDownwardsFromTheirParent) {
    CPanelControlTree* top = Panel(1, 40);
    list->Push_Back(top);
    Node* entries = Entries({7, 8, 9});
    top->SetTreeChild(entries);
    std::vector<Node*> contents;
    for (float height : {20.0f, 30.0f, 40.0f}) {
        contents.push_back(Node::create());
        contents.back()->setContentSize(Size(280, height));
    }
    ASSERT_TRUE(top->OpenChildTree(list, Vec2(20, 0), contents, "", "", 0));
    const auto& children = top->GetChildTree();
    ASSERT_EQ(children.size(), 3u);
    // Unsized child panels take the size of nothing: give them their rows' heights.
    for (size_t i = 0; i < 3; ++i) children[i]->setContentSize(contents[i]->getContentSize());
    float y = 100;
    CPanelControlTree::SetHeightSort(top, y, 100);
    EXPECT_EQ(children[0]->getPosition().y, -20);
    EXPECT_EQ(children[1]->getPosition().y, -50);
    EXPECT_EQ(children[2]->getPosition().y, -90);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(children[1]->getTag(), 8);
    Size total(0, 0);
    CPanelControlTree::SetTotalContentSize(top, total);
    EXPECT_EQ(total.height, 90);
    float lines = 0;
    CPanelControlTree::MakeTreeLine(top, lines, 255, 255, 255);
    EXPECT_NE(children[2]->GetLineV(), nullptr);
    EXPECT_EQ(children[2]->GetLineV()->getParent(), children[2]);
}

TEST_F(PanelTreeTest, TagsOfAPathAndHeightsUpToATarget) {
    CPanelControlTree* root = Panel(1, 40);
    list->Push_Back(root);
    root->SetTreeChild(Entries({7}));
    OpenLevel(root, 30);
    CPanelControlTree* seven = root->GetChildTree()[0];
    seven->setContentSize(Size(280, 30));
    seven->SetTreeChild(Entries({9, 10}));
    OpenLevel(seven, 20);
    CPanelControlTree* nine = seven->GetChildTree()[0];
    for (CPanelControlTree* panel : seven->GetChildTree()) panel->setContentSize(Size(260, 20));

    std::deque<int> tags;
    CPanelControlTree::PushTreeTag(root, nine, &tags);
    EXPECT_EQ(tags, std::deque<int>({7, 9}));
    CPanelControlTree::PushTreeTag(root, nullptr, &tags);
    EXPECT_EQ(tags.size(), 2u);

    float y = 100;
    EXPECT_FALSE(CPanelControlTree::GetPanelHeight(root, nine, y));
    EXPECT_EQ(y, 50); // 30 of 7, 20 of 9
    CPanelControlTree* stranger = Panel(99, 10);
    y = 100;
    EXPECT_TRUE(CPanelControlTree::GetPanelHeight(root, stranger, y));
    EXPECT_EQ(y, 30); // every panel below the root

    // An empty tree child opens nothing and keeps the open children.
    root->SetTreeChild(Node::create());
    std::vector<Node*> none;
    EXPECT_FALSE(root->OpenChildTree(list, Vec2(0, 0), none, "", "", 0));
    EXPECT_EQ(root->GetChildTree().size(), 1u);
}

TEST_F(PanelTreeTest, ClosingTheBranchesBesideAPanel) {
    CPanelControlTree* root = Panel(1, 40);
    list->Push_Back(root);
    root->SetTreeChild(Entries({7, 8}));
    OpenLevel(root, 30);
    CPanelControlTree* seven = root->GetChildTree()[0];
    CPanelControlTree* eight = root->GetChildTree()[1];
    seven->SetTreeChild(Entries({9, 10}));
    OpenLevel(seven, 20);
    CPanelControlTree* nine = seven->GetChildTree()[0];

    // A third-level panel: its parent's siblings go, its parent stays with it below.
    nine->CloseParentNoSelectTree(list);
    EXPECT_EQ(eight->getParent(), nullptr);
    EXPECT_EQ(root->GetChildTree(), std::vector<CPanelControlTree*>({seven}));
    EXPECT_EQ(nine->getParent(), seven);
    EXPECT_EQ(seven->GetChildTree().size(), 2u);
    // A second-level panel: its own siblings go.
    CPanelControlTree* other = Panel(2, 40);
    list->Push_Back(other);
    other->SetTreeChild(Entries({3, 4, 5}));
    OpenLevel(other, 30);
    CPanelControlTree* four = other->GetChildTree()[1];
    four->CloseParentNoSelectTree(list);
    EXPECT_EQ(other->GetChildTree(), std::vector<CPanelControlTree*>({four}));
    EXPECT_EQ(other->getChildrenCount(), 2u); // its menu and the panel kept
    seven->CloseChildTree(list);
    EXPECT_FALSE(seven->IsCreateChildTree());
    EXPECT_EQ(seven->getChildrenCount(), 1u); // its menu
}

} // namespace
