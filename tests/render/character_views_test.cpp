/*
 * Checks how a character model becomes a picture on screen, both as an animated mover drawn
 * through a texture and as the equipment view's class picture or avatar. The fixture writes a
 * small model catalogue and matching sprite packs, loads the catalogue through the shared model
 * manager, and the tests build views that look models up by type, model and motion number. Class
 * records and client options live in singletons, so tests set those before applying equipment and
 * the fixture destroys them afterwards.
 */
#include "render/CharacterViews.h"

#include <gtest/gtest.h>

#include "core/PrefixPath.h"
#include "data/PropMisc.h"
#include "platform/core/log.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/render_texture.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "ui/BaseControl.h"
#include "world/User2D.h"

namespace {

using plat::core::Size;
using umbtest::SpriteDatSpec;

// Type 5 "mon": 0 goblin tinted (255, 128, 0) walking as motion 1; 1 imp without colour; 2 hero with
// motion 10 "stop" (the class picture's name); 3 ghost without any pack.
SpriteDatSpec Catalogue() {
    SpriteDatSpec catalogue;
    // Slot counts are one more than the highest index used: type 5 needs 6 slots, models 0 to 3
    // need 4, and hero's motion 10 needs 11.
    catalogue.typeSlots = 6;
    umbtest::SpriteDatType mon;
    mon.nameId = catalogue.Text("mon");
    mon.index = 5;
    mon.modelSlots = 4;
    umbtest::SpriteDatModel goblin = catalogue.Model(0, "goblin", false, 2);
    umbtest::SpriteDatMotion walk = catalogue.Motion(1, "walk");
    walk.colour = 0xFF8000;
    walk.scale = 2.0f;
    // The list takes a copy, so colour and scale have to be set on walk before this line. The same
    // holds for mon, which is pushed only once its models are complete.
    goblin.motions = {walk};
    umbtest::SpriteDatModel imp = catalogue.Model(1, "imp", false, 2);
    imp.motions = {catalogue.Motion(1, "walk")};
    umbtest::SpriteDatModel hero = catalogue.Model(2, "hero", false, 11);
    hero.motions = {catalogue.Motion(10, "Stop")};
    umbtest::SpriteDatModel ghost = catalogue.Model(3, "ghost", false, 2);
    ghost.motions = {catalogue.Motion(1, "walk")};
    mon.models = {goblin, imp, hero, ghost};
    catalogue.types.push_back(mon);
    return catalogue;
}

class CharacterViewsTest : public SpritePackSceneTest {
protected:
    // The base set-up runs first because everything after it uses the inherited directory and
    // scene. The catalogue has to be written, and its name given to the manager, before Load reads
    // it.
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        CShaderSprite::CreateCustomShader();
        dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(Catalogue()));
        CModelManager2D* models = CModelManager2D::GetInstance();
        models->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(models->Load());
        // Section 5 of the mover packs is a one-shot of two 32 x 48 frames.
        umbtest::SprPackSpec layout = umbtest::GridSprPack(12, 6, 128);
        for (size_t i = 0; i < layout.frames.size(); ++i) {
            umbtest::SprRegionSpec& region = layout.frames[i].region;
            // The column repeats every four frames, giving x = 0, 32, 64, 96, 0 and so on, so a
            // region's right edge never passes 128.
            region.width = 32, region.height = 48, region.x = static_cast<int32_t>(i % 4) * 32, region.y = 0;
        }
        layout.sections[5].playMode = 5;
        dir.write("sprite/mon_goblin_walk.bin", umbtest::BuildSprPack(layout));
        // Goblin and imp share one pack layout, so a difference between their views comes from the
        // catalogue entry.
        dir.write("sprite/mon_imp_walk.bin", umbtest::BuildSprPack(layout));
        dir.write(PrefixPath::gui + "/equipped_mover/mon_hero_equip.bin",
                  umbtest::BuildSprPack(umbtest::GridSprPack(2, 1, 64)));
        parent = new CBaseControl();
        parent->init();
        scene->addChild(parent);
        // addChild holds its own reference, so dropping the one from new leaves the scene as
        // owner. The member is a borrowed pointer, valid while the scene keeps the node.
        parent->release();
    }
    // Tests write into these singletons, for example the model id of class 1, and left alive they
    // would carry such values into the next test.
    void TearDown() override {
        CModelManager2D::DestroyInstance();
        CPropMisc::DestroyInstance();
        CClientOption::DestroyInstance();
        SpritePackSceneTest::TearDown();
    }
    // Shows the given model of type 5 in motion 1 and hands the view to the scene. EXPECT_TRUE is
    // used because the ASSERT macros cannot stand in a function that returns a value. It must hold
    // for ghost too: a missing pack does not make init fail.
    CAniSpriteMoverUI* Mover(int index) {
        CAniSpriteMoverUI* view = CAniSpriteMoverUI::create();
        EXPECT_TRUE(view->init(5, index, 1));
        view->setPosition(300, 200);
        scene->addChild(view);
        return view;
    }

    CBaseControl* parent = nullptr;
};

