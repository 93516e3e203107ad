// The guild's messages: every code bound to the guild, the requests as the game server receives them
// (plain and encrypting frames), and the answers read from hand-written bodies into the guild record,
// the manager, the message boxes and the notices, with bodies cut short or claiming too much dropped.
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "edition/TargetSDKCorvatine.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "guild/PropGuild.h"
#include "maps/GameNoticeMng.h"
#include "net/NetMsgHandler.h"
#include "net/net_road_fixture.h"
#include "platform/core/log.h"
#include "shell/SystemNotice.h"
#include "support/FeatureTableWriter.h"
#include "support/NoticeHook.h"
#include "support/RecordingSdk.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using namespace nettest;

namespace {

// The active player's id. A member row or leave message with this id is about the player, any
// other id about someone else in the guild.
constexpr uint64_t kSelf = 0x5E1F;
// The player's guild in these tests. Its neighbour 0x78 is used below as another guild, to show
// that a message for it changes nothing.
constexpr uint64_t kGuild = 0x77;

// Kept in a function-local static because the hook is a plain function without captures and so has
// nowhere else to put its text. It outlives each test, so SetUp empties it.
std::vector<std::string>& Notices() {
    static std::vector<std::string> notices;
    return notices;
}

// Takes the full parameter list the hook calls with, but keeps the text alone; colours and timing
// are not checked here.
void RecordNotice(const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float, bool) {
    Notices().push_back(text);
}

// A member record: u64 id | name | u16 level | u8 class | bool online | u8 rank | u16 zone | u32 total |
// u32 now | bool leader mark | u32 period | bool | u8 sex | u8 tier group | u8 tier level | u32 minutes |
// i32 attack power.
void PutMember(Body& body, uint64_t id, const std::string& name, int rank) {
    // The write order is the wire order, so a field added or moved here shifts all that follow.
    // Each member starts offline at level 30, which lets later messages show a change.
    body.u64(id).str(name).u16(30).u8(2).b(false).u8(static_cast<unsigned>(rank)).u16(4).u32(100).u32(7);
    // The leader mark follows from the rank: rank 9 sets it, 1 or 8 leaves it false, so the two
    // never disagree in a built body.
    body.b(rank == 9).u32(3).b(false).u8(1).u8(2).u8(3).u32(60).i32(1500);
}

// The guild block of guild kGuild "Owls" at level 2 with the members given (id, name, rank).
Bytes GuildBlock(const std::vector<std::tuple<uint64_t, std::string, int>>& members) {
    Body body;
    // Guild id, name and level 2 are the values the tests look at. Most other fields are zero or
    // empty but must still be written, since the reader takes the body strictly in order.
    body.u64(kGuild).str("Owls").str("").u16(2).u32(0).u16(3).u32(0).str("");
    body.u16(0).u16(0).u16(0).u16(0).u32(0).u32(0).u8(0).u32(0).u32(0).u32(0);
    body.u64(0).u64(0).str("").b(false).i64(0).u8(0).u16(0).str("band").b(false).b(false);
    body.u32(0).i64(0).u32(0).b(false).u16(0).b(false).u16(0).u8(0).b(false).u8(0);
    // The count comes from the list itself, so a block built here always claims as many members as
    // it holds. Bodies with a wrong count are written by hand in the tests.
    body.u16(static_cast<unsigned>(members.size()));
    for (const auto& [id, name, rank] : members) PutMember(body, id, name, rank);
    return body;
}

// Ties the guild singletons to one test: SetUp starts them empty with an active player and a
// notice recorder, TearDown undoes that. Tests feed bodies straight to the handlers through
// Handle, or call ConnectGame first when the frames themselves matter.
class GuildMessages : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        // The manager is a singleton, so a guild joined by an earlier test would still be there
        // without this.
        CGuildManager::GetInstance()->Clear();
        m_self.SetUserId(kSelf);
        m_self.SetName("Ann");
        // Handlers are mostly called with a null object, so the player whose guild data a join
        // fills is found as the active object. It must be set before any Join.
        m_self.ApplyActiveObj();
        Notices().clear();
        m_notices.emplace(&RecordNotice);
    }
    void TearDown() override {
        // The hook goes first, so nothing told during the rest of the teardown is recorded.
        m_notices.reset();
        // m_self is a member of the fixture and is destroyed with it; the global active object
        // must let go of it before that.
        CObj2D::ClearActiveObj();
        CGuildManager::GetInstance()->Clear();
        NetRoadTest::TearDown();
    }
    // Joins the guild as its join message (1078) does.
    void Join(const std::vector<std::tuple<uint64_t, std::string, int>>& members) {
        Handle(&CNetMsgGuild::OnGuildJoin, GuildBlock(members));
        // Drops any box the join may have raised, so that BoxText and BoxCount tell of later
        // messages alone.
        ClearAlert();
        // A failed ASSERT in a helper returns from the helper, not from the calling test, so a
        // test goes on after a failed join with the failure recorded.
        ASSERT_TRUE(CGuildManager::GetInstance()->IsHaveGuild());
    }
    // Runs one handler directly on a body, without connection, frame or code lookup. The object
    // defaults to null, as most of these handlers need none.
    void Handle(void (CNetMsgGuild::*handler)(CAr&, CObj2D*), const Bytes& body, CObj2D* obj = nullptr) {
        // The archive takes a pointer to writable bytes, so it gets a copy of the const body. The
        // copy is declared first and therefore outlives the archive that reads it.
        std::vector<uint8_t> copy(body);
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        (CNetMsgGuild::GetInstance()->*handler)(ar, obj);
    }
    // Gives an empty string both for no box and for a box without text; where the difference
    // matters, a test checks the box pointer or BoxCount.
    static std::string BoxText() { return CWndAlert::GetInstance() ? CWndAlert::GetInstance()->GetText() : ""; }
    static unsigned BoxCount() { return CWndAlert::GetInstance() ? CWndAlert::GetInstance()->GetMessageCount() : 0; }
    // Keeps the manager's order, so a comparison checks the order of the members as well as who is
    // there.
    static std::vector<std::string> MemberNames() {
        std::vector<std::string> names;
        for (const CGuildMember* m : CGuildManager::GetInstance()->GetMembers()) names.push_back(m->m_strName);
        return names;
    }

    CUser2D m_self;
    // Optional so that the hook can be set in SetUp and released in TearDown, rather than live as
    // long as the fixture object.
    std::optional<umbtest::ScopedNoticeHook> m_notices;
};

