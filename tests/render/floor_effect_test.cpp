// Floor rings: the palette, the ring a monster's colour index makes (guard images for 12 and 13), how
// it follows its mover and takes its opacity, and that it vanishes for good when the mover dies.
#include "effects/FloorEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "features/PropPet.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/blend.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "support/FeatureTableWriter.h"
#include "support/ImageFixtures.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "support/TableWriter.h"
#include "ui/TextureManager.h"
#include "world/AttrCtrl.h"
#include "world/Mover2D.h"
#include "world/ZoneLayer2D.h"

namespace {

using plat::core::Color3B;
using plat::core::Vec2;

// The pixels are all opaque white, so a colour read from a ring comes from its tint, and the side
// length is what tells one image from another.
std::string Png(int side) {
    return umbtest::encodePng(std::vector<uint8_t>(static_cast<size_t>(side * side * 4), 255), side, side, true);
}

// Black is also the answer for index 0 and for a negative one, so a black result does not tell a
// palette entry such as 7 or 11 from an index with no colour of its own.
TEST(FloorEffectPalette, IndicesToColours) {
    struct Case {
        int index{};
        Color3B colour;
    };
    const Case cases[] = {{1, {255, 0, 0}},      {2, {255, 100, 0}}, {3, {255, 255, 0}},  {4, {0, 255, 0}},
                          {5, {0, 255, 255}},    {6, {0, 0, 255}},   {7, {0, 0, 0}},      {9, {255, 255, 255}},
                          {10, {100, 100, 100}}, {11, {0, 0, 0}},    {12, {0, 180, 255}}, {13, {255, 100, 0}},
                          {0, {0, 0, 0}},        {-3, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Color3B got = CFloorEffect::GetColorFromIndex(c.index);
        EXPECT_EQ(got.r, c.colour.r);
        EXPECT_EQ(got.g, c.colour.g);
        EXPECT_EQ(got.b, c.colour.b);
    }
}

// Gives each test a zone layer and one living mover in the scene. The four ring images are on disk
// before a test asks for a ring, since the tests recognise the chosen file by its width.
class FloorEffectTest : public SpritePackSceneTest {
protected:
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        // The widths 20, 22, 40 and 42 all differ, so the content size of a ring's sprite shows
        // which of the four files it was made from.
        dir.write("interface/flooreffect/bluebase.png", Png(20));
        dir.write("interface/flooreffect/bluesub.png", Png(22));
        dir.write("interface/flooreffect/guardbase.png", Png(40));
        dir.write("interface/flooreffect/guardsub.png", Png(42));
        layer = CZoneLayer2D::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        mover = MakeMover();
    }
    // The caller owns the reference from new, and the scene adds a second one. Getting rid of a
    // mover therefore takes both removeFromParent and release.
    CMover2D* MakeMover() {
        auto* made = new CMover2D();
        made->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        scene->addChild(made);
        // The qualified name calls the node's own setPosition directly, whatever the mover class
        // declares under that name.
        made->plat::scene::Node::setPosition(Vec2(300, 200));
        return made;
    }
    // The mover goes first, while the layer that carries its ring is still in the scene. The
    // texture caches are emptied only after the nodes are gone and one more frame of zero length
    // has run.
    void TearDown() override {
        mover->removeFromParent();
        mover->release();
        scene->removeAllChildren();
        host.frame(0);
        CTextureManager::GetInstance()->ReleaseTexture();
        plat::gfx::TextureCache::getInstance()->removeAllTextures();
        SpritePackSceneTest::TearDown();
    }
    CZoneLayer2D* layer = nullptr;
    CMover2D* mover = nullptr;
};

TEST_F(FloorEffectTest, AColourIndexMakesItsRingOnTheFloorLayer) {
    struct Case {
        int index;
        float baseSide, subSide;
    };
    // Indices 12 and 13 must load the guard pair (40 and 42 wide), the others the blue pair (20
    // and 22). Each turn needs a mover that has no ring yet, because a ring once made is kept.
    for (const Case& c : {Case{12, 40, 42}, Case{13, 40, 42}, Case{7, 20, 22}, Case{4, 20, 22}}) {
        SCOPED_TRACE(c.index);
        mover->SetFloorEffect(c.index);
        CFloorEffect* ring = mover->GetFloorEffect();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->getParent(), layer->GetBkgrNode());
        EXPECT_EQ(ring->getLocalZOrder(), 2);
        for (plat::scene::Sprite* sprite : {ring->GetBaseSprite(), ring->GetSubSprite()}) {
            ASSERT_NE(sprite, nullptr);
            const Color3B colour = CFloorEffect::GetColorFromIndex(c.index);
            EXPECT_EQ(sprite->getColor().b, colour.b);
            EXPECT_EQ(sprite->getColor().g, colour.g);
            EXPECT_FLOAT_EQ(sprite->getScale(), 0.7f);
            EXPECT_FALSE(sprite->isVisible()) << "hidden until the first update";
            EXPECT_EQ(sprite->getBlendFunc().dst, plat::scene::BlendFunc::ADDITIVE.dst);
            // The squash sits on the parent node, so the sprite keeps an even scale of its own.
            // The 20 high base image thus ends up 20 x 0.7 x 0.5 = 7 units high within the ring.
            EXPECT_FLOAT_EQ(sprite->getParent()->getScaleY(), 0.5f) << "flattened to an ellipse";
            EXPECT_EQ(sprite->getParent()->getPosition(), Vec2(-32, -12));
        }
        EXPECT_EQ(ring->GetBaseSprite()->getContentSize().width, c.baseSide);
        EXPECT_EQ(ring->GetSubSprite()->getContentSize().width, c.subSide);
        // A second request keeps the ring there is.
        mover->SetFloorEffect(1);
        EXPECT_EQ(mover->GetFloorEffect(), ring);
        // The mover gives its ring up when it goes.
        ring->retain();
        // Giving back the scene's reference and the test's own destroys the mover. The extra
        // reference taken on the ring keeps it alive, so that its cleared parent and mover can
        // still be read.
        mover->removeFromParent();
        mover->release();
        EXPECT_EQ(ring->getParent(), nullptr);
        EXPECT_EQ(ring->GetMover(), nullptr);
        ring->release();
        // The next turn needs a mover without a ring, and TearDown needs a live pointer to
        // release.
        mover = MakeMover();
    }
}

