#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/texture2d.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "support/HostScene.h"

using namespace plat::scene;

namespace {

// A window that closes itself in its own handler and then goes on using its members, as the game's
// windows do (Delete() inside OnButtonClick, then a member write). Under AddressSanitizer a window
// freed under its handler is a use after free; without it the log shows the order.
struct SelfClosingWindow : Layer {
    std::vector<std::string>* log = nullptr;
    std::string title = "wnd";
    ~SelfClosingWindow() override { log->push_back("destroyed"); }
    void close(const std::string& why) {
        removeFromParent();
        title += " closed";
        log->push_back(why + ": " + title);
    }
    bool onTouchBegan(Touch*, Event*) override {
        close("touch");
        return true;
    }
    void onKeyReleased(EventKeyboard::KeyCode, Event*) override { close("back key"); }
    void update(float) override { close("update"); }
};

class KeepAliveTest : public HostSceneTest {
protected:
    SelfClosingWindow* openWindow() {
        auto* w = new SelfClosingWindow();
        w->init();
        w->autorelease();
        w->log = &log;
        w->setContentSize(Size(1280, 720));
        scene->addChild(w);
        return w;
    }
    std::vector<std::string> log;
};

TEST_F(KeepAliveTest, AWindowThatClosesItselfInItsHandlerIsFreedAfterTheHandler) {
    plat::gfx::Texture2D* texture = new plat::gfx::Texture2D();
    std::vector<uint8_t> pixels(100 * 40 * 4);
    texture->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, 100, 40);

    struct Case {
        const char* name;
        std::function<void(SelfClosingWindow*)> arm; // sets the handler up
        std::function<void(plat::host::Host&)> act;  // what the player (or the clock) does
    };
    const Case cases[] = {
        {"scheduled once", [](SelfClosingWindow* w) { w->scheduleOnce([w](float) { w->close("once"); }, 0.5f, "x"); },
         [](plat::host::Host& h) { h.frames(20, 1.0f / 30); }},
        {"per-frame update", [](SelfClosingWindow* w) { w->scheduleUpdate(); },
         [](plat::host::Host& h) { h.frame(1.0f / 30); }},
        {"touch handler", [](SelfClosingWindow* w) { w->setTouchEnabled(true); },
         [](plat::host::Host& h) { h.tap(640, 360); }},
        {"back key", [](SelfClosingWindow* w) { w->setKeyboardEnabled(true); }, [](plat::host::Host& h) { h.key(6); }},
        {"menu item",
         [texture](SelfClosingWindow* w) {
             auto* item = MenuItemSprite::create(Sprite::createWithTexture(texture), Sprite::createWithTexture(texture),
                                                 [w](plat::core::Ref*) { w->close("button"); });
             item->setAnchorPoint(Vec2(0, 0));
             item->setPosition(Vec2(590, 340));
             Menu* menu = Menu::create(item, nullptr);
             menu->setPosition(Vec2(0, 0));
             w->addChild(menu);
         },
         [](plat::host::Host& h) { h.tap(640, 360); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.arm(openWindow());
        host.frame(0);
        c.act(host);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1], "destroyed") << "the window must outlive its own handler";
        EXPECT_NE(log[0].find("wnd closed"), std::string::npos) << log[0];
        EXPECT_TRUE(scene->getChildren().empty());
    }
    texture->release();
}

// Nodes that log their updates and their end; each may drop another node (or its parent) in its update.
struct LoggingNode : Node {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onUpdate;
    ~LoggingNode() override { log->push_back("destroyed " + name); }
    void update(float) override {
        log->push_back("update " + name);
        if (onUpdate) onUpdate();
        log->push_back("done " + name); // the node is still there after what it did
        name += ".";
    }
};

// What goes during the frame's updates is deleted after the last of them: a node let go by an earlier
// update gets no update of its own, and a node that drops its parent returns into both.
TEST_F(KeepAliveTest, NodesLetGoDuringTheUpdatesAreDeletedAfterThem) {
    auto make = [&](const std::string& name, Node* parent) {
        auto* n = new LoggingNode();
        n->init();
        n->autorelease();
        n->log = &log;
        n->name = name;
        parent->addChild(n);
        n->scheduleUpdate();
        return n;
    };
    Node* group = Node::create();
    scene->addChild(group);
    LoggingNode* first = make("first", group);
    LoggingNode* second = make("second", group);
    make("child", second);
    host.frame(0);
    log.clear();
    first->onUpdate = [&] { second->removeFromParent(); }; // lets go of second and, with it, child
    host.frame(1.0f / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"update first.", "done first.", "destroyed second.", "destroyed child."}))
        << "second was dropped before its update came: no update, and it went after the updates, not under "
           "them";

    log.clear();
    first->onUpdate = nullptr;
    LoggingNode* inner = make("inner", first);
    host.frame(0);
    log.clear();
    inner->onUpdate = [&] { first->removeFromParent(); }; // drops its own parent
    host.frame(1.0f / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"update first...", "done first...", "update inner.", "done inner.",
                                             "destroyed first....", "destroyed inner.."}))
        << "the parent outlived its child's update, and the child finished it";
    EXPECT_TRUE(group->getChildren().empty());
}

} // namespace
