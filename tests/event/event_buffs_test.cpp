// The event buffs: lists written by hand from their layout, the value and rate of a kind under the
// running buffs (in single precision, as the game computes costs), the level, race and time tests, the
// login blocks and the game server's messages.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "event/EventBuffMgr.h"
#include "event/NetMsgEventBuff.h"
#include "features/PropEventPopUp.h"
#include "growth/deliver.h"
#include "support/EventPackets.h"
#include "support/FeatureTableWriter.h"
#include "support/TempDir.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

using namespace umbtest;

namespace {

// Drives the event buff manager with buff lists encoded as bytes and checks what it then says to a
// player. Load encodes the records and hands them to EventBuffAdd, which fills one shared map; the
// queries then filter that map by kind, race, level and time. Queries without a viewer argument
// take level and race from the active player, so the fixture sets one before a test and clears it
// afterwards. The manager is a singleton, so it is destroyed after a test to keep buffs from
// reaching the next one. Later tests feed the same map through the login blocks and the game
// server's messages.
constexpr long long kFar = 4000000000LL; // a start or end far from any clock of the run

class EventBuffsTest : public ::testing::Test {
protected:
    // Level 30 and race 1 are the defaults the cases are written against. ApplyActiveObj must
    // follow, because the queries that take no viewer look up the active object.
    void SetUp() override {
        m_player.SetLevel(30);
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CEventBuffMgr::DestroyInstance();
    }
    static CEventBuffMgr* Buffs() { return CEventBuffMgr::GetInstance(); }
    // The list goes through the same bytes a server would send, so the parser is under test too. A
    // new list replaces the previous one, which lets the case loops call this repeatedly without a
    // reset.
    static bool Load(const std::vector<EventBuffRecord>& buffs) {
        BodyReader in(EventBuffList(buffs));
        return Buffs()->EventBuffAdd(in.ar);
    }

    CUser2D m_player;
};

// A running buff of a kind and rate, open to every level and race.
EventBuffRecord Running(unsigned id, unsigned kind, float rate) {
    // Negative kFar to positive kFar encloses the present clock, so the time test passes and a
    // case depends on its kind, rate, level or race alone.
    return {.id = id, .kind = kind, .rate = rate, .start = -kFar, .end = kFar};
}

} // namespace

TEST_F(EventBuffsTest, RunningBuffsOfTheKindScaleTheValueInSinglePrecision) {
    // Bonuses add and do not multiply: 1.5 and 1.2 give 1 + 0.5 + 0.2 = 1.7, so 1000 becomes 1700,
    // where a product of rates would give 1800.
    const struct {
        const char* name;
        std::vector<float> rates;
        int value;
        int expected;
        float rate;
    } cases[] = {
        {"nothing runs", {}, 1000, 1000, 0.0f},
        {"one buff", {1.5f}, 1000, 1500, 1.5f},
        {"two buffs add their bonuses", {1.5f, 1.2f}, 1000, 1700, 1.7f},
        {"a rate below 1 truncates", {0.5f}, 1001, 500, 0.5f},
        {"float product rounds up to 115", {1.15f}, 100, 115, 1.15f},
        {"float product rounds to even 21", {1.05f}, 20, 21, 1.05f},
        {"held at an int's end", {3.0f}, 2000000000, 2147483647, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EventBuffRecord> list = {Running(90, 7, 4.0f)}; // another kind never counts
        for (size_t n = 0; n < c.rates.size(); ++n)
            list.push_back(Running(static_cast<unsigned>(n + 1), 6, c.rates[n]));
        ASSERT_TRUE(Load(list));
        // The float product matters: 1.15f lies slightly below 1.15, so 100 times it in double
        // precision truncates to 114, while in single precision the product rounds to 115 first.
        // 3.0 times 2000000000 exceeds an int and is held at 2147483647.
        EXPECT_EQ(Buffs()->GetInGameEventValue(6, c.value), c.expected);
        EXPECT_FLOAT_EQ(Buffs()->GetInGameEventRate(6), c.rate);
    }
    // Without a player nothing is usable: values unchanged, rate 0.
    CObj2D::ClearActiveObj();
    EXPECT_EQ(Buffs()->GetInGameEventValue(6, 1000), 1000);
    EXPECT_EQ(Buffs()->GetInGameEventRate(6), 0.0f);
}

TEST_F(EventBuffsTest, TheTimeWindowDecidesWhichBuffsRun) {
    ASSERT_TRUE(Load({{.id = 1, .kind = 6, .rate = 0.8f, .start = 100, .end = 200},
                      {.id = 2, .kind = 6, .rate = 0.9f, .start = 150, .end = 300}}));
    // The viewer and the clock are passed in, so this test depends on neither the active player
    // nor the real time.
    const CEventBuffMgr::Viewer me{30, 1};
    const struct {
        long long now;
        int expected;
    } cases[] = {
        {50, 1000},  {99, 1000}, {100, 800} /* start == now runs */, {160, 700}, {200, 900} /* end == now has ended */,
        {300, 1000},
    };
    // The window is half open. At 160 both buffs run and their bonuses of -0.2 and -0.1 add to a
    // rate of 0.7, so 1000 becomes 700; at 200 buff 1 has dropped out and 0.9 remains.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(Buffs()->GetInGameEventValue(6, 1000, me, c.now), c.expected);
    }
    EXPECT_EQ(Buffs()->GetInGameEventRate(6, me, 300), 0.0f);
}

