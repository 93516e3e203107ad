// The friend list and its messages: the limits and counts, names cut on a whole character, the update
// and request bodies read from bytes written by hand, a blocked sender's request refused and never
// kept, and the requests as the game server receives them.
#include <string>
#include <vector>

#include "core/Ar.h"
#include "maps/GameNoticeMng.h"
#include "net/net_road_fixture.h"
#include "shell/SystemNotice.h"
#include "social/ChatBlock.h"
#include "social/Friends.h"
#include "social/NetMsgFriend.h"
#include "social/social_stage.h"
#include "support/WindowProbe.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

using namespace nettest;
using namespace socialtest;

namespace {

// Tests the friend store CFriends and its message handler CNetMsgFriend in both directions.
// Entries get into the store through AddFriend() or through message bodies passed to Deliver();
// requests go out through the handler's Send methods and are compared on the scripted server. Many
// bodies are written byte by byte, so the layout is checked against fixed bytes and not against
// the program's own writer. Tests that expect packets call ConnectGame() first and SettleGame()
// last. The store is a singleton that is destroyed after each test, but within a test its content
// builds up from step to step.
CFriends::Friend Entry(uint64_t id, const std::string& name, bool enemy, bool mercenaryOnly = false) {
    CFriends::Friend entry;
    entry.nId = id;
    entry.strName = name;
    entry.bEnemy = enemy;
    entry.bMercenary = mercenaryOnly;
    entry.bMercenaryOnly = mercenaryOnly;
    return entry;
}

class FriendsTest : public SocialStage {
protected:
    // Both singletons keep their data until destroyed, so a friend or a lit notice would otherwise
    // show up in the next test.
    void TearDown() override {
        CFriends::DestroyInstance();
        CGameNoticeMng::DestroyInstance();
        SocialStage::TearDown();
    }
    // Asks for the instance on each call, so no reference is held across a DestroyInstance().
    static CFriends& Friends() { return *CFriends::GetInstance(); }
};

// Looks up the handler bound to each code without delivering anything. The list covers the codes
// the tests below deliver, and 932, 939 and 942 besides.
TEST_F(FriendsTest, EveryCodeIsBoundToTheFriendHandler) {
    for (unsigned code : {302u, 931u, 932u, 933u, 934u, 935u, 936u, 939u, 940u, 941u, 942u, 2902u})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgFriend::GetInstance()) << code << " goes elsewhere";
}

