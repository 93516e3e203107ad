// The road of scripts/run into the field, headless: the login road and the field road played in turn
// against the local servers, judged as the run judges them, on what the servers received
// (scripts/field-road.expect); and the judge itself on logs that lack a request.
#include "road_fixture.h"

#include <cmath>

#include "platform/host/inspector.h"
#include "platform/scene/director.h"
#include "support/RoadJudge.h"
#include "ui/RootLayer.h"
#include "world/ZoneLayer2D.h"

namespace {

using umbtest::JudgeRoad;
using umbtest::ParseRoadExpectations;
using umbtest::RoadExpectation;

std::vector<RoadExpectation> Expect(const std::string& text) {
    std::vector<RoadExpectation> expectations;
    std::string error;
    EXPECT_TRUE(ParseRoadExpectations(text, expectations, error)) << error;
    return expectations;
}

TEST(RoadJudge, ExpectationsThatDoNotReadNameTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "no expectation: a road is judged on at least one request"},
        {"# only a comment\n", "no expectation: a road is judged on at least one request"},
        {"expect \"join\" game\n", "line 1: expect takes a quoted label, a server and a code"},
        {"expect join game 4100\n", "line 1: expect takes a quoted label, a server and a code"},
        {"expect \"join\" patch 4100\n", "line 1: the server is account, game or chatting"},
        {"expect \"join\" game 70000\n", "line 1: \"70000\" is not a message code"},
        {"expect \"join\" game 41x\n", "line 1: \"41x\" is not a message code"},
        {"\nexpect \"hits\" game 333 times 0\n", "line 2: after the texts only \"times N\" (1 to 1000) may follow"},
        {"expect \"hits\" game 333 \"a\" times\n", "line 1: after the texts only \"times N\" (1 to 1000) may follow"},
        {"expect \"hits\" game 333 times 2 \"a\"\n", "line 1: after the texts only \"times N\" (1 to 1000) may follow"},
        {"expect \"hits game 333\n", "line 1: a quoted text is not closed"},
        {"heard \"join\" game 4100\n",
         "line 1: \"heard\" is not an expectation (expect \"LABEL\" SERVER CODE [\"TEXT\"]... [times N])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<RoadExpectation> expectations;
        std::string error;
        EXPECT_FALSE(ParseRoadExpectations(c.text, expectations, error));
        EXPECT_EQ(error, c.error);
    }
    const std::vector<RoadExpectation> read =
        Expect("# the fight\nexpect \"the hits\" game 333 \"hit slot 0\" \"by 0x7000\" times 3\r\n");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].line, 2);
    EXPECT_EQ(read[0].label, "the hits");
    EXPECT_EQ(read[0].server, "game");
    EXPECT_EQ(read[0].code, 333);
    EXPECT_EQ(read[0].texts, (std::vector<std::string>{"hit slot 0", "by 0x7000"}));
    EXPECT_EQ(read[0].times, 3);
}

