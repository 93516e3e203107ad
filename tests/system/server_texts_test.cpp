// The server's texts as the game connection's handlers take them, on a running root scene with the
// toasts, the broadcast strip and the message box: each code and text id lands where it belongs (toast,
// operator toast, strip, chat, box, blocked-account window), and a body cut short shows nothing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ServerClock.h"
#include "data/PropItem.h"
#include "data/PropText.h"
#include "edition/ConnectManager.h"
#include "edition/TargetManager.h"
#include "login/WndBlockedAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "shell/Config.h"
#include "social/ChatManager.h"
#include "support/ChatLines.h"
#include "support/HudPeriphery.h"
#include "support/ItemFixtures.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "system/NetMsgText.h"
#include "system/WndHudNotice.h"
#include "system/WndNoticeSystem.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;
using umbtest::Body;
using umbtest::Bytes;

namespace {

// Layout of the window that a ban opens, with two text labels under the ids given here.
UiWindow BlockedAccount() {
    UiWindow window;
    window.id = 1207;
    window.image = "";
    window.controls = {Control(1371, 4, 20, 20, 360, 40, "", ""), Control(1393, 4, 20, 80, 360, 40, "", "")};
    for (UiControl& control : window.controls) control.image = "";
    return window;
}

// The broadcast flag is an array in the record; filling it gives all its entries the same value.
// Code 594 shows nothing for a record without the flag, as the text 200 proves.
TextRecord Text(int id, const std::string& text, bool broadcast = false) {
    TextRecord record;
    record.id = id;
    record.text = text;
    record.broadcast.fill(broadcast);
    return record;
}

// Feeds message bodies straight to the registered handlers and reads back what each display shows.
// The windows, chat, tables and active zone are shared singletons, so whatever a test leaves in
// them has to be removed before the next one.
class ServerTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Chosen before the host launches, so that the launch already runs on the stepped clock.
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(
            m_host, m_dir.path(), std::vector<UiWindow>{SystemNoticeLayout(), GmNoticeLayout(), BlockedAccount()},
            std::map<std::string, std::string>{{"configure/propitem.dat", items::BuildTable()}});
        CTargetManager::GetInstance()->CreateTargetInstances(IP_TARGET_CORVATINE, 0);
        // Deliver() finds a handler by its code on this instance, so registration must come before
        // the first message.
        AddNetMsgHandler(CNetGameBase::GetInstance());
        // The records differ in id and broadcast flag, the two things the routing depends on. The
        // doubled percent sign in 3071 is there because the text is used as a format, and it comes
        // out as a single one.
        std::string table = BuildTextFile({
            Text(7, "got %d gold"),
            Text(52, "the bag is full"),
            Text(98, "skill says"),
            Text(100, "plain id"),
            Text(1466, "operator says"),
            Text(3021, "operator again"),
            Text(3017, "siege only"),
            Text(3447, "dropped"),
            Text(3550, "boss %s appeared", true),
            Text(3560, "raid %s", true),
            Text(3571, "guild %s", true),
            Text(200, "not broadcast %s"),
            Text(3071, "%s was found! 100%%", true),
            Text(3072, "other %s", true),
            Text(863, "maintenance soon"),
        });
        CAr ar(table.data(), static_cast<unsigned>(table.size()), 1);
        CPropText::GetInstance()->Load(ar);
        // The item table is needed for the code 2901, whose body names an item by its index; the
        // shown text has the item's name.
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        CWorld::GetInstance()->SetActZone(&m_zone);
        m_chat = std::make_unique<ChatRecorder>();
        // The plain pointer is used until TearDown takes the strip off the root layer, and not
        // after that.
        m_strip = CWndHudNotice::create();
        ASSERT_NE(m_strip, nullptr);
        CRootLayer::GetInstance()->addChild(m_strip);
    }
    // The recorder is released before the chat manager is destroyed. The active zone is set to
    // null because m_zone is destroyed with the fixture.
    void TearDown() override {
        m_strip->removeFromParent();
        m_chat.reset();
        for (const char* window : {"CWndNoticeSystem", "CWndNoticeSystemGM", "CWndAlert", "CWndBlockedAccount"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        CChatManager::DestroyInstance();
        CPropText::GetInstance()->Clear();
        CPropItem::GetInstance()->Clear();
        CWorld::GetInstance()->SetActZone(nullptr);
    }

    // Calls the handler directly, so its effects can be checked as soon as this returns. The body
    // is without its code, and it is copied because the archive takes a writable buffer.
    static void Deliver(unsigned code, const Bytes& body) {
        Bytes bytes = body;
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, nullptr);
    }
    // Lists every notice in the window, so a leftover or doubled toast fails a comparison too. No
    // window gives an empty list.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        if (CWndNoticeSystem* window = CWndNoticeSystem::GetInstance())
            for (const auto& notice : window->GetNotices()) texts.push_back(notice.strText);
        return texts;
    }
    // Reads the front notice only. A missing window and an empty one both give an empty text,
    // which is how the cases say that nothing was shown.
    static std::string GmToast() {
        CWndNoticeSystemGM* window = CWndNoticeSystemGM::GetInstance();
        return window && !window->GetNotices().empty() ? window->GetNotices().front().strText : "";
    }
    // Lists only the texts still waiting. One that has moved into the shown label is absent, so
    // tests read this before they update the strip.
    std::vector<std::string> Strip() const {
        std::vector<std::string> texts;
        for (const HudNoticeItems& item : m_strip->GetWaiting()) texts.push_back(item.strText);
        return texts;
    }
    static std::string Box() { return CWndAlert::GetInstance() ? AlertText() : ""; }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CZone2D m_zone;
    std::unique_ptr<ChatRecorder> m_chat;
    CWndHudNotice* m_strip = nullptr;
};

