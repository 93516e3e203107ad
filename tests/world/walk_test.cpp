// Walking: planning a path around walls, walking it frame by frame, the command queue's actions, the
// command record (530) in both directions, and the replay of the server's commands for other movers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Ar.h"
#include "platform/core/clock.h"
#include "support/WorldFileWriter.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/ObjSearcher.h"
#include "world/PathFinder.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A field of 40 x 30 tiles (960 x 720) with a wall down column 20 (rows 5 to 24, open above and
// below) and a closed room of columns 2 to 8, rows 2 to 8 (its inside 3 to 7 free).
std::vector<std::pair<int, int>> Walls() {
    std::vector<std::pair<int, int>> tiles;
    // Column 20 covers x 480 to 504 and rows 5 to 24 cover z 120 to 600. A walk at z 360 from one
    // side to the other must therefore come above z 120 or reach z 600, which are the bounds the
    // walking tests check.
    for (int row = 5; row < 25; ++row) tiles.emplace_back(20, row);
    // Each round adds one tile to each of the four sides, so the corners are listed twice: the
    // ring gives 28 entries for 24 tiles. The length of the list is not the number of blocked
    // tiles.
    for (int i = 2; i <= 8; ++i) {
        tiles.emplace_back(i, 2);
        tiles.emplace_back(i, 8);
        tiles.emplace_back(2, i);
        tiles.emplace_back(8, i);
    }
    return tiles;
}

// Every test gets its own zone, built in memory from a generated zone file, and drives its movers
// by calling their update methods directly. Movers made by Add go to the zone, so no test deletes
// one.
class WalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        umbtest::ZoneFileSpec spec;
        // A tile is 24 units wide. The main collision map uses these cells; the coarser low map
        // used by some plans has cells of 48 units, two tiles a side.
        spec.width = 24 * 40;
        spec.height = 24 * 30;
        spec.blocked = umbtest::TileBits(40, 30, Walls());
        const std::string bytes = umbtest::BuildZoneFile(spec);
        // A failed load ends SetUp here, before Build would run on a zone that holds nothing.
        // After such a fatal failure the test body is skipped, while TearDown still runs.
        ASSERT_TRUE(m_zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<unsigned>(bytes.size()), "base"));
        m_zone.Build();
        // Called for its effect, since the result is dropped. TearDown destroys the instance
        // again, so ids such as 20 and 30 can be used anew in the next test.
        CIdMgr::GetInstance();
    }
    void TearDown() override {
        // The active object can be a player that belongs to the zone, so it is cleared before the
        // zone is reset. The id manager goes last, once the zone has let go of the movers
        // registered with it.
        CObj2D::ClearActiveObj();
        m_zone.Reset();
        CIdMgr::DestroyInstance();
    }

    // A live mover in the zone walking 100 units a second; the zone owns it.
    template <class T = CMover2D> T* Add(const CVector3& at, unsigned id) {
        T* mover = new T;
        mover->InitPosition(at);
        mover->SetId(id);
        // The hit points are what makes the mover a live one: the replay test sets them to 0 to
        // show that a dead mover carries out no server command.
        mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
        mover->GetAttr()->SetCurValue(ATTR_SPEED, 100);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and can stand
        // only in a function returning void. This one has to hand the mover back.
        EXPECT_TRUE(m_zone.AddObj(mover));
        mover->AddToGlobalId();
        return mover;
    }
    CUser2D* AddPlayer(const CVector3& at) {
        // The player has the fixed id 1, so a test can add one player, and the ids given to other
        // movers have to differ from 1.
        CUser2D* player = Add<CUser2D>(at, 1);
        player->ApplyActiveObj();
        return player;
    }

    bool Blocked(const CVector3& p) { return m_zone.GetCollision()->IsCollision(CPoint3(p), 1, false); }
    // Every stretch from `from` through the path's points runs on free ground (sampled each unit, as a
    // walk passes through it).
    ::testing::AssertionResult WalkableFrom(const CVector3& from, const CPathNode& path) {
        CVector3 cur = from;
        // The walk goes from the head index to the tail index and not from 0, because popping a
        // point moves the head on; points already taken must not be tested again.
        for (int i = path.GetHead(); i < path.GetTail(); ++i) {
            const CVector3& next = path.GetAt(i);
            const float length = GetDistanceWithPoint(next, cur);
            // Samples lie one unit apart while a tile is 24 units wide, so a stretch that really
            // crosses a wall is caught. What can slip between two samples is a corner clipped over
            // less than a unit.
            for (float t = 0; t <= length; t += 1) {
                const CVector3 p = cur + CVector3((next.x - cur.x) * t / length, 0, (next.z - cur.z) * t / length);
                if (Blocked(p))
                    return ::testing::AssertionFailure()
                           << "the stretch to way point " << i << " (" << next.x << ", " << next.z
                           << ") crosses a wall at (" << p.x << ", " << p.z << ")";
            }
            cur = next;
        }
        return ::testing::AssertionSuccess();
    }

    CZone2D m_zone;
};

