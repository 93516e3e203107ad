// The special and virtual dungeons' state and messages: the invite list with its request gap, the stage
// clock, the enter and join results, the party call, the training budgets, and the login blocks, on
// bytes written here by hand from their layout; the requests as the server receives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/NetMsgSpecialDungeon.h"
#include "dungeon/NetMsgVirtualDungeon.h"
#include "dungeon/SpecialDungeon.h"
#include "dungeon/VirtualDungeon.h"
#include "features/PropSpecialDungeon.h"
#include "guild/Guild.h"
#include "net/NetChatting.h"
#include "platform/core/clock.h"
#include "social/ChatManager.h"
#include "social/Friends.h"
#include "support/NoticeHook.h"
#include "tests/dungeon/dungeon_stage.h"
#include "world/LoginRecordBlocks.h"

using namespace umbtest;

namespace {

// Message bodies and login bytes are fed straight to the client's handlers, and the tests read the
// outcome back from the dungeon singletons, the chat list or the recorded notices. For the other
// direction they call the senders and compare the packets the game server received. Deliver
// returns how many bytes a handler left unread, so 0 means the body was consumed, even when its
// content was refused. Notices are caught by a hook that fills two static vectors in step, which
// have to be cleared before each use. The clock is stepped by hand, so timing checks expect exact
// seconds.
std::vector<std::string>& Notices() {
    static std::vector<std::string> notices;
    return notices;
}
std::vector<float>& NoticeSeconds() {
    static std::vector<float> seconds;
    return seconds;
}
// Pushes to both vectors on each call, so the same index in each belongs to the same notice. The
// other arguments are not kept.
void RecordNotice(const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float seconds, bool) {
    Notices().push_back(text);
    NoticeSeconds().push_back(seconds);
}

class SpecialDungeonStateTest : public DungeonStage {
protected:
    void SetUp() override {
        DungeonStage::SetUp();
        // A fresh object has no stage, invite list or request stamp. The stage clock test depends
        // on that for its first check.
        CSpecialDungeon::DestroyInstance();
        CVirtualDungeon::DestroyInstance();
        CFriends::GetInstance()->Clear();
        Notices().clear();
        NoticeSeconds().clear();
    }
    void TearDown() override {
        CSpecialDungeon::DestroyInstance();
        CVirtualDungeon::DestroyInstance();
        CFriends::GetInstance()->Clear();
        // Drops the guild id and the members that the invite list test adds, which later tests
        // would otherwise see.
        CGuild::GetInstance()->Reset();
        DungeonStage::TearDown();
    }
    static CSpecialDungeon& Special() { return *CSpecialDungeon::GetInstance(); }
    static CVirtualDungeon& Virtual() { return *CVirtualDungeon::GetInstance(); }
    static void AddFriend(uint64_t id, bool online) {
        CFriends::Friend entry;
        entry.nId = id;
        entry.strName = "friend" + std::to_string(id);
        entry.bOnline = online;
        CFriends::GetInstance()->AddFriend(entry);
    }
    // As a member it is in place from the fixture's construction to its destruction, which covers
    // SetUp and TearDown too.
    ScopedNoticeHook m_notices{&RecordNotice};
};

TEST_F(SpecialDungeonStateTest, RequestsReachTheServerAsLaidOut) {
    CNetMsgSpecialDungeon* handler = CNetMsgSpecialDungeon::GetInstance();
    handler->SendSpecialDungeonInviteList({{0x10, 0x10}, {0x2, 0x2}});
    // 1234 is 0x04D2, so the body starts D2 04 00 00, then the flag 01, the count 02 and the ids 3
    // and 7 as eight bytes each.
    EXPECT_TRUE(handler->SendSpecialDungeonEnter(1234, true, {{7, true}, {3, true}}));
    // With nobody invited, the flag and a zero count are still sent, which makes a six-byte body.
    handler->SendSpecialDungeonEnter(0x0501, false, {});
    handler->SendSpecialDungeonPublicList(0x0501);
    handler->SendSpecialDungeonOut();
    // The id is a signed 32-bit value; -2 goes out as FE FF FF FF.
    handler->SendSpecialDungeonInviteEnter(-2);
    CNetMsgVirtualDungeon* training = CNetMsgVirtualDungeon::GetInstance();
    // Both calls produce the same empty 3152, so the argument never reaches the server.
    training->SendVirtualDungeonEnter(true);
    training->SendVirtualDungeonEnter(false);
    training->SendVirtualDungeonOut();
    training->SendVirtualDungeonExtensionTime(3);
    ExpectReceived(m_game,
                   {
                       // Ids ascending, whatever order the caller had them in.
                       {3136, {0x02, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0}},
                       {3137, {0xD2, 0x04, 0, 0, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0}},
                       {3137, {0x01, 0x05, 0, 0, 0x00, 0x00}},
                       {3138, {0x01, 0x05, 0, 0}},
                       {3140, {}},
                       {3142, {0xFE, 0xFF, 0xFF, 0xFF}},
                       {3152, {}},
                       {3152, {}},
                       {3153, {}},
                       {3156, {0x03}},
                   });
}

TEST_F(SpecialDungeonStateTest, MoreInviteesThanOneByteCountsAreRefusedUnsent) {
    std::map<uint64_t, bool> many;
    // 256 does not fit the one-byte count and would wrap to 0 with 2048 bytes of ids behind it.
    for (uint64_t id = 1; id <= 256; ++id) many[id] = true;
    EXPECT_FALSE(CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonEnter(5, false, many));
    // Leaves 255 invitees, the most the count byte can hold.
    many.erase(256);
    EXPECT_TRUE(CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonEnter(5, false, many));
    // The first packet to arrive is the one with 255 ids, which shows that the refused call sent
    // nothing.
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 3137);
    // Four bytes of zone, one of flag and one of count come before the ids, so the count sits at
    // index 5 and the body is 6 + 2040 = 2046 bytes.
    ASSERT_EQ(got[0].body.size(), 6u + 255 * 8);
    EXPECT_EQ(got[0].body[5], 255);
}

