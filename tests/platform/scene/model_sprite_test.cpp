// 3D sprites over the stand-in's model format: the reader on bytes laid out by hand, and a sprite's
// meshes by index, attach points, boxes and draws.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/director.h"
#include "platform/scene/model_format.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite3d.h"
#include "scene_fixture.h"
#include "support/ModelFileWriter.h"

using namespace plat::scene;

namespace {

// Gives one length byte and then the characters, with no terminator: "top" becomes 3, 't', 'o',
// 'p', and an empty string a single zero byte. The length has to fit that byte, so this suits
// short names only.
std::string Text(const std::string& t) {
    return std::string(1, static_cast<char>(t.size())) + t;
}
// Puts the low byte first: 3 gives 03 00 and 257 gives 01 01. The braces build the string from two
// separate chars, so a zero byte is kept instead of ending the text.
std::string U16(int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
// Copies the float's bit pattern as it lies in memory, so the byte order is the machine's own and
// values such as infinity pass through unchanged.
std::string F32(float v) {
    std::string out(4, '\0');
    std::memcpy(out.data(), &v, 4);
    return out;
}

TEST(StandInModel, ReadsItsListsFromBytesLaidOutByHandAndRefusesWhatDoesNotRead) {
    const std::string magic = "UMBMESH1";
    // The smallest model: three empty lists.
    auto empty = ModelData::parse(magic + U16(0) + U16(0) + U16(0));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->meshes.empty());
    // A mesh is its name, its texture, one visible byte, then the box as min x, y, z and max x, y,
    // z. The visible byte can be appended as a literal only because it is not zero: "\x00" would
    // append nothing.
    const std::string mesh =
        Text("card") + Text("card.png") + "\x01" + F32(-8) + F32(-12) + F32(-1) + F32(8) + F32(12) + F32(1);
    // Two keys of mesh 0: it rises by 4 over the animation's 1.5 s.
    const std::string keys =
        U16(2) + U16(0) + F32(0) + F32(0) + F32(0) + F32(0) + U16(0) + F32(1.5f) + F32(0) + F32(4) + F32(0);
    // The lists follow one another as meshes, attach points and animations, each behind its own
    // 16-bit count. "rest" ends with a key count of 0, so the text after it belongs to no list,
    // and the model must still be read.
    const std::string full = magic + U16(1) + mesh + U16(1) + Text("top") + F32(0) + F32(12) + F32(0) + U16(2) +
                             Text("open") + F32(1.5f) + keys + Text("rest") + F32(1) + U16(0) +
                             "char and the game's block after it";
    auto model = ModelData::parse(full);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->meshes.size(), 1u);
    EXPECT_EQ(model->meshes[0].texture, "card.png");
    EXPECT_TRUE(model->meshes[0].visible);
    EXPECT_EQ(model->meshes[0].box.max, Vec3(8, 12, 1));
    ASSERT_NE(model->findAttach("top"), nullptr);
    EXPECT_EQ(model->findAttach("top")->position, Vec3(0, 12, 0));
    ASSERT_NE(model->findAnimation("open"), nullptr);
    const ModelAnimation& open = *model->findAnimation("open");
    EXPECT_EQ(open.duration, 1.5f);
    ASSERT_EQ(open.keys.size(), 2u);
    EXPECT_EQ(open.keys[1].offset, Vec3(0, 4, 0));
    Vec3 offset;
    // Times outside the keys hold the nearest key's offset: -1 gives the first key's 0 and 9 the
    // last key's 4. Between keys the offset is linear, so 0.75 of 1.5 s is halfway and gives 2.
    const struct {
        float time;
        float y;
    } along[] = {{-1, 0}, {0, 0}, {0.75f, 2}, {1.5f, 4}, {9, 4}};
    for (const auto& c : along) {
        ASSERT_TRUE(open.offsetAt(0, c.time, offset));
        EXPECT_FLOAT_EQ(offset.y, c.y) << "at " << c.time << " s";
    }
    EXPECT_FALSE(open.offsetAt(1, 0.5f, offset)) << "no keys for mesh 1";
    ASSERT_NE(model->findAnimation("rest"), nullptr);
    EXPECT_TRUE(model->findAnimation("rest")->keys.empty()) << "an animation of no keys";

