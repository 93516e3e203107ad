#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "hud/HudWindows.h"
#include "itemwindows/ItemWindows.h"
#include "menus/WndTooltip.h"
#include "platform/core/log.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/PopupId.h"
#include "window_fixture.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;
using Log = std::vector<std::string>;

namespace {

// A window that notes the events its handler gets and the clicks left to OnButtonClick; its handler
// takes the control ids in `handles`.
class CProbeWindow : public CFrameLayer {
    RTTI_DECLARE(CProbeWindow)
public:
    Log log;
    std::set<int> handles;

protected:
    bool OnControlEventHandler(CEvent* event) override {
        log.push_back("event " + std::to_string(event->GetControlId()));
        return handles.count(event->GetControlId()) > 0;
    }
    void OnButtonClick(plat::core::Ref*, int tag) override { log.push_back("click " + std::to_string(tag)); }
};
RTTI_IMPLEMENT(CProbeWindow, CFrameLayer, nullptr, nullptr)

#define PROBE_WINDOW(cls, id)                                                                                          \
    class cls : public CProbeWindow {                                                                                  \
        FRAME_INSTANCE_DECLARE(cls)                                                                                    \
    public:                                                                                                            \
        int GetFrameId() const override { return id; }                                                                 \
    };                                                                                                                 \
    FRAME_INSTANCE_IMPLEMENT(cls, CProbeWindow)                                                                        \
    const CFrameLayerFinder s_finder##cls(id, #cls);

constexpr int kDialog = 32101;
PROBE_WINDOW(CWndProbeDialog, 32101)
PROBE_WINDOW(CWndProbeNoClose, 32102)
PROBE_WINDOW(CWndProbeBare, 32103)
PROBE_WINDOW(CWndProbeAlpha, 32104)
PROBE_WINDOW(CWndProbeOpaque, 32105)
PROBE_WINDOW(CWndProbeBoth, 32106)
PROBE_WINDOW(CWndProbeBelow, 32107)
PROBE_WINDOW(CWndProbeBlank, 32108)
PROBE_WINDOW(CWndProbeNoRecord, 32109)

// A window class without a layout of its own, and a second class of the dialog's layout.
class CWndProbeNoId : public CProbeWindow {
    FRAME_INSTANCE_DECLARE(CWndProbeNoId)
};
FRAME_INSTANCE_IMPLEMENT(CWndProbeNoId, CProbeWindow)
class CWndProbeTwin : public CProbeWindow {
    FRAME_INSTANCE_DECLARE(CWndProbeTwin)
public:
    int GetFrameId() const override { return kDialog; }
};
FRAME_INSTANCE_IMPLEMENT(CWndProbeTwin, CProbeWindow)

class WindowBase : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The dialog: caption and close button, a handled button (11), an image (12), a button with a
        // tooltip (13) and a label (14).
        umbtest::UiWindow dialog = Window(kDialog, 400, 300, WSTYLE_CAPTION, "시험 창");
        umbtest::UiControl image;
        image.id = 12;
        image.kind = 2;
        image.image = "icon_test.png";
        image.imageStyle = 0;
        image.left = 200, image.top = 40, image.right = 232, image.bottom = 72;
        umbtest::UiControl label;
        label.id = 14;
        label.kind = 4;
        dialog.controls = {Button(11, 20, 40), image, Button(13, 20, 120, "도움말 13"), label};

        umbtest::UiWindow below = Window(32107, 400, 300, 0);
        below.controls = {Button(41, 300, 50)};
        umbtest::UiWindow blank = Window(32108, 300, 200, WSTYLE_CAPTION | WSTYLE_NO_IMAGE, "빈 창");
        WriteLayouts({dialog, Window(32102, 300, 200, WSTYLE_CAPTION | WSTYLE_NO_CLOSE, "닫기 없음"),
                      Window(32103, 300, 200, WSTYLE_NO_CLOSE), Window(32104, 100, 100, WSTYLE_BACKDROP_ALPHA),
                      Window(32105, 100, 100, WSTYLE_BACKDROP_OPAQUE),
                      Window(32106, 100, 100, WSTYLE_BACKDROP_ALPHA | WSTYLE_BACKDROP_OPAQUE), below, blank});
    }

    CProbeWindow* OpenProbe(const char* name) { return dynamic_cast<CProbeWindow*>(Open(name)); }
    // A point in the window's own area that no control covers.
    static Vec2 EmptyArea() { return Vec2(300, 700); }
};

