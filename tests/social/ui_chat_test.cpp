// The HUD chat box: the newest five lines of its channel, the channels it accepts, the lines it leaves
// out on the world channel, and a line typed into its input bar as the player types it.
#include "social/UIChat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/scene/layer.h"
#include "shell/Resolution.h"
#include "social/ChatSend.h"
#include "social/SlashCommand.h"
#include "ui/ComboControl.h"
#include "ui/EditControl.h"
#include "ui/RootLayer.h"
#include "ui/ui_node_fixture.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// Drives a CUIChat on a bare HUD layer: lines go into the chat model, frames are stepped by hand,
// and the rows, the channel and the sent text are read back. The fixture swaps process-wide state
// (HUD resolution, active player and zone, clock, chat parser) before it creates the box and puts
// it back afterwards. A stored line becomes a row at a frame, so the tests add lines or switch
// first, then run a frame, then look at the rows. Text sent from the box ends in g_sent through
// the replaced parser.
struct SentLine {
    std::string text;
    int permission;
};
// Lives outside the fixture because the parser lambda of SetUp captures nothing and so cannot
// reach a member.
std::vector<SentLine> g_sent;

class UIChatTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        // Stepped time lets the fade test pass through a minute in some sixty frames.
        plat::core::Clock::useStepped();
        // The HUD resolution is a global, so its old value is kept before the next line overwrites
        // it.
        m_savedHud = g_hudResolution;
        g_hudResolution.SetResolution(1280, 720, true);
        m_player.SetName("Me");
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        CWorld::GetInstance()->SetActZone(&m_zone);
        g_sent.clear();
        SetChatSendParser([](const char* text, int permission) { g_sent.push_back({text, permission}); });
        m_pHud = plat::scene::Layer::create();
        scene->addChild(m_pHud);
        // The HUD is passed in as well as being the parent below: the input bar becomes a child of
        // the HUD, not of the box.
        m_pBox = CUIChat::create(m_pHud);
        ASSERT_NE(m_pBox, nullptr);
        m_pHud->addChild(m_pBox, -2);
    }
    void TearDown() override {
        // The HUD goes first and takes the box and its input bar along, so no box is left in the
        // scene when the chat singletons below are destroyed.
        if (m_pHud) m_pHud->removeFromParentAndCleanup(true);
        // The ban's toast opens the notice window on a root layer of its own making.
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteFrame("CWndNoticeSystem");
        CRootLayer::DestroyInstance();
        SetChatSendParser(&SlashCommand::ParseFromChat);
        // The zone and the player are members of this fixture, so the globals must let go of them
        // before it dies.
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CChatManager::DestroyInstance();
        CChatGruop::DestroyInstance();
        g_hudResolution = m_savedHud;
        plat::core::Clock::useReal();
        UiNodeTest::TearDown();
    }
    // Stores a line said by "Ann". The text brings its own " : ", because a row joins prefix, name
    // and text as they are: type 3 with " : 2" shows as "[파티]Ann : 2". With toWorld false the line
    // stays out of the world list and therefore out of channel 0.
    static void Add(const std::string& text, int type, bool toWorld = true) {
        CChatManager::GetInstance()->AddChat(text, 0xFFFFFF, type, 0, "Ann", 0, 0, toWorld, "", 0, 1, false, false);
    }
    // The shown texts, oldest first (the top row first).
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        // GetRows holds the newest row first, so walking it backwards gives the order seen from
        // top to bottom.
        for (auto it = m_pBox->GetRows().rbegin(); it != m_pBox->GetRows().rend(); ++it)
            texts.push_back((*it)->m_strShown);
        return texts;
    }

    CResolution m_savedHud;
    CUser2D m_player;
    CZone2D m_zone;
    // The scene graph owns the HUD and the box; these pointers only watch them.
    plat::scene::Layer* m_pHud = nullptr;
    CUIChat* m_pBox = nullptr;
};

