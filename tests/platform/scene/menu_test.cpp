/*
 * Checks menus and their items by sending simulated touches through a hosted scene and comparing
 * what was logged, shown or selected afterwards. The fixture puts a touch-claiming layer at the
 * bottom of the scene, and menus go above it, so a single log shows both who heard a touch and in
 * what order. Buttons write to that log from their callbacks, while the toggle tests also record
 * indices in vectors of their own. Tests that touch the scene build their nodes first, run a
 * zero-length frame, and only then send input.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/gfx/texture2d.h"
#include "platform/scene/label.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu.h"
#include "platform/scene/sprite.h"
#include "support/HostScene.h"
#include "support/ImageFixtures.h"

using namespace plat::scene;

namespace {

// A layer under the menu that claims every touch and says so.
struct Below : Layer {
    // Must point at a log before the first touch arrives, since the handler writes through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    // Only the start of a touch is logged, so a whole tap that gets through leaves exactly one
    // "below".
    bool onTouchBegan(Touch*, Event*) override {
        log->push_back("below");
        return true;
    }
};

class MenuTest : public HostSceneTest {
protected:
    // The base set-up has to come first, because the layer is added to the scene at the end of
    // this one.
    void SetUp() override {
        HostSceneTest::SetUp();
        auto* t = new plat::gfx::Texture2D();
        // Four bytes for each RGBA8888 pixel, 16000 in all. The contents don't matter, but the 100
        // x 40 size does: the buttons take their size from it, and with it the points where taps
        // must land.
        std::vector<uint8_t> pixels(100 * 40 * 4);
        t->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, 100, 40);
        t->setDebugName("button.png");
        texture = t;
        // Autoreleased, so once it is added it is the scene that keeps the layer alive; the
        // fixture's pointer owns nothing.
        below = new Below();
        below->init();
        below->autorelease();
        below->log = &log;
        below->setTouchEnabled(true);
        scene->addChild(below);
    }
    void TearDown() override {
        // Gives back the reference that came with new in SetUp; the texture is not autoreleased.
        texture->release();
        HostSceneTest::TearDown();
    }

    // A 100 x 40 button at (300, 200) with its normal and pressed pictures, logging both callbacks.
    MenuItemSprite* button(const std::string& name) {
        // Both callbacks copy the name, because they run long after this call has returned, and
        // reach the log through the fixture.
        auto* item = MenuItemSprite::create(Sprite::createWithTexture(texture), Sprite::createWithTexture(texture),
                                            [this, name](plat::core::Ref*) { log.push_back(name + " activated"); });
        item->setTouchBeganCallback([this, name](plat::core::Ref*) { log.push_back(name + " touch began"); });
        item->setName(name);
        item->setAnchorPoint(Vec2(0, 0));
        item->setPosition(Vec2(300, 200));
        return item;
    }

    // The menu sits at the origin, so an item's position is also its place in the scene. Z order 1
    // puts it above the layer, which was added without one, so the menu is offered a touch first.
    Menu* menuWith(MenuItem* item) {
        Menu* menu = Menu::create(item, nullptr);
        menu->setName("menu");
        menu->setPosition(Vec2(0, 0));
        scene->addChild(menu, 1);
        return menu;
    }

    plat::gfx::Texture2D* texture = nullptr;
    Below* below = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(MenuTest, ATapFiresTouchBeganThenActivateOnceAndTheMenuSwallowsIt) {
    MenuItemSprite* ok = button("ok");
    menuWith(ok);
    host.frame(0);
    tapOn(ok);
    EXPECT_EQ(log, (std::vector<std::string>{"ok touch began", "ok activated"}));
    // The centre of a 100 x 40 button at (300, 200) is (300 + 50, 200 + 20) = (350, 220). The
    // quoted name is the one given in menuWith.
    EXPECT_EQ(host.inspector().touchLog().front(), "touch 0 began (350,220): claimed by Menu \"menu\" (swallowed)");

    // Beside the item the menu does not claim: the layer below hears it.
    log.clear();
    tap(Vec2(200, 200));
    EXPECT_EQ(log, std::vector<std::string>{"below"});
}

TEST_F(MenuTest, APressShowsTheSelectedImageAndADragOffTheItemCancels) {
    MenuItemSprite* ok = button("ok");
    Menu* menu = menuWith(ok);
    host.frame(0);
    // 200 to the right of the centre is x = 550, well past the button's right edge at 400.
    const Vec2 on = centreOf(ok), off(on.x + 200, on.y);
    host.touchDown(0, on.x, on.y);
    EXPECT_TRUE(ok->isSelected());
    EXPECT_EQ(ok->describe(), "enabled selected showing=selected");
    EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);
    host.touchMove(0, off.x, off.y);
    EXPECT_FALSE(ok->isSelected());
    host.touchMove(0, on.x, on.y); // back on: pressed again
    EXPECT_TRUE(ok->isSelected());
    host.touchMove(0, off.x, off.y);
    host.touchUp(0, off.x, off.y);
    // Coming back onto the item selected it again but did not repeat the touch-began callback,
    // hence a single entry for the whole drag.
    EXPECT_EQ(log, std::vector<std::string>{"ok touch began"}) << "no activation after the finger left";
    EXPECT_EQ(ok->describe(), "enabled showing=normal");
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    // A cancelled touch does not activate either.
    log.clear();
    host.touchDown(0, on.x, on.y);
    host.touchCancel(0);
    EXPECT_EQ(log, std::vector<std::string>{"ok touch began"});
    EXPECT_FALSE(ok->isSelected());
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndItemsRefuseTheTouch) {
    // Each case spoils one link of the chain from holder to menu to item; any one of them must be
    // enough for the touch to fall through to the layer.
    const std::pair<const char*, std::function<void(Node * holder, Menu*, MenuItemSprite*)>> cases[] = {
        {"menu disabled", [](Node*, Menu* m, MenuItemSprite*) { m->setEnabled(false); }},
        {"menu hidden", [](Node*, Menu* m, MenuItemSprite*) { m->setVisible(false); }},
        {"a parent hidden", [](Node* holder, Menu*, MenuItemSprite*) { holder->setVisible(false); }},
        {"item disabled", [](Node*, Menu*, MenuItemSprite* i) { i->setEnabled(false); }},
        {"item hidden", [](Node*, Menu*, MenuItemSprite* i) { i->setVisible(false); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        log.clear();
        Node* holder = Node::create();
        scene->addChild(holder, 1);
        MenuItemSprite* ok = button("ok");
        Menu* menu = Menu::create(ok, nullptr);
        menu->setPosition(Vec2(0, 0));
        holder->addChild(menu);
        spoil(holder, menu, ok);
        host.frame(0);
        // Tap points count y from the top, scene positions from the bottom: 500 down in a 720 high
        // window is 220 up, the button's centre. The tap would hit the item if nothing were
        // spoiled.
        tap(Vec2(350, 500));
        EXPECT_EQ(log, std::vector<std::string>{"below"});
        // Takes this case's menu out before the next is built. The check above is an EXPECT, so
        // this runs even when it fails.
        holder->removeFromParent();
    }
    // A disabled item shows its disabled picture when it has one.
    MenuItemSprite* off = button("off");
    off->setDisabledImage(Sprite::createWithTexture(texture));
    off->setEnabled(false);
    EXPECT_EQ(off->describe(), "disabled showing=disabled");
}

TEST_F(MenuTest, AMenuThatDoesNotSwallowLetsTheLayerBelowHearTheTouch) {
    Menu* menu = menuWith(button("ok"));
    menu->setSwallowsTouches(false);
    host.frame(0);
    tap(Vec2(350, 500));
    // The layer's entry falls between the menu's two: both hear the touch begin, the menu first,
    // and the activation waits for the release.
    EXPECT_EQ(log, (std::vector<std::string>{"ok touch began", "below", "ok activated"}));
    EXPECT_EQ(menu->describe(), "enabled waiting passes touches on");
}

TEST_F(MenuTest, AToggleCyclesItsItemsAndLabelItemsGrowWhilePressed) {
    std::vector<unsigned> seen;
    // Declared ahead of its creation because the callback captures it by reference and reads it
    // when a tap comes.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](plat::core::Ref* sender) {
            EXPECT_EQ(sender, toggle);
            seen.push_back(toggle->getSelectedIndex());
        },
        button("a"), button("b"), button("c"), nullptr);
    toggle->setAnchorPoint(Vec2(0, 0));
    toggle->setPosition(Vec2(300, 200));
    menuWith(toggle);
    host.frame(0);
    EXPECT_EQ(toggle->getContentSize(), Size(100, 40));
    for (int i = 0; i < 4; ++i) tapOn(toggle);
    // The index moves on before the callback runs, so the first tap from index 0 reports 1; the
    // third wraps from 2 to 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem()->getName(), "b");
    EXPECT_EQ(toggle->getChildrenCount(), 1u) << "only the shown item hangs in the tree";
    EXPECT_EQ(toggle->describe(), "enabled index=1/3");

    Label* text = Label::createWithTTF("Start", "fonts/main.ttf", 20);
    int started = 0;
    MenuItemLabel* start = MenuItemLabel::create(text, [&](plat::core::Ref*) { ++started; });
    start->setPosition(Vec2(640, 100));
    Menu* menu = Menu::create(start, nullptr);
    menu->setPosition(Vec2(0, 0));
    scene->addChild(menu, 2);
    host.frame(0);
    const Vec2 at = centreOf(start);
    host.touchDown(1, at.x, at.y);
    // The growth lasts only as long as the press; the release both restores the scale and
    // activates the item.
    EXPECT_FLOAT_EQ(start->getScale(), 1.2f);
    host.touchUp(1, at.x, at.y);
    EXPECT_FLOAT_EQ(start->getScale(), 1.0f);
    EXPECT_EQ(started, 1);
    start->setEnabled(false);
    EXPECT_EQ(start->getColor(), Color3B(126, 126, 126));
    EXPECT_EQ(start->describe(), "disabled text=\"Start\"");
    tapOn(start);
    EXPECT_EQ(started, 1);
}

TEST_F(MenuTest, AToggleOfAMakerMakesEachItemWhenItIsFirstShownOrAskedFor) {
    std::vector<unsigned> made;
    // Records the request before building, so the vector shows which indices were asked for and in
    // what order. Index 2 gives a button named "c".
    auto maker = [&](unsigned index) -> MenuItem* {
        made.push_back(index);
        return button(std::string(1, static_cast<char>('a' + index)));
    };
    std::vector<unsigned> seen;
    // The maker already runs inside this call, while the toggle has no value yet, so it must not
    // use the toggle. The callback may, as it first runs on a tap.
    MenuItemToggle* toggle = MenuItemToggle::createWithMaker(
        [&](plat::core::Ref*) { seen.push_back(toggle->getSelectedIndex()); }, 3, maker);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(made, (std::vector<unsigned>{0})) << "the first is made with the toggle, to be shown";
    toggle->setAnchorPoint(Vec2(0, 0));
    toggle->setPosition(Vec2(300, 200));
    menuWith(toggle);
    host.frame(0);
    EXPECT_EQ(toggle->getContentSize(), Size(100, 40));
    EXPECT_EQ(toggle->describe(), "enabled index=0/3");

    // Disabled before the second is made: the second is made disabled; enabled again, so is it.
    toggle->setEnabled(false);
    toggle->setSelectedIndex(1);
    EXPECT_EQ(made, (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(toggle->getSelectedItem()->getName(), "b");
    EXPECT_FALSE(toggle->getSelectedItem()->isEnabled());
    toggle->setEnabled(true);
    EXPECT_TRUE(toggle->getSelectedItem()->isEnabled());

    // Taps cycle as through made items; each item is made once.
    for (int i = 0; i < 3; ++i) tapOn(toggle);
    // Starts at 2 because setSelectedIndex(1) above moved the toggle without calling the callback.
    // Only the first of these taps needs a new item, index 2.
    EXPECT_EQ(seen, (std::vector<unsigned>{2, 0, 1}));
    EXPECT_EQ(made, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(toggle->getChildrenCount(), 1u) << "only the shown item hangs in the tree";

    // Asked for its items, a toggle makes those it lacks; an item that cannot be made is left out.
    made.clear();
    bool fail = true;
    // Refuses index 1 and passes the others to the shared maker.
    MenuItemToggle* partial = MenuItemToggle::createWithMaker(
        nullptr, 3, [&](unsigned index) -> MenuItem* { return index == 1 && fail ? nullptr : maker(index); });
    ASSERT_NE(partial, nullptr);
    partial->setSelectedIndex(1);
    EXPECT_EQ(partial->getSelectedIndex(), 0u) << "an item that cannot be made is not shown";
    partial->setSelectedIndex(2);
    // Asking for the items renumbers them: the empty slot 1 drops out, so "c" moves from index 2
    // to 1. An index remembered from before this call may name another item after it.
    const std::vector<MenuItem*>& items = partial->getSubItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getName(), "a");
    EXPECT_EQ(items[1]->getName(), "c");
    EXPECT_EQ(partial->getSelectedIndex(), 1u) << "the shown item keeps its place";
    EXPECT_EQ(partial->getSelectedItem()->getName(), "c");

    EXPECT_EQ(MenuItemToggle::createWithMaker(nullptr, 3, [](unsigned) -> MenuItem* { return nullptr; }), nullptr)
        << "no toggle without its first item";
    // A count of zero gives no toggle even though this maker works.
    EXPECT_EQ(MenuItemToggle::createWithMaker(nullptr, 0, maker), nullptr);
}

TEST_F(MenuTest, ImageItemsLoadTheirFilesAndLeaveUnreadableStatesWithoutAPicture) {
    std::vector<uint8_t> pixels(60 * 30 * 4, 255);
    dir.write("ui/btn_n.png", umbtest::encodePng(pixels, 60, 30, true));
    dir.write("ui/btn_p.png", umbtest::encodePng(pixels, 60, 30, true));
    // The third file is never written, so the disabled state has nothing to load; the item is
    // still created.
    MenuItemImage* item = MenuItemImage::create("ui/btn_n.png", "ui/btn_p.png", "ui/missing.png",
                                                [this](plat::core::Ref*) { log.push_back("pressed"); });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    item->setEnabled(false);
    EXPECT_EQ(item->describe(), "disabled showing=normal") << "no disabled picture: the normal one stays";
    // Created without files, the item exists but has no normal picture, so callers must expect
    // null here.
    EXPECT_EQ(MenuItemImage::create()->getNormalImage(), nullptr);
}
