// How the world's objects are drawn: the body's frame on its node sprite, the shadow, the icon and the
// guide arrow over a mover, the HP bar, the name label, the program a body is drawn with, the fire and
// the fade of a removed object; on the sample's movers, read from the records the server sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "data/PropBlockWnd.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "effects/Effect.h"
#include "effects/ModelNode.h"
#include "features/PropBibleWar.h"
#include "features/PropTransform.h"
#include "growth/NetMsgTransForm.h"
#include "growth/TransForm.h"
#include "item/Bag.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "platform/gfx/texture2d.h"
#include "platform/host/host.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "pvp/BibleWar.h"
#include "pvp/NetMsgBibleWar.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "shell/SleepMode.h"
#include "support/FeatureTableWriter.h"
#include "support/SampleMovers.h"
#include "support/SkeletonFixtures.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "world/AttackResult.h"
#include "world/AttrMask.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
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
        NetGame().AddMessage();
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
        CPropTransform::DestroyInstance();
        CTransForm::DestroyInstance();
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
        me.options = 1ull << 11; // names over the players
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
    // Puts an item of `index` (in `colour`) into an equipment slot; 0 empties the slot.
    static void Equip(CMover2D* mover, int slot, int index, unsigned colour = 0) {
        CBag* equipment = mover->GetEquipment();
        equipment->SetItemAt(slot, nullptr);
        if (index == 0) return;
        CItem item;
        item.SetIndex(index);
        CItem* placed = equipment->SetItemAt(slot, &item);
        ASSERT_NE(placed, nullptr);
        placed->SetColor(colour);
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
    for (CObj2D* obj :
         {static_cast<CObj2D*>(player), static_cast<CObj2D*>(Mover(kSlimeId)), static_cast<CObj2D*>(Mover(kBrannId)),
          static_cast<CObj2D*>(CIdMgr::m_pInstance->GetObj(kItemId))}) {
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

// A pet shows as its switch of the field menu says: the player's own by the own-pet switch alone;
// another only while its owner's body shows, and no more than 14 of them a frame.
TEST_F(MoverDrawingTest, PetsShowByTheirSwitchesTheirOwnersBodyAndTheFramesBudget) {
    Enter();
    const unsigned me = CUser2D::GetActiveUser()->GetId();
    constexpr unsigned kOwnPet = 0x7400, kFirstOther = 0x7401;
    constexpr unsigned kOthers = 15;
    auto pet = [](unsigned owner, int16_t x) {
        MoverAroundRecord r = Monster(kSampleSlime, x, 330, "Pet");
        r.contentType = 6;
        r.ownerId = owner;
        return MoverAroundBody(r);
    };
    std::vector<ZoneRecord> records{{771, false, kOwnPet, pet(me, 280)}};
    for (unsigned n = 0; n < kOthers; ++n)
        records.push_back({771, false, kFirstOther + n, pet(kBrannId, static_cast<int16_t>(330 + n))});
    ZonePacket(ZonePacketBody(records));
    // The zone layer starts every frame's budget afresh.
    auto frame = [this] {
        CClientOption::GetInstance()->ResetRenderCount();
        m_zone.Update(0.05f);
        m_zone.UpdateDeletion();
    };
    auto othersShown = [] {
        unsigned shown = 0;
        for (unsigned n = 0; n < kOthers; ++n) shown += Mover(kFirstOther + n)->isVisible() ? 1 : 0;
        return shown;
    };
    frame();
    frame();
    ASSERT_NE(Mover(kBrannId)->GetNodeSprite(), nullptr);
    ASSERT_TRUE(Mover(kBrannId)->GetNodeSprite()->isVisible());
    EXPECT_TRUE(Mover(kOwnPet)->isVisible());
    EXPECT_EQ(othersShown(), 14u) << "the fifteenth other pet is not drawn";

    CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    blocks->m_bMyPetVisible = false;
    frame();
    EXPECT_FALSE(Mover(kOwnPet)->isVisible());
    EXPECT_EQ(othersShown(), 14u) << "the own-pet switch leaves the others";
    blocks->m_bMyPetVisible = true;
    blocks->m_bOtherPetsVisible = false;
    frame();
    EXPECT_TRUE(Mover(kOwnPet)->isVisible());
    EXPECT_EQ(othersShown(), 0u);
    blocks->m_bOtherPetsVisible = true;
    frame();
    EXPECT_EQ(othersShown(), 14u);
    // An owner that is not there any more shows no body: its pets go with it.
    Mover(kBrannId)->RemoveGlobalId();
    frame();
    EXPECT_EQ(othersShown(), 0u);
    EXPECT_TRUE(Mover(kOwnPet)->isVisible());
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

// A standing monster's animation stays on a frame for several draws: those draws give its body and its
// shadow's copy nothing (a part set on them from outside stays), and whatever could change the picture
// without the frame (the next frame, a body hidden while the frame moved on, the mover's scale, the
// sheet's new contents) gives them the frame again at once.
TEST_F(MoverDrawingTest, AStandingMonstersStillFrameGivesItsBodyAndShadowNothingAgain) {
    Enter();
    CMover2D* slime = Mover(kSlimeId);
    ASSERT_NE(slime, nullptr);
    CShaderSpriteColor* body = slime->GetNodeSprite();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(slime->GetShadowNode(), nullptr);
    ASSERT_EQ(slime->GetShadowNode()->getChildrenCount(), 1u);
    auto* copy = static_cast<CShaderSpriteColor*>(slime->GetShadowNode()->getChildren().front());
    const float kStill = 0.001f; // an update too short to move the animation on
    auto onItsFrame = [&](const char* why) {
        SCOPED_TRACE(why);
        ASSERT_NE(slime->GetCurrentSprite(), nullptr);
        EXPECT_EQ(body->getTextureRect(), slime->GetCurrentSprite()->GetTextureRect());
        EXPECT_EQ(copy->getTextureRect(), slime->GetCurrentSprite()->GetTextureRect());
        EXPECT_FLOAT_EQ(copy->getScaleY(), slime->GetScale() * slime->getScale() * 0.45f);
    };
    Frames(0.1f);
    onItsFrame("settled");

    const plat::core::Rect marked(1, 1, 2, 2);
    const CSprite* frame = slime->GetCurrentSprite();
    body->setTextureRect(marked);
    copy->setTextureRect(marked);
    Frames(kStill, kStill);
    ASSERT_EQ(slime->GetCurrentSprite(), frame) << "the frame stayed";
    EXPECT_EQ(body->getTextureRect(), marked) << "the body was given nothing";
    EXPECT_EQ(copy->getTextureRect(), marked) << "the copy was given nothing";

    // The next frame is given to both.
    for (int i = 0; i < 100 && slime->GetCurrentSprite() == frame; ++i) Frames(0.02f, 0.02f);
    ASSERT_NE(slime->GetCurrentSprite(), frame) << "the animation moved on";
    onItsFrame("the next frame");

    // Hidden while the frame moves on, shown again: the first update shows the frame.
    body->setVisible(false);
    frame = slime->GetCurrentSprite();
    for (int i = 0; i < 100 && slime->GetCurrentSprite() == frame; ++i) Frames(0.02f, 0.02f);
    ASSERT_NE(slime->GetCurrentSprite(), frame);
    body->setVisible(true);
    Frames(kStill, kStill);
    onItsFrame("shown again");

    // The mover grows: the copy follows at once.
    slime->setScale(1.5f);
    Frames(kStill, kStill);
    onItsFrame("grown");
    slime->setScale(1.0f);

    // New contents in the same sheet: the body is laid out from them again.
    body->setTextureRect(marked);
    plat::gfx::Texture2D* sheet = slime->GetSprPack()->GetTexture();
    ASSERT_NE(sheet, nullptr);
    const plat::core::Size size = sheet->getContentSize();
    std::vector<unsigned char> pixels(static_cast<size_t>(size.width * size.height) * 4, 0x80);
    ASSERT_TRUE(sheet->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888,
                                    static_cast<int>(size.width), static_cast<int>(size.height)));
    Frames(kStill, kStill);
    EXPECT_EQ(body->getTextureRect(), slime->GetCurrentSprite()->GetTextureRect()) << "the new contents";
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
                          {0, 1, 0, 0},  {2, 1, 4, 17},  {1, 0, 0, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.event << "/" << c.quest << "/" << c.function);
        elder->SetEventIcon(c.event);
        elder->SetQuestMark(c.quest);
        elder->SetNpcFunction(c.function);
        EXPECT_EQ(elder->GetMoverIcon(), c.icon);
        elder->RenderMoverIcon(0.05f);
        plat::scene::Node* icon = elder->getChildByTag(100);
        if (c.icon == -1) {
            if (icon) { EXPECT_FALSE(icon->isVisible()); }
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

// The auction's keeper (function 5) shows its icon only while the player's auction contents are on.
TEST_F(MoverDrawingTest, TheAuctionKeepersIconShowsWhileTheAuctionIsOn) {
    Enter();
    CMover2D* elder = Mover(kElderId);
    ASSERT_NE(elder, nullptr);
    elder->SetNpcFunction(5);
    struct Case {
        bool info, open, shown;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.info << c.open);
        if (c.info) CUserAddInfo::GetInstance()->SetAuctionContentsUseAndCoupon(c.open ? 1 : 0);
        elder->RenderMoverIcon(0.05f);
        plat::scene::Node* icon = elder->getChildByTag(100);
        EXPECT_EQ(icon && icon->isVisible(), c.shown);
    }
    CUserAddInfo::DestroyInstance();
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

// The icon and the arrow a mover keeps track of as made: taken off by anyone, the next frame makes them
// again, once, and later frames still find the new child to hide, move or take away.
TEST_F(MoverDrawingTest, AnIconOrArrowTakenOffIsMadeAgainAndStillFollowed) {
    Enter(8);
    CMover2D* elder = Mover(kElderId);
    ASSERT_NE(elder, nullptr);
    auto tagged = [elder](int tag) {
        int count = 0;
        for (plat::scene::Node* child : elder->getChildren()) count += child->getTag() == tag;
        return count;
    };
    elder->SetNpcFunction(0);
    elder->SetQuestMark(1); // icon 0, with the arrow at level 8
    elder->RenderMoverIcon(0.05f);
    ASSERT_EQ(tagged(100), 1);
    ASSERT_EQ(tagged(101), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        elder->removeChildByTag(100);
        elder->removeChildByTag(101);
        elder->RenderMoverIcon(0.05f);
        EXPECT_EQ(tagged(100), 1);
        EXPECT_EQ(tagged(101), 1);
        elder->RenderMoverIcon(0.05f);
        EXPECT_EQ(tagged(100), 1) << "the made child is found, not made twice";
        EXPECT_EQ(tagged(101), 1);
        plat::scene::Node* arrow = elder->getChildByTag(101);
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->getPositionY(), elder->GetMoverIconHeight() + 7.0f * std::sin(elder->GetIconWave()), 1e-3);
    }
    // No icon: the remade icon is hidden and the remade arrow taken away.
    elder->SetQuestMark(0);
    elder->RenderMoverIcon(0.05f);
    plat::scene::Node* icon = elder->getChildByTag(100);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(tagged(101), 0);
    // Back again: the hidden icon shows and one arrow is made.
    elder->SetQuestMark(1);
    elder->RenderMoverIcon(0.05f);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(tagged(100), 1);
    EXPECT_EQ(tagged(101), 1);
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
    player->GetCommand()->SetFirstAttackTarget(golem);
    golem->SetShader();
    EXPECT_EQ(body->m_nOutlineColorIndex, 0) << "out of combat mode";
    static_cast<MoverMode*>(player)->m_bCombatMode = true;
    golem->SetShader();
    EXPECT_EQ(body->m_nOutlineColorIndex, 1) << "red for the player's first attack target";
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

// An owned drop shows its grade's effect under its name; one the server has just dropped lands with
// the spawn effect, which goes after a second; an item of the bible war carries the bible's mark.
TEST_F(MoverDrawingTest, ADroppedItemShowsItsGradeEffectAndAFreshDropItsSpawnEffect) {
    ItemRecord sword, bible;
    sword.prop.index = 1, sword.prop.grade = 5, sword.ids.name = 1;
    bible.prop.index = 5001, bible.prop.itemKind = 1002, bible.ids.name = 5001;
    m_dir.write("configure/propitem.dat", BuildItemFile({{0, 1, "Sword"}, {0, 5001, "Bible"}}, {sword, bible}));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    BibleWarFile war;
    PropBibleSetting setting;
    setting.id = 3, setting.bibleId = 5001;
    war.settings.push_back(setting);
    m_dir.write("configure/propbiblewar.dat", BuildBibleWarFile(war));
    CPropBibleWar::GetInstance()->SetFileName("configure/propbiblewar.dat");
    ASSERT_TRUE(CPropBibleWar::GetInstance()->Load());
    m_dir.write("sprite/s_bw_nomal_lokel_mark_03.bin", BuildSprPack(GridSprPack(4, 1, 32)));
    Enter();
    auto* laid = dynamic_cast<CItemRes2D*>(CIdMgr::m_pInstance->GetObj(kItemId));
    ASSERT_NE(laid, nullptr);
    ASSERT_NE(laid->GetGradeEffect(), nullptr);
    EXPECT_EQ(laid->GetGradeEffect()->getParent(), laid);
    EXPECT_EQ(laid->GetGradeEffect()->getLocalZOrder(), 100);
    EXPECT_EQ(laid->GetSpawnEffect(), nullptr) << "announced without a drop: no spawn effect";
    EXPECT_EQ(laid->GetBibleMark(), nullptr);
    EXPECT_STREQ(CItemRes2D::GradeEffectFile(5), "it_field_item_purple.csb");
    if (CShaderSpriteColor* body = laid->GetNodeSprite()) {
        laid->setOpacity(140);
        EXPECT_EQ(body->getOpacity(), 140) << "its body takes the item's opacity";
    }
    EXPECT_STREQ(CItemRes2D::GradeEffectFile(8), "it_field_item_normal.csb");

    // The drop-position message names the item before the item itself arrives.
    constexpr unsigned kBibleDrop = 0x7302;
    g_NetGame.m_vecItemEffect.emplace_back(kBibleDrop, plat::core::Vec2(420, 300), plat::core::Vec2(400, 310));
    ItemAroundRecord dropped;
    dropped.index = 5001, dropped.x = 400, dropped.z = 310, dropped.owned = true, dropped.dropIndex = 5001;
    ZonePacket(ZonePacketBody({{771, false, kBibleDrop, ItemAroundBody(dropped)}}));
    auto* fresh = dynamic_cast<CItemRes2D*>(CIdMgr::m_pInstance->GetObj(kBibleDrop));
    ASSERT_NE(fresh, nullptr);
    CModelNode* spawn = fresh->GetSpawnEffect();
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->getParent(), fresh);
    EXPECT_EQ(spawn->getLocalZOrder(), 102);
    EXPECT_TRUE(g_NetGame.m_vecItemEffect.empty()) << "the entry is taken";
    ASSERT_NE(fresh->GetBibleMark(), nullptr);
    EXPECT_EQ(fresh->GetBibleMark()->getParent(), fresh);
    EXPECT_EQ(fresh->GetBibleMark()->getPositionY(), -60);
    EXPECT_EQ(fresh->GetBibleMark()->getLocalZOrder(), 1);
    fresh->ApplySprite();
    size_t marks = 0, models = 0;
    for (plat::scene::Node* child : fresh->getChildren()) {
        marks += child == fresh->GetBibleMark() ? 1 : 0;
        models += child->getTag() == CModelNode::kTag ? 1 : 0;
    }
    EXPECT_EQ(marks, 1u) << "a second look adds no second mark";
    EXPECT_EQ(models, 2u) << "the spawn and grade effects, each once";
    for (int frame = 0; frame < 24 && fresh->GetSpawnEffect(); ++frame) m_host.frame(0.05f);
    EXPECT_EQ(fresh->GetSpawnEffect(), nullptr) << "the spawn effect lasts a second";
    models = 0;
    for (plat::scene::Node* child : fresh->getChildren()) models += child->getTag() == CModelNode::kTag ? 1 : 0;
    EXPECT_EQ(models, 1u) << "only the grade effect stays";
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
    for (const Case& c :
         {Case{10, "stop", "stop"}, Case{11, "walk", "walk"}, Case{13, "walk", "walk"}, Case{14, "atk", ""},
          Case{18, "dmg", ""}, Case{19, "dead", ""}, Case{22, "", ""}, Case{25, "atk", ""}}) {
        EXPECT_EQ(CMover2D::GetBaseAvatarMotionString(c.motion), c.avatar) << c.motion;
        EXPECT_EQ(CMover2D::GetRideBaseMotionString(c.motion), c.ride) << c.motion;
    }
}

} // namespace

// A part-drawn player wears its equipment as layers over the body: each slot's part at z order slot + 9,
// at the body's frame scaled to the part's frame count, tinted with the item's colour; taking the item
// off hides the layer and lets its packs go; a class-2 player wearing slot 13 shows no slot-12 part.
TEST_F(MoverDrawingTest, EquipmentPartsAreLayersOverTheBodyAtItsFrame) {
    PropMover* prop = CPropMover::GetInstance()->GetPropMover(kSamplePlayerFemale);
    ASSERT_NE(prop, nullptr);
    prop->partsModel = true;
    // Half as many frames as the body's 32: the part moves on every second body frame. The player is
    // female ("pf_"), the item's model label "drop1", the body's motion 10 label "stand".
    m_dir.write("sprite/parts/pf_drop1_stand.bin", BuildSprPack(GridSprPack(16, 8, 64)));
    m_dir.write("sprite/parts/pf_drop2_stand.bin", BuildSprPack(GridSprPack(32, 8, 128)));
    Enter();
    CUser2D* player = CUser2D::GetActiveUser();
    player->GetAttr()->SetSex(1);
    ASSERT_NE(player->GetPartsMap(), nullptr) << "a part-drawn record gets a parts map";
    EXPECT_EQ(Mover(kSlimeId)->GetPartsMap(), nullptr) << "a monster draws no parts";
    ASSERT_EQ(player->GetSprPack()->GetFrameCount(), 32);

    struct Case {
        const char* name{};
        int slot{};
        int index{};
        unsigned colour{};
        float bodyFrame{};
        int partFrame{}; // -1: no layer shown
        plat::core::Color3B tint;
    };
    const Case cases[] = {
        {"slot 2 at body frame 17", 2, 1, 0, 17, 8, {255, 255, 255}},
        {"slot 2 at body frame 18", 2, 1, 0x00FF8040, 18, 9, {255, 128, 64}},
        {"slot 13, as many frames as the body", 13, 2, 0x000000FF, 19, 19, {0, 0, 255}},
        {"slot 12, an item with no model label", 12, 3, 0, 17, -1, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Equip(player, c.slot, c.index, c.colour);
        player->SetFrameIndex(c.bodyFrame);
        player->Render(0);
        auto* layer = static_cast<CShaderSpriteColor*>(player->getChildByTag(c.slot + 9));
        if (c.partFrame < 0) {
            EXPECT_TRUE(layer == nullptr || !layer->isVisible());
            continue;
        }
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), c.slot + 9);
        EXPECT_TRUE(layer->isVisible());
        const int row = CMover2D::GetEquipToRenderable(c.slot);
        CSprPack* pack = player->GetPartsMap()->m_apRowPack[PartsMap::Entry(row, false, 10)];
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(layer->getTexture(), pack->GetTexture());
        EXPECT_EQ(layer->getTextureRect(), pack->GetCheckAt(c.partFrame)->GetTextureRect());
        EXPECT_EQ(layer->getColor(), c.tint);
        EXPECT_EQ(player->GetPartsMap()->m_anRowItem[row], c.index);
    }

    // Off comes the slot-2 item: its layer hides and its row lets go of the packs.
    Equip(player, 2, 0);
    player->Render(0);
    EXPECT_FALSE(player->getChildByTag(11)->isVisible());
    const int row2 = CMover2D::GetEquipToRenderable(2);
    EXPECT_EQ(player->GetPartsMap()->m_anRowItem[row2], 0);
    EXPECT_EQ(player->GetPartsMap()->m_apRowPack[PartsMap::Entry(row2, false, 10)], nullptr);

    // A class-2 player wearing slot 13 never shows slot 12; another class does.
    Equip(player, 12, 1);
    player->SetClass(3);
    player->Render(0);
    ASSERT_NE(player->getChildByTag(21), nullptr);
    EXPECT_TRUE(player->getChildByTag(21)->isVisible());
    player->SetClass(2);
    player->Render(0);
    EXPECT_EQ(player->getChildByTag(21), nullptr);
    EXPECT_TRUE(player->getChildByTag(22)->isVisible()) << "slot 13 still shows";
    prop->partsModel = false;
}

// Another player's labels follow the name option; a player of the other race names itself only while
// selected (with the "WANTED" label when wanted) and never shows its guild.
TEST_F(MoverDrawingTest, APlayerOfTheOtherRaceNamesItselfOnlyWhileSelected) {
    Enter();
    CUser2D* player = CUser2D::GetActiveUser();
    auto* brann = static_cast<CUser2D*>(Mover(kBrannId));
    ASSERT_NE(brann, nullptr);
    brann->SetUserGuildName("Owls");
    brann->UpdateGuildMark();
    brann->SetTierWanted(true);
    ASSERT_NE(brann->GetGuildLabel(), nullptr);
    ASSERT_NE(brann->GetWantedLabel(), nullptr);
    player->SetRace(1);
    const struct {
        const char* name;
        bool option;
        int race;
        bool selected;
        bool named, guild, wanted;
    } cases[] = {
        {"own race, names on", true, 1, false, true, true, false},
        {"own race, names off", false, 1, false, false, false, false},
        {"own race, names off, selected", false, 1, true, true, true, false},
        {"other race, names on", true, 2, false, false, false, false},
        {"other race, selected and wanted", true, 2, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CClientOption::GetInstance()->SetOptionBit(OPTION_BIT_NAME, c.option);
        brann->SetRace(c.race);
        CZone2D::SetSelectObj(c.selected ? brann : nullptr);
        brann->RenderText();
        EXPECT_EQ(brann->GetNameLabel()->isVisible(), c.named);
        EXPECT_EQ(brann->GetGuildLabel()->isVisible(), c.guild);
        EXPECT_EQ(brann->GetWantedLabel()->isVisible(), c.wanted);
    }
    // A fallen player keeps the colour of what it is to the player: the other race's.
    brann->GetAttr()->SetCurValue(10, 0);
    EXPECT_EQ(brann->GetNameColor(), plat::core::Color3B(230, 0, 18));
}

// The PvP mark lies under the player (z order -1000) and shows only while the player is in PvP mode in a
// zone with the PvP attribute.
TEST_F(MoverDrawingTest, ThePvpMarkShowsOnlyInPvpModeInAPvpZone) {
    Enter();
    auto* brann = static_cast<CUser2D*>(Mover(kBrannId));
    ASSERT_NE(brann, nullptr);
    CAniSpritePack* mark = brann->GetPvpModeSprite();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getParent(), brann);
    EXPECT_EQ(mark->getLocalZOrder(), -1000);
    const unsigned plain = m_zone.m_dwAttr;
    const struct {
        bool mode, pvpZone, shown;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " in a PvP zone " + std::to_string(c.pvpZone));
        m_zone.m_dwAttr = c.pvpZone ? (plain | CUser2D::kZoneAttrPVP) : (plain & ~CUser2D::kZoneAttrPVP);
        brann->SetPVPMode(c.mode);
        Frames(0.05f);
        EXPECT_EQ(mark->isVisible(), c.shown);
    }
    m_zone.m_dwAttr = plain;
}

