// The chat window as the player uses it: it opens on the last channel with the stored rows, newest at
// the bottom, keeps 99 rows, follows its tabs, opens the menu on a sender's name and blocks through the
// server's answer, turns links into tappable rows, whispers to a name the server confirmed, and takes
// emoji codes up to its limit.
#include "social/WndChat.h"

#include <string>
#include <vector>

#include "chat_window_stage.h"
#include "controls/ListControl.h"
#include "controls/ScrollControl.h"
#include "features/PropDestroyedSanctuary.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/menu_item.h"
#include "social/ChatPopups.h"
#include "social/UIChat.h"
#include "support/ChatLines.h"
#include "support/FeatureTableWriter.h"
#include "support/WindowProbe.h"
#include "ui/EditControl.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

using namespace umbtest;

namespace {

// Opens a CWndChat on the chat stage, feeds it lines through the model and plays it with taps,
// while a scripted server answers its requests. The outcome is read from the rows, from the
// packets the server received, from g_parsedChat for sent text and from the alert on screen. Rows
// come with frames and answers come later still, so the tests settle, count frames or wait for an
// answer before they look. The helpers lead from a sender to a row, from the row to its tappable
// item, and from there to the menu and its buttons.
class WndChatTest : public ChatWindowStage {
protected:
    CWndChat* Open(int type) {
        // The window takes its first channel from the model, so the channel is set before the
        // window is opened.
        CChatManager::GetInstance()->SetChatType(type);
        CWndChat* window = dynamic_cast<CWndChat*>(OPEN_UIFRAME("CWndChat", 0, true, true));
        // Lets the stored lines become rows, so that callers can read them right away.
        m_stage->Settle();
        return window;
    }
    // The shown texts, oldest first (the top row first).
    static std::vector<std::string> Shown(const CWndChat* window) {
        std::vector<std::string> texts;
        // The newest row comes first in GetRows, hence the walk from the back.
        for (auto it = window->GetRows().rbegin(); it != window->GetRows().rend(); ++it)
            texts.push_back((*it)->m_strShown);
        return texts;
    }
    // The tappable item of a row (its link or its sender's name), or null.
    static plat::scene::MenuItem* TapItem(UIChatItem* row) {
        // Gives the first item of the first menu that has one. A row without a link and without a
        // tappable name yields null, which the tests use to show that a name is no link. The row
        // itself must not be null.
        for (plat::scene::Node* child : row->getChildren())
            if (auto* menu = dynamic_cast<CMenuEx*>(child))
                for (plat::scene::Node* item : menu->getChildren())
                    if (auto* found = dynamic_cast<plat::scene::MenuItem*>(item)) return found;
        return nullptr;
    }
    static UIChatItem* RowOf(const CWndChat* window, const std::string& name) {
        // Rows run from the newest to the oldest, so this finds the sender's latest line.
        for (UIChatItem* row : window->GetRows())
            if (row->m_strName == name) return row;
        return nullptr;
    }
    // The menu on a sender, opened by a tap on the sender's name in the window.
    CWndChatInterAction* MenuOn(const CWndChat* window, const std::string& name) {
        // Needs a line by this sender in the window, since TapItem reads whatever row RowOf hands
        // it.
        m_stage->Tap(TapItem(RowOf(window, name)));
        m_stage->Settle();
        return CWndChatInterAction::GetInstance();
    }
    void Press(CFrameLayer* window, int id) {
        m_stage->Tap(window->GetNodeAt(static_cast<unsigned>(id)));
        m_stage->Settle();
    }
    static std::string LastSystemLine() {
        // Refusals such as a full block list are written as lines of the system channel, so the
        // last one there tells what the player was told. Empty when nothing was said.
        const std::vector<std::string> texts = ChatTextsOf(CHAT_SYSTEM);
        return texts.empty() ? std::string() : texts.back();
    }
};

TEST_F(WndChatTest, OpensOnTheLastChannelNewestAtTheBottomAndTakesNewLinesOneAFrame) {
    for (const char* text : {"one", "two", "three"}) Say("Ann", text);
    Say("Ann", "in the party", CHAT_PARTY);
    CWndChat* window = Open(CHAT_GENERAL);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetChannel(), CHAT_GENERAL);
    EXPECT_EQ(Shown(window), (std::vector<std::string>{"[SL]Ann : one", "[SL]Ann : two", "[SL]Ann : three"}));
    const auto& rows = window->GetRows();
    EXPECT_EQ(rows[0]->getPosition().y, 0) << "the newest at the bottom";
    // A row starts at the top of the one below it plus kRowGap, so the place of each row depends
    // on the heights of all newer ones.
    EXPECT_EQ(rows[1]->getPosition().y, rows[0]->getContentSize().height + CWndChat::kRowGap);
    EXPECT_EQ(rows[2]->getPosition().y,
              rows[1]->getPosition().y + rows[1]->getContentSize().height + CWndChat::kRowGap);

