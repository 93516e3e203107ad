/*
 * Builds a small sprite catalogue and its pack files on disk, then checks how effects behave on an
 * owner and how the effect factory makes them. The catalogue is loaded before the packs are
 * written, because the loaded model manager supplies the pack file names. Tests make an effect,
 * step the host's frames by hand and read back position, parent, children and running actions.
 * Effects, the list CEffect::m_sameEffectVector and several singletons are shared state, so the
 * fixtures take them down in a fixed order. The second fixture builds on the first and adds a
 * zone, where effects without an owner end up as objects.
 */
#include "effects/Effect.h"

#include <gtest/gtest.h>

#include <string>

#include "data/PropItem.h"
#include "data/PropManager.h"
#include "effects/EnvironmentalEff.h"
#include "effects/FactorySfx.h"
#include "effects/ModelNode.h"
#include "platform/files/file_utils.h"
#include "platform/scene/blend.h"
#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "support/TableWriter.h"
#include "support/ZoneFixture.h"
#include "ui/TextureManager.h"
#include "world/Buff.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/SpecialObj2D.h"
#include "world/Zone2D.h"

namespace {

// 1/8 is exact in binary, so adding up many steps brings in no rounding error.
constexpr float kFrame = 0.125f; // packs play at 8 frames a second: one frame a host frame

// The values double as model indices in the catalogue and as effect ids. kPercent50 is 0, an id
// the factory's Add calls turn away, so the factory tests reach it through CreateEffect and use
// kPlain20Once with AddSfx.
enum : int { kPercent50 = 0, kPercentMinus50, kPlain20Once, kNoPack, kLoopOther, kGlow };

// Effects of type 3 "eff": 0 and 1 at +50 % and -50 % of the owner's height (looping), 2 at 20 units
// (played once, 4 frames), 3 without a pack file, 4 another looping one, 5 with a motion 1 that follows
// the day and night; 2 and 4 also have a buff motion 9.
umbtest::SpriteDatSpec Catalogue() {
    umbtest::SpriteDatSpec catalogue;
    // Type index 3 is the highest in use, so four slots cover 0 to 3; in the same way six model
    // slots cover kPercent50 to kGlow.
    catalogue.typeSlots = 4;
    umbtest::SpriteDatType eff;
    eff.nameId = catalogue.Text("eff");
    eff.index = 3;
    eff.objType = 3;
    eff.modelSlots = 6;
    // Appends to eff by reference, so all calls have to come before eff is copied into the
    // catalogue. The offset is a percentage or plain units depending on the flag before it.
    auto model = [&](uint32_t index, const char* name, bool percent, int16_t offset, bool buffMotion = false) {
        umbtest::SpriteDatModel m = buffMotion ? catalogue.Model(index, name, false, 10) : catalogue.Model(index, name);
        m.objType = 3;
        m.heightPercent = percent;
        m.heightOffset = offset;
        // A scale other than 1 lets the position test see that the label's scale reaches the
        // effect node.
        m.scale = 1.5f;
        if (buffMotion) m.motions.push_back(catalogue.Motion(9, "buff"));
        eff.models.push_back(m);
    };
    model(kPercent50, "up_00", true, 50);
    model(kPercentMinus50, "down_00", true, -50);
    model(kPlain20Once, "flash_00", false, 20, true);
    model(kNoPack, "missing_00", false, 0);
    model(kLoopOther, "aura_00", false, 0, true);
    // Built without the helper, which can add only motion 9, while the day and night flag belongs
    // to a motion of its own.
    umbtest::SpriteDatModel glow = catalogue.Model(kGlow, "glow_00", false, 2);
    glow.objType = 3;
    umbtest::SpriteDatMotion shine = catalogue.Motion(1, "shine");
    shine.envEffect = true;
    // The flag must be set before this line, because push_back stores a copy of the motion.
    glow.motions.push_back(shine);
    eff.models.push_back(glow);
    catalogue.types.push_back(eff);
    return catalogue;
}

class EffectTest : public SpritePackSceneTest {
protected:
    // The order matters: the resource root and the catalogue file must be in place before Load,
    // and WritePack asks the loaded manager for file names.
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
        dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(Catalogue()));
        m_models = CModelManager2D::GetInstance();
        m_models->SetFileName("configure/sprite.dat");
        // A failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_models->Load());
        WritePack(kPercent50, 1);
        WritePack(kPercentMinus50, 1);
        // The second argument is the play mode: 5 ends after one run, while 1 and 2 repeat.
        // kNoPack gets no file at all, which its tests depend on.
        WritePack(kPlain20Once, 5);
        WritePack(kLoopOther, 2);
        WritePack(kGlow, 1, 1);
        m_owner.SetId(501);
        m_owner.SetHeight(75);
        // A buff effect finds its owner again by id, so the owner has to be registered. The
        // manager is handed a pointer to a fixture member, which is why TearDown takes the key out
        // again.
        CIdMgr::GetInstance()->Add(&m_owner);
    }
    // The effects go first. The zero-length frame lets removed nodes be destroyed while the model
    // and texture managers still exist, and the base fixture is torn down last.
    void TearDown() override {
        scene->removeAllChildren();
        host.frame(0);
        // Destroying an effect erases one entry, so a test that stops early with an effect listed
        // twice would leave a dangling pointer to the next test.
        CEffect::m_sameEffectVector.clear();
        CIdMgr::GetInstance()->RemoveKey(m_owner.GetId());
        CModelManager2D::DestroyInstance();
        CTextureManager::GetInstance()->ReleaseTexture(); // the glow's picture
        SpritePackSceneTest::TearDown();
    }
    // Writes four frames at 8 a second, so one run lasts 4 / 8 = 0.5 s, or four steps of kFrame.
    // The path comes from the model manager for type 3, the effect and the motion, and so follows
    // the catalogue's labels.
    void WritePack(int effect, uint8_t playMode, int motion = 0) {
        umbtest::SprPackSpec pack = umbtest::GridSprPack(4, 1, 64);
        pack.frameRate = 8;
        pack.sections[0].playMode = playMode;
        dir.write("sprite/" + m_models->MakeString(3, effect, motion, -1, -1), umbtest::BuildSprPack(pack));
    }
    // Made as the effect factory makes it, on the owner (a child of the scene).
    CEffect* Make(int effect, CObj2D* owner, int buffId = 0) {
        CEffect* e = CEffect::create();
        // 11 and 22 are arbitrary and come back through GetValue1 and GetValue2. The second
        // argument is the motion, fixed at 0 here, so the glow test calls SetEffect itself.
        e->SetEffect(effect, 0, owner, 11, 22, 0);
        e->SetBuffId(buffId);
        // The list holds a plain pointer and keeps nothing alive; the effect takes itself out when
        // it is destroyed.
        CEffect::m_sameEffectVector.push_back(e);
        // From here the scene keeps the effect alive. The returned pointer is good until the
        // effect leaves the scene, so tests that look at it afterwards call retain first.
        scene->addChild(e);
        return e;
    }

    CModelManager2D* m_models = nullptr;
    CMover2D m_owner;
};

