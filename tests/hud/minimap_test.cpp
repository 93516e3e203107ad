// The minimap over its layout written here: the arrow's headings, where icons stand, which objects get
// which icon, the coordinates, day and night, the add-info panel of timed instances and the tap that asks
// the game server for the zone's map; and the add-info panel's countdown and statue texts, the statue
// message written by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "core/Ar.h"
#include "data/ProjectHooks.h"
#include "data/Script.h"
#include "hud/map_fixture.h"
#include "maps/WndMinimap.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "support/ZoneFixture.h"
#include "ui/Label.h"
#include "ui/window_fixture.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"

using namespace umbtest;

namespace {

// Value initialisation leaves the fields not set here at 0. The date is fixed, so two of these
// times differ in hour, minute and second alone.
tm At(int hour, int minute, int second = 0) {
    tm t{};
    t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 31;
    t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
    return t;
}

// A global and not a fixture member because SetClock takes a plain function pointer. SetUp does
// not reset it, so a test that depends on the hour must set it first, or it sees what the test
// before left.
tm g_now = At(12, 0);
tm Now() {
    return g_now;
}

// Opens the minimap in zone 51 with hand-written layouts, a 400 x 300 zone image and a player
// standing in the zone. Tests still call SetMapSprite(51) themselves, after choosing the instance
// type, because that call decides whether the add-info panel exists.
class Minimap : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Saved before anything that can fail, since TearDown puts it back even after a failed
        // SetUp.
        m_savedTypes = CProjectHooks::GetObjTypeHook();
        // Makes an object's type equal to the model number passed in, so Make can choose the class
        // type through SetCategory without any model data.
        CProjectHooks::SetObjTypeHook([](int model, int) { return model; });
        ASSERT_TRUE(LoadMapWorld({{51, "e_field51"}}));
        // The height of 300 enters the expected positions: world z grows downwards from the
        // image's top edge, while sprite positions grow upwards.
        WriteImage("interface/minimap/e_field51_base.png", 400, 300);
        // The fractions matter: 100.7 and 20.2 must show as "x.100" and "y.20", so a label that
        // rounded instead of cutting would give x.101 and fail.
        ASSERT_TRUE(StandInZone(m_zone, 51, m_player, CVector3(100.7f, 0, 20.2f)));
        // The map area is 200 x 150, so its middle is (100, 75). Those two halves are the +100 and
        // +75 in the expected sprite position.
        umbtest::UiControl area;
        area.id = CWndMinimap::kMapArea, area.kind = 18, area.left = 10, area.top = 10, area.right = 210,
        area.bottom = 160;
        auto label = [](int16_t id, int16_t top) {
            umbtest::UiControl c;
            c.id = id, c.kind = 4, c.text = "", c.image = "", c.left = 10, c.top = top, c.right = 110;
            c.bottom = static_cast<int16_t>(top + 20);
            return c;
        };
        auto image = [](int16_t id, int16_t top) {
            umbtest::UiControl c;
            c.id = id, c.kind = 5, c.image = "frame_basic3.png", c.imageStyle = 2, c.left = 0, c.top = top,
            c.right = 40;
            c.bottom = static_cast<int16_t>(top + 20);
            return c;
        };
        umbtest::UiWindow minimap = Window(CWndMinimap::kFrameId, 240, 240, 0);
        minimap.controls = {area,
                            Button(CWndMinimap::kOpenMap, 110, 10),
                            Button(CWndMinimap::kCollapse, 10, 170),
                            Button(CWndMinimap::kExpand, 120, 170),
                            Button(CWndMinimap::kDayNight, 120, 120),
                            label(CWndMinimap::kZoneName, 0),
                            label(CWndMinimap::kX, 130),
                            label(CWndMinimap::kY, 140),
                            image(CWndMinimap::kUpperPlate, 0),
                            image(CWndMinimap::kLowerPlate, 215),
                            image(CWndMinimap::kDayIcon, 160),
                            image(CWndMinimap::kNightIcon, 160)};
        umbtest::UiWindow panel = Window(CWndMinimapAddinfo01::kFrameId, 240, 50, 0);
        panel.controls = {label(CWndMinimapAddinfo01::kTime, 5), label(CWndMinimapAddinfo01::kStatue1Hp, 25),
                          label(CWndMinimapAddinfo01::kStatue2Hp, 25)};
        WriteLayouts({minimap, panel});
        // Both clocks are set before the window opens, so that a time read while opening already
        // comes from g_now.
        CWndMinimap::SetClock(&Now);
        CWndMinimapAddinfo01::SetClock(&Now);
        m_pMap = dynamic_cast<CWndMinimap*>(Open("CWndMinimap"));
        ASSERT_NE(m_pMap, nullptr);
    }
    void TearDown() override {
        // The loop is the one place here that uses m_pMap, so a SetUp that stopped before opening
        // the window, with no mover made yet, passes through without touching a null pointer. Each
        // icon is removed before its mover is released. RemoveObjInMap is thus also called for
        // movers that have no icon, and must accept them.
        for (CMover2D* mover : m_made) {
            m_pMap->RemoveObjInMap(mover);
            mover->RemoveGlobalId();
            mover->release();
        }
        if (CNetGameBase::GetInstance()->IsConnected()) CNetGameBase::GetInstance()->Disconnect(false);
        CWndMinimap::SetClock(nullptr);
        CWndMinimapAddinfo01::SetClock(nullptr);
        CUserAddInfo::DestroyInstance();
        // m_zone and m_player are fixture members and are destroyed after TearDown, so the global
        // state has to let go of them here, before the next test builds its own world.
        CObj2D::ClearActiveObj();
        CWorld::GetInstance()->SetActZone(nullptr);
        CWorld::DestroyInstance();
        CProjectHooks::SetObjTypeHook(m_savedTypes);
        WindowTest::TearDown();
    }
    // Makes a mover with the ids 100, 101, 102 and so on in the order of the calls; m_made does
    // not shrink during a test, so no id repeats. The mover is registered globally but not put
    // into m_zone's object list. A test that calls AddObj must call RemoveObj itself, because
    // TearDown releases the mover while the zone still exists. In these tests race 1 is the
    // player's own race and race 2 the other.
    CMover2D* Make(bool user, int race, float x, float z) {
        auto* mover = static_cast<CMover2D*>(CFactory::CreateObj(user ? OBJTYPE_USER : OBJTYPE_MOVER));
        mover->SetId(100 + static_cast<unsigned>(m_made.size()));
        mover->SetCategory(user ? OBJTYPE_USER : OBJTYPE_MOVER, -1, -1, -1.0f); // the class type, by the hook
        mover->SetRace(race);
        mover->SetZone(&m_zone);
        mover->InitPosition(CVector3(x, 0, z));
        mover->AddToGlobalId();
        m_made.push_back(mover);
        return mover;
    }

    CZone2D m_zone;
    CUser2D m_player;
    CWndMinimap* m_pMap = nullptr;
    // Holds the movers until TearDown releases them, which lets a test go on using a mover that a
    // packet has deleted from the zone.
    std::vector<CMover2D*> m_made;
    CProjectHooks::ObjTypeHook m_savedTypes = nullptr;
};

} // namespace

