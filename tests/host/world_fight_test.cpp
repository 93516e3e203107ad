// The player fights, in the host against the local servers playing the fight scenario: a tap on the
// slime makes the player's AI attack it; the game server decides every blow (773 for slot 0), the
// attack motions play in turn, the client reports each blow at its motion's action point (333), the
// slime's hit points fall to what the server's 778 says, white damage numbers rise above it, the
// server's 779 kills it and its body is removed after the fade, leaving its drop, which a tap picks
// up into the bag. The wolf strikes back: the player's hit points fall and a red number falls on it; a
// potion gives hit points back; the server's 798 kills the player with 0 hit points and revives it
// with 1. The attacks on the golem come at the player's attack speed,
// as the server's clock of their arrival shows.
#include "field_probe.h"
#include "road_fixture.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "effects/HitEffect.h"
#include "itemuse/NetMsgItem.h"
#include "platform/core/clock.h"
#include "platform/scene/director.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
#include "support/HitEffectPack.h"
#include "support/SampleFolder.h"
#include "ui/RootLayer.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

using roadtest::ImagesOf;
using roadtest::Logged;
using roadtest::MoverNamed;

constexpr uint32_t kSlime = 0x7001, kWolf = 0x7002, kGolem = 0x7003;
constexpr uint32_t kPlayer = umbtest::FieldPlay::kPlayerId;

CCtrl2D* ObjectWithId(uint32_t id) {
    CIdMgr* ids = CIdMgr::GetInstance();
    return ids ? ids->GetObj(id) : nullptr;
}

// The middle of the frame pixels whose touch picks the object, as the field picks a touched object.
bool PixelOn(uint32_t id, plat::core::Vec2& pixel) {
    plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (!view || !layer) return false;
    const plat::core::Size frame = view->getFrameSize();
    double sx = 0, sy = 0;
    int count = 0;
    for (float y = 0; y < frame.height; y += 2)
        for (float x = 0; x < frame.width; x += 2) {
            const plat::core::Vec2 client = ConvertPoint(view->frameToScene(plat::core::Vec2(x, y)));
            CCtrl2D* picked = layer->PickingSelectObj(CVector2(client.x, client.y));
            if (picked && picked->GetId() == id) sx += x, sy += y, ++count;
        }
    if (count == 0) return false;
    pixel = plat::core::Vec2(static_cast<float>(sx / count), static_cast<float>(sy / count));
    return true;
}

// What a fight looked like frame by frame.
struct FightLog {
    std::vector<int> playerMotions;        // each change of the player's motion
    std::vector<int> targetMotions;        // each change of the target's motion
    std::vector<int> targetHp;             // each change of the target's hit points
    std::vector<std::vector<int>> numbers; // the images of every damage number that appeared
    std::vector<float> numberRise;         // its start above the target's place (y)
    bool died = false;                     // the target lay dead in its death motion
    int framesDeadBeforeRemoval = 0;
};

void Note(std::vector<int>& changes, int value) {
    if (changes.empty() || changes.back() != value) changes.push_back(value);
}

// Plays frames until `done` holds (or 40 s of frames pass), noting the fight on the target.
bool Follow(plat::host::Host& host, const std::string& name, FightLog& log, const std::function<bool()>& done,
            const std::string& shots = "") {
    umbhost::FramePacer pacer;
    std::map<int, double> seen; // the start time of the number each pool slot showed last
    for (int frame = 0; frame < 30 * 40; ++frame) {
        if (done()) return true;
        pacer.Wait(frame);
        host.frame(1.0f / 30);
        if (CUser2D* player = CUser2D::GetActiveUser()) Note(log.playerMotions, player->GetBaseMotion());
        CMover2D* target = MoverNamed(name);
        if (!target) continue;
        Note(log.targetMotions, target->GetBaseMotion());
        Note(log.targetHp, static_cast<int>(target->GetAttr()->GetHP()));
        if (target->IsDeath()) {
            log.died = log.died || target->GetBaseMotion() == target->DeathMotion();
            ++log.framesDeadBeforeRemoval;
        }
        for (HitElem* e : CHitEffect::GetInstance()->GetElems()) {
            if (!e->m_use || !e->m_node) continue;
            const auto shown = seen.find(e->m_index);
            if (shown != seen.end() && shown->second == e->m_startTime) continue;
            seen[e->m_index] = e->m_startTime;
            log.numbers.push_back(ImagesOf(e->m_node));
            log.numberRise.push_back(e->m_pos.y - target->plat::scene::Node::getPosition().y);
            if (!shots.empty() && log.numbers.size() == 2) host.screenshot(shots + "/mid_fight.png");
        }
    }
    return done();
}

