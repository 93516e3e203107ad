// Mail: the mail record on hand-written bytes, the requests as the game server receives them, the
// menu bar's unread flags, the send results, and the mailbox with its pages and rows.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "controls/TabControl.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemIcon.h"
#include "menus/WndSubMenu.h"
#include "platform/scene/menu_item.h"
#include "social/NetMsgMail.h"
#include "social/WndMail.h"
#include "social/sent_packets.h"
#include "social/social_stage.h"
#include "support/ImageFixtures.h"
#include "support/ListPlay.h"
#include "support/MailLayouts.h"
#include "support/RecordingSdk.h"
#include "support/WindowProbe.h"
#include "ui/Badge.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"

using namespace nettest;
using namespace socialtest;

namespace {

// The text on an item slot's count label.
std::string CountText(CItemControl* slot) {
    // The count label is a tagged child of the slot's button node, so the walk goes slot, button,
    // label. A null slot, a missing icon, a label of another type and a hidden label all give the
    // empty string, so a wrong slot fails the text comparison instead of crashing.
    plat::scene::Node* icon = slot ? static_cast<plat::scene::Node*>(slot->GetBtn()) : nullptr;
    auto* label = icon ? dynamic_cast<CLabel*>(icon->getChildByTag(CItemIcon::kTagCount)) : nullptr;
    return label && label->isVisible() ? label->getString() : "";
}

// The stepped calendar's second at the test's start (the fixture's stepped clock).
long long Now() {
    // Microseconds are cut to whole seconds, the unit of the expiry field, so now + 7200 stands
    // for two hours.
    return plat::core::Clock::wallMicros() / 1000000;
}

// The tests fill this with designated initialisers, which must follow the order of declaration: a
// field moved here breaks lists such as {.id, .cash, .expiry, .itemIndex}. Cash is 32 bits wide
// and gold 64, as on the wire.
struct Mail {
    long long id = 0;
    std::string first = "Hi", second = "GM";
    int cash = 0;
    long long gold = 0;
    long long expiry = 0;
    int itemIndex = 0; // 0: no item
};

void PutMail(Body& body, const Mail& mail) {
    body.i64(mail.id).str(mail.first).str(mail.second).i32(mail.cash).i64(mail.gold).i64(mail.expiry);
    // The 32-bit flag is written for every mail, and the item's bytes follow only when it is 1.
    // Without the flag the reader could not tell an item from the start of the next record.
    body.i32(mail.itemIndex > 0 ? 1 : 0);
    if (mail.itemIndex > 0) umbtest::ItemBody(body, 0x900, static_cast<unsigned>(mail.itemIndex));
}

Bytes List(int box, const std::vector<Mail>& mail) {
    Body body;
    // One byte for the box and one for the count, so a list built here can announce at most 255
    // mails; the longest in these tests has 200.
    body.u8(static_cast<unsigned>(box)).u8(static_cast<unsigned>(mail.size()));
    for (const Mail& one : mail) PutMail(body, one);
    return body;
}

// Puts a real menu bar under the root layer for each test, since the handlers keep the unread
// flags there and the mail window's badges are compared with them.
class MailTest : public SocialStage {
protected:
    void SetUp() override {
        // The base stage comes up first, because the bar is then added to the root layer
        // singleton.
        SocialStage::SetUp();
        m_pBar = CWndSubMenu::create();
        ASSERT_NE(m_pBar, nullptr);
        CRootLayer::GetInstance()->addChild(m_pBar);
    }
    void TearDown() override {
        // Teardown runs in reverse: the window, the bar, the bar's instance pointer, then the
        // stage. The checks are needed because a test may never open the window, or may have
        // removed the bar itself.
        if (CWndMail* window = CWndMail::GetInstance()) window->Delete();
        if (m_pBar) m_pBar->removeFromParentAndCleanup(true);
        CWndSubMenu::ClearInstance();
        SocialStage::TearDown();
    }
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::MailLayouts(); }
    std::map<std::string, std::string> StageFiles() const override { return umbtest::MailImages(); }

