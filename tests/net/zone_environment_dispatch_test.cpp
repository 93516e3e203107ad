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
#include "resource/StartUpSprite.h"
#include "support/RoadPackets.h"
#include "support/SampleMovers.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "world/IdMgr.h"
#include "world/LoadManager.h"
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
        NetGame().AddMessage();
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
        CStartUpSprite::DestroyInstance();
        CLoadManager::DestroyInstance();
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

namespace {

// "configure/startupsprite.dat" written by hand: five sections (u32 unread, u32 count, the records).
// Sprite files: the placeholder, one for every zone and one for zone 9 only; no UI sprite or object;
// one texture for zone 1; one control effect.
Bytes HandWrittenStartUpLists() {
    Bytes file;
    auto u32 = [&file](uint32_t v) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto fileRecord = [&](uint32_t id, const std::string& name, uint8_t reload, uint32_t zone) {
        u32(id);
        file.push_back(static_cast<uint8_t>(name.size()));
        file.insert(file.end(), name.begin(), name.end());
        file.push_back(reload);
        u32(zone);
        file.push_back(0); // by thread
        u32(0);            // low-device reload
        file.push_back(0); // low-device by thread
    };
    u32(0), u32(3);
    fileRecord(0, "", 0, 0);
    fileRecord(1, "sprite/every.bin", 0, 0);
    fileRecord(2, "sprite/nine.bin", 0, 9);
    u32(0), u32(0);
    u32(0), u32(0);
    u32(0), u32(2);
    fileRecord(0, "", 0, 0);
    fileRecord(3, "image/one.png", 1, 1);
    u32(0), u32(1);
    u32(7), u32(0), file.push_back(1), file.push_back(1);
    return file;
}

} // namespace

TEST_F(ZoneEnvironmentDispatchTest, AFirstJoinReadsTheStartUpListsAndQueuesTheZonesGraphics) {
    const Bytes full = HandWrittenStartUpLists();
    const Bytes empty(40, 0); // five sections of no record
    struct Step {
        bool firstJoin;
        const Bytes* file; // the file as the entry finds it
        size_t sprites;    // the lists after the entry
        bool firstLoad;    // the process's first load: the files that stay loaded are queued too
    };
    // A same-zone entry reads nothing; each first join reads the file afresh, never after itself.
    const Step steps[] = {{true, &full, 3, true}, {false, &empty, 3, false}, {true, &full, 3, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "first join " << step.firstJoin);
        m_dir.write("configure/startupsprite.dat", std::string(step.file->begin(), step.file->end()));
        umbtest::ZoneEnvironmentSpec spec = SameZoneAt(120, 120);
        spec.firstJoin = step.firstJoin;
        Environment(spec);
        const CStartUpSprite* lists = CStartUpSprite::m_pInstance;
        ASSERT_NE(lists, nullptr);
        EXPECT_EQ(lists->m_vSprite.size(), step.sprites);
        EXPECT_EQ(lists->m_vTexture.size(), 2u);
        ASSERT_EQ(lists->m_vControlEffect.size(), 1u);
        EXPECT_TRUE(lists->m_vControlEffect[0].enabled);
        const CLoadManager* loads = CLoadManager::GetInstance();
        EXPECT_EQ(loads->IsFileQueued("sprite/every.bin"), step.firstLoad) << "a file that stays loaded";
        EXPECT_TRUE(loads->IsFileQueued("image/one.png")) << "zone 1's own texture";
        EXPECT_FALSE(loads->IsFileQueued("sprite/nine.bin")) << "another zone's";
        EXPECT_FALSE(loads->IsFileQueued("")) << "the placeholder";
    }
}
