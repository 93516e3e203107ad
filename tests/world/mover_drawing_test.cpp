// How the world's objects are drawn: the body's frame on its node sprite, the shadow, the icon and the
// guide arrow over a mover, the HP bar, the name label, the program a body is drawn with, the fire and
// the fade of a removed object; on the sample's movers, read from the records the server sends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ClientOption.h"
#include "combat/AttrMask.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "app/SleepMode.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "net/NetGame.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/ResourcePath.h"
#include "resource/SprPack.h"
#include "support/SampleMovers.h"
#include "support/SpriteDatWriter.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "ui/controls/Label.h"
#include "ui/controls/LangManager.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using namespace umbtest;

namespace {

constexpr unsigned kSlimeId = 0x7001, kGolemId = 0x7002, kElderId = 0x7101, kBrannId = 0x7201, kItemId = 0x7301;

// The sample's movers (their tables, models and packs) over a zone of the default file, on a host with
// the zone layer whose ground layer holds the shadows. The player Aria stands at (300, 300) among a
// slime, a golem, the elder, another player and a dropped item.
class MoverDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(m_scene);
        SetResourcePath(m_dir.path().c_str());
        m_dir.write("configure/propmover.dat", SampleMoverTable());
        m_dir.write("configure/sprite.dat", BuildSpriteDat(SampleSpriteDat(2)));
        for (const auto& [name, bytes] : SampleMoverFiles(2)) m_dir.write(name, bytes);
        // The labels' fonts.
        LangEntry language;
        language.slots = 7;
        for (int16_t n = 0; n <= 6; ++n) language.fonts.push_back({n, "NanumGothic.ttf", 16});
        m_dir.write("config_ui/lang.dat", BuildLangDat({language}));
        CLangManager::DestroyInstance();
        CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
        CPropMover* movers = CPropMover::GetInstance();
        movers->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(movers->Load());
        CModelManager2D* models = CModelManager2D::GetInstance();
        models->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(models->Load());
        CClientOption::GetInstance()->m_nVisibleShadow = 2;
        m_layer = CZoneLayer2D::create();
        m_layer->retain();
        m_scene->addChild(m_layer);
        const std::string zone = BuildZoneFile(ZoneFileSpec());
        ASSERT_TRUE(m_zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(zone.data()),
                                         static_cast<unsigned>(zone.size()), "base"));
        m_zone.Build();
        CWorld::GetInstance()->SetActZone(&m_zone);
        CIdMgr::GetInstance();
        g_NetGame.AddMessage();
    }
    void TearDown() override {
        m_zone.Reset();
        if (m_layer) {
            m_layer->removeFromParent();
            m_layer->release();
        }
        CWorld::DestroyInstance();
        CModelManager2D::DestroyInstance();
        CPropManager::DestroyInstance();
        CClientOption::DestroyInstance();
        CLangManager::DestroyInstance();
        CZone2D::SetSelectObj(nullptr);
    }

    static void ZonePacket(const Bytes& body) { EXPECT_TRUE(DeliverZonePacket(body)) << "the zone packet threw"; }
    static CMover2D* Mover(unsigned id) {
        CIdMgr* ids = CIdMgr::m_pInstance;
        CObj2D* obj = ids ? ids->GetObj(id) : nullptr;
        return obj && (obj->GetClassType() == 5 || obj->GetClassType() == 6) ? static_cast<CMover2D*>(obj) : nullptr;
    }
    static MoverAroundRecord Monster(uint16_t index, int16_t x, int16_t z, const char* name) {
        MoverAroundRecord r;
        r.index = index, r.x = x, r.z = z, r.dir = 8;
        r.characterKey = name;
        r.attr.hp = 60, r.attr.maxHp = 120;
        r.name = name;
        return r;
    }
    // The player at (300, 300) with its hit points, the sample's kinds around it.
    void Enter(uint8_t playerLevel = 30) {
        LoginRecord me;
        me.category = 5, me.index = kSamplePlayerFemale, me.x = 300, me.z = 300, me.dir = 8, me.name = "Aria";
        Body hp;
        hp.u8(2).u8(8).u32(MaskAttrValue(400)).u8(10).u32(MaskAttrValue(400));
        MoverAroundRecord elder = Monster(kSampleElder, 220, 360, "Elder");
        elder.contentType = 2, elder.npcFunction = 1;
        UserAroundRecord brann;
        brann.category = 5, brann.index = kSamplePlayerMale, brann.partsModel = false;
        brann.x = 340, brann.z = 420, brann.name = "Brann", brann.userId = 0x6001;
        brann.attr.hp = 310, brann.attr.maxHp = 310;
        ItemAroundRecord item;
        item.index = 1, item.x = 320, item.z = 270, item.owned = true, item.dropIndex = 1;
        ZonePacket(ZonePacketBody({{770, true, 0, LoginBody(me)},
                                   {798, true, 0, hp},
                                   {771, false, kSlimeId, MoverAroundBody(Monster(kSampleSlime, 420, 300, "Slime"))},
                                   {771, false, kGolemId, MoverAroundBody(Monster(kSampleGolem, 540, 380, "Golem"))},
                                   {771, false, kElderId, MoverAroundBody(elder)},
                                   {771, false, kBrannId, UserAroundBody(brann)},
                                   {771, false, kItemId, ItemAroundBody(item)}}));
        ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
        CUser2D::GetActiveUser()->SetLevel(playerLevel);
    }
    void Frames(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds; t += step) {
            m_zone.Update(step);
            m_zone.UpdateDeletion();
        }
    }

    TempDir m_dir;
    plat::host::Host m_host;
    plat::scene::Scene* m_scene = nullptr;
    CZoneLayer2D* m_layer = nullptr;
    CZone2D m_zone;
};