TEST_F(WindowBase, IsBuiltFromItsLayoutRecord) {
    CFrameLayer* dialog = Open("CWndProbeDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), ui);
    EXPECT_EQ(dialog->getLocalZOrder(), 3);
    EXPECT_EQ(dialog->getName(), "CWndProbeDialog");
    EXPECT_EQ(dialog->getTag(), kDialog);
    EXPECT_EQ(dialog->getContentSize(), Size(400, 300));
    EXPECT_EQ(dialog->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(dialog->GetPropWndFrame(), CUIXmlManager::GetInstance()->GetPropXML(kDialog));

    // The full-area touch layer and the background image, both of the window's size.
    Node* touch = dialog->GetFrameTouchBtn();
    ASSERT_NE(touch, nullptr);
    ASSERT_EQ(touch->getChildrenCount(), 1u);
    EXPECT_EQ(touch->getChildren()[0]->getTag(), CFrameLayer::kTouchLayerTag);
    EXPECT_EQ(touch->getChildren()[0]->getContentSize(), Size(400, 300));
    ASSERT_NE(dialog->GetBackGround(), nullptr);
    EXPECT_EQ(dialog->GetBackGround()->getContentSize(), Size(400, 300));

    // The caption at the top centre below the top margin; the close button in the top-right corner,
    // 7 points in from both edges: (400 - 30 - 7, 300 - 30 - 7).
    ASSERT_NE(dialog->GetCaption(), nullptr);
    EXPECT_EQ(dialog->GetCaption()->getString(), "시험 창");
    EXPECT_EQ(dialog->GetCaption()->getPosition(), Vec2(200, 280));
    EXPECT_EQ(dialog->GetCaption()->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_TRUE(Shown("시험 창"));
    ASSERT_TRUE(dialog->IsCloseButton());
    EXPECT_EQ(dialog->GetCloseButton()->getTag(), CFrameLayer::kCloseButtonId);
    EXPECT_EQ(dialog->GetCloseButton()->getPosition(), Vec2(363, 263));

    // Controls: the buttons, the image and the label at their places (y from the bottom).
    EXPECT_EQ(dialog->GetNodeAt(11)->getPosition(), Vec2(20, 220));
    EXPECT_EQ(dialog->GetNodeAt(13)->getPosition(), Vec2(20, 140));
    EXPECT_EQ(dialog->GetControlAt(11), dialog->GetNodeAt(11));
    Node* picture = dialog->GetNodeAt(12);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), Vec2(200, 228));
    EXPECT_EQ(dialog->GetControlAt(12), nullptr) << "an image is no control";
    EXPECT_EQ(dialog->GetControlAt(99), nullptr);
    ASSERT_NE(dialog->GetNodeAt(14), nullptr);
    EXPECT_EQ(dialog->GetPropWndCtrlAt(13)->m_strToolTip, "도움말 13");
    EXPECT_EQ(dialog->GetPopupLayer(), nullptr) << "no backdrop without its style";
}

TEST_F(WindowBase, CaptionAndCloseButtonFollowTheStyle) {
    struct Case {
        const char* name;
        bool caption, close, background;
    };
    const Case cases[] = {
        {"CWndProbeDialog", true, true, true},
        {"CWndProbeNoClose", true, false, true},
        {"CWndProbeBare", false, false, true}, // no caption style: neither, whatever 0x40 says
        {"CWndProbeBlank", true, true, false}, // style 0x40000: no background image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameLayer* window = Open(c.name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetCaption() != nullptr, c.caption);
        EXPECT_EQ(window->IsCloseButton(), c.close);
        EXPECT_EQ(window->GetBackGround() != nullptr, c.background);
        root->DeleteFrame(c.name);
    }
}

TEST_F(WindowBase, BackdropIsOpaqueOrAlpha80ByStyleAndStopsTouchesBelow) {
    struct Case {
        const char* name;
        int alpha; // -1: no backdrop
    };
    const Case cases[] = {
        {"CWndProbeAlpha", 80},
        {"CWndProbeOpaque", 255},
        {"CWndProbeBoth", 255}, // one opaque backdrop
        {"CWndProbeBare", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* below = static_cast<CProbeWindow*>(Open("CWndProbeBelow"));
        CFrameLayer* window = Open(c.name);
        ASSERT_NE(window, nullptr);
        plat::scene::LayerColor* backdrop = window->GetPopupLayer();
        if (c.alpha < 0) {
            EXPECT_EQ(backdrop, nullptr);
            EXPECT_EQ(window->GetBlockTouchLayer(), nullptr);
        } else {
            ASSERT_NE(backdrop, nullptr);
            EXPECT_EQ(backdrop->getOpacity(), c.alpha);
            EXPECT_EQ(backdrop->getLocalZOrder(), -999);
            EXPECT_EQ(backdrop->getContentSize(), Size(1280 * 20, 720 * 20));
            EXPECT_EQ(backdrop->getPosition(), Vec2(-1280 * 5, -720 * 5));
            int backdrops = 0;
            for (Node* child : window->getChildren())
                backdrops += dynamic_cast<plat::scene::LayerColor*>(child) ? 1 : 0;
            EXPECT_EQ(backdrops, 1);
        }
        // The button of the window below lies outside the window on top.
        PressNode(ItemOf(below, 41));
        EXPECT_EQ(below->log.empty(), c.alpha >= 0) << "a backdrop keeps touches from the window below";
        root->DeleteFrame(c.name);
        root->DeleteFrame("CWndProbeBelow");
    }
}

TEST_F(WindowBase, AWindowBuiltFromAGivenRecordHasTheBackdropOfAlpha100) {
    CPropWndFrame record(32104, 300, 200, "", "frame_basic3.png", 2);
    record.m_dwStyle = WSTYLE_BACKDROP_ALPHA;
    CFrameLayer* window = root->OpenUIFrameWithProp("CWndProbeAlpha", &record, 0, false);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetPopupLayer(), nullptr);
    EXPECT_EQ(window->GetPopupLayer()->getOpacity(), 100);
    EXPECT_EQ(window->getContentSize(), Size(300, 200)) << "the given record, not the table's";
    EXPECT_NE(window->GetPropWndFrame(), &record) << "the window keeps a copy";
    EXPECT_EQ(root->OpenUIFrameWithProp("CWndProbeAlpha", &record, 0, false), nullptr) << "open: only shown";
}

TEST_F(WindowBase, TouchesBecomeEventsAndUnhandledOnesClicks) {
    CProbeWindow* dialog = OpenProbe("CWndProbeDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->handles = {11};
    struct Case {
        const char* what;
        Vec2 pixel;
        Log log;
    };
    const Case cases[] = {
        {"a handled button", centreOf(ItemOf(dialog, 11)), {"event 11"}},
        {"a button left to the click handler", centreOf(ItemOf(dialog, 13)), {"event 13", "click 13"}},
        // The touch layer's nearest control is the window itself.
        {"the empty area", EmptyArea(), {"event 32101", "click 999996"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog->log.clear();
        Press(c.pixel);
        EXPECT_EQ(dialog->log, c.log);
    }
    // A second tap before the touch blocker ran out presses nothing.
    dialog->log.clear();
    tap(centreOf(ItemOf(dialog, 11)));
    // The button and the window each start one.
    const std::vector<Node*> blockers = host.inspector().findByName("LAYER_ZORDER_TOUCHSTOPTIMER");
    ASSERT_FALSE(blockers.empty());
    for (Node* blocker : blockers) {
        EXPECT_EQ(blocker->getParent(), root);
        EXPECT_EQ(blocker->getLocalZOrder(), 200);
    }
    tap(centreOf(ItemOf(dialog, 11)));
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(dialog->log, Log{"event 11"});
    EXPECT_TRUE(host.inspector().findByName("LAYER_ZORDER_TOUCHSTOPTIMER").empty());
}

TEST_F(WindowBase, PressingByIdSkipsTheClickWhenTheHandlerTakesIt) {
    CProbeWindow* dialog = OpenProbe("CWndProbeDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->handles = {11};
    dialog->OnButtonClickFunc(11);
    dialog->OnButtonClickFunc(13);
    EXPECT_EQ(dialog->log, (Log{"event 11", "event 13", "click 13"}));
}

TEST_F(WindowBase, TheCloseButtonDeletesTheWindowAndItsRegistryEntry) {
    CFrameLayer* dialog = Open("CWndProbeDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CFrameLayer::FindFrame(kDialog), dialog);
    PressNode(dialog->GetCloseButton()->GetMenuItem());
    EXPECT_EQ(root->FindFrame("CWndProbeDialog"), nullptr);
    EXPECT_EQ(CWndProbeDialog::GetInstance(), nullptr);
    EXPECT_EQ(CFrameLayer::FindFrame(kDialog), nullptr);
    EXPECT_TRUE(host.inspector().findByName("CWndProbeDialog").empty());
    EXPECT_FALSE(Shown("시험 창"));
}

TEST_F(WindowBase, RegistryByFrameId) {
    CFrameLayer* dialog = Open("CWndProbeDialog");
    CFrameLayer* twin = Open("CWndProbeTwin");
    CFrameLayer* noId = Open("CWndProbeNoId");
    CFrameLayer* noRecord = Open("CWndProbeNoRecord");
    ASSERT_TRUE(dialog && twin && noId && noRecord);
    // A window without a frame id is not entered; one whose id has no record is, and stays open, empty.
    EXPECT_EQ(noId->getTag(), 0);
    EXPECT_EQ(CFrameLayer::FindFrame(0), nullptr);
    EXPECT_EQ(CFrameLayer::FindFrame(32109), noRecord);
    EXPECT_EQ(noRecord->GetFrameTouchBtn(), nullptr);
    EXPECT_EQ(noRecord->getParent(), ui);
    // Two windows of one frame id: the later one holds the entry, and deleting the earlier leaves it.
    EXPECT_EQ(CFrameLayer::FindFrame(kDialog), twin);
    root->DeleteFrame("CWndProbeDialog");
    EXPECT_EQ(CFrameLayer::FindFrame(kDialog), twin);
    root->DeleteFrame("CWndProbeTwin");
    EXPECT_EQ(CFrameLayer::FindFrame(kDialog), nullptr);

    // Reset empties the registry while the windows stay open.
    CFrameLayer::ResetFrame();
    EXPECT_EQ(CFrameLayer::FindFrame(32109), nullptr);
    // Windows register again when they are built.
    CFrameLayer* again = Open("CWndProbeDialog");
    EXPECT_EQ(CFrameLayer::FindFrame(kDialog), again);
}

TEST_F(WindowBase, ALayoutWithoutRecordChangesNothing) {
    CFrameLayer* noRecord = Open("CWndProbeNoRecord");
    ASSERT_NE(noRecord, nullptr);
    const size_t children = noRecord->getChildrenCount();
    noRecord->XMLMakeLayer(32109);
    EXPECT_EQ(noRecord->getChildrenCount(), children);
    noRecord->XMLMakeLayer(kDialog);
    EXPECT_TRUE(noRecord->IsCloseButton());
    EXPECT_NE(noRecord->GetNodeAt(11), nullptr);
}

// --- popups ---------------------------------------------------------------------------------------

TEST_F(WindowBase, ATapOnTheAnchorOfAnOpenTooltipClosesItWithoutReopeningIt) {
    // The UI area bounds the tooltip's right and top edges.
    const CResolution savedArea = g_uiResolution;
    g_uiResolution.SetResolution(1280, 720, true);
    CProbeWindow* dialog = OpenProbe("CWndProbeDialog");
    ASSERT_NE(dialog, nullptr);
    const Vec2 anchor = centreOf(ItemOf(dialog, 13));
    const unsigned popupId = MakePopupId(kDialog, 13);

    Press(anchor);
    CWndTooltip* tooltip = CWndTooltip::GetInstance();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->getParent(), dialog);
    EXPECT_EQ(tooltip->getLocalZOrder(), 1000);
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), tooltip);
    EXPECT_EQ(CFrameLayer::GetPopupId(), popupId);
    EXPECT_TRUE(Shown("도움말 13"));
    // Its lower-left corner at the button's top-left corner.
    EXPECT_EQ(tooltip->getPosition(), Vec2(20, 180));

    Press(anchor);
    EXPECT_EQ(CWndTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CFrameLayer::GetClosedPopupId(), popupId);
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), nullptr);
    EXPECT_FALSE(Shown("도움말 13"));

    Press(anchor);
    EXPECT_NE(CWndTooltip::GetInstance(), nullptr) << "the next tap opens it again";
    // A tap elsewhere in the window closes it; the command goes on as usual.
    dialog->log.clear();
    Press(EmptyArea());
    EXPECT_EQ(CWndTooltip::GetInstance(), nullptr);
    EXPECT_EQ(dialog->log, (Log{"event 32101", "click 999996"}));
    g_uiResolution = savedArea;
}

TEST_F(WindowBase, ClosingAWindowClosesTheTooltipOpenInIt) {
    CProbeWindow* dialog = OpenProbe("CWndProbeDialog");
    ASSERT_NE(dialog, nullptr);
    Press(centreOf(ItemOf(dialog, 13)));
    ASSERT_NE(CWndTooltip::GetInstance(), nullptr);
    root->DeleteFrame("CWndProbeDialog");
    EXPECT_EQ(CWndTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), nullptr);
}