std::string ShotFolder(const std::string& name) {
    const std::string shots = ::testing::TempDir() + name;
    std::filesystem::create_directories(shots);
    return shots;
}

// The slime, drawn from the next frame on (null when the frame cannot be drawn).
CMover2D* DrawnSlime(plat::host::Host& host) {
    if (!host.enableRendering()) return nullptr;
    host.frame(1.0f / 30);
    return MoverNamed("Slime");
}

TEST(WorldFight, ATappedSlimeFallsBlowByBlowAsTheServerDecidesDiesAndLeavesADropATapPicksUp) {
    roadtest::Road road("scripts/roads/fight.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CMover2D* slime = DrawnSlime(host);
        ASSERT_NE(slime, nullptr);
        EXPECT_EQ(slime->GetAttr()->GetHP(), 70);
        plat::core::Vec2 pixel;
        ASSERT_TRUE(PixelOn(kSlime, pixel)) << "the slime can be touched";
        const std::string shots = ShotFolder("umb_fight");
        host.tap(pixel.x, pixel.y);

        FightLog log;
        const bool removed = Follow(
            host, "Slime", log, [] { return !MoverNamed("Slime"); }, shots);
        ASSERT_TRUE(removed) << "the slime is removed once dead";
        // Three blows: the player's three attack motions in turn, each before the standing pose.
        std::vector<int> attacks;
        for (int m : log.playerMotions)
            if (m >= 14 && m <= 16) attacks.push_back(m);
        EXPECT_EQ(attacks, (std::vector<int>{14, 15, 16}));
        // Its hit points as the server's 778 and 779 set them, and its death pose before the fade.
        EXPECT_EQ(log.targetHp, (std::vector<int>{70, 45, 20, 0}));
        EXPECT_TRUE(log.died);
        EXPECT_GT(log.framesDeadBeforeRemoval, 0);
        EXPECT_EQ(road.servers->MonsterHp(kSlime), 0);
        // White numbers built from the server's damage: 25, 25, then the 20 it had left; each rises from
        // above the slime.
        ASSERT_EQ(log.numbers.size(), 3u);
        EXPECT_EQ(log.numbers[0], (std::vector<int>{2, 5}));
        EXPECT_EQ(log.numbers[1], (std::vector<int>{2, 5}));
        EXPECT_EQ(log.numbers[2], (std::vector<int>{2, 0}));
        for (float rise : log.numberRise) {
            EXPECT_GE(rise, 100);
            EXPECT_LT(rise, 200);
        }
        // The drop lies where the slime fell.
        CCtrl2D* drop = ObjectWithId(umbtest::FieldPlay::kFirstDropId);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->GetClassType(), 4);
        EXPECT_TRUE(host.screenshot(shots + "/after_the_fight.png"));

        // The player lets the slime go once the blow that killed it is over: a death that lands during
        // the blow ends with the blow's own stop, kept on the client; one that lands after it (on a
        // loaded machine it may come some frames later) with a stop the server hears.
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(Follow(host, "Slime", log, [&] {
            return player->GetTargetId() == 0 && !player->GetCommand()->IsPrimaryAction(CAction::TYPE_ATTACK);
        })) << "the player lets the slime go";
        // A tap on it picks it up: the server hears the use command, the drop leaves the ground and its
        // item (the sample's item 1) is in the bag.
        ASSERT_TRUE(PixelOn(umbtest::FieldPlay::kFirstDropId, pixel)) << "the drop can be touched";
        host.tap(pixel.x, pixel.y);
        ASSERT_TRUE(Follow(host, "Slime", log, [&] {
            return !ObjectWithId(umbtest::FieldPlay::kFirstDropId) &&
                   player->GetContainer()->SumInventoryItemNum(1) == 1;
        })) << "the pouch is picked up";
        EXPECT_EQ(road.servers->Bag().back().index, 1);

        // What the server heard: three attacks on the slime, each answered blow reported for slot 0 by
        // the player, a stop after the kill only when the death came after the blow, and the use of
        // the drop (the player may stand again after it, which the server may or may not have heard yet).
        std::vector<std::string> commands = Logged(*road.servers, "530");
        const std::string lateStop = "stop from 300 300 to -1 -1 value 4";
        if (commands.size() > 3 && commands[3] == lateStop) commands.erase(commands.begin() + 3);
        if (commands.size() > 4) commands.resize(4);
        EXPECT_EQ(commands, (std::vector<std::string>{
                                "attack from 300 300 object 0x7001 order 1",
                                "attack from 300 300 object 0x7001 order 2",
                                "attack from 300 300 object 0x7001 order 3",
                                "use from 300 300 object 0x7400 nodes 1",
                            }));
        EXPECT_EQ(Logged(*road.servers, "333"), std::vector<std::string>(3, "hit slot 0 by 0x7000"));
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(
        road.ReceivedInOrder({"game 325", "game 530", "game 333", "game 530", "game 333", "game 530", "game 333"}));
}