TEST_F(GuildMessages, EveryCodeOfTheTableIsBoundToTheGuild) {
    const std::vector<unsigned> codes = CNetMsgGuild::GetCodes();
    ASSERT_EQ(codes.size(), 66u);
    // With 66 entries and 66 distinct values no code is listed twice; the size check alone would
    // miss a repeated code that hides a forgotten one.
    EXPECT_EQ(std::set<unsigned>(codes.begin(), codes.end()).size(), 66u) << "no code twice";
    EXPECT_EQ(codes.front(), 1072u);
    EXPECT_EQ(codes.back(), 2121u);
    for (unsigned code : codes)
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgGuild::GetInstance()) << code << " goes elsewhere";
}

TEST_F(GuildMessages, RequestsReachTheServerInTheirFrames) {
    ConnectGame();
    // Requests that carry text go plain, without the checksum slot.
    game.setClientPlainCodes({1072, 1103, 1084, 1100, 1062, 1092, 2106, 2108});
    CNetMsgGuild* net = CNetMsgGuild::GetInstance();
    // The cost is the bound for the two tries below: 499 gold is refused with a box, 500 is
    // exactly enough. Only one 1072 is expected, so a packet from the refused try would show.
    CGuildManager::GetInstance()->SetGuildCreateCost(500);
    CWallet::GetInstance()->SetGold(499);
    net->SendGuildCreate("AB", 7, true);
    EXPECT_EQ(BoxText(), "골드가 부족합니다.") << "one gold short sends nothing";
    ClearAlert();
    CWallet::GetInstance()->SetGold(500);
    net->SendGuildCreate("AB", 7, true);
    // The arguments differ in width on the wire: 11 goes as two bytes, 0B 00, and 5 as one, 05.
    net->SendGuildList(11, 5);
    net->SendGuildCheckName("Owls");
    // Eight different bytes, so an id cut to 32 bits or written in the wrong byte order cannot
    // match.
    net->SendGuildRequireJoin(0x0102030405060708ull);
    net->SendGuildCancelWaiter(3, 4);
    net->SendGuildChangeAuth(9, true);
    net->SendGuildInvite("Bo");
    // The two flags differ, false then true, so swapping them would fail the comparison.
    net->SendGuildInviteAccept(kGuild, kSelf, false, true);
    // The count is sent as one byte: 0x105 is 261, and 261 - 256 leaves the 0x05 expected below.
    net->SendGuildDonate(true, 0x105);
    net->SendGuildWar(8, false);
    net->SendGuildMissionAccept(0x1234);
    net->SendGuildDungeonCreate(40, true);
    net->SendGuildHistory(2, 3);
    // The list goes as a one-byte count followed by its values, so {1, 2} becomes 2, 1, 2 after
    // the u32 9.
    net->SendGuildAddContribution(9, {1, 2});
    net->SendGuildBandCreate("key");
    net->SendGuildLeave();
    // Written as raw bytes rather than with Body, which pins the layout itself: a length byte 2,
    // the two letters, 7 as a little-endian u16, then the flag.
    game.expectPacket(1072, {0x02, 'A', 'B', 0x07, 0x00, 0x01})
        .expectPacket(1088, {0x0B, 0x00, 0x05})
        .expectPacket(1103, Body().str("Owls"))
        .expectPacket(1074, Body().u64(0x0102030405060708ull))
        .expectPacket(1065, Body().u64(3).u64(4))
        .expectPacket(1093, Body().u64(9).b(true))
        .expectPacket(1100, Body().str("Bo"))
        .expectPacket(1102, Body().u64(kGuild).u64(kSelf).b(false).b(true))
        .expectPacket(1085, Body().b(true).u8(0x05))
        .expectPacket(2105, Body().u64(8).b(false))
        .expectPacket(2112, Body().u16(0x1234))
        .expectPacket(2117, Body().u32(40).b(true))
        .expectPacket(2098, Body().i32(2).u8(3))
        .expectPacket(2069, Body().u32(9).u8(2).u32(1).u32(2))
        .expectPacket(2108, Body().str("key"))
        .expectPacket(1090, {});
    // Waits until the expected packets are through; on failure the server's first error is
    // printed, which usually names the mismatch.
    ASSERT_TRUE(Settle(game)) << (game.errors().empty() ? "" : game.errors().front());
    const std::vector<umbtest::NetPacket> got = game.received();
    for (const umbtest::NetPacket& packet : got) {
        // Code 53 is not one of the requests sent above, so the rule on frames is not applied to
        // it.
        if (packet.code == 53) continue;
        // Of the eight codes set as plain, these four are sent here. Every other request must
        // arrive scrambled.
        const bool plain = packet.code == 1072 || packet.code == 1103 || packet.code == 1100 || packet.code == 2108;
        EXPECT_EQ(packet.scrambled, !plain) << packet.code;
    }
}

