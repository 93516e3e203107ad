// The game connection's chat, guide, navigation, zone information, character information, title,
// account and service messages: the requests as the game server receives them, and the handlers against
// the bodies a server sends (whole, short and with or without the object a zone record names).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "core/Ar.h"
#include "data/PropText.h"
#include "data/PropWorldMap.h"
#include "dungeon/Labyrinth.h"
#include "edition/ConnectManager.h"
#include "guide/GuideManager.h"
#include "guild/Guild.h"
#include "maps/WndMapnav.h"
#include "menus/WndRevival.h"
#include "menus/WndTargetPlayerInfo.h"
#include "messages/NetGame.h"
#include "net/NetAccount.h"
#include "net/NetGameBase.h"
#include "net_road_fixture.h"
#include "questwindows/WndContentsRemoteTalk.h"
#include "shell/ClientOption.h"
#include "shop/CoinItemManager.h"
#include "social/ChatBlock.h"
#include "social/ChatManager.h"
#include "social/Friends.h"
#include "social/WndChat.h"
#include "support/ChatLines.h"
#include "support/QuestTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "system/WndNoticeSystem.h"
#include "system/WndServiceCenter.h"
#include "ui/WndAlert.h"
#include "world/AttrMask.h"
#include "world/IdMgr.h"
#include "world/PlayerBot.h"
#include "world/TriggerController.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;

