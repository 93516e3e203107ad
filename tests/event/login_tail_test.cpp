// The blocks of the login record's tail, each read from bytes written by hand from its layout (its
// smallest form, a fuller one and one cut short), and the whole tail, which reads in the record's order
// and stops at the first block nobody reads yet.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/ContentsOpenMgr.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/PunitiveForce.h"
#include "dungeon/TreasureMapMgr.h"
#include "event/EventBuffMgr.h"
#include "features/PropChargeEvent.h"
#include "growth/TransForm.h"
#include "shop/ChargeEvent.h"
#include "social/ChatMacroMgr.h"
#include "support/RoadPackets.h"
#include "support/WorldRecords.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

struct TailBlockCase {
    const char* name;
    ELoginBlock block;
    Bytes smallest;
    Bytes fuller;
    std::function<void()> checkFuller;
    Bytes cut; // read as far as it goes: false
};

Bytes ChatMacros(const std::string& third) {
    Body body;
    for (int n = 0; n < 5; ++n) body.u8(n + 1).b(n == 2).str(n == 2 ? third : "");
    return body;
}

Bytes OneChargeEvent() {
    Body body;
    body.u8(1).u8(2).u8(3).u16(2026).u8(1).u8(1).u16(2026).u8(12).u8(31).u32(500).u32(900);
    for (int r = 0; r < 10; ++r) body.u32(r == 0 ? 77 : 0).u16(r == 0 ? 5 : 0);
    return body;
}

std::vector<TailBlockCase> Cases() {
    const Bytes macros = ChatMacros("attack");
    const Bytes charge = OneChargeEvent();
    return {
        {"chat macros: five records, no count", ELoginBlock::kChatMacros, ChatMacros(""), macros,
         [] {
             const std::vector<CChatMacroInfo>& list = *CChatMacroMgr::GetInstance()->GetBattleFieldChatVector();
             ASSERT_EQ(list.size(), 5u);
             EXPECT_EQ(list[2].byNumber, 3);
             EXPECT_TRUE(list[2].bFlag);
             EXPECT_EQ(list[2].strText, "attack");
         },
         Bytes(macros.begin(), macros.end() - 1)},
        {"charge event: the table",
         ELoginBlock::kChargeEvent,
         {0},
         charge,
         [] {
             const std::vector<PropChargeEvent>& all = CPropChargeEvent::GetInstance()->GetAll();
             ASSERT_EQ(all.size(), 1u);
             EXPECT_EQ(all[0].category, 2);
             EXPECT_EQ(all[0].step, 3);
             EXPECT_EQ(all[0].goal2, 900);
             EXPECT_EQ(all[0].rewardItems[0], 77);
             EXPECT_EQ(all[0].rewardCounts[0], 5);
         },
         {2}},
        {"treasure map: map, zone, x, z, seconds", ELoginBlock::kTreasureMap, Bytes(20, 0),
         Body().u32(9).u32(1200).i32(-40).i32(75).i32(600),
         [] {
             const CTreasureMapMgr* treasure = CTreasureMapMgr::GetInstance();
             EXPECT_EQ(treasure->GetMapId(), 9u);
             EXPECT_EQ(treasure->GetZoneNumber(), 1200u);
             EXPECT_EQ(treasure->GetPosX(), -40);
             EXPECT_EQ(treasure->GetPosZ(), 75);
             EXPECT_EQ(treasure->GetRemainSeconds(), 600);
         },
         Body().u32(9).u32(1200).i32(-40).i32(75)},
        {"punitive force: progress, then entry open",
         ELoginBlock::kPunitiveForce,
         {0, 0},
         Body().u8(2).u32(3).u32(0b001).u32(7).u32(0b110).b(true),
         [] {
             const CPunitiveForce* force = CPunitiveForce::GetInstance();
             EXPECT_EQ(force->GetDungeonCount(), 2);
             EXPECT_EQ(force->GetClearCount(0), 3);
             EXPECT_EQ(force->GetClearCount(1), 7);
             EXPECT_EQ(force->GetClearCount(2), 0);
             EXPECT_EQ(force->GetClearCount(-1), 0);
             EXPECT_TRUE(force->IsReward(0, 0));
             EXPECT_FALSE(force->IsReward(0, 1));
             EXPECT_TRUE(force->IsReward(1, 2));
             EXPECT_FALSE(force->IsReward(2, 0));
             EXPECT_TRUE(force->IsEnterStatus());
         },
         Body().u8(2).u32(3).u32(1).b(true)},
        {"labyrinth: three times and the war list", ELoginBlock::kLabyrinth, Body().u32(0).u32(0).u32(0).u8(0),
         Body().u32(3600).u32(7200).u32(60).u8(2).u32(1300).u8(2).b(true).u32(1301).u8(0).b(false),
         [] {
             const CLabyrinth* labyrinth = CLabyrinth::GetInstance();
             EXPECT_EQ(labyrinth->GetRemainTimeHellgarden(false), 7200);
             EXPECT_EQ(labyrinth->GetHellgardenWars().size(), 2u);
             EXPECT_TRUE(labyrinth->IsHellgardenWar(1300));
             EXPECT_FALSE(labyrinth->IsHellgardenWar(1301));
         },
         Body().u32(3600).u32(7200).u32(60).u8(2).u32(1300).u8(2).b(true)},
        {"transforms: cards, collections, redraws, the worn card", ELoginBlock::kTransforms,
         Body().u16(0).u16(0).u16(0).u16(0).i32(0).b(false),
         Body().u16(1).u16(41).u16(3).u16(0).u16(1).u32(1).u32(11).i64(4000000000LL).u8(0).u16(0).i32(0).b(true),
         [] {
             const CTransForm* transforms = CTransForm::GetInstance();
             EXPECT_EQ(transforms->GetCountTransForm(41), 3);
             EXPECT_EQ(transforms->GetRedarwInfo().size(), 1u);
             EXPECT_TRUE(transforms->GetKeep());
         },
         Body().u16(1).u16(41).u16(3).u16(0).u16(0).u16(0).i32(0)},
    };
}