TEST_F(SpecialDungeonStateTest, InviteListAsksOnlineFriendsAndGuildMembersOncePerFiveSeconds) {
    plat::core::Clock::advance(1000.0);
    AddFriend(30, true);
    AddFriend(31, false);
    AddFriend(4, true);
    CGuild* guild = CGuild::GetInstance();
    guild->m_nGuildId = 77;
    // Only member 9 may be asked about: 8 is offline, and the last one is the user, who is left
    // out although online.
    for (auto [id, online] : {std::pair<uint64_t, bool>{9, true}, {8, false}, {m_user.GetUserId(), true}}) {
        auto member = std::make_unique<CGuildMember>();
        member->m_idUser = id;
        member->m_bOnline = online;
        guild->AddGuildMember(std::move(member));
    }
    Special().CallFriendInfo();
    plat::core::Clock::advance(5.0);
    Special().CallFriendInfo(); // 5 s later: rebuilt from the stored list, nothing sent
    plat::core::Clock::advance(1.0);
    // Six seconds after the first request the gap is over. The call at five seconds did not
    // restart it, or this one, a second later, would send nothing.
    Special().CallFriendInfo();
    // Friends 4 and 30 and guild member 9 are merged into one ascending list; offline friend 31 is
    // missing.
    const Bytes asked = Body().u16(3).u64(4).u64(9).u64(30);
    ExpectReceived(m_game, {{3136, asked}, {3136, asked}});
}

