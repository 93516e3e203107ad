// Model nodes over the three file kinds: which files a name reads, where a pack starts, the nodes of a
// motion's file list, the ground models drawn under their siblings, and the end handler.
#include "effects/ModelNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/file_utils.h"
#include "platform/scene/editor_loader.h"
#include "platform/spine/skeleton_animation.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "support/SkeletonFixtures.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "ui/StudioNode.h"

namespace {

// A pack of `sections` sections of two frames; `height` is the first frame's object height (0: the
// model lies on the ground).
std::string Pack(int sections, uint8_t playMode = 0, int16_t height = 12) {
    // The first argument is the frame total for the whole pack, not per section: Pack(8) asks for
    // 16 frames over 8 sections, which leaves two for each.
    umbtest::SprPackSpec pack = umbtest::GridSprPack(2 * sections, sections, 64);
    pack.frameRate = 8;
    for (auto& section : pack.sections) section.playMode = playMode;
    // Only frame 0 gets the height, so a test that turns a model into a ground model changes
    // nothing but the first frame. The pack needs at least one section, or there is no frame 0 to
    // write to.
    pack.frames[0].height = height;
    return umbtest::BuildSprPack(pack);
}

// Each test writes its files under a temporary resource root, makes nodes through Make() and lets
// the scene hold them. The model manager is a singleton, so it is destroyed after each test; packs
// cached by one test would otherwise answer for the files of the next.
class ModelNodeTest : public SpritePackSceneTest {
protected:
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
        // Studio and skeleton models have no sprite pack file of their own and take their pack
        // from this generic one, so it must exist before the first .csb or .json node is made.
        dir.write("sprite/format.bin", Pack(1));
    }
    void TearDown() override {
        // The nodes show packs that the model manager caches, so they leave the scene first and
        // the manager is destroyed after them. The frame between the two has a length of 0 and so
        // moves no animation on.
        scene->removeAllChildren();
        host.frame(0);
        CModelManager2D::DestroyInstance();
        SpritePackSceneTest::TearDown();
    }
    // Adding the node to the scene is what gives it frames to run on and what lets TearDown remove
    // it, so tests do not release it. A failed creation comes back as null and is not added.
    CModelNode* Make(const std::string& name, int direction = 0, CSprPack* pack = nullptr) {
        CModelNode* node = CModelNode::CreateModelNode(name, direction, pack);
        if (node) scene->addChild(node);
        return node;
    }
};

// The extension of the name picks the kind, the folder and the files: gate.csb reads
// sprite/csb/gate.info and gate.csb, imp.json reads the imp files under sprite/spine.
TEST_F(ModelNodeTest, ThePathsEachKindReads) {
    dir.write("sprite/csb/gate.info", "duration 2\n");
    dir.write("sprite/csb/gate.csb", "editor file");
    umbtest::writeSkeleton(dir, "sprite/spine/imp", {{"play", 1.0f}});
    dir.write("sprite/spine/imp.info", "duration 1\nheight 30\n");

    CModelNode* studio = Make("gate.csb");
    ASSERT_NE(studio, nullptr);
    EXPECT_EQ(studio->GetModelType(), CModelNode::kStudio);
    EXPECT_EQ(studio->getTag(), CModelNode::kTag);
    ASSERT_NE(studio->GetSprPack(), nullptr);
    // The key is "sprite/" plus the model name. The csb subfolder belongs to the files on disk and
    // is not part of it.
    EXPECT_EQ(CSprPack::FindSprPack("sprite/gate.csb"), studio->GetSprPack()) << "registered under the model key";
    EXPECT_FLOAT_EQ(studio->GetSprPack()->m_fDuration, 2) << "sprite/csb/gate.info applied";
    ASSERT_EQ(studio->getChildrenCount(), 1u);
    // This local hides the fixture's scene for the rest of the test. Make() is a method and still
    // adds its nodes to the fixture's one.
    auto* scene = dynamic_cast<CStudioNode*>(studio->getChildren()[0]);
    ASSERT_NE(scene, nullptr);
    auto* file = dynamic_cast<plat::scene::EditorFileNode*>(scene->GetLoadedNode());
    ASSERT_NE(file, nullptr);
    // find() accepts whatever stands before the relative path, so the check holds with or without
    // the resource root in front.
    EXPECT_NE(file->getFile().find("sprite/csb/gate.csb"), std::string::npos) << file->getFile();
    // A second node of the same file shares the registered pack.
    EXPECT_EQ(Make("gate.csb")->GetSprPack(), studio->GetSprPack());

    CModelNode* skeleton = Make("imp.json");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetModelType(), CModelNode::kSkeleton);
    ASSERT_NE(skeleton->GetSprPack(), nullptr);
    EXPECT_EQ(skeleton->GetSprPack()->GetAt(0)->m_wHeight, 30) << "sprite/spine/imp.info applied";
    ASSERT_EQ(skeleton->getChildrenCount(), 1u) << "sprite/spine/imp.json with sprite/spine/imp.atlas";
    EXPECT_NE(dynamic_cast<plat::spine::SkeletonAnimation*>(skeleton->getChildren()[0]), nullptr);

    // A skeleton whose files are missing keeps its pack and shows nothing.
    CModelNode* missing = Make("ghost.json");
    // ghost.json has neither an info file nor a skeleton. The node is still made and the generic
    // pack still answers for it; only the child that would draw is left out.
    ASSERT_NE(missing, nullptr);
    EXPECT_NE(missing->GetSprPack(), nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
}

