#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/layer.h"
#include "platform/scene/node.h"
#include "scene_fixture.h"

using namespace plat::scene;
using plat::core::Color3B;
using plat::core::Color4B;

namespace {

LayerColor* box(const char* name, float w = 10, float h = 10) {
    LayerColor* l = LayerColor::create(Color4B(255, 255, 255, 255), w, h);
    l->setName(name);
    return l;
}

} // namespace

TEST_F(SceneTest, DrawOrderFollowsLocalZThenArrivalAndGlobalZ) {
    Node* parent = box("parent");
    scene->addChild(parent);
    parent->addChild(box("a"), 1);
    parent->addChild(box("b"), -1);
    parent->addChild(box("c"), 0);
    parent->addChild(box("d"), 1);
    parent->addChild(box("e"), -1);
    frame(0);
    // Below-zero children before the parent, the rest after it, ties by arrival.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"b", "e", "parent", "c", "a", "d"}));

    // Re-setting a z counts as a new arrival: "a" goes behind "d".
    parent->getChildByName("a")->setLocalZOrder(0);
    parent->getChildByName("a")->setLocalZOrder(1);
    // A global z above 0 is drawn after everything at 0, whatever the tree says.
    parent->getChildByName("b")->setGlobalZOrder(5);
    frame(0);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"e", "parent", "c", "d", "a", "b"}));

    // Hidden subtrees draw nothing; removal by tag and name.
    parent->getChildByName("c")->setTag(7);
    parent->removeChildByTag(7);
    parent->getChildByName("d")->setVisible(false);
    parent->removeChildByName("e");
    frame(0);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"parent", "a", "b"}));
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
}