    Say("Bo", "four");
    Say("Bo", "five");
    EXPECT_EQ(window->GetPendingCount(), 2u) << "queued, not yet rows";
    // An open window turns one waiting line into a row per frame: three rows become four, then
    // five, in the order the lines were said.
    Frames(1);
    EXPECT_EQ(window->GetRows().size(), 4u) << "one line a frame";
    Frames(1);
    EXPECT_EQ(window->GetRows().front()->m_strShown, "[SL]Bo : five");

    // The tab of the channel shown rebuilds nothing.
    const uint64_t newest = SerialOf(window->GetRows().front());
    m_stage->Tap(window->GetNodeAt(1276));
    m_stage->Settle();
    EXPECT_EQ(SerialOf(window->GetRows().front()), newest);
    EXPECT_EQ(window->GetRows().size(), 5u);

    // The window opens again on the channel last chosen.
    m_stage->Tap(window->GetNodeAt(1509));
    m_stage->Settle();
    EXPECT_EQ(Shown(window), (std::vector<std::string>{"[파티]Ann : in the party"}));
    CRootLayer::GetInstance()->DeleteFrame("CWndChat");
    // Opening on general in between shows that the party channel found at the end comes from the
    // model and not from the tab tapped earlier.
    window = Open(CHAT_GENERAL);
    CRootLayer::GetInstance()->DeleteFrame("CWndChat");
    CChatManager::GetInstance()->SetChatType(CHAT_PARTY);
    // Opened without the helper, which would set the channel in the model itself.
    window = dynamic_cast<CWndChat*>(OPEN_UIFRAME("CWndChat", 0, true, true));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetChannel(), CHAT_PARTY);
}

TEST_F(WndChatTest, TheTabsChooseTheChannelAndTheSystemChannelTakesNoInput) {
    CWndChat* window = Open(CHAT_WORLD);
    ASSERT_NE(window, nullptr);
    struct Case {
        int tab, channel;
        bool input;
    };
    // The system channel stands between channels that take input, so the edit line and the send
    // button are checked for coming back as well as for going away.
    const Case cases[] = {{1276, 1, true},  {1509, 3, true},  {1314, 4, true},
                          {1684, 6, false}, {1412, 13, true}, {1020, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        m_stage->Tap(window->GetNodeAt(static_cast<unsigned>(c.tab)));
        m_stage->Settle();
        EXPECT_EQ(window->GetChannel(), c.channel);
        EXPECT_EQ(CChatManager::GetInstance()->GetChatType(), c.channel) << "the model records the channel";
        EXPECT_EQ(window->GetEdit()->isVisible(), c.input);
        EXPECT_EQ(ButtonEnabled(window, CWndChat::kSendId), c.input);
    }
    EXPECT_FALSE(NodeVisible(window, 1068)) << "no siege tab";
    EXPECT_FALSE(NodeVisible(window, 1195)) << "no territory-war tab";
    EXPECT_FALSE(NodeVisible(window, 1260)) << "no bible-war tab outside its zone";

    // Leaving a bible-war zone while its channel is shown goes back to the world channel.
    m_zone.SetInstanceType(CZone2D::kInstanceBibleWar);
    window->UpdateTabButton();
    EXPECT_TRUE(NodeVisible(window, 1260));
    // Chosen without a tap; CHAT_COMMAND is the channel behind the bible-war tab.
    window->SetDefaultSelect(CHAT_COMMAND);
    EXPECT_EQ(window->GetChannel(), CHAT_COMMAND);
    m_zone.SetInstanceType(0);
    // The update that hides the tab must also move the window off its channel, or the player would
    // stay on a channel that has no tab.
    window->UpdateTabButton();
    EXPECT_EQ(window->GetChannel(), CHAT_WORLD);
    EXPECT_FALSE(NodeVisible(window, 1260));
}

TEST_F(WndChatTest, KeepsTheNewest99Rows) {
    for (int i = 1; i <= 100; ++i) Say("Ann", "line " + std::to_string(i));
    CWndChat* window = Open(CHAT_GENERAL);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetRows().size(), 99u) << "the 100th row pushes the oldest out";
    EXPECT_EQ(window->GetRows().back()->m_strShown, "[SL]Ann : line 2");
    // The view is counted apart from the rows, because a row dropped from the list but left in the
    // view would still take up space.
    EXPECT_EQ(window->GetList()->GetListGroupView()->getChildrenCount(), 99u) << "the pushed-out row is gone";
    EXPECT_GT(window->GetList()->GetScroll()->GetLayerSize().height, window->GetList()->getContentSize().height)
        << "the list scrolls";
}