// --- popup windows and sub-windows ---------------------------------------------------------------

constexpr int kParent = 32110;
const unsigned kPopupId = MakePopupId(kParent, 31);

// A window that opens the popup as its sub-window with button 31 (not again when that tap closed it),
// a sub-window without layout record with 32, and tries a class that does not exist with 33; 34 has a
// tooltip.
class CWndProbeParent : public CProbeWindow {
    FRAME_INSTANCE_DECLARE(CWndProbeParent)
public:
    int GetFrameId() const override { return kParent; }

protected:
    bool OnControlEventHandler(CEvent* event) override {
        CProbeWindow::OnControlEventHandler(event);
        switch (event->GetControlId()) {
        case 31:
            if (GetClosedPopupId() != kPopupId) CreateSubFrame("CWndProbePopup", this, Vec2(200, 100), false);
            return true;
        case 32: CreateSubFrame("CWndProbeNoRecord", this, false); return true;
        case 33:
            if (!CreateSubFrame("CWndNoSuchWindow", this, false)) log.push_back("no such window");
            return true;
        default: return false;
        }
    }
};
FRAME_INSTANCE_IMPLEMENT(CWndProbeParent, CProbeWindow)
const CFrameLayerFinder s_finderParent(kParent, "CWndProbeParent");

// The popup: it becomes the popup while it initialises; its button 21 opens a window nested in it.
class CWndProbePopup : public CProbeWindow {
    FRAME_INSTANCE_DECLARE(CWndProbePopup)
public:
    int GetFrameId() const override { return 32111; }
    bool init() override {
        const bool ok = CProbeWindow::init();
        ApplyPopupMenu(kPopupId);
        return ok;
    }

protected:
    bool OnControlEventHandler(CEvent* event) override {
        CProbeWindow::OnControlEventHandler(event);
        if (event->GetControlId() != 21) return false;
        CreateSubFrame("CWndProbeNested", this, Vec2(80, 10), false);
        return true;
    }
};
FRAME_INSTANCE_IMPLEMENT(CWndProbePopup, CProbeWindow)
PROBE_WINDOW(CWndProbeNested, 32112)