// The ring changes only when a frame runs, so each change to the mover is followed by a frame
// before anything is checked.
TEST_F(FloorEffectTest, TheRingFollowsItsMoverAndVanishesForGoodWhenItDies) {
    mover->SetFloorEffect(3);
    CFloorEffect* ring = mover->GetFloorEffect();
    ASSERT_NE(ring, nullptr);
    mover->setOpacity(120);
    host.frame(1.0f / 30);
    EXPECT_TRUE(ring->GetBaseSprite()->isVisible());
    EXPECT_EQ(ring->GetBaseSprite()->getOpacity(), 120);
    EXPECT_EQ(ring->getPosition(), Vec2(300, 200));
    mover->plat::scene::Node::setPosition(Vec2(340, 210));
    host.frame(1.0f / 30);
    EXPECT_EQ(ring->getPosition(), Vec2(340, 210));

    mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
    host.frame(1.0f / 30);
    EXPECT_FALSE(ring->isVisible());
    // The mover gets both health and a new place. Had the ring merely been hidden, it would still
    // move to (360, 220); staying at (340, 210) shows that it has stopped following as well.
    mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 50);
    mover->plat::scene::Node::setPosition(Vec2(360, 220));
    host.frame(1.0f / 30);
    EXPECT_FALSE(ring->isVisible()) << "it does not come back when the mover revives";
    EXPECT_EQ(ring->getPosition(), Vec2(340, 210));
}

// Both a missing mover and a mover whose pet record can't be found must give null. The second case
// relies on no pet table being loaded, so tests that load one have to destroy it.
TEST_F(FloorEffectTest, NoPetRecordNoPetRing) {
    EXPECT_EQ(CFloorEffect::CreatePetEffect(nullptr), nullptr);
    EXPECT_EQ(CFloorEffect::CreatePetEffect(mover), nullptr) << "no pet table";
}

