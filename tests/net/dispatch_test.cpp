// Dispatch by code on the three connections, the game connection's table and the handler binding.
#include <gtest/gtest.h>

#include "guild/GuildManager.h"
#include "pvp/BattleFieldManager.h"
#include "shell/GameConfig.h"
#include "shop/NetMsgCashShop.h"
#include <functional>
#include <set>

#include "combat/AIAutoHunt.h"
#include "combat/NetMsgHitDecision.h"
#include "combat/NetMsgSkill.h"
#include "core/Ar.h"
#include "dungeon/Labyrinth.h"
#include "features/PropAttendanceEvent.h"
#include "features/PropChargeEvent.h"
#include "features/PropLabyrinth.h"
#include "growth/NetMsgTransForm.h"
#include "itemuse/NetMsgItem.h"
#include "itemuse/NetMsgSynthesis.h"
#include "messages/NetGame.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/log.h"
#include "pvp/AgitWarManager.h"
#include "pvp/BibleWar.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/TierPoint.h"
#include "quest/NetMsgQuest.h"
#include "render/EarthQuake.h"
#include "shop/NetMsgCashShop.h"
#include "social/ChatManager.h"
#include "social/NetMsgParty.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/WorldRecords.h"
#include "system/NetMsgText.h"
#include "world/NetMsgMovePosition.h"
#include "world/NetMsgPhasing.h"
#include "world/Siege.h"
#include "world/Wallet.h"
#include "world/ZoneRecordRun.h"

using umbtest::Body;
using umbtest::Bytes;

namespace {

// The user part of a frame as the receive loop hands it on: u16 code | body.
Bytes Packet(uint16_t code, const Bytes& body = {}) {
    Bytes bytes;
    bytes.reserve(body.size() + 2);
    bytes.push_back(static_cast<uint8_t>(code & 0xFF));
    bytes.push_back(static_cast<uint8_t>(code >> 8));
    for (uint8_t byte : body) bytes.push_back(byte);
    return bytes;
}

// A feature handler that records what reached it.
class CNetMsgProbe : public CNetMsgHandler {
public:
    explicit CNetMsgProbe(int tag) : m_nTag(tag) {}
    void AddMessage() override {
        static const CNetGameBase::HandlerRow<CNetMsgProbe> kTable[] = {
            {40001, &CNetMsgProbe::OnWord},
            {40002, &CNetMsgProbe::OnTwoWords},
        };
        CNetGameBase::SetHandlers(this, kTable);
    }
    void OnWord(CAr& ar, CObj2D* obj) {
        m_vecSeen.push_back({m_nTag, ar.GetWord()});
        m_bNullObject = obj == nullptr;
    }
    // Reads two words; the second read runs past a one-word body.
    void OnTwoWords(CAr& ar, CObj2D*) {
        const int first = ar.GetWord();
        m_vecSeen.push_back({m_nTag, first});
        m_vecSeen.push_back({m_nTag, ar.GetWord()});
    }

    int m_nTag;
    std::vector<std::pair<int, int>> m_vecSeen;
    bool m_bNullObject = false;
};

// A handler whose table lists 40003 twice: the later row is the one bound.
class CNetMsgListedTwice : public CNetMsgProbe {
public:
    CNetMsgListedTwice() : CNetMsgProbe(5) {}
    void AddMessage() override {
        static const CNetGameBase::HandlerRow<CNetMsgListedTwice> kTable[] = {
            {40003, &CNetMsgListedTwice::OnWord},
            {40004, &CNetMsgListedTwice::OnWord},
            {40003, &CNetMsgListedTwice::OnTwoWords},
        };
        CNetGameBase::SetHandlers(this, kTable);
    }
};

// A handler that binds its first code to another of its members while a zone packet is being read.
class CNetMsgRebinding : public CNetMsgHandler {
public:
    void AddMessage() override {
        static const CNetGameBase::HandlerRow<CNetMsgRebinding> kTable[] = {
            {30001, &CNetMsgRebinding::OnFirst},
            {30002, &CNetMsgRebinding::OnOther},
        };
        CNetGameBase::SetHandlers(this, kTable);
    }
    void OnFirst(CAr& ar, CObj2D*) {
        m_vecSeen.push_back({1, ar.GetWord()});
        CNetGameBase::SetHandler(30001, CNetGameBase::NetTargetPair::Make(this, &CNetMsgRebinding::OnSecond));
    }
    void OnSecond(CAr& ar, CObj2D*) { m_vecSeen.push_back({2, ar.GetWord()}); }
    void OnOther(CAr& ar, CObj2D*) { m_vecSeen.push_back({3, ar.GetWord()}); }