CVector3 LowCentre(float x, float z) {
    // Integer division drops the remainder, which gives the cell's near edge, and half a cell
    // leads to its centre. For (410, 330): 410 / 48 is 8, so x is 384 + 24 = 408, and 330 / 48 is
    // 6, so z is 288 + 24 = 312. This holds for coordinates of 0 and above.
    return CVector3(static_cast<float>(static_cast<int>(x) / 48 * 48 + 24), 0,
                    static_cast<float>(static_cast<int>(z) / 48 * 48 + 24));
}

TEST_F(WalkTest, PlanningGoesAroundWallsAndRefusesWhatCannotBeWalked) {
    struct Case {
        const char* name{};
        CVector3 from, to;
        bool lowMap{};
        bool answer{};
        int minPoints{}, maxPoints{}; // -1: the path stays as it was (one marker point)
        CVector3 last;
    };
    // A planned path ends on the centre of the goal's cell and not on the point asked for. On the
    // main map with its 24 unit cells, (410, 330) lies in column 17 and row 13, which gives (420,
    // 324), and (600, 360) gives (612, 372). In the first case start and goal share a cell, so the
    // answer is true although no path is made.
    const Case cases[] = {
        {"one cell", {300, 0, 300}, {305, 0, 310}, true, true, -1, -1, {}},
        {"a free straight line, low map", {300, 0, 300}, {410, 0, 330}, true, true, 1, 1, LowCentre(410, 330)},
        {"a free straight line, main map", {300, 0, 300}, {410, 0, 330}, false, true, 1, 1, {420, 0, 324}},
        {"behind the wall", {400, 0, 360}, {600, 0, 360}, true, true, 2, 50, LowCentre(600, 360)},
        {"behind the wall, main map", {400, 0, 360}, {600, 0, 360}, false, true, 2, 50, {612, 0, 372}},
        {"out of the closed room", {120, 0, 120}, {600, 0, 120}, false, false, 0, 0, {}},
    };
    CMover2D* mover = Add({300, 0, 300}, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One mover serves every case, so its position and path are put back to a known state
        // before each plan.
        mover->SetPosition(c.from);
        CPathNode* path = mover->GetPath();
        path->Clear();
        path->Push(CVector3(1, 0, 1)); // a marker the planning must leave alone when it plans nothing
        // A true answer does not by itself mean that the path was replaced; a caller has to tell
        // "already there" from "planned" by other means. In the refused case nothing but the
        // answer is checked, so the path's content after a refusal is not promised here.
        const bool answer = mover->GeneratePath(c.from, c.to, nullptr, c.minPoints >= 0, 0, c.lowMap, false);
        EXPECT_EQ(answer, c.answer);
        if (c.minPoints < 0) {
            EXPECT_EQ(path->GetLength(), 1);
            EXPECT_EQ(path->GetAt(0), CVector3(1, 0, 1));
        } else if (c.answer) {
            EXPECT_GE(path->GetLength(), c.minPoints);
            // Going round the wall takes at least one corner and the goal, hence the minimum of 2.
            // The upper limit is loose, as the exact corners depend on the search.
            EXPECT_LE(path->GetLength(), c.maxPoints);
            EXPECT_EQ(path->GetTailNode(), c.last);
            EXPECT_TRUE(WalkableFrom(c.from, *path));
        }
    }
}

TEST_F(WalkTest, TheTestLengthFollowsThePlannedWalkWithoutTouchingThePath) {
    // The length has two special answers beside a real distance: 0 when start and goal share a
    // cell, and -1 when there is no way. Code that compares lengths must look for the negative one
    // first, or an unreachable goal would seem the nearest.
    CMover2D* mover = Add({400, 0, 360}, 20);
    mover->GetPath()->Push(CVector3(1, 0, 1));
    EXPECT_EQ(mover->TestGeneratePath({400, 0, 360}, {405, 0, 365}, nullptr, true, 0, true), 0.0f) << "one cell";
    // On the main map (400, 360) becomes the centre (396, 372) and (400, 600) becomes (396, 612),
    // so the length is 612 - 372 = 240.
    const float straight = mover->TestGeneratePath({400, 0, 360}, {400, 0, 600}, nullptr, true, 0, false);
    EXPECT_FLOAT_EQ(straight, 240.0f) << "cell centre to cell centre";
    // The nearer end of the wall is at z 600. From the start cell's centre at z 372 that is 228
    // down and 228 back up, 456 without counting the way across, so the bound of 432 leaves room
    // for a different choice of corners.
    const float around = mover->TestGeneratePath({400, 0, 360}, {600, 0, 360}, nullptr, true, 0, false);
    EXPECT_GT(around, 2 * 216.0f) << "down past the wall's end and back up is longer than the straight 200";
    EXPECT_EQ(mover->TestGeneratePath({120, 0, 120}, {600, 0, 120}, nullptr, true, 0, false), -1.0f)
        << "no way out of the closed room";
    EXPECT_EQ(mover->GetPath()->GetLength(), 1);
    EXPECT_EQ(mover->GetPath()->GetAt(0), CVector3(1, 0, 1));
}