TEST_F(FloorEffectTest, APetsTierPicksItsGroundAndFrontSections) {
    dir.write("sprite/" + std::string(CFloorEffect::kPetPack), umbtest::BuildSprPack(umbtest::GridSprPack(12, 6, 64)));
    struct Case {
        int tier;
        int ground, front;
    };
    // Each tier takes two neighbouring sections, the ground at (tier - 4) x 2 and the front right
    // after it: tier 5 gives 2 and 3.
    for (const Case& c : {Case{4, 0, 1}, Case{5, 2, 3}, Case{6, 4, 5}}) {
        SCOPED_TRACE(c.tier);
        // The record is handed over directly, so no pet table is needed here and the tier is the
        // only field that is filled in.
        PropPet record;
        record.grade = c.tier;
        CFloorEffect* ring = CFloorEffect::create();
        ASSERT_NE(ring, nullptr);
        ring->SetPetEffect(mover, &record);
        ASSERT_NE(ring->GetPetGround(), nullptr);
        ASSERT_NE(ring->GetPetFront(), nullptr);
        EXPECT_EQ(ring->GetPetGround()->GetSection(), c.ground);
        EXPECT_EQ(ring->GetPetFront()->GetSection(), c.front);
        EXPECT_EQ(ring->GetPetGround()->getParent(), ring);
        EXPECT_EQ(ring->GetPetFront()->getParent(), mover) << "the front part stands in front of the pet";
        EXPECT_EQ(ring->GetPetFront()->getLocalZOrder(), 1);
        EXPECT_EQ(ring->getParent(), layer->GetBkgrNode());
        host.frame(1.0f / 30);
        EXPECT_EQ(ring->getPosition(), Vec2(300, 200)) << "follows the pet";
        // The front part is a child of the mover, not of the ring, so removing the ring alone
        // would leave it behind. The count of 0 also means the next tier starts with a bare mover.
        ring->Destroy();
        EXPECT_EQ(mover->getChildrenCount(), 0u) << "its front part leaves the pet with it";
    }
}

// A pet of tier 4 or more gets its ring when its record is applied; one of a lower tier gets none.
TEST_F(FloorEffectTest, APetOfTierFourOrMoreGetsItsRingWhenItsRecordIsApplied) {
    umbtest::PetFile pets;
    PropPet strong, weak;
    // The item number joins the tables: a mover made with index 33 matches the item whose morphId
    // is 33, that item is 700, and the pet record for item 700 has tier 5. Index 34 leads through
    // item 701 to tier 3.
    strong.petId = 1, strong.grade = 5, strong.itemId = 700;
    weak.petId = 2, weak.grade = 3, weak.itemId = 701;
    pets.pets = {strong, weak};
    dir.write("configure/proppet.dat", umbtest::BuildPetFile(pets));
    CPropPet::GetInstance()->SetFileName("configure/proppet.dat");
    ASSERT_TRUE(CPropPet::GetInstance()->Load());
    umbtest::ItemRecord strongItem, weakItem;
    strongItem.prop.index = 700, strongItem.prop.morphId = 33, strongItem.ids.name = 700;
    weakItem.prop.index = 701, weakItem.prop.morphId = 34, weakItem.ids.name = 701;
    dir.write("configure/propitem.dat",
              umbtest::BuildItemFile({{0, 700, "Wolf cub"}, {0, 701, "Kitten"}}, {strongItem, weakItem}));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    struct Case {
        int index;
        bool ring;
    };
    for (const Case& c : {Case{33, true}, Case{34, false}}) {
        SCOPED_TRACE(c.index);
        // The first check comes before the explicit ApplyInit, so the constructor alone must
        // already have applied the record. The pet is never added to the scene, and the release
        // below drops the test's reference.
        auto* pet = new CMover2D(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, c.index, CONTENT_PET, nullptr);
        EXPECT_EQ(pet->GetFloorEffect() != nullptr, c.ring);
        pet->ApplyInit();
        EXPECT_EQ(pet->GetFloorEffect() != nullptr, c.ring) << "one ring, kept";
        pet->release();
    }
    // The tables are singletons and would outlive this test, and the test for a missing pet table
    // needs them gone.
    CPropPet::DestroyInstance();
    CPropItem::DestroyInstance();
}

} // namespace