// The expected sections fit sixteen directions shared out over the pack's eight sections, two to
// each and rounded down: 4 * 8 / 16 = 2, and 15 * 8 / 16 = 7.5 gives 7.
TEST_F(ModelNodeTest, ASpritePackStartsAtTheDirectionsSectionAndMissingOneLeavesTheNodeEmpty) {
    dir.write("sprite/wolf.bin", Pack(8));
    struct Case {
        int direction;
        int section;
    };
    for (const Case& c : {Case{0, 0}, Case{4, 2}, Case{15, 7}}) {
        SCOPED_TRACE(c.direction);
        CModelNode* node = Make("wolf", c.direction);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getChildrenCount(), 1u);
        auto* animation = dynamic_cast<CAniSpritePack*>(node->getChildren()[0]);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->GetSection(), c.section);
        EXPECT_EQ(node->GetSprPack(), animation->GetSpritePack());
        EXPECT_EQ(animation->getContentSize(), plat::core::Size(16, 16));
        // Pack(8) keeps the default height of 12, so the model stands and stays in the normal
        // order. A height of 0 would put it at -1.
        EXPECT_EQ(animation->getGlobalZOrder(), 0.0f);
    }
    // Unlike a skeleton without files, a sprite name without a file has no generic pack to fall
    // back on: the node exists, but both its pack and its child are missing.
    CModelNode* none = Make("nothing");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getChildrenCount(), 0u);
    EXPECT_EQ(none->GetSprPack(), nullptr);
}

// A height of 0 marks a ground model, but the two kinds sink in different ways. A sprite pack
// lowers the global order of its animation child to -1, while a studio model lowers the local
// order of the node itself to -100. The tower, 40 high, shows that the studio rule follows the
// height and not the kind.
TEST_F(ModelNodeTest, AGroundModelIsDrawnUnderItsSiblings) {
    dir.write("sprite/ring.bin", Pack(1, 0, 0));
    dir.write("sprite/csb/mark.info", "height 0\n");
    dir.write("sprite/csb/mark.csb", "editor file");
    dir.write("sprite/csb/tower.info", "height 40\n");
    dir.write("sprite/csb/tower.csb", "editor file");
    EXPECT_EQ(Make("ring")->getChildren()[0]->getGlobalZOrder(), -1.0f);
    EXPECT_EQ(Make("mark.csb")->getLocalZOrder(), -100);
    EXPECT_EQ(Make("tower.csb")->getLocalZOrder(), 0);
}

TEST_F(ModelNodeTest, TheEndHandlerHearsAOneShotEndAndEachLoopOfASceneWithADuration) {
    dir.write("sprite/burst.bin", Pack(1, 5)); // played once
    CModelNode* burst = Make("burst");
    int burstEnds = 0;
    burst->SetEndHandler([&] { ++burstEnds; });
    // Two frames at 8 a second last 0.25 s, and six steps of 0.125 s run for 0.75 s. A pack that
    // looped would have ended about three times by then, so a count of 1 shows that it played
    // once.
    for (int i = 0; i < 6; ++i) host.frame(0.125f);
    EXPECT_EQ(burstEnds, 1);

    dir.write("sprite/csb/halo.info", "duration 0.5\n");
    dir.write("sprite/csb/halo.csb", "editor file");
    dir.write("sprite/csb/still.info", "duration 0\n");
    dir.write("sprite/csb/still.csb", "editor file");
    CModelNode* halo = Make("halo.csb");
    CModelNode* still = Make("still.csb");
    int haloEnds = 0, stillEnds = 0;
    halo->SetEndHandler([&] { ++haloEnds; });
    still->SetEndHandler([&] { ++stillEnds; });
    // The 66 frames are counted 0 to 65. A loop of 0.5 s takes frames 0 to 30, the next one 31 to
    // 61, and a third would end at frame 92, after the loop here has stopped.
    for (int i = 0; i < 66; ++i) host.frame(1.0f / 60);
    EXPECT_EQ(haloEnds, 2) << "frames 0 to 30 a loop: ends at frames 30 and 61";
    EXPECT_EQ(stillEnds, 0) << "a scene without a duration calls nothing";
}

