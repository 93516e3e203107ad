// Dispatch by code on the three connections, the game connection's table and the handler binding.
#include <gtest/gtest.h>

#include "shop/NetMsgCashShop.h"
#include "app/shell/GameConfig.h"
#include <set>

#include "core/Ar.h"
#include "data/features/PropLabyrinth.h"
#include "dungeon/Labyrinth.h"
#include "social/NetMsgParty.h"
#include "social/ChatManager.h"
#include "item/NetMsgItem.h"
#include "item/NetMsgSynthesis.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGame.h"
#include "net/NetGameBase.h"
#include "system/NetMsgText.h"
#include "combat/NetMsgHitDecision.h"
#include "combat/NetMsgSkill.h"
#include "world/NetMsgMovePosition.h"
#include "world/NetMsgPhasing.h"
#include "world/Siege.h"
#include "net/NetMsgHandler.h"
#include "world/ZoneRecordRun.h"
#include "platform/core/log.h"
#include "shop/NetMsgCashShop.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/WorldRecords.h"
#include "growth/NetMsgTransForm.h"
#include "pvp/BibleWar.h"
#include "pvp/NetMsgBibleWar.h"
#include "quest/NetMsgQuest.h"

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

// A handler that binds its first code to another of its members while a zone packet is being read.
class CNetMsgRebinding : public CNetMsgHandler {
public:
    void AddMessage() override {
        CNetGameBase::SetHandler(30001, CNetGameBase::NetTargetPair::Make(this, &CNetMsgRebinding::OnFirst));
        CNetGameBase::SetHandler(30002, CNetGameBase::NetTargetPair::Make(this, &CNetMsgRebinding::OnOther));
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
        EXPECT_EQ(probe.m_vecSeen,
                  (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {1, 100}, {2, 3}, {1, 4}, {2, 50}, {3, 6}, {3, 7}}));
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
        Bytes packet = umbtest::ZonePacketBody({{30004, false, 0, word(1)}, {30004, false, 0, word(2)},
                                                {30004, false, 0, word(3)}});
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
    // The feature handlers bound so far: the text messages (516, 592, 583, 594 and the alert 21840),
    // the cash-shop packages (1929, 1930), the thirteen hit decisions, the movement sync (279, 1105,
    // 372, 382, 827, 835), the phasing order (380), the 44 item messages, the two making results, the
    // siege state (21010, 1391, 1393, 1403), the skill functions (858), the 15 party messages and the
    // seven transform card messages (3184-3188, 3190, 3191), four of the bible war (3200, 3204,
    // 3206, 3208) and the fifteen quest messages (828, 566, 829, 576, 3090, 3092-3096, 1553-1557).
    EXPECT_EQ(CNetGameBase::GetHandlerCount(), table.size() + 7 + 13 + 6 + 1 + 44 + 2 + 4 + 1 + 15 + 7 + 4 + 15);
    for (unsigned long code : {828, 566, 829, 576, 3090, 3092, 3093, 3094, 3095, 3096, 1553, 1554, 1555, 1556, 1557})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgQuest::GetInstance()) << code;
    for (unsigned long code : {3200, 3204, 3206, 3208})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgBibleWar::GetInstance()) << code;
    for (unsigned long code : {3184, 3185, 3186, 3187, 3188, 3190, 3191})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgTransForm::GetInstance()) << code;
    EXPECT_EQ(CNetGameBase::GetHandler(858).m_pObject, CNetMsgSkill::GetInstance());
    for (unsigned long code : {301, 4099, 889, 879, 880, 882, 881, 883, 884, 886, 887, 894, 888, 1144, 2894})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgParty::GetInstance()) << code;
    const std::set<unsigned long> items = {536,  548,  780,  531,  534,  595,  837,  840,  843,  845,  538,
                                           876,  944,  875,  820,  821,  525,  547,  546,  839,  846,  585,
                                           2783, 3128, 3129, 946,  567,  575,  363,  844,  364,  362,  1365,
                                           1366, 1367, 1368, 1121, 1371, 2312, 2457, 2313, 2314, 522,  565};
    ASSERT_EQ(items.size(), 44u);
    for (unsigned long code : items)
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgItem::GetInstance()) << code;
    for (unsigned long code : {2433, 2437})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgSynthesis::GetInstance()) << code;
    EXPECT_EQ(CNetGameBase::GetHandler(380).m_pObject, CNetMsgPhasing::GetInstance());
    for (unsigned long code : {773, 774, 775, 776, 800, 777, 778, 850, 853, 779, 847, 519, 520})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgHitDecision::GetInstance()) << code;
    for (unsigned long code : {279, 1105, 372, 382, 827, 835})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgMovePosition::GetInstance()) << code;
    for (unsigned long code : {516, 592, 583, 594, 21840})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgText::GetInstance()) << code;
    for (unsigned long code : {1929, 1930})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgCashShop::GetInstance()) << code;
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
    int excluded = 0;
    for (int code = 0; code <= 0xFFFF; ++code)
        excluded += game->IsExcludedEncryptionType(static_cast<unsigned short>(code)) ? 1 : 0;
    EXPECT_EQ(excluded, 17) << "no code beyond the listed ones goes plain";

    // A table code reaches its member of g_NetGame: the whisper-name check sets the whisper target.
    CChatManager::GetInstance()->SetWhisperUserName("");
    Deliver(*game, Packet(2782, {1, 3, 'A', 'n', 'n'}));
    EXPECT_EQ(CChatManager::GetInstance()->GetWhisperUserName(), "Ann");
    CChatManager::DestroyInstance();
}