namespace {

// ---- Requests ---------------------------------------------------------------------------------------

struct Request {
    // Shown by SCOPED_TRACE when a row's packet differs, since the codes alone do not tell apart
    // rows such as the two for 343.
    const char* name;
    // May make several calls, but has to put exactly one packet on the wire: the answers are
    // paired with the rows by position, so a silent or doubled row would shift every later
    // comparison.
    std::function<void()> send;
    uint16_t code;
    Bytes body;
    // True for the rows whose packet must arrive unscrambled. These are 543, 370 and 3130, the
    // same codes given to setClientPlainCodes.
    bool plain = false;
};

// Sends the whole table in one go over a real connection and then compares the received packets by
// position. The rows are not independent: the two character information rows share a flag, so
// their order matters.
TEST_F(NetRoadTest, ServiceRequestsReachTheGameServerInTheirWireForms) {
    game.setClientPlainCodes({543, 370, 3130});
    ConnectGame();
    CUser2D player;
    // A character has to be in the world before the table runs, because the option word row sends
    // nothing without one, as the end of this case shows.
    player.ApplyActiveObj();
    // The eight bytes all differ, so a swapped or halved word would show up in the body
    // comparison.
    CClientOption::GetInstance()->SetUInt64(0x0102030405060708ULL);
    AutoHuntingInfo* hunt = CAIAutoHunt::GetInstance()->GetAutoHuntingInfo();
    hunt->m_dwFlags = 0x11;
    hunt->m_nHpPercent = 30;
    hunt->m_nMpPercent = 40;
    hunt->m_nPetMpPercent = 50;
    hunt->m_dwDamageCrystal = 7;
    // The expected auto-hunt body, 34 bytes: a 4-byte flag word, three 2-byte percentages, ten
    // more 2-byte values and the 4-byte crystal. It mirrors what is set on the hunt info above, so
    // change both together.
    Body settings;
    settings.u32(0x11).u16(30).u16(40).u16(50);
    // Ten 16-bit values that this case does not set and that are expected as 0.
    for (int i = 0; i < 10; ++i) settings.u16(0);
    settings.u32(7);

    // The coordinates of a point go out as 16-bit whole numbers: 100.9 becomes 100 and 20.2
    // becomes 20. Values outside the range are clamped, not wrapped, so -5 becomes 0 and 70000
    // becomes 65535. The lambdas run only after the whole table is built, and they read the
    // singletons at that moment.
    const Request requests[] = {
        {"chat line", [] { NetGame().SendChat("/파티탈퇴"); }, 543, Body().str("/파티탈퇴"), true},
        {"guide start", [] { g_NetGame.SendGuideStart(4, true); }, 371, Body().u8(4).b(true)},
        {"guide finish", [] { g_NetGame.SendGuideFinish(9, false); }, 293, Body().u8(9).b(false)},
        {"navigate to a point, truncated", [] { g_NetGame.SendNavTargetWithPoint(12, 100.9f, 20.2f, true); }, 343,
         Body().u16(12).u16(100).u16(20).b(true)},
        {"navigate to a point below 0", [] { g_NetGame.SendNavTargetWithPoint(3, -5.0f, 70000.0f, false); }, 343,
         Body().u16(3).u16(0).u16(65535).b(false)},
        {"navigate to a quest", [] { NetGame().SendNavTargetWithQuest(QuestId(2, 15), 1); }, 344,
         Body().u16(2).u16(15).u8(1)},
        {"navigate to a spawn NPC", [] { NetGame().SendNavTargetWithSpawnNPC(5, 6); }, 266, Body().u16(5).u16(6)},
        {"navigate to town", [] { g_NetGame.SendNavTargetToTown(); }, 267, Bytes{}},
        {"option word", [] { g_NetGame.SendOption(); }, 345, Body().u64(0x0102030405060708ULL)},
        {"damage crystal", [] { NetGame().SendDamageCrystalEnable(77, true); }, 347, Body().u32(77).b(true)},
        {"zone information", [] { NetGame().SendRequireZoneInfo(1001, 0, 0); }, 949, Body().u32(1001).u16(0).u8(0)},
        {"mercenary dismissed", [] { NetGame().SendMercenaryDismiss(0x1122334455ULL); }, 358,
         Body().u64(0x1122334455ULL)},
        {"character information by id, twice",
         [] {
             // The first call marks a character information request as outstanding, so the second
             // one must send nothing. The row expects id 99 alone, and a packet for id 100 would
             // make the total one too high.
             NetGame().SendCharacterInfo(99ULL);
             NetGame().SendCharacterInfo(100ULL);
         },
         1120, Body().u64(99)},
        {"by name once the first is answered",
         [] {
             // Takes the place of the server's answer. With the flag still set the request by name
             // would be held back and the expected number of packets would not be reached.
             NetGame().SetCharacterInfoFlag(false);
             NetGame().SendCharacterInfo(std::string("Rival"));
         },
         1122, Body().str("Rival")},
        {"coin item", [] { NetGame().SendUseCoinItem(8, 1); }, 360, Body().u16(8).u16(1)},
        {"use a title", [] { NetGame().SendUseTitle(21); }, 1600, Body().u16(21)},
        {"cancel the title", [] { NetGame().SendCancelTitle(); }, 1601, Bytes{}},
        {"auto-hunt settings",
         [] { NetGame().SendAutoHuntSaveFlag(*CAIAutoHunt::GetInstance()->GetAutoHuntingInfo()); }, 953, settings},
        {"whisper name check", [] { NetGame().SendCheckUserSubsist("Rival"); }, 2782, Body().str("Rival")},
        {"avatar flag", [] { NetGame().SendAroundShowAvatarUpdate(true); }, 2448, Body().b(true)},
        {"legacy flag", [] { NetGame().SendAroundHideLegacyUpdate(false); }, 2449, Body().b(false)},
        {"guild rename", [] { NetGame().SendGuildNameChange(4001, "Owls"); }, 370, Body().u32(4001).str("Owls"), true},
        {"rename item", [] { NetGame().SendUseItemNameChange(555); }, 2922, Body().u32(555)},
        {"address check", [] { NetGame().SendCheckVornIp(); }, 2908, Bytes{}},
        {"combination server", [] { NetGame().SendCombinationServerInfo(); }, 20998, Bytes{}},
        {"game server move", [] { NetGame().SendMoveGameServer(); }, 20999, Bytes{}},
        {"inquiry", [] { NetGame().SendQuestionInsert("Pixel", "14", "1.2.3", 1, "Lag", "It stutters", true); }, 3130,
         Body().str("Pixel").str("14").str("1.2.3").i32(1).str("Lag").str("It stutters").b(true), true},
        {"inquiry page", [] { NetGame().SendQuestionSelectList(2); }, 3131, Body().i32(2)},
        {"inquiry opened", [] { NetGame().SendQuestionSelect(31); }, 3132, Body().i32(31)},
    };
    // The connection has already exchanged packets by now, such as the key answer, so the table's
    // packets are counted and indexed from here.
    const size_t before = game.receivedCount();
    for (const Request& request : requests) request.send();
    // This wait is satisfied by more packets than expected too. The exact number is checked below,
    // on a copy of the list taken after Settle.
    ASSERT_TRUE(Until([&] { return game.receivedCount() >= before + std::size(requests); }));
    EXPECT_TRUE(Settle(game));
    const std::vector<umbtest::NetPacket> received = game.received();
    // An assertion that ends the case, because the loop below indexes received by row and must not
    // run past its end.
    ASSERT_EQ(received.size(), before + std::size(requests)) << "one packet a request, no more";
    for (size_t i = 0; i < std::size(requests); ++i) {
        SCOPED_TRACE(requests[i].name);
        const umbtest::NetPacket& packet = received[before + i];
        EXPECT_EQ(packet.code, requests[i].code);
        EXPECT_EQ(packet.body, requests[i].body);
        EXPECT_EQ(packet.scrambled, !requests[i].plain) << "typed text goes out plain, the rest scrambled";
    }
    EXPECT_TRUE(CGuideManager::GetInstance()->IsWaitStart()) << "a guide start waits for the server's answer";
    // The point remembered for the bot is the one from the later of the two point requests, zone
    // 3. It keeps the coordinate as it was passed in, -5, although the packet carried the clamped
    // 0.
    const CPlayerBot::NavMonNode& spot = CPlayerBot::GetInstance()->GetNavMonNode();
    EXPECT_EQ(spot.nZone, 3);
    EXPECT_FLOAT_EQ(spot.fX, -5.0f);

    // Without a character in the world the option word is not sent.
    CObj2D::ClearActiveObj();
    // A request that sends nothing leaves no packet to wait for, so the title request follows it
    // as a marker. That one goes out without an active character.
    g_NetGame.SendOption();
    NetGame().SendUseTitle(1);
    ASSERT_TRUE(Until([&] { return game.receivedCount() >= before + std::size(requests) + 1; }));
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(game.received().back().code, 1600);
    // This case runs on NetRoadTest and not on GameServicesTest, so it drops by hand the
    // singletons it filled: the hunt settings, the remembered navigation point and the guide
    // waiting for its start.
    CAIAutoHunt::DestroyInstance();
    CPlayerBot::DestroyInstance();
    CGuideManager::DestroyInstance();
}

// ---- Handlers ---------------------------------------------------------------------------------------

using Bytes = umbtest::Bytes;

// The road's host and windows, an empty zone for the world's active zone, and the singletons the
// handlers fill destroyed again after each case.
class GameServicesTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CWorld::GetInstance()->SetActZone(&m_zone);
        CIdMgr::GetInstance();
    }
    void TearDown() override {
        // The users are still alive here, because the fixture's members are destroyed only after
        // TearDown. The active object and the id registry are emptied first so that neither keeps
        // a pointer to a user about to be freed.
        CObj2D::ClearActiveObj();
        CIdMgr::GetInstance()->RemoveAll();
        // The zone is a member of the fixture and dies with it, so the world must not go on
        // pointing at it.
        CWorld::GetInstance()->SetActZone(nullptr);
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        // Each case opens only some of these windows, so names without an open window are passed
        // as well. A case that opens a new kind of window needs its name added here.
        for (const char* window :
             {"CWndRevival", "CWndMapnav", "CWndTargetPlayerInfo", "CWndContentsRemoteTalk",
              "CWndServiceCenterQuestionAnswer", "CWndServiceCenterQuestionResult", "CWndNoticeSystem", "CWndChat"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        CChatManager::DestroyInstance();
        CPlayerBot::DestroyInstance();
        CGuideManager::DestroyInstance();
        CFriends::DestroyInstance();
        CCoinItemManager::DestroyInstance();
        CLabyrinth::DestroyInstance();
        CAIAutoHunt::DestroyInstance();
        // The bag-full case expects no instance at its start. One left over from an earlier case
        // would make its first call open the box.
        CUserAddInfo::DestroyInstance();
        // A flag left set would hold back the next character information request, whichever case
        // makes it.
        NetGame().SetCharacterInfoFlag(false);
        NetRoadTest::TearDown();
    }

    // Looks the handler up by code and runs it directly on the body, with no socket and no
    // waiting, so its effects can be checked on the next line. The object stands for the one a
    // zone record names, and null is a message outside any record. Cases that need to know how far
    // the handler read build the archive themselves.
    static void Deliver(unsigned code, const Bytes& body, CObj2D* obj = nullptr) {
        // The archive reads from this local copy, which is gone when Deliver returns, so nothing a
        // handler keeps may point into it.
        Bytes bytes = body;
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, obj);
    }
    // The client text table from the bytes of configure/text.dat.
    static void LoadTexts(std::string bytes) {
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CPropText::GetInstance()->Load(ar);
    }
    // Every line the model filed in the world list, oldest first.
    static std::vector<CHAT_ITEM> Lines() { return umbtest::ChatLinesOf(CHAT_WORLD); }
    // Gives an empty list when no notice window is open, so a case may call back() on the result
    // only once a notice is known to have been shown.
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        if (CWndNoticeSystem* window = CWndNoticeSystem::GetInstance())
            for (const auto& notice : window->GetNotices()) texts.push_back(notice.strText);
        return texts;
    }
    // A user registered under the id, in the zone's mover list.
    CUser2D* AddUser(unsigned id, const std::string& name) {
        // The fixture owns the user, and the returned pointer stays valid until the case is over.
        // The id is set before the registration because the user is registered under it.
        auto* user = new CUser2D;
        user->SetId(id);
        user->SetName(name);
        user->AddToGlobalId();
        m_users.emplace_back(user);
        return user;
    }

    CZone2D m_zone;
    // Declared after the zone on purpose of order: members are destroyed in reverse, so the users
    // go before the zone that lists them.
    std::vector<std::unique_ptr<CUser2D>> m_users;
};