TEST_F(GuildMessages, TheJoinFillsTheRecordAndAMemberLeavingIsTold) {
    // Ranks as these tests use them: 9 is the leader, 8 a sub-leader, 1 an ordinary member. The
    // player is ordinary here, so leaving does not disband the guild.
    Join({{1, "Ann0", 9}, {kSelf, "Ann", 1}, {2, "Bo", 8}});
    EXPECT_EQ(m_self.GetGuildId(), kGuild);
    EXPECT_EQ(m_self.GetUserGuildName(), "Owls");
    EXPECT_EQ(MemberNames(), (std::vector<std::string>{"Ann0", "Ann", "Bo"}));
    // Bo leaves: a notice, and the sub-leaders lose him.
    Handle(&CNetMsgGuild::OnGuildLeave, Body().u64(kGuild).u64(2).b(false));
    EXPECT_EQ(Notices(), std::vector<std::string>{"Bo 님이 길드에서 탈퇴했습니다."});
    EXPECT_EQ(MemberNames(), (std::vector<std::string>{"Ann0", "Ann"}));
    // Bo was the one member of rank 8, so the sub-leader view must be empty once he is gone from
    // the member list.
    EXPECT_TRUE(CGuild::GetInstance()->GetSubLeaders().empty());
    // A member not in the record, or of another guild: nothing is told or removed.
    Handle(&CNetMsgGuild::OnGuildLeave, Body().u64(kGuild).u64(99).b(true));
    // Member 1 does exist in the record, so what stops this message is the guild id 0x78 and not
    // an unknown member.
    Handle(&CNetMsgGuild::OnGuildLeave, Body().u64(0x78).u64(1).b(true));
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_EQ(MemberNames().size(), 2u);
    // Cut short: dropped where it stands.
    Handle(&CNetMsgGuild::OnGuildLeave, Body().u64(kGuild).u64(1));
    // The body names the right guild and a real member and lacks just the closing flag, so Ann0
    // staying shows that nothing is removed before the whole body is read.
    EXPECT_EQ(MemberNames().size(), 2u);
    // The player leaves: one box, the guild and its band key gone, the player's guild data with them.
    Handle(&CNetMsgGuild::OnGuildLeave, Body().u64(kGuild).u64(kSelf).b(false));
    EXPECT_EQ(BoxText(), "길드에서 탈퇴했습니다.");
    // One box, against two when the leader leaves: the flag at the end of the message is what adds
    // the text on disbanding.
    EXPECT_EQ(BoxCount(), 1u);
    EXPECT_FALSE(CGuildManager::GetInstance()->IsHaveGuild());
    EXPECT_EQ(CGuild::GetInstance()->m_strBandKey, "");
    EXPECT_EQ(m_self.GetGuildId(), 0u);
    EXPECT_EQ(m_self.GetUserGuildName(), "");
}