// Each code of the table reaches its own member of g_NetGame, not merely some member.
TEST(NetDispatch, EveryTableCodeIsBoundToItsOwnMember) {
    using Member = void (CNetGame::*)(CAr&, CObj2D*);
    const std::pair<unsigned long, Member> table[] = {
        {4103, &CNetGame::OnConnectionGame},
        {4101, &CNetGame::OnConnectionOrder},
        {4096, &CNetGame::OnCharList},
        {2732, &CNetGame::OnCreateCharResult},
        {4102, &CNetGame::OnSelectCharLoadEquipment},
        {324, &CNetGame::OnZoneEnvironment},
        {265, &CNetGame::OnJoinZone},
        {593, &CNetGame::OnChannelList},
        {264, &CNetGame::OnZonePacket},
        {772, &CNetGame::OnDeleteObj},
        {530, &CNetGame::OnCommand},
        {298, &CNetGame::OnChatTarget},
        {543, &CNetGame::OnChatNormal},
        {808, &CNetGame::OnSay},
        {3148, &CNetGame::OnSayRemote},
        {3149, &CNetGame::OnSystemRemoteMessage},
        {521, &CNetGame::OnCombatMode},
        {564, &CNetGame::OnFreezePlayer},
        {798, &CNetGame::OnModifiedAttribute},
        {799, &CNetGame::OnJoinZoneData},
        {824, &CNetGame::OnUpdateMainParam},
        {802, &CNetGame::OnExperience},
        {768, &CNetGame::OnGold},
        {767, &CNetGame::OnCoin},
        {807, &CNetGame::OnSoul},
        {766, &CNetGame::OnSapphire},
        {765, &CNetGame::OnPetPoint},
        {764, &CNetGame::OnDevilPoint},
        {763, &CNetGame::OnMileage},
        {823, &CNetGame::OnLevel},
        {861, &CNetGame::OnPromotion},
        {851, &CNetGame::OnBackStepSkill},
        {783, &CNetGame::OnSfxEffect},
        {794, &CNetGame::OnEarthQuake},
        {785, &CNetGame::OnAddBuff},
        {786, &CNetGame::OnRemoveBuff},
        {2810, &CNetGame::OnUpdateBuff},
        {2811, &CNetGame::OnEnableApplyBuff},
        {832, &CNetGame::OnProgressBar},
        {865, &CNetGame::OnUseSfx},
        {795, &CNetGame::OnForceSkill},
        {524, &CNetGame::OnSkillUpdate},
        {526, &CNetGame::OnIncActiveSkillLevel},
        {326, &CNetGame::OnIncPassiveSkillLevel},
        {289, &CNetGame::OnIncPolymorphSkillLevel},
        {322, &CNetGame::OnInitSkill},
        {282, &CNetGame::OnPvpMode},
        {866, &CNetGame::OnNavNode},
        {872, &CNetGame::OnRevivalConfirm},
        {949, &CNetGame::OnZoneInfo},
        {849, &CNetGame::OnObjDisappear},
        {371, &CNetGame::OnGuideStart},
        {586, &CNetGame::OnLevelUpFriend},
        {360, &CNetGame::OnUseCoinItem},
        {787, &CNetGame::OnRemoveCoinItem},
        {1120, &CNetGame::OnCharacterInfo},
        {1145, &CNetGame::OnFriendZone},
        {1153, &CNetGame::OnKillYou},
        {21002, &CNetGame::OnGmTool_Chat_BlockTime},
        {1600, &CNetGame::OnUseTitle},
        {1601, &CNetGame::OnCancelTitle},
        {1602, &CNetGame::OnChangeTitle},
        {1604, &CNetGame::OnTitleGet},
        {1603, &CNetGame::OnChangeTitleColor},
        {2782, &CNetGame::OnCheckUserSubsist},
        {268, &CNetGame::OnKnockback},
        {515, &CNetGame::OnMusic},
        {514, &CNetGame::OnSound},
        {2773, &CNetGame::OnTryInZoneWithParty},
        {2448, &CNetGame::OnAroundShowAvatarUpdate},
        {2449, &CNetGame::OnAroundHideLegacyUpdate},
        {2885, &CNetGame::OnFriendsBattleAttrUpdate},
        {2907, &CNetGame::OnServerTimeUpdate},
        {370, &CNetGame::OnGuildNameChange},
        {2922, &CNetGame::OnUseItemNameChange},
        {2908, &CNetGame::OnCheckVornIp},
        {2924, &CNetGame::OnEventTracking},
        {2942, &CNetGame::OnLogSyncTime},
        {2925, &CNetGame::OnBlockUser},
        {20998, &CNetGame::OnCombinationServerInfo},
        {20999, &CNetGame::OnMoveGameServer},
        {3130, &CNetGame::OnQuestionInsert},
        {3131, &CNetGame::OnQuestionSelectList},
        {3132, &CNetGame::OnQuestionSelect},
        {826, &CNetGame::OnNPCInfo},
        {855, &CNetGame::OnControllerMotion},
        {856, &CNetGame::OnTriggerActivity},
        {3174, &CNetGame::OnWeekResetProcess},
        {954, &CNetGame::OnAutoHuntFlag},
        {901, &CNetGame::OnRaceUserCount},
    };
    ASSERT_EQ(std::size(table), 90u);

    AddNetMsgHandler(CNetGameBase::GetInstance());
    for (const auto& [code, member] : table) {
        SCOPED_TRACE(code);
        const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(code);
        EXPECT_EQ(entry.m_pObject, &g_NetGame);
        EXPECT_TRUE(entry.m_pfnHandler == static_cast<CNetGameBase::NetTargetPair::Function>(member));
    }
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
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "message 18965 (19 bytes) is shorter than its handler reads; the rest read as zeros"));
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
    struct Case {
        uint16_t code;
        const char* handler;
    };
    const Case cases[] = {
        {21842, "CNetMsgText::OnSystemMessage"},
        {863, "CNetMsgText::OnSystemMessageEx"},
        {21844, "CNetMsgText::OnSystemMessageGM"},
        {2901, "CNetMsgText::OnTextBroadCastingLegacy"},
        {2396, "CNetMsgReward::OnAttendEventPropInfo"},
        {2880, "CNetMsgChargeEvent::OnChargeEventData"},
        {2054, "CNetMsgCashShop::OnCashShopReLoad"},
        {2886, "CNetMsgUserAddInfo::OnEnterPushAlarm"},
        {1083, "CNetMsgGuild::OnGuildChangeCreateCost"},
        {2962, "CNetMsgAgitWar::OnAgitWarStatus"},
        {3078, "CNetMsgTier::OnRaceStatus"},
        {3173, "CNetMsgLabyrinth::OnHellgardenWarInfo"},
    };
    CNetChatting* chatting = CNetChatting::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CNetMsgHandler::ClearStandInCalls();
        Deliver(*chatting, Packet(c.code));
        EXPECT_EQ(CNetMsgHandler::GetStandInCalls(), std::vector<std::string>{c.handler});
    }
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