// Every handler reads its whole body with no object and with a user, and a body cut one byte short is
// logged and changes nothing.
TEST_F(GameServicesTest, EveryHandlerReadsItsWholeBodyAndSurvivesAShortOne) {
    // One handler with a complete body for it. The body must hold at least one byte, because the
    // last byte is cut off for the short run.
    struct Case {
        unsigned code;
        Bytes body;
    };
    // The bodies are chosen so that the handler reads to the very end. 1600 uses slot 1, since
    // slot 3 stops after the slot byte, and 20998 uses result 1, since only result 4 is followed
    // by an address and ports.
    const Case cases[] = {
        {298, Body().str("Ann").i32(5).str("hi").u8(0).str("Bo").b(true).u16(1).str("Cy")},
        {543, Body().str("hi").str("Ann").i32(5)},
        {808, Body().str("hello")},
        {3148, Body().str("come").i32(1).i32(2)},
        {3149, Body().str("come").i32(1).i32(2)},
        {371, Body().u8(3).u8(1)},
        {866, Body().str("npc_key").u32(3).i16(40).i16(-2).u8(1)},
        {949, Body()
                  .u16(7)
                  .u16(1)
                  .u8(7)
                  .u8(1)
                  .str("gate")
                  .u32(9)
                  .u16(10)
                  .u16(20)
                  .i16(0)
                  .u8(0)
                  .i32(0)
                  .i16(0)
                  .i16(0)
                  .u16(1)
                  .u16(4)
                  .u16(5)
                  .u16(6)},
        {586, Body().u64(5).str("Ann").i32(30)},
        {1145, Body().u64(5).u32(1001)},
        {2885, Body().i32(1).u64(5).i32(900)},
        {1153, Body().str("Ann")},
        {360, Body().u16(8).u16(1).i64(3600)},
        {787, Body().u32(1).u16(2)},
        {21002, Body().u64(0).f64(60.0)},
        {1600, Body().u8(1).u16(21)},
        {1601, Body().u8(1).u16(21)},
        {1602, Body().u16(1).u16(1).u16(1).u16(0).u16(0)},
        {1603, Body().u32(0xFF00FF)},
        {1604, Body().u16(2)},
        {2782, Body().b(false).str("Ann")},
        {268, Body().f32(0.5f).f32(0).b(false).u8(1).u32(12345).u16(1).u16(2).u16(3)},
        {515, Body().b(false).str("bgm.mp3")},
        {514, Body().u16(1).u16(2).u16(3).b(true).u16(9)},
        {2448, Body().b(true)},
        {2449, Body().b(true)},
        {2907, Body().i64(1700000000)},
        {370, Body().b(true).u64(5).str("Owls")},
        {2922, Body().b(true)},
        {2908, Body().b(true)},
        {2924, Body().str("level_10").b(true)},
        {3130, Body().b(true)},
        {3131, Body().u8(1).u8(1).i32(3).i64(0).str("t").str("s").u8(1).i32(1)},
        {3132, Body().str("q").str("a")},
        {826, Body().u32(3).str("pet_key").u8(6)},
        {855, Body().u8(2)},
        {901, Body().u16(1).u16(2).u16(3)},
        {20998, Body().u8(1)},
    };
    // This user is the active character during every run, and in the second run also the object
    // the message is delivered to. So the null run still has a local player to act on.
    CUser2D* user = AddUser(4242, "Ann");
    user->ApplyActiveObj();
    // Kept so that the end of the case can check that none of the messages replaced the current
    // zone.
    CZone2D* saved = CZone2D::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(c.code);
        // A code without a registered handler ends the case here, before the empty entry is
        // called.
        ASSERT_FALSE(entry.IsEmpty());
        for (CObj2D* obj : {static_cast<CObj2D*>(nullptr), static_cast<CObj2D*>(user)}) {
            Bytes body = c.body;
            // A marker byte after the real body catches errors both ways. For 855, whose body is
            // one byte, the offset must be 1 afterwards and the next byte must be 0xAB: reading
            // too little leaves the offset short, and reading too much swallows the marker.
            body.push_back(0xAB);
            CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
            entry.Call(ar, obj);
            EXPECT_EQ(ar.GetOffset(), static_cast<int>(c.body.size()));
            EXPECT_EQ(ar.GetByte(), 0xAB);
        }
        // Leaves the last field incomplete: 360 carries 2 + 2 + 8 = 12 bytes and gets 11 here. The
        // check is that the call comes back, since an exception leaving the handler would fail the
        // case.
        Bytes cut(c.body.begin(), c.body.end() - 1);
        CAr ar(cut.data(), static_cast<unsigned>(cut.size()), 1);
        entry.Call(ar, user);
    }
    EXPECT_EQ(CZone2D::GetInstance(), saved);
}