    CWndMail* Open() {
        auto* window = dynamic_cast<CWndMail*>(OPEN_UIFRAME("CWndMail", 0, true, true));
        // A function that returns a value cannot use the ASSERT macros, so this only records the
        // failure and each caller asserts the pointer again before using it.
        EXPECT_NE(window, nullptr);
        return window;
    }
    SentPackets Sent() {
        // The reader is kept between calls and hands out what arrived since the last one, so each
        // call also sets the starting point for the next check. The lambda lets it run the stage
        // until the packets are in.
        return m_sent.Next(game, [this](const std::function<bool()>& done) { return Until(done); });
    }
    // The code's handler given a loading archive with no bytes at all.
    static void DeliverNothing(unsigned code) {
        // The archive gets a valid address and a length of 0, so a handler that reads even one
        // byte is already past the end.
        unsigned char none = 0;
        CAr ar(&none, 0, 1);
        CNetGameBase::GetHandler(code).Call(ar, nullptr);
    }
    CTabMail* Page(CWndMail* window) { return window ? window->GetTabClass() : nullptr; }
    static int Badge(CWndMail* window, int tab) {
        auto* control = dynamic_cast<CTabControl*>(window->GetNodeAt(static_cast<unsigned>(tab)));
        // A tab without a badge gives -1, which keeps it apart from a badge that counts 0.
        return control && control->GetBadge() ? control->GetBadge()->GetCount() : -1;
    }

    // Not owned through this pointer: a test that removes the bar must set it to null, or TearDown
    // removes it a second time.
    CWndSubMenu* m_pBar = nullptr;
    SentReader m_sent;
};

using Sends = SentPackets;

} // namespace