TEST(MinimapArrow, SixteenDirectionsTurnToEightHeadings) {
    // The cases fit an integer division, direction / 2 * 45: 1 gives 0, 3 gives 45 and 15 gives 7
    // * 45 = 315. Odd directions therefore share the heading of the even one below them.
    const std::pair<int, float> cases[] = {{0, 0}, {1, 0}, {3, 45}, {4, 90}, {15, 315}};
    for (const auto& [direction, degrees] : cases)
        EXPECT_EQ(CWndMinimap::ArrowDegrees(direction), degrees) << direction;
}

TEST(MinimapDayNight, FourHoursOfDayThenFourOfNight) {
    struct Case {
        int hour, minute;
        bool night;
    };
    // Night is each hour whose quotient by 4 is odd: 3 / 4 = 0 is day, 4 / 4 = 1 is night, 8 / 4 =
    // 2 is day again and 23 / 4 = 5 is night. The pairs 3:59 with 4:00, and 23:59 with 0:00, pin
    // the edges.
    const Case cases[] = {{3, 59, false}, {4, 0, true}, {5, 30, true}, {8, 0, false}, {0, 0, false}, {23, 59, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CWndMinimap::IsNight(At(c.hour, c.minute)), c.night) << c.hour << ":" << c.minute;
    // The text names the coming half, 밤 for night and 낮 for day. One minute before 4:00 leaves 60
    // seconds; exactly at 4:00 the wait is the whole next period, 4 * 3600 = 14400, and not 0.
    EXPECT_EQ(CWndMinimap::DayNightText(At(3, 59)), "밤까지 남은시간: " + CScript::TimeToLastPlayString(60));
    EXPECT_EQ(CWndMinimap::DayNightText(At(4, 0)), "낮까지 남은시간: " + CScript::TimeToLastPlayString(14400));
}

TEST_F(Minimap, TheZoneImageSlidesUnderThePlayerAndTheLabelsTellTheCoordinates) {
    m_pMap->SetMapSprite(51);
    ASSERT_NE(m_pMap->GetMapSprite(), nullptr);
    // Direction 5 shares the heading of direction 4, hence the arrow's 90 below. The frame after
    // it is what carries the new direction and position to the arrow, the sprite and the labels.
    m_player.SetDir(5);
    host.frame(1.0f / 30);
    const plat::core::Vec2 shown = m_pMap->GetMapSprite()->getPosition();
    // The sprite moves against the player so that the player's own point stays in the middle of
    // the area. With a scale of 0.0828 that point is at 8.34 on the image and the sprite at 91.66,
    // together 100.
    EXPECT_NEAR(shown.x, -100.7f * CWndMinimap::kScale + 100, 1e-3);
    EXPECT_NEAR(shown.y, 20.2f * CWndMinimap::kScale - 300 + 75, 1e-3);
    EXPECT_EQ(m_pMap->GetArrow()->getRotation(), 90);
    EXPECT_EQ(m_pMap->GetXText(), "x.100");
    EXPECT_EQ(m_pMap->GetYText(), "y.20");
    // Icon positions are measured on the image and not on the window: x is 1000 * 0.0828 = 82.8,
    // and y is counted from the top edge, 300 - 500 * 0.0828 = 258.6.
    const plat::core::Vec2 icon = m_pMap->GetObjPos(1000, 500);
    EXPECT_NEAR(icon.x, 82.8f, 1e-3);
    EXPECT_NEAR(icon.y, 258.6f, 1e-3);

    g_now = At(3, 59);
    m_pMap->UpdateTimeGauge();
    EXPECT_TRUE(m_pMap->getChildByTag(CWndMinimap::kDayIcon)->isVisible());
    EXPECT_FALSE(m_pMap->getChildByTag(CWndMinimap::kNightIcon)->isVisible());
    g_now = At(4, 0);
    m_pMap->UpdateTimeGauge();
    EXPECT_FALSE(m_pMap->getChildByTag(CWndMinimap::kDayIcon)->isVisible());
    EXPECT_TRUE(m_pMap->getChildByTag(CWndMinimap::kNightIcon)->isVisible());
}

TEST_F(Minimap, EachObjectGetsTheIconOfWhatItIsToThePlayer) {
    m_pMap->SetMapSprite(51);
    CMover2D* npcAuction = Make(false, 0, 10, 10);
    npcAuction->SetNpcFunction(5);
    CMover2D* npcHidden = Make(false, 0, 10, 10);
    npcHidden->SetNpcFunction(17);
    // This NPC has the same function as the smith below, so the differing results, 2 here and 9
    // there, show that the quest mark wins.
    CMover2D* quest = Make(false, 0, 10, 10);
    quest->SetQuestMark(3);
    quest->SetNpcFunction(4);
    CMover2D* smith = Make(false, 0, 10, 10);
    smith->SetNpcFunction(4);
    CMover2D* ownMonster = Make(false, 1, 10, 10);
    ownMonster->SetContentType(CONTENT_MONSTER);
    ownMonster->GetAttr()->SetCurValue(CAttrCtrl::kHP, 10);
    CMover2D* enemyMonster = Make(false, 2, 10, 10);
    enemyMonster->SetContentType(CONTENT_MONSTER);
    enemyMonster->GetAttr()->SetCurValue(CAttrCtrl::kHP, 10);
    // Differs from enemyMonster in one thing, its HP is not set; that is enough to count as dead
    // and get no icon.
    CMover2D* deadMonster = Make(false, 2, 10, 10);
    deadMonster->SetContentType(CONTENT_MONSTER);
    CMover2D* ally = Make(true, 1, 10, 10);
    CMover2D* enemy = Make(true, 2, 10, 10);
    struct Case {
        const char* what;
        CObj2D* obj;
        int index;
    };
    const Case cases[] = {
        {"an auction NPC while the auction is closed", npcAuction, -1},
        {"an NPC of function 17", npcHidden, -1},
        {"a quest mark before the function", quest, 2},
        {"a function", smith, 9},
        {"a monster of the player's race", ownMonster, 930},
        {"a monster of the other race", enemyMonster, 50},
        {"a dead monster", deadMonster, -1},
        {"a player of the player's race", ally, 940},
        {"a player of the other race", enemy, 2000},
        {"the player", &m_player, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CWndMinimap::GetObjImageIndex(c.obj), c.index);
        m_pMap->AddObjInMap(c.obj);
        // The test is >= 0 because 0 is a real icon: a quest mark of 1 gets it. Only a negative
        // index means no icon.
        EXPECT_EQ(m_pMap->GetIcon(static_cast<int>(c.obj->GetId())) != nullptr, c.index >= 0);
    }
    // Monsters of both races have icons by now, yet each count is 1: the counts cover players, and
    // the player's own object is in neither.
    EXPECT_EQ(m_pMap->GetOwnSideCount(), 1);
    EXPECT_EQ(m_pMap->GetOtherRaceCount(), 1);
    CUserAddInfo::GetInstance()->SetAuctionContentsUseAndCoupon(1);
    EXPECT_EQ(CWndMinimap::GetObjImageIndex(npcAuction), 10) << "the auction open";

    // A party formed: the ally's icon is made again as a party member's, without leaving sight; the
    // party ids changing are enough.
    const size_t icons = m_pMap->GetIconCount();
    // No frame runs between the party changes and the checks, so SetPartyId itself has to refresh
    // the icons. After this first call the ids still differ, 9 against 0; the second call makes
    // them equal.
    m_player.SetPartyId(9);
    static_cast<CUser2D*>(ally)->SetPartyId(9);
    // An icon's name is the object's id and its image index. The ally is the eighth mover made, so
    // its name goes from 107_940 to 107_950 and back.
    EXPECT_EQ(m_pMap->GetIcon(static_cast<int>(ally->GetId()))->getName(), std::to_string(ally->GetId()) + "_950");
    EXPECT_EQ(m_pMap->GetOwnSideCount(), 1);
    EXPECT_EQ(m_pMap->GetIconCount(), icons);
    // Only the player's id changes here while the ally keeps 9, so a change on the player must
    // refresh the icons of others too.
    m_player.SetPartyId(0);
    EXPECT_EQ(m_pMap->GetIcon(static_cast<int>(ally->GetId()))->getName(), std::to_string(ally->GetId()) + "_940")
        << "the player's party gone";

    m_pMap->AddObjInMap(enemy);
    EXPECT_EQ(m_pMap->GetOtherRaceCount(), 1) << "an object already shown is not added twice";
    CZone2D elsewhere;
    elsewhere.SetZoneId(52);
    CMover2D* away = Make(true, 2, 0, 0);
    away->SetZone(&elsewhere);
    m_pMap->AddObjInMap(away);
    EXPECT_EQ(m_pMap->GetIcon(static_cast<int>(away->GetId())), nullptr) << "another zone's object";
    // elsewhere is destroyed at the end of the test body, before TearDown removes and releases
    // this mover, so the mover must not keep pointing at it.
    away->SetZone(&m_zone);

    // An icon whose object turns to -1 hides and stays hidden.
    ASSERT_TRUE(m_zone.AddObj(enemyMonster));
    enemyMonster->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
    host.frame(1.0f / 30);
    EXPECT_FALSE(m_pMap->GetIcon(static_cast<int>(enemyMonster->GetId()))->isVisible());
    enemyMonster->GetAttr()->SetCurValue(CAttrCtrl::kHP, 10);
    host.frame(1.0f / 30);
    EXPECT_FALSE(m_pMap->GetIcon(static_cast<int>(enemyMonster->GetId()))->isVisible());
    // The zone must drop the monster before TearDown releases it.
    m_zone.RemoveObj(enemyMonster, false, false);
}

// A mover whose icon changes (a quest now starts at the smith) has its mark made again on the
// minimap; an unchanged icon leaves the mark alone.
TEST_F(Minimap, AMoversNewIconChangesItsMark) {
    m_pMap->SetMapSprite(51);
    CMover2D* smith = Make(false, 0, 10, 10);
    smith->SetNpcFunction(4);
    smith->GetAttr()->SetCurValue(CAttrCtrl::kHP, 10);
    m_pMap->AddObjInMap(smith);
    const std::string id = std::to_string(smith->GetId());
    smith->RenderMoverIcon(0.05f);
    ASSERT_NE(m_pMap->GetIcon(static_cast<int>(smith->GetId())), nullptr);
    EXPECT_EQ(m_pMap->GetIcon(static_cast<int>(smith->GetId()))->getName(), id + "_9");
    smith->SetQuestMark(1);
    smith->RenderMoverIcon(0.05f);
    EXPECT_EQ(m_pMap->GetIcon(static_cast<int>(smith->GetId()))->getName(), id + "_0") << "the quest's mark";
    // Comparing addresses is sound here: a removed icon stays on its layer, hidden, until the next
    // frame, and no frame runs in this test. A newly made icon could therefore not reuse the old
    // one's address.
    plat::scene::Node* mark = m_pMap->GetIcon(static_cast<int>(smith->GetId()));
    smith->RenderMoverIcon(0.05f);
    EXPECT_EQ(m_pMap->GetIcon(static_cast<int>(smith->GetId())), mark) << "the same icon: the same mark";
}

TEST_F(Minimap, AFrameMovesEveryIconToItsOwnObjectWhateverTheZonesOrder) {
    m_pMap->SetMapSprite(51);
    // Monsters with icons, and NPCs without one between them, in the zone neither in id order nor in
    // reverse: every icon must follow its own object.
    std::vector<CMover2D*> shown, unshown;
    for (int i = 0; i < 6; ++i) {
        CMover2D* monster = Make(false, 2, 10, 10);
        monster->SetContentType(CONTENT_MONSTER);
        monster->GetAttr()->SetCurValue(CAttrCtrl::kHP, 10);
        m_pMap->AddObjInMap(monster);
        ASSERT_NE(m_pMap->GetIcon(static_cast<int>(monster->GetId())), nullptr);
        shown.push_back(monster);
        unshown.push_back(Make(false, 0, 10, 10));
        unshown.back()->SetNpcFunction(17);
    }
    // The monsters have even ids and the NPCs odd ones, so the zone holds 104, 105, 106, 107, 100,
    // 101, 110, 111, 102, 103, 108, 109. A walk that paired icons and objects by position in the
    // two lists would go wrong at once.
    const int order[] = {2, 3, 0, 5, 1, 4};
    for (int k : order) {
        ASSERT_TRUE(m_zone.AddObj(shown[k]));
        ASSERT_TRUE(m_zone.AddObj(unshown[k]));
    }
    // The monsters move after their icons were made at (10, 10), each to a place of its own; the
    // third, k = 2, goes to (174, 72). Neighbours lie about 3 units apart on the image, far beyond
    // the tolerance, so swapped icons cannot pass.
    for (size_t k = 0; k < shown.size(); ++k) shown[k]->InitPosition(CVector3(100.0f + 37 * k, 0, 50.0f + 11 * k));
    host.frame(1.0f / 30);
    for (size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(k);
        const CVector3& at = shown[k]->GetPosition();
        const plat::core::Vec2 expected = m_pMap->GetObjPos(at.x, at.z);
        const plat::core::Vec2 icon = m_pMap->GetIcon(static_cast<int>(shown[k]->GetId()))->getPosition();
        EXPECT_NEAR(icon.x, expected.x, 1e-3);
        EXPECT_NEAR(icon.y, expected.y, 1e-3);
    }
    // Both lists were added to the zone, so the whole of m_made is taken out of it before TearDown
    // releases the movers.
    for (CMover2D* mover : m_made) m_zone.RemoveObj(mover, false, false);
}

TEST_F(Minimap, APacketRemovingManyObjectsLeavesEveryOtherIconShownAndTheLayerHoldingOnlyThem) {
    m_pMap->SetMapSprite(51);
    // Monsters of the other race, and players of it (the count the map keeps of them), all shown.
    std::vector<CMover2D*> objects;
    for (int i = 0; i < 300; ++i) {
        // Every fifth object is a player: 60 players and 240 monsters, with the ids 100 to 399.
        // The players are there for the other-race count, which the monsters do not change.
        const bool user = i % 5 == 0;
        CMover2D* mover = Make(user, 2, 10.0f + static_cast<float>(i), 20.0f + static_cast<float>(i % 7));
        if (!user) {
            mover->SetContentType(CONTENT_MONSTER);
            mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 10);
        }
        m_pMap->AddObjInMap(mover);
        ASSERT_NE(m_pMap->GetIcon(static_cast<int>(mover->GetId())), nullptr) << i;
        objects.push_back(mover);
    }
    // The layer is reached through the parent of one icon and kept, since its child count tells
    // what is still attached apart from what the map looks up by id.
    plat::scene::Node* layer = m_pMap->GetIcon(static_cast<int>(objects[0]->GetId()))->getParent();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), objects.size());
    const int otherRace = m_pMap->GetOtherRaceCount();

    // One zone packet deleting two thirds of them, in a shuffled order; the last one removed is added
    // again before the frame (as a record read again adds it), and shows with a fresh icon.
    std::vector<CMover2D*> removed, kept;
    // Indexes with a remainder of 1 stay: 100 objects are kept and 200 removed. Of the 60 players
    // 40 go, so the count must fall to 20.
    for (size_t i = 0; i < objects.size(); ++i) (i % 3 == 1 ? kept : removed).push_back(objects[i]);
    // A fixed seed repeats the same order on each run with the same standard library.
    std::mt19937 random(5);
    std::shuffle(removed.begin(), removed.end(), random);
    // The deletion takes the objects' ids from them: the removed icons are asked by the ids they had.
    std::vector<int> removedIds;
    std::vector<ZoneRecord> records;
    int removedUsers = 0;
    // Ids and the player count are collected before delivery, because afterwards the movers no
    // longer carry their ids.
    for (CMover2D* mover : removed) {
        removedIds.push_back(static_cast<int>(mover->GetId()));
        records.push_back({772, false, mover->GetId(), {}});
        removedUsers += mover->IsPlayer() ? 1 : 0;
    }
    NetGame().AddMessage();
    EXPECT_TRUE(DeliverZonePacket(ZonePacketBody(records)));
    // Lookups and counts must be right at once, before a frame has run; only detaching the nodes
    // from the layer may wait.
    for (int id : removedIds) EXPECT_EQ(m_pMap->GetIcon(id), nullptr) << id;
    EXPECT_EQ(m_pMap->GetOtherRaceCount(), otherRace - removedUsers);
    EXPECT_EQ(m_pMap->GetIconCount(), kept.size());
    CMover2D* back = removed.back();
    const int backId = removedIds.back();
    // The deletion took the id away, and icons are found by id, so it has to be given back before
    // the object is added.
    back->SetId(static_cast<unsigned>(backId));
    m_pMap->AddObjInMap(back);
    // Two icons for this id can now exist: the old one, hidden and waiting to be swept, and the
    // new one. The lookup must return the new one, and the sweep in the next frame must take the
    // old one alone.
    ASSERT_NE(m_pMap->GetIcon(backId), nullptr);
    EXPECT_TRUE(m_pMap->GetIcon(backId)->isVisible());
    kept.push_back(back);
    EXPECT_EQ(m_pMap->GetIconCount(), kept.size());
    // Until the frame takes them off the layer, the removed icons are hidden: no removed icon is drawn.
    size_t visible = 0;
    for (plat::scene::Node* icon : layer->getChildren()) visible += icon->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, kept.size());

    host.frame(1.0f / 30);
    EXPECT_EQ(layer->getChildrenCount(), kept.size()) << "the layer holds the shown icons only";
    EXPECT_EQ(m_pMap->GetIconCount(), kept.size());
    for (CMover2D* mover : kept) {
        plat::scene::Node* icon = m_pMap->GetIcon(static_cast<int>(mover->GetId()));
        ASSERT_NE(icon, nullptr) << mover->GetId();
        EXPECT_EQ(icon->getParent(), layer);
        EXPECT_EQ(icon->getTag(), static_cast<int>(mover->GetId()));
        EXPECT_TRUE(icon->isVisible()) << mover->GetId();
    }
    // Stops one short because the last removed id belongs to back, which is shown again.
    for (size_t i = 0; i + 1 < removedIds.size(); ++i)
        EXPECT_EQ(m_pMap->GetIcon(removedIds[i]), nullptr) << removedIds[i];
    // An icon removed once more after the sweep goes as any other.
    m_pMap->RemoveObjInMap(back);
    host.frame(1.0f / 30);
    EXPECT_EQ(m_pMap->GetIcon(backId), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), kept.size() - 1);
}

