// The disconnect record the client leaves itself is reported to the game server once, then deleted.
#include <filesystem>

#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "data/Script.h"
#include "net_road_fixture.h"

using namespace nettest;

TEST_F(NetRoadTest, DisconnectRecordIsReportedOnceAndDeleted) {
    ConnectGame();
    const std::string path = MakePath("disconnect_log.txt");

    // No record: nothing goes out.
    NetGame().SendDisconnectLog();

    SetServerTimeZoneBias(0);
    SetServerTimeOffset(0);
    plat::core::Clock::setWallMicros(1704164645LL * 1000000); // 2024-01-02 03:04:05 UTC
    CScript::SaveDisconnectLog(7);
    ASSERT_TRUE(std::filesystem::exists(path));

    game.expectPacket(2943, Body().u8(7).str("20240102030405"));
    NetGame().SendDisconnectLog();
    EXPECT_TRUE(Settle(game));
    EXPECT_FALSE(std::filesystem::exists(path));

    // Reported once: a second call finds no record.
    NetGame().SendDisconnectLog();
    game.expectPacket(2907, {});
    NetGame().SendServerTimeUpdate();
    EXPECT_TRUE(Settle(game)) << "the next packet after the report is the time request";
}