// The blow shows on the frame it lands: the slime, still at the hit points the server will lower in
// answer to the blow's report, is drawn brighter than it stood the frame before, and its flash lasts
// the few frames it takes even when the slime's picture changes meanwhile, then leaves it as it was.
TEST(WorldFight, AStruckSlimeFlashesOnTheFrameOfTheBlow) {
    roadtest::Road road("scripts/roads/fight.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CMover2D* slime = DrawnSlime(host);
        ASSERT_NE(slime, nullptr);
        plat::core::Vec2 pixel;
        ASSERT_TRUE(PixelOn(kSlime, pixel));
        // The slime's picture: its node sprite's box on the screen.
        auto brightness = [slime](const umbtest::Picture& picture) {
            const CShaderSpriteColor* sprite = slime->GetNodeSprite();
            const plat::core::Size size = sprite->getContentSize();
            const plat::core::Vec2 a = sprite->getNodeToWorldTransform().apply(plat::core::Vec2(0, 0));
            const plat::core::Vec2 b =
                sprite->getNodeToWorldTransform().apply(plat::core::Vec2(size.width, size.height));
            long sum = 0;
            const int left = std::max(0, static_cast<int>(std::min(a.x, b.x)));
            const int right = std::min(picture.width, static_cast<int>(std::max(a.x, b.x)));
            const int top = std::max(0, picture.height - static_cast<int>(std::max(a.y, b.y)));
            const int bottom = std::min(picture.height, picture.height - static_cast<int>(std::min(a.y, b.y)));
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    sum += picture.at(x, y)[0] + picture.at(x, y)[1] + picture.at(x, y)[2];
            return sum;
        };
        const std::string shots = ShotFolder("umb_fight_struck");
        host.tap(pixel.x, pixel.y);
        umbhost::FramePacer pacer;
        umbtest::Picture before = umbtest::readPicture(*host.renderer());
        int frame = 0;
        for (; frame < 30 * 10 && !slime->GetNodeSprite()->IsHitEffect(); ++frame) {
            before = umbtest::readPicture(*host.renderer());
            ASSERT_TRUE(host.screenshot(shots + "/standing.png"));
            pacer.Wait(frame);
            host.frame(1.0f / 30);
        }
        ASSERT_TRUE(slime->GetNodeSprite()->IsHitEffect()) << "the blow lands";
        EXPECT_EQ(slime->GetHitFlashCount(), 1);
        EXPECT_EQ(slime->GetAttr()->GetHP(), 70) << "drawn before the server's damage comes back";
        ASSERT_TRUE(host.screenshot(shots + "/struck.png"));
        const long standing = brightness(before);
        const long struck = brightness(umbtest::readPicture(*host.renderer()));
        EXPECT_GT(struck, standing + standing / 10) << "standing " << standing << ", struck " << struck;
        EXPECT_TRUE(umbtest::waitUntil([&] { return !Logged(*road.servers, "333").empty(); }))
            << "the blow is reported from that frame";
        // Every frame of the flash is brighter; then the slime is as it stood.
        int flashing = 1;
        for (; slime->GetNodeSprite()->IsHitEffect() && flashing < 10; ++flashing, ++frame) {
            pacer.Wait(frame);
            host.frame(1.0f / 30);
            if (!slime->GetNodeSprite()->IsHitEffect()) break;
            EXPECT_GT(brightness(umbtest::readPicture(*host.renderer())), standing + standing / 10)
                << "flash frame " << flashing;
        }
        EXPECT_LE(flashing, 5) << "a flash of a few frames";
        pacer.Wait(frame++);
        host.frame(1.0f / 30);
        const long after = brightness(umbtest::readPicture(*host.renderer()));
        EXPECT_LT(after, standing + standing / 10) << "standing " << standing << ", after " << after;
    });
    ASSERT_TRUE(road.Walk());
}

