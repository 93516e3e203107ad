/*
 * Builds effect nodes, particle systems, pictures and a popup, mostly through the control factory,
 * and checks what comes out and how it behaves over time. A test writes its input files first,
 * makes the node, puts it into the scene where needed and then steps frames of a chosen length, so
 * that positions and lifetimes can be worked out by hand. Nodes that remove themselves may be
 * freed with their last reference, so a test either retains such a node or looks at its parent
 * afterwards. Unusable input gives null from the factory, whereas a studio node still comes back
 * empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fork/fork_sdk.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/editor_loader.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite3d.h"
#include "platform/scene/sprite_batch_node.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/FrkISDK.h"
#include "support/SpriteFixtures.h"
#include "ui/BaseControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/StudioNode.h"
#include "ui_node_fixture.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::ParticleSystem;
using plat::scene::Sprite;

namespace {

// The finite duration lets the system come to an end, which matters for its automatic removal. The
// texture is named without a folder; the tests write it beside the particle file before loading.
const char* const kParticleFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>20</integer>
  <key>duration</key><real>0.5</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>textureFileName</key><string>stars.png</string>
</dict></plist>)";

} // namespace

using StudioNodeTest = UiNodeTest;

TEST_F(StudioNodeTest, TimelinePlaysFramesAtSixtyASecond) {
    dir.write("interface/effect/square.csb", "csb");
    CStudioNode* node = CStudioNode::Create(Ui("effect/square.csb"));
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(node->getChildren()[0], node->GetLoadedNode());
    // The loader's timeline outlives the frame that made the node.
    host.frame(0);

    struct Case {
        bool loop;
        float seconds;
        int end;
    };
    // Seconds become frames at 60 a second: 2 gives 120 and 0.5 gives 30, while 0 leaves a
    // timeline of no length. The same node is played three times, so the count of running actions
    // also shows that a new Play replaces the old one.
    for (const Case& c : {Case{true, 2.0f, 120}, Case{false, 0.5f, 30}, Case{true, 0, 0}}) {
        SCOPED_TRACE(c.seconds);
        node->Play(c.loop, c.seconds);
        plat::scene::ActionTimeline* timeline = node->GetTimeline();
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->getStartFrame(), 0);
        EXPECT_EQ(timeline->getEndFrame(), c.end);
        EXPECT_EQ(timeline->getDuration(), c.end);
        EXPECT_EQ(timeline->isLoop(), c.loop);
        EXPECT_EQ(timeline->getTarget(), node->GetLoadedNode());
        EXPECT_EQ(node->GetLoadedNode()->getNumberOfRunningActions(), 1u) << "played again, it runs once";
    }
    node->Play(true, 2.0f);
    host.frames(30, 1.0f / 60);
    EXPECT_EQ(node->GetTimeline()->getCurrentFrame(), 30);
    host.frames(100, 1.0f / 60);
    // The 30 and the 100 steps make 130. A lap takes 121 steps, as frames 0 and 120 both count, so
    // the timeline stands at 130 - 121 = 9.
    EXPECT_EQ(node->GetTimeline()->getCurrentFrame(), 9) << "looped past frame 120";

    CStudioNode* missing = CStudioNode::Create(Ui("effect/missing.csb"));
    ASSERT_NE(missing, nullptr) << "an empty studio node";
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    // Playing a node that loaded nothing has to be harmless: no action is started.
    missing->Play(true, 1);
    EXPECT_EQ(missing->getNumberOfRunningActions(), 0u);
}

using EffectNodeTest = UiNodeTest;

TEST_F(EffectNodeTest, EffectNodeByKind) {
    dir.write("interface/touch.bin", umbtest::BuildSprPack(umbtest::GridSprPack(2, 1, 32)));
    dir.write("interface/touch.csb", "csb");
    dir.write("interface/touch.psb", "psb");
    WriteImage("interface/stars.png", 8, 8);
    dir.write("interface/touch.plist", kParticleFile);
    WriteImage("interface/touch.png", 8, 8);
    struct Case {
        int kind;
        const char* file;
        const char* made; // the class made, or null
    };
    // The kind picks the builder, and within kind 3 the file's extension decides between the
    // particle kit and a particle system. A png of kind 3 gives null although the file exists, and
    // so do kinds 2 and 4 with files that other kinds accept.
    const Case cases[] = {
        {0, "touch.bin", "CAniSpritePack"},
        {1, "touch.csb", "CStudioNode"},
        {3, "touch.psb", "FRKParticleNode3D"},
        {3, "touch.plist", "ParticleSystemQuad"},
        {3, "touch.png", nullptr},
        {2, "touch.csb", nullptr},
        {4, "touch.bin", nullptr},
        {0, "missing.bin", nullptr},
        {3, "missing.psb", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.file);
        Node* effect = CFactoryControl::MakeEffectAnimation(c.kind, c.file, Vec2(12, 34), Vec2(0.5f, 0));
        ASSERT_EQ(effect != nullptr, c.made != nullptr);
        if (!effect) continue;
        // Searched for as a part of the name, so a longer class name that contains the expected
        // one passes as well.
        EXPECT_NE(effect->className().find(c.made), std::string::npos) << effect->className();
        EXPECT_EQ(effect->getPosition(), Vec2(12, 34));
        EXPECT_EQ(effect->getAnchorPoint(), Vec2(0.5f, 0));
    }
    auto* kit = static_cast<FRKParticleNode3D*>(CFactoryControl::MakeEffectAnimation(3, "touch.psb", Vec2(), Vec2()));
    EXPECT_EQ(kit->GetState(), FRKParticleNode3D::STATE_RUNNING);
    EXPECT_FALSE(kit->Is3dMode());
    EXPECT_EQ(kit->getCameraMask(), 1);
    // The factory was given the bare file name, so it is the one that adds the interface folder.
    EXPECT_EQ(kit->GetFile(), Ui("touch.psb"));
    auto* particles = static_cast<plat::scene::ParticleSystemQuad*>(
        CFactoryControl::MakeEffectAnimation(3, "touch.plist", Vec2(), Vec2()));
    EXPECT_TRUE(particles->isAutoRemoveOnFinish());
}

TEST_F(EffectNodeTest, AnimatedSpritesFromSpritePacks) {
    umbtest::SprPackSpec fx = umbtest::GridSprPack(3, 1, 64);
    // Only the first of the three frames is made smaller than 64 x 64, so a size of 20 x 12 can
    // come from no other frame.
    fx.frames[0].region.width = 20;
    fx.frames[0].region.height = 12;
    dir.write("sprite/fx.bin", umbtest::BuildSprPack(fx));

    Sprite* looping = CFactoryControl::MakeAnimateSprite(Root("sprite/fx.bin"), 0.1f, true, true);
    ASSERT_NE(looping, nullptr);
    EXPECT_EQ(looping->getContentSize(), Size(20, 12)) << "the first frame's size";
    scene->addChild(looping);

    Size first;
    // This variant also hands back the first frame's size through its fourth argument, before the
    // sprite is in a scene.
    Sprite* once = CFactoryControl::MakeAnimateSpriteEx(Root("sprite/fx.bin"), 0.1f, false, first, true);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(first, Size(20, 12));
    // The sprite's removal drops the scene's reference. Without this one, the later getParent
    // could read a freed node; the release further down balances it.
    once->retain(); // looked at after it has left the scene
    scene->addChild(once);
    // Three frames of 0.1 s last 0.3 s. After 0.2 s the sprite is still there, and after 0.5 s it
    // must be gone, while the looping one stays.
    host.frames(2, 0.1f);
    EXPECT_EQ(once->getParent(), scene);
    host.frames(3, 0.1f);
    EXPECT_EQ(once->getParent(), nullptr) << "played once, it removes itself";
    EXPECT_EQ(looping->getParent(), scene);
    EXPECT_EQ(looping->getNumberOfRunningActions(), 1u);
    once->release();

    EXPECT_EQ(CFactoryControl::MakeAnimateSprite(Root("sprite/missing.bin"), 0.1f, true, true), nullptr);
    EXPECT_TRUE(Logged("animated sprite: the sprite pack"));
    EXPECT_EQ(CFactoryControl::MakeAnimateSpriteEx(Root("sprite/missing.bin"), 0.1f, true, first, true), nullptr);
    // A pack that can be read but holds no frames is refused like a missing one, since there is no
    // first frame to build the sprite from.
    umbtest::SprPackSpec empty = umbtest::GridSprPack(1, 1, 16);
    empty.frames.clear();
    empty.sections.clear();
    dir.write("sprite/empty.bin", umbtest::BuildSprPack(empty));
    EXPECT_EQ(CFactoryControl::MakeAnimateSprite(Root("sprite/empty.bin"), 0.1f, true, true), nullptr);
}

TEST_F(EffectNodeTest, BatchNodesOverOneTexture) {
    WriteImage("interface/tiles.png", 64, 32);
    plat::scene::SpriteBatchNode* batch = CFactoryControl::MakeBatchNode(Ui("tiles.png"));
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 29);
    EXPECT_EQ(batch->getContentSize(), Size(64, 32));
    EXPECT_EQ(batch->getAnchorPoint(), Vec2(0, 0));
    // No addChild follows, because the factory attaches the child itself and gives it the batch's
    // own texture.
    Sprite* child = CFactoryControl::MakeBatchNodeChild(batch, Vec2(5, 6), Vec2(0, 1));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParent(), batch);
    EXPECT_EQ(child->getTexture(), batch->getTexture());
    EXPECT_EQ(child->getPosition(), Vec2(5, 6));
    EXPECT_EQ(CFactoryControl::MakeBatchNode(Ui("missing.png")), nullptr);
    EXPECT_EQ(CFactoryControl::MakeBatchNodeChild(nullptr, Vec2(), Vec2()), nullptr);
}

TEST_F(EffectNodeTest, StarTrailRunsRoundTheNode) {
    WriteImage("interface/particles/stars.png", 8, 8);
    Node* frame = Node::create();
    frame->setContentSize(Size(200, 100));
    scene->addChild(frame);
    // The arguments are the node to run round, the seconds for a lap, the number of stars, the
    // insets in x and y, and the drawing order. The factory adds the trail to the node itself.
    plat::scene::ParticleSystemQuad* trail = CFactoryControl::MakeAroundMovingPaticle(frame, 2.0f, 30, 10, 20, 5);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getParent(), frame);
    EXPECT_EQ(trail->getLocalZOrder(), 5);
    EXPECT_EQ(trail->getTotalParticles(), 30);
    EXPECT_EQ(trail->getPositionType(), ParticleSystem::PositionType::FREE) << "emitted stars stay behind";
    EXPECT_EQ(trail->getStartSize(), 18);
    EXPECT_EQ(trail->getLife(), 1);
    EXPECT_EQ(trail->getEndSpinVar(), 3);
    EXPECT_EQ(trail->getStartColor(), plat::core::Color4F(0.7f, 0.7f, 0.5f, 0.7f));
    ASSERT_NE(trail->getTexture(), nullptr);
    EXPECT_EQ(trail->getTexture()->getDebugName(), "interface/particles/stars.png");

    // The corners inside the insets a quarter lap apart, back at the start after a lap, and on again.
    const std::vector<Vec2> corners = {{190, 20}, {190, 80}, {10, 80}, {0, 0}, {190, 20}};
    // A lap of 2 s has four sides, so each frame of 0.5 s ends at a stop. On a node of 200 x 100
    // the insets 10 and 20 give x = 200 - 10 = 190 and y = 100 - 20 = 80 for the second stop. The
    // fifth step, at 2.5 s, repeats the first and shows that the movement goes on.
    for (const Vec2& corner : corners) {
        host.frame(0.5f);
        EXPECT_NEAR(trail->getPositionX(), corner.x, 1e-2);
        EXPECT_NEAR(trail->getPositionY(), corner.y, 1e-2);
    }
    EXPECT_EQ(CFactoryControl::MakeAroundMovingPaticle(nullptr, 1, 1, 0, 0, 0), nullptr);
}

TEST_F(EffectNodeTest, StarBurstRemovesItselfAndHoldsNoExtraReference) {
    WriteImage("interface/particles/stars.png", 8, 8);
    Node* parent = Node::create();
    scene->addChild(parent);
    plat::scene::ParticleSystemQuad* burst = CFactoryControl::MakeExplosionPaticle(parent);
    ASSERT_NE(burst, nullptr);
    // A frame of no length lets references that last only until the frame's end go, without ageing
    // the stars. The count is read after it.
    host.frame(0);
    EXPECT_EQ(burst->getReferenceCount(), 1u) << "only the parent holds it";
    EXPECT_EQ(burst->getPosition(), Vec2(40, 40));
    EXPECT_EQ(burst->getLife(), 0.3f);
    EXPECT_EQ(burst->getScale(), 0.7f);
    EXPECT_EQ(burst->getGlobalZOrder(), 100);
    EXPECT_TRUE(burst->isBlendAdditive());
    EXPECT_EQ(burst->getEndColor(), plat::core::Color4F(1, 1, 1, 0));
    // Two seconds in all, well beyond the stars' life of 0.3 s. The check then asks the parent, as
    // the burst itself may already be freed.
    host.frames(20, 0.1f);
    EXPECT_EQ(parent->getChildrenCount(), 0u) << "gone once its stars have burnt out";
    EXPECT_EQ(CFactoryControl::MakeExplosionPaticle(nullptr), nullptr);
}

TEST_F(EffectNodeTest, ParticleFilesAndParticleKitEffects) {
    WriteImage("interface/stars.png", 8, 8);
    dir.write("interface/rain.plist", kParticleFile);
    plat::scene::ParticleSystemQuad* rain = CFactoryControl::MakeParticle(Ui("rain.plist"), Vec2(7, 8), 2);
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->getPosition(), Vec2(7, 8));
    EXPECT_EQ(rain->getScale(), 2);
    EXPECT_TRUE(rain->isAutoRemoveOnFinish());
    EXPECT_EQ(CFactoryControl::MakeParticle(Ui("missing.plist"), Vec2(), 1), nullptr);

    dir.write("interface/fire.psb", "psb");
    FRKParticleNode3D* fire = CFactoryControl::MakeForkParticle(Ui("fire.psb"), 0.5f);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getScale(), 0.5f);
    EXPECT_EQ(fire->getPosition3D(), plat::scene::Vec3(0, 0, 0));
    // The effect runs without a call to Start, and in 2D mode, as soon as the factory returns it.
    EXPECT_NE(fire->describe().find("running 2d"), std::string::npos) << fire->describe();
    EXPECT_EQ(CFactoryControl::MakeForkParticle(Ui("missing.psb"), 1), nullptr);
    EXPECT_TRUE(Logged("particle effect"));
}

TEST_F(EffectNodeTest, ModelDrawnIntoATextureOfTheScreen) {
    // Set before the picture is made, because both its size and its place follow from it: 1280 x
    // 720, centred at half of each, (640, 360).
    g_uiResolution.SetResolution(1280, 720, true);
    dir.write("model/pet.c3b", "c3b");
    // The point passed in is not the picture's position, which is checked below to be the middle
    // of the screen.
    plat::scene::RenderTexture* picture = CFactoryControl::Make3dObject("model/pet.c3b", Vec2(30, 40));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture()->getContentSize(), Size(1280, 720)) << "the UI resolution";
    ASSERT_EQ(picture->capture().size(), 1u) << "the model's stand-in mesh";
    EXPECT_EQ(picture->capture()[0].kind, plat::scene::DrawCommand::Kind::Mesh);
    EXPECT_EQ(picture->getPosition(), Vec2(640, 360));
    EXPECT_EQ(picture->getDepthStencilFormat(), plat::scene::RenderTexture::kDepth24Stencil8);
    // The target is cleared to a fully transparent colour, so the area around the model stays
    // see-through, and to depth 1, the far end, so nothing drawn earlier can hide the model.
    EXPECT_TRUE(picture->isCaptureCleared());
    EXPECT_EQ(picture->getCapturedClearColor(), plat::core::Color4F(0, 0, 0, 0));
    EXPECT_EQ(picture->getCapturedClearDepth(), 1);
    EXPECT_EQ(CFactoryControl::Make3dObject("model/missing.c3b", Vec2()), nullptr);
}

TEST_F(EffectNodeTest, PictureFromTheDownloadCache) {
    WriteImage("download_image/banner.png", 50, 25);
    std::vector<Sprite*> shown;
    auto record = [&shown](RUNetPicDownLoadNode*, Sprite* sprite) { shown.push_back(sprite); };
    Node* holder =
        CFactoryControl::MakeImageUrl("http://127.0.0.1:1/banner.png", false, true, "banner.png", record, 0, 0);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* download = dynamic_cast<RUNetPicDownLoadNode*>(holder->getChildren()[0]);
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->getPosition(), Vec2(0, 0));
    // The callback has run by the time the factory returns: no frame passes between the call and
    // this check when the picture is already in the cache folder.
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(shown[0], nullptr);
    EXPECT_EQ(shown[0]->getContentSize(), Size(50, 25));

    // The cache file name comes from outside: only a plain file name is taken.
    for (const char* name : {"../banner.png", "a/b.png", "..", ""}) {
        SCOPED_TRACE(name);
        shown.clear();
        CFactoryControl::MakeImageUrl("http://127.0.0.1:1/x.png", false, true, name, record, 0, 0);
        // A refused name still brings exactly one callback, with a null sprite, so the caller
        // learns that no picture will come. The list is cleared for each name to make that count
        // exact.
        EXPECT_EQ(shown, std::vector<Sprite*>{nullptr});
    }
}

namespace {

// The patch screen's stand-in: keeps the tags its buttons send.
class CommandOwner : public CBaseControl {
public:
    std::vector<int> tags;
    // Tags are kept in the order of the presses, which lets a test tell the buttons apart and
    // check the sequence too.
    void OnButtonClick(plat::core::Ref*, int tag) override { tags.push_back(tag); }
};

} // namespace

// Sets up the popup's images, a fixed resolution and an owner that records button tags. The
// resolution has to be set before a popup is made, since the tests expect exact positions on a
// 1280 x 720 screen.
class AssetPopupTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        g_uiResolution.SetResolution(1280, 720, true);
        WriteImage("updater/butt_wifi_alarm_confirm_00.png", 100, 40);
        WriteImage("updater/butt_wifi_alarm_confirm_01.png", 100, 40);
        WriteImage("updater/ui_wifi_not_connect_alarm.png", 400, 200);
        // The new object starts with one reference and the scene adds its own. After the release
        // the scene alone holds the owner, so the pointer is good only while it stays there.
        owner = new CommandOwner();
        owner->init();
        scene->addChild(owner);
        owner->release();
    }
    // Gathers the items of the menus directly under the popup, in child order, so index 0 is the
    // button of the first tag. Hidden buttons are included. The cast relies on a menu holding
    // nothing but menu items.
    std::vector<plat::scene::MenuItem*> Buttons(plat::scene::Layer* popup) {
        std::vector<plat::scene::MenuItem*> items;
        for (Node* child : popup->getChildren())
            if (auto* menu = dynamic_cast<plat::scene::Menu*>(child))
                for (Node* item : menu->getChildren()) items.push_back(static_cast<plat::scene::MenuItem*>(item));
        return items;
    }
    CommandOwner* owner = nullptr;
};

TEST_F(AssetPopupTest, TwoButtonsSideBySideSendTheirTags) {
    plat::scene::Layer* popup = CFactoryControl::MakeAssetPopup(owner, "No connection", 102, 100, "Retry", "Quit");
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    // The test adds the popup without giving an order, so 900 is set by the factory.
    EXPECT_EQ(popup->getLocalZOrder(), 900);
    std::vector<plat::scene::MenuItem*> buttons = Buttons(popup);
    ASSERT_EQ(buttons.size(), 2u);
    // Positions are lower left corners. The first button spans 520 to 620, which leaves a gap of
    // 32 before the second at 652. A tap aims at the middle, 50 to the right and 20 up, and its y
    // counts from the top of the screen: 720 - 310 = 410.
    EXPECT_EQ(buttons[0]->getPosition(), Vec2(520, 290));
    EXPECT_EQ(buttons[1]->getPosition(), Vec2(652, 290));
    EXPECT_EQ(buttons[0]->getTag(), 102);
    EXPECT_TRUE(buttons[1]->isVisible());
    // The texts can be inspected only once a frame has drawn them.
    host.frame(0);
    const std::vector<std::string> texts = host.inspector().visibleTexts();
    for (const char* text : {"No connection", "Retry", "Quit"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;

    // The player taps the second button, then the first.
    host.tap(652 + 50, 720 - (290 + 20));
    host.tap(520 + 50, 720 - (290 + 20));
    // The second button was tapped first, so its tag 100 leads.
    EXPECT_EQ(owner->tags, (std::vector<int>{100, 102}));
}

TEST_F(AssetPopupTest, OneTagGivesOneCentredButton) {
    // A second tag of 0 asks for a single button. The second one is still created, but it is
    // hidden.
    plat::scene::Layer* popup = CFactoryControl::MakeAssetPopup(owner, "Patch failed", 102, 0, "OK", "");
    scene->addChild(popup);
    std::vector<plat::scene::MenuItem*> buttons = Buttons(popup);
    ASSERT_EQ(buttons.size(), 2u);
    // Half the button's width left of the middle: 640 - 50 = 590, so the tap at x 640 hits its
    // centre.
    EXPECT_EQ(buttons[0]->getPosition(), Vec2(590, 290));
    EXPECT_FALSE(buttons[1]->isVisible());
    host.frame(0);
    host.tap(640, 720 - 310);
    EXPECT_EQ(owner->tags, std::vector<int>{102});

    // A popup without an owner ignores its presses.
    plat::scene::Layer* bare = CFactoryControl::MakeAssetPopup(nullptr, "x", 1, 2, "a", "b");
    ASSERT_NE(bare, nullptr);
    // Pressed directly, without a scene or a tap. The check is simply that nothing fails when
    // there is no owner to tell.
    Buttons(bare)[0]->activate();
}

// The kit's effects play through the game's binding: the kit's frame simulates them, a visible node
// counts its effect's life down and, once nothing of it is left, goes unless told to stay; Stop only
// hides a node, which then neither counts down nor ends.
TEST_F(EffectNodeTest, KitEffectsPlayForTheirLifeAndRemoveThemselvesUnlessToldNot) {
    // The duration of 0.5 and the particle life of 0.2 add up to 0.7, because a particle born at
    // the very end still lives out its time.
    dir.write("interface/_particle/hit.psb", "duration 0.5\n\nemitter spark\nrate 20\nlife 0.2\n");
    FRKParticleNode3D* hit = CFactoryControl::MakeForkParticle(Ui("_particle/hit.psb"), 1);
    FRKParticleNode3D* title = CFactoryControl::MakeForkParticle(Ui("_particle/hit.psb"), 1);
    FRKParticleNode3D* hidden = CFactoryControl::MakeForkParticle(Ui("_particle/hit.psb"), 1);
    ASSERT_TRUE(hit && title && hidden);
    // The three nodes play the same file and differ only here: one may remove itself, one must
    // stay, and one is hidden before it starts to age.
    title->SetAutoRemove(false);
    hidden->Stop();
    scene->addChild(hit);
    scene->addChild(title);
    scene->addChild(hidden);
    EXPECT_FLOAT_EQ(hit->GetRemainingLife(), 0.7f) << "the duration and the longest particle life";
    for (int i = 0; i < 8; ++i) {
        // The kit steps first, so that the node's own update in the host's frame sees the current
        // state of its particles. Eight steps of 0.1 s make 0.8 s, just past the life of 0.7.
        FrkISDK::GetInstance()->Frame(0.1f);
        host.frame(0.1f);
    }
    // From here on the removed effect is not touched again, since the scene held it and it may be
    // freed.
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "the ended effect removed itself";
    EXPECT_EQ(title->getParent(), scene);
    EXPECT_TRUE(title->isVisible()) << "no end callback: not hidden";
    EXPECT_EQ(hidden->getParent(), scene);
    EXPECT_FLOAT_EQ(hidden->GetRemainingLife(), 0.7f) << "a hidden node does not age";
    // Start on an ended effect gives it its full life again and sets the kit's clock back to 0,
    // rather than going on from where it stopped.
    title->Start();
    EXPECT_FLOAT_EQ(title->GetRemainingLife(), 0.7f);
    EXPECT_EQ(title->GetEffect()->GetHandle()->time, 0) << "started from the beginning";
}
