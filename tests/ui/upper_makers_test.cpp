/*
 * Checks, from the outside, that widgets and services living above the ui library are reachable
 * through the ui library's own entry points: the widget factory, the guide box finders, the text
 * tooltip and the label controls. No test registers anything itself, so a pass means the
 * registrations were in place before the test body ran. The tests share only the fixture's running
 * scene, and each builds the owner or label nodes it needs and hangs them there. Where a log
 * message is the evidence, the check relies on the log having been emptied beforehand, by SetUp or
 * by the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ScrollControl.h"
#include "controls/TabControl.h"
#include "itemuse/ItemControl.h"
#include "menus/WndTooltip.h"
#include "platform/core/log.h"
#include "platform/scene/create.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
#include "ui/BaseControl.h"
#include "ui/FactoryControl.h"
#include "ui/GuideBoxFinders.h"
#include "ui/LabelControls.h"
#include "ui/TooltipWindows.h"
#include "ui_node_fixture.h"

namespace {

using plat::core::Color4B;
using plat::core::Size;
using plat::core::Vec2;

// The widget factory makes the nodes of the floors above it through the makers those floors register
// while the library loads: a floor whose makers went missing would leave the factory's stand-in,
// which makes nothing and says so.
using UpperMakersTest = UiNodeTest;

TEST_F(UpperMakersTest, EveryFloorAboveRegisteredItsFactoryMakers) {
    auto* owner = plat::scene::createWith<CBaseControl>([](CBaseControl* c) { return c->init(); });
    ASSERT_NE(owner, nullptr);
    scene->addChild(owner);
    // The file is written under a literal folder name but looked up through PrefixPath::gui by
    // Ui(), so the two must name the same folder.
    WriteImage("interface/slot.png", 16, 16);
    plat::scene::Sprite* picture = CFactoryControl::MakeSprite(Ui("slot.png"), Vec2(0, 0), Vec2(0, 0));
    ASSERT_NE(picture, nullptr);
    struct Case {
        const char* what;
        std::function<plat::scene::Node*()> make;
    };
    // The lambdas capture owner and picture by reference and run later, in the loop below, so both
    // must stay in scope until it ends.
    const Case cases[] = {
        {"tab",
         [&]() -> plat::scene::Node* {
             CTabControl* tab = CFactoryControl::MakeTabControl(owner, nullptr, "", "slot.png", Vec2(0, 0), 1,
                                                                Size(40, 20), nullptr, Vec2(0, 0), 1);
             return tab;
         }},
        {"scroll control",
         [&]() -> plat::scene::Node* {
             return CFactoryControl::MakeScrollControl(Vec2(0, 0), Size(100, 300), Size(100, 100), 1, false, false,
                                                       Color4B(0, 0, 0, 0));
         }},
        {"item slot",
         [&]() -> plat::scene::Node* {
             return CFactoryControl::MakeItemControl(owner, Vec2(0, 0), 2, nullptr, Vec2(0, 0), "slot.png", 0);
         }},
        {"inventory grid",
         [&]() -> plat::scene::Node* {
             return CFactoryControl::MakePanelInventory(Vec2(0, 0), Size(100, 300), Size(100, 100), 1, false,
                                                        Color4B(0, 0, 0, 0));
         }},
        {"grey sprite", [&]() -> plat::scene::Node* { return CFactoryControl::MakeSpriteGray(picture); }},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a message left by one maker is not blamed on the next.
        plat::core::Log::clear();
        plat::scene::Node* made = c.make();
        EXPECT_NE(made, nullptr) << c.what;
        EXPECT_FALSE(plat::core::Log::contains("QUORINHALLS", "factory: no maker")) << c.what;
        // EXPECT_NE does not stop the loop, hence the null test. A node that its maker already
        // placed keeps its parent; only a parentless one joins the scene.
        if (made && !made->getParent()) scene->addChild(made);
    }
}

TEST_F(UpperMakersTest, TheGuideFindsTargetsInListsScrollControlsAndInventoryGrids) {
    // Only the presence of a finder is checked here; none is run against a control.
    for (int type : {1, 2, 3}) EXPECT_NE(FindGuideBoxFinder(type), nullptr) << "target type " << type;
    EXPECT_EQ(FindGuideBoxFinder(4), nullptr) << "a type of no control class";
}

// The windows open their text tooltips through the HUD menus' tooltip window.
TEST_F(UpperMakersTest, TheTextTooltipOpensTheTooltipWindow) {
    auto* owner = plat::scene::createWith<CBaseControl>([](CBaseControl* c) { return c->init(); });
    ASSERT_NE(owner, nullptr);
    owner->setContentSize(Size(40, 20));
    scene->addChild(owner);
    GetTextTooltip().Open(77, "tip", scene, owner, false, Vec2(0, 0), 0, 0);
    EXPECT_FALSE(plat::core::Log::contains("QUORINHALLS", "no tooltip window is registered"));
    // An assertion, not an expectation, because the next lines dereference the instance.
    ASSERT_NE(CWndTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CWndTooltip::GetInstance()->GetText(), "tip");
    // TearDown has no step naming this window, so the test deletes it itself.
    CWndTooltip::GetInstance()->Delete();
}

// The message box shows its text through the controls' label controls (what they show is the message
// box's tests'); a node of another class is no label and keeps nothing.
TEST_F(UpperMakersTest, TheMessageBoxReachesLabelControlsAndNothingElse) {
    CLabelControl* label = CLabelControl::create();
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    auto* other = plat::scene::createWith<CBaseControl>([](CBaseControl* c) { return c->init(); });
    ASSERT_NE(other, nullptr);
    scene->addChild(other);
    ILabelControls& labels = GetLabelControls();
    EXPECT_TRUE(labels.SetString(label, "shown"));
    std::string text = "before";
    EXPECT_TRUE(labels.GetString(label, text));
    EXPECT_TRUE(labels.SetAlign(label, plat::scene::TextHAlignment::LEFT, plat::scene::TextVAlignment::CENTER));
    // Set again because the successful GetString above was handed this string; the loop needs a
    // known value to show that a refused call leaves it alone.
    text = "before";
    // The casts give both list elements one type, without which the loop's braced list could not
    // be deduced; the second pass covers a null node.
    for (plat::scene::Node* node : {static_cast<plat::scene::Node*>(other), static_cast<plat::scene::Node*>(nullptr)}) {
        EXPECT_FALSE(labels.SetString(node, "lost"));
        EXPECT_FALSE(labels.GetString(node, text));
        EXPECT_EQ(text, "before");
    }
}

} // namespace