// The server removes a killed monster's body once it has lain its time, not at the client's next ping:
// while the player goes on walking its requests keep the connection busy, so that no ping goes out,
// and the slime's body still goes after FieldPlay::kBodySeconds.
TEST(WorldFight, AKilledMonstersBodyGoesWhenItsTimeEndsWhileThePlayerActsOn) {
    roadtest::Road road("scripts/roads/fight.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        plat::core::Vec2 pixel;
        ASSERT_TRUE(PixelOn(kSlime, pixel));
        host.tap(pixel.x, pixel.y);
        FightLog log;
        ASSERT_TRUE(Follow(host, "Slime", log, [] { return MoverNamed("Slime") && MoverNamed("Slime")->IsDeath(); }));
        const auto died = std::chrono::steady_clock::now();
        const size_t before = Logged(*road.servers, "530").size();
        // While the body lies the player walks to and fro on taps on the ground, each one a request.
        int taps = 0;
        for (int frame = 0; frame < 30 * 20 && MoverNamed("Slime"); frame += 5) {
            if (frame % 20 == 0) host.tap(taps % 2 ? 600.0f : 680.0f, 470), ++taps;
            roadtest::Frames(host, 5);
        }
        ASSERT_EQ(MoverNamed("Slime"), nullptr) << "the body goes";
        const double lay = std::chrono::duration<double>(std::chrono::steady_clock::now() - died).count();
        const double time = std::chrono::duration<double>(umbtest::FieldPlay::kBodySeconds).count();
        EXPECT_GE(lay, time - 0.5) << "not before its time";
        EXPECT_LT(lay, time + 2.0) << "and soon after it";
        EXPECT_GE(Logged(*road.servers, "530").size(), before + 2) << "the player walked meanwhile";
    });
    ASSERT_TRUE(road.Walk());
}

// A tap on a monster beyond the player's reach walks the player up to it first; the attack then comes
// from where the server, which refuses a blow from afar, lets it land.
TEST(WorldFight, AMonsterBeyondReachIsWalkedUpToBeforeTheAttackThatTheServerLetsLand) {
    roadtest::Road road("scripts/roads/fight.play", [](umbtest::Scenario& s) {
        for (umbtest::FieldSetup::Monster& m : s.field.monsters)
            if (m.name == "Slime") m.x = 60, m.z = 300; // 240 west of the player, on open ground
    });
    road.AfterEnd([&road](plat::host::Host& host) {
        plat::core::Vec2 pixel;
        ASSERT_TRUE(PixelOn(kSlime, pixel)) << "the slime can be touched";
        host.tap(pixel.x, pixel.y);
        FightLog log;
        ASSERT_TRUE(Follow(host, "Slime", log, [&] { return road.servers->MonsterHp(kSlime) < 70; })) << "a blow lands";
        const std::vector<std::string> commands = Logged(*road.servers, "530");
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front().rfind("move from 300 300", 0), 0u)
            << "the walk first: " << testing::PrintToString(commands);
        for (const std::string& line : commands) {
            if (line.rfind("attack from ", 0) != 0) continue;
            const int x = std::atoi(line.c_str() + 12);
            EXPECT_LE(std::abs(x - 60), umbtest::FieldPlay::kAttackReach) << line;
        }
        EXPECT_EQ(road.servers->FieldRefused(), 0) << "no blow from afar";
        const CVector3 at = CUser2D::GetActiveUser()->GetPosition();
        EXPECT_LT(std::hypot(at.x - 60, at.z - 300), 130.0) << "the player stands by the slime";
    });
    ASSERT_TRUE(road.Walk());
}

