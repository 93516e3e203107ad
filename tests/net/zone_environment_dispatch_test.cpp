// The zone environment played over the game connection's dispatch as a server's packets come, with the
// player standing in the sample world's zone: the player it takes out of the zone goes back into it
// wherever the server says it stands, and a first join after it lets that player go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "support/RoadPackets.h"
#include "support/SampleMovers.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using umbtest::Bytes;

namespace {

constexpr uint32_t kPlayerId = 0x7000;

class ZoneEnvironmentDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::files::FileUtils::getInstance()->setWritablePath(m_dir.path() + "/");
        SetResourcePath(m_dir.path().c_str());
        for (const auto& [name, bytes] : umbtest::WorldFiles(umbtest::SampleWorld())) m_dir.write(name, bytes);
        ASSERT_TRUE(CWorld::GetInstance()->LoadBinaryConfig(m_dir.file("configure/world.dat").c_str()));
        AddNetMsgHandler(CNetGameBase::GetInstance());
        g_NetGame.AddMessage();
        m_zone = CWorld::GetInstance()->LoadZone(1, "base", 120, 120);
        ASSERT_NE(m_zone, nullptr);
        CIdMgr::GetInstance();
        // The login record, as the entry's join brings it.
        umbtest::LoginRecord me;
        me.category = 5, me.index = umbtest::kSamplePlayerFemale, me.x = 120, me.z = 120, me.zone = 1;
        me.name = "Aria";
        me.userId = 0x5007;
        me.attrs = std::vector<float>(97, 100.0f);
        ASSERT_TRUE(
            umbtest::DeliverZonePacket(umbtest::ZonePacketBody({{770, false, kPlayerId, umbtest::LoginBody(me)}})));
        m_player = CUser2D::GetActiveUser();
        ASSERT_NE(m_player, nullptr);
        m_nSerial = m_player->serial();
        // The test's own reference: the other one is the zone's, which a lost player keeps for ever.
        m_player->retain();
        ASSERT_EQ(m_player->getReferenceCount(), 2u);
    }
    void TearDown() override {
        if (CZone2D* zone = CWorld::GetInstance()->GetActZone()) zone->Reset();
        CObj2D::ClearActiveObj();
        CIdMgr::GetInstance()->RemoveAll();
        plat::core::PoolManager::drain();
        if (m_player) m_player->release();
        CWorld::DestroyInstance();
    }

    // 324 with the body the server writes, handed to the game connection as the receive loop does.
    static void Environment(const umbtest::ZoneEnvironmentSpec& spec) {
        const std::string body = umbtest::BuildZoneEnvironment(spec);
        Bytes packet{324 & 0xFF, 324 >> 8};
        packet.insert(packet.end(), body.begin(), body.end());
        CNetGameBase::GetInstance()->UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    }
    static umbtest::ZoneEnvironmentSpec SameZoneAt(uint16_t x, uint16_t z) {
        umbtest::ZoneEnvironmentSpec spec;
        spec.firstJoin = false;
        spec.x = x, spec.z = z;
        return spec;
    }
    static bool Logged(size_t since, const std::string& text) {
        size_t number = 0;
        for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(since, &number))
            if (entry.text.find(text) != std::string::npos) return true;
        return false;
    }

    umbtest::TempDir m_dir;
    CZone2D* m_zone = nullptr;
    CUser2D* m_player = nullptr;
    uint64_t m_nSerial = 0;
};

} // namespace

TEST_F(ZoneEnvironmentDispatchTest, ThePlayerGoesBackIntoTheZoneAtTheNearestPlaceOfItsField) {
    const float right = static_cast<float>(m_zone->GetFieldSize().cx - 1);
    const float bottom = static_cast<float>(m_zone->GetFieldSize().cy - 1);
    ASSERT_LT(right, 60000.0f);
    ASSERT_LT(bottom, 60000.0f);
    struct Case {
        uint16_t x, z;
        float placedX, placedZ;
        bool outside;
    };
    const Case cases[] = {
        {150, 160, 150, 160, false},        {0, 0, 0, 0, false},
        {65535, 100, right, 100, true},     {100, 65535, 100, bottom, true},
        {60341, 2048, right, bottom, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        const size_t logged = plat::core::Log::written();
        Environment(SameZoneAt(c.x, c.z));
        CUser2D* active = CUser2D::GetActiveUser();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->serial(), m_nSerial) << "the same player, made active again";
        ASSERT_NE(m_player->GetZone(), nullptr) << "the zone holds the player";
        EXPECT_EQ(m_player->GetZone()->GetZoneId(), 1);
        EXPECT_EQ(m_player->GetPosition(), CVector3(c.placedX, 0, c.placedZ));
        EXPECT_EQ(m_player->getReferenceCount(), 2u) << "the zone's reference and the test's";
        EXPECT_EQ(Logged(logged, "lies outside zone 1's field"), c.outside);
    }
}

// A same-zone entry inside or outside the field, then a first join: the player of the first entry goes
// with the join either way.
class FirstJoinAfterAnEntryTest : public ZoneEnvironmentDispatchTest, public testing::WithParamInterface<bool> {};

TEST_P(FirstJoinAfterAnEntryTest, LetsTheOldPlayerGo) {
    Environment(GetParam() ? SameZoneAt(60341, 2048) : SameZoneAt(150, 160));
    umbtest::ZoneEnvironmentSpec join;
    join.firstJoin = true;
    Environment(join);
    EXPECT_EQ(CUser2D::GetActiveUser(), nullptr) << "the join brings the player anew";
    EXPECT_EQ(m_player->getReferenceCount(), 1u) << "only the test's reference is left";
}

INSTANTIATE_TEST_SUITE_P(InsideOrOutsideTheField, FirstJoinAfterAnEntryTest, testing::Bool());
