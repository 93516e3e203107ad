// The game connection's character-state and effect messages delivered to a client with a zone: what
// each changes on the addressed mover or player, and which effects it starts (seen through a maker
// that notes every call).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "core/AppTimer.h"
#include "core/Ar.h"
#include "core/ServerClock.h"
#include "data/PropItem.h"
#include "messages/NetGame.h"
#include "messages/NetGameHooks.h"
#include "net/ChatService.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/media/audio_engine.h"
#include "pvp/BattleFieldManager.h"
#include "render/EarthQuake.h"
#include "render/ModelManager2D.h"
#include "shell/ClientOption.h"
#include "shell/Config.h"
#include "shell/WindowLayer.h"
#include "social/Party.h"
#include "support/NoticeHook.h"
#include "support/NotingEffects.h"
#include "support/RecordingSdk.h"
#include "support/RoadPackets.h"
#include "support/SpriteDatWriter.h"
#include "support/SpritePackScene.h"
#include "support/TableWriter.h"
#include "support/WorldRecords.h"
#include "support/ZoneFixture.h"
#include "world/AttrMask.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using umbtest::Body;
using umbtest::Bytes;

namespace {

constexpr float kDt = 1.0f / 30;

using umbtest::Asked;
using umbtest::CNotingEffects;

Bytes Masked(std::initializer_list<std::pair<int, float>> values) {
    Body body;
    body.u8(static_cast<unsigned>(values.size()));
    for (const auto& [id, value] : values) body.u8(static_cast<unsigned>(id)).u32(MaskAttrValue(value));
    return body;
}

class StateEffectMessages : public SpritePackSceneTest {
protected:
    static constexpr unsigned kPlayerId = 0x500, kOtherId = 0x501, kMonsterId = 0x600;
    static constexpr int kAttackSkill = 1200, kBuffSkill = 1201, kQuietSkill = 1202;

    void SetUp() override {
        SpritePackSceneTest::SetUp();
        plat::core::Clock::useStepped();
        // Three skill records: an attack-style skill, one with an effect and one with neither.
        std::vector<umbtest::ItemRecord> records(3);
        records[0].prop.index = kAttackSkill, records[0].prop.attackStyle = 2;
        records[1].prop.index = kBuffSkill, records[1].prop.sfx = 44;
        records[2].prop.index = kQuietSkill;
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        // The model catalogue makes category 5 the movers' base type.
        umbtest::SpriteDatSpec catalogue;
        catalogue.typeSlots = 6;
        umbtest::SpriteDatType movers;
        movers.nameId = catalogue.Text("mvr");
        movers.index = 5;
        movers.modelSlots = 2;
        movers.models.push_back(catalogue.Model(1, "mover_00", false, 30));
        catalogue.types.push_back(movers);
        dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(catalogue));
        CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(CModelManager2D::GetInstance()->Load());
        AddNetMsgHandler(CNetGameBase::GetInstance());
        keptEffects = &WorldEffects();
        SetWorldEffects(&effects);
        ASSERT_TRUE(umbtest::LoadPlainZone(zone, 1200, 1200));
        CZone2D::SetFuncAddoneObject([this](plat::scene::Node* node) { scene->addChild(node); });
        CZone2D::SetFuncRemoveZoneObject([](plat::scene::Node* node) { node->removeFromParent(); });
        player = Add(new CUser2D, kPlayerId, CVector3(100, 0, 100));
        other = Add(new CUser2D, kOtherId, CVector3(300, 0, 100));
        monster = Add(new CMover2D, kMonsterId, CVector3(200, 0, 200));
        player->ApplyActiveObj();
    }
    void TearDown() override {
        SetWorldEffects(keptEffects);
        CObj2D::ClearActiveObj();
        scene->removeAllChildren();
        zone.Reset();
        CZone2D::SetFuncAddoneObject(nullptr);
        CZone2D::SetFuncRemoveZoneObject(nullptr);
        host.frame(0);
        CModelManager2D::DestroyInstance();
        plat::core::Clock::useReal();
        SpritePackSceneTest::TearDown();
    }
    template <class T> T* Add(T* mover, unsigned id, const CVector3& at) {
        mover->SetId(id);
        mover->InitPosition(at);
        mover->SetCategory(5, 1, 0, 0); // a mover (without a model)
        EXPECT_TRUE(zone.AddObj(mover));
        return mover;
    }
    // The message as a record of the zone packet addressed to the object with `id`.
    static void Deliver(unsigned code, const Bytes& body, unsigned id) {
        ASSERT_TRUE(
            umbtest::DeliverZonePacket(umbtest::ZonePacketBody({{static_cast<uint16_t>(code), false, id, body}})));
    }
    void Frame() {
        host.frame(kDt);
        zone.Update(kDt);
        zone.UpdateDeletion();
    }