// A percentage is worked out and cut to a whole number toward zero: 75 * 50 / 100 is 37.5 and
// gives 37, and -37.5 gives -37, not -38. A plain offset of 20 ignores the owner's height.
TEST_F(EffectTest, SitsAtTheLabelsHeightOnItsOwner) {
    struct Case {
        const char* label;
        int effect;
        int height;
        float y;
    };
    const Case cases[] = {
        {"50 % of 75", kPercent50, 75, 37},
        {"-50 % of 75: toward zero", kPercentMinus50, 75, -37},
        {"50 % of 0", kPercent50, 0, 0},
        {"20 units whatever the height", kPlain20Once, 75, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The height has to be set before Make, because no frame runs here and the position
        // checked is the one SetEffect worked out.
        m_owner.SetHeight(c.height);
        CEffect* e = Make(c.effect, &m_owner);
        EXPECT_EQ(e->getPosition(), plat::core::Vec2(0, c.y));
        EXPECT_EQ(e->getTag(), CEffect::kTag);
        EXPECT_FLOAT_EQ(e->getScale(), 1.5f);
        EXPECT_EQ(e->GetOwnerId(), 501u);
        EXPECT_EQ(e->GetValue1(), 11);
        EXPECT_EQ(e->GetValue2(), 22);
        ASSERT_NE(e->GetFirstModelNode(), nullptr);
        EXPECT_EQ(e->GetSprPack(), e->GetFirstModelNode()->GetSprPack());
        e->removeFromParent();
    }
}

TEST_F(EffectTest, AnEffectWithoutModelNodesStaysEmpty) {
    CEffect* e = Make(kNoPack, &m_owner, 0);
    // The label's file is missing: its model node shows nothing and has no pack.
    ASSERT_EQ(e->getChildrenCount(), 1u);
    EXPECT_EQ(e->getChildren()[0]->getChildrenCount(), 0u);
    EXPECT_EQ(e->GetSprPack(), nullptr);
    // Ten steps are 1.25 s, more than twice the 0.5 s of a normal pack here, so an effect that
    // ended by time alone would be gone by now.
    for (int i = 0; i < 10; ++i) host.frame(kFrame);
    EXPECT_EQ(e->getParent(), scene) << "it never removes itself";
}

TEST_F(EffectTest, APlayOnceEffectGoesWhenItsAnimationEnds) {
    CEffect* e = Make(kPlain20Once, &m_owner);
    // Without this reference the effect could be destroyed when it leaves the scene, and reading
    // its parent below would touch freed memory.
    e->retain();
    // Three steps are 0.375 s of the 0.5 s run, so the effect must still be there. Six are 0.75 s,
    // which leaves slack, so the exact frame on which it goes is not pinned down.
    for (int i = 0; i < 3; ++i) host.frame(kFrame);
    EXPECT_EQ(e->getParent(), scene);
    for (int i = 0; i < 3; ++i) host.frame(kFrame);
    EXPECT_EQ(e->getParent(), nullptr);
    e->release();
    // The release above drops the test's reference; after this frame the destructor must have run,
    // which is what empties the list.
    host.frame(0);
    EXPECT_TRUE(CEffect::m_sameEffectVector.empty()) << "it took itself out of the list";
}

// While the owner has the buff the effect follows the owner's height; once the buff goes the effect
// fades over 0.25 s (one fade, however many frames pass) and leaves.
TEST_F(EffectTest, ABuffEffectFadesOnceWhenTheOwnerLosesTheBuff) {
    // The buff must be on the owner before the first frame, or the effect would take it as lost
    // and start to fade at once.
    m_owner.GetBuff()->Add(7, 0);
    CEffect* e = Make(kPercent50, &m_owner, 7);
    e->retain();
    host.frame(kFrame);
    m_owner.SetHeight(100);
    host.frame(kFrame);
    // 50 % of the new height 100; it stood at 37 for the height of 75.
    EXPECT_EQ(e->getPosition().y, 50) << "follows the owner's height";
    EXPECT_EQ(e->getActionByTag(CEffect::kFadeTag), nullptr);

    m_owner.GetBuff()->Delete(7, 0);
    host.frame(0.1f);
    // The buff id goes back to 0 when the loss is noticed, so the effect is no longer tied to a
    // buff while it fades.
    EXPECT_EQ(e->GetBuffId(), 0);
    ASSERT_NE(e->getActionByTag(CEffect::kFadeTag), nullptr);
    // The fade acts on the effect's own opacity, so the model node has to pass it on to the
    // sprites below it, or nothing would be seen to fade.
    EXPECT_TRUE(e->GetFirstModelNode()->isCascadeOpacityEnabled());
    // Steps of 0.1 s bracket the 0.25 s fade: after two, at most 0.2 s have passed and the effect
    // must still be there; after four it must be gone.
    host.frame(0.1f);
    EXPECT_EQ(e->getNumberOfRunningActions(), 1u) << "the fade starts once";
    EXPECT_EQ(e->getParent(), scene);
    host.frame(0.1f);
    host.frame(0.1f);
    EXPECT_EQ(e->getParent(), nullptr) << "gone after its fade";
    e->release();
}

// Both the id and the buff go before the next frame. An owner that can't be found is not the same
// as a lost buff: the effect keeps id 7 and starts no fade, although the buff is in fact gone.
TEST_F(EffectTest, ABuffEffectWhoseOwnerIsGoneWaits) {
    m_owner.GetBuff()->Add(7, 0);
    CEffect* e = Make(kPercent50, &m_owner, 7);
    CIdMgr::GetInstance()->RemoveKey(m_owner.GetId());
    m_owner.GetBuff()->Delete(7, 0);
    host.frame(0.1f);
    EXPECT_EQ(e->GetBuffId(), 7);
    EXPECT_EQ(e->getActionByTag(CEffect::kFadeTag), nullptr);
}

TEST_F(EffectTest, OnlyRepeatingEffectsAreRefusedTwiceOnOneOwner) {
    // A second owner with its own id shows that the match takes in the owner as well as the
    // effect.
    CMover2D other;
    other.SetId(502);
    struct Case {
        const char* label;
        int running;
        CObj2D* runningOn;
        int asked;
        bool refused;
    };
    const Case cases[] = {
        {"the same loop on the same owner", kPercent50, &m_owner, kPercent50, true},
        {"the same loop on another owner", kPercent50, &other, kPercent50, false},
        {"another loop on the same owner", kLoopOther, &m_owner, kPercent50, false},
        {"a play-once effect twice", kPlain20Once, &m_owner, kPlain20Once, false},
        {"nothing runs", -1, nullptr, kPercent50, false},
        {"an effect without a pack", kNoPack, &m_owner, kNoPack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // -1 stands for nothing running, since 0 is a real effect.
        if (c.running >= 0) Make(c.running, c.runningOn);
        EXPECT_EQ(CEffect::FindSameRepeatEffect(&m_owner, c.asked, 0), c.refused);
        // Removing the children and running an empty frame destroys the running effect, which
        // leaves the list, so no case is refused because of the one before it.
        scene->removeAllChildren();
        host.frame(0);
        ASSERT_TRUE(CEffect::m_sameEffectVector.empty());
    }
    // The list is empty at this point, so there is nothing to remove and the call reports false.
    EXPECT_FALSE(CEffect::RemoveSameRepeatEffect(&m_owner, kPercent50, 0));
}

// A motion that follows the day and night counts itself with the environment effect while it lives and
// carries the light glow above everything, fading from opacity 100.
TEST_F(EffectTest, ADayNightEffectCarriesTheGlow) {
    // The picture has to be on disk before SetEffect, which makes the glow sprite from it.
    dir.write("interface/main_hud_eff_light.png", umbtest::SheetPng(8, 8));
    CEnvironmentalEff* env = CEnvironmentalEff::create();
    ASSERT_NE(env, nullptr);
    env->retain(); // as the zone layer holds it
    CEffect* e = CEffect::create();
    // Motion 1 carries the day and night flag. The effect skips Make and so is not in the shared
    // list.
    e->SetEffect(kGlow, 1, &m_owner, 0, 0, 0);
    scene->addChild(e);
    EXPECT_TRUE(e->HasDayNightGlow());
    // The count moves down while such an effect lives: it reads 0 with this one alive and 1 after
    // it is destroyed.
    EXPECT_EQ(env->GetRefEnvTimeSprite(), 0);
    // The model node and the glow; the glow is the last child.
    ASSERT_EQ(e->getChildrenCount(), 2u);
    plat::scene::Node* glow = e->getChildren().back();
    EXPECT_EQ(glow->getLocalZOrder(), 10);
    EXPECT_EQ(glow->getGlobalZOrder(), 9999999.0f);
    EXPECT_EQ(glow->getOpacity(), 100);
    EXPECT_EQ(static_cast<plat::scene::Sprite*>(glow)->getBlendFunc(), plat::scene::BlendFunc::ADDITIVE);
    EXPECT_EQ(glow->getNumberOfRunningActions(), 1u) << "its fade";
    e->removeFromParent();
    // The count is given back on destruction, not on removal from the scene, so a frame has to
    // pass before it is read.
    host.frame(0);
    EXPECT_EQ(env->GetRefEnvTimeSprite(), 1) << "given back when the effect goes";
    // This drops the last reference, and destroying the object must also clear the instance
    // pointer.
    env->release();
    EXPECT_EQ(CEnvironmentalEff::GetInstance(), nullptr);

    CEffect* plain = Make(kPercent50, &m_owner);
    EXPECT_FALSE(plain->HasDayNightGlow());
    EXPECT_EQ(plain->getChildrenCount(), 1u);
}

// The list runs a, b, a. Destroying a erases its first entry only and leaves b, a.
TEST_F(EffectTest, DestroyingAnEffectErasesOneEntryOfIt) {
    CEffect* a = Make(kLoopOther, &m_owner);
    CEffect* b = Make(kLoopOther, &m_owner);
    CEffect::m_sameEffectVector.push_back(a); // listed twice
    ASSERT_EQ(CEffect::m_sameEffectVector.size(), 3u);
    a->removeFromParent();
    host.frame(0);
    ASSERT_EQ(CEffect::m_sameEffectVector.size(), 2u);
    EXPECT_EQ(CEffect::m_sameEffectVector[0], b);
    // By now a points to a destroyed effect, so it is compared as a bare address and not followed.
    EXPECT_EQ(CEffect::m_sameEffectVector[1], static_cast<const void*>(a)) << "the later entry stays";
    // Drops the dangling entry before teardown destroys b and the list is used again.
    CEffect::m_sameEffectVector.pop_back();
}

// The effect factory over the same catalogue, with a zone for the free effect objects.
class FactorySfxTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        ASSERT_TRUE(umbtest::LoadPlainZone(m_zone));
        // The factory hangs effects on the owner itself, so unlike in the base fixture the owner
        // has to be part of the scene.
        scene->addChild(&m_owner);
        m_factory = CFactorySfx::GetInstance();
    }
    // The owner is a fixture member, so it is emptied and taken out of the scene before the base
    // teardown clears that scene. Dropping CClientOption undoes the visibility setting that tests
    // change.
    void TearDown() override {
        m_owner.removeAllChildren();
        m_owner.removeFromParent();
        m_zone.Reset();
        CFactorySfx::DestroyInstance();
        CClientOption::DestroyInstance();
        EffectTest::TearDown();
    }
    int EffectsOnOwner() const {
        int count = 0;
        // Counts direct children only; the cast skips nodes of other kinds, and each match adds 1.
        for (const plat::scene::Node* child : m_owner.getChildren())
            count += dynamic_cast<const CEffect*>(child) != nullptr;
        return count;
    }
    size_t SfxInZone() { return static_cast<size_t>(m_zone.GetObjList(3).GetCount()); }

    CZone2D m_zone;
    CFactorySfx* m_factory = nullptr;
};