    std::vector<std::pair<int, int>> m_vecSeen;
};

// A handler whose code 30004 has a run form: the run takes one-word records while the word is below
// 100, and after the word 50 binds the code anew to a plain member. What it leaves reaches OnSingle.
class CNetMsgRunProbe : public CNetMsgHandler {
public:
    void AddMessage() override {
        CNetGameBase::SetHandler(30004, CNetGameBase::NetTargetPair::Make(this, &CNetMsgRunProbe::OnSingle),
                                 CNetGameBase::NetRunPair::Make(this, &CNetMsgRunProbe::OnRun));
    }
    void OnSingle(CAr& ar, CObj2D*) { m_vecSeen.push_back({1, ar.GetWord()}); }
    void OnLater(CAr& ar, CObj2D*) { m_vecSeen.push_back({3, ar.GetWord()}); }
    void OnRun(CZoneRecordRun& run) {
        run.ForEach([&](const CZoneRecordRun::Record& record) {
            if (record.length < 2) return false;
            const int word = record.body[0] | (record.body[1] << 8);
            if (word >= 100) return false;
            m_vecSeen.push_back({2, word});
            if (word == 50)
                CNetGameBase::SetHandler(30004, CNetGameBase::NetTargetPair::Make(this, &CNetMsgRunProbe::OnLater));
            return true;
        });
    }

    std::vector<std::pair<int, int>> m_vecSeen;
};

void Deliver(CNetMobile& connection, const Bytes& packet) {
    Bytes copy = packet;
    connection.UserMessageHandler(copy.data(), static_cast<unsigned long>(copy.size()), 0);
}

} // namespace

TEST(NetDispatch, GamePacketsReachTheirHandlerAndFaultsEndOnlyTheirPacket) {
    CNetGameBase* game = CNetGameBase::GetInstance();
    CNetMsgProbe first(1), second(2);
    first.SetNetManager(game, true);
    second.SetNetManager(game, true); // binds the same codes later: it wins
    ASSERT_EQ(game->GetNetMsgHandlers().size(), 2u);

    Deliver(*game, Packet(40001, {7, 0}));
    Deliver(*game, Packet(300, {1, 2, 3})); // no handler: dropped
    Deliver(*game, Packet(40002, {9, 0}));  // the second word is missing: the read ends the packet
    Deliver(*game, Packet(40001, {8, 0}));  // and the next packet is handled as usual
    Deliver(*game, Packet(40001, {}));      // empty body
    Deliver(*game, Bytes{0x41});            // not even a code

    EXPECT_TRUE(first.m_vecSeen.empty());
    EXPECT_EQ(second.m_vecSeen, (std::vector<std::pair<int, int>>{{2, 7}, {2, 9}, {2, 8}}));
    EXPECT_TRUE(second.m_bNullObject);
}

TEST(NetDispatch, AHandlersTableBindsItsRowsInOrder) {
    CNetGameBase* game = CNetGameBase::GetInstance();
    CNetMsgListedTwice probe;
    probe.SetNetManager(game, true);
    Deliver(*game, Packet(40003, {5, 0, 6, 0}));
    Deliver(*game, Packet(40004, {7, 0, 8, 0}));
    EXPECT_EQ(probe.m_vecSeen, (std::vector<std::pair<int, int>>{{5, 5}, {5, 6}, {5, 7}}));
}

// Each record of a zone packet reaches the handler its code is bound to when the record is read, even
// when a record before it in the same packet bound the code anew.
TEST(NetDispatch, AZonePacketsRecordsReachTheHandlerBoundWhenEachIsRead) {
    CNetGameBase* game = CNetGameBase::GetInstance();
    CNetMsgRebinding probe;
    probe.SetNetManager(game, true);
    const auto word = [](unsigned value) { return Bytes(umbtest::Body().u16(value)); };
    ASSERT_TRUE(umbtest::DeliverZonePacket(umbtest::ZonePacketBody({
        {30001, true, 0, word(5)},
        {30001, true, 0, word(6)},
        {30002, true, 0, word(7)},
        {30001, true, 0, word(8)},
        {30003, true, 0, word(9)}, // no handler: skipped
        {30001, true, 0, word(10)},
    })));
    EXPECT_EQ(probe.m_vecSeen, (std::vector<std::pair<int, int>>{{1, 5}, {2, 6}, {3, 7}, {2, 8}, {2, 10}}));
}