TEST_F(GameServicesTest, TargetedChatShowsTheLineItsKindAsks) {
    CUser2D* player = AddUser(1, "Me");
    // The expected race of a line is worked out from this 1 and the message's same-race flag.
    player->SetRace(1);
    player->ApplyActiveObj();
    // The packets below carry the number 7, not 9, so it is the name that gets the sender blocked.
    CChatBlock::GetInstance()->AddBlockUser(9, "Pest");
    // One message and the chat line it should leave behind.
    struct Case {
        const char* name;
        Bytes body;
        std::string text; // "" when nothing shows
        unsigned colour;
        int type;
        // The player's race is 1, so a whisper with the same-race flag off is filed under 2. A
        // guild line with the flag off still gets 1, and the two notices about a whisper target
        // get -1.
        int race;
    };
    // Builds a 298 body in wire order: sender, number, text, kind, target, same-race flag, then a
    // 16-bit count and that many names. Only the parts that decide the outcome are parameters.
    auto body = [](const char* sender, const char* text, int kind, bool sameRace, std::vector<std::string> names) {
        Body b;
        b.str(sender)
            .i32(7)
            .str(text)
            .u8(static_cast<unsigned>(kind))
            .str("Me")
            .b(sameRace)
            .u16(static_cast<unsigned>(names.size()));
        for (const std::string& n : names) b.str(n);
        return Bytes(b);
    };
    // For a whisper a non-empty name list turns the message into a notice about the target. With
    // an empty text it reads as a refusal, with a text as not found, and only the first name is
    // shown: Bo and Cy give a line about Bo. The stored text starts at the colon, without the
    // sender's name.
    const Case cases[] = {
        {"whisper from the other race", body("Ann", "psst", 0, false, {}), " : psst", 0xEEE84A, 2, 2},
        {"whisper refused", body("Me", "", 0, true, {"Bo", "Cy"}), " : Bo님은 현재 귓속말 거부상태입니다.", 0xFFA201, 2,
         -1},
        {"whisper target not found", body("Me", "psst", 0, true, {"Bo"}), " : Bo님을 찾을 수 없습니다.", 0xFFA201, 2,
         -1},
        {"party", body("Ann", "go", 1, true, {}), " : go", 0x54B5FF, 3, 1},
        {"guild", body("Ann", "gg", 2, false, {}), " : gg", 0xEABEFF, 4, 1},
        {"a command line (type 8) is never kept", body("Ann", "/who", 4, true, {}), "", 0, 0, 0},
        {"kind 3 shows nothing", body("Ann", "x", 3, true, {}), "", 0, 0, 0},
        {"a blocked sender shows nothing", body("Pest", "spam", 0, true, {}), "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Lines().size();
        Deliver(298, c.body);
        // The line count must stay as it was. The remaining checks are skipped, because the last
        // line would be the one an earlier row left.
        if (c.text.empty()) {
            EXPECT_EQ(Lines().size(), before);
            continue;
        }
        // Ends the case if no line was added, so the checks on the last line cannot pass or fail
        // on an older one.
        ASSERT_EQ(Lines().size(), before + 1);
        EXPECT_EQ(Lines().back().strText, c.text);
        EXPECT_EQ(umbtest::ChatRgb(Lines().back()), c.colour);
        EXPECT_EQ(Lines().back().nChatType, c.type);
        EXPECT_EQ(Lines().back().nRace, c.race);
    }

    // A blocked sender's name list is left unread: the packet ends there without error.
    Bytes blocked = Body().str("Pest").i32(7).str("x").u8(0).str("Me").b(true).u16(3);
    // The count announces three names but none follow, so reading on would run off the end of the
    // body.
    Deliver(298, blocked);
}

TEST_F(GameServicesTest, GeneralChatAndSpeechReachASpeakerInView) {
    // The id 5 has to match the number in the 543 bodies, which is how the speaker is found.
    CUser2D* ann = AddUser(5, "Ann");
    Deliver(543, Body().str("hello").str("Ann").i32(5));
    ASSERT_FALSE(Lines().empty());
    // Unlike the lines of 298, a general chat line has the speaker's name in its text. The balloon
    // gets the bare text.
    EXPECT_EQ(Lines().back().strText, "Ann : hello");
    EXPECT_EQ(umbtest::ChatRgb(Lines().back()), 0xFFFFFFu);
    EXPECT_EQ(ann->GetSpeech(), "hello");
    // A sender out of view shows nothing; a line the manager does not add shows no balloon.
    Deliver(543, Body().str("far").str("Zed").i32(77));
    EXPECT_EQ(Lines().back().strText, "Ann : hello");
    // Ann is still registered under id 5, so what stops her line here is the absence of an active
    // zone. Her balloon keeps the earlier text.
    CWorld::GetInstance()->SetActZone(nullptr);
    Deliver(543, Body().str("no zone").str("Ann").i32(5));
    EXPECT_EQ(ann->GetSpeech(), "hello");
    CWorld::GetInstance()->SetActZone(&m_zone);
    // 808 speaks over the record's object.
    Deliver(808, Body().str("Welcome!"), ann);
    EXPECT_EQ(ann->GetSpeech(), "Welcome!");
    // Remote talk (the line, the portrait's text id, the name's text id): both ids are looked up in the
    // text table, an id it lacks reads "No Text"; a body cut short queues nothing.
    const int language = CConfig::GetInstance()->m_nLanguage;
    // The entries are filed under the language in use, so that the lookup finds them. 90003 is
    // left out on purpose, because the second talk line asks for it.
    LoadTexts(umbtest::BuildTextFile({{90001, 0, {}, "npc_elder", language}, {90002, 0, {}, "Elder Rowan", language}}));
    // 3148 shows at once; 3149 queues behind it and shows once the first line is retired.
    Deliver(3148, Body().str("The gate opens at dusk.").i32(90001).i32(90002));
    Deliver(3149, Body().str("Hurry.").i32(90003).i32(90002));
    CWndContentsRemoteTalk* slide = CWndContentsRemoteTalk::GetInstance();
    ASSERT_NE(slide, nullptr);
    // Both lines are queued, the one being shown included. The loop below relies on starting from
    // 2.
    ASSERT_EQ(slide->GetQueueSize(), 2u);
    struct Shown {
        const char *portrait, *name, *text;
    };
    for (const Shown& shown :
         {Shown{"npc_elder", "Elder Rowan", "The gate opens at dusk."}, Shown{"No Text", "Elder Rowan", "Hurry."}}) {
        SCOPED_TRACE(shown.text);
        EXPECT_EQ(slide->GetShown().strPortrait, shown.portrait);
        EXPECT_EQ(slide->GetShown().strName, shown.name);
        EXPECT_EQ(slide->GetShown().strText, shown.text);
        // Passing the full time of a line retires it. The queue goes from 2 to 1 after the first
        // row. The second line is not stepped, so it stays to show that the short body below adds
        // nothing.
        if (slide->GetQueueSize() == 2) slide->OnTalkStep(CWndContentsRemoteTalk::kLineSeconds);
    }
    Deliver(3149, Body().str("cut").i32(90001));
    EXPECT_EQ(slide->GetQueueSize(), 1u);
    // Loads an empty table so that these texts do not stay behind in the shared one.
    LoadTexts(umbtest::BuildTextFile({}));
}

TEST_F(GameServicesTest, GuideAnswersStartOrRetireTheGuide) {
    CGuideManager* guide = CGuideManager::GetInstance();
    // The 4 is the guide's id, which the first byte of the answer names. The second byte is the
    // verdict, 1 to start and 0 to refuse.
    guide->Start({CGuideContent{}}, false, 4);
    guide->SetWaitStart(true);
    Deliver(371, Body().u8(4).u8(1));
    EXPECT_EQ(guide->GetStartCount(), 1);
    EXPECT_FALSE(guide->IsWaitStart());
    EXPECT_EQ(CChatManager::GetInstance()->GetBuffer().back(), "OnGuideStart 4");
    // A refusal marks the guide started and finished, so it is not asked for again.
    guide->SetWaitStart(true);
    // Cleared first, so the marks found afterwards come from the refusal. The two sets are static
    // and outlive the case, which is why they are cleared again at its end.
    CUser2D::m_guideStart.SetAt(6, false);
    CUser2D::m_guideFinish.SetAt(6, false);
    Deliver(371, Body().u8(6).u8(0));
    EXPECT_TRUE(CUser2D::m_guideStart.GetAt(6));
    EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(6));
    // -1 is the id of no guide. The refusal named 6 while guide 4 was loaded, and the loaded one
    // is dropped all the same.
    EXPECT_EQ(guide->GetId(), -1);
    // An answer nobody waits for changes nothing.
    guide->Start({CGuideContent{}}, false, 5);
    Deliver(371, Body().u8(5).u8(1));
    // The answer names the loaded guide 5, but the wait flag was not set again. The count is still
    // the 1 from the first answer.
    EXPECT_EQ(guide->GetStartCount(), 1);
    CUser2D::m_guideStart.SetAt(6, false);
    CUser2D::m_guideFinish.SetAt(6, false);
}