class PopupWindows : public WindowBase {
protected:
    void SetUp() override {
        WindowBase::SetUp();
        umbtest::UiWindow parent = Window(kParent, 400, 300, WSTYLE_CAPTION, "부모 창");
        parent.controls = {Button(31, 20, 40), Button(32, 20, 120), Button(33, 20, 200),
                           Button(34, 140, 40, "도움말 34")};
        // The popup and the window nested in it each have an image with a tooltip (22, 23).
        umbtest::UiWindow popup = Window(32111, 150, 80, 0);
        popup.controls = {Button(21, 10, 10), TipImage(22, 115, 45)};
        umbtest::UiWindow nested = Window(32112, 60, 40, 0);
        nested.controls = {TipImage(23, 46, 2)};
        CUIXmlManager::DestroyInstance();
        WriteLayouts({parent, popup, nested});
        window = static_cast<CWndProbeParent*>(Open("CWndProbeParent"));
        ASSERT_NE(window, nullptr);
    }
    CWndProbePopup* OpenPopup() {
        PressNode(ItemOf(window, 31));
        return CWndProbePopup::GetInstance();
    }
    // A 12 x 12 image at (left, top) with a tooltip.
    static umbtest::UiControl TipImage(int16_t id, int16_t left, int16_t top) {
        umbtest::UiControl image;
        image.id = id;
        image.kind = 2;
        image.image = "icon_test.png";
        image.imageStyle = 0;
        image.toolTip = "도움말 " + std::to_string(id);
        image.left = left, image.top = top;
        image.right = static_cast<int16_t>(left + 12), image.bottom = static_cast<int16_t>(top + 12);
        return image;
    }
    // The tooltip area of a window's control.
    static Node* TooltipAreaOf(CFrameLayer* window, int id) {
        Node* control = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
        if (control)
            for (Node* child : control->getChildren())
                if (dynamic_cast<CMenuEx*>(child) && !child->getChildren().empty()) return child->getChildren()[0];
        return nullptr;
    }
    // Points of the parent and of the popup that no control covers.
    static Vec2 ParentArea() { return Vec2(100, 650); }
    static Vec2 PopupArea() { return Vec2(320, 560); }