// Id 0 is also kPercent50, a label the catalogue does have, so the refusal must come from the id
// itself and not from a failed lookup. The calls with and without an owner cover both places an
// effect could turn up.
TEST_F(FactorySfxTest, AnIdOfZeroOrBelowMakesNothingOnAnyEntry) {
    for (int id : {0, -1}) {
        SCOPED_TRACE(id);
        const CVector3 at(100, 0, 100);
        m_factory->AddInstantSfx(&m_zone, id, at);
        m_factory->AddInstantSfxWithSpi(&m_zone, id, 2, at);
        m_factory->AddSfx(&m_zone, id, 0, &m_owner, nullptr, at, 0, 0, 0, false);
        m_factory->AddSfx(&m_zone, id, 0, nullptr, nullptr, at, 0, 0, 0, false);
        m_factory->AddHitSfx(&m_zone, id, &m_owner, nullptr, at, at, 0, 0);
        m_factory->AddItemUseSfx(&m_zone, id, &m_owner, &m_owner, at, at, 0, 0);
        m_factory->AddFakeSkillSfx(&m_zone, id, &m_owner, &m_owner, at, at, 0, 0);
        EXPECT_EQ(m_factory->CreateItemSfx(id, 5, &m_owner, &m_owner, at, at), nullptr);
    }
    EXPECT_EQ(EffectsOnOwner(), 0);
    EXPECT_EQ(SfxInZone(), 0u);
}