TEST_F(WalkTest, ShorteningKeepsOnlyTheCornersOfAFreeLine) {
    // A chain of cell centres from (36, 12) east to (204, 12), then south to (204, 204).
    CCollision map(480, 480, 24, 24, 0, 0);
    // Stands in for the result of a search: 8 cells eastward and 8 southward, 16 nodes in all,
    // with the corner (204, 36) next to the bend at index 8. The shortening is a static method, so
    // neither a zone nor a mover takes part.
    std::vector<PATHNODE> chain;
    for (int x = 36; x <= 204; x += 24) chain.push_back(PATHNODE{0, 0, 0, CVector3(static_cast<float>(x), 0, 12)});
    for (int z = 36; z <= 204; z += 24) chain.push_back(PATHNODE{0, 0, 0, CVector3(204, 0, static_cast<float>(z))});
    // The links are set after the last push_back, since a growing vector moves its nodes and would
    // leave earlier pointers dangling. Here parent leads towards the goal, and the last node keeps
    // a null parent as the end of the chain.
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i].parent = &chain[i + 1];
    CPathNode path;
    // With the start (12, 12) the whole chain lies in one free view from the start: one point, the goal.
    ASSERT_TRUE(CMover2D::MakeShortestDistance({12, 0, 12}, {12, 0, 12}, {210, 0, 210}, &map, 1, &chain[0], path));
    ASSERT_EQ(path.GetLength(), 1);
    EXPECT_EQ(path.GetAt(0), CVector3(210, 0, 210)) << "the last point is replaced by the goal";
    // A wall down column 7 from row 2 hides the goal: the farthest point in view is the chain's
    // (204, 36), and the goal is in view from there.
    for (int z = 48; z < 240; z += 24) map.SetBkgrBlock(CPoint3(180, 0, z), 1);
    // The path is used again, so it is emptied first; the count of 2 below must belong to the
    // second call alone.
    path.Clear();
    // Row 1 stays free, so (204, 36) is in view from (12, 36). The next node, (204, 60), is not:
    // the line to it passes z 48 at x 108 and runs through blocked tiles by the time it reaches
    // column 7 at x 168. That makes (204, 36) the corner to keep.
    ASSERT_TRUE(CMover2D::MakeShortestDistance({12, 0, 36}, {12, 0, 36}, {210, 0, 210}, &map, 1, &chain[0], path));
    ASSERT_EQ(path.GetLength(), 2);
    EXPECT_EQ(path.GetAt(0), CVector3(204, 0, 36));
    EXPECT_EQ(path.GetAt(1), CVector3(210, 0, 210));
    EXPECT_FALSE(CMover2D::MakeShortestDistance({}, {}, {}, &map, 1, nullptr, path)) << "no search result";
}

TEST_F(WalkTest, AGroundTouchWalksThePlayerAroundTheWallFrameByFrame) {
    CUser2D* player = AddPlayer({400, 0, 360});
    CMoverCommand* command = player->GetCommand();
    ASSERT_TRUE(command->CmdMoveToTargetByTouch({600, 0, 360}));
    EXPECT_TRUE(command->IsPrimaryAction(CAction::TYPE_MOVE));
    EXPECT_EQ(player->GetMoveStatus(), 1);
    // The destination keeps the touched point as it was given, while the path ends on a cell
    // centre. The two can differ, which is why arrival is checked below against the last way point
    // and not against this point.
    EXPECT_EQ(player->GetDstPoint(), CVector3(600, 0, 360));
    ASSERT_FALSE(player->GetPath()->IsEmpty());
    // Copied before the walk begins, because walking takes points off the path and the tail can no
    // longer be read from it at the end.
    const CVector3 last = player->GetPath()->GetTailNode();
    EXPECT_FALSE(command->IsStop());
    int frames = 0;
    float north = 720, south = 0;
    // The frame limit turns a walk that never ends into a failed test instead of a hang. At 100
    // units a second a frame of 0.05 s covers 5 units, well below a tile's 24, so looking at the
    // position after each frame cannot miss a wall that was walked through.
    while (command->IsPrimaryAction(CAction::TYPE_MOVE) && frames < 2000) {
        command->Update(0.05f);
        ++frames;
        ASSERT_FALSE(Blocked(player->GetPosition()))
            << "frame " << frames << " stands in the wall at (" << player->GetPosition().x << ", "
            << player->GetPosition().z << ")";
        // Both extremes start from the opposite edge of the map, so the first frame replaces them.
        // One of them must pass an end of the wall: z 600 or more below it, or less than z 120
        // above it.
        north = std::min(north, player->GetPosition().z);
        south = std::max(south, player->GetPosition().z);
    }
    ASSERT_LT(frames, 2000) << "the walk ends";
    EXPECT_TRUE(south >= 24.0f * 25 || north < 24.0f * 5) << "it went round an end of the wall";
    EXPECT_EQ(player->GetMoveStatus(), 0);
    EXPECT_EQ(player->GetPosition(), last) << "it stands on the last way point";
    EXPECT_TRUE(command->IsPrimaryAction(CAction::TYPE_STOP) || command->IsPrimaryAction(CAction::TYPE_MOTION))
        << "stopped, standing";
    EXPECT_FALSE(command->IsAction(CAction::TYPE_MOVE));
    // About 14 s of walking at 100 a second: the path is some 700 long.
    EXPECT_GT(frames, 100);
}