    CWndProbeParent* window = nullptr;
};

TEST_F(PopupWindows, SubWindowsAreMadeByNameAndGoWithTheirParent) {
    CWndProbePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), window);
    EXPECT_EQ(popup->getLocalZOrder(), 3);
    EXPECT_EQ(popup->getPosition(), Vec2(200, 100));
    EXPECT_EQ(popup->getContentSize(), Size(150, 80));
    EXPECT_TRUE(popup->IsSubFrame());
    EXPECT_EQ(root->FindFrame("CWndProbePopup"), nullptr) << "the root layer does not hold sub-windows";
    EXPECT_EQ(window->GetSubFrames(), std::vector<CFrameLayer*>{popup});
    // A sub-window whose frame id has no record is listed all the same (the tap outside the popup
    // closed it); an unknown class makes nothing.
    PressNode(ItemOf(window, 32));
    PressNode(ItemOf(window, 33));
    EXPECT_EQ(window->log.back(), "no such window");
    CFrameLayer* noRecord = CWndProbeNoRecord::GetInstance();
    ASSERT_NE(noRecord, nullptr);
    EXPECT_EQ(window->GetSubFrames(), std::vector<CFrameLayer*>{noRecord});
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(window->GetSubFrames(), (std::vector<CFrameLayer*>{noRecord, popup}));

    PressNode(window->GetCloseButton()->GetMenuItem());
    EXPECT_EQ(CWndProbeParent::GetInstance(), nullptr);
    EXPECT_EQ(CWndProbePopup::GetInstance(), nullptr);
    EXPECT_EQ(CWndProbeNoRecord::GetInstance(), nullptr);
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), nullptr);
    EXPECT_TRUE(host.inspector().findByName("CWndProbeParent").empty());
}