TEST_F(Minimap, TimedInstancesCarryTheAddInfoPanelBelowTheLowerPlate) {
    // The type is set first because SetMapSprite reads it when it decides whether to create the
    // panel or delete it. The panel pointer below must not be used after the second SetMapSprite.
    m_zone.SetInstanceType(25);
    m_pMap->SetMapSprite(51);
    CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetType(), 25);
    const float lowerY = m_pMap->getChildByTag(CWndMinimap::kLowerPlate)->getPositionY();
    EXPECT_FLOAT_EQ(panel->getPositionY(), lowerY - 45.5f);
    m_zone.SetInstanceType(0);
    m_pMap->SetMapSprite(51);
    EXPECT_EQ(CWndMinimapAddinfo01::GetInstance(), nullptr) << "a normal zone deletes it";
}

// The collapse and expand buttons answer touches 30 units beside their pictures; the day-and-night
// button is a touch area only, its item and picture fully transparent.
TEST_F(Minimap, TheSmallButtonsReachBesideTheirPicturesAndTheDayNightButtonDrawsNothing) {
    for (int id : {CWndMinimap::kCollapse, CWndMinimap::kExpand}) {
        SCOPED_TRACE(id);
        plat::scene::Node* button = m_pMap->GetControlAt(static_cast<unsigned>(id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getContentSize(), plat::core::Size(160, 100)) << "100 x 40 and 30 on each side";
        EXPECT_EQ(button->getLocalZOrder(), 999);
    }
    plat::scene::MenuItemSprite* dayNight = ItemOf(m_pMap, CWndMinimap::kDayNight);
    ASSERT_NE(dayNight, nullptr);
    EXPECT_EQ(dayNight->getOpacity(), 0);
    ASSERT_NE(dayNight->getNormalImage(), nullptr);
    EXPECT_EQ(dayNight->getNormalImage()->getOpacity(), 0);
    // One above the 999 of the other two, because the areas overlap: in this layout the expand
    // button's widened area begins at 170 - 30 = 140, while the day-and-night button reaches down
    // to 160.
    EXPECT_EQ(m_pMap->GetControlAt(CWndMinimap::kDayNight)->getLocalZOrder(), 1000);
}

// The add-info panel writes its time in italics and takes no taps of its own: the minimap's empty area
// beside it still opens the map.
TEST_F(Minimap, TheAddInfoPanelsTimeIsItalicAndTheMinimapKeepsItsTouchArea) {
    m_zone.SetInstanceType(25);
    m_pMap->SetMapSprite(51);
    CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance();
    ASSERT_NE(panel, nullptr);
    auto* time = dynamic_cast<CLabelControl*>(panel->GetControlAt(CWndMinimapAddinfo01::kTime));
    ASSERT_NE(time, nullptr);
    ASSERT_NE(time->GetLabel(), nullptr);
    EXPECT_TRUE(time->GetLabel()->isItalics());
    plat::scene::Node* own = panel->getChildByTag(CFrameLayer::kTouchLayerTag);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isVisible());
    plat::scene::Node* minimaps = m_pMap->getChildByTag(CFrameLayer::kTouchLayerTag);
    ASSERT_NE(minimaps, nullptr);
    EXPECT_TRUE(minimaps->isVisible());
}