TEST_F(UIChatTest, ShowsTheNewestFiveLinesNewestAtTheBottom) {
    EXPECT_EQ(CUIChat::GetInstance(), m_pBox);
    EXPECT_EQ(m_pBox->GetInputBar()->getParent(), m_pHud) << "the input bar lives on the HUD";
    EXPECT_EQ(m_pBox->GetInputBar()->getLocalZOrder(), 999);
    // Six lines for five places: all six wait in the queue, then a single frame empties it and
    // leaves rows for 2 to 6.
    for (int i = 1; i <= 6; ++i) Add(" : " + std::to_string(i), 3);
    EXPECT_EQ(m_pBox->GetPendingCount(), 6u) << "queued until the next frame";
    host.frame(1.0f / 30);
    EXPECT_EQ(m_pBox->GetPendingCount(), 0u);
    ASSERT_EQ(m_pBox->GetRows().size(), 5u);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[파티]Ann : 2", "[파티]Ann : 3", "[파티]Ann : 4", "[파티]Ann : 5",
                                                 "[파티]Ann : 6"}));
    EXPECT_EQ(m_pBox->GetRows().front()->getPosition(), plat::core::Vec2(5, 0)) << "the newest at the bottom";
    EXPECT_GT(m_pBox->GetRows().back()->getPosition().y, 0);
    EXPECT_EQ(m_pBox->GetLineContainer()->getChildrenCount(), 5u);
}

// A switch replays the channel's stored lines: the newest five (or all when fewer) show, newest at the
// bottom and stacked upwards, and switching away and back shows them again.
TEST_F(UIChatTest, ASwitchShowsTheNewestFiveOfTheChannelAndTheSameAfterSwitchingBack) {
    // Four guild lines are fewer than the five places, so the guild view must show all of them on
    // every visit below.
    for (int i = 0; i < 4; ++i) Add(" : g" + std::to_string(i), 4, false);
    const std::vector<std::string> guild = {"[길드]Ann : g0", "[길드]Ann : g1", "[길드]Ann : g2", "[길드]Ann : g3"};
    // More than five stored lines, exactly five, and fewer.
    for (const int stored : {100, 5, 3}) {
        SCOPED_TRACE(stored);
        // Only the party list is emptied between rounds; the guild lines serve all three.
        CChatGruop::GetInstance()->GetList(CHAT_PARTY)->clear();
        for (int i = 0; i < stored; ++i) Add(" : p" + std::to_string(i), 3, false);
        std::vector<std::string> party;
        // With 100 stored the wanted lines are p95 to p99. With 3 stored, max(0, -2) starts the
        // loop at 0 and gives p0 to p2.
        for (int i = std::max(0, stored - 5); i < stored; ++i) party.push_back("[파티]Ann : p" + std::to_string(i));
        // Party, guild, party: the second visit must give the same rows as the first, with nothing
        // left over from the guild view.
        for (const int channel : {3, 4, 3}) {
            m_pBox->SetChatItems(channel);
            EXPECT_TRUE(m_pBox->GetRows().empty()) << "the rows come at the next frame";
            host.frame(1.0f / 30);
            const std::vector<std::string>& wanted = channel == 3 ? party : guild;
            EXPECT_EQ(Shown(), wanted) << "channel " << channel;
            EXPECT_EQ(m_pBox->GetLineContainer()->getChildrenCount(), wanted.size());
            // Rows are stacked from the bottom. Each starts at the sum of the heights of the newer
            // rows below it, every height cut to a whole number before it is added; summing the
            // raw heights would drift from the expected positions.
            float y = 0;
            for (UIChatItem* row : m_pBox->GetRows()) {
                EXPECT_EQ(row->getPosition(), plat::core::Vec2(5, y));
                EXPECT_EQ(row->getParent(), m_pBox->GetLineContainer());
                y += std::trunc(row->getContentSize().height);
            }
        }
        // The last switch was to channel 3, so the newest row is a party line. It keeps the sender
        // and the prefix apart from the joined text it shows.
        const UIChatItem* newest = m_pBox->GetRows().front();
        EXPECT_EQ(newest->m_nChatType, 3);
        EXPECT_EQ(newest->m_strName, "Ann");
        EXPECT_EQ(newest->m_strPrefix, "[파티]");
        EXPECT_EQ(newest->m_nLinkKind, 3);
    }
}