TEST_F(PopupWindows, CommandsInsideThePopupKeepItAndCommandsOutsideCloseIt) {
    CWndProbePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(CFrameLayer::GetPopupMenu(), popup);
    EXPECT_EQ(CFrameLayer::GetPopupId(), kPopupId);

    // Its own button, its empty area and a window nested in it leave it open.
    PressNode(ItemOf(popup, 21));
    Press(PopupArea());
    CWndProbeNested* nested = CWndProbeNested::GetInstance();
    ASSERT_NE(nested, nullptr);
    PressNode(nested);
    EXPECT_EQ(nested->log, (Log{"event 32112", "click 999996"}));
    EXPECT_EQ(popup->log, (Log{"event 21", "event 32111", "click 999996"}));
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), popup);
    EXPECT_EQ(CFrameLayer::GetClosedPopupId(), 0u);

    // A tap on the parent's empty area closes it, and the tap is the parent's as usual.
    Press(ParentArea());
    EXPECT_EQ(CWndProbePopup::GetInstance(), nullptr);
    EXPECT_EQ(CWndProbeNested::GetInstance(), nullptr);
    EXPECT_TRUE(window->GetSubFrames().empty());
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), nullptr);
    EXPECT_EQ(CFrameLayer::GetClosedPopupId(), kPopupId);
    EXPECT_EQ(window->log, (Log{"event 31", "event 32110", "click 999996"}));
}

// A tooltip area keeps only a popup that is its own window: the popup's own tooltip replaces it as the
// popup, while one in a window nested in the popup closes the popup (and the nested window with it).
TEST_F(PopupWindows, ATooltipAreaClosesEveryPopupButItsOwnWindow) {
    CWndProbePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    PressNode(TooltipAreaOf(popup, 22));
    EXPECT_EQ(CWndProbePopup::GetInstance(), popup) << "its own tooltip leaves it open";
    ASSERT_NE(CWndTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), CWndTooltip::GetInstance());
    CFrameLayer::ClosePopupMenu();

    popup->ApplyPopupMenu(kPopupId);
    PressNode(ItemOf(popup, 21));
    CWndProbeNested* nested = CWndProbeNested::GetInstance();
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(CFrameLayer::GetPopupMenu(), popup);
    tap(centreOf(TooltipAreaOf(nested, 23)));
    EXPECT_EQ(CFrameLayer::GetClosedPopupId(), kPopupId);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndProbePopup::GetInstance(), nullptr);
    EXPECT_EQ(CWndProbeNested::GetInstance(), nullptr);
    EXPECT_EQ(CWndTooltip::GetInstance(), nullptr) << "a window that went opens no tooltip";
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), nullptr);
}