    CNotingEffects effects;
    IWorldEffects* keptEffects = nullptr;
    CZone2D zone;
    CUser2D* player = nullptr;
    CUser2D* other = nullptr;
    CMover2D* monster = nullptr;
};

// 851: the mover is carried to the point, eased, in 0.3 s for each 128 units (0.7 of that with a
// trail of after-images); without the trail it is frozen and stopped for the move.
TEST_F(StateEffectMessages, ABackStepCarriesTheMoverInItsTime) {
    struct Case {
        const char* label;
        bool player;   // another player steps back, else the monster
        unsigned x, z; // from (100, 100)
        bool blur;
        float seconds;
    };
    const Case cases[] = {
        {"128 units", false, 228, 100, false, 0.3f},
        {"128 units with a trail", false, 228, 100, true, 0.21f},
        {"256 units", false, 100, 356, false, 0.6f},
        {"a player's 128 units with a trail", true, 228, 100, true, 0.21f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CMover2D* mover = c.player ? static_cast<CMover2D*>(other) : monster;
        mover->SetPosition(CVector3(100, 0, 100));
        effects.afterImages = 0;
        const int stops = mover->GetCommand()->GetStopCount();
        Deliver(851, Body().u16(c.x).u16(c.z).b(c.blur), mover->GetId());
        EXPECT_EQ(mover->GetPosition(), CVector3(100, 0, 100)) << "no jump";
        if (c.blur) {
            EXPECT_LE(mover->GetAttr()->GetFreezingTimeLeft(), 0.0);
            EXPECT_EQ(mover->GetCommand()->GetStopCount(), stops);
        } else {
            EXPECT_NEAR(mover->GetAttr()->GetFreezingTimeLeft(), c.seconds, 1e-3);
            EXPECT_EQ(mover->GetCommand()->GetStopCount(), stops + 1);
        }
        const CVector3 to(static_cast<float>(c.x), 0, static_cast<float>(c.z));
        float elapsed = 0;
        CVector3 half;
        while (mover->GetPosition() != to && elapsed < 2) {
            Frame();
            elapsed += kDt;
            if (elapsed <= c.seconds / 2 + 1e-4) half = mover->GetPosition();
        }
        EXPECT_NEAR(elapsed, c.seconds, kDt + 1e-3);
        // Eased in: by half the time less than half the way.
        EXPECT_LT(GetDistanceWithPoint(half, CVector3(100, 0, 100)),
                  GetDistanceWithPoint(to, CVector3(100, 0, 100)) / 2);
        Frame();
        EXPECT_FALSE(mover->isScheduled(CMover2D::kMotionBlurKey)) << "the trail ends with the move";
        // The trail leaves after-images behind players only.
        EXPECT_EQ(effects.afterImages > 0, c.blur && c.player);
    }
}

// 865, 795 and 783 start their effects; a source id that names no mover starts none.
TEST_F(StateEffectMessages, UseAndForcedSkillAndFreeEffectsStartWhatTheyName) {
    player->SetDst(monster);
    struct Case {
        const char* label;
        unsigned code;
        Bytes body;
        unsigned to;
        std::vector<Asked> asked;
    };
    const Case cases[] = {
        {"item use from a monster",
         865,
         Body().u8(3).u32(kMonsterId).u32(77),
         kOtherId,
         {{"item use", 77, 3, monster, other, CVector3(200, 0, 200)}}},
        {"item use from nobody", 865, Body().u8(3).u32(0x999).u32(77), kOtherId, {}},
        {"item use on a monster",
         865,
         Body().u8(1).u32(kOtherId).u32(78),
         kMonsterId,
         {{"item use", 78, 1, other, monster, CVector3(300, 0, 100)}}},
        // The attack-style skill lands its hit on the player's target.
        {"an attack-style skill",
         795,
         Body().u8(2).u32(kMonsterId).u32(kAttackSkill),
         kPlayerId,
         {{"item use", kAttackSkill, -1, monster, player, monster->GetBodyPtz()}}},
        {"a skill with an effect",
         795,
         Body().u8(2).u32(kMonsterId).u32(kBuffSkill),
         kPlayerId,
         {{"item use", kBuffSkill, 2, monster, player, CVector3(200, 0, 200)}}},
        {"a skill without an effect", 795, Body().u8(2).u32(kMonsterId).u32(kQuietSkill), kPlayerId, {}},
        {"a skill without a record", 795, Body().u8(2).u32(kMonsterId).u32(4444), kPlayerId, {}},
        {"a skill from nobody", 795, Body().u8(2).u32(0x999).u32(kBuffSkill), kPlayerId, {}},
        {"a skill on a monster", 795, Body().u8(2).u32(kOtherId).u32(kBuffSkill), kMonsterId, {}},
        {"a free effect",
         783,
         Body().u16(40).u16(5).u16(60).u16(321).u16(2),
         kMonsterId,
         {{"sfx", 321, 2, nullptr, nullptr, CVector3(40, 5, 60)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        effects.asked.clear();
        Deliver(c.code, c.body, c.to);
        EXPECT_EQ(effects.asked, c.asked);
    }
}

// 827 and 835: a teleporting player's effects, the first race's its own; a monster shows none.
TEST_F(StateEffectMessages, AppearAndDisappearEffectsOfAPlayer) {
    other->SetRace(1);
    player->SetRace(2);
    struct Case {
        unsigned code;
        Bytes body;
        unsigned to;
        std::vector<Asked> asked;
    };
    const Case cases[] = {
        {827, Body().u16(640).u16(480), kOtherId, {{"instant", 682, 0, nullptr, nullptr, CVector3(640, 0, 480)}}},
        {827, Body().u16(640).u16(480), kPlayerId, {{"instant", 678, 0, nullptr, nullptr, CVector3(640, 0, 480)}}},
        {827, Body().u16(640).u16(480), kMonsterId, {}},
        {835, {}, kOtherId, {{"instant", 681, 0, nullptr, nullptr, CVector3(300, 0, 100)}}},
        {835, {}, kPlayerId, {{"instant", 677, 0, nullptr, nullptr, CVector3(100, 0, 100)}}},
        {835, {}, kMonsterId, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.to);
        effects.asked.clear();
        Deliver(c.code, c.body, c.to);
        EXPECT_EQ(effects.asked, c.asked);
    }
}

// 848 brings its object with the spawn effect (a pet's own) when the effect option shows every effect;
// 772 takes an object away, and the target bar lets it go when it showed it.
TEST_F(StateEffectMessages, ASpawnShowsItsEffectAndARemovalLeavesTheTargetBar) {
    struct Case {
        const char* label;
        int visibleEffect;
        uint8_t contentType;
        int sfx; // 0: none
    };
    const Case cases[] = {
        {"a monster, every effect shown", 2, 3, 358},
        {"a pet, every effect shown", 2, 6, 692},
        {"a monster, the player's effects only", 1, 3, 0},
    };
    CWorld::GetInstance()->SetActZone(&zone); // the zone new objects go into
    unsigned id = 0x610;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CClientOption::GetInstance()->m_nVisibleEffect = c.visibleEffect;
        effects.asked.clear();
        umbtest::MoverAroundRecord spawned;
        spawned.index = 1, spawned.x = 150, spawned.z = 160, spawned.contentType = c.contentType;
        Deliver(848, umbtest::MoverAroundBody(spawned), ++id);
        ASSERT_NE(CIdMgr::GetInstance()->GetObj(id), nullptr) << "the object came";
        std::vector<Asked> expected;
        if (c.sfx) expected.push_back({"instant", c.sfx, 3, nullptr, nullptr, CVector3(150, 0, 160)});
        EXPECT_EQ(effects.asked, expected);
    }
    CClientOption::GetInstance()->m_nVisibleEffect = 2;

    CHudEvents::SetTarget(monster);
    Deliver(772, {}, id);
    EXPECT_EQ(CZone2D::GetSelectObj(), monster) << "another object's removal leaves the target";
    Deliver(772, {}, kMonsterId);
    EXPECT_EQ(CZone2D::GetSelectObj(), nullptr) << "the target's removal clears the bar";
    EXPECT_TRUE(monster->IsFadingOut());
    CWorld::GetInstance()->SetActZone(nullptr);
}

// A player of the party coming into view is its member's object from then on; a monster of the same
// name is not.
TEST_F(StateEffectMessages, APartyMemberInViewIsKnownByItsObject) {
    CWorld::GetInstance()->SetActZone(&zone); // the zone new objects go into
    CParty* party = CParty::GetInstance();
    party->CreateParty(0, 7, "Me", 1, 10, 1, 0, ZoneId{}, kPlayerId);
    party->AcceptChar("Brann");
    umbtest::MoverAroundRecord namesake;
    namesake.index = 1, namesake.name = "Brann";
    Deliver(771, umbtest::MoverAroundBody(namesake), 0x630);
    EXPECT_EQ(party->GetMemberWithName("Brann")->m_objId, 0u);
    umbtest::UserAroundRecord brann;
    brann.category = 5, brann.name = "Brann", brann.x = 250, brann.z = 250, brann.partsModel = false;
    Deliver(771, umbtest::UserAroundBody(brann), 0x631);
    EXPECT_EQ(party->GetMemberWithName("Brann")->m_objId, 0x631u);
    CParty::DestroyInstance();
    CWorld::GetInstance()->SetActZone(nullptr);
}

namespace {

// The chat log as the currency messages write into it: each line's text, colour and type.
struct CNotingChat final : IChatService {
    struct Line {
        std::string text;
        unsigned colour;
        int type;
        bool operator==(const Line&) const = default;
    };
    bool AddChat(const std::string& text, unsigned colour, int type, int, const std::string&, unsigned, uint64_t, bool,
                 const std::string&, int, int, bool, bool) override {
        lines.push_back({text, colour, type});
        return true;
    }
    bool IsblockUserChat(uint64_t, const char*) override { return false; }
    void AddBuffer(const std::string&) override {}
    void ClearAllList() override {}
    void SetWhisperUserName(const std::string&) override {}
    void SetChatLimitTimer(double) override {}
    void SetChatType(int) override {}
    std::vector<Line> lines;
};

std::vector<std::string> s_notices;

} // namespace

// Each currency message weighs the new balance against the old: gold gained shows its balloon, gold
// spent its chat line; rubies, souls and sapphires float their change over the player (green up, red
// down; rubies up only when the message asks); mileage says what came or went. Experience gained shows
// its balloon too.
TEST_F(StateEffectMessages, CurrencyChangesShowWhatTheyGainedOrSpent) {
    using Currency = umbtest::CNotingHitDisplay::Currency;
    using C = CHitDisplay::ECurrency;
    constexpr unsigned kGreen = CHitDisplay::HITCOLOR_GREEN, kRed = CHitDisplay::HITCOLOR_RED;
    CNotingChat chat;
    IChatService* keptChat = &GetChatService();
    SetChatService(&chat);
    umbtest::CNotingPanel panel;
    ISkillPanelListener* keptPanel = CRegistered<ISkillPanelListener>::Find();
    CRegistered<ISkillPanelListener>::Set(&panel);
    umbtest::CNotingHitDisplay display;
    CHitDisplay::Set(&display);
    umbtest::ScopedNoticeHook notices([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool,
                                         float, bool) { s_notices.push_back(text); });
    CWallet::GetInstance()->SetGold(1000);
    struct Case {
        const char* label;
        unsigned code;
        Bytes body;
        std::vector<std::pair<int, std::string>> balloons;
        std::vector<CNotingChat::Line> lines;
        std::vector<Currency> floating;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"gold gained", 768, Body().u64(2500).u32(0), {{1, "+1,500"}}, {}, {}, {}},
        {"gold spent", 768, Body().u64(1200).u32(0), {}, {{"1,300 골드를 사용하였습니다.", 0xFFA201, 6}}, {}, {}},
        {"gold unchanged", 768, Body().u64(1200).u32(0), {}, {}, {}, {}},
        {"rubies gained, shown", 767, Body().u64(50).b(true), {}, {}, {{C::CURRENCY_COIN, 50, kGreen}}, {}},
        {"rubies gained, not shown", 767, Body().u64(80).b(false), {}, {}, {}, {}},
        {"rubies spent", 767, Body().u64(30).b(false), {}, {}, {{C::CURRENCY_COIN, 50, kRed}}, {}},
        {"souls gained", 807, Body().u64(12), {}, {}, {{C::CURRENCY_SOUL, 12, kGreen}}, {}},
        {"souls spent", 807, Body().u64(2), {}, {}, {{C::CURRENCY_SOUL, 10, kRed}}, {}},
        // The low 32 bits fall by INT32_MIN: its size still floats, red.
        {"souls at half the 32-bit range",
         807,
         Body().u64(0x80000002ull),
         {},
         {},
         {{C::CURRENCY_SOUL, 0x80000000u, kRed}},
         {}},
        {"sapphires gained", 766, Body().u64(7), {}, {}, {{C::CURRENCY_SAPPHIRE, 7, kGreen}}, {}},
        {"mileage gained", 763, Body().u64(1000), {}, {}, {}, {"1,000 마일리지를 획득하였습니다."}},
        {"mileage used", 763, Body().u64(400), {}, {}, {}, {"600 마일리지를 사용되었습니다."}},
        {"mileage unchanged", 763, Body().u64(400), {}, {}, {}, {}},
        {"experience gained", 802, Body().u64(5000).u32(kMonsterId).u32(1234), {{2, "+1,234"}}, {}, {}, {}},
        {"experience without a gain", 802, Body().u64(5000).u32(kMonsterId).u32(0), {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        panel.balloons.clear(), chat.lines.clear(), display.currencies.clear(), s_notices.clear();
        Deliver(c.code, c.body, kPlayerId);
        EXPECT_EQ(panel.balloons, c.balloons);
        EXPECT_EQ(chat.lines, c.lines);
        EXPECT_EQ(display.currencies, c.floating);
        EXPECT_EQ(s_notices, c.notices);
    }
    EXPECT_EQ(CWallet::GetInstance()->GetGold(), 1200u);
    CHitDisplay::Set(nullptr);
    CRegistered<ISkillPanelListener>::Set(keptPanel);
    SetChatService(keptChat);
    CWallet::DestroyInstance();
}

// 526, 326 and 289 raise a skill of the player's and play the level-up sound; without the player they
// change nothing and play nothing.
TEST_F(StateEffectMessages, ASkillsLevelUpPlaysItsSound) {
    auto played = [] {
        int n = 0;
        for (const std::string& call : plat::media::AudioEngine::callLog())
            n += call.rfind("play2d", 0) == 0 && call.find("sound/sound_ui_cha_skill_levelup.mp3") != std::string::npos;
        return n;
    };
    plat::media::AudioEngine::clearCallLog();
    for (unsigned code : {526u, 326u, 289u}) {
        SCOPED_TRACE(code);
        const int before = played();
        Deliver(code, Body().u8(0).u8(2), kPlayerId);
        EXPECT_EQ(played(), before + 1);
    }
    CObj2D::ClearActiveObj();
    const int before = played();
    Deliver(526, Body().u8(0).u8(3), kPlayerId);
    EXPECT_EQ(played(), before) << "no player, no sound";
    player->ApplyActiveObj();
}

// 824 keeps the experience the next level needs (the gauge's maximum), level-up or not.
TEST_F(StateEffectMessages, MainParametersKeepTheExperienceTheNextLevelNeeds) {
    player->SetLevel(4);
    Deliver(824, Body().u16(5).u64(10).u64(900), kPlayerId);
    EXPECT_EQ(player->GetLevel(), 5);
    EXPECT_EQ(player->GetAttr()->GetExperience(), 10);
    EXPECT_EQ(player->GetAttr()->GetSecondCounter(), 900u);
    Deliver(824, Body().u16(5).u64(20).u64(1500), kPlayerId);
    EXPECT_EQ(player->GetAttr()->GetSecondCounter(), 1500u);
    Deliver(824, Body().u16(5).u64(30), kPlayerId); // cut short: nothing of it
    EXPECT_EQ(player->GetAttr()->GetExperience(), 20);
}

// A window layer that notes the level-ups it is asked to celebrate.
struct CNotingWindowLayer final : CWindowLayer, IGrowthCelebration {
    static CNotingWindowLayer* Make() {
        auto* layer = new CNotingWindowLayer;
        Install(layer, layer);
        return layer;
    }
    void LevelUpAni(int level) override { levels.push_back(level); }
    void TierUpAni(int) override {}
    void ClassUpAni() override {}
    std::vector<int> levels;
};

// 824 with a new level of the own player updates its title, tells the publisher's SDK (the player
// information, the Adjust event where the edition asks for it, the native call) and the quests; the
// same level, or another player's new level, reports nothing.
TEST_F(StateEffectMessages, ANewLevelOfTheOwnPlayerIsReported) {
    umbtest::RecordingSdk sdk;
    CTargetSDK* kept = CTargetSDK::GetInstance();
    CTargetSDK::SetInstance(&sdk);
    CConfig* config = CConfig::GetInstance();
    ASSERT_NE(config, nullptr);
    const eIPTarget keptTarget = config->m_eIPTarget;
    struct Case {
        const char* label;
        CUser2D* user;
        unsigned id;
        int level;
        int target;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"the same level", player, kPlayerId, 4, 0, {}},
        {"a new level", player, kPlayerId, 5, 0, {"player info ", "native OnPlayerInfo"}},
        {"a new level, Adjust edition",
         player,
         kPlayerId,
         6,
         5,
         {"player info ", "adjust Adjust Level up", "native OnPlayerInfo"}},
        {"another player's new level", other, kOtherId, 5, 0, {}},
    };
    player->SetLevel(4);
    other->SetLevel(4);
    static std::vector<CUser2D*> s_levelQuests;
    const LevelQuestsHook keptQuests = SetLevelQuestsHook([](CUser2D* user) { s_levelQuests.push_back(user); });
    for (const Case& c : cases) {
        s_levelQuests.clear();
        SCOPED_TRACE(c.label);
        sdk.calls.clear();
        config->m_eIPTarget = static_cast<eIPTarget>(c.target);
        const int titles = c.user->GetTitleUpdates();
        const bool changed = c.level != c.user->GetLevel();
        Deliver(824, Body().u16(c.level).u64(1).u64(2), c.id);
        EXPECT_EQ(c.user->GetLevel(), c.level);
        EXPECT_EQ(c.user->GetTitleUpdates(), titles + (changed ? 1 : 0));
        EXPECT_EQ(sdk.calls, c.calls);
        EXPECT_EQ(s_levelQuests, c.calls.empty() ? std::vector<CUser2D*>{} : std::vector<CUser2D*>{player})
            << "the quests follow the own player's level";
    }
    // With the UI layer there the level-up is celebrated and reported as the tracking event 1007.
    ASSERT_EQ(CWindowLayer::GetInstance(), nullptr);
    CNotingWindowLayer* layer = CNotingWindowLayer::Make();
    sdk.calls.clear();
    Deliver(824, Body().u16(8).u64(1).u64(2), kPlayerId);
    EXPECT_EQ(layer->levels, std::vector<int>{8});
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"tracking 1007 8", "player info ", "native OnPlayerInfo"}));
    CWindowLayer::DestroyInstance();
    SetLevelQuestsHook(keptQuests);
    config->m_eIPTarget = keptTarget;
    CTargetSDK::SetInstance(kept);
}