void ForgetTailOwners() {
    CChatMacroMgr::DestroyInstance();
    CChargeEvent::DestroyInstance();
    CPropChargeEvent::GetInstance()->Clear();
    CTreasureMapMgr::DestroyInstance();
    CLabyrinth::DestroyInstance();
    CTransForm::DestroyInstance();
    CPunitiveForce::DestroyInstance();
}

} // namespace

TEST(LoginTailBlocks, EachBlockReadsExactlyItsBytes) {
    for (const TailBlockCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (const Bytes* bytes : {&c.smallest, &c.fuller}) {
            Bytes block = *bytes;
            block.push_back(0xAB);
            BodyReader in(block);
            ASSERT_TRUE(ReadLoginBlock(c.block, in.ar));
            EXPECT_EQ(in.ar.GetBytesLeft(), 1u) << "the block ends where the next one starts";
            EXPECT_EQ(in.ar.GetByte(), 0xAB);
        }
        c.checkFuller();
        BodyReader cut(c.cut);
        EXPECT_FALSE(ReadLoginBlock(c.block, cut.ar)) << "a block cut short stops the record";
        ForgetTailOwners();
    }
}

namespace {

// A player's login record whose tail after the relics is `tail`, and where its reading stopped.
std::string StopOf(const Bytes& tail) {
    LoginRecord me;
    me.name = "Aria";
    me.attrs = std::vector<float>(97, 0.0f);
    Bytes record = LoginBody(me);
    record.resize(record.size() - LoginTailBytes().size()); // through the relics
    record.insert(record.end(), tail.begin(), tail.end());
    CUser2D* user = new CUser2D;
    // Unarmed: a block cut short answers false and the reading stops there, as at a missing reader.
    CAr ar(record.data() + 1, static_cast<unsigned>(record.size() - 1), 1); // after the class-type byte
    user->SerializeClient(ar);
    user->release();
    return CUser2D::GetLoginStop();
}

} // namespace