TEST_F(MoverDrawingTest, EveryBodyShowsItsPacksFrameAndFollowsItsAnimation) {
    Enter();
    CUser2D* player = CUser2D::GetActiveUser();
    for (CObj2D* obj : {static_cast<CObj2D*>(player), static_cast<CObj2D*>(Mover(kSlimeId)),
                        static_cast<CObj2D*>(Mover(kBrannId)), static_cast<CObj2D*>(CIdMgr::m_pInstance->GetObj(kItemId))}) {
        ASSERT_NE(obj, nullptr);
        SCOPED_TRACE(obj->GetName(true));
        CShaderSpriteColor* body = obj->GetNodeSprite();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getParent(), obj);
        ASSERT_NE(obj->GetSprPack(), nullptr);
        EXPECT_EQ(body->getTexture(), obj->GetSprPack()->GetTexture());
        EXPECT_EQ(body->getTextureRect(), obj->GetCurrentSprite()->GetTextureRect());
    }
    // The player stands (motion 10) facing south (section 4 of 8): frames 16 to 19 of its stand pack,
    // played at the pack's 8 frames a second.
    EXPECT_EQ(player->GetMotion(), 10);
    EXPECT_EQ(player->GetAnimation().GetSection(), 4);
    const plat::core::Rect before = player->GetNodeSprite()->getTextureRect();
    Frames(0.3f);
    const int frame = static_cast<int>(player->GetFrameIndex());
    EXPECT_GE(frame, 16);
    EXPECT_LE(frame, 19);
    EXPECT_FALSE(player->GetNodeSprite()->getTextureRect() == before) << "the frame shown moved on";
    EXPECT_EQ(player->GetNodeSprite()->getTextureRect(), player->GetCurrentSprite()->GetTextureRect());
}

TEST_F(MoverDrawingTest, ShadowsLieOnTheGroundUnderTheLivingAndGoWithAFallenMonster) {
    Enter();
    CMover2D* slime = Mover(kSlimeId);
    ASSERT_NE(slime, nullptr);
    plat::scene::Node* shadow = slime->GetShadowNode();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getParent(), m_layer->GetBkgrNode()) << "on the ground layer, under every object";
    EXPECT_EQ(shadow->getLocalZOrder(), 1);
    EXPECT_EQ(shadow->getSkewX(), -45.0f);
    ASSERT_EQ(shadow->getChildrenCount(), 1u);
    auto* copy = static_cast<CShaderSpriteColor*>(shadow->getChildren().front());
    EXPECT_EQ(copy->getOpacity(), 150);
    EXPECT_EQ(copy->getColor(), plat::core::Color3B(0, 0, 0));
    EXPECT_FLOAT_EQ(copy->getScaleY(), slime->GetScale() * slime->getScale() * 0.45f);
    Frames(0.1f);
    EXPECT_EQ(copy->getTextureRect(), slime->GetNodeSprite()->getTextureRect()) << "the body's own frame";
    EXPECT_EQ(shadow->plat::scene::Node::getPosition(), slime->plat::scene::Node::getPosition());

    // The slime falls: its shadow goes for good. A fallen player keeps a hidden one.
    slime->GetAttr()->SetCurValue(10, 0);
    CMover2D* brann = Mover(kBrannId);
    ASSERT_NE(brann, nullptr);
    brann->GetAttr()->SetCurValue(10, 0);
    Frames(0.1f);
    EXPECT_EQ(slime->GetShadowNode(), nullptr);
    ASSERT_NE(brann->GetShadowNode(), nullptr);
    EXPECT_FALSE(brann->GetShadowNode()->isVisible());
}