TEST_F(GuildMessages, TheLeaderLeavingIsToldTheGuildIsDisbanded) {
    Join({{kSelf, "Ann", 9}, {2, "Bo", 1}});
    Handle(&CNetMsgGuild::OnGuildLeave, Body().u64(kGuild).u64(kSelf).b(true));
    EXPECT_EQ(BoxCount(), 2u);
    // The text read is that of the second message, so the order is leaving first, disbanding after
    // it.
    EXPECT_EQ(BoxText(), "길드가 해산되었습니다.");
    EXPECT_EQ(CGuild::GetInstance()->GetLeader(), nullptr);
}

TEST_F(GuildMessages, MemberStateRankLevelAndWarFollowTheirMessages) {
    Join({{kSelf, "Ann", 9}, {2, "Bo", 1}, {3, "Cy", 8}});
    CGuildManager* manager = CGuildManager::GetInstance();
    Handle(&CNetMsgGuild::OnGuildMemberInOut, Body().u64(2).b(true));
    EXPECT_TRUE(manager->GetMember(2)->m_bOnline);
    // The join body gave 60 minutes and offline; coming online must reset the minutes as well as
    // set the flag.
    EXPECT_EQ(manager->GetMember(2)->m_nOfflineMinutes, 0u);
    Handle(&CNetMsgGuild::OnGuildMemberLevelUp, Body().u64(2).u16(41));
    EXPECT_EQ(manager->GetMember(2)->m_nLevel, 41);
    Handle(&CNetMsgGuild::OnGuildMemberZone, Body().u64(2).u32(7));
    EXPECT_EQ(manager->GetMember(2)->m_nZone, 7);
    // Bo made leader: the leader view moves, Cy stays the one sub-leader.
    Handle(&CNetMsgGuild::OnGuildMemberAuth, Body().i64(kGuild).u64(2).u8(9));
    EXPECT_TRUE(manager->IsLeader(2));
    // Rank 1 would take Cy out of the sub-leaders if the guild id were not compared first.
    Handle(&CNetMsgGuild::OnGuildMemberAuth, Body().i64(0x78).u64(3).u8(1));
    EXPECT_TRUE(manager->IsSubLeader(3)) << "another guild's rank message changes nothing";
    // Member 99 is not in the record, yet the guild's total is taken. The four numbers differ, so
    // 777 also shows which of them is the total.
    Handle(&CNetMsgGuild::OnGuildAddContribution, Body().u64(99).u32(1).u32(2).u32(777).u32(3));
    EXPECT_EQ(CGuild::GetInstance()->m_nContribution, 777u);
    // Level up of the player's guild, then of another.
    Handle(&CNetMsgGuild::OnGuildLevelUp, Body().u64(kGuild).i16(3).u32(900));
    // The guild block started at level 2, so 3 can only come from this message.
    EXPECT_EQ(CGuild::GetInstance()->m_nLevel, 3);
    EXPECT_EQ(Notices(), std::vector<std::string>{"길드레벨이 상승하였습니다."});
    Handle(&CNetMsgGuild::OnGuildLevelUp, Body().u64(0x78).i16(9).u32(1));
    EXPECT_EQ(CGuild::GetInstance()->m_nLevel, 3);
    EXPECT_EQ(Notices().size(), 1u);
    // War: declared, then ended (the box names the enemy the war was with).
    Handle(&CNetMsgGuild::OnGuildWar, Body().u64(kGuild).u64(0x90).u64(kGuild).str("Hawks").i64(3600).b(false));
    EXPECT_TRUE(CGuild::GetInstance()->IsWarGuild(0x90));
    EXPECT_NE(BoxText().find("Hawks 길드와 전쟁이 시작되었습니다."), std::string::npos) << BoxText();
    // The remaining time is counted against a running clock, so a second may pass between the
    // message and this check.
    EXPECT_NEAR(CGuild::GetInstance()->GetWarRemainTime(), 3600, 1);
    ClearAlert();
    // The end of the war carries no enemy id and an empty name. Hawks in the text must come from
    // the stored war, so the name has to be read before that war is cleared.
    Handle(&CNetMsgGuild::OnGuildWar, Body().u64(kGuild).u64(0).u64(0).str("").i64(0).b(true));
    EXPECT_EQ(BoxText(), "Hawks 길드와 전쟁이 종료되었습니다. 삼일동안은 더 이상 전쟁이 발생하지 않습니다.");
    EXPECT_FALSE(CGuild::GetInstance()->IsWarGuild(0x90));
    ClearAlert();
    Handle(&CNetMsgGuild::OnGuildWar, Body().u64(0x78).u64(0x91).u64(0).str("Owl").i64(5).b(false));
    // Checks the pointer and not the text, since BoxText is empty for a missing box too. The
    // ClearAlert before it is what makes a null pointer meaningful.
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "another guild's war shows nothing";
    // The manager block arrives as 2093.
    Handle(&CNetMsgGuild::OnGuildReward,
           Body().u32(0).u32(2).u32(0).u32(3).u32(1).u64(0).str("").b(true).b(false).u32(9).u32(4).i32(0).b(false));
    // The 3 occurs once in the body, so reading one field too early or too late would give another
    // count.
    EXPECT_EQ(manager->GetUseDonateItemCnt(), 3);
    EXPECT_FALSE(manager->IsCheckAttend());
}

