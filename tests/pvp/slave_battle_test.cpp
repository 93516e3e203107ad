// The slave battle's state: its player-record block and member updates on bytes written here by hand
// from their layout, the counts, and the slash command that makes it and raises the pending result.
#include <gtest/gtest.h>

#include <string>

#include "core/Ar.h"
#include "pvp/SlaveMgr.h"
#include "social/SlashCommand.h"
#include "support/RoadPackets.h"
#include "system/SlashCommands.h"

using namespace umbtest;

namespace {

// A member: u64 id | i32 active | i32 value 2 | i32 value 1 | i32 value 3 | str name.
Body& Member(Body& body, uint64_t id, int active, const std::string& name) {
    return body.u64(id).i32(active).i32(2).i32(1).i32(3).str(name);
}

class SlaveBattle : public ::testing::Test {
protected:
    void TearDown() override { CSlaveMgr::DestroyInstance(); }
    static CSlaveMgr* Slave() { return CSlaveMgr::GetInstance(); }
};

} // namespace

TEST_F(SlaveBattle, TheBlockFillsTheListsItCarries) {
    // With the lists: own, five slaves, five masters, five standby.
    Body full;
    full.i32(9).b(true);
    for (int i = 0; i < 6; ++i)
        Member(full.u32(100 + i), static_cast<uint64_t>(i) + 1, i == 5 ? 0 : 1, "S" + std::to_string(i));
    full.b(true);
    for (int i = 0; i < 10; ++i) Member(full.u32(200 + i), 50 + static_cast<uint64_t>(i), 1, "M" + std::to_string(i));
    full.u8(0xAB);
    BodyReader in(full);
    Slave()->SerializeClientSlave(in.ar);
    EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the block ends where the next starts";
    EXPECT_EQ(Slave()->m_anCount[3], 9);
    EXPECT_EQ(Slave()->m_aSlave[0].m_dwSlaveValue, 100u);
    EXPECT_EQ(Slave()->m_aSlave[1].m_nValue1, 1);
    EXPECT_EQ(Slave()->m_aSlave[1].m_nValue2, 2);
    EXPECT_EQ(Slave()->m_aSlave[15].m_dwListValue, 209u);
    EXPECT_EQ(Slave()->GetSlaveSize(), 4) << "the fifth slave is not active";
    Slave()->m_aSlave[7].m_byState2 = 1;
    EXPECT_EQ(Slave()->GetSlaveMasterByStendSize(), 4);
    EXPECT_EQ(Slave()->GetSlaveStandBySize(), 5);

    // Without the lists the masters and standby records stay as they were.
    Body own;
    own.i32(1).b(false);
    for (int i = 0; i < 6; ++i) Member(own.u32(0), 0, 0, "");
    own.b(false);
    BodyReader second(own);
    Slave()->SerializeClientSlave(second.ar);
    EXPECT_EQ(second.ar.GetBytesLeft(), 0u);
    EXPECT_EQ(Slave()->m_aSlave[6].m_strName, "M0");
    EXPECT_EQ(Slave()->GetSlaveSize(), 0);

    Slave()->Reset();
    EXPECT_EQ(Slave()->m_aSlave[6].m_strName, "");
    EXPECT_EQ(Slave()->m_anCount[3], 0);
}

TEST_F(SlaveBattle, AnUpdateFindsItsRecordBySelector) {
    Slave()->m_aSlave[1].m_idUser = 7;
    Slave()->m_aSlave[1].m_nActive = 1;
    struct Case {
        const char* name;
        int kind;
        uint64_t selector;
        int filled; // the entry the update lands in, -1 none
    };
    const Case cases[] = {
        {"the own record", 1, 99, 0},   {"selector 0 takes the first empty slave", 2, 0, 2},
        {"a slave by its id", 2, 7, 1}, {"a master nobody has", 3, 5, -1},
        {"an unknown kind", 9, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body body;
        body.u64(c.selector);
        Member(body, 40 + static_cast<uint64_t>(c.kind), 1, c.name).u32(77).u8(0xEE);
        BodyReader in(body);
        Slave()->UpdateSlaveInfo(in.ar, c.kind);
        if (c.filled < 0) {
            EXPECT_EQ(in.ar.GetByte(), 40u + static_cast<unsigned>(c.kind)) << "nothing read past the selector";
            continue;
        }
        EXPECT_EQ(Slave()->m_aSlave[c.filled].m_strName, c.name);
        EXPECT_EQ(Slave()->m_aSlave[c.filled].m_dwSlaveValue, 77u);
        EXPECT_EQ(in.ar.GetByte(), 0xEE);
    }
    EXPECT_EQ(Slave()->m_aidMember[0], 42u) << "the slave ids as of the last update";
}

TEST_F(SlaveBattle, TheSlashCommandMakesTheStateAndRaisesTheResult) {
    CSlaveMgr::DestroyInstance();
    InitInternalSlashCommand();
    SlashCommand::CallCommand("슬배결", 0x81);
    ASSERT_NE(CSlaveMgrInstance, nullptr);
    EXPECT_TRUE(CSlaveMgrInstance->m_bMatchResult);
    CSlaveMgrInstance->m_anValue[0] = 5;
    SlashCommand::CallCommand("슬배결", 0x81);
    EXPECT_EQ(CSlaveMgrInstance->m_anValue[0], 5) << "the same state is kept";
    EXPECT_TRUE(CSlaveMgrInstance->m_bMatchResult);
}
