// The server's forced moves (279) and position syncs (382) on the mover they address.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "platform/core/clock.h"
#include "support/WorldFileWriter.h"
#include "world/Mover2D.h"
#include "world/NetMsgMovePosition.h"
#include "world/Zone2D.h"

namespace {

// Packs each value into 16 bits, the form in which the handlers read coordinates; the cast would
// cut off anything above 65535. The bytes are copied out because the archive that holds them ends
// with this function.
std::vector<unsigned char> Words(std::initializer_list<unsigned> words) {
    CAr ar;
    for (unsigned w : words) ar.PutWord(static_cast<unsigned short>(w));
    return std::vector<unsigned char>(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
}

// Takes the body by value, so the archive gets a writable buffer that lives until the handler
// returns. `obj` goes to the handler unchecked, which lets a test pass null.
void Deliver(void (CNetMsgMovePosition::*handler)(CAr&, CObj2D*), std::vector<unsigned char> body, CObj2D* obj) {
    CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
    (CNetMsgMovePosition::GetInstance()->*handler)(ar, obj);
}

// A built zone of 480 x 240 pixels, without walls.
void LoadZone(CZone2D& zone) {
    umbtest::ZoneFileSpec spec;
    spec.width = 480;
    spec.height = 240;
    const std::string bytes = umbtest::BuildZoneFile(spec);
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()), "base"));
    zone.Build();
}

} // namespace

TEST(MovePosition, ForcedMovesAndSyncsPlaceTheMoverInsideItsZoneOnly) {
    CZone2D zone;
    ASSERT_NO_FATAL_FAILURE(LoadZone(zone));
    auto* mover = new CMover2D;
    // The position is set before AddObj because entering the zone copies it into the sync position
    // checked below.
    mover->InitPosition(CVector3(100, 0, 100));
    ASSERT_TRUE(zone.AddObj(mover));
    CMover2D* moved = mover;
    EXPECT_EQ(moved->GetSyncPos(), CVector3(100, 0, 100)) << "entering the zone records the position";
    const auto move = &CNetMsgMovePosition::OnMoveToPosition;
    const auto sync = &CNetMsgMovePosition::OnSyncPosition;

    // A server move queued before the forced move: x, z, direction, move status, path head, way point.
    const std::vector<unsigned char> queued = [] {
        // The body is 11 bytes: two words, three single bytes, two words. It asks for a walk to
        // (120, 120) with one way point at (140, 140).
        CAr ar;
        for (unsigned word : {120u, 120u}) ar.PutWord(static_cast<unsigned short>(word));
        ar.PutByte(8), ar.PutByte(0), ar.PutByte(1);
        for (unsigned word : {140u, 140u}) ar.PutWord(static_cast<unsigned short>(word));
        return std::vector<unsigned char>(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
    }();
    CAr queuedAr(const_cast<unsigned char*>(queued.data()), static_cast<unsigned>(queued.size()), 1);
    // Without a command in the queue, the count of 0 after the forced move would prove nothing.
    ASSERT_TRUE(moved->GetCommand()->AddMsgAction(queuedAr));
    // The two words are x and z; y stays 0.
    Deliver(move, Words({200, 50}), moved);
    EXPECT_EQ(moved->GetPosition(), CVector3(200, 0, 50));
    EXPECT_EQ(moved->GetCommand()->GetStopCount(), 1) << "a forced move stops the mover";
    EXPECT_EQ(moved->GetCommand()->GetMsgActionCount(), 0) << "and drops the server's queued commands";

    Deliver(sync, Words({300, 60}), moved);
    EXPECT_EQ(moved->GetPosition(), CVector3(300, 0, 60));
    EXPECT_EQ(moved->GetSyncPos(), CVector3(300, 0, 60)) << "a sync records the position";
    // The 1 is left over from the forced move, so an unchanged count shows that the sync added no
    // stop.
    EXPECT_EQ(moved->GetCommand()->GetStopCount(), 1) << "a sync does not stop it";

    struct Bad {
        void (CNetMsgMovePosition::*handler)(CAr&, CObj2D*);
        std::vector<unsigned char> body;
        const char* why;
    };
    // The field is 480 x 240. Width 481 lies past it, and z = 240 with a valid x fails by the far
    // edge alone, as z must stay below 240. The last body has 2 bytes of the 4 needed, so z can't
    // be read.
    const Bad bad[] = {
        {sync, Words({0, 0}), "a zero sync"},
        {sync, Words({481, 10}), "beyond the zone's width"},
        {move, Words({10, 240}), "on the zone's far edge, outside the field"},
        {move, Words({10}), "cut short"},
    };
    // Nothing is reset between cases: each must leave the position and stop count from the
    // accepted sync.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.why);
        Deliver(b.handler, b.body, moved);
        EXPECT_EQ(moved->GetPosition(), CVector3(300, 0, 60));
        EXPECT_EQ(moved->GetCommand()->GetStopCount(), 1);
    }
    CObj2D plain;
    Deliver(move, Words({20, 20}), &plain);
    // Null has no state to check; the call only has to return.
    Deliver(move, Words({20, 20}), nullptr);
    EXPECT_EQ(plain.GetPosition(), CVector3()) << "only movers are moved";
}

// The slide test of a standing mover walled in runs out one second after the mover is made, then once a
// second: a position off its sync point is synced then, not before.
TEST(MovePosition, TheSlideTestRunsASecondAfterTheMoverIsMade) {
    // The clock must be stepped before the mover is made, since its first second counts from its
    // creation.
    plat::core::Clock::useStepped();
    CZone2D zone;
    ASSERT_NO_FATAL_FAILURE(LoadZone(zone));
    auto* mover = new CMover2D;
    // Hit points make the mover count as living, which the slide test needs along with standing
    // still.
    mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    mover->InitPosition(CVector3(100, 0, 100));
    ASSERT_TRUE(zone.AddObj(mover));
    ASSERT_TRUE(mover->IsStop() && mover->IsLive());
    // At the zone's corner the cells around the mover run off the map: it counts as walled in.
    const CVector3 corner(5, 0, 5);
    // SetPosition leaves the sync position behind, and that gap is what the slide test closes.
    mover->SetPosition(corner);
    plat::core::Clock::advance(0.99);
    mover->UpdateSlideCollision();
    EXPECT_EQ(mover->GetSyncPos(), CVector3(100, 0, 100)) << "before a second has passed";
    // 0.99 + 0.02 = 1.01 s, just past the limit.
    plat::core::Clock::advance(0.02);
    mover->UpdateSlideCollision();
    EXPECT_EQ(mover->GetSyncPos(), corner) << "a second after the mover was made";
    const CVector3 next(6, 0, 5);
    mover->SetPosition(next);
    // The clock reads 1.51 s, but only 0.5 s have passed since the test at 1.01 s.
    plat::core::Clock::advance(0.5);
    mover->UpdateSlideCollision();
    EXPECT_EQ(mover->GetSyncPos(), corner) << "half a second after the last test";
    // 0.5 + 0.51 = 1.01 s since the last test: the call in between did not restart the wait.
    plat::core::Clock::advance(0.51);
    mover->UpdateSlideCollision();
    EXPECT_EQ(mover->GetSyncPos(), next) << "a second after the last test";
    // The clock is shared by the whole process, so later tests need the real one back.
    plat::core::Clock::useReal();
}