// A handler's run form takes the records of its code that follow one another; each record it leaves
// (another code, the player's, one it declines, one past the count, one after its code was bound
// anew) is read by the packet loop as usual, with the loop's own record numbers in its logs.
TEST(NetDispatch, ARunOfZoneRecordsTakesOnlyWhatItsHandlerWouldBeGiven) {
    CNetGameBase* game = CNetGameBase::GetInstance();
    const auto word = [](unsigned value) { return Bytes(umbtest::Body().u16(value)); };
    {
        CNetMsgRunProbe probe;
        probe.SetNetManager(game, true);
        const size_t logged = plat::core::Log::written();
        ASSERT_TRUE(umbtest::DeliverZonePacket(umbtest::ZonePacketBody({
            {30004, false, 0, word(1)},
            {30004, false, 0, word(2)},
            {30004, false, 0, word(100)}, // declined by the run
            {30004, false, 0, word(3)},
            {30004, true, 0, word(4)},  // the player's
            {30004, false, 0, {7}},     // shorter than a word: the loop logs it
            {30005, false, 0, word(9)}, // no handler
            {30004, false, 0, word(50)},
            {30004, false, 0, word(6)}, // bound anew
            {30004, false, 0, word(7)},
        })));
        EXPECT_EQ(probe.m_vecSeen, (std::vector<std::pair<int, int>>{
                                       {2, 1}, {2, 2}, {1, 100}, {2, 3}, {1, 4}, {2, 50}, {3, 6}, {3, 7}}));
        EXPECT_TRUE(CNetGameBase::GetRunHandler(30004).IsEmpty()) << "binding without a run form drops it";
        bool shortLogged = false;
        for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
            shortLogged |= entry.text.find("record 6 (sub-code 30004) of 9 bytes is short") != std::string::npos;
        EXPECT_TRUE(shortLogged);
    }
    {
        // The count says two records: the third, though its bytes are there, is not read.
        CNetMsgRunProbe probe;
        probe.SetNetManager(game, true);
        Bytes packet = umbtest::ZonePacketBody(
            {{30004, false, 0, word(1)}, {30004, false, 0, word(2)}, {30004, false, 0, word(3)}});
        packet[0] = 2;
        ASSERT_TRUE(umbtest::DeliverZonePacket(packet));
        EXPECT_EQ(probe.m_vecSeen, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
    }
}

TEST(NetDispatch, BindingWithoutMessagesRegistersNothing) {
    CNetGameBase* game = CNetGameBase::GetInstance();
    CNetMsgProbe probe(1);
    probe.SetNetManager(game, false);
    EXPECT_EQ(probe.GetNetManager(), game);
    EXPECT_TRUE(CNetGameBase::GetHandler(40001).IsEmpty());
    Deliver(*game, Packet(40001, {7, 0}));
    EXPECT_TRUE(probe.m_vecSeen.empty());

    NetGame().SetNetManager(game, false);
    EXPECT_EQ(CNetGameBase::GetHandlerCount(), 0u);
}

// Every registration adds the game connection's own handler first, the feature handlers after it.
TEST(NetDispatch, TheGameConnectionsOwnHandlerComesFirst) {
    CNetGameBase* game = CNetGameBase::GetInstance();
    AddNetMsgHandler(game);
    ASSERT_FALSE(game->GetNetMsgHandlers().empty());
    EXPECT_EQ(game->GetNetMsgHandlers().front(), &g_NetGame);
}

TEST(NetDispatch, OnlyTheListedCodesGoPlain) {
    CNetGameBase* game = CNetGameBase::GetInstance();
    for (int code :
         {543, 2979, 276, 370, 369, 3130, 2733, 2734, 1072, 1084, 1100, 1103, 1062, 1092, 2106, 2108, 1540}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(game->IsExcludedEncryptionType(static_cast<unsigned short>(code)));
    }
    EXPECT_FALSE(game->IsExcludedEncryptionType(4096));
    int excluded = 0;
    for (int code = 0; code <= 0xFFFF; ++code)
        excluded += game->IsExcludedEncryptionType(static_cast<unsigned short>(code)) ? 1 : 0;
    EXPECT_EQ(excluded, 17) << "no code beyond the listed ones goes plain";
}

// A message delivered to the game connection as a packet of its own does what its handler is for:
// each case checks the effect, so a code bound to the wrong member, or to one that reads and drops,
// fails here.
TEST(NetDispatch, GameMessagesDeliveredAloneHaveTheirEffect) {
    CNetGameBase* game = CNetGameBase::GetInstance();
    AddNetMsgHandler(game);
    CWallet* wallet = CWallet::GetInstance();
    ASSERT_NE(wallet, nullptr);
    struct Case {
        uint16_t code;
        Bytes body;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {593, Body().u8(7).u8(1).u16(3), [] { return g_NetGame.GetChannel() == 7u; }},
        {4101, Body().u16(9), [] { return NetGame().m_nWaitingOrder == 9; }},
        {768, Body().u64(1500).u32(0), [wallet] { return wallet->GetGold() == 1500; }},
        {767, Body().u64(42).b(false), [wallet] { return wallet->GetCash() == 42; }},
        {807, Body().u64(43), [wallet] { return wallet->GetSoul() == 43; }},
        {766, Body().u64(44), [wallet] { return wallet->GetSapphire() == 44; }},
        {763, Body().u64(45), [wallet] { return wallet->GetMileage() == 45; }},
        {2782, Body().b(true).str("Ann"), [] { return CChatManager::GetInstance()->GetWhisperUserName() == "Ann"; }},
        {794, Body().u16(9).u16(4).f32(1.0f),
         [] { return CEarthQuake::GetInstance() && CEarthQuake::GetInstance()->IsShaking(); }},
        {799, Body().b(false).u32(0).b(true).i32(10).f64(30).i32(1).b(false),
         [] { return CAIAutoHunt::GetInstance()->GetTargetMonIndex() == 0 && g_BattleFieldManager.GetStatus() == 10; }},
        {3174, {}, [] { return CLabyrinth::m_pInstance != nullptr; }},
        {1391, Body().str("Owls"), [] { return g_SiegeManager.m_strDefenceGuildName == "Owls"; }},
        {3206, Body().u8(0).u8(2).u8(0), [] { return CBibleWar::GetInstance()->GetBibleWarState(0) == 2; }},
    };
    // What each effect is checked against starts elsewhere.
    g_NetGame.m_bFirstJoin = false;
    NetGame().m_nWaitingOrder = -1;
    CChatManager::GetInstance()->SetWhisperUserName("");
    CAIAutoHunt::GetInstance()->SetTargetMonIndex(31);
    g_BattleFieldManager.SetZoneState(0, 0, 0);
    CLabyrinth::DestroyInstance();
    const std::string keptName = g_SiegeManager.m_strDefenceGuildName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_FALSE(c.done()) << "the effect is there before the message";
        Deliver(*game, Packet(c.code, c.body));
        EXPECT_TRUE(c.done());
    }
    g_SiegeManager.m_strDefenceGuildName = keptName;
    CBibleWar::DestroyInstance();
    CLabyrinth::DestroyInstance();
    CPropLabyrinth::DestroyInstance();
    CChatManager::DestroyInstance();
    CEarthQuake::DestroyInstance();
    CAIAutoHunt::DestroyInstance();
    CWallet::DestroyInstance();
}