TEST_F(Minimap, ATapOnTheMapButtonAsksForTheZonesMapExceptInAPunitiveForce) {
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    m_pMap->SetMapSprite(51);
    // The refused press comes first and the accepted one second, so one expected message proves
    // both: anything sent by the first press would be received as well. The type is changed
    // without a new SetMapSprite, so it has to be read at the time of the tap.
    m_zone.SetInstanceType(21);
    PressNode(ItemOf(m_pMap, CWndMinimap::kOpenMap));
    m_zone.SetInstanceType(0);
    PressNode(ItemOf(m_pMap, CWndMinimap::kOpenMap));
    // 0x33 is 51, the zone's id with its low byte first.
    ExpectReceived(game, {{949, {0x33, 0, 0, 0, 0, 0, 0}}});
}

TEST(MinimapAddinfo, TimesAndStatueTexts) {
    // From an hour on the text is hours and minutes, below it minutes and seconds: 3700 is 1 h 1
    // min with the 40 seconds dropped, and 870 is 14 min 30 s. The text is appended, so the "T "
    // already in the string must survive.
    const std::pair<int, const char*> times[] = {{3700, "01:01"}, {59, "00:59"}, {870, "14:30"}, {0, "00:00"}};
    for (const auto& [seconds, text] : times) {
        std::string out = "T ";
        CWndMinimapAddinfo01::GetTimeString(seconds, out);
        EXPECT_EQ(out, std::string("T ") + text) << seconds;
    }
    EXPECT_EQ(CWndMinimapAddinfo01::StatueText(200, 50), "25%");
    EXPECT_EQ(CWndMinimapAddinfo01::StatueText(0, 50), "0%") << "a maximum of 0";
    // 2 * 100 / 3 is 66.7, cut and not rounded. A maximum of 0 needs its own branch, as the
    // division is impossible.
    EXPECT_EQ(CWndMinimapAddinfo01::StatueText(3, 2), "66%");
    EXPECT_EQ(CWndMinimapAddinfo01::StatueText(1, 0xFFFFFFFFu), "100%") << "more than the maximum shows full";
}

