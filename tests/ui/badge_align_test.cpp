/*
 * Checks how a badge places, shows and hides itself, and how the align helpers spread or centre
 * nodes. The badge tests create a badge from an image written in the set-up, then change its
 * ratio, count or text and read position and visibility at once, without running frames. The align
 * tests build loose nodes and a parent that only lends its size, call one helper and compare the
 * resulting coordinates. All positions are worked out by hand from the widths and caps, so a
 * change in rounding shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/actions.h"
#include "platform/scene/node.h"
#include "ui/AlignNodes.h"
#include "ui/Badge.h"
#include "ui/Label.h"
#include "ui_node_fixture.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

class BadgeTest : public UiNodeTest {
protected:
    // The image must exist before a badge is created, because the badge takes its 24 x 20 size
    // from it and creation fails without it.
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        WriteImage("interface/badge.png", 24, 20);
    }
};

TEST_F(BadgeTest, PlacedAtARatioOfItsOwnerAndHidden) {
    // The vertical ratio counts from the owner's top: x is 100 * 0.8 = 80 and y is 50 * (1 - 0.2)
    // = 40. The final 0 asks for the default maximum of 99.
    CBadge* badge = CBadge::create("badge.png", Size(100, 50), Vec2(0.8f, 0.2f), 1, 0);
    ASSERT_NE(badge, nullptr);
    scene->addChild(badge);
    EXPECT_EQ(badge->getPosition(), Vec2(80, 40));
    EXPECT_EQ(badge->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(badge->getContentSize(), Size(24, 20));
    EXPECT_FALSE(badge->isVisible()) << "hidden until a count or a text is set";
    EXPECT_EQ(badge->GetMaxCount(), 99);
    ASSERT_NE(badge->GetLabel(), nullptr);
    EXPECT_EQ(badge->GetLabel()->getParent(), badge);
    EXPECT_EQ(badge->GetLabel()->getFontSize(), 16) << "font 6 at its own size";
    EXPECT_EQ(badge->GetLabel()->getDimensions(), Size(24, 20));

    badge->SetRatioX(0.5f);
    badge->SetRatioY(1.0f);
    // A ratio of 1 puts the badge on the owner's bottom edge, so y is 50 * (1 - 1) = 0.
    EXPECT_EQ(badge->getPosition(), Vec2(50, 0));

    for (const std::string& image : {std::string("badge.png"), std::string("missing.png")}) {
        SCOPED_TRACE(image);
        // Each round has one reason to fail: the existing image comes with the fourth argument 0,
        // the missing image with the accepted value 1.
        EXPECT_EQ(CBadge::create(image, Size(10, 10), Vec2(), image == "badge.png" ? 0 : 1, 5), nullptr);
    }
    EXPECT_EQ(CBadge::create("badge.png", Size(10, 10), Vec2(), 2, 7)->GetMaxCount(), 7);
}

TEST_F(BadgeTest, CountsAndTextsShowAndHide) {
    CBadge* badge = CBadge::create("badge.png", Size(100, 50), Vec2(0.8f, 0.2f), 1, 99);
    ASSERT_NE(badge, nullptr);
    scene->addChild(badge);
    badge->SetString("N");
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->GetLabel()->getString(), "N");

    struct Step {
        int count;
        bool visible;
    };
    // Only a count above zero shows the badge. The steps alternate so that both directions of the
    // change are covered, and a negative count is still stored as given.
    for (const Step& step : {Step{3, true}, Step{0, false}, Step{7, true}, Step{-1, false}}) {
        SCOPED_TRACE(step.count);
        // An endless action is needed here, since one that ends by itself could not prove that
        // hiding stopped it.
        badge->runAction(plat::scene::RepeatForever::create(plat::scene::FadeIn::create(1)));
        badge->SetCount(step.count);
        EXPECT_EQ(badge->isVisible(), step.visible);
        EXPECT_EQ(badge->GetCount(), step.count);
        EXPECT_EQ(badge->GetLabel()->getString(), "N") << "the count leaves the label alone";
        if (!step.visible) { EXPECT_EQ(badge->getNumberOfRunningActions(), 0u) << "hiding stops its actions"; }
        // After a visible step the action is still running; it is cleared so that the next step
        // starts with only its own.
        badge->stopAllActions();
    }
    badge->SetString("");
    EXPECT_FALSE(badge->isVisible());

    // A badge straight on a texture has no label and no size; setting texts still works.
    CBadge* bare = CBadge::createWithTexture(badge->getTexture());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetLabel(), nullptr);
    // With no label to write to, a text must still switch the badge to visible.
    bare->SetString("x");
    EXPECT_TRUE(bare->isVisible());
    EXPECT_EQ(CBadge::createWithTexture(nullptr), nullptr);
}

// Nodes of the given widths (heights) in a parent of the given width (height), all at 0 with anchor 0.
class AlignTest : public UiNodeTest {
protected:
    // The given lengths become widths, or heights when vertical is set; the other side is 10. The
    // nodes get no parent, so their coordinates are just what a helper writes.
    std::vector<Node*> Row(const std::vector<float>& lengths, bool vertical = false) {
        std::vector<Node*> nodes;
        for (float length : lengths) {
            Node* node = Node::create();
            node->setContentSize(vertical ? Size(10, length) : Size(length, 10));
            nodes.push_back(node);
        }
        return nodes;
    }
    static std::vector<float> Xs(const std::vector<Node*>& nodes) {
        std::vector<float> xs;
        for (Node* n : nodes) xs.push_back(n->getPositionX());
        return xs;
    }
    static std::vector<float> Ys(const std::vector<Node*>& nodes) {
        std::vector<float> ys;
        for (Node* n : nodes) ys.push_back(n->getPositionY());
        return ys;
    }
    // The nodes under test are never added to this parent; the helpers read only its size.
    Node* Parent(float width, float height = 100) {
        Node* parent = Node::create();
        parent->setContentSize(Size(width, height));
        return parent;
    }
};

TEST_F(AlignTest, RowsBetweenCaps) {
    struct Case {
        const char* name;
        std::vector<float> widths;
        float parent;
        int left, right;
        std::vector<float> xs;
    };
    // The space left between the caps is shared out as gaps. Two buttons: 300 - 60 - 200 = 40, so
    // the second starts at 30 + 100 + 40 = 170. With width 301 the gap of 75.5 is cut to 75,
    // leaving the last node a point short of the edge. When the nodes are too wide the gap turns
    // negative: 300 - 400 = -100 puts the second at 100, overlapping the first.
    const Case cases[] = {
        {"two buttons", {100, 100}, 300, 30, 30, {30, 170}},
        {"three nodes", {50, 50, 50}, 300, 0, 0, {0, 125, 250}},
        {"one node is right-aligned", {80}, 300, 30, 30, {190}},
        {"gaps are whole points", {50, 50, 50}, 301, 0, 0, {0, 125, 250}},
        {"too wide to fit", {200, 200}, 300, 0, 0, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Node*> nodes = Row(c.widths);
        CAlignNodes::AlignControlByHorizontalCap(Parent(c.parent), nodes, c.left, c.right);
        EXPECT_EQ(Xs(nodes), c.xs);
        for (Node* n : nodes) EXPECT_EQ(n->getPositionY(), 0) << "only x moves";
    }

    std::vector<Node*> column = Row({20, 20, 20}, true);
    // The vertical form gets its limits as coordinates, so it needs no parent. Between 10 and 110
    // the three heights of 20 leave 40, which makes two gaps of 20.
    CAlignNodes::AlignControlByVerticalCap(nullptr, column, 10, 110);
    EXPECT_EQ(Ys(column), (std::vector<float>{10, 50, 90}));

    std::vector<Node*> none;
    CAlignNodes::AlignControlByHorizontalCap(Parent(300), none, 0, 0);
    CAlignNodes::AlignControlByVerticalCap(nullptr, none, 0, 0);
    CAlignNodes::AlignCenterByHorizontal(Parent(300), none);
    CAlignNodes::AlignCenterByVertical(Parent(300), none);
    EXPECT_TRUE(none.empty());
    // The hole sits between two real nodes, so a helper that placed nodes before noticing it would
    // have moved the first one to 5.
    std::vector<Node*> holed = Row({10, 10});
    holed.insert(holed.begin() + 1, nullptr);
    CAlignNodes::AlignControlByHorizontalCap(Parent(300), holed, 5, 5);
    EXPECT_EQ(holed[0]->getPositionX(), 0) << "a list with a missing node is left alone";
    EXPECT_TRUE(Logged("a node of the list is missing"));
}

TEST_F(AlignTest, GroupsCentredInTheParent) {
    Node* parent = Parent(200, 100);
    Node* one = Node::create();
    one->setContentSize(Size(81, 10));
    one->setPositionX(13);
    CAlignNodes::AlignCenterByHorizontal(parent, one);
    // (200 - 81) / 2 is 59.5, cut to 59. The earlier x of 13 has no influence.
    EXPECT_EQ(one->getPositionX(), 59);

    // Given right to left, the list comes back sorted left to right, its spacing kept.
    std::vector<Node*> group = Row({20, 30});
    group[0]->setPositionX(100);
    group[1]->setPositionX(10);
    Node* right = group[0];
    Node* left = group[1];
    CAlignNodes::AlignCenterByHorizontal(parent, group);
    EXPECT_EQ(group, (std::vector<Node*>{left, right}));
    // The group spans 10 to 120, so its left edge goes to (200 - 110) / 2 = 45. Both nodes shift
    // by 35, which takes the right one from 100 to 135.
    EXPECT_EQ(left->getPositionX(), 45);
    EXPECT_EQ(right->getPositionX(), 135);

    // A column given in any order is centred by its lowest and highest members.
    std::vector<Node*> column = Row({10, 10, 20}, true);
    column[0]->setPositionY(30);
    column[1]->setPositionY(0);
    column[2]->setPositionY(50);
    CAlignNodes::AlignCenterByVertical(parent, column);
    // The column spans 0 to 70 and is shifted by (100 - 70) / 2 = 15. The values rise because this
    // list too comes back sorted.
    EXPECT_EQ(Ys(column), (std::vector<float>{15, 45, 65}));

    CAlignNodes::AlignCenterByHorizontal_One(parent, one, 3);
    // 59.5 plus the offset of 3; this variant keeps the half point that the plain one drops.
    EXPECT_EQ(one->getPositionX(), 62.5f) << "not truncated";
}