TEST_F(FactorySfxTest, WithOwnerANodeOnItWithoutOneAFreeObjectInTheZone) {
    // The owner decides where the effect goes: the zone is passed here too, yet its list stays
    // empty, as the count of 1 after the next call shows.
    m_factory->AddSfx(&m_zone, kPlain20Once, 0, &m_owner, nullptr, CVector3(), 0, 0, 0, false);
    EXPECT_EQ(EffectsOnOwner(), 1);
    m_factory->AddSfx(&m_zone, kPlain20Once, 0, nullptr, nullptr, CVector3(100, 0, 100), 3, 0, 0, false);
    ASSERT_EQ(SfxInZone(), 1u);
    auto* sfx = dynamic_cast<CSfx*>(m_zone.GetObjList(3).GetAt(0));
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(sfx->GetAttackIndex(), 3);
    EXPECT_EQ(sfx->GetIndex(), kPlain20Once);
    EXPECT_TRUE(sfx->isVisible());
    // With every effect hidden the object is still made and added, hidden.
    CClientOption::GetInstance()->m_nVisibleEffect = 0;
    m_factory->AddInstantSfx(&m_zone, kPlain20Once, CVector3(120, 0, 100));
    m_factory->AddSfx(&m_zone, kPlain20Once, 0, nullptr, nullptr, CVector3(140, 0, 100), -1, 0, 0, false);
    ASSERT_EQ(SfxInZone(), 3u);
    // Entry 2 is the last one added, after the visible object and the first hidden one.
    EXPECT_FALSE(m_zone.GetObjList(3).GetAt(2)->isVisible());
    // A label the catalogue lacks makes nothing.
    m_factory->AddSfx(&m_zone, 99, 0, nullptr, nullptr, CVector3(100, 0, 100), 0, 0, 0, false);
    // 99 lies beyond the six model slots. Hiding is still on, but that alone would not keep the
    // count at 3, since known labels are added even when hidden.
    EXPECT_EQ(SfxInZone(), 3u);
}