// Past the render count for its race another player is not drawn, unless it targets the player.
TEST_F(MoverDrawingTest, PlayersPastTheRenderCountAreNotDrawnUnlessTheyTargetThePlayer) {
    Enter();
    CUser2D* player = CUser2D::GetActiveUser();
    auto* brann = static_cast<CUser2D*>(Mover(kBrannId));
    ASSERT_NE(brann, nullptr);
    player->SetRace(1);
    brann->SetRace(1);
    player->SetId(0x5555); // the player's own character has no object id of its own here
    CClientOption* options = CClientOption::GetInstance();
    const struct {
        const char* name;
        int limit;
        bool targets;
        bool drawn;
    } cases[] = {
        {"no limit", -1, false, true},
        {"a count of 0", 0, false, false},
        {"a count of 0, targeting the player", 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options->m_calcSameRaceCount = c.limit;
        options->ResetRenderCount();
        brann->SetTargetId(c.targets ? player->GetId() : 0);
        brann->UpdateOpacity();
        EXPECT_TRUE(brann->isVisible());
        EXPECT_EQ(brann->GetNodeSprite()->isVisible(), c.drawn);
        EXPECT_EQ(brann->IsSprVisible(), c.drawn);
        EXPECT_EQ(brann->GetNodeSprite()->getOpacity(), 255);
    }
    // A player of the other race is left as it is.
    brann->SetRace(2);
    options->m_calcSameRaceCount = 0;
    brann->SetTargetId(0);
    brann->GetNodeSprite()->setVisible(true);
    brann->UpdateOpacity();
    EXPECT_TRUE(brann->GetNodeSprite()->isVisible());
    options->m_calcSameRaceCount = -1;
}

// The legacy item in slot 14 shows its effect with two fires placed by the facing; taking it off, or
// hiding legacies, removes all three.
TEST_F(MoverDrawingTest, TheLegacyItemBurnsWithTwoFiresPlacedByTheFacing) {
    PropMover* prop = CPropMover::GetInstance()->GetPropMover(kSamplePlayerFemale);
    ASSERT_NE(prop, nullptr);
    prop->partsModel = true;
    m_dir.write("sprite/drop1.bin", BuildSprPack(GridSprPack(16, 8, 64)));
    Enter();
    CUser2D* player = CUser2D::GetActiveUser();
    ASSERT_NE(player->GetPartsMap(), nullptr);
    Equip(player, 14, 1);
    Frames(0.05f);
    CAniSpritePack* effect = player->GetLegacyEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParent(), player);
    // Facing south (section 4): drawn behind (z order 10), the fires at (30, 65) and (-5, 65).
    EXPECT_EQ(effect->getLocalZOrder(), 10);
    EXPECT_EQ(effect->getBlendFunc(), (plat::scene::BlendFunc{plat::scene::kBlendOne, plat::scene::kBlendOne}));
    EXPECT_GT(effect->getNumberOfRunningActions(), 0u) << "fading and bobbing for ever";
    plat::scene::ParticleSystem* left = player->GetLegacyFire(true);
    plat::scene::ParticleSystem* right = player->GetLegacyFire(false);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->getPosition(), plat::core::Vec2(30, 65));
    EXPECT_FLOAT_EQ(left->getAngle(), 0);
    EXPECT_EQ(right->getPosition(), plat::core::Vec2(-5, 65));
    EXPECT_FLOAT_EQ(right->getAngle(), 120);
    EXPECT_EQ(left->getTotalParticles(), 200);
    // Facing north (section 0): in front (z order 54), the fires at (-30, 55) and (0, 45).
    player->SetDirection(0);
    Frames(0.05f);
    EXPECT_EQ(player->GetLegacyEffect()->getLocalZOrder(), 54);
    EXPECT_EQ(player->GetLegacyFire(true)->getPosition(), plat::core::Vec2(-30, 55));
    EXPECT_EQ(player->GetLegacyFire(false)->getPosition(), plat::core::Vec2(0, 45));
    for (const char* way : {"hidden legacies", "no item"}) {
        SCOPED_TRACE(way);
        if (std::string(way) == "no item")
            Equip(player, 14, 0);
        else
            player->SetHideLegacy(true);
        Frames(0.05f);
        EXPECT_EQ(player->GetLegacyEffect(), nullptr);
        EXPECT_EQ(player->GetLegacyFire(true), nullptr);
        EXPECT_EQ(player->GetLegacyFire(false), nullptr);
        player->SetHideLegacy(false);
        Equip(player, 14, 1);
        Frames(0.05f);
        EXPECT_NE(player->GetLegacyEffect(), nullptr) << "back again";
    }
    prop->partsModel = false;
}