TEST_F(GuildMessages, ListsAreSortedByRankAndHostileCountsRefused) {
    // Writes the part of an entry up to its last i64; the free-join flag that closes an entry in
    // this list is added by the loop below.
    auto entry = [](Body& body, uint64_t id, int rank) {
        body.u64(id).str("G").i16(1).str("L").i16(3).u32(0).i16(static_cast<int16_t>(rank)).u8(0).u16(2);
        body.u64(0).str("").b(false).i64(0);
    };
    Body list;
    // 40 is the total of guilds, 4 the number of entries in this message; the two are independent.
    list.i16(40).i16(4);
    for (const auto& [id, rank] : {std::pair{1, 3}, {2, 1}, {3, 2}, {4, 1}}) {
        entry(list, static_cast<uint64_t>(id), rank);
        // The flag is true for guild 2 alone, which arrives second and sorts first, so the check
        // on element 0 shows that it moves with its entry.
        list.b(id == 2);
    }
    Handle(&CNetMsgGuild::OnGuildList, list);
    std::vector<uint64_t> order;
    for (const GuildInfoElem& e : CNetMsgGuild::GetInstance()->GetLastList()) order.push_back(e.idGuild);
    // Guilds 2 and 4 both have rank 1 and arrive in that order, so 2 must stay ahead of 4; an
    // unstable sort could swap them.
    EXPECT_EQ(order, (std::vector<uint64_t>{2, 4, 3, 1})) << "equal ranks keep their wire order";
    EXPECT_TRUE(CNetMsgGuild::GetInstance()->GetLastList()[0].bFreeJoin);
    EXPECT_EQ(CGuildManager::GetInstance()->m_nListTotal, 40);
    // A search of no guilds; then a list claiming more guilds than its bytes hold.
    Handle(&CNetMsgGuild::OnGuildListSearch, Body().i16(0));
    EXPECT_EQ(CGuildManager::GetInstance()->m_nListTotal, 0);
    EXPECT_TRUE(CNetMsgGuild::GetInstance()->GetLastList().empty());
    Body hostile;
    // Claims 30000 entries with the bytes of about one. The list is already empty from the search,
    // so staying empty means that nothing of this body was added.
    hostile.i16(1).i16(30000);
    entry(hostile, 5, 1);
    Handle(&CNetMsgGuild::OnGuildList, hostile);
    EXPECT_TRUE(CNetMsgGuild::GetInstance()->GetLastList().empty());
}