TEST_F(GameServicesTest, AZoneChangeEndsTheRunningGuideAsFinished) {
    CGuideManager* guide = CGuideManager::GetInstance();
    CGuideContent step;
    step.m_nFrameId = 1062;
    guide->Start({step, step}, false, 4);
    // Cleared after the guide is started, so the mark found below comes from the zone change and
    // not from the start.
    CUser2D::m_guideFinish.SetAt(4, false);
    g_NetGame.InitZoneEnvironment();
    EXPECT_FALSE(guide->IsRunning());
    EXPECT_EQ(guide->GetId(), -1);
    EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(4)) << "a cancelled guide counts as finished";
    // With no guide running the zone change leaves the sets alone.
    CUser2D::m_guideFinish.SetAt(4, false);
    // The first zone change already dropped the guide, so this one has nothing to finish. If it
    // marked guides regardless, the bit cleared just above would be set again.
    g_NetGame.InitZoneEnvironment();
    EXPECT_FALSE(CUser2D::m_guideFinish.GetAt(4));
}

TEST_F(GameServicesTest, NavigationNodesAndVerdicts) {
    CUser2D* player = AddUser(1, "Me");
    player->ApplyActiveObj();
    CPlayerBot* bot = CPlayerBot::GetInstance();
    // Builds an 866 body: key, id, x and z as signed 16-bit numbers, and a last byte left at 0.
    // The coordinates double as verdicts, so (-1, -1) and (0, -1) are answers and not places.
    auto node = [](const char* key, unsigned id, int x, int z) {
        return Bytes(Body().str(key).u32(id).i16(x).i16(z).u8(0));
    };
    // Outside the zone packet (no object) nothing is stored.
    Deliver(866, node("", 0, 3, 5));
    // An empty key and an id of 0 make no difference here: the same body is stored below once a
    // user comes with it.
    EXPECT_FALSE(bot->IsNavNode());
    // A node in the current zone with no quest: the walk to it is asked for at once; this player stands
    // in no zone, so no path is found and auto-move stays off.
    Deliver(866, node("", 0, 3, 5), player);
    EXPECT_FLOAT_EQ(bot->GetNavNode().fX, 3.0f);
    EXPECT_FLOAT_EQ(bot->GetNavNode().fZ, 5.0f);
    EXPECT_FALSE(bot->IsAutoMove());
    // No route: node and quest cleared and the notice shown.
    bot->SetNavQuest(QuestId(1, 2));
    Deliver(866, node("", 0, -1, -1), player);
    EXPECT_FALSE(bot->IsNavNode());
    EXPECT_FALSE(bot->IsNavQuestNode());
    const std::vector<std::string> notices = Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "이동할 수 없는 지역입니다.");
    // (0, -1): arrival auto-hunting armed for the quest, the trace flag off.
    bot->SetNavQuest(QuestId(1, 2));
    bot->SetAutoMoveTraceQuest(true);
    bot->SetAutoMove(false);
    Deliver(866, node("", 0, 0, -1), player);
    EXPECT_FALSE(bot->IsArrivalAutoHuntingMode()) << "the player holds no such quest";
    EXPECT_FALSE(bot->IsAutoMoveTraceQuest());
    // The quest is kept, unlike after (-1, -1), which clears it together with the node.
    EXPECT_TRUE(bot->IsNavQuestNode());
    // A node while tracing a quest: moves to it and stops tracing.
    bot->SetAutoMoveTraceQuest(true);
    Deliver(866, node("npc_smith", 8, 100, 200), player);
    EXPECT_EQ(bot->GetNavNpcKey(), "npc_smith");
    EXPECT_EQ(bot->GetNavNodeId(), 8u);
    EXPECT_FALSE(bot->IsAutoMoveTraceQuest());
}