// The power-save screen sets the shadow level to 0: every mover's shadow goes, and comes back with the
// stored level (2 by default) on waking.
TEST_F(MoverDrawingTest, SleepModeTakesTheShadowsAwayAndWakingBringsThemBack) {
    Enter();
    CMover2D* slime = Mover(kSlimeId);
    CMover2D* brann = Mover(kBrannId);
    ASSERT_NE(slime, nullptr);
    ASSERT_NE(brann, nullptr);
    ASSERT_NE(slime->GetShadowNode(), nullptr);
    CSleepMode* sleep = CSleepMode::GetInstance();
    sleep->SetSleepMode(true);
    EXPECT_EQ(slime->GetShadowNode(), nullptr);
    EXPECT_EQ(brann->GetShadowNode(), nullptr);
    sleep->SetSleepMode(false);
    EXPECT_NE(slime->GetShadowNode(), nullptr);
    EXPECT_NE(brann->GetShadowNode(), nullptr);
    CSleepMode::DestroyInstance();
}

TEST_F(MoverDrawingTest, ThePlainShadowImageShowsOnlyWhileTheShadowOptionIsOn) {
    CClientOption::GetInstance()->m_nVisibleShadow = 1;
    Enter();
    CMover2D* golem = Mover(kGolemId);
    ASSERT_NE(golem, nullptr);
    EXPECT_EQ(golem->GetShadowNode(), nullptr);
    plat::scene::Sprite* image = golem->GetShadowSprite();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getParent(), golem);
    EXPECT_EQ(image->getLocalZOrder(), -997);
    CClientOption* options = CClientOption::GetInstance();
    struct Case {
        bool option, view, alive, shown;
    };
    for (const Case& c : {Case{false, true, true, false}, Case{true, true, true, true}, Case{true, false, true, false},
                          Case{true, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.option << c.view << c.alive);
        options->SetOptionBit(OPTION_BIT_SHADOW, c.option);
        golem->SetSpriteShadowView(c.view);
        golem->GetAttr()->SetCurValue(10, c.alive ? 50 : 0);
        golem->RenderShadow();
        EXPECT_EQ(image->isVisible(), c.shown);
    }
}

TEST_F(MoverDrawingTest, TheIconOverAMoverFollowsItsEventQuestAndFunction) {
    Enter();
    CMover2D* elder = Mover(kElderId);
    ASSERT_NE(elder, nullptr);
    struct Case {
        int event, quest, function, icon;
    };
    const Case cases[] = {{0, 0, 0, -1}, {0, 0, 17, -1}, {0, 0, 1, 6}, {0, 3, 1, 2},
                          {0, 1, 0, 0},  {2, 1, 4, 17}, {1, 0, 0, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.event << "/" << c.quest << "/" << c.function);
        elder->SetEventIcon(c.event);
        elder->SetQuestMark(c.quest);
        elder->SetNpcFunction(c.function);
        EXPECT_EQ(elder->GetMoverIcon(), c.icon);
        elder->RenderMoverIcon(0.05f);
        plat::scene::Node* icon = elder->getChildByTag(100);
        if (c.icon == -1) {
            if (icon) EXPECT_FALSE(icon->isVisible());
            continue;
        }
        ASSERT_NE(icon, nullptr);
        auto* sprite = static_cast<plat::scene::Sprite*>(icon);
        EXPECT_EQ(sprite->getTextureRect(), CMover2D::GetMoverSpritePack()->GetCheckAt(c.icon)->GetTextureRect());
        EXPECT_EQ(icon->isVisible(), c.icon != 16) << "event icon 1 is never seen";
        EXPECT_EQ(icon->getPositionY(), static_cast<float>(elder->GetMoverIconHeight()));
    }
    // Event icon 1 still raises the speech balloon over the name.
    elder->SetEventIcon(1);
    const int withIcon = elder->GetSpeechBallonHeight();
    elder->SetEventIcon(0), elder->SetQuestMark(0), elder->SetNpcFunction(0);
    EXPECT_EQ(withIcon - elder->GetSpeechBallonHeight(), 50);
}