TEST_F(GuildMessages, HistoryEntriesReadAndTheirDatesAndDonationsShow) {
    // The third value is the entry count, 2. Each entry is a byte, a name, two i32 and a text; the
    // numbers have the form that the donation and date helpers below take apart.
    Handle(&CNetMsgGuild::OnGuildHistory,
           Body().i32(3).u8(0).u8(2).u8(2).str("Bo").i32(1005).i32(1225).str("").u8(2).str("Cy").i32(2003).i32(101).str(
               ""));
    const std::vector<CGuildHistory>& history = CNetMsgGuild::GetInstance()->GetLastHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].strName, "Cy");
    const struct {
        int value;
        bool gold;
        // The thousands tell the kind and the rest the steps: 1005 is gold with 5 steps, 2003 is
        // not gold with 3, and 1000 is gold with 0.
        int steps;
    } donations[] = {{1005, true, 5}, {2003, false, 3}, {1000, true, 0}};
    for (const auto& d : donations) {
        EXPECT_EQ(GuildHistoryDonation(d.value).bGold, d.gold) << d.value;
        EXPECT_EQ(GuildHistoryDonation(d.value).nSteps, d.steps) << d.value;
    }
    // A date is month times 100 plus day: 1225 gives 12 and 25, 101 gives 1 and 1, shown without
    // leading zeros.
    EXPECT_EQ(GuildHistoryDate(1225), "( 12월 25일 )");
    EXPECT_EQ(GuildHistoryDate(101), "( 1월 1일 )");
    // An entry count beyond the bytes left keeps the last page.
    Handle(&CNetMsgGuild::OnGuildHistory, Body().i32(3).u8(0).u8(250).u8(2));
    // Unlike a guild list, which ends up empty here, a history page that cannot be read leaves the
    // two entries from before.
    EXPECT_EQ(CNetMsgGuild::GetInstance()->GetLastHistory().size(), 2u);
}

} // namespace