TEST(NodeReorder, ManyChildrenTakeTheirNewZAsOneReorderChildWouldGiveEach) {
    // Children a, b, c, d (added in that order, all at z 0) get the listed orders; the result is the
    // children by (z, last listing). A list naming every child once in ascending z is taken as it
    // stands; any other list is sorted.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> orders;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"every child once, ascending", {{"c", 0}, {"a", 1}, {"d", 2}, {"b", 3}}, {"c", "a", "d", "b"}},
        {"every child once, ties keep the list's order",
         {{"d", 0}, {"b", 0}, {"a", 1}, {"c", 1}},
         {"d", "b", "a", "c"}},
        {"every child once, descending", {{"a", 3}, {"b", 2}, {"c", 1}, {"d", 0}}, {"d", "c", "b", "a"}},
        {"one child twice, another left out", {{"a", 0}, {"b", 1}, {"a", 2}, {"c", 3}}, {"d", "b", "a", "c"}},
        {"some children", {{"b", -1}, {"a", 5}}, {"b", "c", "d", "a"}},
        {"a stranger in the list", {{"d", 0}, {"c", 1}, {"x", 2}, {"a", 3}}, {"b", "d", "c", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Node* stranger = Node::create();
        stranger->setName("x");
        for (const char* name : {"a", "b", "c", "d"}) {
            Node* child = Node::create();
            child->setName(name);
            parent->addChild(child);
        }
        std::vector<std::pair<Node*, int>> orders;
        for (const auto& [name, z] : c.orders)
            orders.emplace_back(name == "x" ? stranger : parent->getChildByName(name), z);
        parent->reorderChildren(orders);
        std::vector<std::string> names;
        for (Node* child : parent->getChildren()) names.push_back(child->getName());
        EXPECT_EQ(names, c.expected);
        std::map<std::string, int> last;
        for (const auto& [name, z] : c.orders)
            if (name != "x") last[name] = z;
        for (const auto& [name, z] : last) EXPECT_EQ(parent->getChildByName(name)->getLocalZOrder(), z) << name;
    }
    plat::core::PoolManager::drain();
}

TEST(NodeReorder, AReorderedChildGoesAfterEveryOtherChildOfItsNewZ) {
    // Children a..e added at z -1, 0, 0, 0, 2; one child is given a z, and children (a stranger too)
    // are given further zs one after another. The others keep their order.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> moves;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the first of its z, kept", {{"b", 0}}, {"a", "c", "d", "b", "e"}},
        {"the last of its z, kept", {{"d", 0}}, {"a", "b", "c", "d", "e"}},
        {"to the front", {{"e", -5}}, {"e", "a", "b", "c", "d"}},
        {"to the back", {{"a", 9}}, {"b", "c", "d", "e", "a"}},
        {"into a z of others", {{"e", 0}}, {"a", "b", "c", "d", "e"}},
        {"into a z between", {{"c", 1}}, {"a", "b", "d", "c", "e"}},
        {"to the z of the first", {{"d", -1}}, {"a", "d", "b", "c", "e"}},
        {"one after another", {{"b", 2}, {"e", 0}, {"a", 2}}, {"c", "d", "e", "b", "a"}},
        {"a stranger changes nothing", {{"x", -9}}, {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Node* stranger = Node::create();
        stranger->setName("x");
        const std::pair<const char*, int> children[] = {{"a", -1}, {"b", 0}, {"c", 0}, {"d", 0}, {"e", 2}};
        for (const auto& [name, z] : children) {
            Node* child = Node::create();
            child->setName(name);
            parent->addChild(child, z);
        }
        for (const auto& [name, z] : c.moves)
            parent->reorderChild(name == "x" ? stranger : parent->getChildByName(name), z);
        std::vector<std::string> names;
        for (Node* child : parent->getChildren()) names.push_back(child->getName());
        EXPECT_EQ(names, c.expected);
        std::map<std::string, int> last;
        for (const auto& [name, z] : c.moves)
            if (name != "x") last[name] = z;
        for (const auto& [name, z] : last) EXPECT_EQ(parent->getChildByName(name)->getLocalZOrder(), z) << name;
        EXPECT_EQ(stranger->getLocalZOrder(), 0);
    }
    plat::core::PoolManager::drain();
}

TEST_F(SceneTest, OpacityAndColourCascadeOnlyThroughCascadingParents) {
    LayerColor* outer = box("outer");
    LayerColor* middle = box("middle");
    LayerColor* inner = box("inner");
    scene->addChild(outer);
    outer->addChild(middle);
    middle->addChild(inner);
    outer->setOpacity(128);
    middle->setOpacity(128);
    inner->setOpacity(255);
    outer->setColor(Color3B(255, 0, 128));

    struct Case {
        bool outerCascades{}, middleCascades{};
        uint8_t middleShown{}, innerShown{};
        Color3B innerColour;
    };
    const Case cases[] = {
        {false, false, 128, 255, Color3B(255, 255, 255)},
        {true, false, 64, 255, Color3B(255, 255, 255)},
        {false, true, 128, 128, Color3B(255, 255, 255)},
        {true, true, 64, 64, Color3B(255, 0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outerCascades << c.middleCascades);
        outer->setCascadeOpacityEnabled(c.outerCascades);
        outer->setCascadeColorEnabled(c.outerCascades);
        middle->setCascadeOpacityEnabled(c.middleCascades);
        middle->setCascadeColorEnabled(c.middleCascades);
        EXPECT_EQ(middle->getDisplayedOpacity(), c.middleShown);
        EXPECT_EQ(inner->getDisplayedOpacity(), c.innerShown);
        EXPECT_EQ(inner->getDisplayedColor(), c.innerColour);
        // The draw list carries the same values.
        frame(0);
        const auto& list = Director::getInstance()->getRenderer()->drawList();
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[1].opacity, c.middleShown);
        EXPECT_EQ(list[2].opacity, c.innerShown);
        EXPECT_EQ(list[2].color, c.innerColour);
    }
}

TEST_F(SceneTest, NodeAndWorldSpaceConvertBothWays) {
    struct Case {
        const char* what{};
        Vec2 parentPos;
        float parentScale{}, parentRotation{};
        Vec2 childPos, childAnchor;
        Size childSize;
        Vec2 local, world;
    };
    const Case cases[] = {
        {"translation", {100, 50}, 1, 0, {10, 20}, {0, 0}, {40, 40}, {5, 5}, {115, 75}},
        {"scaled parent", {100, 50}, 2, 0, {10, 20}, {0, 0}, {40, 40}, {5, 5}, {130, 100}},
        {"anchor centred", {0, 0}, 1, 0, {100, 100}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {80, 90}},
        // Rotation is clockwise: the child's x axis points down the screen.
        {"rotated 90", {200, 200}, 1, 90, {0, 0}, {0, 0}, {10, 10}, {10, 0}, {200, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        parent->setPosition(c.parentPos);
        parent->setScale(c.parentScale);
        parent->setRotation(c.parentRotation);
        Node* child = Node::create();
        child->setAnchorPoint(c.childAnchor);
        child->setContentSize(c.childSize);
        child->setPosition(c.childPos);
        parent->addChild(child);
        scene->addChild(parent);
        Vec2 world = child->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3);
        EXPECT_NEAR(world.y, c.world.y, 1e-3);
        Vec2 back = child->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
        scene->removeChild(parent);
    }
    // The bounding box is in the parent's space; the AR forms measure from the anchor point.
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(Vec2(100, 100));
    n->setScale(2);
    EXPECT_EQ(n->getBoundingBox(), Rect(60, 80, 80, 40));
    Vec2 ar = n->convertToNodeSpaceAR(Vec2(100, 100));
    EXPECT_NEAR(ar.x, 0, 1e-4);
    EXPECT_NEAR(ar.y, 0, 1e-4);
}

TEST_F(SceneTest, EnterAndExitHooksFollowTheRunningScene) {
    struct Probe : Node {
        std::vector<std::string>* log = nullptr;
        void onEnter() override {
            Node::onEnter();
            log->push_back(getName() + ".enter");
        }
        void onExit() override {
            log->push_back(getName() + ".exit");
            Node::onExit();
        }
        void cleanup() override {
            log->push_back(getName() + ".cleanup");
            Node::cleanup();
        }
    };
    std::vector<std::string> log;
    auto* parent = new Probe();
    parent->autorelease();
    parent->setName("p");
    parent->log = &log;
    auto* child = new Probe();
    child->autorelease();
    child->setName("c");
    child->log = &log;
    parent->addChild(child);
    EXPECT_TRUE(log.empty()) << "no hooks off the running scene";
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning() && child->isRunning());
    child->retain();
    parent->removeChild(child, false);
    parent->addChild(child);
    child->release();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"c.enter", "p.enter", "c.exit", "c.enter", "p.exit", "c.exit", "p.cleanup",
                                             "c.cleanup"}));
    EXPECT_EQ(parent->getParent(), nullptr);
}

