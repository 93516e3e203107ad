#include <gtest/gtest.h>

#include "support/HostScene.h"
#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/actions.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/editor_loader.h"
#include "platform/scene/label.h"
#include "platform/scene/menu.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/scroll_view.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite3d.h"
#include "platform/scene/sprite_batch_node.h"
#include "platform/scene/table_view.h"
#include "platform/scene/transition.h"

using namespace plat::scene;

namespace {

struct OneRow : TableViewDataSource {
    Size cellSizeForTable(TableView*) override { return {100, 30}; }
    long numberOfCellsInTableView(TableView*) override { return 2; }
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
};

} // namespace

// One node of every kind in one scene: the tree dump names each with its state, and the scene goes
// without leaving anything behind (the fixture counts).
TEST_F(HostSceneTest, EveryStandInShowsItsStateInTheDump) {
    auto* sheet = new plat::gfx::Texture2D();
    std::vector<uint8_t> pixels(64 * 64 * 4);
    sheet->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, 64, 64);
    sheet->setDebugName("sheet.png");
    dir.write("ui/guide.csb", "csb");
    dir.write("model/hero.c3b", "c3b");
    OneRow rows;

    auto* frame = plat::gfx::SpriteFrame::createWithTexture(sheet, Rect(0, 0, 30, 30));
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 10, 10, 10));
    panel->setPreferredSize(Size(120, 60));
    scene->addChild(panel);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
    batch->addChild(Sprite::createWithTexture(sheet));
    scene->addChild(batch);
    RenderTexture* rt = RenderTexture::create(32, 16);
    rt->clear(1, 0, 0, 1);
    scene->addChild(rt);
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        nullptr, MenuItemLabel::create(Label::createWithTTF("On", "fonts/main.ttf", 12)),
        MenuItemLabel::create(Label::createWithTTF("Off", "fonts/main.ttf", 12)), nullptr);
    Menu* menu = Menu::create(toggle, nullptr);
    scene->addChild(menu);
    ControlSlider* slider =
        ControlSlider::create(Sprite::createWithTexture(sheet), Sprite::createWithTexture(sheet),
                              Sprite::createWithTexture(sheet, Rect(0, 0, 8, 8)));
    slider->setMaximumValue(100);
    slider->setValue(25);
    scene->addChild(slider);
    Node* editor = CSLoader::createNode("ui/guide.csb");
    ActionTimeline* timeline = CSLoader::createTimeline("ui/guide.csb");
    editor->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 120, true);
    scene->addChild(editor);
    ParticleSystem* burst = ParticleExplosion::create();
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    Sprite3D* hero = Sprite3D::create("model/hero.c3b");
    hero->setForce2DQueue(true);
    scene->addChild(hero);
    ScrollView* scroll = ScrollView::create(Size(100, 50));
    scroll->setContentSize(Size(100, 500));
    scene->addChild(scroll);
    TableView* table = TableView::create(&rows, Size(100, 40));
    table->reloadData();
    scene->addChild(table);
    Node* skewed = Node::create();
    skewed->setSkewX(15);
    skewed->setRotationSkewY(30);
    skewed->setCameraMask(2);
    scene->addChild(skewed);
    host.frames(2, 1.0f / 30);

    const std::string tree = host.inspector().treeText();
    const char* expected[] = {
        "Scale9Sprite z=0 pos=(0,0) size=(120,60) texture=sheet.png rect=(0,0,30,30) caps=(10,10,10,10)",
        "SpriteBatchNode z=0 pos=(0,0) size=(0,0) texture=sheet.png capacity=29",
        "RenderTexture z=0 pos=(0,0) size=(0,0) texture=rendertexture#",
        " 32x16 commands=0 cleared=(1,0,0,1)",
        "Menu z=0 pos=(640,360) size=(1280,720) enabled waiting swallows",
        "MenuItemToggle z=0 pos=(0,0)",
        "enabled index=0/2",
        "MenuItemLabel tag=20481 z=0 pos=(6,6) size=(12,12) enabled text=\"On\"",
        "ControlSlider z=0",
        "value=25 range=(0,100) allowed=(0,100)",
        "EditorFileNode z=0 pos=(0,0) size=(0,0) file=ui/guide.csb (tree not read)",
        "ParticleExplosion z=0 pos=(0,0) size=(0,0) total=700 duration=0.1 life=5",
        " auto-remove",
        "Sprite3D z=0 pos=(0,0) size=(0,0) model=model/hero.c3b 2D queue (not drawn)",
        "ScrollView z=0 pos=(0,0) size=(100,500) view=(100,50) content=(100,500) offset=(0,0) direction=both bounce clip",
        "TableView z=0 pos=(0,0) size=(100,60) view=(100,40) content=(100,60) offset=(0,-20)",
        "cells=2 used=2 free=0",
        "TableViewCell z=0 pos=(0,0) size=(0,0) index=0",
        "TableViewCell z=0 pos=(0,30) size=(0,0) index=1",
        "Node z=0 pos=(0,0) size=(0,0) rotation=(0,30) skew=(15,0) cameras=2",
    };
    for (const char* line : expected) EXPECT_NE(tree.find(line), std::string::npos) << line << "\n" << tree;
    const auto actions = host.inspector().runningActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "EditorFileNode: ActionTimeline frame=4 of 0-120 loop playing"),
              actions.end());
    EXPECT_NE(host.inspector().treeJson().find("\"details\":\"value=25 range=(0,100) allowed=(0,100)\""),
              std::string::npos);

    // A transition shows as the running scene with its kind and time.
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    host.frame(0);
    const std::string after = host.inspector().treeText();
    EXPECT_EQ(after.substr(0, after.find('\n')), "TransitionFade z=0 pos=(0,0) size=(1280,720) duration=0.5 colour=(0,0,0)");
    sheet->release();
}