// A flood of lines while the window is open: the lines waiting to be shown keep the newest (the oldest
// dropped, said in one log line), so that a line said after the flood shows within a second.
TEST_F(WndChatTest, AfterAFloodTheNewestLinesShowAndALineSaidThenShowsWithinASecond) {
    CWndChat* window = Open(CHAT_GENERAL);
    ASSERT_NE(window, nullptr);
    // Marks the place in the log, so that only entries written from here on are counted below.
    const size_t logged = plat::core::Log::written();
    // No frame runs during the flood, so nothing leaves the queue except what its limit drops.
    for (int i = 1; i <= 3000; ++i) Say("Bot", "flood " + std::to_string(i));
    EXPECT_EQ(window->GetPendingCount(), CWndChat::kMaxPending);
    Say("Ann", "a real line");
    const double said = plat::core::Clock::steadySeconds();
    int frames = 0;
    while (window->GetRows().empty() || window->GetRows().front()->m_strShown != "[SL]Ann : a real line") {
        // Bounds the wait: at one line a frame, a queue that kept the whole flood would need some
        // 3000 frames to reach the real line.
        ASSERT_LT(++frames, 100) << "the line never showed";
        Frames(1);
    }
    EXPECT_LE(plat::core::Clock::steadySeconds() - said, 1.0);
    EXPECT_EQ(window->GetRows()[1]->m_strShown, "[SL]Bot : flood 3000");
    EXPECT_EQ(window->GetRows().back()->m_strShown,
              "[SL]Bot : flood " + std::to_string(3000 - CWndChat::kMaxPending + 2))
        << "the oldest waiting lines were dropped";
    // Thousands of lines are dropped, and the log must carry one entry for the whole flood rather
    // than one for each.
    size_t dropLines = 0;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
        if (entry.text.find("the oldest waiting ones are dropped") != std::string::npos) ++dropLines;
    EXPECT_EQ(dropLines, 1u);
}

