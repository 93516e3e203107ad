/*
 * Builds scenes with many kinds of node, runs the host for a frame or two and compares what its
 * inspector reports with expected text: the tree as text and JSON, the running actions, the custom
 * draws and the logs. The texts depend on the time step, since two frames of 1/30 second put a
 * skeleton track at 0.0667 and a timeline at frame 4. Nodes are set up before the frames run and
 * the inspector is read after them. Textures made with new are released by the test itself,
 * because the fixture counts what is left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/android/android_layer.h"
#include "platform/fork/effect_node.h"
#include "platform/fork/particle_kit.h"
#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/actions.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/custom_command.h"
#include "platform/scene/editor_loader.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/grid.h"
#include "platform/scene/label.h"
#include "platform/scene/layer.h"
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
#include "platform/spine/skeleton_animation.h"
#include "support/HostScene.h"
#include "support/SkeletonFixtures.h"

using namespace plat::scene;

namespace {

// Feeds the table two rows of 100 by 30, which makes its content 60 high. A spare cell is reused
// when the table has one; otherwise dequeueCell gives null and a new cell is made.
struct OneRow : TableViewDataSource {
    Size cellSizeForTable(TableView*) override { return {100, 30}; }
    long numberOfCellsInTableView(TableView*) override { return 2; }
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
};

// A node that draws a line and a textured quad through its program from one custom command.
struct CustomDrawer : Node {
    // A member rather than a local, because the renderer is given its address and func captures
    // this: the node must stay alive until the command has run.
    CustomCommand command;
    plat::gfx::Texture2D* texture = nullptr;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t) override {
        command.init(getGlobalZOrder(), transform, 0);
        command.func = [this] {
            // The line is given in the node's own coordinates and takes its place from this
            // matrix: with the node at (100,50) it is reported from (100,50) to (110,50).
            GL::loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, command.getTransform());
            DrawPrimitives::setDrawColor4B(255, 0, 0, 255);
            DrawPrimitives::drawLine(Vec2(0, 0), Vec2(10, 0));
            GLProgramState* state = getGLProgramState();
            state->setUniformFloat("u_time", 0.25f);
            state->apply(command.getTransform());
            GL::bindTexture2D(texture);
            GL::enableVertexAttribs(GLProgram::VERTEX_ATTRIB_FLAG_POSITION);
            // Corners in strip order: top left, bottom left, top right, bottom right. The pointer
            // goes to a local array, so the draw has to happen before func returns.
            const float quad[8] = {0, 8, 0, 0, 8, 8, 8, 0};
            GL::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL::FLOAT, false, 0, quad);
            GL::drawArrays(GL::TRIANGLE_STRIP, 0, 4);
            // Clears the node's transform so that it does not shift what is drawn next.
            GL::loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        };
        renderer->addCommand(&command);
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
    // The contents do not matter here: the dump reports the editor tree and the meshes as not
    // read.
    dir.write("ui/guide.csb", "csb");
    dir.write("model/hero.c3b", "c3b");
    OneRow rows;

    auto* frame = plat::gfx::SpriteFrame::createWithTexture(sheet, Rect(0, 0, 30, 30));
    // The 10 by 10 centre at (10,10) leaves a border of 10 on each side of the 30 by 30 frame. The
    // preferred size, not the frame's, is what the dump shows as the size.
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
    ControlSlider* slider = ControlSlider::create(Sprite::createWithTexture(sheet), Sprite::createWithTexture(sheet),
                                                  Sprite::createWithTexture(sheet, Rect(0, 0, 8, 8)));
    // The maximum goes up first so that 25 lies within the range when it is set.
    slider->setMaximumValue(100);
    slider->setValue(25);
    scene->addChild(slider);
    Node* editor = CSLoader::createNode("ui/guide.csb");
    ActionTimeline* timeline = CSLoader::createTimeline("ui/guide.csb");
    editor->runAction(timeline);
    // At 60 timeline frames a second, two host frames of 1/30 second bring it to frame 4.
    timeline->gotoFrameAndPlay(0, 120, true);
    scene->addChild(editor);
    ParticleSystem* burst = ParticleExplosion::create();
    // Two frames take 0.067 seconds, less than the 0.1 the explosion emits, so the node is still
    // in the tree when it is dumped.
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    Sprite3D* hero = Sprite3D::create("model/hero.c3b");
    hero->setForce2DQueue(true);
    scene->addChild(hero);
    ScrollView* scroll = ScrollView::create(Size(100, 50));
    scroll->setContentSize(Size(100, 500));
    scene->addChild(scroll);
    // The view is 40 high and the content 60, so the offset that shows the top is 40 - 60 = -20.
    // Both rows are then at least partly in view, hence two used cells and none free.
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
    // Lines are matched as substrings. Some are split where a part is left unchecked, such as the
    // number after rendertexture#.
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
        "Sprite3D z=0 pos=(0,0) size=(0,0) model=model/hero.c3b 2D queue (drawn as a cube: meshes are not read)",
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
    // A frame of no length lets the director switch scenes without moving the transition's clock.
    host.frame(0);
    const std::string after = host.inspector().treeText();
    EXPECT_EQ(after.substr(0, after.find('\n')),
              "TransitionFade z=0 pos=(0,0) size=(1280,720) duration=0.5 colour=(0,0,0)");
    sheet->release();
}

// The skeletal runtime, the particle kit, programs and custom draws, gradients, grids, 3D turns and the
// Android answers all show in the dump, and the scene goes without leaving anything behind.
TEST_F(HostSceneTest, EveryLaterAdditionShowsItsStateInTheDump) {
    auto* sheet = new plat::gfx::Texture2D();
    std::vector<uint8_t> pixels(8 * 8 * 4);
    sheet->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, 8, 8);
    sheet->setDebugName("sheet.png");
    umbtest::writeSkeleton(dir, "spine/hero", {{"idle", 1, {}}, {"action", 0.5f, {}}});
    dir.write("_particle/glow.psb", "duration 2\nemitters 1\n\n");

    auto* skeleton = plat::spine::SkeletonAnimation::createWithJsonFile("spine/hero.json", "spine/hero.atlas", 1);
    ASSERT_NE(skeleton, nullptr);
    skeleton->setAnimation(0, "action", false);
    skeleton->addAnimation(0, "idle", true, 0);
    scene->addChild(skeleton);
    auto* glow = plat::fork::EffectNode::create("_particle/glow.psb", 1);
    ASSERT_NE(glow, nullptr);
    glow->play();
    glow->setAutoRemove(false);
    scene->addChild(glow);
    LayerGradient* bar = LayerGradient::create(Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 0));
    bar->setStartOpacity(210);
    bar->setEndOpacity(160);
    scene->addChild(bar);
    NodeGrid* grid = NodeGrid::create();
    grid->setGrid(Grid3D::create(Size(16, 8)));
    scene->addChild(grid);
    Node* tipped = Node::create();
    // The z part is also the plain rotation, so the dump shows rotation=10 beside the full triple.
    tipped->setRotation3D(Vec3(30, 0, 10));
    tipped->setScaleZ(2);
    scene->addChild(tipped);
    GLProgram* wave = GLProgram::createWithByteArrays(
        ccPositionTextureColor_noMVP_vert, "uniform float u_time;\nvoid main() { gl_FragColor = vec4(u_time); }",
        "#define USE_WATER\n");
    ASSERT_NE(wave, nullptr);
    // The name under which the cache holds the program is the one the dump and the log print.
    GLProgramCache::getInstance()->addGLProgram(wave, "STW");
    auto* drawer = new CustomDrawer();
    drawer->init();
    drawer->autorelease();
    drawer->texture = sheet;
    drawer->setGLProgram(wave);
    drawer->setPosition(100, 50);
    scene->addChild(drawer);
    plat::fork::ParticleKit::getInstance()->reset();
    // Only this call moves the kit's clock: the log still says frames=1 and time=0.5 after the
    // host's two frames, and the effect stands at 0.5 of 2 seconds.
    plat::fork::ParticleKit::getInstance()->frame(0.5f);
    plat::android::Device::setModelName("LG-F460K");
    plat::android::AndroidLayer::getInstance()->viewVideo("com/corvatine/umbrafel/UmbrafelActivity", "ViewVideo",
                                                          "openning");
    host.frames(2, 1.0f / 30);

    const std::string tree = host.inspector().treeText();
    for (const char* line : {
             "SkeletonAnimation z=0 pos=(0,0) size=(0,0) skeleton=spine/hero.json track0=action@0.0667 then "
             "idle",
             "EffectNode z=0 pos=(0,0) size=(0,0) effect=_particle/glow.psb playing t=0.5/2",
             "LayerGradient z=0 pos=(0,0) size=(1280,720) gradient start=(0,0,0,210) end=(0,0,0,160) "
             "vector=(0,-1)",
             "NodeGrid z=0 pos=(0,0) size=(0,0) grid 16x8 bent=0",
             "Node z=0 pos=(0,0) size=(0,0) rotation=10 rotation3D=(30,0,10) scaleZ=2",
             "CustomDrawer z=0 pos=(100,50) size=(0,0) program=STW",
         })
        EXPECT_NE(tree.find(line), std::string::npos) << line << "\n" << tree;
    const auto draws = host.inspector().customDraws();
    // The whole list is compared. Two frames were run but one line and one quad are listed, so the
    // list holds a single frame's draws.
    EXPECT_EQ(draws, (std::vector<std::string>{
                         "(anonymous namespace)::CustomDrawer line (100,50)-(110,50) width=1 colour=(255,0,0,255)",
                         "(anonymous namespace)::CustomDrawer custom program=STW texture=sheet.png vertices=4 z=0 "
                         "u_time=0.25",
                     }));
    const auto programs = host.inspector().log("programs");
    // The line feed that ends the define is printed as a space, which the expected text keeps at
    // its end.
    EXPECT_NE(
        std::find(programs.begin(), programs.end(), "STW linked builds=1 uniforms=u_time defines=#define USE_WATER "),
        programs.end());
    const auto particles = host.inspector().log("particles");
    ASSERT_FALSE(particles.empty());
    EXPECT_EQ(particles[0], "resets=1 frames=1 time=0.5 camera=default effects=1");
    const auto android = host.inspector().log("android");
    ASSERT_GE(android.size(), 2u);
    // The first 21 characters end at free=; the amount after it is not compared.
    EXPECT_EQ(android[0].substr(0, 21), "device LG-F460K free=");
    EXPECT_EQ(android[1], "video playing openning");
    EXPECT_NE(host.inspector().dump().find("== custom draws\n(anonymous namespace)::CustomDrawer line"),
              std::string::npos);
    sheet->release();
}

// The JSON tree is JSON whatever the nodes hold: a label's quote, line feed, control byte and bytes
// that are not UTF-8, a position that is not a number.
TEST_F(HostSceneTest, TheJsonTreeIsJsonWhateverTheNodesHold) {
    // The control byte comes last because a hex escape takes in all hex digits that follow it.
    Label* label = Label::createWithSystemFont("say \"hi\"\n\x01", "sans", 12);
    label->setName("quoted");
    label->setPosition(0.1f, 2.5f);
    scene->addChild(label);
    Node* lost = Node::create();
    lost->setName("lost");
    lost->setPosition(std::nanf(""), INFINITY);
    scene->addChild(lost);
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8.
    Label* broken = Label::createWithSystemFont(std::string("ab\xff\xfe"), "sans", 12);
    broken->setName("broken");
    scene->addChild(broken);
    host.frame(0);

    // Parsing throws on malformed JSON, so this line is the main check.
    const nlohmann::json tree = nlohmann::json::parse(host.inspector().treeJson());
    std::map<std::string, nlohmann::json> byName;
    // A std::function, since the lambda calls itself by name. Nodes that share a name overwrite
    // each other in the map, so the three under test have distinct ones.
    const std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
        byName[node["name"].get<std::string>()] = node;
        for (const nlohmann::json& child : node["children"]) collect(child);
    };
    collect(tree);
    ASSERT_TRUE(byName.count("quoted") && byName.count("lost") && byName.count("broken"));
    EXPECT_EQ(byName["quoted"]["text"], "say \"hi\"\n\x01");
    // The float 0.1f has to be written in its short form: widened to double it would be about
    // 0.10000000149 and not equal 0.1.
    EXPECT_EQ(byName["quoted"]["x"], 0.1);
    EXPECT_EQ(byName["quoted"]["y"], 2.5);
    // JSON has no NaN or infinity, so null is expected for both.
    EXPECT_TRUE(byName["lost"]["x"].is_null());
    EXPECT_TRUE(byName["lost"]["y"].is_null());
    // What becomes of the invalid bytes is left open; only the readable start counts.
    EXPECT_EQ(byName["broken"]["text"].get<std::string>().substr(0, 2), "ab");
}