// A pet skill's heal wind takes the style's colour; a formation point places a mover near it, stopped.
TEST_F(MoverDrawingTest, HealWindColoursAndFormationPlacement) {
    m_dir.write("sprite/s_sk_heal_wind.bin", BuildSprPack(GridSprPack(4, 1, 32)));
    Enter();
    CMover2D* slime = Mover(kSlimeId);
    ASSERT_NE(slime, nullptr);
    const struct {
        int style{};
        plat::core::Color3B colour;
    } styles[] = {{2, {255, 0, 0}}, {8, {0, 0, 255}}, {5, {255, 255, 255}}};
    for (const auto& c : styles) {
        SCOPED_TRACE(c.style);
        const size_t before = slime->getChildrenCount();
        slime->AddPetSkillUseEffect(c.style);
        ASSERT_EQ(slime->getChildrenCount(), before + 1);
        plat::scene::Node* effect = nullptr;
        for (plat::scene::Node* child : slime->getChildren())
            if (child->getLocalZOrder() == 81) effect = child;
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getColor(), c.colour);
        effect->removeFromParent();
    }
    for (int i = 0; i < 6; ++i) {
        slime->SetFormationPoint(CVector3(400, 0, 320));
        const CVector3 at = slime->GetPosition();
        EXPECT_TRUE(at.x == 368 || at.x == 400 || at.x == 432) << at.x;
        EXPECT_TRUE(at.z == 288 || at.z == 320 || at.z == 352) << at.z;
        EXPECT_TRUE(slime->IsStop());
    }
}