TEST(NetDispatch, CNetGameStartsClear) {
    EXPECT_EQ(g_NetGame.m_strPrevPhasingZone, "base");
    EXPECT_EQ(NetGame().m_nWaitingOrder, -1);
    EXPECT_EQ(g_NetGame.GetChannel(), 0u);
    NetGame().m_nFirstCharLevel = 12;
    g_NetGame.m_vecPreloadMoverId = {3};
    NetGame().m_nWaitingOrder = 4;
    NetGame().Clear();
    EXPECT_EQ(NetGame().m_nFirstCharLevel, 12) << "kept by Clear";
    EXPECT_EQ(g_NetGame.m_vecPreloadMoverId, std::vector<int>{3});
    EXPECT_EQ(NetGame().m_nWaitingOrder, -1);
}

// The account server may leave trailing fields off: its handlers run on zeros (logged). Only the
// channel info, which would connect to the address it names, refuses a body without one.
TEST(NetDispatch, ShortAccountPacketsReadZerosAndOnlyAMissingAddressIsRefused) {
    struct Refused {
        const char* what;
        Bytes body;
    };
    const Refused refused[] = {
        {"cut inside the address", {2, 0, 0, 0, 0, 9, '1', '2', '7'}},
        {"cut before the address", {2, 0}},
        {"empty address", {2, 0, 0, 0, 0, 0, 0x40, 0x1F, 0x41, 0x1F}},
        {"cut before the game port", {2, 0, 0, 0, 0, 9, '1', '2', '7', '.', '0', '.', '0', '.', '1'}},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        plat::core::Log::clear();
        Deliver(g_NetAccount, Packet(18965, c.body));
        EXPECT_EQ(g_NetAccount.GetGameServerAddress(), "");
        EXPECT_EQ(g_NetAccount.GetSelectedServer(), -1);
        EXPECT_FALSE(CNetGameBase::GetInstance()->IsConnected());
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "channel info names no game server"));
    }

    // Without the trailing chatting port the game server is still reached; the port reads 0.
    umbtest::ScriptedServer game;
    game.accept();
    Bytes body = {2, 0, 0, 0, 0, 9, '1', '2', '7', '.', '0', '.', '0', '.', '1'};
    body.push_back(static_cast<uint8_t>(game.port() & 0xFF));
    body.push_back(static_cast<uint8_t>(game.port() >> 8));
    plat::core::Log::clear();
    Deliver(g_NetAccount, Packet(18965, body));
    EXPECT_EQ(g_NetAccount.GetGameServerAddress(), "127.0.0.1");
    EXPECT_EQ(g_NetAccount.GetGameServerPort(), game.port());
    EXPECT_EQ(g_NetAccount.GetChattingServerPort(), 0);
    EXPECT_EQ(g_NetAccount.GetSelectedServer(), 2);
    EXPECT_TRUE(plat::core::Log::contains(
        "QUORINHALLS", "message 18965 (19 bytes) is shorter than its handler reads; the rest read as zeros"));
    EXPECT_TRUE(game.waitIdle());
    CNetGameBase::GetInstance()->Disconnect(false);

    // A cut 19007 replaces the password with what it holds: nothing.
    g_NetAccount.SetDefaultAccountAndPassword("a", "old", "");
    Deliver(g_NetAccount, Packet(19007, {3, 'n', 'e', 'w'}));
    EXPECT_EQ(g_NetAccount.GetPassword(), "new");
    Deliver(g_NetAccount, Packet(19007, {3, 'n', 'e'}));
    EXPECT_EQ(g_NetAccount.GetPassword(), "");
}