// The judge goes by the servers' log in order: a request that came before the one it follows, a
// load report that carries no zone's digest, too few hits, or a log that ends early each leave the road
// not done, named by the first expectation missing.
TEST(RoadJudge, TheRoadIsDoneOnlyWhenTheServersReceivedEveryRequestInOrder) {
    const std::vector<RoadExpectation> road =
        Expect("expect \"the join request\" game 4100\n"
               "expect \"the load report\" game 325 \"the digest of zone 1\"\n"
               "expect \"the attack on the slime\" game 530 \"attack from\" \"object 0x7001\"\n"
               "expect \"the hits\" game 333 \"hit slot 0\" times 2\n");
    const std::string join = "game 4100 2", report = "game 325 16 load report: the digest of zone 1";
    const std::string attack = "game 530 14 attack from 600 300 object 0x7001 order 1";
    const std::string hit = "game 333 5 hit slot 0 by 0x7000";
    const struct {
        std::vector<std::string> log;
        bool done;
        const char* missing;
        size_t judged; // the requests read up to the last expectation met
    } cases[] = {
        {{"account 18999 27", join, "game 33 0", report, attack, hit, "game 530 14 attack", hit, attack}, true, "", 8},
        {{"request: " + join, "request: " + report, "request: " + attack, "request: " + hit, "request: " + hit},
         true,
         "",
         5},
        {{}, false, "the game server never received the join request (game 4100)", 0},
        {{report, join, attack, hit, hit},
         false,
         "the game server never received the load report (game 325 \"the digest of zone 1\"), after the join "
         "request",
         2},
        {{join, "game 325 16 load report: the digest of no zone", attack, hit, hit},
         false,
         "the game server never received the load report (game 325 \"the digest of zone 1\"), after the join "
         "request",
         1},
        {{join, report, "game 530 14 attack from 600 300 object 0x7002 order 1", hit, hit},
         false,
         "the game server never received the attack on the slime (game 530 \"attack from\" \"object "
         "0x7001\"), "
         "after the load report",
         2},
        {{join, report, attack, hit},
         false,
         "the game server never received the hits (game 333 \"hit slot 0\", 2 times): 1 of 2, after the "
         "attack on "
         "the slime",
         3},
        {{join, report, "account 530 14 attack from 600 300 object 0x7001 order 1", hit, hit},
         false,
         "the game server never received the attack on the slime (game 530 \"attack from\" \"object "
         "0x7001\"), "
         "after the load report",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        const umbtest::RoadVerdict verdict = JudgeRoad(c.log, road);
        EXPECT_EQ(verdict.done, c.done);
        EXPECT_EQ(verdict.missing, c.missing);
        EXPECT_EQ(verdict.met.size(), c.done ? road.size() : verdict.met.size());
        EXPECT_EQ(verdict.judged, c.judged);
    }
}

// The run's road, headless: the login road, then the field road (the pad's run, the walk round the wall,
// the fight until the slime dies, its pouch picked up, a potion from the status bar, the hunt switched
// on from the quick menu until the wolf dies), judged on the servers' log with the run's own
// expectations.
TEST(FieldRoad, TheRunsScriptsPlayIntoTheFieldAndTheServersReceivedEveryStep) {
    roadtest::Road road(std::vector<std::string>{"scripts/login-road.play", "scripts/field-road.play"});
    ASSERT_TRUE(road.Walk());
    std::vector<RoadExpectation> expectations;
    std::string error;
    ASSERT_TRUE(
        umbtest::LoadRoadExpectations(umbtest::SourceTreePath("scripts/field-road.expect"), expectations, error))
        << error;
    const umbtest::RoadVerdict verdict = JudgeRoad(road.servers->RequestLog(), expectations);
    EXPECT_TRUE(verdict.done) << verdict.missing;
    EXPECT_EQ(verdict.met.size(), expectations.size());
    // The server's own state agrees: the slime and the wolf are dead, and one potion of three is drunk.
    EXPECT_EQ(road.servers->MonsterHp(0x7001), 0);
    EXPECT_EQ(road.servers->MonsterHp(0x7002), 0);
    const std::vector<umbtest::FieldSetup::Stack> bag = road.servers->Bag();
    ASSERT_FALSE(bag.empty());
    EXPECT_EQ(bag.front().index, umbtest::kSamplePotion);
    EXPECT_EQ(bag.front().count, 2);
}

// Where the game says a finger touches the world: the pixel it gives for an object is one whose touch
// picks that object, the one it gives for a point of the ground lands within half a tile of it, and a
// point off the frame or an object not there has no pixel.
TEST(WorldTouch, APixelTheGameGivesPicksItsObjectOrLandsOnItsPoint) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([](plat::host::Host& host) {
        host.frame(1.0f / 30);
        plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
        CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
        ASSERT_TRUE(view && layer);
        const auto client = [&](float x, float y) {
            const plat::core::Vec2 at = ConvertPoint(view->frameToScene(plat::core::Vec2(x, y)));
            return CVector2(at.x, at.y);
        };
        using Touch = plat::host::Inspector::WorldTouch;
        for (const plat::host::WorldObjectRow& row : plat::host::Inspector::worldObjects()) {
            if (row.name != "Slime" && row.name != "Golem") continue;
            SCOPED_TRACE(row.name);
            Touch what;
            what.id = row.id;
            float x = -1, y = -1;
            ASSERT_TRUE(plat::host::Inspector::worldTouchPixel(what, x, y));
            CCtrl2D* picked = layer->PickingSelectObj(client(x, y));
            ASSERT_NE(picked, nullptr);
            EXPECT_EQ(picked->GetId(), row.id);
        }
        Touch ground;
        ground.ground = true, ground.x = 600, ground.z = 300;
        float x = -1, y = -1;
        ASSERT_TRUE(plat::host::Inspector::worldTouchPixel(ground, x, y));
        const CVector3 at = layer->ClientToField(client(x, y));
        EXPECT_LT(std::fabs(at.x - 600) + std::fabs(at.z - 300), 12.0f);

        Touch far;
        far.ground = true, far.x = 5000, far.z = 5000;
        EXPECT_FALSE(plat::host::Inspector::worldTouchPixel(far, x, y)) << "off the frame";
        Touch missing;
        missing.id = 0x7999;
        EXPECT_FALSE(plat::host::Inspector::worldTouchPixel(missing, x, y)) << "no such object";
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