// A dying monster with gold scatters coins from over its name: the count follows the gold; each coin
// starts unseen, fades in, hops four times (the first hop turning it), fades out and is gone. No gold,
// or a giant dungeon, scatters nothing.
TEST_F(MoverDrawingTest, AMonstersGoldBurstsIntoCoinsThatGoAway) {
    Enter();
    CMover2D* slime = Mover(kSlimeId);
    ASSERT_NE(slime, nullptr);
    const struct {
        int gold, coins;
    } cases[] = {{0, 0}, {1, 1}, {299, 5}, {300, 11}, {399, 14}, {400, 21}, {499, 25}, {500, 50}, {9000, 50}};
    auto coins = [](CMover2D* mover) {
        std::vector<plat::scene::Node*> found;
        for (plat::scene::Node* child : mover->getChildren())
            if (child->getName() == "GoldCoin") found.push_back(child);
        return found;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        EXPECT_EQ(c.gold > 0 ? CMover2D::GetGoldCoinCount(c.gold) : 0, c.coins);
        slime->SetGold(c.gold);
        slime->AniGold();
        ASSERT_EQ(coins(slime).size(), static_cast<size_t>(c.coins));
        if (c.coins == 0) continue;
        plat::scene::Node* first = coins(slime).front();
        EXPECT_EQ(first->getOpacity(), 0);
        EXPECT_EQ(first->getPosition(), plat::core::Vec2(0, static_cast<float>(slime->GetNameHeight())));
        m_host.frames(4, 0.05f);
        EXPECT_EQ(first->getOpacity(), 255) << "faded in at once";
        EXPECT_NE(first->getRotation3D().y, 0.0f) << "the first hop turns it";
        EXPECT_NE(first->getPosition(), plat::core::Vec2(0, static_cast<float>(slime->GetNameHeight())));
        m_host.frames(60, 0.1f);
        EXPECT_TRUE(coins(slime).empty()) << "every coin removed itself";
    }
    // The road a fight takes: the hit that leaves no hit points.
    slime->SetGold(120);
    AttackResult deadly;
    deadly.bHit = true;
    deadly.nDamage = 60;
    deadly.nHPAfter = 0;
    CUser2D::GetActiveUser()->UpdateDamage(slime, deadly);
    EXPECT_EQ(coins(slime).size(), 2u) << "120 gold: two coins";
    m_host.frames(60, 0.1f);
    // In a giant dungeon the gold shows otherwise.
    m_zone.SetInstanceType(10);
    CMover2D* golem = Mover(kGolemId);
    golem->SetGold(500);
    golem->AniGold();
    EXPECT_TRUE(coins(golem).empty());
    m_zone.SetInstanceType(0);
}

namespace {

// A bible's state: i32 id, u8 keep race, u64 carrier, i32 x, i32 y, bool dropped, u8 carrier race,
// u64, i32, i32.
Bytes BibleRecord(int id, int keepRace, uint64_t carrier, int carrierRace) {
    Body b;
    b.i32(id).u8(keepRace).u64(carrier).i32(carrier ? 120 : 0).i32(carrier ? 80 : 0).b(false).u8(carrierRace);
    b.u64(0).i32(0).i32(0);
    return b;
}

} // namespace