// The character windows as the attribute and level messages see them.
struct CNotingCharacter final : INetGameCharacter {
    void RefreshEquipSlot() override { ++slots; }
    void RefreshEquipment() override { ++equipment; }
    void RefreshAttribute(int attribute) override { attributes.push_back(attribute); }
    bool IsEquipmentTabShown() override { return false; }
    void SetInventoryClosesMainMenu(bool) override {}
    int slots = 0, equipment = 0;
    std::vector<int> attributes;
};

// 798 of the own player shows its figures again in the equipment slot window, each value it stores on
// the attribute sheet, and a change of the required levels buffs grant (93-96) its equipment; 824 shows
// the equipment again on a new level.
TEST_F(StateEffectMessages, TheOwnPlayersChangesShowOnItsCharacterWindows) {
    CNotingCharacter character;
    INetGameCharacter* kept = &NetGameCharacter();
    SetNetGameCharacter(&character);
    struct Case {
        const char* label;
        unsigned code;
        Bytes body;
        unsigned to;
        int slots, equipment;
        std::vector<int> attributes;
    };
    const Case cases[] = {
        {"hit points", 798, Masked({{CAttrCtrl::kHP, 50}}), kPlayerId, 1, 0, {CAttrCtrl::kHP}},
        {"the armour's level offset", 798, Masked({{ATTR_MAX_HP, 100}, {94, 0}}), kPlayerId, 1, 1, {ATTR_MAX_HP, 94}},
        {"the assistant items' offset", 798, Masked({{96, 3}}), kPlayerId, 1, 1, {96}},
        {"a value not finite is not stored", 798, Masked({{12, std::nanf("")}, {16, 5}}), kPlayerId, 1, 0, {16}},
        {"another player's offset", 798, Masked({{94, 0}}), kOtherId, 0, 0, {}},
        {"no entries", 798, Masked({}), kPlayerId, 0, 0, {}},
        {"the same level", 824, Body().u16(4).u64(1).u64(2), kPlayerId, 0, 0, {}},
        {"a new level", 824, Body().u16(5).u64(1).u64(2), kPlayerId, 0, 1, {}},
    };
    player->SetLevel(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        character.slots = character.equipment = 0;
        character.attributes.clear();
        Deliver(c.code, c.body, c.to);
        EXPECT_EQ(character.slots, c.slots);
        EXPECT_EQ(character.equipment, c.equipment);
        EXPECT_EQ(character.attributes, c.attributes);
    }
    SetNetGameCharacter(kept);
}