TEST_F(PopupWindows, TheClosedPopupIdKeepsTheAnchorFromReopeningIt) {
    ASSERT_NE(OpenPopup(), nullptr);
    // The anchor's tap closes the popup; the opener sees its id as the one just closed.
    PressNode(ItemOf(window, 31));
    EXPECT_EQ(CWndProbePopup::GetInstance(), nullptr);
    EXPECT_TRUE(window->GetSubFrames().empty());
    // The next tap's command forgets the closed id first: the popup opens again.
    EXPECT_NE(OpenPopup(), nullptr);
}

TEST_F(PopupWindows, OnePopupAtATime) {
    ASSERT_NE(OpenPopup(), nullptr);
    // The tooltip's button closes the popup, then the tooltip becomes the popup.
    PressNode(ItemOf(window, 34));
    EXPECT_EQ(CWndProbePopup::GetInstance(), nullptr);
    ASSERT_NE(CWndTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), CWndTooltip::GetInstance());
    EXPECT_EQ(CFrameLayer::GetPopupId(), MakePopupId(kParent, 34));
    EXPECT_EQ(CFrameLayer::GetClosedPopupId(), 0u);

    // Closed from code: the popup is deleted; forgotten: it stays open, no longer the popup.
    CFrameLayer::ClosePopupMenu();
    EXPECT_EQ(CWndTooltip::GetInstance(), nullptr);
    CFrameLayer::ClosePopupMenu(); // none open: nothing
    CWndProbePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    CFrameLayer::CancelPopupMenu();
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), nullptr);
    Press(ParentArea());
    EXPECT_EQ(CWndProbePopup::GetInstance(), popup);
    // Reset forgets the popup too.
    popup->ApplyPopupMenu(kPopupId);
    CFrameLayer::ResetFrame();
    EXPECT_EQ(CFrameLayer::GetPopupMenu(), nullptr);
    EXPECT_EQ(CFrameLayer::GetPopupId(), 0u);
}

TEST_F(WindowBase, TheItemTooltipsGoWithTheWindowTheyWereOpenedIn) {
    CFrameLayer* dialog = Open("CWndProbeDialog");
    ASSERT_NE(Open("CWndItemTooltip"), nullptr);
    ASSERT_NE(Open("CWndTooltipEquip"), nullptr);
    root->SetTooltipParentLayer(dialog);
    root->DeleteFrame("CWndProbeDialog");
    EXPECT_EQ(root->FindFrame("CWndItemTooltip"), nullptr);
    EXPECT_EQ(root->FindFrame("CWndTooltipEquip"), nullptr);
    EXPECT_EQ(root->GetTooltipParentLayer(), nullptr);
}

TEST_F(WindowBase, ControlsAreReachedByIdAndKindAndAMissOrAWrongKindIsLoggedOnce) {
    CFrameLayer* dialog = Open("CWndProbeDialog");
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* what;
        Node* (*reach)(CFrameLayer*);
        Node* expected;
        const char* line; // the log line, or null for none
    };
    const Case cases[] = {
        {"a button", [](CFrameLayer* w) -> Node* { return w->Control<CButtonControl>(11); }, dialog->GetNodeAt(11),
         nullptr},
        {"a label as a control of the base kind", [](CFrameLayer* w) -> Node* { return w->Control<CBaseControl>(14); },
         dialog->GetNodeAt(14), nullptr},
        {"an image as a sprite", [](CFrameLayer* w) -> Node* { return w->Control<plat::scene::Sprite>(12); },
         dialog->GetNodeAt(12), nullptr},
        {"an image as any node", [](CFrameLayer* w) { return w->Control<Node>(12); }, dialog->GetNodeAt(12), nullptr},
        {"an id the layout lacks", [](CFrameLayer* w) -> Node* { return w->Control<CLabelControl>(99); }, nullptr,
         "window 32101: no control 99"},
        {"a node of no id the layout lacks", [](CFrameLayer* w) { return w->Control<Node>(98); }, nullptr,
         "window 32101: no control 98"},
        {"a label asked for as a button", [](CFrameLayer* w) -> Node* { return w->Control<CButtonControl>(14); },
         nullptr, "window 32101: control 14 is a CLabelControl, not a CButtonControl"},
        {"an image asked for as a label", [](CFrameLayer* w) -> Node* { return w->Control<CLabelControl>(12); },
         nullptr, "window 32101: control 12 is a plat::scene::Sprite, not a CLabelControl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::core::Log::clear();
        EXPECT_EQ(c.reach(dialog), c.expected);
        const std::vector<plat::core::LogEntry> lines = plat::core::Log::entries();
        if (!c.line) {
            EXPECT_TRUE(lines.empty()) << lines.front().text;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.line);
        // The same miss again in the same window says nothing more.
        EXPECT_EQ(c.reach(dialog), nullptr);
        EXPECT_EQ(plat::core::Log::entries().size(), 1u);
    }

    // The steps on a control by id skip a missing one, as the look-up says.
    dialog->ShowControl(14, false);
    EXPECT_FALSE(dialog->IsControlShown(14));
    EXPECT_FALSE(dialog->GetNodeAt(14)->isVisible());
    dialog->ShowControl(14, true);
    EXPECT_TRUE(dialog->IsControlShown(14));
    dialog->SetControlText<CLabelControl>(14, "이름");
    EXPECT_EQ(dialog->Control<CLabelControl>(14)->GetString(), "이름");
    dialog->EnableControl(11, false);
    EXPECT_FALSE(dialog->Control<CButtonControl>(11)->IsEnabled());
    plat::core::Log::clear();
    dialog->ShowControl(97, true);
    EXPECT_FALSE(dialog->IsControlShown(97));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "window 32101: no control 97"));
}