// In the bible war the bible's mark rides over whoever carries it: the server's game info names the
// bibles, each change of hands moves the mark (and the sounds tell the player's race what happened),
// death takes it off, and outside the war's zone only the state follows.
TEST_F(MoverDrawingTest, TheBibleMarkRidesOverItsCarrierAndFollowsTheBible) {
    BibleWarFile war;
    PropBibleSetting setting;
    setting.id = 3;
    setting.bibleId = 5001;
    war.settings.push_back(setting);
    m_dir.write("configure/propbiblewar.dat", BuildBibleWarFile(war));
    CPropBibleWar* table = CPropBibleWar::GetInstance();
    table->SetFileName("configure/propbiblewar.dat");
    ASSERT_TRUE(table->Load());
    m_dir.write("sprite/s_bw_nomal_lokel_mark_03.bin", BuildSprPack(GridSprPack(4, 1, 32)));
    Enter();
    m_zone.SetInstanceType(26);
    CNetMsgBibleWar::GetInstance()->AddMessage();
    CUser2D* me = CUser2D::GetActiveUser();
    auto* brann = static_cast<CUser2D*>(Mover(kBrannId));
    ASSERT_NE(brann, nullptr);
    me->SetUserId(0x5007);
    me->SetRace(1);
    brann->SetRace(2);
    auto deliver = [](unsigned code, const Bytes& body) {
        Bytes copy = body;
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, nullptr);
    };
    auto marked = [](CMover2D* mover) {
        plat::scene::Node* mark = mover->GetBibleEffect();
        return mark && mark->getParent() == mover && mark->getLocalZOrder() == 1 && mark->getPositionY() == 15.0f;
    };

    // Before any game info there is no current game: the change is not kept, though the carrier it
    // names is marked.
    deliver(3208, BibleRecord(5001, 1, 0x6001, 2));
    EXPECT_EQ(CBibleWar::GetInstance()->GetCurrentBibleInfoByUserId(0x6001), nullptr);
    EXPECT_TRUE(marked(brann));
    brann->RemoveBibleEff();
    // 3204: u8 group, bool present, then the game info: group 0, state 1, 600 s, 300 s, no boss, one
    // bible kept by race 1, no regen towers, the race totals, entries left and buff counts.
    Body info;
    info.u8(0).b(true).u8(0).u8(1).i32(600).i32(300).b(false).u8(1).raw(BibleRecord(5001, 1, 0, 0)).u8(0);
    for (int n = 0; n < 8; ++n) info.i32(n);
    info.u8(0).u8(1).u8(0).u8(2);
    deliver(3204, info);
    CBibleWar* state = CBibleWar::GetInstance();
    ASSERT_EQ(state->GetCurrentGroup(), 0);
    EXPECT_TRUE(state->IsBibleWarStart());
    EXPECT_EQ(state->GetEnterCount(2), 7);

    const struct {
        const char* what;
        uint64_t carrier;
        int carrierRace;
        bool meMarked, brannMarked;
        const char* sound;
    } steps[] = {
        {"the other race seizes the player's bible", 0x6001, 2, false, true, "sound_biblewar_lose.mp3"},
        {"the player takes it back", 0x5007, 1, true, false, nullptr},
        {"the player brings it home", 0, 0, false, false, "sound_biblewar_clear.mp3"},
        {"a carrier of the wrong race is no one", 0x6001, 1, false, false, nullptr},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.what);
        plat::media::AudioEngine::clearCallLog();
        // Bringing it home means the bible rests free in its tower again; the mark of the player goes
        // with the bible's move away from the player.
        if (!c.carrier) me->RemoveBibleEff();
        deliver(3208, BibleRecord(5001, 1, c.carrier, c.carrierRace));
        EXPECT_EQ(marked(me), c.meMarked);
        EXPECT_EQ(marked(brann), c.brannMarked);
        std::string played;
        for (const std::string& line : plat::media::AudioEngine::callLog())
            if (line.rfind("play2d", 0) == 0) played += line + "\n";
        if (c.sound)
            EXPECT_NE(played.find(c.sound), std::string::npos) << played;
        else
            EXPECT_EQ(played.find("biblewar"), std::string::npos) << played;
    }
    EXPECT_EQ(state->GetCurrentBibleInfoByUserId(0x6001), state->GetCurrentBibleInfo(0)) << "the state follows";

    // Looked up by the user id alone, the carrier is marked whatever race the record gave; the next
    // change of hands takes it off again. A bible's buff (kind2 1001) coming on marks it so.
    ItemRecord bibleBuff;
    bibleBuff.prop.index = 25001, bibleBuff.prop.groupId = 25001, bibleBuff.prop.itemKind2 = 1001;
    m_dir.write("configure/propitem.dat", BuildItemFile({}, {bibleBuff}));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    ASSERT_FALSE(marked(brann));
    brann->GetBuff()->Add(25001, 30.0f, 0, 0, true, true);
    EXPECT_TRUE(marked(brann)) << "the bible's buff on its carrier";
    brann->RemoveBibleEff();
    brann->UpdateBibleEff(nullptr);
    EXPECT_TRUE(marked(brann));
    deliver(3208, BibleRecord(5001, 1, 0x5007, 1));
    EXPECT_FALSE(marked(brann));
    me->RemoveBibleEff();
    me->UpdateBibleEff(nullptr);
    EXPECT_TRUE(marked(me));
    AttackResult deadly;
    deadly.bHit = true;
    deadly.nHPAfter = 0;
    brann->UpdateDamage(me, deadly);
    EXPECT_FALSE(marked(me)) << "death in the war's zone";
    me->UpdateBibleEff(nullptr);
    EXPECT_FALSE(marked(me)) << "the dead carry no mark";

    // Outside the war's zone the state follows, but nobody is marked; a cut record changes nothing.
    m_zone.SetInstanceType(0);
    deliver(3208, BibleRecord(5001, 1, 0x6001, 2));
    EXPECT_FALSE(marked(brann));
    EXPECT_NE(state->GetCurrentBibleInfoByUserId(0x6001), nullptr);
    Bytes cut = BibleRecord(5001, 1, 0x5007, 1);
    cut.pop_back();
    deliver(3208, cut);
    EXPECT_NE(state->GetCurrentBibleInfoByUserId(0x6001), nullptr);
    CBibleWar::DestroyInstance();
    CPropBibleWar::DestroyInstance();
}

namespace {

// The sample's catalogue with what the looks need: the transformation effect (691, motion 3), the
// colours of the player's and the golem's looks (motion 11), and a drake drawn as a skeleton.
constexpr uint32_t kPlayerLookColour = 0x00102030, kGolemLookColour = 0x00C08040;

SpriteDatSpec LooksCatalogue() {
    SpriteDatSpec catalogue = SampleSpriteDat(2);
    for (SpriteDatType& type : catalogue.types) {
        if (type.index == 3) {
            type.modelSlots = 692;
            SpriteDatModel change = catalogue.Model(691, "change", false, 4);
            change.motions.push_back(catalogue.Motion(3, "burst"));
            type.models.push_back(change);
        }
        if (type.index != 5) continue;
        for (SpriteDatModel& model : type.models) {
            for (SpriteDatMotion& motion : model.motions) {
                if (motion.index == 11 && model.index == kSamplePlayerFemale) motion.colour = kPlayerLookColour;
                if (motion.index == 11 && model.index == kSampleGolem) motion.colour = kGolemLookColour;
            }
            if (model.index == kSampleDrake)
                for (SpriteDatMotion& motion : model.motions)
                    if (motion.index == 10) motion = catalogue.Motion(10, "imp.json", true);
        }
    }
    return catalogue;
}

class MoverLooksTest : public MoverDrawingTest {
protected:
    void SetUp() override {
        MoverDrawingTest::SetUp();
        m_dir.write("configure/sprite.dat", BuildSpriteDat(LooksCatalogue()));
        m_dir.write("sprite/sfx_change_burst.bin", BuildSprPack(GridSprPack(4, 1, 32)));
        CModelManager2D::DestroyInstance();
        CModelManager2D* models = CModelManager2D::GetInstance();
        models->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(models->Load());
        // Card 1 draws its holder as the golem.
        TransformFile cards;
        PropTransform golem;
        golem.transformId = 1;
        golem.modelIndex = kSampleGolem;
        golem.name = "golem card";
        cards.cards.push_back(golem);
        m_dir.write("configure/proptransform.dat", BuildTransformFile(cards));
        CPropTransform* table = CPropTransform::GetInstance();
        table->SetFileName("configure/proptransform.dat");
        ASSERT_TRUE(table->Load());
    }
    // The transformation sheet the mover holds for standing (slot 4's row, not riding).
    static CSprPack* TransformSheet(CMover2D* mover) {
        const PartsMap* map = mover->GetPartsMap();
        return map ? map->m_apRowPack[PartsMap::Entry(CMover2D::GetEquipToRenderable(4), false, 10)] : nullptr;
    }
    static bool HasEffect(CObj2D* obj) {
        for (plat::scene::Node* child : obj->getChildren())
            if (dynamic_cast<CEffect*>(child)) return true;
        return false;
    }
};

} // namespace