TEST_F(EventBuffsTest, LevelAndRaceDecideWhetherTheBuffIsUsable) {
    const struct {
        const char* name;
        unsigned kind, race;
        // The first two numbers are the lowest and highest level, a highest of 0 meaning no upper
        // bound. The last three belong to the second window; in the kind 23 case level 5 lies
        // outside 30 to 40 and the buff is still usable, as that kind is not held to the first
        // window here.
        float values[5];
        int level, playerRace;
        bool usable;
    } cases[] = {
        {"below the lowest level", 6, 0, {30, 0}, 29, 1, false},
        {"at the lowest level", 6, 0, {30, 0}, 30, 1, true},
        {"no upper bound", 6, 0, {30, 0}, 99, 1, true},
        {"above the highest", 6, 0, {10, 20}, 21, 1, false},
        {"at the highest", 6, 0, {10, 20}, 20, 1, true},
        {"kind 20 skips the level test", 20, 0, {30, 40}, 5, 1, true},
        {"a second window skips the first", 23, 0, {30, 40, 0, 1, 2}, 5, 1, true},
        {"another race", 6, 2, {0, 0}, 30, 1, false},
        {"another race whatever the level", 20, 2, {0, 0}, 30, 1, false},
        {"the own race", 6, 2, {0, 0}, 30, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventBuffRecord buff = Running(5, c.kind, 2.0f);
        buff.race = c.race;
        for (int v = 0; v < 5; ++v) buff.values[v] = c.values[v];
        ASSERT_TRUE(Load({buff}));
        m_player.SetLevel(c.level);
        m_player.SetRace(c.playerRace);
        EXPECT_EQ(Buffs()->IsCanEvent(5), c.usable);
        EXPECT_EQ(Buffs()->IsEventBuff(5), c.usable);
        EXPECT_EQ(Buffs()->IsEventDisplay(), c.usable);
        // The rate is 2.0, so a usable buff doubles 100 to 200 and a refused one leaves it at 100.
        // The value must agree with the three yes-or-no queries above.
        EXPECT_EQ(Buffs()->GetInGameEventValue(static_cast<int>(c.kind), 100), c.usable ? 200 : 100);
    }
    EXPECT_FALSE(Buffs()->IsCanEvent(6)) << "an id the map does not hold";
    EXPECT_EQ(Buffs()->GetInfo(6), nullptr);
}

TEST_F(EventBuffsTest, TheFirstBuffOfKind23Or24DecidesTheLevelWindow) {
    // Ids ascending decide, not the order of the list.
    EventBuffRecord later = Running(9, 23, 1.0f), first = Running(4, 23, 1.0f);
    // Positions 3 and 4 hold the lowest and highest level of the second window. Buff 9 would admit
    // levels 1 to 99, buff 4 admits 40 to 50, and buff 4 decides although it comes second in the
    // list.
    later.values[3] = 1, later.values[4] = 99;
    first.values[3] = 40, first.values[4] = 50;
    ASSERT_TRUE(Load({later, first}));
    // Both ends of 40 to 50 are inside. Kind 24 fails at 40 because no buff of that kind is
    // loaded, while kind 6 passes without a buff, since it has no such window.
    const struct {
        int kind, level;
        bool usable;
    } cases[] = {{23, 30, false}, {23, 40, true}, {23, 50, true}, {23, 51, false}, {24, 40, false}, {6, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.level);
        m_player.SetLevel(c.level);
        EXPECT_EQ(Buffs()->UsableEventCheckLevel(c.kind), c.usable);
    }
    CObj2D::ClearActiveObj();
    EXPECT_FALSE(Buffs()->UsableEventCheckLevel(23)) << "no player";
    EXPECT_TRUE(Buffs()->UsableEventCheckLevel(6));
}

TEST_F(EventBuffsTest, AListIsReadFieldByFieldAndReplacesTheLastOne) {
    // One buff, written byte by byte: id 7, "A", kind 21, "d", "", race 2, values 1.5 and 1..5, start 10,
    // end 20, reserved 30 and 40.
    Bytes list = {1, 7, 0, 0, 0, 1, 'A', 21, 1, 'd', 0, 2};
    for (float value : {1.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
        // The float's bytes are copied in the machine's own order, which has to be the
        // little-endian order of the list.
        const auto* raw = reinterpret_cast<const unsigned char*>(&value);
        list.insert(list.end(), raw, raw + 4);
    }
    // Each time is a 64-bit number: its value in the lowest byte, then seven zero bytes.
    for (unsigned char time : {10, 20, 30, 40}) {
        list.push_back(time);
        list.insert(list.end(), 7, 0);
    }
    // A marker that is not part of the list. Reading it next proves that the parser consumed the
    // exact length, neither a byte short nor a byte over.
    list.push_back(0xAB);
    BodyReader in(list);
    ASSERT_TRUE(Buffs()->EventBuffAdd(in.ar));
    EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the list ends where the next field starts";
    const CEventBuff* buff = Buffs()->GetInfo(7);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->m_strName, "A");
    EXPECT_EQ(buff->m_nKind, 21);
    EXPECT_EQ(buff->m_strDesc, "d");
    EXPECT_EQ(buff->m_strNotice, "");
    EXPECT_EQ(buff->m_nRace, 2);
    EXPECT_EQ(buff->m_fValue[0], 1.5f);
    EXPECT_EQ(buff->m_fValue[5], 5.0f);
    EXPECT_EQ(buff->m_nStart, 10);
    EXPECT_EQ(buff->m_nEnd, 20);
    EXPECT_EQ(buff->m_nReserved[1], 40);

    // A second list without buff 7 removes it; a later buff of an id replaces the earlier.
    ASSERT_TRUE(Load({Running(3, 6, 1.2f), Running(3, 6, 1.4f)}));
    EXPECT_EQ(Buffs()->GetInfo(7), nullptr);
    ASSERT_EQ(Buffs()->GetEventBuffMap().size(), 1u);
    EXPECT_EQ(Buffs()->GetInfo(3)->m_fValue[0], 1.4f);
}

TEST_F(EventBuffsTest, AListTheBytesCannotHoldKeepsNothing) {
    ASSERT_TRUE(Load({Running(1, 6, 2.0f)}));
    // The first byte is the count. Even with empty strings a buff takes 65 bytes (9 for id, kind,
    // race and string lengths, 24 for six floats, 32 for four times), so 200 buffs cannot fit in
    // 199 bytes.
    Bytes flood = {200};
    flood.resize(200, 0); // 200 buffs claimed, 199 bytes
    BodyReader in(flood);
    EXPECT_FALSE(Buffs()->EventBuffAdd(in.ar));
    EXPECT_TRUE(Buffs()->GetEventBuffMap().empty());
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u) << "the rest refused";

    // A cut inside the second buff keeps the first.
    Bytes two = EventBuffList({Running(1, 6, 2.0f), Running(2, 6, 2.0f)});
    // The last field of a buff is an 8-byte number, so removing 5 bytes leaves buff 2 incomplete
    // while buff 1 stays whole.
    two.resize(two.size() - 5);
    BodyReader cut(two);
    EXPECT_FALSE(Buffs()->EventBuffAdd(cut.ar));
    EXPECT_NE(Buffs()->GetInfo(1), nullptr);
    EXPECT_EQ(Buffs()->GetInfo(2), nullptr);
}