TEST_F(GameServicesTest, ZoneInformationFillsTheDetailMapWhenOneIsAwaited) {
    // The body starts with the zone id and the number of map records, and each record starts with
    // its kind, which decides the fields after z. The first record, an NPC of kind 5, has a quest
    // count of 2, then two number pairs, then the mark 3 checked below. The quest marker and the
    // movers follow the records.
    Body b;
    b.u16(1001).u16(3);
    // An NPC with two quests, a kind-7 record with no extra fields, a named place.
    b.u8(5).u8(1).str("Smith").u32(11).u16(100).u16(200).u8(2).i32(1).i32(1).i32(1).i32(2).u8(3).u8(0);
    // Stops after z = 400. If the reader expected more fields here, it would take them from the
    // next record and everything behind would be misread.
    b.u8(7).u8(0).str("Well").u32(12).u16(300).u16(400);
    // This kind carries its own extra fields: variant 12, destination 3 and a flag.
    b.u8(21).u8(1).str("place_key").u32(13).u16(5).u16(6).u8(12).u16(3).b(true);
    // The quest marker: category 2, two more numbers, then x and z. They are signed, so -10 has to
    // come out as -10.
    b.i16(2).u8(4).i32(9).i16(-10).i16(20);
    // Two movers, each with an id, x and z: mover 1 at (50, 60) and mover 2 at (70, 80).
    b.u16(2).u16(1).u16(50).u16(60).u16(2).u16(70).u16(80);
    const Bytes info = b;

    // The answer opens the map window, which waits for a detail map from its start.
    Deliver(949, info);
    CWndMapnav* map = CWndMapnav::GetInstance();
    ASSERT_NE(map, nullptr);
    // Ends the case if a record is missing, because the three entries are indexed below.
    ASSERT_EQ(map->m_mapCtrlInfo.size(), 3u);
    EXPECT_EQ(map->m_nSelectMapId, 1001);
    EXPECT_EQ(map->m_mapCtrlInfo[0].vecQuestTitles.size(), 2u);
    EXPECT_EQ(map->m_mapCtrlInfo[0].nFirstMark, 3);
    EXPECT_EQ(map->m_mapCtrlInfo[1].strName, "Well") << "a kind-7 record ends after its z";
    EXPECT_FLOAT_EQ(map->m_mapCtrlInfo[1].fZ, 400.0f);
    EXPECT_EQ(map->m_mapCtrlInfo[2].nVariant, 12);
    EXPECT_EQ(map->m_mapCtrlInfo[2].nDestination, 3);
    EXPECT_EQ(map->GetSelectedTab(), CWndMapnav::kTabDetail) << "a zone the world map does not list";
    CTabMapnavDetailmap* detail = CTabMapnavDetailmap::GetInstance();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_nLocalMapId, -1) << "a zone the world map does not list is not laid out";

    // Listed on the world map, the zone is laid out with the quest marker and the known movers only.
    std::vector<umbtest::WorldMapZoneSpec> zones(1);
    // The id is the one the message carries. It is what makes the zone count as listed.
    zones[0].id = 1001, zones[0].mapGroup = 3;
    m_dir.write("configure/propworldmap.dat", umbtest::BuildWorldMapFile(zones, 0, {}));
    CPropWorldMap::GetInstance()->SetFileName("configure/propworldmap.dat");
    ASSERT_TRUE(CPropWorldMap::GetInstance()->Load());
    // The very same message as before. Only the loaded world map differs, so the layout that
    // appears now is due to that.
    Deliver(949, info);
    EXPECT_EQ(detail->m_nLocalMapId, 1001);
    EXPECT_EQ(detail->m_quest.nCategory, 2);
    EXPECT_FLOAT_EQ(detail->m_quest.fX, -10.0f);
    EXPECT_TRUE(detail->m_vecMonster.empty()) << "movers the table does not have are not marked";
    // Dropped so that later cases do not find zone 1001 listed.
    CPropWorldMap::DestroyInstance();

    // Not awaited (the world tab was chosen): the data is dropped.
    map->SelectTab(CWndMapnav::kTabWorld);
    map->m_mapCtrlInfo.clear();
    Deliver(949, info);
    EXPECT_TRUE(map->m_mapCtrlInfo.empty());
}

TEST_F(GameServicesTest, RevivalWindowUnlessTheZoneIsAMatchOrARaid) {
    CUser2D* player = AddUser(1, "Me");
    player->ApplyActiveObj();
    // The player's zone and the world's active zone are the same object, so the instance set on it
    // further down holds for both.
    player->SetZone(&m_zone);
    CPlayerBot::GetInstance()->SetAutoHunt(true);
    // The 10 is the delay and the 500 the gold that the window reports below. The killer's name
    // comes last, so shortening the body damages the name and leaves the numbers whole.
    const Bytes revival = Body().u8(10).u8(3).i32(500).i32(2001).i32(1).str("Orc");
    Deliver(872, revival);
    EXPECT_FALSE(CPlayerBot::GetInstance()->IsAutoHunting());
    CWndRevival* window = CWndRevival::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetKiller(), "Orc");
    EXPECT_EQ(window->GetNormalDelay(), 10);
    EXPECT_EQ(window->GetGold(), 500);
    EXPECT_EQ(window->GetItemCount(), 0) << "none of the item is held: the immediate revival costs the gold";
    CRootLayer::GetInstance()->DeleteFrame("CWndRevival");
    // Cut short before the killer's name ends: logged and dropped, no window.
    Deliver(872, Bytes(revival.begin(), revival.end() - 2));
    EXPECT_EQ(CWndRevival::GetInstance(), nullptr);

    CZoneInstance raid;
    raid.m_nInstanceType = 7;
    m_zone.SetZoneInstance(&raid);
    CPlayerBot::GetInstance()->SetAutoHunt(true);
    Bytes body = revival;
    // Built by hand because the offset is needed afterwards. It stays at 0, so the raid is
    // recognised before any field is read, yet auto-hunting is still switched off.
    CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
    CNetGameBase::GetHandler(872).Call(ar, nullptr);
    EXPECT_EQ(ar.GetOffset(), 0) << "nothing is read in a boss raid";
    EXPECT_EQ(CWndRevival::GetInstance(), nullptr);
    EXPECT_FALSE(CPlayerBot::GetInstance()->IsAutoHunting());
    // The instance is a local of this case, while the zone lives on in the fixture, so the pointer
    // is taken back before the local goes away.
    m_zone.SetZoneInstance(nullptr);
}