TEST_F(MailTest, TheMailRecordIsReadFromItsBytesInBothItemForms) {
    // Empty strings and a zero item flag leave just the fixed parts, so this length must equal
    // kMinBytes. A field added to the record has to change both.
    const Bytes smallest = Body().i64(7).str("").str("").i32(0).i64(0).i64(0).i32(0);
    ASSERT_EQ(smallest.size(), MailRecord::kMinBytes);
    Body item;
    // The values are chosen to show a narrowed read: 3000000000 does not fit a signed 32-bit
    // integer, and an expiry of 2^32 + 9 would come back as 9 if its upper half were lost. The id
    // of -2 checks the sign.
    item.i64(-2).str("Gift").str("Lea").i32(500).i64(3000000000LL).i64((1LL << 32) + 9).i32(1);
    umbtest::ItemBody(item, 0x900, 41);
    Body bot;
    // In the bot form the item is three plain numbers after the flag. The last two are the index,
    // 42, and the count, 3, which the table below expects back.
    bot.i64(8).str("A").str("B").i32(0).i64(0).i64(0).i32(1).u32(0x901).u16(42).u16(3);
    const struct {
        const char* what;
        Bytes bytes;
        bool botForm;
        bool read;
        long long id, gold, expiry;
        int cash, itemIndex, itemCount;
    } cases[] = {
        {"the smallest record", smallest, false, true, 7, 0, 0, 0, 0, 0},
        {"an item, 64-bit gold and expiry", item, false, true, -2, 3000000000LL, (1LL << 32) + 9, 500, 41, 1},
        {"the bot form of the item", bot, true, true, 8, 0, 0, 0, 42, 3},
        {"cut inside the expiry", Bytes(smallest.begin(), smallest.begin() + 20), false, false, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The archive takes a pointer to writable bytes and the cases are const, so each round
        // reads from its own copy, which must outlive the archive.
        Bytes copy = c.bytes;
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        MailRecord mail;
        EXPECT_EQ(mail.Read(ar, c.botForm), c.read);
        // After a failed read only the return value is checked; the fields are compared for
        // complete records alone.
        if (!c.read) continue;
        EXPECT_EQ(mail.nMailId, c.id);
        EXPECT_EQ(mail.nGold, c.gold);
        EXPECT_EQ(mail.tExpiry, c.expiry);
        EXPECT_EQ(mail.nCash, c.cash);
        // An item must exist exactly when the case names an index. This is an ASSERT because the
        // lines below follow the pointer.
        ASSERT_EQ(mail.pItem != nullptr, c.itemIndex != 0);
        if (mail.pItem) {
            EXPECT_EQ(mail.pItem->GetIndex(), c.itemIndex);
            EXPECT_EQ(mail.pItem->GetItemNum(), c.itemCount);
        }
    }
    // The flag promises an item the bytes do not hold.
    Bytes promised = Body().i64(9).str("").str("").i32(0).i64(0).i64(0).i32(1).u16(5);
    CAr ar(promised.data(), static_cast<unsigned>(promised.size()), 1);
    MailRecord mail;
    EXPECT_FALSE(mail.Read(ar, false));
    // Two bytes of an item are there, but no partly read item may stay on the record.
    EXPECT_EQ(mail.pItem, nullptr);
}

TEST_F(MailTest, RequestsReachTheServerInTheirFrames) {
    // The test server is told which code comes in the plain frame before the client connects, so
    // that it can read 1540 when it arrives.
    game.setClientPlainCodes({1540});
    ConnectGame();
    CNetMsgMail* mail = CNetMsgMail::GetInstance();
    // An empty id list sends nothing; the expected packets below have no entry for it.
    mail->SendMailGet({});
    mail->SendMailGet({5, 6});
    mail->SendMailList(3);
    mail->SendMailGuild(0x11, "T", "U");
    // The id count travels in one byte, where 256 would wrap to 0. The request is therefore not
    // sent at all, while 200 ids go out in a later test.
    std::vector<int64_t> tooMany(256, 1);
    mail->SendMailGet(tooMany);
    const Sends expected = {
        {1537, {0x02, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x06, 0, 0, 0, 0, 0, 0, 0}},
        {1536, {0x03}},
        {1540, Body().u64(0x11).str("T").str("U")},
    };
    // Five calls, three packets, compared in order. A take request is the count followed by each
    // id as eight bytes, lowest byte first, so {5, 6} becomes 02, 05 and seven zeros, 06 and seven
    // zeros.
    EXPECT_EQ(Sent(), expected);
    // Sent() gives only code and body, so the frame kind is looked up in the server's own packet
    // list.
    for (const umbtest::NetPacket& packet : game.received()) {
        if (packet.code == 1540) { EXPECT_FALSE(packet.scrambled) << "the guild mail goes in the plain frame"; }
        if (packet.code == 1537) { EXPECT_TRUE(packet.scrambled); }
    }
}

TEST_F(MailTest, TheMenuBarFlagsFollowTheServerAndNewMail) {
    // The mask has one bit per box number: 0x06 is binary 110, which sets boxes 1 and 2 and leaves
    // 3 clear.
    Deliver(2145, Body().u32(0x06));
    EXPECT_TRUE(m_pBar->GetMailBits().GetAt(1));
    EXPECT_TRUE(m_pBar->GetMailBits().GetAt(2));
    EXPECT_FALSE(m_pBar->GetMailBits().GetAt(3));
    Deliver(2145, Body().u16(0x08)); // cut short: dropped
    EXPECT_EQ(m_pBar->GetMailBits().GetData(), 0x06u);

    // The window is opened after the flags arrived, so its badges have to be taken from the bar's
    // present state, not from a later message.
    CWndMail* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Badge(window, CWndMail::kTabGeneral), 1);
    EXPECT_EQ(Badge(window, CWndMail::kTabGuild), 1);
    EXPECT_EQ(Badge(window, CWndMail::kTabAccount), 0);
    // Here the byte is a box number, not a mask: box 3 sets bit 3, and the open window's badge
    // follows at once.
    Deliver(1538, Body().u8(3));
    EXPECT_TRUE(m_pBar->GetMailBits().GetAt(3));
    EXPECT_EQ(Badge(window, CWndMail::kTabAccount), 1) << "new account mail lights the account tab";
    DeliverNothing(1538); // no box: dropped
    // The earlier 0x06 plus bit 3 (0x08) is 0x0E; the empty message changed nothing.
    EXPECT_EQ(m_pBar->GetMailBits().GetData(), 0x0Eu);

    // Without the menu bar both are dropped.
    m_pBar->removeFromParentAndCleanup(true);
    // Null keeps TearDown from removing the bar again, and clearing the instance makes the
    // handlers find no bar. The two deliveries that follow have no expectation: the check is that
    // they return without touching one.
    m_pBar = nullptr;
    CWndSubMenu::ClearInstance();
    Deliver(2145, Body().u32(0));
    Deliver(1538, Body().u8(1));
}