TEST_F(WndChatTest, ASendersNameOpensTheMenuAndBlockingGoesThroughTheServer) {
    Say("Bo", "psst");
    Say("Me", "mine");
    // The last argument makes Vi a sender of race 2, while Bo's line goes out as race 1.
    Say("Vi", "hey", CHAT_GENERAL, 2);
    CWndChat* window = Open(CHAT_GENERAL);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TapItem(RowOf(window, "Me")), nullptr) << "the player's own name is no link";

    // The other race's sender: no character information.
    ASSERT_NE(TapItem(RowOf(window, "Vi")), nullptr);
    m_stage->Tap(TapItem(RowOf(window, "Vi")));
    m_stage->Settle();
    CWndChatInterAction* menu = CWndChatInterAction::GetInstance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetUserName(), "Vi");
    EXPECT_FALSE(NodeVisible(menu, CWndChatInterAction::kInfoId));

    // A tap on Bo replaces it.
    m_stage->Tap(TapItem(RowOf(window, "Bo")));
    m_stage->Settle();
    menu = CWndChatInterAction::GetInstance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetUserName(), "Bo");
    EXPECT_EQ(menu->GetRace(), 1);
    EXPECT_TRUE(NodeVisible(menu, CWndChatInterAction::kInfoId));
    m_stage->Tap(menu->GetNodeAt(CWndChatInterAction::kBlockId));
    m_stage->Settle();
    EXPECT_EQ(CWndChatInterAction::GetInstance(), nullptr) << "the menu closes";
    // The tap sends the name to the server and closes the menu. The block list and its file are
    // checked after the wait below, because the entry is made when the answer arrives.
    const std::vector<NetPacket> got = Received(1);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().code, 2893);
    EXPECT_EQ(StringOf(got.back()), "Bo");
    ASSERT_TRUE(AnsweredUntil([] { return CChatBlock::GetInstance()->GetCount() == 1; }));
    EXPECT_EQ(m_dir.read("chatblock_500.txt"), "Bo\t77\n");
    // Asked with id 0, so the name alone has to be enough to find the block.
    EXPECT_TRUE(CChatManager::GetInstance()->IsblockUserChat(0, "Bo"));
}

TEST_F(WndChatTest, TheMenuRefusesABlockPastTheListsLimitAndSpacesInvitations) {
    // Fills the list to its limit of 50 with n0 to n49, none of them Bo, so that the refusal comes
    // from the limit and not from a duplicate.
    for (int i = 0; i < 50; ++i) CChatBlock::GetInstance()->AddBlockUser(1000 + i, ("n" + std::to_string(i)).c_str());
    Say("Bo", "psst");
    CWndChat* window = Open(CHAT_GENERAL);
    ASSERT_NE(window, nullptr);
    CWndChatInterAction* menu = MenuOn(window, "Bo");
    ASSERT_NE(menu, nullptr);
    Press(menu, CWndChatInterAction::kBlockId);
    EXPECT_EQ(LastSystemLine(), "목록을 더 이상 추가할 수 없습니다.");
    ASSERT_EQ(CWndChatInterAction::GetInstance(), menu) << "the menu stays";

    Press(menu, CWndChatInterAction::kPartyId);
    // The first packet the server gets is the invitation, which shows that the refused block
    // stopped before the network.
    std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u) << "no block request went";
    EXPECT_EQ(got[0].code, 543);
    // The invitation travels as a chat command with the name behind it.
    EXPECT_EQ(StringOf(got[0]), "/파티초청 Bo");

    menu = MenuOn(window, "Bo");
    ASSERT_NE(menu, nullptr);
    Press(menu, CWndChatInterAction::kPartyId);
    EXPECT_EQ(AlertText(), "잠시 후 다시 시도하여 주세요.") << "a second invitation within 5 s";
    EXPECT_NE(CWndChatInterAction::GetInstance(), nullptr);
    // The count is still the one from the first invitation: the refused one sends nothing.
    EXPECT_EQ(m_game.receivedCount(), 1u);
}

TEST_F(WndChatTest, TheMenusFriendButtonAsksAndSendsTheFriendRequest) {
    Say("Bo", "psst");
    CWndChat* window = Open(CHAT_GENERAL);
    ASSERT_NE(window, nullptr);
    CWndChatInterAction* menu = MenuOn(window, "Bo");
    ASSERT_NE(menu, nullptr);
    Press(menu, CWndChatInterAction::kFriendId);
    EXPECT_EQ(CWndChatInterAction::GetInstance(), nullptr) << "the menu closes";
    EXPECT_EQ(AlertText(), "Bo에게 친구 추가를 요청합니다.") << "the request is confirmed first";
    // Nothing goes out before Yes. The menu has already closed by then, so the name has to be kept
    // with the question.
    EXPECT_EQ(m_game.receivedCount(), 0u);
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 933);
    EXPECT_EQ(StringOf(got[0]), "Bo");
}

