// The guild territory war: its status and the enter permission behind the field alarm's button, the
// apply and entry checks with their messages, the war's messages on bodies written here by hand from
// their layout, its chat lines in their side colours, the guild-hall messages, and the requests as the
// game server receives them (2979 unscrambled).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "features/PropAgitWar.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "menus/WndAlramField.h"
#include "pvp/AgitWarManager.h"
#include "pvp/NetMsgAgitWar.h"
#include "pvp/pvp_fixture.h"
#include "social/ChatManager.h"
#include "support/FeatureTableWriter.h"
#include "support/NoticeHook.h"
#include "ui/WndAlert.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

class TerritoryWar : public pvptest::PvPMessageTest {
protected:
    void SetUp() override {
        PvPMessageTest::SetUp();
        m_self.SetLevel(25);
        m_self.SetGuildGrade(1);
        // Two territories: zone 501 for levels 20-30, zone 502 for 40-49; apply from guild level 3 with
        // 100 siege points.
        AgitWarFile file = SampleAgitWarFile(2);
        file.agits[0].zoneId = 501;
        file.agits[0].minLevel = 20;
        file.agits[0].maxLevel = 30;
        file.agits[1].zoneId = 502;
        file.agits[1].minLevel = 40;
        file.agits[1].maxLevel = 49;
        file.minGuildLevel = 3;
        file.minSiegePoint = 100;
        m_dir.write("configure/propagitwar.dat", BuildAgitWarFile(file));
        CPropAgitWar::GetInstance()->SetFileName("configure/propagitwar.dat");
        ASSERT_TRUE(CPropAgitWar::GetInstance()->Load());
    }
    void TearDown() override {
        if (m_pAlarms) m_pAlarms->removeFromParentAndCleanup(true);
        CWndAlramField::ClearInstance();
        CAgitWarManager::DestroyInstance();
        PvPMessageTest::TearDown();
    }
    // The player's guild kGuild at `level` with `points` siege points; the player a member of `rank`.
    void JoinGuild(int rank, int level = 3, unsigned points = 100) {
        CGuild* guild = CGuild::GetInstance();
        guild->ClearGuild();
        guild->m_nGuildId = kGuild;
        guild->m_nLevel = level;
        guild->m_nSeal = points;
        auto self = std::make_unique<CGuildMember>();
        self->m_idUser = kSelf;
        self->m_strName = "Ann";
        self->m_nAuthority = rank;
        CGuildManager::GetInstance()->CreateGuild(guild, std::move(self));
        m_self.SetGuildId(kGuild);
    }
    void MakeAlarms() {
        m_pAlarms = CWndAlramField::create();
        ASSERT_NE(m_pAlarms, nullptr);
    }
    static CAgitWarManager* War() { return CAgitWarManager::GetInstance(); }
    static std::vector<CHAT_ITEM> Lines() { return PvPMessageTest::Lines(CHAT_TERRITORY); }

    CWndAlramField* m_pAlarms = nullptr;
};

// 2970: u16 n | n x u64.
Bytes GuildList(const std::vector<uint64_t>& ids, size_t claimed) {
    Body body;
    body.u16(static_cast<unsigned>(claimed));
    for (uint64_t id : ids) body.u64(id);
    return body;
}

} // namespace