TEST_F(SpecialDungeonStateTest, InviteAnswerReplacesTheListOnlyWithItsFlag) {
    // The body is a flag byte, a two-byte count and the ids. Each id is stored as both key and
    // value.
    EXPECT_EQ(Deliver(3136, Body().b(true).u16(2).u64(0x10).u64(2)), 0u);
    EXPECT_EQ(Special().GetInvteData(), (std::map<uint64_t, uint64_t>{{2, 2}, {0x10, 0x10}}));
    // Without the flag no ids follow, whatever the count says.
    EXPECT_EQ(Deliver(3136, Body().b(false).u16(9)), 0u);
    EXPECT_EQ(Special().GetInvteData().size(), 2u);
    // A set flag with a count of zero is a valid answer and empties the list, unlike the cleared
    // flag before it.
    EXPECT_EQ(Deliver(3136, Body().b(true).u16(0)), 0u);
    EXPECT_TRUE(Special().GetInvteData().empty());

    // Stores a known list, so that a refused message can be told apart from one that cleared or
    // partly replaced it.
    Deliver(3136, Body().b(true).u16(1).u64(5));
    struct Case {
        const char* what;
        Bytes body;
    };
    // The ids must be checked or read in full before the stored list is touched. In the first case
    // two of three ids are readable, yet neither may show up; in the last, the count claims 524280
    // bytes and only 8 follow.
    const Case cut[] = {
        {"a count of three with two ids", Body().b(true).u16(3).u64(1).u64(2)},
        {"an id one byte short", {1, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"the count cut", {1, 1}},
        {"the flag alone", {1}},
        {"a count of 65535", Body().b(true).u16(0xFFFF).u64(1)},
    };
    for (const Case& c : cut) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Deliver(3136, c.body), 0u);
        EXPECT_EQ(Special().GetInvteData(), (std::map<uint64_t, uint64_t>{{5, 5}})) << "a refused list keeps the old";
    }
}

TEST_F(SpecialDungeonStateTest, StageClockCountsDownFromItsArrival) {
    // Makes the clock reading differ from zero, so the next check cannot pass by accident.
    plat::core::Clock::advance(500.0);
    // The remaining time is the stored arrival plus the stored seconds, minus now. With both still
    // zero, that leaves minus the current clock.
    EXPECT_EQ(Special().GetRemainTime(), -CLabyrinth::ClockNow()) << "nothing stored yet";
    // One byte of stage, then the seconds as a 32-bit value: 0x7D is 125.
    EXPECT_EQ(Deliver(3144, {3, 0x7D, 0, 0, 0}), 0u);
    EXPECT_EQ(Special().GetStage(), 3);
    EXPECT_EQ(Special().GetRemainTime(), 125);
    plat::core::Clock::advance(126.0);
    // 125 - 126 = -1: the result is not held at zero, so callers can see a negative time once the
    // stage has run out.
    EXPECT_EQ(Special().GetRemainTime(), -1);
    EXPECT_EQ(Deliver(3144, {4, 0x7D, 0}), 0u) << "a cut stage message";
    // Stage 4 was readable in the cut message but is not kept, so the stage must not be stored
    // before the seconds have been read.
    EXPECT_EQ(Special().GetStage(), 3);
    EXPECT_EQ(Deliver(3141, {7}), 0u);
    EXPECT_EQ(Special().GetEnterCnt(), 7);
}

