// Dispatch by code on the three connections, the game connection's table and the handler binding.
#include <gtest/gtest.h>

#include "app/GameConfig.h"
#include <set>

#include "core/Ar.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "support/ScriptedServer.h"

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
        CNetGameBase::SetHandler(40001, CNetGameBase::NetTargetPair::Make(this, &CNetMsgProbe::OnWord));
        CNetGameBase::SetHandler(40002, CNetGameBase::NetTargetPair::Make(this, &CNetMsgProbe::OnTwoWords));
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

TEST(NetDispatch, BindingWithoutMessagesRegistersNothing) {
    CNetGameBase* game = CNetGameBase::GetInstance();
    CNetMsgProbe probe(1);
    probe.SetNetManager(game, false);
    EXPECT_EQ(probe.GetNetManager(), game);
    EXPECT_TRUE(CNetGameBase::GetHandler(40001).IsEmpty());
    Deliver(*game, Packet(40001, {7, 0}));
    EXPECT_TRUE(probe.m_vecSeen.empty());

    g_NetGame.SetNetManager(game, false);
    EXPECT_EQ(CNetGameBase::GetHandlerCount(), 0u);
}

TEST(NetDispatch, GameConnectionTableAndExcludedCodesAreAsListed) {
    const std::set<unsigned long> table = {
        4103, 4101, 4096, 2732, 4102,  324,   265,  593,  264,  772,  530,  298,  543,  808,   3148,
        3149, 521,  564,  798,  799,   824,   802,  768,  767,  807,  766,  765,  764,  763,   823,
        861,  851,  783,  794,  785,   786,   2810, 2811, 832,  865,  795,  524,  526,  326,   289,
        322,  282,  866,  872,  949,   849,   371,  586,  360,  787,  1120, 1145, 1153, 21002, 1600,
        1601, 1602, 1604, 1603, 2782,  268,   515,  514,  2773, 2448, 2449, 2885, 2907, 370,   2922,
        2908, 2924, 2942, 2925, 20998, 20999, 3130, 3131, 3132, 826,  855,  856,  3174, 954,   901};
    ASSERT_EQ(table.size(), 90u);

    CNetGameBase* game = CNetGameBase::GetInstance();
    AddNetMsgHandler(game);
    EXPECT_EQ(game->GetNetMsgHandlers().size(), 53u);
    EXPECT_EQ(game->GetNetMsgHandlers().front(), &g_NetGame);
    EXPECT_EQ(CNetGameBase::GetHandlerCount(), table.size());
    for (unsigned long code : table) {
        SCOPED_TRACE(code);
        const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(code);
        EXPECT_EQ(entry.m_pObject, &g_NetGame);
        EXPECT_NE(entry.m_pfnHandler, nullptr);
    }

    for (int code :
         {543, 2979, 276, 370, 369, 3130, 2733, 2734, 1072, 1084, 1100, 1103, 1062, 1092, 2106, 2108, 1540}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(game->IsExcludedEncryptionType(static_cast<unsigned short>(code)));
    }
    EXPECT_FALSE(game->IsExcludedEncryptionType(4096));

    // A table code reaches its member of g_NetGame.
    CNetMsgHandler::ClearStandInCalls();
    Deliver(*game, Packet(324));
    EXPECT_EQ(CNetMsgHandler::GetStandInCalls(), std::vector<std::string>{"CNetGame::OnZoneEnvironment"});
}

TEST(NetDispatch, CNetGameStartsClear) {
    EXPECT_EQ(g_NetGame.m_strPrevPhasingZone, "base");
    EXPECT_EQ(g_NetGame.m_nWaitingOrder, -1);
    EXPECT_EQ(g_NetGame.GetChannel(), 0u);
    g_NetGame.m_nFirstCharLevel = 12;
    g_NetGame.m_vecPreloadMoverId = {3};
    g_NetGame.m_nWaitingOrder = 4;
    g_NetGame.Clear();
    EXPECT_EQ(g_NetGame.m_nFirstCharLevel, 12) << "kept by Clear";
    EXPECT_EQ(g_NetGame.m_vecPreloadMoverId, std::vector<int>{3});
    EXPECT_EQ(g_NetGame.m_nWaitingOrder, -1);
}

// The account connection is armed too: a cut channel info changes nothing and starts no game connect.
TEST(NetDispatch, ShortAccountPacketRunsNoHandlerOnZeros) {
    const std::string before = g_NetAccount.GetGameServerAddress();
    Bytes cut = Packet(18965, {2, 0, 0, 0, 0, 9, '1', '2', '7'}); // the address stops short
    Deliver(g_NetAccount, cut);
    EXPECT_EQ(g_NetAccount.GetGameServerAddress(), before);
    EXPECT_EQ(g_NetAccount.GetSelectedServer(), -1);
    EXPECT_FALSE(CNetGameBase::GetInstance()->IsConnected());

    // A whole 19007 replaces the password; a cut one leaves it.
    g_NetAccount.SetDefaultAccountAndPassword("a", "old", "");
    Deliver(g_NetAccount, Packet(19007, {3, 'n', 'e'}));
    EXPECT_EQ(g_NetAccount.GetPassword(), "old");
    Deliver(g_NetAccount, Packet(19007, {3, 'n', 'e', 'w'}));
    EXPECT_EQ(g_NetAccount.GetPassword(), "new");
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
    struct Case {
        uint16_t code;
        const char* handler;
    };
    const Case cases[] = {
        {21842, "CNetMsgText::OnSystemMessage"},
        {863, "CNetMsgText::OnSystemMessageEx"},
        {21844, "CNetMsgText::OnSystemMessageGM"},
        {594, "CNetMsgText::OnTextBroadCasting"},
        {2901, "CNetMsgText::OnTextBroadCastingLegacy"},
        {2396, "CNetMsgReward::OnAttendEventPropInfo"},
        {2880, "CNetMsgChargeEvent::OnChargeEventData"},
        {1391, "CNetMsgSiege::OnSiegeGuildName"},
        {2054, "CNetMsgCashShop::OnCashShopReLoad"},
        {2886, "CNetMsgUserAddInfo::OnEnterPushAlarm"},
        {1083, "CNetMsgGuild::OnGuildChangeCreateCost"},
        {2962, "CNetMsgAgitWar::OnAgitWarStatus"},
        {3078, "CNetMsgTier::OnRaceStatus"},
        {3206, "CNetMsgBibleWar::OnBibleWarState"},
        {3174, "CNetGame::OnWeekResetProcess"},
        {3173, "CNetMsgLabyrinth::OnHellgardenWarInfo"},
    };
    CNetChatting* chatting = CNetChatting::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CNetMsgHandler::ClearStandInCalls();
        Deliver(*chatting, Packet(c.code));
        EXPECT_EQ(CNetMsgHandler::GetStandInCalls(), std::vector<std::string>{c.handler});
    }

    // Without a zone (and so without the player in the bible-war zone, the weather effect or the own
    // character) these change nothing.
    CNetMsgHandler::ClearStandInCalls();
    for (uint16_t code : {3214, 3209, 3212, 3198, 3240, 3125, 3127, 516}) Deliver(*chatting, Packet(code));
    EXPECT_TRUE(CNetMsgHandler::GetStandInCalls().empty());
}