// A transformation card draws its holder with the card's look and colour under buff 31000, and the
// client remembers an own card; the hide options drop another's (or one's own) sheet; leaving the
// transformation plays effect 691 and ends the buff.
TEST_F(MoverLooksTest, ATransformationDrawsTheCardsLookAndLeavingItIsShown) {
    Enter();
    CUser2D* player = CUser2D::GetActiveUser();
    auto* brann = static_cast<CUser2D*>(Mover(kBrannId));
    ASSERT_NE(brann, nullptr);
    CTransForm::GetInstance()->SetCountTransForm(1, 1);
    CModelManager2D* models = CModelManager2D::GetInstance();
    CSprPack* golemStand = models->LoadSprPackByThread(5, kSampleGolem, 10, -1, -1);
    ASSERT_NE(golemStand, nullptr);
    CClientOption* options = CClientOption::GetInstance();

    const struct {
        const char* name;
        bool mine;
        bool hideMine, hideOther;
        bool drawn;
    } cases[] = {
        {"own, shown", true, false, false, true},
        {"own, own hidden", true, true, false, false},
        {"own, others hidden", true, false, true, true},
        {"another's, shown", false, false, false, true},
        {"another's, others hidden", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUser2D* who = c.mine ? static_cast<CUser2D*>(player) : brann;
        options->m_hideMyTransForm = c.hideMine;
        options->m_hideOtherTransForm = c.hideOther;
        options->m_nCurTransForm = 0;
        who->SetTransFormInfo(1, 60, false);
        EXPECT_EQ(who->GetTransFormId(), 1);
        EXPECT_EQ(who->GetTransFormKind(), kSampleGolem);
        EXPECT_TRUE(who->GetBuff()->IsBuff(31000)) << "the transformation's buff";
        EXPECT_FALSE(HasEffect(who)) << "applied without the effect";
        EXPECT_EQ(options->m_nCurTransForm, c.mine ? 1 : 0) << "an own card is remembered";
        EXPECT_EQ(TransformSheet(who), c.drawn ? golemStand : nullptr);
        EXPECT_EQ(who->GetColor(), c.drawn ? kGolemLookColour : (c.mine ? kPlayerLookColour : 0u));

        const int facing = who->GetDirection();
        who->SetTransFormInfo(0, 0, false);
        EXPECT_EQ(who->GetTransFormKind(), 0);
        EXPECT_FALSE(who->GetBuff()->IsBuff(31000));
        EXPECT_TRUE(HasEffect(who)) << "leaving shows the effect";
        EXPECT_EQ(who->GetColor(), c.mine ? kPlayerLookColour : 0u);
        EXPECT_EQ(who->GetDirection(), facing) << "the facing stays";
        for (plat::scene::Node* child : who->getChildren())
            if (dynamic_cast<CEffect*>(child)) child->removeFromParent();
    }
    // A card the player does not own is not remembered; asked for, the effect plays when applied too.
    CTransForm::GetInstance()->SetCountTransForm(1, 0);
    options->m_hideMyTransForm = options->m_hideOtherTransForm = false;
    player->SetTransFormInfo(1, 0, true);
    EXPECT_EQ(options->m_nCurTransForm, 0);
    EXPECT_TRUE(HasEffect(player));
    EXPECT_FALSE(player->GetBuff()->IsBuff(31000)) << "no time, no buff";
    // A transformed player's body pack brings the sheet of each motion it takes.
    player->SetSectionWithDir(8, 11, 0);
    const PartsMap* map = player->GetPartsMap();
    EXPECT_EQ(map->m_apRowPack[PartsMap::Entry(CMover2D::GetEquipToRenderable(4), false, 11)],
              models->LoadSprPackByThread(5, kSampleGolem, 11, -1, -1));
}

// A card put on or taken off another player in a zone packet changes its look with the change effect;
// the player's own trial flag is not touched by another's record.
TEST_F(MoverLooksTest, AZonePacketsTransformationRecordDressesAMoverInTheCard) {
    Enter();
    CNetMsgTransForm::GetInstance()->AddMessage();
    auto* brann = static_cast<CUser2D*>(Mover(kBrannId));
    ASSERT_NE(brann, nullptr);
    ZonePacket(ZonePacketBody({{3187, false, kBrannId, Body().u16(1).i32(60).b(true)}}));
    EXPECT_EQ(brann->GetTransFormKind(), kSampleGolem);
    EXPECT_TRUE(HasEffect(brann)) << "a message shows the change";
    EXPECT_NE(TransformSheet(brann), nullptr);
    EXPECT_FALSE(CTransForm::GetInstance()->GetKeep());
    ZonePacket(ZonePacketBody({{3187, true, 0, Body().u16(1).i32(30).b(true)}}));
    EXPECT_EQ(CUser2D::GetActiveUser()->GetTransFormKind(), kSampleGolem);
    EXPECT_TRUE(CTransForm::GetInstance()->GetKeep()) << "the player's own trial card";
    ZonePacket(ZonePacketBody({{3187, false, kBrannId, Body().u16(0).i32(0).b(false)}}));
    EXPECT_EQ(brann->GetTransFormKind(), 0);
    EXPECT_EQ(brann->GetTransFormId(), 0);
    EXPECT_FALSE(brann->GetBuff()->IsBuff(CTransForm::kTransformItem));
}

// A player morphs into another index and stands in it; its own index brings it back only while it
// shows a persona. Monsters do not morph.
TEST_F(MoverLooksTest, APlayerMorphsAndItsOwnIndexBringsItBack) {
    Enter();
    CUser2D* player = CUser2D::GetActiveUser();
    const int own = player->GetPrimaryIndex();
    player->DoMorph(kSampleGolem);
    EXPECT_EQ(player->GetIndex(), kSampleGolem);
    EXPECT_EQ(player->GetPrimaryIndex(), own);
    EXPECT_TRUE(player->IsMorph());
    EXPECT_EQ(player->GetMotion(), 10);
    EXPECT_EQ(player->GetSprPack(), CModelManager2D::GetInstance()->LoadSprPackByThread(5, kSampleGolem, 10, 0, -1))
        << "standing in the golem's look";
    player->DoMorph(own);
    EXPECT_EQ(player->GetIndex(), kSampleGolem) << "no persona shown: the morph stays";
    player->SetShowAvatar(true);
    player->SetPersona(2);
    ASSERT_TRUE(player->IsPersona());
    player->DoMorph(own);
    EXPECT_EQ(player->GetIndex(), own);
    EXPECT_FALSE(player->IsMorph());

    CMover2D* slime = Mover(kSlimeId);
    slime->DoMorph(kSampleGolem);
    EXPECT_EQ(slime->GetIndex(), kSampleSlime);
}

// A player's body pack is its promotion's variant of the look: "00" up to the first promotion, "01"
// after the second; other movers take the plain look.
TEST_F(MoverLooksTest, APlayersPackIsItsPromotionsVariant) {
    Enter();
    CUser2D* player = CUser2D::GetActiveUser();
    CModelManager2D* models = CModelManager2D::GetInstance();
    const struct {
        int promotion;
        const char* file;
    } cases[] = {{0, "mover_pc_f00_stand"}, {1, "mover_pc_f00_stand"}, {2, "mover_pc_f01_stand"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.promotion);
        player->GetAttr()->SetPromotion(c.promotion);
        CSprPack* pack = player->LoadSprPack(5, kSamplePlayerFemale, 10);
        ASSERT_NE(pack, nullptr);
        EXPECT_NE(pack->GetName().find(c.file), std::string::npos) << pack->GetName();
    }
    EXPECT_EQ(Mover(kSlimeId)->LoadSprPack(5, kSampleSlime, 10),
              models->LoadSprPackByThread(5, kSampleSlime, 10, -1, -1));
}

// A one-file look makes no model nodes however often its packs are asked for; once the catalogue is
// read again with a second file for the look, the mover's next pack of it carries that file as a node.
TEST_F(MoverLooksTest, AOneFileLookGetsItsModelNodeOnceTheCatalogueNamesASecondFile) {
    Enter();
    CMover2D* slime = Mover(kSlimeId);
    ASSERT_NE(slime, nullptr);
    for (int motion : {10, 11, 10, 10}) {
        SCOPED_TRACE(motion);
        slime->LoadSprPack(5, kSampleSlime, motion);
        EXPECT_EQ(slime->GetModelNode(), nullptr);
    }
    SpriteDatSpec catalogue = LooksCatalogue();
    for (SpriteDatType& type : catalogue.types)
        if (type.index == 5)
            for (SpriteDatModel& model : type.models)
                if (model.index == kSampleSlime)
                    for (SpriteDatMotion& motion : model.motions)
                        if (motion.index == 10) motion = catalogue.Motion(10, "stand,slime_glow");
    m_dir.write("configure/sprite.dat", BuildSpriteDat(catalogue));
    m_dir.write("sprite/slime_glow.bin", BuildSprPack(GridSprPack(2, 1, 32)));
    ASSERT_TRUE(CModelManager2D::GetInstance()->Load());
    slime->LoadSprPack(5, kSampleSlime, 11);
    EXPECT_EQ(slime->GetModelNode(), nullptr) << "the walk still has one file";
    slime->LoadSprPack(5, kSampleSlime, 10);
    CModelNode* glow = slime->GetModelNode();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getParent(), slime);
    EXPECT_EQ(glow->GetModelType(), CModelNode::kSpritePack);
    ASSERT_NE(glow->GetSprPack(), nullptr);
    EXPECT_NE(glow->GetSprPack()->GetName().find("slime_glow"), std::string::npos) << glow->GetSprPack()->GetName();
}