TEST_F(GuildMessages, TheMissionBadgesFollowTheGuildAndItsMissions) {
    umbtest::GuildFile file = umbtest::SampleGuildFile(2); // missions 1 and 2
    // Two missions fill the guild's share, so the mission badge stays lit after the first accept
    // and goes out with the second.
    file.missionMax = 2;
    m_dir.write("configure/propguild.dat", umbtest::BuildGuildFile(file));
    CPropGuild::GetInstance()->SetFileName("configure/propguild.dat");
    ASSERT_TRUE(CPropGuild::GetInstance()->Load());
    // A destructor does the cleanup so that it also runs when an ASSERT below returns early.
    // Otherwise the sample guild file and the badge states would stay in their singletons for
    // later tests.
    const struct Cleanup {
        ~Cleanup() {
            CGameNoticeMng::DestroyInstance();
            CPropGuild::DestroyInstance();
        }
    } cleanup;
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    // Reads both badges together: 24 is the mission badge, 25 the reward badge, in the order of
    // the expected columns below.
    auto states = [notices] { return std::pair{notices->GetGameNoticeType(24), notices->GetGameNoticeType(25)}; };
    EXPECT_EQ(states(), std::pair(GAME_NOTICE_OFF, GAME_NOTICE_OFF)) << "no guild";

    auto join = [this] { Join({{kSelf, "Ann", 9}}); };
    auto accept = [this](int id) { Handle(&CNetMsgGuild::OnGuildMissionAccept, Body().u16(id)); };
    // State 2 is the one used below to make a reward wait; the 5 is a filler that these checks do
    // not depend on.
    auto change = [this](int id, int state) {
        Handle(&CNetMsgGuild::OnGuildMissionChange, Body().u16(id).u16(5).u8(state));
    };
    // One running story, not separate cases: each step starts from what the one before left, so
    // rows cannot be moved or dropped alone.
    const struct {
        const char* what;
        std::function<void()> step;
        // CHECKED and OFF are both unlit but not the same. The mission badge becomes CHECKED when
        // the missions fill up during play, and OFF when Init works it out anew; leaving the guild
        // turns both badges to CHECKED.
        eGameNoticeState mission, reward;
    } steps[] = {
        {"joined", join, GAME_NOTICE_ON, GAME_NOTICE_OFF},
        {"one of two missions accepted", [&] { accept(1); }, GAME_NOTICE_ON, GAME_NOTICE_OFF},
        {"its reward waits", [&] { change(1, 2); }, GAME_NOTICE_ON, GAME_NOTICE_ON},
        {"the second fills the missions", [&] { accept(2); }, GAME_NOTICE_CHECKED, GAME_NOTICE_ON},
        {"the reward taken", [this] { Handle(&CNetMsgGuild::OnGuildMissionReward, Body().u16(1)); },
         GAME_NOTICE_CHECKED, GAME_NOTICE_OFF},
        {"a character load with the missions full", [notices] { notices->Init(); }, GAME_NOTICE_OFF, GAME_NOTICE_OFF},
        {"the missions reset", [this] { Handle(&CNetMsgGuild::OnGuildMissionReset, Body()); }, GAME_NOTICE_ON,
         GAME_NOTICE_OFF},
        {"a new reward waits", [&] { accept(1), change(1, 2); }, GAME_NOTICE_ON, GAME_NOTICE_ON},
        {"the player leaves", [this] { Handle(&CNetMsgGuild::OnGuildLeave, Body().u64(kGuild).u64(kSelf).b(false)); },
         GAME_NOTICE_CHECKED, GAME_NOTICE_CHECKED},
        {"a character load outside a guild", [notices] { notices->Init(); }, GAME_NOTICE_OFF, GAME_NOTICE_OFF},
    };
    for (const auto& s : steps) {
        // Adds the step's name to a failure, as all rows share the same EXPECT.
        SCOPED_TRACE(s.what);
        s.step();
        EXPECT_EQ(states(), std::pair(s.mission, s.reward));
    }

    // Without the active player neither badge lights, whatever the guild holds.
    join();
    // One of two missions accepted and its reward waiting: both badges now have a reason to be
    // lit.
    accept(1), change(1, 2);
    // Makes sure that the reward badge would light with the player present, so the false results
    // below can only come from the missing active object.
    ASSERT_TRUE(notices->CheckGameNotice(25, false));
    CObj2D::ClearActiveObj();
    EXPECT_FALSE(notices->CheckGameNotice(24, false));
    EXPECT_FALSE(notices->CheckGameNotice(25, false));
}