    const float inf = std::numeric_limits<float>::infinity();
    // Each entry is well formed up to the fault its message names, so the expected text also pins
    // where the reader stops. A count of 257 with nothing behind it must report the limit, not a
    // cut, so the count is judged before its items are read. The key at time 1 in a 1 s animation
    // is refused for its offset alone: a key right at the end is still inside.
    const struct {
        std::string bytes;
        const char* error;
    } bad[] = {
        {"c3b", "not a model of the stand-in's format"},
        {magic, "cut short before the meshes"},
        {magic + U16(257), "more meshes than 256"},
        {magic + U16(1) + Text("card"), "mesh 0 is cut short or not finite"},
        {magic + U16(1) + Text("a") + Text("") + "\x02" + F32(0) + F32(0) + F32(0) + F32(1) + F32(1) + F32(1),
         "mesh 0: visible is neither 0 nor 1"},
        {magic + U16(1) + Text("a") + Text("") + "\x01" + F32(2) + F32(0) + F32(0) + F32(1) + F32(1) + F32(1),
         "mesh 0: its box's min is above its max"},
        {magic + U16(1) + Text("a") + Text("") + "\x01" + F32(inf) + F32(0) + F32(0) + F32(1) + F32(1) + F32(1),
         "mesh 0 is cut short or not finite"},
        {magic + U16(2) + mesh + mesh, "mesh card is named twice"},
        {magic + U16(0) + U16(1) + Text("top") + F32(0), "attach point 0 is cut short or not finite"},
        {magic + U16(0) + U16(0), "cut short before the animations"},
        {magic + U16(0) + U16(0) + U16(1) + Text("open") + F32(0),
         "animation open: its duration is not above 0 and at most 3600 s"},
        {magic + U16(0) + U16(0) + U16(1) + Text("open") + F32(1), "cut short before the keys of animation open"},
        {magic + U16(0) + U16(0) + U16(1) + Text("open") + F32(1) + U16(257), "more keys of animation open than 256"},
        {magic + U16(0) + U16(0) + U16(1) + Text("open") + F32(1) + U16(1) + U16(0) + F32(0),
         "animation open: key 0 is cut short or not finite"},
        {magic + U16(0) + U16(0) + U16(1) + Text("open") + F32(1) + U16(1) + U16(0) + F32(2) + F32(0) + F32(0) + F32(0),
         "animation open: key 0 is outside it"},
        {magic + U16(0) + U16(0) + U16(1) + Text("open") + F32(1) + U16(1) + U16(0) + F32(1) + F32(0) + F32(-2e6f) +
             F32(0),
         "animation open: key 0 moves its mesh too far"},
        {magic + U16(0) + U16(0) + U16(1) + Text("open") + F32(1) + U16(2) + U16(3) + F32(0.5f) + F32(0) + F32(0) +
             F32(0) + U16(3) + F32(0.2f) + F32(0) + F32(0) + F32(0),
         "animation open: key 1 comes before the mesh's previous one"},
    };
    for (const auto& c : bad) {
        // Made anew for each case, so a message left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_EQ(ModelData::parse(c.bytes, &error), nullptr) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Adds a two-mesh model file and a count of mesh draws to the file fixture. The model names
// card.png and glow.png but does not write them; a test that needs the real textures writes the
// images itself.
class ModelSpriteTest : public SceneFilesTest {
protected:
    // A card: its face and a hidden glow around it, an attach point above it, an opening animation.
    Sprite3D* card() {
        umbtest::StandInModelSpec spec;
        // The hidden glow is larger than the face on every axis, so a box that wrongly took it in
        // would come out at 10, 14, 2 instead of 8, 12, 1.
        spec.meshes = {{"face", "card.png", true, {-8, -12, -1, 8, 12, 1}},
                       {"glow", "glow.png", false, {-10, -14, -2, 10, 14, 2}}};
        spec.attaches = {{"top", {0, 12, 0}}};
        spec.animations = {{"open", 1.5f}};
        dir.write("model/card.c3b", umbtest::BuildC3bFile(umbtest::BuildStandInModel(spec), "model data"));
        return Sprite3D::create("model/card.c3b");
    }
    // Counts the node's mesh commands in the renderer's current draw list, so a frame has to be
    // run after a change before the count can show it.
    size_t meshDraws(const Node* node) {
        size_t n = 0;
        for (const DrawCommand& c : Director::getInstance()->getRenderer()->drawList())
            n += c.node == node && c.extras().mesh;
        return n;
    }
};

TEST_F(ModelSpriteTest, MeshesByIndexShowAndHideAndAttachPointsCarryWhatIsAddedToThem) {
    Sprite3D* model = card();
    ASSERT_NE(model, nullptr);
    scene->addChild(model);
    ASSERT_EQ(model->getMeshCount(), 2u);
    EXPECT_EQ(model->getMeshByIndex(0)->name, "face");
    EXPECT_EQ(model->getMeshByIndex(2), nullptr);
    frame(0.016f);
    EXPECT_EQ(meshDraws(model), 1u) << "the glow is hidden";
    // The setters answer whether the index names a mesh: 1 does, while 5 below is refused.
    EXPECT_TRUE(model->setMeshVisible(1, true));
    EXPECT_TRUE(model->setMeshTexture(0, "card_gold.png"));
    EXPECT_EQ(model->getMeshByIndex(0)->texture, "card_gold.png");
    EXPECT_FALSE(model->setMeshVisible(5, true));
    frame(0.016f);
    EXPECT_EQ(meshDraws(model), 2u);
    // A second sprite of the file keeps the file's own visibility.
    Sprite3D* again = Sprite3D::create("model/card.c3b");
    ASSERT_NE(again, nullptr);
    // Mesh 1 of the first sprite was switched on before this sprite was made, so a change written
    // into data shared by the two would show here.
    EXPECT_FALSE(again->getMeshByIndex(1)->visible);
    EXPECT_EQ(again->getAnimations().size(), 1u);

    // The first request makes a child of the sprite at the attach point's position, and later
    // requests return that same node. A name the model lacks gives null.
    Node* top = model->getAttachNode("top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(model->getAttachNode("top"), top) << "made once";
    EXPECT_EQ(top->getParent(), model);
    EXPECT_EQ(top->getPosition3D(), Vec3(0, 12, 0));
    EXPECT_EQ(model->getAttachNode("bottom"), nullptr);
}

TEST_F(ModelSpriteTest, EachVisibleMeshDrawsWithItsTextureAndOneThatDoesNotReadDrawsWhite) {
    // The two images differ in size, so a draw can be traced to its texture by the size alone.
    writeImage("card.png", 16, 24);
    writeImage("glow.png", 8, 8);
    Sprite3D* model = card();
    ASSERT_NE(model, nullptr);
    scene->addChild(model);
    model->setMeshVisible(1, true);
    // The size of each mesh draw's texture, in draw order; 0 for white.
    const auto textureSizes = [&] {
        // Width times 100 plus height packs a size into one number: 16 x 24 gives 1624 and 8 x 8
        // gives 808.
        std::vector<int> sizes;
        for (const DrawCommand& c : Director::getInstance()->getRenderer()->drawList())
            if (c.node == model && c.extras().mesh)
                sizes.push_back(c.extras().mesh->texture ? c.extras().mesh->texture->getPixelsWide() * 100 +
                                                               c.extras().mesh->texture->getPixelsHigh()
                                                         : 0);
        return sizes;
    };
    frame(0.016f);
    EXPECT_EQ(textureSizes(), (std::vector<int>{1624, 808}));
    // A texture that is not there: white, one log line however many frames draw it.
    model->setMeshTexture(0, "missing.png");
    // Cleared before the frames so that the count below covers just these three.
    plat::core::Log::clear();
    frames(3, 0.016f);
    EXPECT_EQ(textureSizes(), (std::vector<int>{0, 808}));
    size_t lines = 0;
    for (const auto& e : plat::core::Log::entries())
        lines += e.text.find("cannot read the texture missing.png, drawn white") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    // An empty name takes the texture away, and the draw itself stays in the list.
    model->setMeshTexture(0, "");
    frame(0.016f);
    EXPECT_EQ(textureSizes(), (std::vector<int>{0, 808})) << "no texture: white";
}

TEST_F(ModelSpriteTest, TheBoxHoldsTheVisibleMeshesInTheWorldAndTheChildModelsWhenAsked) {
    Sprite3D* model = card();
    ASSERT_NE(model, nullptr);
    model->setPosition3D(Vec3(100, 50, 0));
    scene->addChild(model);
    // No frame is run before this, so the box has to follow the new position at once: x is 100 - 8
    // to 100 + 8 and y is 50 - 12 to 50 + 12.
    AABB box = model->getAABB();
    EXPECT_EQ(box.min, Vec3(92, 38, -1));
    EXPECT_EQ(box.max, Vec3(108, 62, 1));
    // A gem on the attach point above the card: in the box with children only.
    dir.write("model/gem.c3b", "a model of another exporter");
    Sprite3D* gem = Sprite3D::create("model/gem.c3b");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getMeshCount(), 0u);
    model->getAttachNode("top")->addChild(gem);
    EXPECT_EQ(model->getAABB().max, Vec3(108, 62, 1));
    // The cube reaches 8 each way from (100, 62, 0), which raises the top to 70 and widens z to
    // -8..8. The lower y of 38 still comes from the card's face.
    box = model->getAABB(true);
    EXPECT_EQ(box.max, Vec3(108, 62 + 8, 8)) << "the gem's cube of side 16 at (100, 62)";
    EXPECT_EQ(box.min, Vec3(92, 38, -8));
    // Every mesh hidden: nothing of the card shows.
    model->setMeshVisible(0, false);
    // The glow was hidden from the start, so hiding the face leaves no visible mesh. The gem still
    // hangs there but is not asked for.
    EXPECT_TRUE(model->getAABB().isEmpty());
}

TEST_F(ModelSpriteTest, AFileInTheFormatThatDoesNotReadIsNoModel) {
    // The magic claims the format and the count promises three meshes that never come. Unlike the
    // gem's foreign bytes, this must fail instead of giving a sprite without meshes.
    dir.write("model/broken.c3b", "UMBMESH1" + U16(3));
    plat::core::Log::clear();
    EXPECT_EQ(Sprite3D::create("model/broken.c3b"), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("plat.sprite3d", "model/broken.c3b is no model: mesh 0 is cut short"));
    // A path with no file behind it gives null as well.
    EXPECT_EQ(Sprite3D::create("model/none.c3b"), nullptr);
}

} // namespace