// A mover drawn as a skeleton carries it as a model node; the mover goes when the model's animation
// ends.
TEST_F(MoverLooksTest, AMoverDrawnAsASkeletonCarriesItAndGoesWhenItEnds) {
    // A skeleton's frames come from the common frame pack with the model's own information.
    m_dir.write("sprite/format.bin", BuildSprPack(GridSprPack(2, 1, 64)));
    writeSkeleton(m_dir, "sprite/spine/imp", {{"play", 1.0f}});
    m_dir.write("sprite/spine/imp.info", "duration 1\nheight 40\n");
    Enter();
    ZonePacket(ZonePacketBody({{771, false, 0x7005, MoverAroundBody(Monster(kSampleDrake, 460, 300, "Drake"))}}));
    CMover2D* drake = Mover(0x7005);
    ASSERT_NE(drake, nullptr);
    CModelNode* model = drake->GetModelNode();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getParent(), drake);
    EXPECT_EQ(model->GetModelType(), CModelNode::kSkeleton);
    ASSERT_EQ(model->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<plat::spine::SkeletonAnimation*>(model->getChildren()[0]), nullptr);
    EXPECT_EQ(Mover(kSlimeId)->GetModelNode(), nullptr) << "a one-file sprite-pack look has none";
    drake->SetSectionWithDir(8, 11, 0);
    size_t nodes = 0;
    for (plat::scene::Node* child : drake->getChildren()) nodes += child->getTag() == CModelNode::kTag ? 1 : 0;
    EXPECT_EQ(nodes, 1u) << "made once";
    // The skeleton plays in the running scene (the fixture's zone is not on screen).
    drake->retain();
    m_scene->addChild(drake);
    for (int i = 0; i < 40 && !drake->IsDestroy(); ++i) m_host.frame(0.05f);
    EXPECT_TRUE(drake->IsDestroy()) << "the model's end ends the mover";
    drake->removeFromParent();
    drake->release();
}

// Any world object, not only a mover, carries its look's model nodes: a field object drawn as a
// skeleton holds it as a child, and its fire burns out after 49 updates though no pack frame plays.
TEST_F(MoverLooksTest, AFieldObjectDrawnAsASkeletonCarriesItAndItsFireStillBurnsOut) {
    m_dir.write("sprite/format.bin", BuildSprPack(GridSprPack(2, 1, 64)));
    writeSkeleton(m_dir, "sprite/spine/imp", {{"play", 1.0f}});
    m_dir.write("sprite/spine/imp.info", "duration 1\nheight 40\n");
    CObj2D statue;
    statue.LoadSprPack(5, kSampleDrake, 10);
    CModelNode* model = statue.GetModelNode();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getParent(), &statue);
    EXPECT_EQ(model->GetModelType(), CModelNode::kSkeleton);
    statue.LoadSprPack(5, kSampleDrake, 10);
    size_t nodes = 0;
    for (plat::scene::Node* child : statue.getChildren()) nodes += child->getTag() == CModelNode::kTag ? 1 : 0;
    EXPECT_EQ(nodes, 1u) << "made once";
    statue.SetFireEffect();
    for (int update = 0; update < 49; ++update) statue.UpdateAnimation(0.05f);
    EXPECT_TRUE(statue.IsFireOn()) << "49 updates after it started";
    statue.UpdateAnimation(0.05f);
    EXPECT_FALSE(statue.IsFireOn()) << "the 50th puts it out";
}

// Players stand in both collision maps of their zone: each update lifts the footprint and puts it down
// where the player stands; a fallen player's goes and stays away.
TEST_F(MoverLooksTest, PlayersStandInBothCollisionMaps) {
    Enter();
    auto* brann = static_cast<CUser2D*>(Mover(kBrannId));
    ASSERT_NE(brann, nullptr);
    Frames(0.05f);
    const CVector3& at = brann->GetPosition();
    const CPoint3 foot(static_cast<int>(at.x), 0, static_cast<int>(at.z));
    EXPECT_TRUE(m_zone.GetCollision()->IsCollision(foot, 0, true));
    EXPECT_TRUE(m_zone.GetCollisionLow()->IsCollision(foot, 0, true));
    EXPECT_FALSE(m_zone.GetCollision()->IsCollision(foot, 0, false)) << "only the movers' bit";
    brann->GetAttr()->SetCurValue(10, 0);
    Frames(0.05f);
    EXPECT_FALSE(m_zone.GetCollision()->IsCollision(foot, 0, true));
    EXPECT_FALSE(m_zone.GetCollisionLow()->IsCollision(foot, 0, true));
}