TEST_F(EventBuffsTest, TheLoginBlocksFillTheBuffsAndTheSupportSwitch) {
    // Smallest blocks first: an empty list, the switch off.
    Bytes smallest = {0, 0, 0xAB};
    BodyReader none(smallest);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kEventBuffs, none.ar));
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kContentOpenSupport, none.ar));
    EXPECT_EQ(none.ar.GetByte(), 0xAB);
    EXPECT_TRUE(Buffs()->GetEventBuffMap().empty());

    BodyReader one(EventBuffList({Running(4, 6, 1.5f)}));
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kEventBuffs, one.ar));
    Bytes on = {1};
    BodyReader support(on);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kContentOpenSupport, support.ar));
    EXPECT_FALSE(ReadLoginBlock(ELoginBlock::kContentOpenSupport, support.ar)) << "a record cut before the switch";
    // Marks the end of a login record. Buffs read since the previous call are kept; a second call
    // with no list read in between empties the map.
    RunLoginTailListeners();
    EXPECT_NE(Buffs()->GetInfo(4), nullptr) << "read by this record: kept";
    CPropEventPopUp::GetInstance()->Clear();
    EXPECT_FALSE(Buffs()->IsContentOpenSupport()) << "switched on, but there is no goal to support";

    // The next record does not reach the blocks (a bot's): the last character's buffs go.
    RunLoginTailListeners();
    EXPECT_TRUE(Buffs()->GetEventBuffMap().empty());
    EXPECT_EQ(Buffs()->GetInGameEventValue(6, 100), 100);
}