TEST_F(Minimap, TheStatueMessageAndTheCountdownReachTheirLabels) {
    m_zone.SetInstanceType(21);
    m_pMap->SetMapSprite(51);
    CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance();
    ASSERT_NE(panel, nullptr);
    // u8 statue, u32 maximum, u32 current.
    Bytes statue2 = {2, 200, 0, 0, 0, 50, 0, 0, 0};
    CAr two(statue2.data(), static_cast<unsigned>(statue2.size()), 1);
    EXPECT_TRUE(panel->OnHellgardenStatueHp(two));
    EXPECT_EQ(panel->GetStatueText(2), "25%");
    // A well-formed message for an unknown statue still returns true; it was read in full and
    // simply changes no label.
    Bytes other = {3, 200, 0, 0, 0, 50, 0, 0, 0};
    CAr three(other.data(), static_cast<unsigned>(other.size()), 1);
    EXPECT_TRUE(panel->OnHellgardenStatueHp(three));
    EXPECT_EQ(panel->GetStatueText(1), "") << "an index of neither statue";
    // The maximum is complete but the current value has 2 of its 4 bytes, so reading must fail and
    // leave the label as it was.
    Bytes cut = {1, 200, 0, 0, 0, 50, 0};
    CAr shortAr(cut.data(), static_cast<unsigned>(cut.size()), 1);
    EXPECT_FALSE(panel->OnHellgardenStatueHp(shortAr));
    EXPECT_EQ(panel->GetStatueText(1), "");

    g_now = At(13, 45, 30);
    panel->OnUpdateTimeLabel();
    EXPECT_EQ(panel->GetTimeText(), "14:30");
    // The panel remembers that the start was reached. Without that, 14:01 would begin a new
    // countdown of 59 minutes to 15:00, so the order of these three times matters.
    g_now = At(14, 0, 0);
    panel->OnUpdateTimeLabel();
    EXPECT_EQ(panel->GetTimeText(), "토벌 시작");
    g_now = At(14, 1, 0);
    panel->OnUpdateTimeLabel();
    EXPECT_EQ(panel->GetTimeText(), "토벌 시작") << "started stays started";
}