TEST_F(WalkTest, ATouchWhileTheWalkCannotBePlannedIsRefusedAndStops) {
    CUser2D* player = AddPlayer({120, 0, 120});
    CMoverCommand* command = player->GetCommand();
    // The count is compared with its value from before, so the test does not depend on stops
    // counted while the player was set up.
    const int stops = command->GetStopCount();
    // A refusal has an effect of its own: the command stops the player, and that stop is counted
    // even though no walk was under way.
    EXPECT_FALSE(command->CmdMoveToTargetByTouch({600, 0, 120})) << "no way out of the closed room";
    EXPECT_EQ(command->GetStopCount(), stops + 1);
    EXPECT_FALSE(command->IsAction(CAction::TYPE_MOVE));
    EXPECT_EQ(player->GetMoveStatus(), 0);
    // The zero point stands for no destination, so it is refused before planning matters, with no
    // way to walk to exactly (0, 0, 0).
    EXPECT_FALSE(command->CmdMoveToTarget(CVector3(), true, false)) << "the zero point";
}

TEST_F(WalkTest, QueuedActionsGiveWayOnlyToTheirOwnType) {
    CMover2D* mover = Add({300, 0, 300}, 20);
    CMoverCommand* c = mover->GetCommand();
    auto types = [&] {
        std::vector<int> out;
        for (int i = 0; i < c->GetActionSize(); ++i) out.push_back(c->GetAction(i)->GetType());
        return out;
    };
    // The flag true makes the new action the primary one, and false queues it behind. An argument
    // added afterwards belongs to the action added last, so the order of these calls decides what
    // the action means.
    c->AddAction(CAction::TYPE_ATTACK, true);
    c->AddActionArg(7);
    c->AddAction(CAction::TYPE_MOVE, false);
    c->AddActionArg(CVector3(10, 0, 20));
    c->AddAction(CAction::TYPE_MOTION, false);
    c->AddActionArg(10);
    // The second move takes out the first one, wherever it stands, and joins at the end. The
    // attack and the motion move together to fill the gap, with their arguments.
    c->AddAction(CAction::TYPE_MOVE, false);
    c->AddActionArg(CVector3(30, 0, 40));
    EXPECT_EQ(types(), (std::vector<int>{1, 9, 8})) << "the old move went, the motion stayed";
    EXPECT_EQ(c->GetAction(1)->GetActionArgAt(0).GetValue(), 10) << "the motion keeps its argument";
    EXPECT_EQ(c->GetAction(2)->GetActionArgAt(0).GetPoint(), CVector3(30, 0, 40));
    // A full queue refuses; the refused action's arguments touch nothing already queued.
    for (int type : {2, 3, 4, 5, 6, 7, 10}) c->AddAction(type, false);
    // Three actions were left and seven more types were added, which fills the queue's 10 places.
    ASSERT_EQ(c->GetActionSize(), 10);
    EXPECT_EQ(c->AddAction(CAction::TYPE_NONE, false), nullptr);
    // After a refused action there is nothing for this point to belong to. If it went to the last
    // queued action instead, that action would be replayed or sent with somebody else's argument.
    c->AddActionArg(CVector3(99, 0, 99));
    EXPECT_EQ(c->GetAction(9)->GetActionArgSize(), 0) << "the last queued action got no stray argument";
    EXPECT_TRUE(c->DeleteAction(CAction::TYPE_MOTION));
    // The move closed up from index 2 to index 1. An index or pointer taken before a deletion may
    // therefore mean another action afterwards.
    EXPECT_EQ(c->GetAction(1)->GetType(), 8);
    EXPECT_TRUE(c->ClearActionWithout(CAction::TYPE_MOVE));
    EXPECT_EQ(types(), std::vector<int>{8});
    // The queue holds a move alone, so keeping attacks leaves nothing: the answer is false and the
    // queue is empty. An empty queue answers to type 0, as the next two lines show, and counts as
    // being at a stop.
    EXPECT_FALSE(c->ClearActionWithout(CAction::TYPE_ATTACK));
    EXPECT_TRUE(c->IsPrimaryAction(0));
    EXPECT_TRUE(c->IsAction(0));
    EXPECT_TRUE(c->IsStop());
}

// The queue is at a stop unless a move, an attack, a skill or a stop is primary.
TEST_F(WalkTest, TheQueueIsAtAStopUnlessItMovesAttacksUsesASkillOrStops) {
    CMover2D* mover = Add({300, 0, 300}, 23);
    CMoverCommand* c = mover->GetCommand();
    EXPECT_TRUE(c->IsStop()) << "an empty queue";
    struct Case {
        int type;
        bool stop;
    };
    // A primary stop action makes IsStop false. The question is whether the queue is idle, not
    // whether a stop has been ordered, so a caller must not use it to find a queued stop.
    for (const Case& k :
         {Case{CAction::TYPE_MOVE, false}, Case{CAction::TYPE_ATTACK, false}, Case{CAction::TYPE_SKILL, false},
          Case{CAction::TYPE_STOP, false}, Case{CAction::TYPE_MOVE_ANGLE, true}, Case{CAction::TYPE_MOTION, true},
          Case{CAction::TYPE_WAITING, true}}) {
        SCOPED_TRACE(k.type);
        c->AddAction(k.type, true);
        EXPECT_EQ(c->IsStop(), k.stop);
    }
}