namespace {

// A child that logs its exit and cleanup, and may act as it leaves.
struct LeavingProbe : Node {
    std::vector<std::string>* log = nullptr;
    std::function<void()> onLeaving;
    void onExit() override {
        log->push_back(getName() + ".exit");
        if (onLeaving) onLeaving();
        Node::onExit();
    }
    void cleanup() override {
        log->push_back(getName() + ".cleanup");
        Node::cleanup();
    }
};

} // namespace

// Many children taken out in one pass: the listed children get their hooks in the order listed, the
// rest keep their order, and every child loses exactly the parent's reference, even when a hook takes
// out another listed child itself (one already on its way out, or one later in the list).
TEST_F(SceneTest, ManyChildrenLeaveAtOnceWithTheirHooksAndTheRestKeepTheirOrder) {
    std::vector<std::string> log;
    Node* parent = Node::create();
    scene->addChild(parent);
    std::map<std::string, LeavingProbe*> probes;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        auto* probe = new LeavingProbe();
        probe->setName(name);
        probe->log = &log;
        parent->addChild(probe);
        probes[name] = probe; // the test's own reference
    }
    Node* elsewhere = Node::create();
    scene->addChild(elsewhere);
    probes["d"]->onLeaving = [parent, &probes] {
        parent->removeChild(probes["b"]);
        parent->removeChild(probes["a"]);
    };
    parent->removeChildren({probes["e"], elsewhere, probes["b"], probes["e"], nullptr, probes["d"], probes["a"]});
    EXPECT_EQ(log, (std::vector<std::string>{"e.exit", "e.cleanup", "b.exit", "b.cleanup", "d.exit", "a.exit",
                                             "a.cleanup", "d.cleanup"}));
    std::vector<std::string> left;
    for (Node* child : parent->getChildren()) left.push_back(child->getName());
    EXPECT_EQ(left, (std::vector<std::string>{"c", "f"}));
    EXPECT_EQ(elsewhere->getParent(), scene) << "not a child: untouched";
    for (const auto& [name, probe] : probes) {
        SCOPED_TRACE(name);
        const bool kept = name == "c" || name == "f";
        EXPECT_EQ(probe->getParent(), kept ? parent : nullptr);
        EXPECT_EQ(probe->getReferenceCount(), kept ? 2u : 1u);
        EXPECT_EQ(probe->isRunning(), kept);
    }
    // The same list again finds no children: nothing happens.
    log.clear();
    parent->removeChildren({probes["e"], probes["a"]});
    EXPECT_TRUE(log.empty());
    parent->removeFromParent();
    for (const auto& [name, probe] : probes) probe->release();
}