TEST_F(WndChatTest, APartyMatchLinkToAPartyDungeonAsksItsQuestionAndJoins) {
    // A party dungeon (kind 0, level 40, no soul to pay) and one matching cannot enter (kind 3).
    constexpr int kRuinsText = 500, kClosedText = 501;
    // Two sample zones are reshaped into the dungeons of the two links. A link finds its dungeon
    // by text: its nZoneTextId has to equal eightValues[2] of a zone.
    SanctuaryFile file = SampleSanctuaryFile(2);
    for (auto& zone : file.zones)
        zone.record.baseSoul = 0, zone.record.costRule = 2, zone.record.band1Cost = 0, zone.record.band2Cost = 0;
    file.zones[0].record.dungeonKind = 0, file.zones[0].record.requiredLevel = 40,
    file.zones[0].record.eightValues[2] = kRuinsText;
    file.zones[1].record.dungeonKind = 3, file.zones[1].record.eightValues[2] = kClosedText;
    file.zoneSlots = 2;
    m_dir.write("configure/propintegrationreward.dat", BuildSanctuaryFile(file));
    CPropDestroyedSanctuary::GetInstance()->SetFileName("configure/propintegrationreward.dat");
    ASSERT_TRUE(CPropDestroyedSanctuary::GetInstance()->Load());
    // Exactly the level the first dungeon requires, so the lowest level let in is the one tried.
    m_player.SetLevel(40);
    for (const auto& [match, text] : {std::pair{77, kRuinsText}, std::pair{78, kClosedText}}) {
        CHAT_ITEM link;
        link.strText = "Lea : [party]";
        link.bLink = true;
        link.nLinkKind = 2;
        link.nPartyMatch = match;
        link.nZoneTextId = text;
        CChatManager::GetInstance()->AddHistory(CHAT_SYSTEM, "", link);
    }
    CWndChat* window = Open(CHAT_WORLD);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetRows().size(), 2u);
    // Rows are newest first: the link for match 78 was added last and is row 0, the one for match
    // 77 is row 1.
    plat::scene::MenuItem* closed = TapItem(window->GetRows()[0]);
    plat::scene::MenuItem* ruins = TapItem(window->GetRows()[1]);
    ASSERT_NE(closed, nullptr);
    ASSERT_NE(ruins, nullptr);

    m_stage->Tap(closed);
    m_stage->Settle();
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "a dungeon matching cannot enter asks nothing";
    m_stage->Tap(ruins);
    m_stage->Settle();
    EXPECT_EQ(AlertText(), "파티매칭에 참여하시겠습니까?");
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 2651);
    // The join carries 77, the match number of the link, and not the text id that was used to find
    // the dungeon.
    EXPECT_EQ(got[0].body, Bytes(Body().i32(77).b(true).u8(0)));
    // The table is a singleton filled from this test's file, so it is dropped here to keep it from
    // later tests.
    CPropDestroyedSanctuary::DestroyInstance();
}

TEST_F(WndChatTest, LinksAreTappableRows) {
    struct Case {
        int kind;
        bool green;
    };
    for (const Case c : {Case{1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.kind);
        CHAT_ITEM link;
        link.strText = "Ann : [link]";
        link.bLink = true;
        link.nLinkKind = c.kind;
        // The invitation's room id is the low 32 bits of this number: 0x100000005 gives 5. The
        // high word is set to 1 so that a packet built from the full number would be noticed.
        link.idObj = c.kind == 4 ? 0x100000005ull : 7;
        link.nItemId = 12;
        CChatManager::GetInstance()->AddHistory(CHAT_SYSTEM, "", link);
    }
    CWndChat* window = Open(CHAT_WORLD);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetRows().size(), 2u);
    // The item link was added first, so it is row 1 and the invitation, the newer line, is row 0.
    plat::scene::MenuItem* invitation = TapItem(window->GetRows()[0]);
    plat::scene::MenuItem* item = TapItem(window->GetRows()[1]);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ(item->getColor(), plat::core::Color3B(0, 255, 0)) << "an item link is tinted green";
    EXPECT_NE(invitation->getColor(), plat::core::Color3B(0, 255, 0)) << "an invitation is not";

    m_stage->Tap(item);
    m_stage->Settle();
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 1121) << "the item's tooltip is asked for";
    // The reads follow the order of the packet: first the 64-bit object id, then the 32-bit item
    // id.
    BodyReader reader(got[0].body);
    EXPECT_EQ(reader.ar.GetUInt64(), 7u);
    EXPECT_EQ(reader.ar.GetUnsigned(), 12u);

    m_stage->Tap(invitation);
    m_stage->Settle();
    EXPECT_EQ(AlertText(), "던전에 참여하시겠습니까?");
    // Yes outside a phasing zone joins the room of the link at once.
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
    // The tooltip request is still the first packet in the list, so the join is the second.
    const std::vector<NetPacket> joined = Received(2);
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[1].code, 3142);
    EXPECT_EQ(joined[1].body, (Bytes{5, 0, 0, 0})) << "the room id is the link number's low word";
}