TEST_F(MailTest, SendResultsShowTheirTexts) {
    const struct {
        int result;
        bool box;
        const char* text;
    } cases[] = {
        {0, false, ""},
        {1, true, "존재하지 않는 유저입니다."},
        {2, true, "받는 유저의 우편함이 꽉 차서 보낼 수 없습니다."},
        {5, true, "10억 골드 이상은 보낼 수 없습니다."},
        {7, true, ""},
        {255, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // The alert of the previous case has to go first, or it would be counted as this one's.
        ClearAlert();
        Deliver(1539, Body().u8(static_cast<unsigned>(c.result)));
        // Result 0 opens no box. Codes without a text, here 7 and 255, still open one, with an
        // empty message.
        ASSERT_EQ(CWndAlert::GetInstance() != nullptr, c.box);
        if (c.box) { EXPECT_EQ(umbtest::AlertText(), c.text); }
    }
    ClearAlert();
    DeliverNothing(1539);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "a result without its byte opens nothing";
}

TEST_F(MailTest, TheMailboxListsItsBoxesAndTakesAttachments) {
    ConnectGame();
    // Must be in place before the window opens, since opening it calls the SDK; the cast further
    // down relies on this recorder being the current SDK.
    umbtest::ScopedRecordingSdk sdk;
    Deliver(1536, List(1, {{.id = 1}})); // no window: changes nothing
    // The list held one mail, yet the flag stays off: a list changes the flags only through an
    // open window.
    EXPECT_FALSE(m_pBar->GetMailBits().GetAt(1));

    CWndMail* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(static_cast<umbtest::RecordingSdk*>(CTargetSDK::GetInstance())->calls,
              std::vector<std::string>{"player info "});
    EXPECT_EQ(window->GetSelectTab(), CWndMail::kTabGeneral);
    EXPECT_EQ(Sent(), (Sends{{1536, {0x01}}})) << "opening asks for the general box once";

    Deliver(1536, List(1, {{.id = 5, .first = "One"}, {.id = 6, .first = "Two"}}));
    CTabMail* general = Page(window);
    ASSERT_NE(general, nullptr);
    ASSERT_EQ(general->GetRows().size(), 2u);
    EXPECT_EQ(umbtest::LabelControlText(general->GetRows()[1], CPanelMail::kFirstText), "Two");
    EXPECT_FALSE(umbtest::NodeVisible(general, CTabMail::kEmpty));
    // The flag was off before the window opened, so it was the list with two mails that lit it.
    EXPECT_TRUE(m_pBar->GetMailBits().GetAt(1));

    window->SetSelectTab(CWndMail::kTabGeneral);
    EXPECT_EQ(Sent(), Sends{}) << "the shown tab again sends nothing";

    // Take all, the answer re-enables the button and asks for the general box.
    general->OnButtonClickFunc(CTabMail::kTakeAll);
    // The button stays off until the 1537 answer comes, so a second tap cannot send the same ids
    // twice.
    EXPECT_FALSE(umbtest::ButtonEnabled(general, CTabMail::kTakeAll));
    Deliver(1537, {});
    EXPECT_TRUE(umbtest::ButtonEnabled(general, CTabMail::kTakeAll));
    // Both packets are checked together: the take request with count 2 and ids 5 and 6, then the
    // new request for box 1 that the answer set off.
    EXPECT_EQ(Sent(), (Sends{{1537, {0x02, 5, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0}}, {1536, {0x01}}}));
    Deliver(1536, List(1, {}));
    EXPECT_TRUE(general->GetRows().empty());
    EXPECT_TRUE(umbtest::NodeVisible(general, CTabMail::kEmpty));
    EXPECT_FALSE(m_pBar->GetMailBits().GetAt(1)) << "an empty box clears its flag";
    general->OnButtonClickFunc(CTabMail::kTakeAll);
    // With no rows the button must stay enabled, because no request goes out and so no answer
    // would come to enable it. The next Sent() check confirms this, as it has no 1537 in it.
    EXPECT_TRUE(umbtest::ButtonEnabled(general, CTabMail::kTakeAll));

    // The guild page: a general list re-asks the guild box once, never round and round.
    window->OnButtonClickFunc(CWndMail::kTabGuild);
    CTabMail* guild = Page(window);
    ASSERT_NE(guild, nullptr);
    // The page's type is the box number used in the requests and lists, 2 for the guild box.
    EXPECT_EQ(guild->GetMaillType(), 2);
    Deliver(1536, List(2, {{.id = 9}}));
    ASSERT_EQ(guild->GetRows().size(), 1u);
    Deliver(1536, List(1, {{.id = 10}, {.id = 11}}));
    Deliver(1536, List(1, {{.id = 10}, {.id = 11}}));
    // Two general lists arrived while the guild page was shown, but only the first led to a new
    // request. If each did, a server answering with the wrong box would keep both sides asking
    // without end.
    EXPECT_EQ(Sent(), (Sends{{1536, {0x02}}, {1536, {0x02}}})) << "the tab's own request, then one more";
    ASSERT_EQ(guild->GetRows().size(), 1u) << "the guild rows stay";
    EXPECT_EQ(guild->GetRows()[0]->GetMailId(), 9);
    // The same object is still there after the tab change, so the pointer taken earlier remains
    // valid.
    EXPECT_EQ(CTabMailGeneral::GetInstance(), general) << "the general page is kept while hidden";

    // One row's take button.
    guild->GetRows()[0]->OnButtonClickFunc(CPanelMail::kTake);
    EXPECT_FALSE(umbtest::ButtonEnabled(guild->GetRows()[0], CPanelMail::kTake));
    // A single row uses the same packet as take-all, with a count of 1.
    EXPECT_EQ(Sent(), (Sends{{1537, {0x01, 9, 0, 0, 0, 0, 0, 0, 0}}}));

    // A list claiming more mail than its bytes hold keeps the rows.
    Body flood;
    // The count says 40 and one complete record follows. Row 9 must survive and mail 12 must not
    // appear, so the list has to be read whole before the old rows are replaced.
    flood.u8(2).u8(40);
    PutMail(flood, {.id = 12});
    Deliver(1536, flood);
    ASSERT_EQ(guild->GetRows().size(), 1u);
    EXPECT_EQ(guild->GetRows()[0]->GetMailId(), 9);
}

TEST_F(MailTest, RowsFillTheirSlotsItemGoldCashAndShowTheTimeLeft) {
    ConnectGame();
    CWndMail* window = Open();
    ASSERT_NE(window, nullptr);
    // The calendar is stepped by the test, so real time passing cannot move the expiry texts
    // between here and the checks.
    const long long now = Now();
    // Each row tests one limit: two hours ahead, exactly now (already expired), five seconds past,
    // and 2^32 + 100, which would look like a time long gone if cut to 32 bits.
    Deliver(1536, List(1, {{.id = 1, .cash = 500, .expiry = now + 7200, .itemIndex = 41},
                           {.id = 2, .gold = 3000000000LL, .expiry = now},
                           {.id = 3, .cash = 0, .gold = 0, .expiry = now - 5},
                           {.id = 4, .gold = 70, .expiry = (1LL << 32) + 100}}));
    CTabMail* page = Page(window);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetRows().size(), 4u);
    auto slot = [](CPanelMail* row, int id) {
        return dynamic_cast<CItemControl*>(row->GetNodeAt(static_cast<unsigned>(id)));
    };
    const struct {
        const char* what;
        // Slots fill from the first without gaps: cash is second behind an item, while gold alone
        // takes the first place.
        bool visible[4];
        const char* expiry;
    } rows[] = {
        {"item then cash", {true, true, false, false}, "2시간"},
        {"gold alone; expiring now", {true, false, false, false}, "만료"},
        {"nothing attached; expired", {false, false, false, false}, "만료"},
        {"an expiry past 2^32 s is far off", {true, false, false, false}, "무기한"},
    };
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(rows[n].what);
        CPanelMail* row = page->GetRows()[n];
        for (int s = 0; s < 4; ++s) {
            CItemControl* control = slot(row, CPanelMail::kSlots[s]);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->isVisible(), rows[n].visible[s]) << CPanelMail::kSlots[s];
        }
        EXPECT_EQ(umbtest::LabelControlText(row, CPanelMail::kExpiry), rows[n].expiry);
    }
    // The item sits in the first slot, control 1350, and the cash in the next, control 1342, with
    // the amount as its item count.
    EXPECT_EQ(slot(page->GetRows()[0], 1350)->GetItem()->GetIndex(), 41);
    EXPECT_EQ(slot(page->GetRows()[0], 1342)->GetItem()->GetItemNum(), 500);
    CItemControl* gold = slot(page->GetRows()[1], 1350);
    // The item count is an int, so 3000000000 is held at its largest value, 2147483647. The label
    // must therefore take its number from the mail and not from the item.
    EXPECT_EQ(gold->GetItem()->GetItemNum(), INT_MAX);
    EXPECT_EQ(CountText(gold), "3,000,000,000") << "the gold in full";
}