TEST_F(TerritoryWar, TheButtonFollowsTheStatusAndTheAdmittedGuilds) {
    JoinGuild(1);
    MakeAlarms();
    // The login block: status 3, one holding guild; the byte after it belongs to the next block.
    Bytes block = Body().u8(3).u8(1).i32(7).u64(0x99).i32(8).str("Hold").u8(0xAB);
    BodyReader in(block);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kTerritoryWar, in.ar));
    EXPECT_EQ(in.ar.GetByte(), 0xAB);
    ASSERT_EQ(War()->GetAgitWinGuilds().size(), 1u);
    EXPECT_EQ(War()->GetAgitWinGuilds()[0].strName, "Hold");
    EXPECT_FALSE(m_pAlarms->IsAgitWarBtnVisible()) << "the war runs, the guild is not admitted yet";

    // Listed third: admitted, and nothing after the guild's id is read.
    Deliver(2970, GuildList({1, 2, kGuild, 4}, 4));
    EXPECT_TRUE(War()->IsPossibleEnterAgitWarFlag());
    EXPECT_TRUE(m_pAlarms->IsAgitWarBtnVisible());

    struct Case {
        const char* name;
        int status;
        bool permission, button;
    };
    // Each status report: every status but 3 takes the permission away and hides the button.
    for (const Case& c : {Case{"finished", 4, false, false}, Case{"start again", 3, false, false},
                          Case{"an unknown status", 5, false, false}}) {
        SCOPED_TRACE(c.name);
        Deliver(2962, Body().u8(static_cast<unsigned>(c.status)));
        EXPECT_EQ(War()->GetStatus(), c.status);
        EXPECT_EQ(War()->IsPossibleEnterAgitWarFlag(), c.permission);
        EXPECT_EQ(m_pAlarms->IsAgitWarBtnVisible(), c.button);
        EXPECT_FALSE(War()->IsPossibleEnterAgitWar(-1));
    }

    Deliver(2962, Body().u8(3));
    // A list that claims more ids than its bytes hold changes nothing; one without the guild refuses it.
    Deliver(2970, GuildList({kGuild}, 300));
    EXPECT_FALSE(War()->IsPossibleEnterAgitWarFlag());
    Deliver(2970, GuildList({kGuild}, 1));
    EXPECT_TRUE(m_pAlarms->IsAgitWarBtnVisible());
    Deliver(2970, GuildList({5, 6}, 2));
    EXPECT_FALSE(War()->IsPossibleEnterAgitWarFlag());
    EXPECT_TRUE(m_pAlarms->IsAgitWarBtnVisible()) << "a refusal during the war leaves the button as it was";

    // Emptying the guild takes the permission away; without a guild the list is not read and the
    // permission stays as it is.
    Deliver(2970, GuildList({kGuild}, 1));
    CGuild::GetInstance()->ClearGuild();
    EXPECT_FALSE(War()->IsPossibleEnterAgitWarFlag());
    War()->SetPossibleEnterAgitWar(true);
    Deliver(2970, GuildList({5}, 1));
    EXPECT_TRUE(War()->IsPossibleEnterAgitWarFlag());
}

TEST_F(TerritoryWar, TheGuildsContributionRunsTheWarsStatusAgain) {
    JoinGuild(1);
    // The war runs and the guild is admitted before the alarm list exists: the button waits.
    Deliver(2962, Body().u8(3));
    Deliver(2970, GuildList({kGuild}, 1));
    MakeAlarms();
    EXPECT_FALSE(m_pAlarms->IsAgitWarBtnVisible());
    // 2078: u32 seals | u32 contribution.
    Deliver(2078, Body().u32(120).u32(45));
    EXPECT_EQ(CGuild::GetInstance()->m_nSeal, 120u);
    EXPECT_EQ(CGuild::GetInstance()->m_nContribution, 45u);
    EXPECT_TRUE(m_pAlarms->IsAgitWarBtnVisible());
    // Cut short, it changes nothing and runs nothing.
    m_pAlarms->SetVisibleAgitWarBtn(false);
    Deliver(2078, Body().u32(7));
    EXPECT_EQ(CGuild::GetInstance()->m_nSeal, 120u);
    EXPECT_FALSE(m_pAlarms->IsAgitWarBtnVisible());
}