namespace {
// Labyrinth clocks the test sets: 3700 seconds left of every area, and the war of zone 51 as asked.
struct TestAreas final : CWndMinimapAddinfo01::ITimedAreas {
    // -1 stands for an area without a running time, which the panel must show as empty text; 3700
    // shows as "01:01".
    int RemainSeconds(int type) const override { return type == 28 ? -1 : 3700; }
    bool IsWar(int zone) const override { return war && zone == 51; }
    void UpdateStatues(bool warOn) const override { stances.push_back(warOn); }
    bool war = false;
    // Mutable because the interface declares UpdateStatues const while the stub has to record its
    // calls.
    mutable std::vector<bool> stances; // each second's statue update, by its war state
};
} // namespace

TEST_F(Minimap, TimedAreasShowTheirTimeLeftAndTheHellgardenWarItsStatues) {
    TestAreas areas;
    const CWndMinimapAddinfo01::ITimedAreas* saved = CWndMinimapAddinfo01::GetTimedAreas();
    CWndMinimapAddinfo01::SetTimedAreas(&areas);
    m_zone.SetInstanceType(24);
    m_pMap->SetMapSprite(51);
    CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance();
    ASSERT_NE(panel, nullptr);
    panel->OnUpdateTimeLabel();
    EXPECT_EQ(panel->GetTimeText(), "01:01");
    // Switches the open panel to another type directly, without going through the zone and
    // SetMapSprite.
    panel->InitInfo(28);
    panel->OnUpdateTimeLabel();
    EXPECT_EQ(panel->GetTimeText(), "") << "no time left to show";

    panel->InitInfo(25);
    g_now = At(13, 45, 30);
    panel->OnHellgardenWarInfo(52, true);
    EXPECT_FALSE(panel->isHellgardenWar()) << "another zone's war";
    // The label is checked with no OnUpdateTimeLabel between, so the war message itself must
    // refresh the time. It changes the source too: during the war the clock decides, 13:45:30 to
    // 14:00, and afterwards the area's remaining seconds again.
    panel->OnHellgardenWarInfo(51, true);
    EXPECT_TRUE(panel->isHellgardenWar());
    EXPECT_TRUE(panel->getChildByTag(CWndMinimapAddinfo01::kStatue1Hp)->isVisible());
    EXPECT_EQ(panel->GetTimeText(), "14:30") << "the war counts to the full hour";
    panel->OnHellgardenWarInfo(51, false);
    EXPECT_FALSE(panel->isHellgardenWar());
    EXPECT_FALSE(panel->getChildByTag(CWndMinimapAddinfo01::kStatue1Hp)->isVisible());
    EXPECT_EQ(panel->GetTimeText(), "01:01");
    areas.war = true;
    panel->InitInfo(25);
    EXPECT_TRUE(panel->isHellgardenWar()) << "a running war is applied when the panel starts";
    // Each second the hellgarden's statues take the war's stance; other areas leave them alone.
    areas.stances.clear();
    // 63 frames of 1/30 are 2.1 seconds, so two updates are due. The 3 spare frames keep rounding
    // of the summed frame times from losing the second one.
    for (int frame = 0; frame < 63; ++frame) host.frame(1.0f / 30);
    EXPECT_EQ(areas.stances, (std::vector<bool>{true, true}));
    areas.war = false;
    panel->OnHellgardenWarInfo(51, false);
    // 1.1 seconds is enough for at least one more update, whatever part of a second was left over
    // from the loop before.
    for (int frame = 0; frame < 33; ++frame) host.frame(1.0f / 30);
    EXPECT_EQ(areas.stances.back(), false) << "the war over, the normal stance";
    panel->InitInfo(24);
    areas.stances.clear();
    for (int frame = 0; frame < 63; ++frame) host.frame(1.0f / 30);
    EXPECT_TRUE(areas.stances.empty());
    // areas lives in this test body, so the panel must be given the former source before the test
    // ends; TearDown does not do it.
    CWndMinimapAddinfo01::SetTimedAreas(saved);
}