TEST_F(WndChatTest, AWhisperGoesToTheNameTheServerConfirmed) {
    CWndChat* window = Open(CHAT_WORLD);
    ASSERT_NE(window, nullptr);
    // This tab does not lead straight to a channel to type in; with no target stored it brings up
    // the popup that asks for a name.
    m_stage->Tap(window->GetNodeAt(1714));
    m_stage->Settle();
    CWndChatWishper* popup = CWndChatWishper::GetInstance();
    ASSERT_NE(popup, nullptr) << "the whisper channel asks for the name";
    auto* name = dynamic_cast<CEditControl*>(popup->GetNodeAt(CWndChatWishper::kEditId));
    ASSERT_NE(name, nullptr);
    // The prompt is no name: confirming it asks the server nothing.
    m_stage->Tap(popup->GetNodeAt(CWndChatWishper::kConfirmId));
    m_stage->Settle();
    EXPECT_EQ(AlertText(), "ID를 입력하세요.");
    m_stage->PressAlert(CWndAlert::ALERT_OK);
    m_stage->Settle();

    name->SetString("mE");
    m_stage->Tap(popup->GetNodeAt(CWndChatWishper::kConfirmId));
    m_stage->Settle();
    EXPECT_EQ(AlertText(), "자신에게 귓속말을 할 수 없습니다.") << "the own name in another case";
    // Both refusals so far, the untouched prompt and the own name, are decided on the client.
    EXPECT_EQ(m_game.receivedCount(), 0u);
    m_stage->PressAlert(CWndAlert::ALERT_OK);
    m_stage->Settle();

    // The wait below takes any open alert for the server's answer, so the alert before must be
    // gone first.
    ASSERT_EQ(CWndAlert::GetInstance(), nullptr);
    name->SetString("Zed");
    m_stage->Tap(popup->GetNodeAt(CWndChatWishper::kConfirmId));
    ASSERT_TRUE(AnsweredUntil([] { return CWndAlert::GetInstance() != nullptr; }));
    EXPECT_EQ(AlertText(), "존재하지 않거나 접속 중인 유저가 아닙니다.");
    // A name is stored as the target only once the server has confirmed it, so a refused one
    // leaves no trace in the model.
    EXPECT_EQ(CChatManager::GetInstance()->GetWhisperUserName(), "");
    EXPECT_NE(CWndChatWishper::GetInstance(), nullptr) << "the popup stays for another name";
    m_stage->PressAlert(CWndAlert::ALERT_OK);
    m_stage->Settle();

    name->SetString("Bo");
    m_stage->Tap(popup->GetNodeAt(CWndChatWishper::kConfirmId));
    // The popup closing is the sign of a confirmed name; after a refusal it stays open.
    ASSERT_TRUE(AnsweredUntil([] { return CWndChatWishper::GetInstance() == nullptr; }));
    EXPECT_EQ(CChatManager::GetInstance()->GetWhisperUserName(), "Bo");
    EXPECT_EQ(window->GetEdit()->GetString(), "Bo님 에게 : ");

    // Typing: the prefix goes while the player types and comes back before the message.
    m_stage->Tap(window->GetEdit());
    Frames(2);
    EXPECT_EQ(window->GetEdit()->GetString(), "");
    ASSERT_TRUE(m_host.typeText("hi"));
    // Return ends the typing, and the edit line is put together again from the prefix and the
    // message.
    m_host.pressReturn();
    Frames(2);
    EXPECT_EQ(window->GetEdit()->GetString(), "Bo님 에게 : hi");
    m_stage->Settle();
    m_stage->Tap(window->GetNodeAt(CWndChat::kSendId));
    m_stage->Settle();
    ASSERT_EQ(g_parsedChat.size(), 1u);
    // The prefix on screen is for the player's eyes. The parser gets "/w ", the stored name and
    // then the message, so "Bo님 에게 : hi" goes out as "/w Bo hi".
    EXPECT_EQ(g_parsedChat[0].text, "/w Bo hi");
    EXPECT_EQ(g_parsedChat[0].permission, 128);
    EXPECT_EQ(window->GetEdit()->GetString(), "Bo님 에게 : ") << "ready for the next whisper";

    // A whisper without its message sends nothing but keeps the prefix.
    m_stage->Tap(window->GetNodeAt(CWndChat::kSendId));
    m_stage->Settle();
    // Still the one whisper from before: a line that holds nothing but the prefix must not pass
    // for a message.
    EXPECT_EQ(g_parsedChat.size(), 1u);
    EXPECT_EQ(window->GetEdit()->GetString(), "Bo님 에게 : ");
}