TEST_F(TerritoryWar, TheEnterCheckKeepsToTheRankAndTheTerritorysLevels) {
    JoinGuild(1);
    Deliver(2962, Body().u8(3));
    Deliver(2970, GuildList({kGuild}, 1));
    struct Case {
        const char* name;
        int level, rank, zone;
        bool enter;
        const char* refusal;
    };
    const Case cases[] = {
        {"the war in general", 25, 1, -1, true, ""},
        {"the lowest level", 20, 1, 501, true, ""},
        {"the highest level", 30, 1, 501, true, ""},
        {"below the range", 19, 1, 501, false, "입장 가능한 레벨이 아닙니다."},
        {"above the range", 31, 1, 501, false, "입장 가능한 레벨이 아닙니다."},
        {"a zone of no territory", 5, 1, 999, true, ""},
        {"a new member", 25, 0, 501, false, "일반 길드원 이상부터 입장이 가능합니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAlert();
        m_self.SetLevel(c.level);
        m_self.SetGuildGrade(c.rank);
        EXPECT_EQ(War()->IsPossibleEnterAgitWar(c.zone), c.enter);
        War()->AlertPossibleEnterAgitWar(c.zone);
        EXPECT_EQ(BoxText(), c.refusal[0] ? LocalText(c.refusal) : "");
    }
    EXPECT_EQ(War()->GetGroupIDWithZoneID(502), 1);
    EXPECT_EQ(War()->GetGroupIDWithZoneID(999), -1);
}

TEST_F(TerritoryWar, TheApplyCheckShowsTheFirstReasonOnly) {
    struct Case {
        const char* name;
        bool guild;
        int level;
        unsigned points;
        int rank, status;
        std::string refusal; // empty: the check passes
    };
    const Case cases[] = {
        {"no guild", false, 3, 100, 9, 1, LocalText("가입된 길드가 없습니다.")},
        {"a guild level short", true, 2, 100, 9, 1, LocalText("길드레벨 %d이상 길드만 신청가능합니다.", 3)},
        {"no siege points", true, 3, 0, 9, 1, LocalText("공성포인트가 부족해서 추가신청할 수 없습니다.")},
        {"too few siege points", true, 3, 99, 9, 1, LocalText("공성포인트가 부족해서 추가신청할 수 없습니다.")},
        {"a member", true, 3, 100, 7, 1, LocalText("길드장 또는 부길드장만 신청가능합니다.")},
        {"not the apply period", true, 3, 100, 8, 2, LocalText("아지트전 신청 기간이 아닙니다.")},
        {"the leader in time", true, 3, 100, 9, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAlert();
        CGuild::GetInstance()->ClearGuild();
        CGuildManager::GetInstance()->Clear();
        if (c.guild) JoinGuild(c.rank, c.level, c.points);
        War()->SetStatus(c.status);
        EXPECT_EQ(War()->IsPossibleRequestAgitWar(0, 0), c.refusal.empty());
        EXPECT_EQ(BoxText(), c.refusal);
    }
    // The application's answers show the same table; codes outside it show nothing.
    for (int code : {5, 11, -1}) {
        ClearAlert();
        CAgitWarManager::AgitApplyAlertWindow(code);
        EXPECT_EQ(
            BoxText(),
            code == 5
                ? LocalText("동일한 속성 아지트전 중에 이미 신청한 곳이 있습니다.\n신청은 속성별로 1군데만 가능합니다.")
                : "")
            << code;
    }
}

TEST_F(TerritoryWar, TheWarsMessagesFillTheMapAndTheCounters) {
    JoinGuild(9);
    // 2973: side 2, three values, a name, two bosses; the counters start again.
    War()->m_anTowerCount[0] = 5;
    Deliver(2973, Body().u8(2).i32(1).i32(2).i32(3).str("Field").b(true).u16(10).u16(11).b(false).u16(12).u16(13));
    EXPECT_EQ(m_self.GetAgitSide(), 2);
    EXPECT_EQ(War()->m_anTowerCount[0], 0);
    EXPECT_EQ(War()->m_anGameValue[2], 3);
    EXPECT_EQ(War()->m_astrName[0], "Field");
    EXPECT_TRUE(War()->GetMap().aBoss[0].bFlag);
    EXPECT_EQ(War()->GetMap().aBoss[1].nY, 13);

    Deliver(2972, Body().u8(4).u8(6));
    EXPECT_EQ(War()->m_anTowerCount[1], 6);
    struct Hp {
        int side, hp, first, second;
    };
    for (const Hp& c : {Hp{2, 80, 80, 0}, Hp{1, 70, 80, 70}, Hp{0, 5, 80, 70}, Hp{3, 5, 80, 70}}) {
        Deliver(2976, Body().u8(static_cast<unsigned>(c.side)).u8(static_cast<unsigned>(c.hp)));
        EXPECT_EQ(War()->m_anNexusHp[0], c.first) << c.side;
        EXPECT_EQ(War()->m_anNexusHp[1], c.second) << c.side;
    }
    Deliver(2984, Body().b(false).b(true).u16(40).u16(41));
    EXPECT_EQ(War()->GetMap().aBoss[1].nX, 40) << "which false is the second boss";

    // 2983: two nexus with their towers, then the members; the player's own marker is left out.
    Body map;
    map.u8(1).u16(100).u16(101).u8(2).u16(1).u16(2).b(true).u16(3).u16(4).b(false);
    map.u8(2).u16(200).u16(201).u8(0);
    map.u8(3).u64(0x10).u16(5).u16(6).u64(kSelf).u16(7).u16(8).u64(0x11).u16(9).u16(10);
    Deliver(2983, map);
    const CAgitMapInfo& info = War()->GetMap();
    ASSERT_EQ(info.aNexus[0].vecTower.size(), 2u);
    EXPECT_FALSE(info.aNexus[0].vecTower[1].bFlag);
    EXPECT_EQ(info.aNexus[0].vecTower[1].nY, 4);
    EXPECT_EQ(info.aNexus[1].nX, 200);
    ASSERT_EQ(info.vecUser.size(), 2u);
    EXPECT_EQ(info.vecUser[1].idUser, 0x11u);

    // A map whose tower count outruns its bytes keeps the towers it replaced empty and reads no members.
    Deliver(2983, Body().u8(1).u16(1).u16(1).u8(200).u16(1));
    EXPECT_TRUE(War()->GetMap().aNexus[0].vecTower.empty());
    EXPECT_EQ(War()->GetMap().vecUser.size(), 2u);

    Deliver(3002, Body().i32(7).i32(8).i32(9).str("Two").str("Three"));
    EXPECT_EQ(War()->m_anGameValue[0], 7);
    EXPECT_EQ(War()->m_astrName[2], "Three");
    Deliver(2982, Body().u8(2).u32(501).u32(502));
    EXPECT_EQ(War()->GetApplyGuildList(), (std::vector<int>{501, 502}));

    // The smallest holding guild (its name empty) fits its bytes exactly.
    Deliver(2965, Body().b(false).u8(1).i32(1).u64(2).i32(3).str(""));
    EXPECT_EQ(War()->GetAgitWinGuilds().size(), 1u);
    // 2965 with clear set empties the guild's territory table.
    CGuild::GetInstance()->UpdateAgitWarInfo(4, 2);
    Deliver(2965, Body().b(true).u8(0));
    EXPECT_TRUE(War()->GetAgitWinGuilds().empty());
    int summons = 0;
    EXPECT_FALSE(CGuild::GetInstance()->FindAgitWarInfo(4, summons));
    // 2967 inserts a new key and replaces a known one.
    Deliver(2967, Body().i32(4).u8(3));
    Deliver(2967, Body().i32(4).u8(5));
    ASSERT_TRUE(CGuild::GetInstance()->FindAgitWarInfo(4, summons));
    EXPECT_EQ(summons, 5);

    // The match notice names the territory of its zone.
    Deliver(2977, Body().i32(501).str("x"));
    EXPECT_EQ(BoxText(),
              LocalText("아지트전 매칭이 되어 아지트전이 시작됩니다. 입장할 길드원들은 준비를 해주시기 바랍니다.\n %s",
                        CPropAgitWar::GetInstance()->GetPropAgitFromZoneId(501)->name.c_str()));
}

TEST_F(TerritoryWar, ChatLinesComeInTheirSideColours) {
    m_self.SetAgitSide(2);
    struct Case {
        const char* name;
        uint16_t code;
        Bytes body;
        bool shown;
        plat::core::Color3B colour;
    };
    const Case cases[] = {
        {"war chat", 2978, Body().str("Bo").str("hi"), true, {0, 255, 22}},
        {"a macro to all", 2979, Body().str("Bo").u32(5).str("go").u8(1).b(false), true, {255, 130, 130}},
        {"a macro to the own side", 2979, Body().str("Bo").u32(5).str("go").u8(2).b(true), true, {160, 160, 255}},
        {"a macro to the other side", 2979, Body().str("Bo").u32(5).str("go").u8(1).b(true), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChatManager::GetInstance()->ClearAllList();
        Deliver(c.code, c.body);
        const std::vector<CHAT_ITEM> lines = Lines();
        ASSERT_EQ(lines.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        EXPECT_EQ(lines[0].strName, "");
        EXPECT_NE(lines[0].strText.find(c.code == 2978 ? "Bo : hi" : "Bo : go"), std::string::npos) << lines[0].strText;
        EXPECT_EQ(lines[0].colour.r, c.colour.r);
        EXPECT_EQ(lines[0].colour.g, c.colour.g);
        EXPECT_EQ(lines[0].colour.b, c.colour.b);
    }
    // Without a player no macro line shows.
    CObj2D::ClearActiveObj();
    CChatManager::GetInstance()->ClearAllList();
    Deliver(2979, Body().str("Bo").u32(5).str("go").u8(1).b(false));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(TerritoryWar, TheHallRentalAwardTellsTheLeaderAndThePlayer) {
    m_dir.write("configure/text.dat", "");
    struct Case {
        const char* name;
        int rank, kind;
        uint64_t user;
        unsigned before, after;
        std::string box;
    };
    const Case cases[] = {
        {"left out, the leader", 9, 1, 0x1, 100, 350,
         LocalText("아지트 선정에 떨어지셨습니다. 선정 제외된 길드에게는 아지트 대여포인트 %d점이 지급됩니다.", 250)},
        {"lost, the leader", 9, 2, 0x1, 350, 300,
         LocalText("아지트 점령에 실패하셨습니다. 점령 실패한 길드에게는 아지트 대여포인트 %d점이 지급됩니다.", -50)},
        {"left out, a member", 1, 1, 0x1, 100, 350, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAlert();
        JoinGuild(c.rank);
        if (c.rank == 9) CGuild::GetInstance()->SetLeader(CGuild::GetInstance()->FindGuildMember(kSelf));
        CGuild::GetInstance()->m_nHallPoint = c.before;
        Deliver(2993, Body().u32(c.after).u8(static_cast<unsigned>(c.kind)).u64(c.user));
        EXPECT_EQ(CGuild::GetInstance()->m_nHallPoint, c.after);
        EXPECT_EQ(BoxText(), c.box);
    }
    // Cut after the points: they are kept all the same.
    Deliver(2993, Body().u32(777));
    EXPECT_EQ(CGuild::GetInstance()->m_nHallPoint, 777u);
    EXPECT_TRUE(Notices().empty()) << "without text 3483 the player's own award shows nothing";
}

TEST_F(TerritoryWar, RequestsReachTheServerAndTheMacroGoesPlain) {
    ConnectGame();
    game.setClientPlainCodes({2979});
    CNetMsgAgitWar* net = CNetMsgAgitWar::GetInstance();
    // The application's success asks for the guild's applications.
    Deliver(2963, Body().i32(0).i32(0).u64(kGuild).i32(1).str("Owls").i32(1).i32(2).i32(3).i32(4));
    EXPECT_EQ(BoxText(), "");
    Deliver(2963, Body().i32(5).i32(0));
    EXPECT_EQ(BoxText(),
              LocalText("동일한 속성 아지트전 중에 이미 신청한 곳이 있습니다.\n신청은 속성별로 1군데만 가능합니다."));
    net->SendAgitWarChatMacro(3);
    net->SendAgitWarGameEnter(501);
    net->SendAgitWarGameOut();
    net->SendAgitWarApply(1, 2);
    net->SendAgitWarGameObserverEnter(7, 0x0102030405060708ull);
    net->SendAgitWarSealEnhanceItem(0xA1B2C3D4);
    net->SendAgitWarRentalBossSummon();
    game.expectPacket(2982, {})
        .expectPacket(2979, {0x03})
        .expectPacket(2960, Body().i32(501))
        .expectPacket(2961, {})
        .expectPacket(2963, Body().i32(1).i32(2))
        .expectPacket(3002, Body().i32(7).u64(0x0102030405060708ull))
        .expectPacket(2981, Body().u32(0xA1B2C3D4))
        .expectPacket(2996, {});
    EXPECT_TRUE(Settle(game));
    // The macro crossed the wire unscrambled (its frame 05 00 a3 0b 03), every other request scrambled.
    for (const NetPacket& p : game.received()) EXPECT_EQ(p.scrambled, p.code != 2979) << p.code;
}