TEST_F(FactorySfxTest, HiddenEffectsSpareTheBuffExemptionsAndARepeatRunsOnce) {
    CClientOption::GetInstance()->m_nVisibleEffect = 0;
    EXPECT_EQ(m_factory->CreateEffect(kPercent50, 0, &m_owner, nullptr, 0, false), nullptr);
    // Buff 5032 is exempt from hiding, so the same call that just returned null now gives a
    // visible effect.
    CEffect* exempt = m_factory->CreateEffect(kPercent50, 0, &m_owner, nullptr, 5032, false);
    ASSERT_NE(exempt, nullptr);
    EXPECT_TRUE(exempt->isVisible());
    EXPECT_EQ(exempt->GetBuffId(), 5032);
    // CreateEffect does not attach its result; the caller has to, whereas AddSfx puts the effect
    // on the owner itself.
    m_owner.addChild(exempt);

    // With 2 effects are shown again, so the next null comes from the repeat rule: the exempt
    // effect above is still running on this owner, and its different buff id does not matter.
    CClientOption::GetInstance()->m_nVisibleEffect = 2;
    // kPercent50 repeats: a second one on the same owner is refused; kPlain20Once plays once.
    EXPECT_EQ(m_factory->CreateEffect(kPercent50, 0, &m_owner, nullptr, 0, false), nullptr);
    m_factory->AddSfx(&m_zone, kPlain20Once, 0, &m_owner, nullptr, CVector3(), 0, 0, 0, false);
    m_factory->AddSfx(&m_zone, kPlain20Once, 0, &m_owner, nullptr, CVector3(), 0, 0, 0, false);
    // The exempt loop and two play-once effects. The shared list also holds 3, so the factory
    // lists what it makes.
    EXPECT_EQ(EffectsOnOwner(), 3);
    EXPECT_EQ(CEffect::m_sameEffectVector.size(), 3u);
    // The catalogue gives these models no hit layers (motions 7 and 8): nothing more.
    m_factory->AddHitSfx(&m_zone, kPlain20Once, &m_owner, nullptr, CVector3(), CVector3(), 0, 0);
    EXPECT_EQ(EffectsOnOwner(), 3);
}