// The avatar sheet: the record's persona, else a persona buff's; a siege guild's leader wears the
// lord's. The avatar look shows by the player's setting, on a siege guild's leader in any zone, and in
// a siege zone only on that leader.
TEST_F(MoverLooksTest, AvatarSheetsAndWhoWearsThem) {
    Enter();
    auto* brann = static_cast<CUser2D*>(Mover(kBrannId));
    ASSERT_NE(brann, nullptr);
    const std::string persona = "m_" + CModelManager2D::GetInstance()->GetLabelName(4, 2) + "_";
    const struct {
        const char* name;
        int persona;
        bool lord;
        std::string file;
    } cases[] = {
        {"nothing", 0, false, ""},
        {"a persona", 2, false, persona + "stand.bin"},
        // A siege guild's leader shows the persona look in any zone: its motions take the avatar names.
        {"a siege lord", 2, true, "m_m_siege_lord_stop.bin"},
        {"a siege lord without a persona", 0, true, "m_m_siege_lord_stop.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        brann->SetPersona(c.persona);
        brann->SetGuildId(c.lord ? 77 : 0);
        brann->SetGuildGrade(c.lord ? CUser2D::kGuildLeaderGrade : 0);
        brann->SetSiegeType(c.lord ? 1 : 0);
        EXPECT_EQ(brann->GetAvatarPartsFileName(10), c.file);
    }
    brann->SetGuildId(0);
    brann->SetSiegeType(0);
    brann->SetPersona(2);
    EXPECT_FALSE(brann->IsPersona()) << "avatars not shown";
    brann->SetShowAvatar(true);
    EXPECT_TRUE(brann->IsPersona());
    brann->SetPersona(0);
    EXPECT_FALSE(brann->IsPersona());
}

// A crowd destroyed at once, in any order, leaves the zone in one deletion: every list, the party
// sides and the scene's object nodes keep the rest in their order; the ids, the field grid, the player
// count and the draw order answer for the rest only; an object listed twice for deletion goes once.
TEST_F(MoverDrawingTest, ACrowdDestroyedInAnyOrderLeavesEveryListAsTheRestStood) {
    Enter();
    constexpr int kCrowd = 600;
    constexpr unsigned kFirst = 0x20000;
    std::vector<ZoneRecord> records;
    for (int i = 0; i < kCrowd; ++i) {
        MoverAroundRecord r = Monster(kSampleSlime, static_cast<int16_t>(24 + i * 37 % 900),
                                      static_cast<int16_t>(24 + i * 53 % 660), "Slime");
        records.push_back({771, false, kFirst + static_cast<unsigned>(i), MoverAroundBody(r)});
    }
    ZonePacket(ZonePacketBody(records));
    for (int i = 0; i < kCrowd; ++i) {
        CMover2D* mover = Mover(kFirst + static_cast<unsigned>(i));
        ASSERT_NE(mover, nullptr) << i;
        mover->SetPartySide(i % 3);
    }
    m_zone.MakePartySideArray();
    using Ids = std::vector<unsigned>;
    auto ids = [](const CObjArray& list) {
        Ids out;
        for (const CObj2D* obj : list) out.push_back(obj->GetId());
        return out;
    };
    auto nodeIds = [this] {
        Ids out;
        for (const plat::scene::Node* child : m_layer->GetObjNode()->getChildren())
            if (auto* obj = dynamic_cast<const CObj2D*>(child)) out.push_back(obj->GetId());
        return out;
    };
    auto gridIds = [this] {
        std::set<unsigned> out;
        const CSizeI& cells = m_zone.GetFieldGridSize();
        for (int cell = 0; cell < cells.cx * cells.cy; ++cell) {
            int steps = 0;
            for (CObj2D* obj = m_zone.GetFieldGridHead(cell); obj && steps <= 10000; obj = obj->GetNextNode(), ++steps)
                out.insert(obj->GetId());
        }
        return out;
    };
    std::vector<Ids> lists;
    for (int type = 0; type < 6; ++type) lists.push_back(ids(m_zone.GetObjList(type)));
    for (int side = 0; side < 3; ++side) lists.push_back(ids(*m_zone.GetPartySideArray(side)));
    lists.push_back(nodeIds());
    const std::set<unsigned> grid = gridIds();
    const int objects = m_zone.GetObjCount(), users = m_zone.GetUserCount();
    ASSERT_EQ(m_zone.GetObjList(5).GetCount(), kCrowd + 5);

    // Two thirds of the crowd and the first slime, in a shuffled order.
    std::vector<unsigned> gone = {kSlimeId};
    for (int i = 0; i < kCrowd; ++i)
        if (i % 3 != 1) gone.push_back(kFirst + static_cast<unsigned>(i));
    std::shuffle(gone.begin(), gone.end(), std::mt19937(5));
    const std::set<unsigned> goneSet(gone.begin(), gone.end());
    CMover2D* watched = Mover(gone.front());
    watched->retain();
    for (unsigned id : gone) Mover(id)->SetDestroy();
    m_zone.AddDestroyArray(Mover(gone.back()));
    m_zone.UpdateDeletion();

    auto without = [&goneSet](Ids list) {
        std::erase_if(list, [&goneSet](unsigned id) { return goneSet.count(id) != 0; });
        return list;
    };
    for (int type = 0; type < 6; ++type) {
        SCOPED_TRACE("list " + std::to_string(type));
        EXPECT_EQ(ids(m_zone.GetObjList(type)), without(lists[type]));
    }
    for (int side = 0; side < 3; ++side) {
        SCOPED_TRACE("side " + std::to_string(side));
        EXPECT_EQ(ids(*m_zone.GetPartySideArray(side)), without(lists[6 + side]));
    }
    EXPECT_EQ(nodeIds(), without(lists[9]));
    std::set<unsigned> gridLeft;
    for (unsigned id : grid)
        if (!goneSet.count(id)) gridLeft.insert(id);
    EXPECT_EQ(gridIds(), gridLeft);
    EXPECT_EQ(m_zone.GetObjCount(), objects - static_cast<int>(gone.size()));
    EXPECT_EQ(m_zone.GetUserCount(), users);
    for (int i = 0; i < kCrowd; ++i) {
        const unsigned id = kFirst + static_cast<unsigned>(i);
        EXPECT_EQ(Mover(id) != nullptr, !goneSet.count(id)) << i;
    }
    EXPECT_NE(Mover(kGolemId), nullptr);
    EXPECT_EQ(Mover(kSlimeId), nullptr);
    // The watched monster left the zone and the scene.
    EXPECT_EQ(watched->GetZone(), nullptr);
    EXPECT_EQ(watched->getParent(), nullptr);
    watched->release();
    // The draw order takes the rest.
    m_layer->SortOrder();
    EXPECT_EQ(m_zone.GetCurObjs().GetCount(), static_cast<int>(lists[9].size() - gone.size()));
    Frames(0.2f);
    EXPECT_EQ(m_zone.GetObjCount(), objects - static_cast<int>(gone.size()));
}

// The zone lists the living, attackable movers by party side; a mover of side 2 stands on every list,
// the opposing list of 0 is 1 and of 2 is 2; a mover leaving the zone leaves its lists.
TEST_F(MoverDrawingTest, TheZoneListsMoversByPartySide) {
    Enter();
    CUser2D* player = CUser2D::GetActiveUser();
    const struct {
        unsigned id;
        int side;
    } sides[] = {{kSlimeId, 0}, {kGolemId, 1}, {kElderId, 2}, {kBrannId, 1}};
    for (const auto& s : sides) Mover(s.id)->SetPartySide(s.side);
    player->SetPartySide(0);
    player->GetAttr()->SetCurValue(10, 0); // the fallen are on no list
    auto ids = [](const CObjArray* list) {
        std::vector<unsigned> out;
        for (int i = 0; list && i < list->GetSize(); ++i) out.push_back(list->GetAt(i)->GetId());
        return out;
    };
    using Ids = std::vector<unsigned>;
    m_zone.MakePartySideArray();
    EXPECT_EQ(ids(m_zone.GetPartySideArray(0)), (Ids{kSlimeId, kElderId}));
    EXPECT_EQ(ids(m_zone.GetPartySideArray(1)), (Ids{kGolemId, kElderId, kBrannId}));
    EXPECT_EQ(ids(m_zone.GetPartySideArray(2)), (Ids{kSlimeId, kGolemId, kElderId, kBrannId}));
    const struct {
        int side, neg;
        bool listed;
    } negs[] = {{0, 1, true}, {1, 0, true}, {2, 2, true}, {3, 0, false}, {-1, 0, false}};
    for (const auto& n : negs) {
        SCOPED_TRACE(n.side);
        EXPECT_EQ(CZone2D::GetNegPartySide(n.side), n.neg);
        EXPECT_EQ(m_zone.GetPartySideArray(n.side) != nullptr, n.listed);
        if (n.listed)
            EXPECT_EQ(ids(m_zone.GetNegPartySideArray(n.side)),
                      ids(m_zone.GetPartySideArray(n.side == 2 ? 2 : 1 - n.side)));
        else
            EXPECT_EQ(m_zone.GetNegPartySideArray(n.side), nullptr);
    }
    // An invincible monster and a side beyond 2 are on no list.
    Mover(kGolemId)->SetInvincible(1);
    Mover(kBrannId)->SetPartySide(3);
    m_zone.MakePartySideArray();
    EXPECT_EQ(ids(m_zone.GetPartySideArray(1)), (Ids{kElderId}));
    // Taken out of the zone, the elder is the test's to let go.
    CMover2D* elder = Mover(kElderId);
    ASSERT_TRUE(m_zone.RemoveObj(elder, true, false));
    EXPECT_EQ(ids(m_zone.GetPartySideArray(2)), (Ids{kSlimeId}));
    elder->release();
}