// A queue that never held an action reads a server's record of three whole, then queues a fourth
// behind them; the record written back is the one read.
TEST_F(WalkTest, AQueueNeverUsedReadsAServersActionsWhole) {
    CMover2D* source = Add({300, 0, 300}, 21);
    CMoverCommand* from = source->GetCommand();
    from->AddAction(CAction::TYPE_SKILL, true);
    from->AddActionArg(31);
    from->AddActionArg(32);
    from->AddAction(CAction::TYPE_MOTION, false);
    from->AddActionArg(12);
    from->AddAction(CAction::TYPE_WAITING, false);
    CAr out;
    // One method serves both directions, and the archive decides which: a default made one is
    // written to, and one made over existing bytes with 1 as its third argument is read from.
    ASSERT_TRUE(from->SerializeCommand(out));
    Bytes record(out.GetBuffer(), out.GetBuffer() + out.GetOffset());

    CMover2D* reader = Add({400, 0, 300}, 22);
    CMoverCommand* c = reader->GetCommand();
    CAr in(record.data(), static_cast<unsigned>(record.size()), 1);
    ASSERT_TRUE(c->SerializeCommand(in));
    ASSERT_EQ(c->GetActionSize(), 3);
    EXPECT_EQ(c->GetAction(0)->GetType(), CAction::TYPE_SKILL);
    // The three actions carry two, one and no arguments, so a reader that loses count of one of
    // them would misread the next.
    ASSERT_EQ(c->GetAction(0)->GetActionArgSize(), 2);
    EXPECT_EQ(c->GetAction(0)->GetActionArgAt(1).GetValue(), 32);
    EXPECT_EQ(c->GetAction(1)->GetActionArgAt(0).GetValue(), 12);
    EXPECT_EQ(c->GetAction(2)->GetActionArgSize(), 0);
    CAr back;
    ASSERT_TRUE(c->SerializeCommand(back));
    EXPECT_EQ(Bytes(back.GetBuffer(), back.GetBuffer() + back.GetOffset()), record);
    // Queuing after a read shows that reading also set the number of actions in use. Were that
    // left at 0, the attack would land on the first place and overwrite the skill.
    c->AddAction(CAction::TYPE_ATTACK, false);
    c->AddActionArg(7);
    ASSERT_EQ(c->GetActionSize(), 4);
    EXPECT_EQ(c->GetAction(3)->GetType(), CAction::TYPE_ATTACK);
    EXPECT_EQ(c->GetAction(3)->GetActionArgAt(0).GetValue(), 7);
    EXPECT_EQ(c->GetAction(0)->GetActionArgAt(0).GetValue(), 31) << "the queued fourth leaves the first as read";
}

TEST_F(WalkTest, ArrivalTakesTheMoveOutAndArmsTheTimerOfAnAttack) {
    CUser2D* player = AddPlayer({300, 0, 300});
    CMover2D* slime = Add({330, 0, 300}, 21);
    CMoverCommand* c = player->GetCommand();
    c->AddAction(CAction::TYPE_ATTACK, true);
    c->AddActionArg(slime);
    c->AddAction(CAction::TYPE_MOVE, false);
    c->AddActionArg(slime);
    EXPECT_FALSE(c->IsWaitingServerResponseCommand());
    // The slime is 30 units away and nobody walks here: the test reports the arrival itself. The
    // move is taken out, a standing motion joins at the end, and the attack stays primary, now
    // waiting for the server.
    c->Arrival(slime, CVector3());
    ASSERT_EQ(c->GetActionSize(), 2);
    EXPECT_EQ(c->GetAction(0)->GetType(), CAction::TYPE_ATTACK);
    EXPECT_EQ(c->GetAction(1)->GetType(), CAction::TYPE_MOTION);
    EXPECT_TRUE(c->IsWaitingServerResponseCommand()) << "the server's hit decision must follow";
    // Unanswered for 3 s, the command stops.
    plat::core::Clock::advance(3.1);
    // The frame time passed is 0, so the timeout can come from the clock alone, which has just
    // moved 3.1 s, past the 3 s limit.
    c->Update(0);
    EXPECT_FALSE(c->IsWaitingServerResponseCommand());
    EXPECT_FALSE(c->IsAction(CAction::TYPE_ATTACK));
    // The counters wrap at 4.
    EXPECT_EQ(c->CountHitOrder(3), 3);
    // Hits add up: 3 gives 3, and 2 more make 5, which wraps to 1.
    EXPECT_EQ(c->CountHitOrder(2), 1);
    // This one answers the order following the one it is given, without adding up: 3 gives 0, 2
    // gives 3, and 0 gives 1.
    EXPECT_EQ(c->CountServerActionOrder(3), 0);
    EXPECT_EQ(c->CountServerActionOrder(2), 3);
    EXPECT_EQ(c->CountServerActionOrder(0), 1);
}