namespace {

// The Band's creation keeps its key and asks the publisher's SDK for the Band's list with it; the
// Corvatine edition's answer only drops the guild's Band texts while the guild has no key.
TEST_F(GuildMessages, TheBandsKeyIsKeptAndItsListAskedOfThePublisher) {
    Join({{kSelf, "Ann", 9}});
    {
        // The block ends the recording SDK's life before the Corvatine object is created and used.
        umbtest::ScopedRecordingSdk sdk;
        Handle(&CNetMsgGuild::OnGuildBandCreate, Body().str("K-77"));
        EXPECT_EQ(CGuild::GetInstance()->m_strBandKey, "K-77");
        EXPECT_EQ(BoxText(), "길드 밴드 생성되었습니다.");
        EXPECT_EQ(sdk.get()->calls, std::vector<std::string>{"band list K-77"});
        ClearAlert();
        // The length claims five bytes while at most two follow it. The old key must stay and no
        // second request may go out.
        Handle(&CNetMsgGuild::OnGuildBandCreate, Bytes{0x05, 0x00, 'K'}); // a key cut short
        EXPECT_EQ(CGuild::GetInstance()->m_strBandKey, "K-77");
        EXPECT_EQ(sdk.get()->calls.size(), 1u);
    }
    auto* corvatine = static_cast<CTargetSDK_Corvatine*>(CTargetSDK_Corvatine::CreateObject());
    ASSERT_NE(corvatine, nullptr);
    CGuildManager* manager = CGuildManager::GetInstance();
    // Filled by hand, so that a list kept and a list dropped can be told apart after each call.
    manager->m_vecBand = {"Owls' band"};
    corvatine->SendBandList("K-77");
    EXPECT_EQ(manager->m_vecBand.size(), 1u) << "a guild with a key keeps its list";
    // With the key gone the same call now empties the list, which shows that the guild's own key
    // decides it.
    CGuild::GetInstance()->m_strBandKey.clear();
    corvatine->SendBandList("");
    EXPECT_TRUE(manager->m_vecBand.empty());
    // The object was obtained from CreateObject, so this test has to release it itself.
    corvatine->release();
}

// The Band key goes on to the publisher's SDK: one it could not take (a control byte, more than
// kMaxBandKeyBytes, bytes that are not UTF-8) is refused with one log line, sent by the game server
// over the real connection; the longest key it takes still goes through.
TEST_F(GuildMessages, ABandKeyTheSdkCannotTakeIsRefusedWithOneLogLine) {
    ConnectGame();
    // Puts the game handler on the receiving path. Elsewhere Handle calls a handler directly; here
    // the packet has to come in from the connection and be dispatched by its code.
    AddNetMsgHandler(CNetGameBase::GetInstance());
    Join({{kSelf, "Ann", 9}});
    umbtest::ScopedRecordingSdk sdk;
    struct Case {
        const char* label;
        std::string key;
        bool taken;
    };
    // The limit is tried from both sides, one byte over and exactly at it. It counts bytes, not
    // characters: each Hangul syllable takes three in UTF-8. \xC3 opens a two-byte sequence whose
    // second byte is absent.
    const Case cases[] = {
        {"a control byte", std::string("K-\x01-77"), false},
        {"a line feed", std::string("K-77\n"), false},
        {"DEL", std::string("K-\x7F"), false},
        {"over-long", std::string(CNetMsgGuild::kMaxBandKeyBytes + 1, 'k'), false},
        {"not UTF-8", std::string("K-\xC3"), false},
        {"the longest taken", std::string(CNetMsgGuild::kMaxBandKeyBytes, 'k'), true},
        {"Hangul", std::string("밴드-77"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A known earlier value, so a refused key can be seen to leave the stored one alone rather
        // than empty it.
        CGuild::GetInstance()->m_strBandKey = "before";
        sdk.get()->calls.clear();
        ClearAlert();
        // The log is shared and keeps growing; remembering its length first limits the count to
        // lines written in this case.
        const size_t logged = plat::core::Log::written();
        const auto sdkLines = [&] {
            size_t lines = 0;
            // rfind with position 0 can match only at the start of the text, so a line that merely
            // contains the prefix further on is not counted.
            for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
                if (entry.text.rfind("sdk:", 0) == 0) ++lines;
            return lines;
        };
        // 2108 serves both ways: the client's request to create a Band and, as here, the server's
        // message with its key.
        game.sendPacket(2108, Body().str(c.key));
        // The packet arrives some time later, so the wait ends on either outcome, a log line or an
        // SDK call. Waiting for just the expected one would turn a wrong outcome into a timeout.
        ASSERT_TRUE(Until([&] { return sdkLines() > 0 || !sdk.get()->calls.empty(); }));
        if (c.taken) {
            EXPECT_EQ(CGuild::GetInstance()->m_strBandKey, c.key);
            EXPECT_EQ(sdk.get()->calls, std::vector<std::string>{"band list " + c.key});
            // A key that is taken must not be logged as well; the two outcomes exclude each other.
            EXPECT_EQ(sdkLines(), 0u);
        } else {
            EXPECT_EQ(CGuild::GetInstance()->m_strBandKey, "before");
            EXPECT_TRUE(sdk.get()->calls.empty());
            EXPECT_EQ(BoxText(), "") << "nothing is shown for a refused key";
            EXPECT_EQ(sdkLines(), 1u);
        }
    }
    // The last case was taken and left its key in the guild singleton, so it is removed before the
    // test ends.
    CGuild::GetInstance()->m_strBandKey.clear();
}

} // namespace