TEST_F(SpecialDungeonStateTest, EnterAndJoinResultsShowTheirTextForOneAndAHalfSeconds) {
    struct Case {
        unsigned code;
        Bytes body;
        const char* text;
    };
    // The first byte is the result. The 3142 bodies carry four more bytes, which must be consumed
    // on a refusal too. Results 0, 3 and 10 have no text and must stay silent.
    const Case cases[] = {
        {3137, {1}, "해당 던전이 존재하지 않으므로 입장할 수 없습니다."},
        {3137, {2}, "초대 던전 참여 횟수를 모두 소비해서 입장할 수 없습니다."},
        {3137, {4}, "던전 입장 시간을 초과해서 입장할 수 없습니다."},
        {3142, {5, 0, 0, 0, 0}, "던전 입장 인원이 초과되어 입장할 수 없습니다."},
        {3137, {6}, "던전 입장 레벨이 맞지 않아 입장할 수 없습니다."},
        {3137, {7}, "특수던전 생성권이 부족해서 던전을 생성할 수 없습니다."},
        {3142, {8, 1, 2, 3, 4}, "이미 생성된 던전이 존재하므로 던전을 생성할 수 없습니다."},
        {3137, {9}, "이미 종료된 던전입니다."},
        {3137, {0}, nullptr},
        {3137, {3}, nullptr},
        {3142, {10, 0, 0, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.empty() ? -1 : c.body[0]);
        // Cleared for each case, so the count and index 0 below refer to this message alone.
        Notices().clear();
        NoticeSeconds().clear();
        EXPECT_EQ(Deliver(c.code, c.body), 0u);
        if (!c.text) {
            EXPECT_TRUE(Notices().empty());
            continue;
        }
        ASSERT_EQ(Notices().size(), 1u);
        EXPECT_EQ(Notices()[0], c.text);
        EXPECT_FLOAT_EQ(NoticeSeconds()[0], 1.5f);
    }
}

TEST_F(SpecialDungeonStateTest, PartyCallIsAChatLinkOnlyForTheZonesRaceAndLevelInANormalZone) {
    // A table written by hand with an entry for zone 1300 and entry level 30. Zone 1301 is absent,
    // so a call for it finds no dungeon.
    const Bytes file = Body()
                           .u32(3)
                           .u32(5)
                           .u32(1)
                           .u32(1)
                           .u32(30)
                           .u32(1300)
                           .u32(900)
                           .u32(1)
                           .u32(1)
                           .u32(4)
                           .u32(100)
                           .u32(0)
                           .u32(0)
                           .u32(0)
                           .u32(0)
                           .u32(0)
                           .u32(0)
                           .u32(0)
                           .str("bg")
                           .u32(0);
    BodyReader in(file);
    CPropSpecialDungeon* table = CPropSpecialDungeon::GetInstance();
    table->Load(in.ar);
    m_user.SetLevel(40);
    const int race = m_user.GetRace();
    // Builds the call as an id, the caller's name, the zone, the room id -7 and the race. The
    // negative room id lets the test check how the sign survives in the chat link.
    const auto call = [](int zone, int race) -> Bytes { return Body().u64(1).str("Hero").i32(zone).i32(-7).i32(race); };
    ChatList* system = CChatManager::GetInstance()->GetChatList(CHAT_SYSTEM);
    ASSERT_NE(system, nullptr);
    // The system chat list is shared and may already hold lines, so the checks compare against
    // this size.
    const size_t before = system->size();
    EnterZone(1055, 0);
    // Each of the next three calls breaks one condition and meets the others: race + 1, then zone
    // 1301, then level 29 against an entry level of 30.
    Deliver(3145, call(1300, race + 1));
    Deliver(3145, call(1301, race));
    m_user.SetLevel(29);
    Deliver(3145, call(1300, race));
    EXPECT_EQ(system->size(), before) << "another race, an unknown zone, a level below the entry";
    // Level 30 equals the entry level and is enough, as the accepted call below shows. That leaves
    // the instance as the only reason for the next call to be ignored.
    m_user.SetLevel(30);
    EnterZone(1055, 22);
    // The handler returns before reading a byte, so the whole body is reported as left over.
    EXPECT_EQ(Deliver(3145, call(1300, race)), call(1300, race).size()) << "inside an instance the body stays unread";
    EXPECT_EQ(system->size(), before);
    EnterZone(1055, 0);
    Deliver(3145, call(1300, race));
    ASSERT_EQ(system->size(), before + 1);
    const CHAT_ITEM& line = system->back();
    EXPECT_NE(line.strText.find("[Hero]"), std::string::npos);
    EXPECT_EQ(line.colour, plat::core::Color3B(30, 144, 255));
    EXPECT_TRUE(line.bLink);
    EXPECT_EQ(line.nLinkKind, 4);
    // The 32-bit room id is sign-extended to 64 bits before it is stored unsigned, so a cast back
    // gives -7 again.
    EXPECT_EQ(line.idObj, static_cast<uint64_t>(int64_t{-7}));
    EXPECT_EQ(line.nZoneTextId, 1300);
    EXPECT_TRUE(line.strName.empty());
    // The chatting server's relay of the call reaches the same handler.
    Bytes relayed = {0x49, 0x0C}; // 3145
    const Bytes body = call(1300, race);
    // The relayed buffer is the message code in two little-endian bytes, followed by the same body
    // the game server would send.
    relayed.insert(relayed.end(), body.begin(), body.end());
    CNetChatting::GetInstance()->UserMessageHandler(relayed.data(), static_cast<unsigned long>(relayed.size()), 0);
    EXPECT_EQ(system->size(), before + 2);
    // TearDown does not remove this table, so the test drops it itself.
    CPropSpecialDungeon::DestroyInstance();
}

TEST_F(SpecialDungeonStateTest, LoginBlocksReadTheirBytes) {
    // A value that no case contains, so the final 0 can only come from the blocks read below.
    Special().SetEnterCnt(9);
    struct Case {
        const char* what;
        ELoginBlock block;
        Bytes bytes;
        bool read;
        size_t left;
    };
    // Each record starts with one byte of the block before.
    const Case cases[] = {
        {"entries used, then the next block", ELoginBlock::kSpecialDungeon, {0xEE, 4, 0xAA}, true, 1},
        {"no entries byte", ELoginBlock::kSpecialDungeon, {0xEE}, false, 0},
        {"training budgets", ELoginBlock::kVirtualDungeon, {0xEE, 0x58, 0x02, 0, 0, 0x10, 0x0E, 0, 0, 0xAA}, true, 1},
        {"a charged time one byte short",
         ELoginBlock::kVirtualDungeon,
         {0xEE, 0x58, 0x02, 0, 0, 0x10, 0x0E, 0},
         false,
         0},
    };
    // The cases share state and run in order: the cut entries block follows the good one, and the
    // cut budgets must leave the earlier 3600 s in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BodyReader in(c.bytes);
        // Steps over the byte of the previous block, so the reader starts in the middle of a
        // record as it does at login.
        in.ar.GetByte();
        EXPECT_EQ(ReadLoginBlock(c.block, in.ar), c.read);
        // A good block must leave 0xAA for the next one. A cut block uses up what is there and
        // reports failure.
        EXPECT_EQ(in.ar.GetBytesLeft(), c.left);
    }
    EXPECT_EQ(Special().GetEnterCnt(), 0) << "a cut block leaves the entries reset";
    // 58 02 is 0x0258 = 600 and 10 0E is 0x0E10 = 3600, both little-endian.
    EXPECT_EQ(Virtual().GetremainFreeTime(), 600);
    EXPECT_EQ(Virtual().GetremainCashTime(), 3600);
}