namespace {
long long g_bossExpiry = 0;
long long BossExpiry() {
    return g_bossExpiry;
}
long long DeviceNow() {
    // A fixed time makes the time left exactly the number in each case.
    return 1'000'000;
}
} // namespace

TEST_F(Minimap, TheGuildBossDungeonCountsDownToItsExpiry) {
    const auto savedSource = CWndMinimapAddinfo01::GetGuildBossExpiry();
    const auto savedClock = CWndMinimapAddinfo01::GetDeviceClock();
    CWndMinimapAddinfo01::SetGuildBossExpiry(&BossExpiry);
    CWndMinimapAddinfo01::SetDeviceClock(&DeviceNow);
    m_zone.SetInstanceType(30);
    m_pMap->SetMapSprite(51);
    CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance();
    ASSERT_NE(panel, nullptr);
    const struct {
        long long left;
        const char* text;
    } cases[] = {{3700, "01:01"},      {59, "00:59"},           {1, "00:01"}, {0, ""}, {-30, ""},
                 {2 * 86400, "48:00"}, {1LL << 40, "596523:14"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        g_bossExpiry = DeviceNow() + c.left;
        panel->OnUpdateTimeLabel();
        EXPECT_EQ(panel->GetTimeText(), c.text);
    }
    // No guild (no expiry) shows nothing.
    g_bossExpiry = 0;
    panel->OnUpdateTimeLabel();
    EXPECT_EQ(panel->GetTimeText(), "");
    // These two are static and TearDown does not reset them, so they are put back here for the
    // tests that follow.
    CWndMinimapAddinfo01::SetGuildBossExpiry(savedSource);
    CWndMinimapAddinfo01::SetDeviceClock(savedClock);
}