// Two limits count differently. IsFriendsAdd() counts listed friends or enemies, 100 and 30 at
// most, and ignores mercenary entries; AddFriend() with single values refuses once 100 entries of
// any kind are stored.
TEST_F(FriendsTest, LimitsCountListedEntriesAndStoredOnesApart) {
    struct Case {
        const char* what;
        int friends, enemies, mercenaries;
        bool friendOk, enemyOk;
    };
    // The cases sit on both sides of each limit: 99 and 100 friends, 29 and 30 enemies. A full
    // list of one kind must leave the other kind open.
    const Case cases[] = {
        {"99 friends", 99, 0, 0, true, true},
        {"100 friends", 100, 0, 0, false, true},
        {"29 enemies", 0, 29, 0, true, true},
        {"30 enemies", 0, 30, 0, true, false},
        {"mercenary entries count for neither", 50, 0, 50, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The singleton keeps the entries of the case before, so it is emptied before the ids
        // start again at 1.
        Friends().Clear();
        uint64_t id = 1;
        // Entries are told apart by id, not by name: all of these share one name and still count
        // separately.
        for (int i = 0; i < c.friends; ++i) Friends().AddFriend(Entry(id++, "f", false));
        for (int i = 0; i < c.enemies; ++i) Friends().AddFriend(Entry(id++, "e", true));
        for (int i = 0; i < c.mercenaries; ++i) Friends().AddFriend(Entry(id++, "m", false, true));
        EXPECT_EQ(Friends().GetFriendsCount(), c.friends);
        EXPECT_EQ(Friends().GetEnemysCount(), c.enemies);
        // A box left open by an earlier step would be taken for this call's refusal, so it is
        // closed before each check that looks for one.
        ClearAlert();
        EXPECT_EQ(Friends().IsFriendsAdd(false, false), c.friendOk);
        EXPECT_EQ(CWndAlert::GetInstance() != nullptr, !c.friendOk) << "a refusal shows its box";
        ClearAlert();
        EXPECT_EQ(Friends().IsFriendsAdd(false, true), c.enemyOk);
        // With the first argument true the limit is not looked at, so this holds even in the case
        // with 30 enemies.
        EXPECT_TRUE(Friends().IsFriendsAdd(true, true)) << "skipped";
    }
    // The store still holds the last case, 50 friends and 50 mercenary entries, which the next
    // check needs.
    ClearAlert();
    // 100 stored entries refuse a new one although only 50 are listed friends.
    EXPECT_FALSE(Friends().AddFriend("New", 999, 1, true, 1, 0, 0, false, false, 0, 0));
    Friends().Clear();
    // The ninth argument makes Ann an enemy. The next call differs only in that argument and is
    // refused because the id is already stored.
    EXPECT_TRUE(Friends().AddFriend("Ann", 5, 1, true, 1, 0, 0, false, true, 0, 0));
    EXPECT_FALSE(Friends().AddFriend("Ann", 5, 1, true, 1, 0, 0, false, false, 0, 0)) << "already stored as an enemy";
    // IsFriend() asks whether the id is stored and is true for an enemy as well, whereas
    // IsFriendWithName() leaves enemies out. One cannot replace the other.
    EXPECT_TRUE(Friends().IsFriend(5));
    EXPECT_TRUE(Friends().IsHater(5));
    EXPECT_TRUE(Friends().IsEnemyWithName("Ann"));
    EXPECT_FALSE(Friends().IsFriendWithName("Ann"));
    EXPECT_EQ(Friends().GetFriendMember(0), nullptr) << "an enemy is no listed friend";
    // An index past the end gives null, so callers can probe without knowing the count.
    EXPECT_EQ(Friends().GetFriendMember(7), nullptr);
}

// CutName() keeps at most 63 bytes and moves the cut back to the start of a character that would
// be split. After 62 letters only one byte of a three-byte syllable would fit, so 62 bytes stay.
TEST_F(FriendsTest, NamesAreCutBeforeAWholeCharacter) {
    struct Case {
        std::string name;
        size_t kept;
    };
    const std::string hangul = "가"; // three bytes
    std::string hangul22;
    // Gives 22 x 3 = 66 bytes; 21 syllables are exactly 63, so here the limit falls between two
    // characters.
    for (int i = 0; i < 22; ++i) hangul22 += hangul;
    const Case cases[] = {
        {std::string(63, 'a'), 63},
        {std::string(64, 'a'), 63},
        {std::string(62, 'a') + hangul, 62},       // 65 bytes: the character does not fit whole
        {std::string(60, 'a') + hangul + "b", 63}, // 64 bytes: the character fits, the b does not
        {hangul22, 63},                            // 66 bytes: 21 whole characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        const std::string cut = CFriends::CutName(c.name);
        EXPECT_EQ(cut.size(), c.kept);
        // The result has to be the unchanged front of the name, not just a string of the right
        // length.
        EXPECT_EQ(c.name.compare(0, cut.size(), cut), 0);
    }
}

// An update's zone decides the online state: a zone other than 0 logs the friend in, zone 0 logs
// him out. Bo starts offline and Cy online, so both directions change something.
TEST_F(FriendsTest, TheUpdateBlockMovesFriendsInAndOutByTheirZone) {
    Friends().AddFriend(Entry(0x10, "Bo", false));
    Friends().AddFriend(Entry(0x11, "Cy", false));
    // Without this Cy would already be offline, and the zone 0 entry would prove nothing.
    Friends().LogInOut(0x11, true);
    // u16 n | n x (u64 id, u8 level, u16 zone, i64 last connect, i32 battle power); id 0x99 is no friend.
    const Bytes body = {0x03, 0x00, 0x10, 0,    0,    0,    0, 0,    0, 0, 0x1E, 0x33, 0x00, 0x05, 0, 0,    0,    0,
                        0,    0,    0,    0xE8, 0x03, 0,    0, 0x99, 0, 0, 0,    0,    0,    0,    0, 0x01, 0x01, 0x00,
                        0,    0,    0,    0,    0,    0,    0, 0,    0, 0, 0,    0,    0x11, 0,    0, 0,    0,    0,
                        0,    0,    0x02, 0x00, 0x00, 0x07, 0, 0,    0, 0, 0,    0,    0,    0x01, 0, 0,    0};
    // Three entries of 23 bytes follow the count. The unknown id 0x99 stands in the middle, so its
    // bytes have to be read past for Cy's entry to be found.
    Deliver(2902, body);
    const CFriends::Friend* bo = Friends().FindFriend(0x10);
    EXPECT_TRUE(bo->bOnline);
    EXPECT_EQ(bo->nLevel, 30);
    EXPECT_EQ(bo->nZoneId, 0x33u);
    EXPECT_EQ(bo->tLastConnect, 5);
    // The bytes E8 03 00 00 are read with the lowest byte first: 0x03E8 = 1000.
    EXPECT_EQ(bo->nBattleValue, 1000);
    EXPECT_FALSE(Friends().FindFriend(0x11)->bOnline) << "zone 0 is logged out";
    EXPECT_EQ(Friends().FindFriend(0x99), nullptr);
    // A count beyond the bytes changes nobody.
    Deliver(2902, {0x02, 0x00, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The body claimed two entries but held the 23 bytes of one, which named Bo with zone 0. He is
    // still online, so not even the complete first entry was applied.
    EXPECT_TRUE(Friends().FindFriend(0x10)->bOnline);
}

// A lower bound on the bytes left must not be set higher than the smallest entry needs, or a list
// with short names would be turned away. This block holds just such entries.
TEST_F(FriendsTest, TheLoginBlockTakesItsSmallestEntries) {
    // One friend with one-byte name "B" and an empty alias, one request with an empty name: the least
    // bytes each may take.
    const Bytes block = {0x01, 0x00, 0x07, 0,    0,    0,    0,    0,    0,    0,    0x01, 'B', 0x00, 0x0A, 0x00, 0x03,
                         0x21, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0,   0,    0,    0,    0,
                         0,    0,    0,    0x01, 0x00, 0x08, 0,    0,    0,    0,    0,    0,   0,    0x0C, 0x00, 0x02,
                         0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0x04, 0,    0,   0};
    // The archive is given a plain pointer to the bytes, so it works on a copy and the block
    // itself stays const.
    Bytes copy = block;
    CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
    ASSERT_TRUE(Friends().SerializeClient(ar));
    ASSERT_EQ(Friends().GetFriendList().size(), 1u);
    const CFriends::Friend& b = Friends().GetFriendList()[0];
    // The numbers in the block differ from field to field, so reading one field in place of
    // another shows up here.
    EXPECT_EQ(b.nId, 7u);
    EXPECT_EQ(b.strName, "B");
    EXPECT_EQ(b.nLevel, 10);
    EXPECT_EQ(b.nClass, 3);
    EXPECT_EQ(b.nZoneId, 0x21u);
    EXPECT_TRUE(b.bOnline);
    // Four FF bytes have to come out as -1, so the battle value is read as a signed number.
    EXPECT_EQ(b.nBattleValue, -1);
    ASSERT_EQ(Friends().GetRequireList().size(), 1u);
    EXPECT_EQ(Friends().GetRequireList()[0].nId, 8u);
    EXPECT_EQ(Friends().GetRequireList()[0].nLevel, 12);
    EXPECT_EQ(Friends().GetRequireList()[0].nBattlePower, 4);
}

// 933's body: u32 | u64 id | u16 level | u8 class | u8 portrait | i32 battle power | string name.
Bytes Request(uint64_t id, const std::string& name) {
    // Only the id and the name vary; the level is fixed at 20. The name comes last, so dropping
    // the final byte of the body cuts the name.
    return Body().u32(0).u64(id).u16(20).u8(2).u8(0).i32(900).str(name);
}

// Follows three requests: Dee's is kept and told, the blocked Eve's is refused with a 935 and
// leaves no trace in the list, and Fay's incomplete one is dropped. Then Dee's is withdrawn.
TEST_F(FriendsTest, ARequestIsKeptAndToldAndABlockedOneIsRefused) {
    // Needed because refusing a blocked sender sends a packet.
    ConnectGame();
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    // The notice has to be off beforehand, or finding it on later would say nothing about the
    // message.
    ASSERT_EQ(notices->GetGameNoticeType(6), GAME_NOTICE_OFF);
    Deliver(933, Request(0x44, "Dee"));
    EXPECT_EQ(Notices(), std::vector<std::string>{"Dee 님이 친구추가를 요청했습니다"});
    ASSERT_EQ(Friends().GetRequireList().size(), 1u);
    EXPECT_EQ(Friends().GetRequireList()[0].nLevel, 20);
    EXPECT_EQ(notices->GetGameNoticeType(6), GAME_NOTICE_ON) << "the request notice lights";

    CChatBlock::GetInstance()->AddBlockUser(0x45, "Eve");
    Notices().clear();
    Deliver(933, Request(0x45, "Eve"));
    EXPECT_TRUE(Notices().empty()) << "no notice for a blocked sender";
    // The block is lifted before counting, so a request that was stored and merely hidden by the
    // block would show up now.
    CChatBlock::GetInstance()->RemoveBlockUser(0x45, "Eve");
    EXPECT_EQ(Friends().GetRequireList().size(), 1u) << "never kept";
    // Cut short: dropped.
    const Bytes cut = Request(0x46, "Fay");
    // Fay is not blocked and the body lacks only its last byte, so nothing but the length can be
    // the reason for dropping it.
    Deliver(933, Bytes(cut.begin(), cut.end() - 1));
    EXPECT_EQ(Friends().GetRequireList().size(), 1u);

    // The request withdrawn, for the player's own object only.
    Deliver(935, Body().u64(0x44), nullptr);
    EXPECT_EQ(Friends().GetRequireList().size(), 1u);
    // The same body as before, now with the player's own object, and this time the request is
    // removed.
    Deliver(935, Body().u64(0x44), &m_self);
    EXPECT_TRUE(Friends().GetRequireList().empty());

    // The refusal names the sender, although the request that came in carried an id as well.
    game.expectPacket(935, Body().str("Eve"));
    SettleGame();
}

TEST_F(FriendsTest, AddedEntriesAndLogInsAreTold) {
    // 934: name | u64 id | u16 level | u8 portrait | u8 class | bool online | u16 zone | bool enemy |
    // bool by me | i32 power | i64 last connect.
    auto added = [](const std::string& name, uint64_t id, bool enemy, bool byMe) -> Bytes {
        // Everything but the name, the id and the two flags is fixed; the level is 30, which is
        // looked up again after the loop.
        return Body().str(name).u64(id).u16(30).u8(0).u8(2).b(true).u16(4).b(enemy).b(byMe).i32(5).i64(9);
    };
    struct Case {
        const char* what;
        Bytes body;
        size_t entries;
        std::vector<std::string> told;
    };
    // The cases run on one list that is not emptied in between, so the entry counts build up: 1,
    // 1, 2, 2. Their order matters.
    const Case cases[] = {
        {"a friend", added("Bo", 0x10, false, true), 1, {"Bo가(이) 친구로 추가 되었습니다."}},
        {"the same id again", added("Bo", 0x10, false, true), 1, {}},
        {"an enemy the player made", added("Cy", 0x11, true, true), 2, {"Cy가(이) 적으로 추가 되었습니다."}},
        {"made someone's enemy", added("Dee", 0x12, true, false), 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so an empty expectation means that this message told nothing.
        Notices().clear();
        Deliver(934, c.body);
        EXPECT_EQ(Friends().GetFriendList().size(), c.entries);
        EXPECT_EQ(Notices(), c.told);
    }
    EXPECT_EQ(Friends().FindFriend(0x10)->nLevel, 30);
    // 302: u64 id | u32 state | u16 zone | i64 last connect.
    Notices().clear();
    // State 0 is a logout and state 1 a login. The third message names an id that is not stored,
    // so two notices are expected for three messages.
    Deliver(302, Body().u64(0x10).u32(0).u16(0).i64(77));
    Deliver(302, Body().u64(0x10).u32(1).u16(8).i64(78));
    Deliver(302, Body().u64(0x77).u32(1).u16(8).i64(78));
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Bo가(이) 접속종료하셨습니다.", "Bo가(이) 접속하셨습니다."}));
    EXPECT_EQ(Friends().FindFriend(0x10)->nZoneId, 8u);
    // A 931 renames the entry with this id in place.
    Deliver(931, Body().u64(0x10).str("Bob"));
    EXPECT_EQ(Friends().FindFriend(0x10)->strName, "Bob");
    // The 936 coming from the server carries the id, while the one the client sends carries the
    // name and a flag.
    Deliver(936, Body().u64(0x10));
    EXPECT_EQ(Friends().FindFriend(0x10), nullptr);
}

// The name is trimmed first, then compared with the player's own name regardless of case, then
// looked up among friends and enemies. Only a name that passes gets the question whether to send.
TEST_F(FriendsTest, AskingForAFriendChecksTheNameFirst) {
    Friends().AddFriend(Entry(0x10, "Bo", false));
    Friends().AddFriend(Entry(0x11, "Cy", true));
    struct Case {
        const char* name;
        const char* box;
    };
    const Case cases[] = {
        {"  aRIA ", "자신은 입력할 수 없습니다."},
        // The box resolves the particle.
        {"Bo", "Bo이 이미 친구로 추가되어 있습니다."},
        {"Cy", "Cy이 이미 적대로 추가되어 있습니다."},
        {" Dee ", "Dee에게 친구 추가를 요청합니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to open its own box, so the one before is closed first.
        ClearAlert();
        CNetMsgFriend::GetInstance()->SendFriendsRequireAddUser(c.name);
        EXPECT_EQ(umbtest::AlertText(), c.box);
    }
    EXPECT_EQ(CNetMsgFriend::GetInstance()->GetRequireName(), "Dee") << "trimmed";
    ClearAlert();
    // An empty name returns without a box, so the box of the last case is closed beforehand.
    CNetMsgFriend::GetInstance()->SendFriendsRequireAddUser("");
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "an empty name says nothing";
}

// Calls the Send methods one after another and then compares the code and body of each packet with
// what the server received.
TEST_F(FriendsTest, RequestsReachTheServerByteForByte) {
    ConnectGame();
    CNetMsgFriend* net = CNetMsgFriend::GetInstance();
    // Asked with the box: only Yes sends.
    net->SendFriendsRequireAddUser("Dee");
    // The question is asked twice but only one 933 for Dee is expected below, so an answer of No
    // must send nothing.
    Press(CWndAlert::ALERT_NO);
    net->SendFriendsRequireAddUser("Dee");
    Press(CWndAlert::ALERT_YES);
    // Without the box the own name in another case is no own name.
    net->SendFriendsRequireAddUserNoAlert("ARIA");
    // An empty list is still sent, as a 934 whose only byte is the count 0.
    net->SendFriendsAddUserAll({});
    net->SendFriendsAddUserAll({"Bo"});
    net->SendFriendsAddUser("Cy", true, false);
    // Adding an enemy uses the same 934 as adding a friend; the second flag after the name tells
    // them apart.
    net->SendEnemysAddUser("Eve");
    net->SendFriendsDeleteUser("Bo", true);
    net->SendFriendsMoveUser();
    net->SendFriendsMercenary(0x21, true);
    net->SendFriendsSuggestList();
    net->SendFriendReqestuserInfo();
    net->SendFriendsEnenmyBlock(0x22, 3);
    net->SendFriendsUpdateInfo();
    // The expectations stand in the order of the calls above. A new call needs its packet at the
    // matching place in this chain.
    game.expectPacket(933, Body().str("Dee"))
        .expectPacket(933, Body().str("ARIA"))
        .expectPacket(934, {0x00})
        .expectPacket(934, Body().u8(1).str("Bo").b(false).b(false))
        .expectPacket(934, Body().u8(1).str("Cy").b(true).b(false))
        .expectPacket(934, Body().u8(1).str("Eve").b(false).b(true))
        .expectPacket(936, Body().str("Bo").b(true))
        .expectPacket(937, {})
        .expectPacket(938, Body().u64(0x21).b(true))
        .expectPacket(940, {})
        .expectPacket(941, {})
        .expectPacket(942, Body().u64(0x22).u8(3))
        .expectPacket(2902, {});
    SettleGame();
    // Runs after SettleGame(), when the packets have arrived, and wants each one except code 53 to
    // have come scrambled.
    for (const umbtest::NetPacket& packet : game.received())
        if (packet.code != 53) { EXPECT_TRUE(packet.scrambled) << packet.code; }
}

// A count read from a message must not be believed beyond the bytes that follow it. Both list
// messages get one good body and then bodies that claim more than they hold; those must change
// nothing.
TEST_F(FriendsTest, ListsOfRequestsAndSuggestionsAreBoundedByTheirBytes) {
    // 941: u16 n | n x (u64 id, u16 level, u8 class, u8 portrait, i32 power, string name, i64).
    const Bytes one = {0x01, 0x00, 0x09, 0,    0,   0,   0, 0, 0, 0, 0x05, 0x00, 0x01, 0x00, 0x02,
                       0,    0,    0,    0x02, 'G', 'u', 0, 0, 0, 0, 0,    0,    0,    0};
    Deliver(941, one);
    ASSERT_EQ(Friends().GetRequireList().size(), 1u);
    EXPECT_EQ(Friends().GetRequireList()[0].strName, "Gu");
    // 48 requests are claimed, but after the count there are only the 27 bytes of one.
    Bytes claims = one;
    claims[0] = 0x30; // 48 requests in the bytes of one
    Deliver(941, claims);
    EXPECT_EQ(Friends().GetRequireList().size(), 1u);
    EXPECT_EQ(Friends().GetRequireList()[0].strName, "Gu") << "kept as it was";
    // The count is right this time, but the last byte of the entry is missing.
    Deliver(941, Bytes(one.begin(), one.end() - 1));
    EXPECT_EQ(Friends().GetRequireList().size(), 1u);

    // 940: i32 n | n x (u64 id, string name, u8 class, u8 portrait, u16 level, i32 power).
    static std::vector<CFriends::FriendsSuggestInfo> heard;
    // The hook below is a lambda without captures, so what it writes to has to be static.
    static int calls = 0;
    // Statics outlive the test, so they are reset in case it runs more than once in a process.
    heard.clear();
    calls = 0;
    // Kept so that the hook can be put back after the last delivery; otherwise later suggestion
    // lists would still end up here.
    const CNetMsgFriend::SuggestListHook previous = CNetMsgFriend::GetSuggestListHook();
    CNetMsgFriend::SetSuggestListHook([](const std::vector<CFriends::FriendsSuggestInfo>& list) {
        heard = list;
        ++calls;
    });
    const Bytes suggestion = {0x01, 0,   0,   0,    0x0A, 0,    0,    0,    0, 0, 0, 0,
                              0x02, 'H', 'a', 0x03, 0x00, 0x28, 0x00, 0x07, 0, 0, 0};
    Deliver(940, suggestion);
    Bytes tooMany = suggestion;
    // Claims 0x7F = 127 suggestions in the bytes of one. The body after it has no entries at all
    // and a count of -1, since the count is signed.
    tooMany[0] = 0x7F;
    Deliver(940, tooMany);
    Deliver(940, {0xFF, 0xFF, 0xFF, 0xFF});
    CNetMsgFriend::SetSuggestListHook(previous);
    // The hook hears only the good list. A rejected one is not passed on, not even as an empty
    // list.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].strName, "Ha");
    EXPECT_EQ(heard[0].nLevel, 40);
    // The message has no field for this, so a new suggestion has to start as not yet requested.
    EXPECT_FALSE(heard[0].bRequested);
}

} // namespace