TEST_F(GameServicesTest, TitlesOfTheLocalPlayerAndOfOthers) {
    CUser2D* player = AddUser(1, "Me");
    player->ApplyActiveObj();
    // The title list held before the message. The new-title count comes from the difference: the
    // message lists 1 and 5, so 2 - 1 = 1.
    player->GetTitles() = {5};
    // A count and that many titles, then the three equipped ones by slot. Here slot 0 gets title
    // 1, slot 1 none and slot 2 title 5.
    Deliver(1602, Body().u16(2).u16(1).u16(5).u16(1).u16(0).u16(5), player);
    EXPECT_EQ(player->GetTitles(), (std::vector<int>{1, 5}));
    EXPECT_EQ(player->GetNewTitleCount(), 1) << "one more title than before";
    EXPECT_EQ(player->GetUseTitle(0), 1);
    EXPECT_EQ(player->GetUseTitle(2), 5);
    // An owned title gained again changes nothing; a new one counts.
    Deliver(1604, Body().u16(5), player);
    EXPECT_EQ(player->GetNewTitleCount(), 1);
    Deliver(1604, Body().u16(9), player);
    EXPECT_EQ(player->GetNewTitleCount(), 2);
    // Using a title clears the count; slot 3 reads only its slot byte.
    Deliver(1600, Body().u8(1).u16(9), player);
    EXPECT_EQ(player->GetNewTitleCount(), 0);
    EXPECT_EQ(player->GetUseTitle(1), 9);
    // A title follows the slot byte all the same, so the offset of 1 shows that the handler left
    // it unread.
    Bytes slot3 = Body().u8(3).u16(9);
    CAr ar(slot3.data(), static_cast<unsigned>(slot3.size()), 1);
    CNetGameBase::GetHandler(1600).Call(ar, player);
    EXPECT_EQ(ar.GetOffset(), 1);
    // Another player's list only sets its equipped titles.
    CUser2D* other = AddUser(2, "Ann");
    // Gives the other player a list to lose. The message names title 4, but the list ends up empty
    // and only the equipped slots are filled.
    other->GetTitles() = {3};
    const int updates = other->GetTitleUpdates();
    Deliver(1602, Body().u16(1).u16(4).u16(4).u16(0).u16(0), other);
    EXPECT_TRUE(other->GetTitles().empty());
    EXPECT_EQ(other->GetUseTitle(0), 4);
    EXPECT_EQ(other->GetTitleUpdates(), updates + 1);
}

TEST_F(GameServicesTest, InquiryPagesCountFivePerPageAndAtLeastOne) {
    CRootLayer::GetInstance()->OpenUIFrame("CWndServiceCenterQuestionAnswer", 0, false, false);
    CWndServiceCenterQuestionAnswer* window = CWndServiceCenterQuestionAnswer::GetInstance();
    ASSERT_NE(window, nullptr);
    // The total is the last field of the body and is divided by five, rounded up: 5 fits on one
    // page, 6 needs two and 11 needs three. A total of 0 still gives one page.
    for (auto [total, pages] : {std::pair{0, 1}, {5, 1}, {6, 2}, {11, 3}}) {
        SCOPED_TRACE(total);
        Deliver(3131, Body().u8(1).u8(1).i32(3).i64(1700000000).str("Lag").str("").u8(1).i32(total));
        EXPECT_EQ(window->GetPageCount(), pages);
        EXPECT_EQ(window->GetPage(), 1);
    }
    // Four pages with one entry each were delivered, so a size of 1 shows that a page replaces the
    // entries before it.
    ASSERT_EQ(window->GetEntries().size(), 1u);
    EXPECT_STREQ(CWndServiceCenterQuestionAnswer::ButtonText(window->GetEntries()[0]), "답변 확인");
    // An empty page changes nothing, not even the page display.
    Deliver(3131, Body().u8(4).u8(0).i32(40));
    // The body asked for page 4 of 40 inquiries but held no entry, so the display stays on page 1.
    EXPECT_EQ(window->GetPage(), 1);
    Deliver(3132, Body().str("Lag?").str("Fixed."));
    ASSERT_NE(CWndServiceCenterQuestionResult::GetInstance(), nullptr);
    EXPECT_EQ(CWndServiceCenterQuestionResult::GetInstance()->GetSecond(), "Fixed.");
}

TEST_F(GameServicesTest, ServerMovesAndTheBlockedUser) {
    CConnectManager* manager = CConnectManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    // The account data is global, and an address left in it would make the first message start a
    // move. It is emptied here and again when the move checks are done.
    g_NetAccount.m_strCombinationAddress.clear();
    g_NetAccount.m_bCombinationMode = false;
    manager->SetMoverServer(false);
    // A result other than 4 with no stored address changes nothing.
    Deliver(20998, Body().u8(1));
    EXPECT_FALSE(g_NetAccount.m_bCombinationMode);
    // Result 4 is followed by the address and two ports, the game port first. Receiving it starts
    // the move at once.
    Deliver(20998, Body().u8(4).str("127.0.0.1").u16(7001).u16(7002));
    EXPECT_EQ(g_NetAccount.m_nCombinationGamePort, 7001);
    EXPECT_TRUE(g_NetAccount.m_bCombinationMode);
    EXPECT_TRUE(manager->IsMoverServer());
    // With the address stored, another result starts the move again.
    g_NetAccount.m_bCombinationMode = false;
    manager->SetMoverServer(false);
    Deliver(20998, Body().u8(2));
    EXPECT_TRUE(g_NetAccount.m_bCombinationMode);
    g_NetAccount.m_strCombinationAddress.clear();
    g_NetAccount.m_bCombinationMode = false;
    manager->SetMoverServer(false);

    // The blocked user goes back to the title on an edition without a publisher log-out.
    CConfig* config = CConfig::GetInstance();
    // The edition is shared by the whole run, so it is put back at the end.
    const eIPTarget target = config->m_eIPTarget;
    config->m_eIPTarget = IP_TARGET_GLIMMEROX;
    // Cleared beforehand so that the title found below was set by this message.
    manager->ClearConnectTo();
    Deliver(2925, Bytes{});
    EXPECT_EQ(manager->GetConnectedPlace(), CONNECTTO_TITLE);
    manager->ClearConnectTo();
    config->m_eIPTarget = target;
}