TEST_F(WndChatTest, EmojiCodesFillTheInputUpToItsLimit) {
    CWndChat* window = Open(CHAT_GENERAL);
    ASSERT_NE(window, nullptr);
    struct Case {
        size_t typed;
        bool taken;
    };
    // The code "(:)" has three characters: 97 + 3 = 100 still fits, 98 + 3 = 101 does not. A code
    // that does not fit is refused whole, so the line stays as typed instead of ending in half a
    // code.
    for (const Case c : {Case{97, true}, Case{98, false}}) {
        SCOPED_TRACE(c.typed);
        const std::string typed(c.typed, 'a');
        window->GetEdit()->SetString(typed);
        window->SetAddEditText("(:)");
        EXPECT_EQ(window->GetEdit()->GetString(), c.taken ? typed + "(:)" : typed);
        if (!c.taken) { EXPECT_EQ(LastSystemLine(), "입력 글자 제한 50자를 넘었습니다."); }
    }
    // While whispering the code joins the message behind the target's prefix.
    CChatManager::GetInstance()->SetWhisperUserName("Bo");
    // The target's name has to be in the model before the channel is chosen, because the prefix in
    // the edit line is built from it.
    window->SetDefaultSelect(CHAT_WHISPER);
    window->SetAddEditText("(:)");
    // The message is held apart from the prefix, so the code is added to the message and the edit
    // line shows the two joined.
    EXPECT_EQ(window->GetWhisperContent(), "(:)");
    EXPECT_EQ(window->GetEdit()->GetString(), "Bo님 에게 : (:)");
}

TEST_F(WndChatTest, TheCustomFilterRebuildsTheCustomView) {
    Say("Ann", "general");
    Say("Ann", "party", CHAT_PARTY);
    // Channel 11 is the custom view, which gathers the lines of the channels its filter lets
    // through. General and party both pass at first.
    CWndChat* window = Open(11);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(window).size(), 2u);
    auto* popup = dynamic_cast<CWndChatCustomPopup*>(OPEN_UIFRAME("CWndChatCustomPopup", 0, true, true));
    ASSERT_NE(popup, nullptr);
    m_stage->Settle();
    m_stage->Tap(popup->GetNodeAt(1255));
    m_stage->Settle();
    // The filter is indexed by channel number, and 3 is party.
    EXPECT_FALSE(CChatManager::GetInstance()->GetCustomFilter().GetAt(3));
    // The window was open all along, so the change of the filter itself has to rebuild its rows.
    EXPECT_EQ(Shown(window), (std::vector<std::string>{"[SL]Ann : general"})) << "party lines go at once";
}

} // namespace