// 798 bringing the own player back after a revival at once sets hunting by the player's option.
TEST_F(StateEffectMessages, AnImmediateRevivalTakesUpHuntingAsTheOptionSays) {
    struct Case {
        const char* label;
        int reviveKind;
        bool option;
        unsigned to;
        bool hunting;
    };
    const Case cases[] = {
        {"at once, option on", 1, true, kPlayerId, true},
        {"at once, option off", 1, false, kPlayerId, false},
        {"the ordinary way, option on", 0, true, kPlayerId, false},
        {"another player", 1, true, kOtherId, false},
    };
    CPlayerBot* bot = CPlayerBot::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CUser2D* user = c.to == kPlayerId ? player : other;
        user->GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 100);
        user->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
        ASSERT_TRUE(user->IsDeath());
        bot->SetAutoHunt(false);
        bot->SetLastReviveKind(c.reviveKind);
        CClientOption::GetInstance()->SetForKey("RevivalAutoHunt", c.option);
        Deliver(798, Masked({{CAttrCtrl::kHP, 50}}), c.to);
        EXPECT_TRUE(user->IsLive());
        EXPECT_EQ(bot->IsAutoHunting(), c.hunting);
    }
}

// 799 after the first zone entry sets the server's clock and keeps the field boss's result alarm; in a
// one-on-one match touch steering and hunting are off and the match's value is kept; the battlefield
// takes its phase, countdown and tower side; the hunt's target monster is forgotten every time.
TEST_F(StateEffectMessages, JoinZoneDataSetsTheClockAndTheMatchState) {
    auto tail = [](Bytes head, bool oneOnOne) {
        Bytes rest = Body().b(oneOnOne).u32(7).b(true).i32(2).f64(1.5).i32(3).b(true).f64(9);
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    };
    struct Case {
        const char* label;
        bool firstJoin;
        Bytes body;
        int timeZone; // the bias after it (-1: unchanged)
        bool touchable;
        int boss; // the field boss whose result alarm shows (0: none)
    };
    const Case cases[] = {
        {"first join", true, tail(Body().i32(540).i64(1700000000).u16(0), false), 540, true, 0},
        {"first join after a field boss", true, tail(Body().i32(60).i64(1700000000).u16(12).u16(4), true), 60, false,
         12},
        {"a later join", false, tail(Body(), false), -1, true, 0},
        {"a later join in a match", false, tail(Body(), true), -1, false, 0},
    };
    CBattleFieldManager* field = &g_BattleFieldManager;
    ASSERT_NE(field, nullptr);
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetServerTimeZoneBias(-1);
        g_NetGame.m_bFirstJoin = c.firstJoin;
        CAIAutoHunt::GetInstance()->SetTargetMonIndex(55);
        CPlayerBot::GetInstance()->SetAutoHunt(true);
        const bool hunting = CPlayerBot::GetInstance()->IsAutoHunting();
        if (layer) layer->SetTouchableOneAndOne(!c.touchable);
        g_NetGame.m_nFieldBossIndex = 0;
        g_NetGame.m_nOneOnOneValue = 0;
        field->SetZoneState(0, 0, 0);
        const size_t logged = plat::core::Log::written();
        Deliver(799, c.body, kPlayerId);
        EXPECT_TRUE(plat::core::Log::entriesSince(logged).empty()) << "read whole";
        EXPECT_EQ(GetServerTimeZoneBias(), c.timeZone);
        if (c.firstJoin) { EXPECT_NEAR(GetServerTimeOffset(), AppTimer::GetRealTime(false) - 1700000000, 1.0); }
        EXPECT_EQ(CAIAutoHunt::GetInstance()->GetTargetMonIndex(), 0);
        EXPECT_EQ(CPlayerBot::GetInstance()->IsAutoHunting(), hunting && c.touchable) << "a match stops hunting";
        if (layer) { EXPECT_EQ(layer->GetTouchableOneAndOne(), c.touchable); }
        EXPECT_EQ(g_NetGame.m_nFieldBossIndex, c.boss);
        if (c.boss) { EXPECT_EQ(g_NetGame.m_fFieldBossAlarm, 4.0f); }
        EXPECT_EQ(g_NetGame.m_bOneOnOneJoin, !c.touchable);
        EXPECT_EQ(g_NetGame.m_nOneOnOneValue, c.touchable ? 0u : 7u) << "the match's join value";
        EXPECT_EQ(field->GetStatus(), 2);
        EXPECT_EQ(field->GetTime(), 1.5);
        EXPECT_EQ(field->GetTowerSide(), 3);
    }
    field->SetZoneState(0, 0, 0);
    g_NetGame.m_nFieldBossIndex = 0;
    g_NetGame.m_bOneOnOneJoin = false;
    g_NetGame.m_nOneOnOneValue = 0;
    g_NetGame.m_bFirstJoin = false;
}

// 794 shakes the screen even with shaking turned off in the options.
TEST_F(StateEffectMessages, AnEarthquakeShakesEvenWithShakingOff) {
    CClientOption::GetInstance()->m_earthQuake = false;
    Deliver(794, Body().u16(12).u16(6).f32(1.5f), kPlayerId);
    CEarthQuake* quake = CEarthQuake::GetInstance();
    ASSERT_NE(quake, nullptr);
    EXPECT_TRUE(quake->IsShaking());
    EXPECT_EQ(quake->GetAmplitude(), 12.0f);
    EXPECT_EQ(quake->GetSpeed(), 6.0f);
    EXPECT_NEAR(quake->GetDuration(), 1.5f, 1e-6);
    EXPECT_EQ(quake->GetType(), 1);
}

} // namespace