// A buff's record effect stays on its mover as a buff effect; a buff of kind2 628 plays its effect when
// it comes and again when it goes; a record without an effect shows none.
TEST_F(FactorySfxTest, ABuffsRecordEffectPlaysOnItsMover) {
    enum : int { kLasting = 900, kEndToo = 901, kBare = 902 };
    // Buff effects play motion 9, so the packs for motion 0 written in SetUp do not serve here.
    WritePack(kLoopOther, 2, 9);
    WritePack(kPlain20Once, 5, 9);
    struct Spec {
        int index;
        short kind2;
        int sfx;
    };
    std::vector<umbtest::ItemRecord> records;
    for (const Spec& spec : {Spec{kLasting, 0, kLoopOther}, Spec{kEndToo, 628, kPlain20Once}, Spec{kBare, 0, 0}}) {
        umbtest::ItemRecord record;
        record.prop.index = spec.index;
        record.prop.groupId = spec.index;
        record.prop.itemKind2 = spec.kind2;
        record.prop.sfx = spec.sfx;
        records.push_back(record);
    }
    dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    struct Step {
        const char* name;
        bool add;
        int index;
        int effects;
    };
    const Step steps[] = {
        {"a lasting effect", true, kLasting, 1},
        {"no effect in the record", true, kBare, 1},
        {"628 when it comes", true, kEndToo, 2},
        {"628 when it goes", false, kEndToo, 3},
    };
    // No frame runs between the steps, so the play-once effects stay on the mover and the counts
    // add up: 1, still 1, 2, then 3 when the removal adds a second effect of kEndToo.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.add)
            m_owner.GetBuff()->Add(step.index, 30.0f, 0, 0, true, false);
        else
            m_owner.GetBuff()->Delete(step.index, 0);
        EXPECT_EQ(EffectsOnOwner(), step.effects);
    }
    int lasting = 0;
    for (const plat::scene::Node* child : m_owner.getChildren())
        if (const auto* effect = dynamic_cast<const CEffect*>(child)) lasting += effect->GetBuffId() == kLasting;
    EXPECT_EQ(lasting, 1) << "the lasting effect carries its buff";
    // The buffs are cleared before the property manager is destroyed, so that their removal does
    // not run after it is gone.
    m_owner.GetBuff()->Clear();
    CPropManager::DestroyInstance();
}

} // namespace