// A leaving node's hooks walk a held copy of its children, however many: a child's hook that takes a later sibling away
// (the parent's last reference to it) takes it off a parent no longer running, so the sibling gets no exit, is not
// reached by the walk, and is not freed under it; every other child leaves once.
TEST_F(SceneTest, ALeavingNodesHooksReachEveryChildOnceWhenAHookTakesASiblingAway) {
    for (int count : {1, 2, 8, 9, 20}) {
        SCOPED_TRACE(count);
        std::vector<std::string> log;
        Node* parent = Node::create();
        scene->addChild(parent);
        std::vector<LeavingProbe*> children;
        for (int i = 0; i < count; ++i) {
            auto* probe = new LeavingProbe();
            probe->setName(std::to_string(i));
            probe->log = &log;
            parent->addChild(probe);
            probe->release(); // the parent's reference is the only one
            children.push_back(probe);
        }
        // The first child takes the last one away (when there is another).
        if (count > 1) {
            LeavingProbe* last = children.back();
            children.front()->onLeaving = [parent, last] { parent->removeChild(last); };
        }
        parent->retain();
        parent->removeFromParent();
        std::vector<std::string> expected;
        for (int i = 0; i < (count > 1 ? count - 1 : count); ++i) expected.push_back(std::to_string(i) + ".exit");
        std::vector<std::string> sorted;
        for (const std::string& line : log)
            if (line.ends_with(".exit")) sorted.push_back(line);
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << "every child still there leaves once";
        EXPECT_EQ(parent->getChildrenCount(), static_cast<size_t>(count > 1 ? count - 1 : count));
        for (Node* child : parent->getChildren()) EXPECT_FALSE(child->isRunning());
        parent->release();
        plat::core::PoolManager::drain();
    }
}

// The walks of a leaving tree run inside one another (a child's exit walks its own children, a hook
// that takes a sibling away runs that sibling's cleanup walk in the middle of the parent's): each walk
// still reaches its own children once, in order, however wide the walks around it, and the sibling
// taken away is freed once the walk that still holds it ends, with its children.
TEST_F(SceneTest, NestedWalksOfALeavingTreeEachReachTheirOwnChildrenOnceInOrder) {
    struct Shape {
        int children;
        int grandchildren;
    };
    for (const Shape shape : {Shape{1, 0}, Shape{1, 3}, Shape{3, 2}, Shape{9, 40}, Shape{40, 9}}) {
        SCOPED_TRACE(std::to_string(shape.children) + " x " + std::to_string(shape.grandchildren));
        std::vector<std::string> log;
        auto makeProbe = [&log](Node* parent, const std::string& name) {
            auto* probe = new LeavingProbe();
            probe->setName(name);
            probe->log = &log;
            parent->addChild(probe);
            probe->release(); // the parent's reference is the only one
            return probe;
        };
        Node* parent = Node::create();
        scene->addChild(parent);
        std::vector<LeavingProbe*> children;
        for (int i = 0; i < shape.children; ++i) {
            children.push_back(makeProbe(parent, std::to_string(i)));
            for (int j = 0; j < shape.grandchildren; ++j)
                makeProbe(children.back(), std::to_string(i) + "/" + std::to_string(j));
        }
        // The first child takes the middle one away as it leaves (when there is another).
        const int taken = shape.children > 1 ? shape.children / 2 : -1;
        if (taken > 0) {
            LeavingProbe* middle = children[static_cast<size_t>(taken)];
            children.front()->onLeaving = [parent, middle] { parent->removeChild(middle); };
        }
        parent->retain();
        parent->removeFromParent();

        auto logChildren = [&](int i, const char* hook, std::vector<std::string>& into) {
            for (int j = 0; j < shape.grandchildren; ++j)
                into.push_back(std::to_string(i) + "/" + std::to_string(j) + hook);
        };
        std::vector<std::string> expected;
        for (int i = 0; i < shape.children; ++i) {
            if (i == taken) continue;
            expected.push_back(std::to_string(i) + ".exit");
            if (i == 0 && taken > 0) {
                expected.push_back(std::to_string(taken) + ".cleanup");
                logChildren(taken, ".cleanup", expected);
            }
            logChildren(i, ".exit", expected);
        }
        for (int i = 0; i < shape.children; ++i) {
            if (i == taken) continue;
            expected.push_back(std::to_string(i) + ".cleanup");
            logChildren(i, ".cleanup", expected);
        }
        EXPECT_EQ(log, expected);
        EXPECT_EQ(parent->getChildrenCount(), static_cast<size_t>(shape.children - (taken > 0 ? 1 : 0)));
        parent->release();
        plat::core::PoolManager::drain();
    }
}