// A window whose taps run from a table: a member of no argument, one of the event, one of the control id
// and one that answers.
class CTapTableWindow : public CFrameLayer {
public:
    Log log;
    bool answer = false;
    bool OnControlEventHandler(CEvent* event) override {
        static const TapRow<CTapTableWindow> kTaps[] = {
            {11, &CTapTableWindow::OnPlain}, {12, &CTapTableWindow::OnEvent}, {13, &CTapTableWindow::OnAnswer},
            {12, &CTapTableWindow::OnPlain}, {15, &CTapTableWindow::OnId},
        };
        return DispatchTap(this, event, kTaps);
    }
    // The same rows for a press known by its id alone.
    void OnButtonClick(plat::core::Ref*, int id) override {
        static const TapRow<CTapTableWindow> kPresses[] = {
            {21, &CTapTableWindow::OnPlain},
            {22, &CTapTableWindow::OnEvent},
            {24, &CTapTableWindow::OnId},
        };
        if (!DispatchTap(this, id, kPresses)) log.push_back("not taken");
    }

private:
    void OnPlain() { log.push_back("plain"); }
    void OnId(int id) { log.push_back("id " + std::to_string(id)); }
    void OnEvent(CEvent* event) {
        log.push_back(event ? "event " + std::to_string(event->GetEventValue()) : std::string("no event"));
    }
    bool OnAnswer(CEvent*) {
        log.push_back("answer");
        return answer;
    }
};

TEST(TapTable, TheFirstRowOfTheTappedIdRunsAndAnIdOfNoRowIsLeftToTheClick) {
    auto* window = new CTapTableWindow;
    struct Case {
        const char* what;
        int id;
        bool answer;
        bool taken;
        Log log;
    };
    const Case cases[] = {
        {"a member of no argument", 11, false, true, {"plain"}},
        {"a member of the event, the first of its id's rows", 12, false, true, {"event 7"}},
        {"a member that leaves the tap", 13, false, false, {"answer"}},
        {"a member that takes the tap", 13, true, true, {"answer"}},
        {"a member of the control id", 15, false, true, {"id 15"}},
        {"an id of no row", 14, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->log.clear();
        window->answer = c.answer;
        CEvent event(c.id, nullptr, 7);
        EXPECT_EQ(window->OnControlEventHandler(&event), c.taken);
        EXPECT_EQ(window->log, c.log);
    }
    EXPECT_FALSE(window->OnControlEventHandler(nullptr));
    window->release();
}

TEST(TapTable, APressByIdRunsItsRowWithNoEventAndAMemberOfTheIdGetsIt) {
    auto* window = new CTapTableWindow;
    for (int id : {21, 22, 23, 24}) window->OnButtonClick(nullptr, id);
    EXPECT_EQ(window->log, (Log{"plain", "no event", "not taken", "id 24"}));
    window->release();
}

TEST(PopupId, FrameIdAboveControlId) {
    EXPECT_EQ(MakePopupId(0, 0), 0u);
    EXPECT_EQ(MakePopupId(1, 2), 65538u);
    EXPECT_EQ(MakePopupId(1936, 65535), 1936u * 65536u + 65535u);
}

} // namespace