TEST_F(GameServicesTest, WorldNoticesSetTheirOneState) {
    // 826: master, key and content type of a mover.
    CUser2D* user = AddUser(3, "Pet");
    Deliver(826, Body().u32(77).str("pet_wolf").u8(6), user);
    EXPECT_EQ(user->GetMasterId(), 77u);
    EXPECT_EQ(user->GetCharacterKey(), "pet_wolf");
    EXPECT_EQ(user->GetContentType(), 6);
    // 856 for a trigger; other targets are ignored.
    CTriggerController trigger;
    Deliver(856, Body().b(false), &trigger);
    EXPECT_FALSE(trigger.IsActivity());
    // 901: the race head counts of the current zone.
    Deliver(901, Body().u16(10).u16(20).u16(30));
    // The counts are stored in the order sent, from index 0, so index 2 holds the third, 30.
    EXPECT_EQ(m_zone.GetRaceUserCount(2), 30);
    // 954: auto-hunt on; from half mode it is switched off and on again.
    Deliver(954, Bytes{});
    EXPECT_TRUE(CPlayerBot::GetInstance()->IsAutoHunting());
    // 2448/2449: the look flags of the addressed user.
    Deliver(2449, Body().b(true), user);
    EXPECT_TRUE(user->IsHideLegacy());
    // 360: the coin item lasts from now.
    Deliver(360, Body().u16(8).u16(2).i64(3600), user);
    const CCoinItemManager::CoinItem* coin = CCoinItemManager::GetInstance()->Find(8);
    ASSERT_NE(coin, nullptr);
    // The second field of the message, the 2, is the inventory extra the manager reports.
    EXPECT_EQ(CCoinItemManager::GetInstance()->GetInventoryExtra(), 2);
    // The end is the current time plus the 3600 received, so it lies above 3600 itself.
    EXPECT_GT(coin->dEndTime, 3600.0);
    // Friends: level up with a notice, zone, battle value; an id that names no friend is skipped.
    CFriends::GetInstance()->AddFriend({50, "Ann", 10, 0, 0});
    Deliver(586, Body().u64(50).str("Ann").i32(11));
    EXPECT_EQ(CFriends::GetInstance()->FindFriend(50)->nLevel, 11);
    EXPECT_EQ(Notices().back(), "Ann님이 레벨업을 하였습니다.");
    Deliver(1145, Body().u64(50).u32(1002));
    EXPECT_EQ(CFriends::GetInstance()->FindFriend(50)->nZoneId, 1002u);
    user->ApplyActiveObj();
    // Two pairs of id and value. Id 51 is no friend, but its value must still be read, or the pair
    // for 50 would be read from the wrong place.
    Deliver(2885, Body().i32(2).u64(51).i32(1).u64(50).i32(777));
    EXPECT_EQ(CFriends::GetInstance()->FindFriend(50)->nBattleValue, 777);
    // 21002: the chat ban.
    Deliver(21002, Body().u64(0).f64(90.0));
    EXPECT_DOUBLE_EQ(user->GetChatLimitTime(), 90.0);
    // The ban runs from the moment of delivery, so slightly less than 90 may be left by now.
    EXPECT_GT(CChatManager::GetInstance()->GetChatLimitRemaining(), 89.0);
}

TEST_F(GameServicesTest, WhisperNameCheckSetsTheTargetOrSaysItIsNotThere) {
    CChatManager::GetInstance();
    // An accepted name is written to the chat manager and to this window, so the window must be
    // open for both to be checked.
    CRootLayer::GetInstance()->OpenUIFrame("CWndChat", 0, false, false);
    ASSERT_NE(CWndChat::GetInstance(), nullptr);
    Deliver(2782, Body().b(true).str("Ann"));
    EXPECT_EQ(CChatManager::GetInstance()->GetWhisperUserName(), "Ann");
    EXPECT_TRUE(CWndChat::GetInstance()->IsWhisper());
    EXPECT_EQ(CWndChat::GetInstance()->GetWhisperName(), "Ann");
    Deliver(2782, Body().b(false).str("Zed"));
    // The refusal also clears the target set by the accepted check before it, so Ann is no longer
    // whispered to.
    EXPECT_EQ(CChatManager::GetInstance()->GetWhisperUserName(), "");
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "존재하지 않거나 접속 중인 유저가 아닙니다.");
}

TEST_F(GameServicesTest, CharacterInformationOpensTheWindowWithTheCharacter) {
    // Set as if a request were outstanding, so that its clearing by the negative answer can be
    // seen.
    NetGame().SetCharacterInfoFlag(true);
    Deliver(1120, Body().b(false).b(false).u64(0));
    EXPECT_FALSE(NetGame().m_bCharacterInfo) << "not found: the next request may go";
    EXPECT_EQ(Notices().back(), "대상이 접속을 종료했습니다.");

    // The character is written field by field into a second archive and appended to the message.
    // The order has to be the one the handler reads, because a field of the wrong size would shift
    // everything after it.
    CAr record;
    record.PutWord(6);
    record.PutWord(1);
    record.PutString("Rival");
    record.PutInt(0);
    // The own-player attribute block: 97 masked values, class, level, experience, counter, sex,
    // promotion, alignment, closing value.
    for (int i = 0; i < 97; ++i) record.PutUnsigned(MaskAttrValue(i == 10 ? 300.0f : 0.0f));
    record.PutByte(1);
    record.PutShort(40);
    record.PutUInt64(0);
    record.PutUInt64(0);
    record.PutByte(0);
    record.PutByte(0);
    record.PutInt(0);
    record.PutShort(0);
    CUser2D written;
    // The container of a fresh user writes its own part, which keeps this record in step with the
    // container's format.
    written.GetContainer()->SerializeInfo(record);
    Body b;
    b.b(true).b(false).u64(0);
    // Eleven numbers stand between the header and the character record. The first is given a value
    // of its own, 12345, to be found again in the window.
    for (int i = 0; i < 11; ++i) b.i32(i == 0 ? 12345 : i);
    Bytes body = b;
    // Only the bytes up to the write offset belong to the record, so the copy stops there and not
    // at the end of the buffer.
    body.insert(body.end(), record.GetBuffer(), record.GetBuffer() + record.GetOffset());
    NetGame().SetCharacterInfoFlag(true);
    Deliver(1120, body);
    CWndTargetPlayerInfo* window = CWndTargetPlayerInfo::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_anValue[0], 12345);
    ASSERT_NE(window->GetUserInfo(), nullptr);
    EXPECT_EQ(window->GetUserInfo()->GetName(true), "Rival");
    EXPECT_EQ(window->GetUserInfo()->GetLevel(), 40);
    // A found character does not clear the flag as the negative answer does. It stays set until
    // the window is closed, so another request is held back for that long.
    EXPECT_TRUE(NetGame().m_bCharacterInfo) << "set while the window lives";
    CRootLayer::GetInstance()->DeleteFrame("CWndTargetPlayerInfo");
    EXPECT_FALSE(NetGame().m_bCharacterInfo);
}

TEST_F(GameServicesTest, BagFullBoxUnlessSuppressedAndItsCheckBoxSuppressesIt) {
    g_NetGame.ShowAlertNotSlot();
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "no extra user state yet";
    // Called for its side effect: from here on the extra user state exists, which is what lets the
    // next call open the box.
    CUserAddInfo::GetInstance();
    g_NetGame.ShowAlertNotSlot();
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    // The box is removed so that a null instance after the next call means that no new one was
    // opened.
    CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
    // Entry 9 is the one ShowAlertNotSlot goes by. It is set directly here, without a press on the
    // box.
    CUserAddInfo::GetInstance()->SetDataClientReAlert(9, true);
    g_NetGame.ShowAlertNotSlot();
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "the player asked not to see it again";
}

} // namespace