TEST(WorldFight, TheWolfStrikesBackAPotionHealsAndTheServersHitPointsKillAndReviveThePlayer) {
    roadtest::Road road("scripts/roads/fight.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        host.frame(1.0f / 30);
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetId(), kPlayer);
        EXPECT_EQ(player->GetAttr()->GetHP(), 320);
        plat::core::Vec2 pixel;
        ASSERT_TRUE(PixelOn(kWolf, pixel));
        host.tap(pixel.x, pixel.y);

        // The first blow on the wolf: it strikes back for 40 in its attack motion, and a red number with a
        // minus sign falls on the player.
        FightLog log;
        std::vector<int> playerHp;
        ASSERT_TRUE(Follow(host, "Wolf", log, [&] {
            Note(playerHp, static_cast<int>(CUser2D::GetActiveUser()->GetAttr()->GetHP()));
            return playerHp.back() <= 240;
        }));
        EXPECT_EQ(playerHp, (std::vector<int>{320, 280, 240}));
        EXPECT_NE(std::find(log.targetMotions.begin(), log.targetMotions.end(), 14), log.targetMotions.end())
            << "the wolf plays its attack motion";
        bool red = false;
        for (const std::vector<int>& images : log.numbers) red = red || images == std::vector<int>{28, 15 + 4, 15 + 0};
        EXPECT_TRUE(red) << "a red -40 fell on the player";
        EXPECT_LT(road.servers->MonsterHp(kWolf), 500);

        // A potion from the bag, as its quick slot uses it: the server gives 100 hit points back (up to the
        // maximum) and the stack holds one fewer.
        EXPECT_EQ(player->GetContainer()->SumInventoryItemNum(umbtest::kSamplePotion), 3) << "the bag the server sent";
        const int before = static_cast<int>(player->GetAttr()->GetHP());
        CNetMsgItem::GetInstance()->SendUseItemIndex(umbtest::kSamplePotion);
        ASSERT_TRUE(Follow(host, "Wolf", log,
                           [&] { return player->GetContainer()->SumInventoryItemNum(umbtest::kSamplePotion) == 2; }));
        EXPECT_EQ(player->GetAttr()->GetHP(), std::min(320, before + 100));
        EXPECT_EQ(road.servers->PlayerHp(), std::min(320, before + 100));
        EXPECT_EQ(Logged(*road.servers, "584"), std::vector<std::string>{"use item 804"});

        // The server sets the player's hit points outright: 0 kills it, 1 brings it back.
        road.servers->SetPlayerHp(0);
        ASSERT_TRUE(Follow(host, "Wolf", log, [] { return CUser2D::GetActiveUser()->IsDeath(); }));
        EXPECT_EQ(player->GetAttr()->GetHP(), 0);
        road.servers->SetPlayerHp(1);
        ASSERT_TRUE(Follow(host, "Wolf", log, [] { return !CUser2D::GetActiveUser()->IsDeath(); }));
        EXPECT_EQ(player->GetAttr()->GetHP(), 1);
        const CMoverCommand* queue = player->GetCommand();
        EXPECT_TRUE(queue->IsPrimaryAction(0) || queue->IsPrimaryAction(CAction::TYPE_STOP) ||
                    queue->IsPrimaryAction(CAction::TYPE_MOTION))
            << "it stands where it lay";
        EXPECT_FALSE(player->IsMove());
    });
    ASSERT_TRUE(road.Walk());
}

TEST(WorldFight, TheBattleStateAttacksAtOnceAndThenAtTheAttackSpeedWhileTheTargetLives) {
    roadtest::Road road("scripts/roads/fight.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        const double speed = player->GetAttr()->GetAttackSpeed();
        EXPECT_DOUBLE_EQ(speed, 1.2) << "the attack delay the server sent";
        plat::core::Vec2 pixel;
        ASSERT_TRUE(PixelOn(kGolem, pixel));
        const double tapped = plat::core::Clock::steadySeconds();
        host.tap(pixel.x, pixel.y);
        // Frame by frame; after a frame in which the player ordered an attack (its hit order moved), the
        // clock holds until the server has the command, so that the server's time of it is the frame's.
        std::vector<double> starts; // the clock's time of each attack motion's first frame
        int order = player->GetCommand()->GetHitOrder();
        int motion = player->GetBaseMotion();
        umbhost::FramePacer pacer;
        for (int frame = 0; frame < 30 * 20 && road.servers->AttackTimes().size() < 4; ++frame) {
            pacer.Wait(frame);
            const size_t heard = road.servers->AttackTimes().size();
            host.frame(1.0f / 30);
            if (player->GetCommand()->GetHitOrder() != order) {
                order = player->GetCommand()->GetHitOrder();
                ASSERT_TRUE(umbtest::waitUntil([&] { return road.servers->AttackTimes().size() > heard; }))
                    << "the server hears the attack";
            }
            const int now = player->GetBaseMotion();
            if (now != motion && now >= 14 && now <= 16) starts.push_back(plat::core::Clock::steadySeconds());
            motion = now;
        }
        const std::vector<double> times = road.servers->AttackTimes();
        ASSERT_GE(times.size(), 4u);
        ASSERT_GE(starts.size(), 3u);
        constexpr double kFrame = 1.0 / 30, kEpsilon = 1e-6;
        // At once: in the frame after the tap.
        EXPECT_LE(times[0] - tapped, kFrame + kEpsilon);
        // Then again once the attack speed has passed since the attack began, which is when the
        // server's decision brought its motion: within the frame the interval runs out in.
        for (size_t i = 1; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(times[i] - times[i - 1], speed - kEpsilon);
            EXPECT_GE(times[i] - starts[i - 1], speed - kEpsilon);
            EXPECT_LE(times[i] - starts[i - 1], speed + kFrame + kEpsilon);
        }
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