TEST_F(EventBuffsTest, TheGameServersMessagesReplaceOrKeepTheList) {
    CNetMsgEventBuff::GetInstance()->AddMessage();
    const Bytes list = EventBuffList({Running(8, 6, 1.5f)});
    // The handler must consume the whole body, so the count it reports is compared with the length
    // of the list.
    EXPECT_EQ(Consumed(2160, list), list.size()) << "read to its end";
    ASSERT_NE(Buffs()->GetInfo(8), nullptr);
    Deliver(2161, Body().u32(8));
    EXPECT_NE(Buffs()->GetInfo(8), nullptr) << "2161 removes nothing";
    EXPECT_EQ(Buffs()->GetInGameEventValue(6, 1000), 1500);
}

TEST_F(EventBuffsTest, TheSupportSwitchAndTheSummaryPagesReadTheEventPopupTable) {
    umbtest::TempDir dir;
    SetResourcePath(dir.path().c_str());
    EventPopUpFile file;
    // Summary pages are looked up by kind. Page 9 belongs to kind 8, whose buff is for race 2, so
    // it stays out of the result, and kind 9 adds no page because the table does not know it.
    file.events = {{.id = 6, .summaryPage = 3}, {.id = 7, .summaryPage = 5}, {.id = 8, .summaryPage = 9}};
    file.supports = {{.id = 1, .requiredLevel = 10}, {.id = 2, .requiredLevel = 20}};
    dir.write("configure/propeventpopup.dat", BuildEventPopUpFile(file));
    CPropEventPopUp* table = CPropEventPopUp::GetInstance();
    table->SetFileName("configure/propeventpopup.dat");
    ASSERT_TRUE(table->Load());

    // Kind 6 and 7 run for the player; kind 8 is for another race; kind 9 has no record.
    EventBuffRecord other = Running(3, 8, 2.0f);
    other.race = 2;
    ASSERT_TRUE(Load({Running(1, 6, 2.0f), Running(2, 7, 2.0f), other, Running(4, 9, 2.0f)}));
    EXPECT_EQ(Buffs()->GetSummaryPageIndex(), (std::set<int>{3, 5}));

    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // The switch alone does not suffice: support shows while at least one goal is still
    // unrewarded. With goal 1 rewarded and goal 2 open it shows; with both rewarded it goes away.
    const struct {
        bool on, first, second, shown;
    } cases[] = {
        {false, false, false, false}, {true, false, false, true}, {true, true, false, true}, {true, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on << c.first << c.second);
        Buffs()->SetContentOpenSupport(c.on);
        info->SetDataEventSupportFlag(1, c.first);
        info->SetDataEventSupportFlag(2, c.second);
        EXPECT_EQ(Buffs()->IsContentOpenSupport(), c.shown) << "shown while a goal is not yet rewarded";
    }
    // The table, the user's flags and the resource path outlive the fixture, whose TearDown does
    // not touch them, so they are reset here.
    table->Clear();
    CUserAddInfo::DestroyInstance();
    ClearResourcePath();
}