TEST_F(SpecialDungeonStateTest, TrainingBudgetsRunFreeTimeFirstThenTheChargedTime) {
    plat::core::Clock::advance(50.0);
    // Carries the free seconds, then the charged seconds, and stamps their arrival on the clock.
    EXPECT_EQ(Deliver(3154, Body().i32(600).i32(3600)), 0u);
    plat::core::Clock::advance(700.0);
    // 600 - 700 = -100. The free budget stops at 0 when read as running time, and the 100 s
    // overrun comes out of the charged time: 3600 - 100 = 3500.
    EXPECT_EQ(Virtual().GetRemainTime(), -100);
    EXPECT_EQ(Virtual().GetRunningFreeTime(), 0);
    EXPECT_EQ(Virtual().GetRunningCashTime(), 3500);
    EXPECT_EQ(Virtual().GetremainFreeTime(), 600) << "the stored figures never count down";
    Deliver(3152, Body());
    EXPECT_EQ(Virtual().GetRunningFreeTime(), 600) << "entering restarts the stamp";
    Deliver(3153, Body());
    // The free figure is whole and the charged one is two bytes short; the stored charged time
    // must survive.
    EXPECT_EQ(Deliver(3154, Body().i32(1).u16(0)), 0u) << "a cut report";
    EXPECT_EQ(Virtual().GetremainCashTime(), 3600);
    EXPECT_EQ(Deliver(3155, Body().i32(5)), 0u);
    EXPECT_EQ(Deliver(3155, Body().i32(5).i32(6)), 0u) << "gains with no display are read and dropped";
}

// Whole days are dropped: 90061 s is one day, 1 h, 1 min and 1 s and shows as 1 h 1 min, while
// 86400 s leaves nothing and gives an empty text. Zero and negative values are empty too. Seconds
// are shown only below one hour.
TEST(TimeToStringTest, ShowsHoursAndMinutesElseMinutesAndSecondsElseSeconds) {
    const std::pair<int, const char*> cases[] = {
        {90061, "1시간 1분"}, {3600, "1시간 0분"}, {3599, "59분 59초"}, {86400, ""}, {59, "59초"}, {0, ""}, {-5, ""},
        {61, "1분 1초"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeToString(seconds), text) << seconds;
}

} // namespace
