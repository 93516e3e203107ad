/*
 * CScript's helpers for scene nodes and windows run here against a real scene with a UI layer. The
 * fixture creates that layer at a fixed 1280 by 720 and later destroys the singletons before the
 * scene. A probe window and a command log record what reaches them, so a test can follow a touch
 * or a button press from the helper to its receiver. Other tests cover gauges, drawing order,
 * chains of tagged nodes and colours, and one checks the waiting layer without any UI layer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ui/RootLayer.h"

#include "core/ResourcePath.h"
#include "data/Script.h"
#include "hud/UILayer.h"
#include "platform/scene/event.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/layer.h"
#include "platform/scene/scene_fixture.h"
#include "platform/scene/sprite.h"
#include "platform/scene/touch.h"
#include "render/AniSpritePack.h"
#include "resource/SprPack.h"
#include "shell/Resolution.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "ui/FrameLayer.h"
#include "ui/FrameLayerFinder.h"

namespace {

using plat::core::Rect;
using plat::core::Size;
using plat::scene::Node;

// A window that records the controls pressed and the tabs selected.
class CWndLinkProbe : public CFrameLayer {
    RTTI_DECLARE(CWndLinkProbe)
public:
    // The new window starts with one reference that belongs to the caller, which must release it
    // after handing the window to a parent.
    static CRTTI* CreateObject() { return new CWndLinkProbe; }
    // The base class runs first, so the window really changes its tab and the record is an
    // addition to that behaviour.
    void SelectTab(int id) override {
        CFrameLayer::SelectTab(id);
        tabs.push_back(id);
    }
    std::vector<int> pressed, tabs;

protected:
    // Records the id without calling the base class, so a press has no further effect in the
    // probe.
    void OnButtonClick(plat::core::Ref*, int id) override { pressed.push_back(id); }
};
// Ties the class name to its factory. Together with the finder below, which maps frame id 812 to
// that name, this lets LinkOpenUI create the window from a number.
RTTI_IMPLEMENT(CWndLinkProbe, CFrameLayer, &CWndLinkProbe::CreateObject, nullptr)
const CFrameLayerFinder s_probeFrame(812, "CWndLinkProbe");

// Stands in for the control that owns a waiting layer and keeps the tags it is sent, in order. It
// is reference counted, so it is given up with release() and not with delete.
struct CommandLog : CBaseControl {
    void OnButtonClick(plat::core::Ref*, int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

class ScriptNode : public SceneTest {
protected:
    // The base SetUp comes first because it provides the scene used below. Both sizes are set
    // before the UI layer is created, and the waiting layer is later expected to measure exactly
    // 1280 by 720.
    void SetUp() override {
        SceneTest::SetUp();
        SetResourcePath(m_dir.path().c_str());
        RES_DEVICE = {1280, 720};
        g_uiResolution.SetResolution(1280, 720, true);
        ui = CUILayer::CreateInstance();
        scene->addChild(ui, CUILayer::kRootZOrder);
    }
    // The singletons are taken down while the scene still exists, and the base class goes last.
    // ScriptNodeNoUi relies on this too, because it requires that no UI layer is left over.
    void TearDown() override {
        CRootLayer::DestroyInstance(); // the window stack lets its windows go
        CUILayer::DestroyInstance();
        CSprPack::StaticDestructor(); // the waiting animation's pack goes with the node
        SceneTest::TearDown();
    }
    // Counts direct children with the name. getChildByName() returns a single node, so it could
    // not show that a layer or window was added twice.
    int ChildrenNamed(const std::string& name) const {
        int count = 0;
        for (Node* child : ui->getChildren()) count += child->getName() == name ? 1 : 0;
        return count;
    }

    umbtest::TempDir m_dir;
    CUILayer* ui = nullptr;
};

TEST_F(ScriptNode, TheWaitingLayerGoesUpOnceAndDown) {
    // A control is a reference-counted node: the test holds the one reference it is made with.
    std::unique_ptr<CommandLog, void (*)(CommandLog*)> owner(new CommandLog, [](CommandLog* log) { log->release(); });
    CScript::MakeWaitLayer(owner.get(), "wait_shop", plat::core::Color4B(0, 0, 0, 128));
    // The second call with the same name must find the first layer and add nothing, which the
    // count of 1 confirms.
    CScript::MakeWaitLayer(owner.get(), "wait_shop", plat::core::Color4B(0, 0, 0, 128));
    EXPECT_EQ(ChildrenNamed("wait_shop"), 1);
    Node* layer = ui->getChildByName("wait_shop");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 900);
    EXPECT_EQ(layer->getContentSize(), Size(1280, 720));
    ASSERT_EQ(layer->getChildrenCount(), 1u); // no sprite pack: no animation
    Node* block = layer->getChildren()[0];
    // The blocking child holds something with tag -1, the same number that the owner receives when
    // the touch ends.
    EXPECT_NE(block->getChildByTag(-1), nullptr);

    // A touch on the layer is swallowed and its end goes to the owner with the tag -1.
    bool below = false;
    // Plays whatever lies beneath the waiting layer. Priority 1 puts it behind the layer's own
    // listeners, so it is called only if the layer lets the touch through; the callback then sets
    // the flag and claims the touch in one expression.
    auto* listener = plat::scene::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](plat::scene::Touch*, plat::scene::Event*) { return below = true; };
    plat::scene::EventDispatcher* dispatcher = plat::scene::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    auto* touch = new plat::scene::Touch();
    // Both points are the same place with y counted from opposite edges of the 720 high screen:
    // 720 - 100 = 620.
    touch->setTouchInfo(0, plat::core::Vec2(100, 100), plat::core::Vec2(100, 620), true);
    // BEGAN has to come first, because a one-by-one listener receives the end only of a touch it
    // has claimed. The owner is told once for the pair, so its log holds a single -1.
    for (auto code : {plat::scene::EventTouch::EventCode::BEGAN, plat::scene::EventTouch::EventCode::ENDED}) {
        plat::scene::EventTouch event(code, touch);
        dispatcher->dispatchEvent(&event);
    }
    touch->release();
    // The callback refers to the local variable below, so the listener must be gone before this
    // test returns.
    dispatcher->removeEventListener(listener);
    EXPECT_EQ(owner->tags, (std::vector<int>{-1}));
    EXPECT_FALSE(below);

    CScript::DeleteWaitLayer("wait_shop");
    EXPECT_EQ(ui->getChildByName("wait_shop"), nullptr);
    CScript::DeleteWaitLayer("wait_shop"); // not there: nothing
}

TEST_F(ScriptNode, TheWaitingAnimationSitsInTheCentreWhenItsPackExists) {
    // The pack must be in place before the layer is made, since the animation is added only if its
    // file is found. In the test above it is missing and the layer has one child; here there are
    // two, with the animation after the block.
    m_dir.write("interface/anisprite/waiting_01.bin", umbtest::BuildSprPack(umbtest::GridSprPack(4, 1, 64)));
    // A null owner is accepted when the layer is made.
    CScript::MakeWaitLayer(nullptr, "wait", plat::core::Color4B(0, 0, 0, 0));
    Node* layer = ui->getChildByName("wait");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    auto* animation = dynamic_cast<CAniSpritePack*>(layer->getChildren()[1]);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getPosition(), g_uiResolution.GetCenter());
    EXPECT_EQ(animation->getAnchorPoint(), plat::core::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(animation->GetStatus());
    EXPECT_EQ(animation->getContentSize(), Size(16, 16)) << "sized to its first frame";
}

// Uses TEST and not the fixture, so no UI layer is created. Making and deleting must both cope
// with the null instance; the test passes if neither call crashes.
TEST(ScriptNodeNoUi, WaitLayersWithoutTheUiLayerDoNothing) {
    ASSERT_EQ(CUILayer::GetInstance(), nullptr);
    CScript::MakeWaitLayer(nullptr, "wait", plat::core::Color4B(0, 0, 0, 0));
    CScript::DeleteWaitLayer("wait");
}

// The width is the full width times value over max, held between 0 and full. For 25 of 100 over
// 200 it is 50. Cropping from the right moves the rectangle's left edge by the missing 150, from
// 10 to 160, and puts the sprite at 150 plus the offset 7, which is 157. The height comes from the
// size passed in, 30, and not from the sprite's earlier 40.
TEST_F(ScriptNode, GaugesCropTheirTextureRectangle) {
    struct Case {
        int value = 0, max = 0;
        bool fromRight = false;
        float expectWidth = 0;
        Rect expectRect;
        float expectX = 0; // from the right only
    };
    const Case cases[] = {
        {50, 100, false, 100, Rect(10, 20, 100, 30), 0},
        {150, 100, false, 200, Rect(10, 20, 200, 30), 0}, // past the maximum: full
        {-5, 100, false, 0, Rect(10, 20, 0, 30), 0},      // negative: empty
        {25, 100, true, 50, Rect(10 + 200 - 50, 20, 50, 30), 200 - 50 + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.max << (c.fromRight ? " right" : ""));
        plat::scene::Sprite* sprite = plat::scene::Sprite::create();
        sprite->setTextureRect(Rect(10, 20, 200, 40));
        EXPECT_FLOAT_EQ(CScript::SetGaugeRect(sprite, Size(200, 30), c.value, c.max, c.fromRight, 7), c.expectWidth);
        EXPECT_EQ(sprite->getTextureRect(), c.expectRect);
        if (c.fromRight) { EXPECT_FLOAT_EQ(sprite->getPositionX(), c.expectX); }
    }
    plat::scene::Sprite* untouched = plat::scene::Sprite::create();
    untouched->setTextureRect(Rect(1, 2, 3, 4));
    // A maximum of 0 would mean dividing by zero; the result is 0 and the rectangle stays as it
    // was. A null sprite also gives 0.
    EXPECT_EQ(CScript::SetGaugeRect(untouched, Size(200, 30), 5, 0, false, 0), 0);
    EXPECT_EQ(untouched->getTextureRect(), Rect(1, 2, 3, 4));
    EXPECT_EQ(CScript::SetGaugeRect(nullptr, Size(200, 30), 5, 10, false, 0), 0);
}

TEST_F(ScriptNode, DrawingOrderAndTheTopWindow) {
    Node* parent = Node::create();
    Node* low = Node::create();
    Node* high = Node::create();
    Node* grandchild = Node::create();
    scene->addChild(parent);
    parent->addChild(low, 5);
    parent->addChild(high, 9);
    // The z order of -100 and the low parent are chosen on purpose: if z order decided before
    // depth, this node would come out below high.
    low->addChild(grandchild, -100);
    EXPECT_EQ(CScript::NodeZOrderCompare(high, low), 1);
    EXPECT_EQ(CScript::NodeZOrderCompare(low, high), -1);
    EXPECT_EQ(CScript::NodeZOrderCompare(grandchild, high), 1); // deeper counts as above
    EXPECT_EQ(CScript::NodeZOrderCompare(high, grandchild), -1);
    // The twin shares parent and z order with high, which is where the two comparisons differ:
    // NodeZOrderCompare calls them equal, NodeDrawOrderCompare goes on to the order of arrival.
    Node* twin = Node::create();
    parent->addChild(twin, 9);
    EXPECT_EQ(CScript::NodeZOrderCompare(high, twin), 0);
    // Drawn as the engine draws them, one z order is told by arrival: the later one is above, and a
    // node reordered arrives anew.
    EXPECT_EQ(CScript::NodeDrawOrderCompare(high, twin), -1);
    EXPECT_EQ(CScript::NodeDrawOrderCompare(twin, high), 1);
    EXPECT_EQ(CScript::NodeDrawOrderCompare(grandchild, high), 1);
    EXPECT_EQ(CScript::NodeDrawOrderCompare(low, high), -1);
    // The z order stays 9, yet the call gives high a new place in the order of arrival, so it is
    // now above twin.
    parent->reorderChild(high, 9);
    EXPECT_EQ(CScript::NodeDrawOrderCompare(high, twin), 1);
    EXPECT_EQ(CScript::NodeDrawOrderCompare(high, high), 0);
    Node* elsewhere = Node::create();
    // This node has no parent to keep it, so the test holds a reference of its own until the
    // comparison is done.
    elsewhere->retain();
    EXPECT_EQ(CScript::NodeDrawOrderCompare(scene, elsewhere), 0) << "two roots";
    elsewhere->release();

    CFrameLayer* a = static_cast<CFrameLayer*>(CWndLinkProbe::CreateObject());
    CFrameLayer* b = static_cast<CFrameLayer*>(CWndLinkProbe::CreateObject());
    CFrameLayer* c = static_cast<CFrameLayer*>(CWndLinkProbe::CreateObject());
    ui->addChild(a, 3);
    ui->addChild(b, 7);
    ui->addChild(c, 9);
    c->setVisible(false);
    // Each window was made with one reference and addChild() took another. Releasing the first
    // leaves the UI layer as the owner, and doing so before addChild() would destroy the window.
    for (CFrameLayer* w : {a, b, c}) w->release();
    // Window c has the highest z order, 9, but is hidden, so b with 7 wins over a with 3. If
    // nothing in the list is visible the result is null.
    EXPECT_EQ(CScript::GetTopFrameLayer({{"a", a}, {"b", b}, {"c", c}}), b);
    EXPECT_EQ(CScript::GetTopFrameLayer({{"c", c}}), nullptr);
    // The names are swapped in sorting order to show that the key plays no part: a is now "z" and
    // still loses to b.
    EXPECT_EQ(CScript::GetTopFrameLayer({{"z", a}, {"b", b}}), b);
}

// A chain goes one level deeper per tag, using a child that exists and creating one that does not.
// A 0 is an ordinary tag in first place but ends the chain later on: {5, 0, 7} makes node 5 and
// nothing below it. {0, 5, 6} finds 0 and 5 and adds only 6.
TEST_F(ScriptNode, TagChainsAreWalkedAndMade) {
    Node* root = Node::create();
    scene->addChild(root);
    CScript::MakeTreeNode(root, {0, 5});
    ASSERT_NE(root->getChildByTag(0), nullptr);
    EXPECT_NE(root->getChildByTag(0)->getChildByTag(5), nullptr);
    CScript::MakeTreeNode(root, {5, 0, 7});
    ASSERT_NE(root->getChildByTag(5), nullptr);
    EXPECT_EQ(root->getChildByTag(5)->getChildrenCount(), 0u); // stopped at the 0
    Node* existing = root->getChildByTag(0);
    CScript::MakeTreeNode(root, {0, 5, 6});
    EXPECT_EQ(root->getChildByTag(0), existing); // found, not made again
    EXPECT_NE(existing->getChildByTag(5)->getChildByTag(6), nullptr);
}

TEST_F(ScriptNode, WindowsOpenByFrameIdAndPressTheirButton) {
    EXPECT_EQ(CScript::LinkOpenUI(813, 1), nullptr); // no class for the frame id
    // Button 0 means just open: the window appears, but no press and no tab reach it.
    CFrameLayer* window = CScript::LinkOpenUI(812, 0);
    ASSERT_NE(window, nullptr);
    auto* probe = dynamic_cast<CWndLinkProbe*>(window);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->pressed.empty());
    EXPECT_TRUE(probe->tabs.empty());
    // A button other than 0 is passed on both as a tab and as a press, once each. The window is
    // found again by frame id, so the UI layer still has one child of that name.
    EXPECT_EQ(CScript::LinkOpenUI(812, 4), window); // the open window is reused
    EXPECT_EQ(probe->pressed, (std::vector<int>{4}));
    EXPECT_EQ(probe->tabs, (std::vector<int>{4}));
    EXPECT_EQ(ChildrenNamed("CWndLinkProbe"), 1);
}

// The top byte is dropped on the way to three bytes and set to FF on the way back: 0x12FF8000
// becomes 255, 128, 0 and returns as 0xFFFF8000. A round trip therefore loses the original alpha.
TEST(ScriptColour, ConversionsBetweenIntsAndBytes) {
    const plat::core::Color3B colour = CScript::GetColorIntTo3B(0x12FF8000u);
    EXPECT_EQ(colour, plat::core::Color3B(255, 128, 0));
    EXPECT_EQ(CScript::GetColor3BToUINT(plat::core::Color3B(255, 128, 0)), 0xFFFF8000u);
}

} // namespace