TEST_F(MoverDrawingTest, NewPlayersSeeABobbingArrowOverQuestNpcs) {
    Enter(8);
    CMover2D* elder = Mover(kElderId);
    ASSERT_NE(elder, nullptr);
    elder->SetNpcFunction(0);
    elder->SetQuestMark(3); // icon 2: no arrow
    elder->RenderMoverIcon(0.05f);
    EXPECT_EQ(elder->getChildByTag(101), nullptr);
    elder->SetQuestMark(1); // icon 0
    float previous = -1;
    bool wrapped = false;
    for (int step = 0; step < 40; ++step) {
        elder->RenderMoverIcon(0.05f);
        plat::scene::Node* arrow = elder->getChildByTag(101);
        ASSERT_NE(arrow, nullptr);
        const float wave = elder->GetIconWave();
        EXPECT_LE(wave, 6.28f);
        if (wave < previous) wrapped = true;
        previous = wave;
        EXPECT_NEAR(arrow->getPositionY(), elder->GetMoverIconHeight() + 7.0f * std::sin(wave), 1e-3);
    }
    EXPECT_TRUE(wrapped) << "5 units of phase a second pass 6.28 within two seconds";
    // Above level 10 the arrow goes.
    CUser2D::GetActiveUser()->SetLevel(11);
    elder->RenderMoverIcon(0.05f);
    EXPECT_EQ(elder->getChildByTag(101), nullptr);
}

TEST_F(MoverDrawingTest, TheHpBarShowsInBattleMatchZonesAndStaysHiddenElsewhere) {
    Enter();
    CMover2D* golem = Mover(kGolemId);
    ASSERT_NE(golem, nullptr);
    golem->SetTargetId(CUser2D::GetActiveUser()->GetId() != 0 ? CUser2D::GetActiveUser()->GetId() : 1);
    CUser2D::GetActiveUser()->SetId(golem->GetTargetId());
    golem->RenderHPBar(); // made, hidden
    plat::scene::Sprite* bar = golem->GetHpBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getName(), "hpBar");
    EXPECT_EQ(bar->getParent(), golem->GetNameLabel());
    golem->RenderHPBar();
    EXPECT_FALSE(bar->isVisible()) << "an ordinary field shows no HP bar";
    m_zone.SetInstanceType(6);
    golem->RenderHPBar();
    EXPECT_TRUE(bar->isVisible());
    auto* progress = static_cast<plat::scene::Sprite*>(bar->getChildByTag(102));
    ASSERT_NE(progress, nullptr);
    EXPECT_FLOAT_EQ(progress->getTextureRect().size.width, 60.0f * 60 / 120) << "60 of 120 hit points";
    // No longer wanted: removed.
    golem->SetTargetId(0);
    golem->RenderHPBar();
    EXPECT_EQ(golem->GetHpBar(), nullptr);
    EXPECT_EQ(golem->GetNameLabel()->getChildByName("hpBar"), nullptr);
}