// A catalogue model whose own label names a list of files.
umbtest::SpriteDatSpec ListCatalogue(const std::string& files) {
    umbtest::SpriteDatSpec catalogue;
    // Type slots count from 0, so a type with index 3 needs four of them.
    catalogue.typeSlots = 4;
    umbtest::SpriteDatType eff;
    eff.nameId = catalogue.Text("eff");
    eff.index = 3;
    eff.objType = 3;
    eff.modelSlots = 1;
    // The last argument marks the text as a full name. The list is then read as it stands, without
    // the "eff" prefix that a catalogue name otherwise gets.
    umbtest::SpriteDatModel model = catalogue.Model(0, files, true);
    model.objType = 3;
    model.scale = 2.0f;
    eff.models.push_back(model);
    catalogue.types.push_back(eff);
    return catalogue;
}

// The three names mix the kinds, so the order of the nodes can be read from their types. The
// return value is the number of nodes made and agrees with the size of the vector.
TEST_F(ModelNodeTest, EachFileOfAMotionBecomesANodeAndSkipFirstLeavesTheFirstOut) {
    dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(ListCatalogue("storm_a,storm_b.csb,storm_c")));
    CModelManager2D* models = CModelManager2D::GetInstance();
    models->SetFileName("configure/sprite.dat");
    ASSERT_TRUE(models->Load());
    dir.write("sprite/storm_a.bin", Pack(1));
    dir.write("sprite/csb/storm_b.info", "duration 1\n");
    dir.write("sprite/csb/storm_b.csb", "editor file");
    dir.write("sprite/storm_c.bin", Pack(2));

    std::vector<CModelNode*> nodes;
    EXPECT_EQ(CModelNode::CreateModelNodes(nodes, 3, 0, 0, 0, false), 3);
    ASSERT_EQ(nodes.size(), 3u);
    const int kinds[3] = {CModelNode::kSpritePack, CModelNode::kStudio, CModelNode::kSpritePack};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i]->GetModelType(), kinds[i]);
        // The scale belongs to the catalogue model, not to a file, so each node of the list
        // carries the same 2.0.
        EXPECT_FLOAT_EQ(nodes[i]->getScale(), 2.0f);
        ASSERT_NE(nodes[i]->GetSprPack(), nullptr);
        EXPECT_EQ(nodes[i]->GetSprPack()->m_nModelType, 3);
        EXPECT_EQ(nodes[i]->GetSprPack()->m_nModelIndex, 0);
    }
    EXPECT_EQ(nodes[0]->GetSprPack(), models->LookupSprPack(3, 0, 0, -1, -1))
        << "the first file takes the preloaded pack";
    // storm_c is written with two sections and storm_a with one, so the section count tells which
    // file a node read.
    EXPECT_EQ(nodes[2]->GetSprPack()->GetSectionSize(), 2) << "later files load their own";

    std::vector<CModelNode*> skipped;
    // Skipping the first drops storm_a alone: the scene storm_b comes first and the two-section
    // storm_c second.
    EXPECT_EQ(CModelNode::CreateModelNodes(skipped, 3, 0, 0, 0, true), 2);
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0]->GetModelType(), CModelNode::kStudio);
    EXPECT_EQ(skipped[1]->GetSprPack()->GetSectionSize(), 2);
    // CreateModelNodes fills the vector but gives the nodes no parent. They are added to the scene
    // here so that TearDown clears them with the rest.
    for (CModelNode* node : nodes) scene->addChild(node);
    for (CModelNode* node : skipped) scene->addChild(node);
}

TEST_F(ModelNodeTest, AFileListOfAnyLengthIsReadWhole) {
    std::string list;
    for (int i = 0; i < 30; ++i) {
        // Counting from 100 keeps each name nine characters long. Thirty names and 29 commas come
        // to 299 characters, past the 256 asserted below, so a list cut at that length would lose
        // its last names.
        const std::string name = "spark_" + std::to_string(100 + i);
        list += (i ? "," : "") + name;
        dir.write("sprite/" + name + ".bin", Pack(1));
    }
    ASSERT_GT(list.size(), 256u);
    dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(ListCatalogue(list)));
    CModelManager2D* models = CModelManager2D::GetInstance();
    models->SetFileName("configure/sprite.dat");
    ASSERT_TRUE(models->Load());
    std::vector<CModelNode*> nodes;
    EXPECT_EQ(CModelNode::CreateModelNodes(nodes, 3, 0, 0, 0, false), 30);
    for (CModelNode* node : nodes) {
        EXPECT_NE(node->GetSprPack(), nullptr);
        scene->addChild(node);
    }
}

} // namespace