// Each frame of walking steps the mover by the velocity it has at that frame: what its attributes,
// its authorization and its content type say, and for a servant its master's velocity and distance.
TEST_F(WalkTest, EachFrameStepsByTheVelocityTheMoverHasAtThatFrame) {
    constexpr float kFrame = 0.05f;
    CMover2D* master = Add({60, 0, 648}, 30);
    master->GetAttr()->SetCurValue(ATTR_SPEED, 200);
    // The master is found by its id, so 30 has to match the id the master was added with above.
    auto makePet = [](CMover2D& mover) {
        mover.SetMasterId(30);
        mover.SetContentType(CONTENT_PET);
    };
    struct Case {
        const char* name;
        double speed; // before the change
        bool pet;     // its master's pet from the start
        std::function<void(CMover2D&)> change;
        double after; // the velocity the change leaves
    };
    // A pet ignores its own speed of 100 and takes its master's 200, times 0.95, which is 190.
    // Once the master is far away a factor of 1.1 comes on top, which gives 209. Without
    // authorization the speed of 450 is cut to the cap of 300.
    const Case cases[] = {
        {"its speed is set", 100, false, [](CMover2D& m) { m.GetAttr()->SetCurValue(ATTR_SPEED, 180); }, 180},
        {"it stops being an admin above the cap", 450, false, [](CMover2D& m) { m.SetAuthorization(0); }, 300},
        {"it becomes its master's pet", 100, false, makePet, 200 * 0.95f},
        {"its master walks off", 100, true,
         [&](CMover2D&) {
             master->SetPosition({900, 0, 200});
         },
         200 * 1.1f * 0.95f},
    };
    unsigned id = 40;
    for (const Case& c : cases) {
        // The last case sends the master away, so it is put back near the start before each mover
        // is made.
        master->SetPosition({60, 0, 648});
        CMover2D* mover = Add({100, 0, 648}, id++);
        mover->GetAttr()->SetCurValue(ATTR_SPEED, c.speed);
        if (c.pet) makePet(*mover);
        // The line at z 648 passes below the wall, which ends at z 600, so the way is straight.
        // Four frames at no more than 450 units a second cover at most 90 of the 788 units, so no
        // mover arrives during the test.
        ASSERT_TRUE(mover->GetCommand()->CmdMoveToTarget({888, 0, 648}, false, false)) << c.name;
        // The walk runs along x to a cell centre of both maps (a unit direction of exactly 1): a frame
        // moves x by velocity x frame.
        for (int frame = 0; frame < 4; ++frame) {
            // Two frames run with the old velocity and two with the new one. A velocity remembered
            // from the start of the walk would pass the first two and fail on the third.
            if (frame == 2) {
                c.change(*mover);
                EXPECT_NEAR(mover->GetAttr()->GetVelocity(), c.after, 1e-3) << c.name;
            }
            const float before = mover->GetPosition().x;
            // The step is computed as a float, rounded the same way as the mover's own, because
            // the position is compared exactly and not within a tolerance.
            const float step = static_cast<float>(mover->GetAttr()->GetVelocity()) * kFrame;
            EXPECT_EQ(mover->MoveToTarget(kFrame), 0) << c.name;
            EXPECT_EQ(mover->GetPosition().x, before + step) << c.name << ", frame " << frame;
            EXPECT_EQ(mover->GetPosition().z, 648) << c.name;
        }
    }
}

// ---- the command record ---------------------------------------------------------------------------

Bytes Stored(CMsgCommand& message) {
    CAr ar;
    message.Serialize(ar);
    // The offset is the number of bytes written so far, so the copy ends there and takes in
    // nothing from the rest of the buffer.
    return Bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
}