TEST_F(MoverDrawingTest, NameLabelsRideOverTheHeadAndMonstersNameOnlyTheSelectedOne) {
    Enter();
    Frames(0.05f);
    CUser2D* player = CUser2D::GetActiveUser();
    CMover2D* slime = Mover(kSlimeId);
    CMover2D* elder = Mover(kElderId);
    ASSERT_NE(slime, nullptr);
    ASSERT_NE(elder, nullptr);
    EXPECT_TRUE(player->GetNameLabel()->isVisible());
    EXPECT_TRUE(elder->GetNameLabel()->isVisible());
    EXPECT_FALSE(slime->GetNameLabel()->isVisible());
    // Over the head: the frame's height plus 5.
    EXPECT_EQ(player->GetNameLabel()->getPositionY(), static_cast<float>(player->GetHeight() + 5));
    EXPECT_GT(player->GetHeight(), 60);
    CZone2D::SetSelectObj(slime);
    Frames(0.05f);
    EXPECT_TRUE(slime->GetNameLabel()->isVisible());
    CZone2D::SetSelectObj(nullptr);
    m_zone.SetNameView(false);
    Frames(0.05f);
    EXPECT_FALSE(player->GetNameLabel()->isVisible());
    EXPECT_FALSE(elder->GetNameLabel()->isVisible());
}

TEST_F(MoverDrawingTest, TheBodysProgramFollowsFocusSelectionAndQuestTargets) {
    Enter();
    CMover2D* golem = Mover(kGolemId);
    ASSERT_NE(golem, nullptr);
    CShaderSpriteColor* body = golem->GetNodeSprite();
    ASSERT_NE(body, nullptr);
    golem->SetShader();
    EXPECT_EQ(body->GetShaderType(), 0) << "an untinted mover draws plainly";
    CZone2D::SetSelectObj(golem);
    golem->SetShader();
    EXPECT_EQ(body->GetShaderType(), 4);
    EXPECT_EQ(body->m_nOutlineColorIndex, 0);
    CUser2D* player = CUser2D::GetActiveUser();
    player->SetTargetId(kGolemId);
    static_cast<MoverMode*>(player)->m_bCombatMode = true;
    golem->SetShader();
    EXPECT_EQ(body->m_nOutlineColorIndex, 1) << "red for the mover the player fights";
    CZone2D::SetSelectObj(nullptr);
    golem->SetDrawOutLineShader(false);
    body->SetShader(3);
    golem->SetShader();
    EXPECT_EQ(body->GetShaderType(), 3) << "a mover without outlines keeps its program";
}

TEST_F(MoverDrawingTest, AFireBurnsFortyNineUpdates) {
    Enter();
    CObj2D* item = CIdMgr::m_pInstance->GetObj(kItemId);
    ASSERT_NE(item, nullptr);
    item->SetFireEffect();
    for (int update = 1; update <= 49; ++update) {
        item->UpdateAnimation(0.05f);
        ASSERT_TRUE(item->IsFireOn()) << update;
    }
    item->UpdateAnimation(0.05f);
    EXPECT_FALSE(item->IsFireOn());
}

TEST_F(MoverDrawingTest, ARemovedObjectFadesWithEverythingItCarries) {
    Enter();
    CMover2D* elder = Mover(kElderId);
    ASSERT_NE(elder, nullptr);
    CLabel* label = elder->GetNameLabel();
    ASSERT_NE(label, nullptr);
    label->retain();
    ZonePacket(ZonePacketBody({{772, false, kElderId, {}, 0}}));
    Frames(0.125f, 0.0625f);
    EXPECT_NEAR(label->getDisplayedOpacity(), 127, 2) << "half-way through the 0.25 s";
    EXPECT_NEAR(elder->GetNodeSprite()->getDisplayedOpacity(), 127, 2);
    Frames(0.2f, 0.0625f);
    EXPECT_EQ(label->getParent(), nullptr);
    label->release();
    // The player's own object never fades.
    CUser2D* player = CUser2D::GetActiveUser();
    player->SetFadeOutDestroy(0.25f);
    EXPECT_FALSE(player->IsDestroying());
}

TEST(MoverLooks, MotionNamesOfAvatarsAndRiders) {
    struct Case {
        int motion;
        const char* avatar;
        const char* ride;
    };
    for (const Case& c : {Case{10, "stop", "stop"}, Case{11, "walk", "walk"}, Case{13, "walk", "walk"},
                          Case{14, "atk", ""}, Case{18, "dmg", ""}, Case{19, "dead", ""}, Case{22, "", ""},
                          Case{25, "atk", ""}}) {
        EXPECT_EQ(CMover2D::GetBaseAvatarMotionString(c.motion), c.avatar) << c.motion;
        EXPECT_EQ(CMover2D::GetRideBaseMotionString(c.motion), c.ride) << c.motion;
    }
}

} // namespace