// A node made after another was freed may take its address but never its serial.
TEST(NodeSerial, ANodeMadeAfterAFreedOneHasANewSerial) {
    Node* first = Node::create();
    first->retain();
    const uint64_t firstSerial = first->serial();
    first->release();
    plat::core::PoolManager::drain();
    Node* second = Node::create();
    EXPECT_NE(second->serial(), firstSerial);
    EXPECT_GT(second->serial(), firstSerial);
    plat::core::PoolManager::drain();
}

// The name, user data and object, depth, 3D turns and z scale are kept apart from the node and made on
// first use: a node that never had them answers their defaults, and each keeps what was set, back to
// the default as well.
TEST(NodeSeldomParts, EachKeepsWhatWasSetAndAnsweredItsDefaultBefore) {
    Node* node = Node::create();
    EXPECT_EQ(node->getName(), "");
    EXPECT_EQ(node->getUserData(), nullptr);
    EXPECT_EQ(node->getUserObject(), nullptr);
    EXPECT_EQ(node->getPositionZ(), 0.0f);
    EXPECT_EQ(node->getScaleZ(), 1.0f);
    EXPECT_EQ(node->getRotation3D().x, 0.0f);

    int data = 0;
    node->setUserData(&data);
    EXPECT_EQ(node->getUserData(), &data);
    node->setPosition3D(Vec3(1, 2, 3));
    EXPECT_EQ(node->getPosition3D().z, 3.0f);
    node->setRotation3D(Vec3(10, 20, 30));
    EXPECT_EQ(node->getRotation3D().x, 10.0f);
    EXPECT_EQ(node->getRotation3D().y, 20.0f);
    EXPECT_EQ(node->getRotation(), 30.0f);
    node->setScaleZ(2);
    EXPECT_EQ(node->getScaleZ(), 2.0f);
    // The depth and the turns reach the 4 x 4 transform.
    EXPECT_NE(node->getNodeToParentTransform3D().m[14], 0.0f);

    node->setUserData(nullptr);
    node->setPositionZ(0);
    node->setRotation3D(Vec3(0, 0, 0));
    node->setScaleZ(1);
    EXPECT_EQ(node->getUserData(), nullptr);
    EXPECT_EQ(node->getPositionZ(), 0.0f);
    EXPECT_EQ(node->getRotation3D().y, 0.0f);
    EXPECT_EQ(node->getScaleZ(), 1.0f);
    plat::core::PoolManager::drain();
}

// A user object is held while set, let go when replaced or cleared, and when its node goes.
TEST(NodeSeldomParts, AUserObjectIsHeldUntilReplacedOrTheNodeGoes) {
    Node* node = Node::create();
    node->retain();
    Node* first = Node::create();
    Node* second = Node::create();
    first->retain(), second->retain();
    plat::core::PoolManager::drain();

    node->setUserObject(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    node->setUserObject(first); // the same again: still held once
    EXPECT_EQ(first->getReferenceCount(), 2u);
    node->setUserObject(second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    EXPECT_EQ(node->getUserObject(), nullptr);
    node->setUserObject(second);
    node->release(); // the node goes, and lets go of its object
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release(), second->release();
}

// Names set either way find their child; an unnamed child, or a name cleared, finds none.
TEST(NodeSeldomParts, ChildrenAreFoundByTheNameSetEitherWay) {
    Node* parent = Node::create();
    Node* unnamed = Node::create();
    Node* named = Node::create();
    Node* added = Node::create();
    named->setName("named");
    parent->addChild(unnamed);
    parent->addChild(named);
    parent->addChild(added, 0, std::string("added"));
    EXPECT_EQ(parent->getChildByName("named"), named);
    EXPECT_EQ(parent->getChildByName("added"), added);
    EXPECT_EQ(added->getName(), "added");
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    named->setName("");
    EXPECT_EQ(parent->getChildByName("named"), nullptr);
    EXPECT_EQ(named->getName(), "");
    plat::core::PoolManager::drain();
}