TEST_F(UIChatTest, LinesComingAfterASwitchFollowTheReplayedOnes) {
    for (int i = 0; i < 100; ++i) Add(" : p" + std::to_string(i), 3);
    m_pBox->SetChatItems(3);
    // These two are queued behind the replayed lines before any frame has run, so the frame works
    // on one sequence ending p97, p98, p99, n0, n1 and shows just those five.
    Add(" : n0", 3);
    Add(" : n1", 3);
    host.frame(1.0f / 30);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[파티]Ann : p97", "[파티]Ann : p98", "[파티]Ann : p99",
                                                 "[파티]Ann : n0", "[파티]Ann : n1"}));
    Add(" : n2", 3);
    host.frame(1.0f / 30);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[파티]Ann : p98", "[파티]Ann : p99", "[파티]Ann : n0",
                                                 "[파티]Ann : n1", "[파티]Ann : n2"}))
        << "a later frame's line pushes the oldest row out";
    // The row pushed out must leave the container too, not just the list of rows.
    EXPECT_EQ(m_pBox->GetLineContainer()->getChildrenCount(), 5u);
}

// Lines a frame leaves out, and lines whose label cannot be made, take no row: the next older line
// shows in their place. The language here has no link font, so a link line cannot be made.
TEST_F(UIChatTest, LinesLeftOutOrUnmadeLeaveTheirPlaceToOlderLines) {
    std::vector<umbtest::LangFont> fonts;
    for (int16_t n = 1; n <= 5; ++n)
        fonts.push_back({n, "font" + std::to_string(n) + ".ttf", static_cast<int16_t>(10 + n)});
    UseFonts(fonts);
    // Puts a link line straight into the party history, since Add has no parameter to mark a line
    // as a link.
    auto link = [](const std::string& text) {
        CHAT_ITEM line;
        line.strPrefix = "[파티]";
        line.strName = "Ann";
        line.strText = text;
        line.bLink = true;
        line.nLinkKind = 1;
        CChatManager::GetInstance()->AddHistory(CHAT_PARTY, "", line);
    };
    // toWorld counts for plain lines only; a link is stored under CHAT_PARTY whatever the step
    // says.
    struct Step {
        const char* text;
        bool isLink;
        bool toWorld;
    };
    struct Case {
        const char* name;
        int channel;
        std::vector<Step> lines;
        std::vector<std::string> shown;
    };
    // In the first case the newest five stored lines are 4, 5, L6, 7 and L8. The two links make no
    // row, so 3 and 2 fill the places and 2, 3, 4, 5, 7 show. In the second, q7 and q8 are not in
    // the world list and must not use up places either. The third must end with no rows at all
    // rather than with blank ones.
    const Case cases[] = {
        {"unmade links among the newest",
         3,
         {{" : 1", false, true},
          {" : 2", false, true},
          {" : 3", false, true},
          {" : 4", false, true},
          {" : 5", false, true},
          {" : L6", true, true},
          {" : 7", false, true},
          {" : L8", true, true}},
         {"[파티]Ann : 2", "[파티]Ann : 3", "[파티]Ann : 4", "[파티]Ann : 5", "[파티]Ann : 7"}},
        {"lines kept from the world list on channel 0",
         0,
         {{" : 1", false, true},
          {" : 2", false, true},
          {" : 3", false, true},
          {" : 4", false, true},
          {" : 5", false, true},
          {" : 6", false, true},
          {" : q7", false, false},
          {" : q8", false, false}},
         {"[파티]Ann : 2", "[파티]Ann : 3", "[파티]Ann : 4", "[파티]Ann : 5", "[파티]Ann : 6"}},
        {"only unmade lines", 3, {{" : L1", true, true}, {" : L2", true, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty model and a box that has already replayed it, so the rows
        // that follow come from this case's lines alone.
        CChatManager::GetInstance()->ClearAllList();
        m_pBox->SetChatItems(c.channel);
        host.frame(1.0f / 30);
        // Arriving in one frame and replayed by a switch.
        for (const Step& step : c.lines)
            if (step.isLink)
                link(step.text);
            else
                Add(step.text, 3, step.toWorld);
        host.frame(1.0f / 30);
        EXPECT_EQ(Shown(), c.shown) << "as they arrive";
        // Goes by way of another channel to have the rows rebuilt from the stored lines. No frame
        // runs between the two switches, so whatever the first one queued must be dropped by the
        // second.
        m_pBox->SetChatItems(c.channel == 0 ? 3 : 0);
        m_pBox->SetChatItems(c.channel);
        host.frame(1.0f / 30);
        EXPECT_EQ(Shown(), c.shown) << "replayed";
        EXPECT_EQ(m_pBox->GetLineContainer()->getChildrenCount(), c.shown.size());
    }
}

// A party-match line fades out 59 s after it shows and the rows above close the gap; one pushed out
// at once never comes back.
TEST_F(UIChatTest, APartyMatchLineFadesOutAndTheRowsAboveCloseTheGap) {
    // A link of kind 2 without prefix or name, so its row shows the bare text.
    auto match = [](const std::string& text) {
        CHAT_ITEM line;
        line.strText = text;
        line.bLink = true;
        line.nLinkKind = 2;
        CChatManager::GetInstance()->AddHistory(CHAT_PARTY, "", line);
    };
    // The oldest of six party lines, so the first frame already has no place for it. When the
    // other match line fades later a place falls free, and this one must not move into it.
    match("gone at once");
    for (int i = 1; i <= 3; ++i) Add(" : " + std::to_string(i), 3);
    match("match");
    Add(" : 5", 3);
    m_pBox->SetChatItems(3);
    host.frame(1.0f / 30);
    ASSERT_EQ(Shown(),
              (std::vector<std::string>{"[파티]Ann : 1", "[파티]Ann : 2", "[파티]Ann : 3", "match", "[파티]Ann : 5"}));
    // 58 s after the row showed is still short of 59 s; the three further seconds below bring it
    // to 61 s, past the start of the fade and its end.
    host.frames(58, 1.0f);
    EXPECT_EQ(m_pBox->GetRows().size(), 5u) << "still shown before its time";
    host.frames(3, 1.0f);
    host.frame(1.0f / 30);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[파티]Ann : 1", "[파티]Ann : 2", "[파티]Ann : 3", "[파티]Ann : 5"}));
    // The expected heights are summed over the four rows left, so a gap where the faded row stood
    // would put the rows above it too high.
    float y = 0;
    for (UIChatItem* row : m_pBox->GetRows()) {
        EXPECT_EQ(row->getPosition(), plat::core::Vec2(5, y));
        y += std::trunc(row->getContentSize().height);
    }
    EXPECT_EQ(m_pBox->GetLineContainer()->getChildrenCount(), 4u);
}

TEST_F(UIChatTest, ChannelsOutsideItsListShowTheWorldChannel) {
    Add(" : party", 3);
    Add("system", 6);
    Add(" : quiet", 1, false);
    struct Case {
        int requested, shown;
        std::vector<std::string> lines;
    };
    // Channels 2, 11 and 99 are not in the box's list and fall back to 0. "Annsystem" is the
    // sender's name joined directly to a text that has no " : " of its own, on a channel that adds
    // no prefix.
    const Case cases[] = {
        {3, 3, {"[파티]Ann : party"}},  {6, 6, {"Annsystem"}},          {2, 0, {"[파티]Ann : party"}},
        {11, 0, {"[파티]Ann : party"}}, {99, 0, {"[파티]Ann : party"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        m_pBox->SetChatItems(c.requested);
        host.frame(1.0f / 30);
        EXPECT_EQ(m_pBox->GetChannel(), c.shown);
        EXPECT_EQ(CChatManager::GetInstance()->GetChatType(), c.requested) << "the model records the request";
        EXPECT_EQ(Shown(), c.lines) << "a system line and a line kept from the world list stay out of channel 0";
    }
    m_pBox->SetChatItems(0);
    host.frame(1.0f / 30);
    Add("later system", 6);
    host.frame(1.0f / 30);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[파티]Ann : party"})) << "also when it arrives";
}

TEST_F(UIChatTest, TheBibleWarChannelComesAndGoesWithItsZone) {
    auto values = [this] {
        std::vector<int> entries;
        for (const CComboBoxInfo& entry : m_pBox->GetCombo()->GetEntries()) entries.push_back(entry.m_nValue);
        return entries;
    };
    EXPECT_EQ(values(), (std::vector<int>{0, 13, 3, 4, 6}));
    // The box takes up the zone's new type through UpdateComboBox, so each change of type here is
    // followed by that call.
    m_zone.SetInstanceType(CZone2D::kInstanceBibleWar);
    m_pBox->UpdateComboBox();
    EXPECT_EQ(values(), (std::vector<int>{0, 13, 3, 4, 6, 12}));
    EXPECT_EQ(m_pBox->GetChannel(), 12) << "a bible-war zone opens on its channel";
    m_zone.SetInstanceType(0);
    m_pBox->UpdateComboBox();
    EXPECT_EQ(values(), (std::vector<int>{0, 13, 3, 4, 6}));
    EXPECT_EQ(m_pBox->GetChannel(), 0) << "leaving it returns to the world channel";
    // Only a box that stands on channel 12 is sent back to 0. An update outside a bible-war zone
    // must not disturb a player who reads party chat.
    m_pBox->SetChatItems(3);
    m_pBox->UpdateComboBox();
    EXPECT_EQ(m_pBox->GetChannel(), 3) << "another channel stays";
}

TEST_F(UIChatTest, FoldsAndUnfolds) {
    const plat::core::Vec2 folded = m_pBox->getPosition();
    EXPECT_FALSE(CUserAddInfo::GetInstance()->m_bChatBoxOpen) << "the box starts folded";
    m_pBox->Unfold();
    // Six frames of 1/30 s are 0.2 s, enough for the move to finish, after which y has grown by
    // 102 - 36 = 66.
    host.frames(6, 1.0f / 30);
    EXPECT_TRUE(CUserAddInfo::GetInstance()->m_bChatBoxOpen);
    EXPECT_NEAR(m_pBox->getPosition().y, folded.y + (102 - 36), 0.01);
    m_pBox->Unfold();
    // No frame runs between this call and the check, so Fold has to set the position itself
    // instead of starting a move back.
    m_pBox->Fold();
    EXPECT_EQ(m_pBox->getPosition(), folded) << "a running move is stopped and the box lands folded";
    EXPECT_FALSE(CUserAddInfo::GetInstance()->m_bChatBoxOpen);
}

TEST_F(UIChatTest, ATypedLineGoesThroughTheParserWithItsChannelsPrefix) {
    m_player.SetAuthorization(16);
    struct Case {
        int channel;
        const char* typed;
        std::string sent; // "" when nothing is sent
    };
    // Party text gets "/p " in front, while channels 0 and 6 add nothing. A line that is already a
    // command passes unchanged, and an empty one does not reach the parser.
    const Case cases[] = {
        {0, "hello", "hello"}, {3, "hi", "/p hi"}, {0, "/who", "/who"}, {0, "", ""}, {6, "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        g_sent.clear();
        m_pBox->SetChatItems(c.channel);
        m_pBox->OnBnClickedSend(c.typed);
        if (c.sent.empty()) {
            EXPECT_TRUE(g_sent.empty());
            continue;
        }
        ASSERT_EQ(g_sent.size(), 1u);
        EXPECT_EQ(g_sent[0].text, c.sent);
        // The parser receives the player's authorization, set to 16 above, together with the text.
        EXPECT_EQ(g_sent[0].permission, 16);
    }
    // A chat ban stops every channel but party and guild.
    m_player.SetChatLimitTime(30);
    // The ban is set both on the player and as the manager's timer before a line is tried.
    CChatManager::GetInstance()->SetChatLimitTimer(30);
    g_sent.clear();
    m_pBox->SetChatItems(0);
    m_pBox->OnBnClickedSend("banned");
    EXPECT_TRUE(g_sent.empty());
    m_pBox->SetChatItems(3);
    m_pBox->OnBnClickedSend("party");
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].text, "/p party");
}

} // namespace