TEST(LoginTail, TheTailReadsInOrderAndStopsAtTheFirstBlockNobodyReads) {
    // Each block at its smallest, written as the zeros of its fields: an empty buff list (1 byte), the
    // additional user information (42), five empty macros (15), the one-on-one values (18), an empty
    // monster collection (4), an empty charge-event table (1).
    const size_t sizes[] = {1, 42, 15, 18, 4, 1};
    const char* stops[] = {"event buffs",      "additional user information", "chat macros",
                           "one-on-one match", "monster collection",          "charge event",
                           "connection reward"};
    Bytes tail;
    for (size_t n = 0; n <= std::size(sizes); ++n) {
        SCOPED_TRACE(stops[n]);
        EXPECT_EQ(StopOf(tail), stops[n]);
        if (n < std::size(sizes)) tail.insert(tail.end(), sizes[n], 0);
    }
    EXPECT_EQ(StopOf(LoginTailBytes()), "") << "the local servers' whole tail is read to its end";
    // A buff list claiming more than the record holds stops at the buffs, before the rest is read.
    Bytes flood = LoginTailBytes();
    flood[0] = 200;
    EXPECT_EQ(StopOf(flood), "event buffs");
    ForgetTailOwners();
    CEventBuffMgr::DestroyInstance();
}

// The own character's record asks the contents open to it anew: an operator's opening of every content
// for the character before does not last into the next one's.
TEST(LoginTail, TheOwnCharacterAsksWhichContentsAreOpenToItAnew) {
    // The unlock table by hand: u32 slots 1 | u32 records 1 | a record of content 0 not released yet
    // (u8 index, u8 available, 3 x u32, 12 x u32 language levels, u32 text, u8 quest flag).
    Body table;
    table.u32(1).u32(1).u8(0).u8(0).u32(0).u32(0).u32(0);
    for (int column = 0; column < 12; ++column) table.u32(0);
    table.u32(0).u8(0);
    Bytes bytes = table;
    CAr tableAr(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    contents->Load(tableAr);
    LoginRecord me;
    me.name = "Aria";
    me.attrs = std::vector<float>(97, 0.0f);
    const Bytes record = LoginBody(me);
    for (int login = 0; login < 2; ++login) {
        SCOPED_TRACE(login);
        CUser2D* user = new CUser2D;
        user->ApplyActiveObj();
        contents->SetAdminOpen();
        EXPECT_TRUE(contents->IsOpen(0, false)) << "the operator opened every content";
        CAr ar(const_cast<unsigned char*>(record.data()) + 1, static_cast<unsigned>(record.size() - 1), 1);
        user->SerializeClient(ar);
        EXPECT_FALSE(contents->IsOpen(0, false)) << "the content is not released for the character";
        CObj2D::ClearActiveObj();
        user->release();
    }
    ForgetTailOwners();
    CContentsOpenMgr::DestroyInstance();
}

TEST(LoginTail, TheWholeRecordsBattleMacrosReachTheMacroManager) {
    // The tail's macros stand after the event buffs (1 byte) and the additional user information (42):
    // five records of number, flag and text, here with a text and a flag in the third.
    Bytes tail = LoginTailBytes();
    constexpr size_t kMacros = 1 + 42, kEmptyMacros = 15;
    ASSERT_EQ(tail[kMacros], 1) << "the first macro's number";
    tail.erase(tail.begin() + kMacros, tail.begin() + kMacros + kEmptyMacros);
    const Bytes macros = ChatMacros("attack");
    tail.insert(tail.begin() + kMacros, macros.begin(), macros.end());
    EXPECT_EQ(StopOf(tail), "") << "the record reads on past the macros to its end";
    const std::vector<CChatMacroInfo>& list = *CChatMacroMgr::GetInstance()->GetBattleFieldChatVector();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2].byNumber, 3);
    EXPECT_TRUE(list[2].bFlag);
    EXPECT_EQ(list[2].strText, "attack");
    EXPECT_EQ(list[4].byNumber, 5);
    ForgetTailOwners();
    CEventBuffMgr::DestroyInstance();
}