TEST_F(CharacterViewsTest, AMoverIsTintedByItsModelColourAndCapturedIntoItsTextureEveryFrame) {
    struct Case {
        int index;
        int shader;
        std::vector<float> origin;
    };
    // A coloured motion selects shader 1 and scales each colour byte by 0.00178, so (255, 128, 0)
    // becomes about (0.454, 0.228, 0). Without a colour the view stays on shader 0 and its capture
    // is a plain quad.
    const Case cases[] = {
        {0, 1, {255 * 0.00178f, 128 * 0.00178f, 0}},
        {1, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CAniSpriteMoverUI* view = Mover(c.index);
        ASSERT_NE(view->GetShaderSprite(), nullptr);
        EXPECT_EQ(view->GetShaderSprite()->GetShaderType(), c.shader);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(view->GetShaderSprite()->GetOriginColor()[i], c.origin[i], 1e-5);
        host.frame(1.0f / 30);
        const auto& capture = view->GetRenderTexture()->capture();
        ASSERT_EQ(capture.size(), 1u) << "the shader sprite, drawn into the texture";
        EXPECT_EQ(capture[0].kind,
                  c.shader ? plat::scene::DrawCommand::Kind::Custom : plat::scene::DrawCommand::Kind::Quad);
        EXPECT_EQ(capture[0].extras().program, c.shader ? "STC" : "");
        EXPECT_FALSE(view->GetShaderSprite()->isVisible()) << "only the capture draws it";
        // The sprite stands 30 above the texture's lower edge, and the output, anchored at its
        // bottom centre, is lowered by 30. So -30 + 30 = 0 puts the sprite back on the view's own
        // y.
        EXPECT_EQ(view->GetShaderSprite()->getPosition(), plat::core::Vec2(100, 30));
        ASSERT_NE(view->GetOutput(), nullptr);
        EXPECT_EQ(view->GetOutput()->getTexture(), view->GetRenderTexture()->getSprite()->getTexture());
        EXPECT_EQ(view->GetOutput()->getAnchorPoint(), plat::core::Vec2(0.5f, 0));
        EXPECT_TRUE(view->GetOutput()->isFlippedY());
        EXPECT_EQ(view->GetOutput()->getPositionY(), -30);
        view->removeFromParent();
    }
}

TEST_F(CharacterViewsTest, AOneShotSectionKeepsPlayingAndASecondModelKeepsTheTexture) {
    CAniSpriteMoverUI* view = Mover(0);
    plat::scene::RenderTexture* texture = view->GetRenderTexture();
    CSprPack* first = view->GetSprPack();
    ASSERT_NE(first, nullptr);
    // Keeps the first pack alive after the view drops it, so that its reference count can still be
    // read below.
    first->retain();
    for (int i = 0; i < 12; ++i) {
        host.frame(0.25f);
        EXPECT_TRUE(view->GetAnimation()->GetStatus()) << "set running again at frame " << i;
    }
    ASSERT_TRUE(view->init(5, 1, 1));
    EXPECT_EQ(view->GetRenderTexture(), texture) << "made once";
    EXPECT_NE(view->GetSprPack(), first);
    // A zero-length frame runs before the count is read without moving the animation on. Only the
    // test's own reference may remain then.
    host.frame(0);
    EXPECT_EQ(first->getReferenceCount(), 1u) << "the view and its animation let the pack shown before go";
    EXPECT_EQ(view->getChildrenCount(), 1u) << "one holder: the picture shown before went with it";
    first->release();
}

TEST_F(CharacterViewsTest, AModelWithoutAPackDrawsNothing) {
    CAniSpriteMoverUI* view = Mover(3);
    EXPECT_EQ(view->GetSprPack(), nullptr);
    EXPECT_EQ(view->GetShaderSprite(), nullptr);
    EXPECT_EQ(view->GetOutput(), nullptr);
    host.frames(3, 1.0f / 30);
    // A view's picture hangs two levels down, inside a holder node, so a command belongs to this
    // view when its node's grandparent is the view. Nodes near the root lack such ancestors, hence
    // the null checks.
    for (const auto& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
        EXPECT_FALSE(c.node && c.node->getParent() && c.node->getParent()->getParent() == view);
}

TEST_F(CharacterViewsTest, CalcScaleFitsTheModelScaledFrameIntoTheBox) {
    CAniSpriteMoverUI* view = Mover(0); // a 32 x 48 frame at model scale 2: 64 x 96
    struct Case {
        Size box;
        float scale{};
    };
    // The scale is the smaller of box width / 64 and box height / 96, capped at 1: (32, 300) gives
    // min(0.5, 3.125) = 0.5. The cases share one view, so a result must not build on the scale
    // left by the previous call.
    const Case cases[] = {{{200, 300}, 1.0f}, {{32, 300}, 0.5f}, {{64, 48}, 0.5f}, {{16, 96}, 0.25f}, {{0, 0}, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.width);
        view->CalcScale(c.box);
        EXPECT_FLOAT_EQ(view->GetAnimation()->getScale(), c.scale);
    }
}

TEST_F(CharacterViewsTest, TheCharacterViewShowsTheClassPictureUnlessTheAvatarIsShownByOption) {
    CPropMisc::GetInstance()->GetClass(1)->modelIds[0] = 2; // assault, male: hero
    struct Case {
        const char* label;
        int avatar;
        bool option;
    };
    // Each case lacks the avatar, the option or both, and any one of these is enough to fall back
    // to the class picture.
    const Case cases[] = {
        {"no avatar", 0, true}, {"avatar, option off", 5525, false}, {"no avatar, option off", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CClientOption::GetInstance()->SetUInt64(c.option ? CCharShaderAniView::kAvatarOptionBit : 0);
        CCharShaderAniView view;
        view.Initalize(parent);
        view.SetClassSex(1, 0);
        view.SetAvatarIndex(c.avatar);
        view.RemoveSprite();
        // The cast picks the container overload; a bare nullptr would fit the user overload as
        // well.
        view.ApplyCharEquipment(static_cast<CContainer*>(nullptr));
        ASSERT_EQ(view.GetParts().size(), 1u);
        EXPECT_EQ(view.GetAvatarSprite(), nullptr);
        CAniSpritePack* part = view.GetParts()[0];
        EXPECT_EQ(part->getParent(), parent);
        EXPECT_NE(part->GetSpritePack(), nullptr) << "interface/equipped_mover/mon_hero_equip.bin";
        view.SetScale(0.7f);
        view.SetEquipPosition(plat::core::Vec2(540, 340));
        EXPECT_FLOAT_EQ(part->getScale(), 0.7f);
        EXPECT_EQ(part->getPosition(), plat::core::Vec2(540, 340));
        // The parent is shared by all cases, so a part left behind would spoil the next case and
        // the final child count.
        view.RemoveSprite();
        EXPECT_EQ(parent->getChildrenCount(), 0u);
    }
    // An avatar without an item record shows nothing; a class without a picture adds nothing.
    CClientOption::GetInstance()->SetUInt64(CCharShaderAniView::kAvatarOptionBit);
    CCharShaderAniView view;
    view.Initalize(parent);
    view.SetClassSex(2, 0);
    view.SetAvatarIndex(77);
    view.ApplyCharEquipment(static_cast<CContainer*>(nullptr));
    EXPECT_EQ(view.GetAvatarSprite(), nullptr);
    EXPECT_EQ(view.GetPartsSpritePack(2, 0), nullptr);
    // Class 1 does have a picture for sex 0, so the null here comes from the sex index alone.
    EXPECT_EQ(view.GetPartsSpritePack(1, 5), nullptr) << "a sex outside the record";
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Dressed from a user, the view wears the siege lord's avatar for the siege guild's leader whatever the
// option, the user's own avatar when the option shows avatars, and otherwise the class picture.
TEST_F(CharacterViewsTest, AUsersViewWearsTheSiegeLordsOrTheUsersOwnAvatar) {
    CPropMisc::GetInstance()->GetClass(1)->modelIds[0] = 2; // assault, male: hero
    struct Case {
        const char* label;
        int grade, siegeType, persona;
        bool option;
        bool classPicture;
    };
    // Leader grade and siege type 1 are needed together: the third and fourth cases each drop one
    // of them and get the class picture. The guild id is the same throughout and so decides
    // nothing.
    const Case cases[] = {
        {"a plain player", 0, 0, 0, true, true},
        {"the siege guild's leader, option off", CUser2D::kGuildLeaderGrade, 1, 0, false, false},
        {"a leader of another siege side", CUser2D::kGuildLeaderGrade, 2, 0, false, true},
        {"a member of the siege guild", 1, 1, 0, false, true},
        {"an own avatar, option on", 0, 0, 7, true, false},
        {"an own avatar, option off", 0, 0, 7, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CClientOption::GetInstance()->SetUInt64(c.option ? CCharShaderAniView::kAvatarOptionBit : 0);
        CUser2D user;
        user.SetGuildId(40);
        user.SetGuildGrade(c.grade);
        user.SetSiegeType(c.siegeType);
        user.SetPersona(c.persona);
        CCharShaderAniView view;
        view.Initalize(parent);
        view.SetClassSex(1, 0);
        view.ApplyCharEquipment(&user);
        // The class picture counts as one part, while a worn avatar leaves the part list empty.
        EXPECT_EQ(view.GetParts().size(), c.classPicture ? 1u : 0u);
        view.RemoveSprite();
    }
}

} // namespace