// The fraction is dropped towards zero and the whole part is taken modulo 65,536: 70000.5 becomes
// 70,000 - 65,536 = 4,464, and -1 becomes 0xFFFF. Floats near 1e12 lie 65,536 apart, so they wrap
// to 0, and NaN gives 0 as well. Casting such values straight to a word would be undefined in C++.
TEST(CommandRecord, ACoordinateGoesOutAsItsWholePartWrappedToAWord) {
    const struct {
        float v;
        unsigned short word;
    } cases[] = {{0, 0},     {300.9f, 300},    {-0.5f, 0},  {-1, 0xFFFF}, {-32768, 0x8000}, {65535, 0xFFFF},
                 {65536, 0}, {70000.5f, 4464}, {-1e12f, 0}, {1e12f, 0},   {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(CoordWord(c.v), c.word) << c.v;
}

TEST(CommandRecord, TheRecordIsWrittenByteForByteAndReadBack) {
    CAction move;
    move.SetType(CAction::TYPE_MOVE);
    move.AddActionArgWithPoint3(CVector3(600.7f, 0, 360.2f));
    CPathNode path;
    path.Push(CVector3(100, 0, 200));
    path.Push(CVector3(300.9f, 0, 620));
    path.Push(CVector3(612, 0, 372));
    path.Pop(); // walking has taken the first point
    CMsgCommand sent(400.9f, 5, 360.4f, &move, &path);
    // Words go out low byte first, so 400, which is 0x0190, is written as 0x90, 0x01. The height
    // is not sent: neither the 5 passed to the constructor nor the y of a point appears, and a
    // reader gets y as 0.
    const Bytes expected = {
        0x90, 0x01, 0x68, 0x01,                        // x 400, z 360 (truncated)
        8,    1,    4,    0x58, 0x02, 0x68, 0x01,      // move, one point argument (600, 360)
        2,                                             // two nodes from the head on
        0x2C, 0x01, 0x6C, 0x02, 0x64, 0x02, 0x74, 0x01 // (300, 620), (612, 372)
    };
    EXPECT_EQ(Stored(sent), expected);
    // A point left of or above the map's origin goes out wrapped, as the server reads a word.
    CPathNode off;
    off.Push(CVector3(-1.5f, 0, -256));
    // Without an action the record still holds a type and an argument count, both 0, so the node
    // count keeps its place.
    CMsgCommand edge(-1, 0, -32768, nullptr, &off);
    EXPECT_EQ(Stored(edge), (Bytes{0xFF, 0xFF, 0x00, 0x80, 0, 0, 1, 0xFF, 0xFF, 0x00, 0xFF}));

    struct Case {
        const char* name;
        Bytes body;
        int nodes;
        int args;
        CVector3 lastArg;
        bool ok;
    };
    // Reading a move adds its last path node as one more point argument. The sent record goes out
    // with one argument and comes back with two, the last being (612, 372), and a move sent with
    // no argument gets its destination (5, 6) from its third node.
    const Case cases[] = {
        {"the sent record", expected, 2, 2, {612, 0, 372}, true},
        {"a move named only by its path",
         {0x10, 0, 0x20, 0, 8, 0, 3, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0},
         3,
         1,
         {5, 0, 6},
         true},
        {"a stop with no nodes", {0x10, 0, 0x20, 0, 7, 0, 0}, 0, 0, {}, true},
        {"51 nodes are taken as none", {0x10, 0, 0x20, 0, 8, 0, 51}, 0, 0, {}, true},
        {"cut inside a node", {0x10, 0, 0x20, 0, 8, 0, 2, 1, 0, 2, 0, 3}, 2, 1, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes body = c.body;
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        CMsgCommand got;
        EXPECT_EQ(got.Serialize(ar), c.ok);
        // After a short read the message may be filled in part, so its fields mean nothing and are
        // not looked at.
        if (!c.ok) continue;
        EXPECT_EQ(got.m_nNodeCount, c.nodes);
        EXPECT_EQ(got.m_action.GetActionArgSize(), c.args);
        if (c.args > 0) { EXPECT_EQ(got.m_action.GetActionArgAt(c.args - 1).GetPoint(), c.lastArg); }
    }
}

TEST_F(WalkTest, ServerCommandsAreReplayedAndABurstCatchesUp) {
    CMover2D* wolf = Add({300, 0, 300}, 30);
    CMoverCommand* c = wolf->GetCommand();
    // Five moves of 20 units each along z; the newest starts 100 away from where the wolf stands.
    auto record = [](int x, int z, int toX, int toZ) {
        CAr ar;
        ar.PutWord(static_cast<unsigned short>(x));
        ar.PutWord(static_cast<unsigned short>(z));
        ar.PutByte(8);
        // No arguments are sent; the destination comes from the single node that follows, as
        // reading a move takes its last node for a point argument.
        ar.PutByte(0);
        ar.PutByte(1);
        ar.PutWord(static_cast<unsigned short>(toX));
        ar.PutWord(static_cast<unsigned short>(toZ));
        return Bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
    };
    // The starts are z 320, 340, 360, 380 and 400, and each goal lies 20 further, so every command
    // begins where the one before it ends.
    for (int i = 0; i < 5; ++i) {
        Bytes body = record(300, 320 + 20 * i, 300, 340 + 20 * i);
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        ASSERT_TRUE(c->AddMsgAction(ar));
    }
    EXPECT_EQ(c->GetMsgActionCount(), 5);
    // Adding a record stores it, and this call is what carries one out. With five waiting, the
    // wolf is put at once where the newest begins, z 400, while the command replayed is the third,
    // whose goal is z 380. The two left over bring position and goal together again.
    c->UpdateMsgAction(0);
    EXPECT_EQ(c->GetMsgActionCount(), 2) << "the oldest two dropped, the third replayed";
    EXPECT_EQ(wolf->GetPosition(), CVector3(300, 0, 400)) << "placed where the newest command starts";
    EXPECT_TRUE(c->IsPrimaryAction(CAction::TYPE_MOVE));
    EXPECT_EQ(wolf->GetDstPoint(), CVector3(300, 0, 380)) << "the third command's destination";
    EXPECT_EQ(c->GetPrimaryAction()->GetOrder(), 1) << "a replayed action carries the from-server flag";
    EXPECT_EQ(wolf->GetMoveStatus(), 1);
    // Once the list has drained, the wolf walks the last command's path to its end.
    for (int frame = 0; frame < 200 && (c->GetMsgActionCount() > 0 || c->IsAction(CAction::TYPE_MOVE)); ++frame)
        wolf->OnUpdate(0.05f);
    EXPECT_EQ(c->GetMsgActionCount(), 0);
    EXPECT_FALSE(c->IsAction(CAction::TYPE_MOVE));
    EXPECT_EQ(wolf->GetPosition(), CVector3(300, 0, 420));

    // A stop whose point x is -1 and direction -1 keeps both; a dead mover replays nothing.
    Bytes stop = {0x2C, 0x01, 0x2C, 0x01, 7, 2, 4, 0xFF, 0xFF, 0, 0, 5, 0xFF, 0xFF, 0};
    CAr ar(stop.data(), static_cast<unsigned>(stop.size()), 1);
    // A direction set beforehand makes it visible that -1 in the record means "keep the present
    // one". The record also states 300, 300 as its own position, yet the wolf must stay at z 420.
    wolf->SetDir(3);
    ASSERT_TRUE(c->AddMsgAction(ar));
    c->UpdateMsgAction(0);
    EXPECT_EQ(wolf->GetPosition(), CVector3(300, 0, 420));
    EXPECT_EQ(wolf->GetDirection(), 3);
    EXPECT_TRUE(c->IsPrimaryAction(CAction::TYPE_STOP) || c->IsPrimaryAction(CAction::TYPE_MOTION));
    // The record for a dead mover is still accepted into the list; it is the replay that leaves it
    // without effect.
    wolf->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
    Bytes again = record(300, 420, 300, 600);
    CAr dead(again.data(), static_cast<unsigned>(again.size()), 1);
    ASSERT_TRUE(c->AddMsgAction(dead));
    c->UpdateMsgAction(0);
    EXPECT_FALSE(c->IsAction(CAction::TYPE_MOVE));
}

TEST_F(WalkTest, AFullServerListDropsTheNewestRecordUnread) {
    CMover2D* wolf = Add({300, 0, 300}, 30);
    CMoverCommand* c = wolf->GetCommand();
    Bytes body = {0x2C, 0x01, 0x2C, 0x01, 9, 1, 5, 10, 0, 0};
    // Each round needs a fresh archive over the same bytes, as reading moves the offset to the end
    // of the record.
    for (int i = 0; i < CMoverCommand::kMaxMsgCommands; ++i) {
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        ASSERT_TRUE(c->AddMsgAction(ar));
    }
    CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
    EXPECT_FALSE(c->AddMsgAction(ar));
    // The refusal comes before the first byte is read, so the archive still stands at the start of
    // the record.
    EXPECT_EQ(ar.GetOffset(), 0u) << "not read";
    EXPECT_EQ(c->GetMsgActionCount(), CMoverCommand::kMaxMsgCommands);
    c->ClearMsgAction();
    EXPECT_EQ(c->GetMsgActionCount(), 0);
}

TEST_F(WalkTest, TargetsSortByTheirWalkingDistance) {
    CUser2D* player = AddPlayer({400, 0, 360});
    CMover2D* near = Add({400, 0, 460}, 40);   // 100 straight down
    CMover2D* behind = Add({600, 0, 360}, 41); // 200 across, but the wall is between
    CMover2D* locked = Add({120, 0, 120}, 42); // in the closed room
    CObj2D plain;                              // not a control
    plain.InitPosition(CVector3(420, 0, 360));
    // The order given is unlike the expected result, so a sort that leaves its input alone would
    // fail.
    const std::vector<CObj2D*> candidates = {locked, behind, &plain, near};
    std::vector<DistanceTarget> sorted;
    CObjSearcher::SortTargetVector(player, candidates, sorted);
    ASSERT_EQ(sorted.size(), 4u);
    // The plain object is 20 units away and so comes first. Callers must expect an entry whose
    // target is null before they use it.
    EXPECT_EQ(sorted[0].pTarget, nullptr) << "the plain object beside the player is kept, without a target";
    EXPECT_EQ(sorted[1].pTarget, near);
    EXPECT_EQ(sorted[2].pTarget, behind);
    EXPECT_GT(sorted[2].fDistance, 400.0f) << "around the wall's end";
    EXPECT_EQ(sorted[3].pTarget, locked);
    EXPECT_EQ(sorted[3].fDistance, DistanceTarget::kUnreachable);

    // Quest targets first: a reachable target that is not one counts 10,000 more; controls only.
    behind->SetQuestTarget(true);
    // The quest target is over 400 units away on foot and the other mover 100, yet the quest
    // target wins, as the other counts as about 10,100. The plain object is left out of this list,
    // and the unreachable mover still comes last.
    std::vector<DistanceTarget> quests;
    CObjSearcher::SortTargetVectorIncludedQuest(player, candidates, quests);
    ASSERT_EQ(quests.size(), 3u);
    EXPECT_EQ(quests[0].pTarget, behind);
    EXPECT_EQ(quests[1].pTarget, near);
    EXPECT_GT(quests[1].fDistance, 10000.0f);
    EXPECT_EQ(quests[2].pTarget, locked);
}

} // namespace