TEST(NetDispatch, ChattingDisablesClientFunctionsInTheGameSettings) {
    CTemplateBitArray<unsigned char>& bits = CGameConfig::GetInstance()->GetDisableFunctions();
    bits.Clear();
    Deliver(*CNetChatting::GetInstance(), Packet(535, {0x05}));
    EXPECT_TRUE(bits.GetAt(0));
    EXPECT_FALSE(bits.GetAt(1));
    EXPECT_TRUE(bits.GetAt(2));
    Deliver(*CNetChatting::GetInstance(), Packet(535)); // cut short: the set stays as it was
    EXPECT_EQ(bits.GetData(), 0x05);
}

TEST(NetDispatch, ChattingAnnouncementsReachTheirFeatureHandlers) {
    CNetChatting* chatting = CNetChatting::GetInstance();
    // The charge-event table replaces the table's events: one event, category 1, step 2.
    CNetMsgHandler::ClearStandInCalls();
    umbtest::Body charge;
    charge.u8(1).u8(1).u8(2).u16(2026).u8(1).u8(1).u16(2026).u8(12).u8(31).u32(100).u32(0);
    for (int r = 0; r < 10; ++r) charge.u32(0).u16(0);
    Deliver(*chatting, Packet(2880, charge));
    ASSERT_EQ(CPropChargeEvent::GetInstance()->GetAll().size(), 1u);
    EXPECT_EQ(CPropChargeEvent::GetInstance()->GetAll()[0].step, 2);
    EXPECT_TRUE(CNetMsgHandler::GetStandInCalls().empty());
    CPropChargeEvent::GetInstance()->Clear();
    // The attendance table from the chatting server replaces the one the game server sent.
    umbtest::AttendanceDay day;
    day.key = 1201;
    day.gold = 30;
    const std::string table = umbtest::BuildAttendanceBody({day}, {});
    Deliver(*chatting, Packet(2396, umbtest::Bytes(table.begin(), table.end())));
    ASSERT_NE(CPropAttendanceEvent::GetInstance()->GetPropAttendanceEvent(12, 1), nullptr);
    EXPECT_EQ(CPropAttendanceEvent::GetInstance()->GetPropAttendanceEvent(12, 1)->gold, 30u);
    CPropAttendanceEvent::GetInstance()->Clear();
    // The territory war's status reaches the territory-war state, and the race war the tier state.
    CNetMsgHandler::ClearStandInCalls();
    Deliver(*chatting, Packet(2962, {0x02}));
    EXPECT_EQ(CAgitWarManager::GetInstance()->GetStatus(), 2);
    Deliver(*chatting, Packet(3078, umbtest::Body().u8(1).u8(0).i32(10).i32(20).i32(300).i32(400)));
    EXPECT_EQ(CTierPoint::GetInstance()->GetRaceWar().m_nTotalPoint[2], 400);
    EXPECT_TRUE(CNetMsgHandler::GetStandInCalls().empty());
    CAgitWarManager::DestroyInstance();
    CTierPoint::DestroyInstance();
    // A hell-garden war record reaches the labyrinth's state.
    CLabyrinth::DestroyInstance();
    CNetMsgHandler::ClearStandInCalls();
    Deliver(*chatting, Packet(3173, umbtest::Body().u32(1300).u8(2).b(true)));
    EXPECT_TRUE(CLabyrinth::GetInstance()->IsHellgardenWar(1300));
    EXPECT_TRUE(CNetMsgHandler::GetStandInCalls().empty());
    CLabyrinth::DestroyInstance();
    // The guild creation cost reaches the guild manager.
    const int keptCost = CGuildManager::GetInstance()->GetGuildCreateCost();
    CNetMsgHandler::ClearStandInCalls();
    Deliver(*chatting, Packet(1083, umbtest::Body().u32(250000)));
    EXPECT_EQ(CGuildManager::GetInstance()->GetGuildCreateCost(), 250000);
    EXPECT_TRUE(CNetMsgHandler::GetStandInCalls().empty());
    CGuildManager::GetInstance()->SetGuildCreateCost(keptCost);
    // The defending guild's name reaches the siege state.
    const std::string keptName = g_SiegeManager.m_strDefenceGuildName;
    CNetMsgHandler::ClearStandInCalls();
    Deliver(*chatting, Packet(1391, umbtest::Body().str("Owls")));
    EXPECT_EQ(g_SiegeManager.m_strDefenceGuildName, "Owls");
    EXPECT_TRUE(CNetMsgHandler::GetStandInCalls().empty());
    g_SiegeManager.m_strDefenceGuildName = keptName;
    // The bible war's state (u8 group, u8 state, an empty keep list) reaches the bible-war state.
    Deliver(*chatting, Packet(3206, {0, 2, 0}));
    EXPECT_EQ(CBibleWar::GetInstance()->GetBibleWarState(0), 2);
    EXPECT_TRUE(CNetMsgHandler::GetStandInCalls().empty());
    CBibleWar::DestroyInstance();
    // The weekly reset reaches the game connection's handler, which sets the labyrinth's times.
    CLabyrinth::DestroyInstance();
    Deliver(*chatting, Packet(3174));
    EXPECT_NE(CLabyrinth::m_pInstance, nullptr);
    CLabyrinth::DestroyInstance();
    CPropLabyrinth::DestroyInstance();

    // Without a zone (and so without the player in the bible-war zone, the weather effect or the own
    // character) these change nothing.
    CNetMsgHandler::ClearStandInCalls();
    for (uint16_t code : {3214, 3209, 3212, 3198, 3240, 3125, 3127, 516}) Deliver(*chatting, Packet(code));
    EXPECT_TRUE(CNetMsgHandler::GetStandInCalls().empty());
}
