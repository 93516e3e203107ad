#pragma once
// The stage of the guild window tests: the scripted servers and the host of the road fixture with the
// guild window's layouts, a player "Ann" in the world, a guild level table, and the bodies of the guild
// answers written by hand from their wire forms.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/Ar.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "guild/PropGuild.h"
#include "net/net_road_fixture.h"
#include "support/FeatureTableWriter.h"
#include "support/GuildLayouts.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"

namespace guildtest {

inline constexpr uint64_t kSelf = 0x5E1F;
inline constexpr uint64_t kGuild = 0x77;

struct Member {
    uint64_t id;
    std::string name;
    int rank;
    bool online = true;
    unsigned offlineMinutes = 0;
};

// A member record: u64 id | name | u16 level | u8 class | bool online | u8 rank | u16 zone | u32 total |
// u32 now | bool leader mark | u32 period | bool | u8 sex | u8 tier group | u8 tier level | u32 minutes |
// i32 attack power.
inline void PutMember(nettest::Body& body, const Member& m) {
    body.u64(m.id).str(m.name).u16(30).u8(2).b(m.online).u8(static_cast<unsigned>(m.rank)).u16(4).u32(100).u32(7);
    body.b(m.rank == 9).u32(3).b(false).u8(1).u8(0).u8(0).u32(m.offlineMinutes).i32(1500);
}

// The guild block of guild kGuild "Owls" at level 1 with those members.
inline nettest::Bytes GuildBlock(const std::vector<Member>& members, bool freeJoin = false) {
    nettest::Body body;
    body.u64(kGuild).str("Owls").str("").u16(1).u32(0).u16(3).u32(0).str("");
    body.u16(0).u16(0).u16(0).u16(0).u32(0).u32(12).u8(0).u32(1234).u32(0).u32(0);
    body.u64(0).u64(0).str("").b(false).i64(0).u8(0).u16(0).str("band").b(freeJoin).b(false);
    body.u32(0).i64(0).u32(0).b(false).u16(0).b(false).u16(0).u8(0).b(false).u8(0);
    body.u16(static_cast<unsigned>(members.size()));
    for (const Member& m : members) PutMember(body, m);
    return body;
}

// One guild of a list answer (1088; `listForm`) or a search answer (1084).
inline void PutListGuild(nettest::Body& body, uint64_t id, const std::string& name, int members, int rank,
                         int joinRequested, bool freeJoin, bool listForm = true) {
    body.u64(id)
        .str(name)
        .i16(1)
        .str(name + "Lead")
        .i16(members)
        .u32(0)
        .i16(rank)
        .u8(static_cast<unsigned>(joinRequested));
    body.u16(2).u64(0).str("").b(false).i64(0);
    if (listForm) body.b(freeJoin);
}

class GuildWindowStage : public nettest::NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CGuildManager::GetInstance()->Clear();
        CGuildManager::GetInstance()->m_vecGuildLevel = {{1, 100, 20, 0, 0, ""}, {2, 200, 25, 0, 0, ""}};
        m_self.SetUserId(kSelf);
        m_self.SetName("Ann");
        m_self.ApplyActiveObj();
    }
    void TearDown() override {
        for (const char* name : {"CWndAuthorization", "CWndGuildMemberOption", "CWndGuild"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        ClearAlert();
        CObj2D::ClearActiveObj();
        CGuildManager::GetInstance()->Clear();
        CGuildManager::GetInstance()->m_vecGuildLevel.clear();
        CGuild::GetInstance()->ClearGuild();
        CPropGuild::DestroyInstance();
        NetRoadTest::TearDown();
    }
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::GuildLayouts(); }
    std::map<std::string, std::string> StageFiles() const override { return umbtest::GuildImages(); }

    // Hands a body to the handler bound to the code, as the game connection does.
    static void Deliver(unsigned code, const nettest::Bytes& body, CObj2D* obj = nullptr) {
        nettest::Bytes copy = body;
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, obj);
    }
    // Joins the guild as the join message (1078) does, and takes its message box away.
    void Join(const std::vector<Member>& members, bool freeJoin = false) {
        Deliver(1078, GuildBlock(members, freeJoin));
        ClearAlert();
        ASSERT_TRUE(CGuildManager::GetInstance()->IsHaveGuild());
    }
    // The guild table's rights: the leader (9) holds every right, a sub-leader (8) appointing (5),
    // exile (6) and approving joins (7), every other rank none; attendance steps of those counts. The
    // level rows stay the stage's.
    void LoadRights(const std::vector<int>& attendSteps = {}) {
        umbtest::GuildFile file = umbtest::SampleGuildFile(1);
        file.attend.clear();
        for (int step : attendSteps) file.attend.push_back(PropGuildAttend{step});
        file.rights.assign(10, 0u);
        file.rights[9] = 0xFFFFFFFFu;
        file.rights[8] = (1u << 5) | (1u << 6) | (1u << 7);
        m_dir.write("configure/propguild.dat", umbtest::BuildGuildFile(file));
        CPropGuild::GetInstance()->SetFileName("configure/propguild.dat");
        ASSERT_TRUE(CPropGuild::GetInstance()->Load());
        CGuildManager::GetInstance()->m_vecGuildLevel = {{1, 100, 20, 0, 0, ""}, {2, 200, 25, 0, 0, ""}};
    }
    void SettleGame() { ASSERT_TRUE(Settle(game)) << (game.errors().empty() ? "" : game.errors().front()); }
    // The bodies the game server received with that code, once it has `count` of them (fewer when they
    // do not come within the wait).
    std::vector<nettest::Bytes> BodiesOf(unsigned code, size_t count) {
        auto bodies = [this, code] {
            std::vector<nettest::Bytes> out;
            for (const umbtest::NetPacket& p : game.received())
                if (p.code == code) out.push_back(p.body);
            return out;
        };
        Until([&] { return bodies().size() >= count; });
        return bodies();
    }
    // The bodies the game server received with that code before a marker request the test sends now: the
    // client sends in order on one connection, so whatever it sent before has come in with the marker
    // (a request that should not go out is checked without waiting out a time-out).
    std::vector<nettest::Bytes> BodiesSoFar(unsigned code) {
        constexpr unsigned short kMarker = 65000; // a code the client never sends
        const size_t marked = BodiesOf(kMarker, 0).size();
        EXPECT_TRUE(SendRequest(CNetGameBase::GetInstance(), kMarker));
        EXPECT_EQ(BodiesOf(kMarker, marked + 1).size(), marked + 1) << "the marker came in";
        return BodiesOf(code, 0);
    }
    // The codes the game server received, the key exchange left out.
    std::vector<unsigned> ReceivedCodes() const {
        std::vector<unsigned> codes;
        for (const umbtest::NetPacket& p : game.received())
            if (p.code != 53) codes.push_back(p.code);
        return codes;
    }

    CUser2D m_self;
};

} // namespace guildtest