// A box of 200 mail from the server: the list builds the rows near its view only; take-all asks for
// every listed mail, built or not; listed again after the answer, a row far down dragged into view by a
// finger shows its own mail, and its take button asks for that mail.
TEST_F(MailTest, ALongBoxBuildsTheRowsInViewAndARowDraggedIntoViewTakesItsMail) {
    ConnectGame();
    std::vector<Mail> mail(200);
    for (size_t n = 0; n < mail.size(); ++n) {
        // Ids run from 1000 to 1199, so a row's id is its index plus 1000, which the byte checks
        // below use.
        mail[n].id = 1000 + static_cast<long long>(n);
        mail[n].first = "Mail " + std::to_string(n);
    }
    // The exchange is set up before the window opens, because opening it sends the request at
    // once.
    game.expectPacket(1536, {0x01}).sendPacket(1536, List(1, mail));
    CWndMail* window = Open();
    ASSERT_NE(window, nullptr);
    CListControl* list = nullptr;
    // Besides answering whether the list is ready, this sets the outer list pointer again on each
    // poll; the later lines use what the last call found. It also waits for the waiting popup to
    // go.
    const auto listed = [&] {
        CTabMail* page = Page(window);
        list = page ? dynamic_cast<CListControl*>(page->GetNodeAt(CTabMail::kList)) : nullptr;
        return list && list->GetListItemCount() == 200 && !CRootLayer::GetInstance()->IsWaitingPopup();
    };
    ASSERT_TRUE(Until(listed));
    EXPECT_EQ(Sent(), (Sends{{1536, {0x01}}}));
    // Two frames give the list time to build its rows before they are counted.
    host.frames(2, 1.0f / 30);
    EXPECT_LT(umbtest::BuiltRows(list).size(), 20u) << "rows built far out of view";

    // Take-all; its answer has the box asked again, and the server lists it once more.
    const auto count = [this](uint16_t code) {
        const std::vector<umbtest::NetPacket> got = game.received();
        return std::count_if(got.begin(), got.end(), [code](const umbtest::NetPacket& p) { return p.code == code; });
    };
    // The number of box requests before the tap. The server's packet list only grows, so the
    // request after the answer is recognised by the count passing this value.
    const auto asked = count(1536);
    auto* takeAll = dynamic_cast<CButtonControl*>(Page(window)->GetNodeAt(CTabMail::kTakeAll));
    ASSERT_NE(takeAll, nullptr);
    // A tap on the screen goes through touch handling to the button, which a direct call of the
    // click handler would skip.
    umbtest::TapMiddle(host, takeAll->GetMenuItem());
    ASSERT_TRUE(Until([&] { return count(1537) == 1; }));
    const Sends all = Sent();
    ASSERT_EQ(all.size(), 1u);
    // One count byte and 200 ids of eight bytes make 1601 bytes.
    ASSERT_EQ(all[0].second.size(), 1u + 200 * 8);
    EXPECT_EQ(all[0].second[0], 200);
    // The last id starts at byte 1 + 199 * 8 = 1593; 1199 is 0x04AF, so its lowest byte, 0xAF,
    // comes first.
    EXPECT_EQ(all[0].second[1 + 199 * 8], 0xAF) << "the last mail, 1199, though its row was never built";
    game.sendPacket(1537);
    ASSERT_TRUE(Until([&] { return count(1536) > asked; }));
    // Listed again with new texts: the rows show the new list.
    for (size_t n = 0; n < mail.size(); ++n) mail[n].first = "Again " + std::to_string(n);
    game.sendPacket(1536, List(1, mail));
    // listed() alone would already be true with the old rows, so the wait also looks for the new
    // text in row 0.
    ASSERT_TRUE(Until([&] {
        return listed() && umbtest::LabelControlText(dynamic_cast<CPanelControl*>(list->GetItemAt(0))->GetFrameLayer(),
                                                     CPanelMail::kFirstText) == "Again 0";
    }));
    EXPECT_EQ(Sent(), (Sends{{1536, {0x01}}}));
    host.frames(2, 1.0f / 30);
    EXPECT_LT(umbtest::BuiltRows(list).size(), 20u) << "rows built far out of view";

    // Drags the list as a finger would until row 150 is shown; a fresh row must then be built for
    // it.
    ASSERT_TRUE(umbtest::DragListUntilShows(host, list, 150));
    EXPECT_EQ(umbtest::RowsBuiltPast(list, 160), 0) << "rows built below the view";
    auto* row = umbtest::RowWindowAt<CPanelMail>(list, 150);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(row, CPanelMail::kFirstText), "Again 150");
    auto* take = dynamic_cast<CButtonControl*>(row->GetNodeAt(CPanelMail::kTake));
    ASSERT_NE(take, nullptr);
    umbtest::TapMiddle(host, take->GetMenuItem());
    const Sends taken = Sent();
    ASSERT_FALSE(taken.empty());
    // Row 150 holds id 1150, which is 0x047E and goes out as 7E 04. Only the last packet is
    // compared, so earlier ones would not fail the check.
    EXPECT_EQ(taken.back(), (std::pair<uint16_t, Bytes>{1537, {0x01, 0x7E, 0x04, 0, 0, 0, 0, 0, 0}})) << "mail 1150";
    EXPECT_FALSE(umbtest::ButtonEnabled(row, CPanelMail::kTake));
}
