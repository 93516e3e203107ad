/*
 * Checks the draw commands themselves: the corners and texture coordinates of sprites, the
 * transform kept between frames, the filter by camera mask, and how a command stores its rarer
 * parts and its text. The scene tests change nodes, run a frame and read the renderer's list; the
 * last two tests work on commands or a renderer directly, without a scene. Storage is used again
 * from one frame to the next, so several checks make sure that nothing held before shows up later.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/camera.h"
#include "platform/scene/layer.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "scene_fixture.h"

using namespace plat::scene;

namespace {

// Both arrays run counter-clockwise from the bottom left, in the order of the names below, and
// have to match the command's own corner order. Positions get a small tolerance since they come
// out of a transform.
void expectQuad(const DrawCommand& c, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv) {
    const char* names[4] = {"BL", "BR", "TR", "TL"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NEAR(c.corners[i].x, corners[i].x, 1e-4);
        EXPECT_NEAR(c.corners[i].y, corners[i].y, 1e-4);
        EXPECT_FLOAT_EQ(c.uv[i].x, uv[i].x);
        EXPECT_FLOAT_EQ(c.uv[i].y, uv[i].y);
    }
}

} // namespace

TEST_F(SceneTest, TurnedSkewedAndFlippedSpritesRecordTheirCornersAndTextureCoordinates) {
    auto* sheet = blankTexture(64, 64, "sheet.png");
    // The rect gives the picture's size as it is shown, not as it is stored: a turned picture of 8
    // x 16 takes up 16 x 8 in the sheet.
    struct Case {
        const char* name{};
        Rect rect;
        bool rotatedInSheet{};
        float rotation{}, skewX{}, scaleX{};
        bool flipX{}, flipY{};
        std::array<Vec2, 4> corners; // BL, BR, TR, TL
        std::array<Vec2, 4> uv;
    };
    // Coordinates are divided by the sheet's 64: 16 / 64 = 0.25 and 8 / 64 = 0.125. v runs down
    // the picture, so an unflipped bottom edge has the larger v. In the skewed case the top edge
    // shifts by its height of 8, doubled by the scale to 16, so the top left corner goes from x =
    // 10 to 26 and the top right one from 42 to 58.
    const Case cases[] = {
        {"plain",
         Rect(0, 0, 16, 8),
         false,
         0,
         0,
         1,
         false,
         false,
         {Vec2(10, 20), Vec2(26, 20), Vec2(26, 28), Vec2(10, 28)},
         {Vec2(0, 0.125f), Vec2(0.25f, 0.125f), Vec2(0.25f, 0), Vec2(0, 0)}},
        // An 8 x 16 picture stored turned in a 16 x 8 region at (16, 8); the node turned a quarter
        // clockwise: its x axis points down the screen, its y axis to the right.
        {"turned frame, turned node, flipped across",
         Rect(16, 8, 8, 16),
         true,
         90,
         0,
         1,
         true,
         false,
         {Vec2(10, 20), Vec2(10, 12), Vec2(26, 12), Vec2(26, 20)},
         {Vec2(0.25f, 0.25f), Vec2(0.25f, 0.125f), Vec2(0.5f, 0.125f), Vec2(0.5f, 0.25f)}},
        // Skew x 45 leans the y axis over by its height, before the double width.
        {"skewed, stretched, flipped upside down",
         Rect(0, 0, 16, 8),
         false,
         0,
         45,
         2,
         false,
         true,
         {Vec2(10, 20), Vec2(42, 20), Vec2(58, 28), Vec2(26, 28)},
         {Vec2(0, 0), Vec2(0.25f, 0), Vec2(0.25f, 0.125f), Vec2(0, 0.125f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(sheet, c.rect, c.rotatedInSheet);
        // With the anchor at the lower left, the position (10, 20) is the bottom left corner in
        // all three cases, whatever the turn or scale.
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(Vec2(10, 20));
        sprite->setRotation(c.rotation);
        sprite->setSkewX(c.skewX);
        sprite->setScaleX(c.scaleX);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setBlendFunc(BlendFunc::ADDITIVE);
        scene->addChild(sprite);
        frame(0);
        const auto& list = Director::getInstance()->getRenderer()->drawList();
        ASSERT_EQ(list.size(), 1u);
        const DrawCommand& d = list[0];
        expectQuad(d, c.corners, c.uv);
        EXPECT_EQ(d.texture, sheet);
        // The rect and the turned and flip flags are recorded as they were given, next to the
        // corners and coordinates that already have them worked in.
        EXPECT_EQ(d.textureRect, c.rect);
        EXPECT_EQ(d.rotated, c.rotatedInSheet);
        EXPECT_EQ(d.flipX, c.flipX);
        EXPECT_EQ(d.flipY, c.flipY);
        EXPECT_EQ(d.blend, BlendFunc::ADDITIVE);
        EXPECT_FALSE(d.scissor);
        EXPECT_EQ(d.target, nullptr);
        // Takes the sprite out again so that the next case finds exactly one command in the list.
        sprite->removeFromParent();
    }
}

TEST_F(SceneTest, EveryGeometryChangeReachesTheNextFrameThroughTheKeptTransform) {
    auto* sheet = blankTexture(16, 16, "dot.png");
    Node* parent = Node::create();
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(sheet);
    parent->addChild(sprite);
    // The changes add up: each one is applied on top of those before it, so their order matters.
    // Ignoring the anchor, for one, moves the sprite only because the anchor was set to (0, 1)
    // earlier. The last two touch the parent alone and still have to reach the child.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"position", [&] { sprite->setPosition(Vec2(30, 40)); }},
        {"anchor", [&] { sprite->setAnchorPoint(Vec2(0, 1)); }},
        {"scale", [&] { sprite->setScale(2); }},
        {"scale y", [&] { sprite->setScaleY(3); }},
        {"rotation", [&] { sprite->setRotation(30); }},
        {"rotation skew x", [&] { sprite->setRotationSkewX(60); }},
        {"rotation skew y", [&] { sprite->setRotationSkewY(10); }},
        {"skew x", [&] { sprite->setSkewX(20); }},
        {"skew y", [&] { sprite->setSkewY(-20); }},
        {"content size", [&] { sprite->setContentSize(Size(8, 4)); }},
        {"ignore anchor", [&] { sprite->setIgnoreAnchorPointForPosition(true); }},
        {"texture rect", [&] { sprite->setTextureRect(Rect(0, 0, 4, 4)); }},
        {"parent moves", [&] { parent->setPosition(Vec2(5, 5)); }},
        {"parent turns", [&] { parent->setRotation(45); }},
    };
    // A first frame is needed before any change, both to have corners to compare with and to have
    // a transform that could go stale.
    frame(0);
    std::array<Vec2, 4> before;
    auto corners = [] {
        // at() throws on an empty list instead of reading past it. The corners are copied out
        // because the next frame records over the command.
        const auto& c = Director::getInstance()->getRenderer()->drawList().at(0);
        return std::array<Vec2, 4>{c.corners[0], c.corners[1], c.corners[2], c.corners[3]};
    };
    before = corners();
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        frame(0);
        std::array<Vec2, 4> after = corners();
        // A transform kept although it was out of date would leave the corners exactly as they
        // were in the frame before.
        EXPECT_NE(after, before);
        // The kept transform is what the node reports too.
        AffineTransform world = sprite->getNodeToWorldTransform();
        // The node's own origin is the picture's bottom left corner, so both ways to the world
        // position have to agree on that point.
        Vec2 origin = world.apply(Vec2(0, 0));
        EXPECT_NEAR(after[DrawCommand::BL].x, origin.x, 1e-3);
        EXPECT_NEAR(after[DrawCommand::BL].y, origin.y, 1e-3);
        // The comparison is with the step just before and not with the start, so one change cannot
        // hide behind an earlier one.
        before = after;
    }
}

TEST_F(SceneTest, OnlyNodesInTheDefaultCamerasMaskDraw) {
    auto* dot = blankTexture(4, 4, "dot.png");
    Sprite* parent = Sprite::createWithTexture(dot);
    parent->setName("parent");
    Sprite* child = Sprite::createWithTexture(dot);
    child->setName("child");
    parent->addChild(child);
    scene->addChild(parent);
    // With false the mask stays on this node: the child keeps its own and is still drawn.
    parent->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1), false);
    frame(0);
    EXPECT_EQ(drawnNames(), std::vector<std::string>{"child"}) << "a node outside the mask still visits its children";
    // Without the second argument the mask goes down to the children as well. No camera in the
    // scene has the USER1 flag, so nothing is drawn.
    parent->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    frame(0);
    EXPECT_TRUE(drawnNames().empty());
    EXPECT_EQ(child->getCameraMask(), 2);
    // 1 | 2 gives 3, and one shared bit is enough for the default camera to draw both nodes again.
    parent->setCameraMask(static_cast<unsigned short>(CameraFlag::DEFAULT) | 2);
    frame(0);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"parent", "child"}));
    EXPECT_EQ(Camera::getVisitingCamera(), Camera::getDefaultCamera());
    EXPECT_EQ(Camera::getDefaultCamera()->getCameraFlag(), CameraFlag::DEFAULT);
}

// A picture's command carries nothing of the rarer parts; a gradient's carries its corner colours, and
// a copy of a command owns copies of them.
TEST_F(SceneTest, OnlyCommandsThatNeedTheRarerPartsCarryThemAndCopiesKeepTheirOwn) {
    auto* dot = blankTexture(4, 4, "dot.png");
    Sprite* picture = Sprite::createWithTexture(dot);
    scene->addChild(picture);
    LayerGradient* gradient = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    gradient->setContentSize(Size(8, 8));
    scene->addChild(gradient);
    frame(0);
    const auto& list = Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 2u);
    // Asked before the reads and again after them: reading the extras of a command without any
    // yields the defaults and must not create a set for it.
    EXPECT_FALSE(list[0].hasExtras());
    EXPECT_TRUE(list[0].extras().program.empty());
    EXPECT_FALSE(list[0].extras().cornerColors);
    EXPECT_EQ(list[0].extras().alphaThreshold, 1);
    EXPECT_FALSE(list[0].hasExtras()) << "reading the defaults makes nothing";
    ASSERT_TRUE(list[1].hasExtras());
    EXPECT_TRUE(list[1].extras().cornerColors);

    // The copy is changed in two places, a corner colour and the program key; the original in the
    // list must show neither.
    DrawCommand copy = list[1];
    copy.editExtras().colors[DrawCommand::BL] = Color4B(1, 2, 3, 4);
    copy.editExtras().program = "own";
    EXPECT_NE(list[1].extras().colors[DrawCommand::BL], Color4B(1, 2, 3, 4));
    EXPECT_TRUE(list[1].extras().program.empty());
    DrawCommand assigned;
    // Assigned over a command that has no extras yet, so the assignment has to create them.
    assigned = copy;
    EXPECT_EQ(assigned.extras().program, "own");
    // The other way round: the target holds extras and the source has none, so the old ones must
    // go rather than stay behind.
    assigned = list[0];
    EXPECT_FALSE(assigned.hasExtras());
    // After a move the extras have to arrive complete, with both the key and the colour set on the
    // copy.
    DrawCommand moved = std::move(copy);
    EXPECT_EQ(moved.extras().program, "own");
    EXPECT_EQ(moved.extras().colors[DrawCommand::BL], Color4B(1, 2, 3, 4));
}

// Extras let go and taken back by the next command start from the defaults, whatever the last one
// held: nothing of one frame's draw shows in the next.
TEST_F(SceneTest, ExtrasTakenBackHoldTheDefaultsAgain) {
    const DrawExtras none;
    // The first round starts the cycle; the later ones can get back extras that were filled in the
    // round before and let go when the vector went out of scope.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<DrawCommand> commands(8);
        for (DrawCommand& c : commands) {
            DrawExtras& extras = c.editExtras();
            // Checked before anything is written, so a value found here that is not a default must
            // have been left by an earlier command.
            EXPECT_EQ(extras.program, none.program);
            EXPECT_TRUE(extras.uniforms.empty());
            EXPECT_FALSE(extras.cornerColors);
            for (const Color4B& color : extras.colors) EXPECT_EQ(color, Color4B());
            EXPECT_EQ(extras.custom, nullptr);
            EXPECT_EQ(extras.mesh, nullptr);
            EXPECT_TRUE(extras.points.empty());
            EXPECT_EQ(extras.alphaThreshold, none.alphaThreshold);
            EXPECT_EQ(extras.inverted, none.inverted);
            extras.program = "a program key long enough to leave the string's own room";
            UniformValue value;
            value.name = "u_aUniformNameOfSomeLength";
            // Set as a draw sets them, over what the extras held before (more values than last
            // time, then fewer): the values are the new ones alone.
            std::vector<UniformValue> values(static_cast<size_t>(2 + round % 2), value);
            for (size_t k = 0; k < values.size(); ++k) values[k].location = static_cast<int>(k);
            extras.setUniforms(values);
            extras.setUniforms(std::vector<UniformValue>(values.begin(), values.end() - 1));
            ASSERT_EQ(extras.uniforms.size(), values.size() - 1);
            for (size_t k = 0; k < extras.uniforms.size(); ++k) {
                EXPECT_EQ(extras.uniforms[k].name, value.name);
                // The location numbers the values by place, so leftovers, doubled entries or a
                // wrong order would show even though the names are all the same.
                EXPECT_EQ(extras.uniforms[k].location, static_cast<int>(k));
            }
            extras.cornerColors = true;
            extras.colors[DrawCommand::TR] = Color4B(9, 8, 7, 6);
            // Serves only as an address that is not null; the test never follows it.
            extras.custom = reinterpret_cast<const CustomCommand*>(&none);
            // Like the other fields below it is set to something other than its default, so that
            // the next round can notice if it was left over.
            extras.mesh = std::make_shared<MeshDraw>();
            extras.points.assign(6, Vec2(1, 2));
            extras.alphaThreshold = 0.25f;
            extras.inverted = true;
        }
        // A copy holds its own: changing it leaves the original as it was.
        DrawCommand copy = commands[0];
        copy.editExtras().points.clear();
        EXPECT_EQ(commands[0].extras().points.size(), 6u);
    }
}

// A label's text goes into the room of a text the frame before held: whatever the lengths and their
// order from frame to frame, each command holds its own text whole.
TEST(RendererTexts, EachCommandHoldsItsOwnTextWhateverTheLastFrameHeld) {
    // The lengths of 20, 40 and 64 give texts that replace both shorter and longer ones.
    const std::string a(20, 'a'), b(40, 'b'), c(64, 'c');
    // The second place, for example, holds 40 characters, then 64, then 64 again, then is not
    // used, and then takes 300. The number of commands changes too, from five down to one and back
    // to five.
    const std::vector<std::vector<std::string>> frames = {
        {"short", b, a}, {a, c, b, ""}, {c, c, "tiny", a, b}, {b}, {a, std::string(300, 'd'), a, b, c},
    };
    Renderer renderer;
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        // Ends the frame before; the texts it held are what the next commands may build on.
        renderer.clear();
        for (const std::string& text : frames[f]) renderer.setText(renderer.newCommand(nullptr), text);
        // Asserted first, as the loop below indexes the list by the expected count.
        ASSERT_EQ(renderer.drawList().size(), frames[f].size());
        // Compared after all texts are set, so a later text that overwrote an earlier command's
        // would be noticed.
        for (size_t i = 0; i < frames[f].size(); ++i) EXPECT_EQ(renderer.drawList()[i].text, frames[f][i]) << i;
    }
}