using Strings = std::vector<std::string>;

// After the text id, 516 has a byte that is 0 when no argument follows and 1 when one does: 7, 1,
// 40 becomes "got 40 gold". The id 0 means that the text itself follows. Codes 592 and 583 carry
// the id alone.
TEST_F(ServerTextsTest, TextsByIdGoWhereTheirIdSends) {
    struct Case {
        const char* what;
        unsigned code;
        Bytes body;
        Strings toasts;
        std::string gm, box;
        Strings chat;
    };
    // The number in 21844 selects the place: 0 is the toast, 1 the chat, 2 both, and an unknown 7
    // is treated like 2. In the 863 case the first number is the message code and the second is a
    // text id that happens to be equal.
    const Case cases[] = {
        {"a literal text", 516, Body().u16(0).str("hello"), {"hello"}, "", "", {"hello"}},
        {"a formatted text", 516, Body().u16(7).u8(1).i32(40), {"got 40 gold"}, "", "", {"got 40 gold"}},
        {"an id without a record", 516, Body().u16(9999).u8(0), {}, "", "", {}},
        {"the bag is full: alert and toast",
         516,
         Body().u16(52).u8(0),
         {"the bag is full"},
         "",
         "",
         {"the bag is full"}},
        {"the skill bar's balloon, no toast", 516, Body().u16(98).u8(0), {}, "", "", {}},
        {"an operator's text", 516, Body().u16(1466).u8(0), {}, "operator says", "", {"operator says"}},
        {"another operator's text", 592, Body().u16(3021), {}, "operator again", "", {"operator again"}},
        {"a siege text outside a siege: toast only",
         516,
         Body().u16(3017).u8(0),
         {"siege only"},
         "",
         "",
         {"siege only"}},
        {"a dropped text", 583, Body().u16(3447), {}, "", "", {}},
        {"an announcement drops one leading #", 21842, Body().str("##x"), {"#x"}, "", "", {"#x"}},
        {"an announcement by id", 863, Body().u16(863).b(true), {"maintenance soon"}, "", "", {"maintenance soon"}},
        {"an operator's notice, toast only", 21844, Body().str("gm0").i32(0), {}, "gm0", "", {}},
        {"an operator's notice, chat only", 21844, Body().str("gm1").i32(1), {}, "", "", {"gm1"}},
        {"an operator's notice, both", 21844, Body().str("gm2").i32(2), {}, "gm2", "", {"gm2"}},
        {"an unknown mode is both", 21844, Body().str("gm7").i32(7), {}, "gm7", "", {"gm7"}},
        {"an error", 21841, Body().str("it failed").i32(12), {}, "", "it failed", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(c.code, c.body);
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(GmToast(), c.gm);
        EXPECT_EQ(Box(), c.box);
        EXPECT_EQ(m_chat->Texts(), c.chat);
        // The comparisons take the whole list of toasts, so windows from this case have to go
        // before the next message arrives.
        for (const char* window : {"CWndNoticeSystem", "CWndNoticeSystemGM", "CWndAlert"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        m_chat->Clear();
    }
}

TEST_F(ServerTextsTest, AnnouncementsStayFiveSecondsAndOperatorTextsThree) {
    Deliver(21842, Body().str("five"));
    // Mode 2 includes the toast, so the operator window exists for the check of its duration.
    Deliver(21844, Body().str("gm").i32(2));
    ASSERT_NE(CWndNoticeSystem::GetInstance(), nullptr);
    EXPECT_FLOAT_EQ(CWndNoticeSystem::GetInstance()->GetNotices().front().fSeconds, 5.0f);
    EXPECT_FLOAT_EQ(CWndNoticeSystemGM::GetInstance()->GetNotices().front().fSeconds, 5.0f);
    // The same window gets a shorter time when the text comes by id than when 21844 brings it. The
    // 3 seconds are read at the front, so the latest text is found there.
    Deliver(516, Body().u16(1466).u8(0));
    EXPECT_FLOAT_EQ(CWndNoticeSystemGM::GetInstance()->GetNotices().front().fSeconds, 3.0f);
    // An error box has OK and Cancel.
    Deliver(21841, Body().str("failed").i32(1));
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 2);
}

TEST_F(ServerTextsTest, BroadcastsReachTheStripAndOnlyTheirRangesReachTheChat) {
    struct Case {
        unsigned code;
        Bytes body;
        Strings strip, chat;
    };
    // All three ids sent with 594 and flagged as broadcast reach the strip, but 3560 stays out of
    // the chat. An item index without a record, 77777, drops the whole text instead of showing it
    // without a name.
    const Case cases[] = {
        {594, Body().u16(3550).u8(1).str("Ork"), {"boss Ork appeared"}, {"boss Ork appeared"}},
        {594, Body().u16(3560).u8(1).str("Ork"), {"raid Ork"}, {}},
        {594, Body().u16(3571).u8(1).str("Hawks"), {"guild Hawks"}, {"guild Hawks"}},
        {594, Body().u16(200).u8(1).str("x"), {}, {}},
        {2901, Body().u16(3071).i32(items::kSword), {"Sword was found! 100%"}, {}},
        // Any other id reads nothing more, even a broadcast one.
        {2901, Body().u16(3072), {}, {}},
        {2901, Body().u16(3071).i32(77777), {}, {}},
    };
    for (const Case& c : cases) {
        // Cases that expect an empty strip have no text to be named by, so their code stands in
        // the trace.
        SCOPED_TRACE(c.strip.empty() ? std::to_string(c.code) : c.strip[0]);
        Deliver(c.code, c.body);
        EXPECT_EQ(Strip(), c.strip);
        EXPECT_EQ(m_chat->Texts(), c.chat);
        // Runs zero times when no chat line is expected; the comparison above has already checked
        // the number of lines.
        for (const CHAT_ITEM& line : m_chat->Lines()) {
            EXPECT_EQ(ChatRgb(line), 0xCCCCCCu);
            EXPECT_EQ(line.nChatType, 0);
        }
        // The strip's own chat line comes when the label enters; empty the queue for the next case.
        while (!m_strip->GetWaiting().empty() || m_strip->GetShownLabel()) m_strip->OnUpdate(0.5f);
        // Cleared after the strip is drained, because draining writes chat lines of its own. In
        // the other order those lines would be counted in the next case.
        m_chat->Clear();
    }
}

TEST_F(ServerTextsTest, ABanOpensTheBlockedAccountWindowAndSilencesTheDisconnectBox) {
    CConnectManager* manager = CConnectManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    // The connection manager is a singleton that the fixture does not reset, so the flags are
    // cleared here before the message.
    manager->m_bKickedByOperator = manager->m_bBlockedAccount = false;
    // The body holds the reason, the end of the block, the time zone bias and a last 64-bit number
    // that the checks below do not look at.
    Deliver(21849, Body().str("cheating").u64(1900000000ull).i32(540).i64(1800000000));
    EXPECT_TRUE(manager->m_bKickedByOperator);
    EXPECT_TRUE(manager->m_bBlockedAccount);
    EXPECT_EQ(manager->m_strKickReason, "cheating");
    EXPECT_EQ(GetServerTimeZoneBias(), 540);
    ASSERT_NE(CWndBlockedAccount::GetInstance(), nullptr);
    EXPECT_EQ(CWndBlockedAccount::GetInstance()->GetBlockEnd(), 1900000000);
    EXPECT_EQ(CWndBlockedAccount::GetInstance()->GetReason(), "cheating");
    // Left set, these would reach later tests, and the one on cut bodies expects m_bBlockedAccount
    // to be false.
    manager->m_bKickedByOperator = manager->m_bBlockedAccount = false;
    manager->m_strKickReason.clear();
}

// Every body cut one byte short shows nothing and changes nothing; its whole form shows something.
TEST_F(ServerTextsTest, ABodyCutShortIsDropped) {
    struct Case {
        unsigned code;
        Bytes body;
    };
    const Case cases[] = {
        {516, Body().u16(0).str("hello")},
        {516, Body().u16(7).u8(1).i32(40)},
        {592, Body().u16(100)},
        {583, Body().u16(100)},
        {594, Body().u16(3550).u8(1).str("Ork")},
        {2901, Body().u16(3071).i32(items::kSword)},
        {863, Body().u16(863).b(true)},
        {21840, Body().u16(100).u8(0)},
        {21841, Body().str("failed").i32(3)},
        {21842, Body().str("x")},
        {21844, Body().str("gm").i32(2)},
        {21849, Body().str("r").u64(1).i32(0).i64(0)},
    };
    CConnectManager* manager = CConnectManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Dropping the last byte needs a body that is not empty; the shortest ones here are two
        // bytes long.
        Bytes cut(c.body.begin(), c.body.end() - 1);
        Deliver(c.code, cut);
        EXPECT_TRUE(Toasts().empty());
        EXPECT_EQ(GmToast(), "");
        EXPECT_EQ(Box(), "");
        EXPECT_TRUE(m_strip->GetWaiting().empty());
        EXPECT_TRUE(m_chat->Lines().empty());
        EXPECT_EQ(CWndBlockedAccount::GetInstance(), nullptr);
        EXPECT_FALSE(manager->m_bBlockedAccount);
        // The counterpart of the cut body: without it, a code that has no working handler would
        // pass all the checks for silence above.
        Deliver(c.code, c.body);
        // The chat is left out on purpose of the count, so a text has to reach a toast, the box,
        // the strip or the ban window.
        const bool shown = !Toasts().empty() || !GmToast().empty() || !Box().empty() ||
                           !m_strip->GetWaiting().empty() || CWndBlockedAccount::GetInstance();
        EXPECT_TRUE(shown);
        for (const char* window : {"CWndNoticeSystem", "CWndNoticeSystemGM", "CWndAlert", "CWndBlockedAccount"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        while (!m_strip->GetWaiting().empty() || m_strip->GetShownLabel()) m_strip->OnUpdate(0.5f);
        m_chat->Clear();
        // Resets what the 21849 case sets on the shared manager, for the next case and for later
        // tests.
        manager->m_bKickedByOperator = manager->m_bBlockedAccount = false;
    }
}

// The chatting server's copies reach the same handlers; its 516 only while a player is active.
TEST_F(ServerTextsTest, TheChattingServersCopiesShowTheSame) {
    // Unlike Deliver(), this builds a whole packet, with the code in front and its low byte first:
    // 516 is 0x0204 and goes out as 04 02. The chatting connection then has to find the handler
    // itself.
    auto deliver = [](uint16_t code, const Bytes& body) {
        Bytes packet{static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
        packet.insert(packet.end(), body.begin(), body.end());
        CNetChatting::GetInstance()->UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    };
    deliver(21842, Body().str("#from chat"));
    // The fixture sets no active player, so this text is dropped; the full comparison of the
    // toasts below proves it, as only "from chat" is listed.
    deliver(516, Body().u16(0).str("no player yet"));
    deliver(21844, Body().str("gm from chat").i32(0));
    deliver(594, Body().u16(3560).u8(1).str("Ork"));
    EXPECT_EQ(Toasts(), Strings{"from chat"});
    EXPECT_EQ(GmToast(), "gm from chat");
    EXPECT_EQ(Strip(), Strings{"raid Ork"});
}

} // namespace
