// The guild notice editor: who may edit, the filtered text it sends (never the shown one with its line
// feeds), and the guild and push messages only the leader sends, as the game server receives them.
#include <gtest/gtest.h>

#include <string>

#include "controls/TextBox.h"
#include "guild/WndNoticeModify.h"
#include "guild/guild_window_stage.h"
#include "support/WindowProbe.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"

using namespace nettest;
using namespace guildtest;

namespace {

// Drives the editor window by its controls and reads what reached the test server. Open joins a
// guild with the wanted rank, stores the notice and then shows the window, so its order matters.
// TypeAndReturn stands for the player's typing, and the buttons are pressed through the window's
// handler. The bodies the server got add up over a test, so later checks count earlier requests
// too.
class GuildNotice : public GuildWindowStage {
protected:
    void TearDown() override {
        // A test that stops early leaves the editor open, so it is closed here before the stage
        // under it goes.
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeModify");
        GuildWindowStage::TearDown();
    }
    CWndNoticeModify* Open(int rank, const std::string& notice) {
        // When the player is not the leader, Bo is, so the guild has one leader at any rank.
        Join({{kSelf, "Ann", rank}, {0x61, "Bo", rank == 9 ? 1 : 9}});
        CGuild::GetInstance()->m_strNotice = notice;
        OPEN_UIFRAME("CWndNoticeModify", 0, true, true);
        return CWndNoticeModify::GetInstance();
    }
    static void TypeAndReturn(CWndNoticeModify* window, const std::string& text) {
        dynamic_cast<CEditControl*>(window->GetNodeAt(CWndNoticeModify::kEdit))->SetString(text);
        // The handler is called directly with the event that ends an edit; setting the string
        // alone does not update the shown text.
        CEvent done(CWndNoticeModify::kEdit, nullptr, 3);
        window->OnEditBoxLinstner(&done);
    }
    static std::string Shown(CWndNoticeModify* window) {
        auto* text = dynamic_cast<CTextBox*>(window->GetNodeAt(CWndNoticeModify::kText));
        return text ? text->GetString() : "<no text box>";
    }
};

TEST_F(GuildNotice, TheLeaderSavesTheTypedTextWithoutTheShownLineFeeds) {
    game.setClientPlainCodes({1092, 2106});
    ConnectGame();
    CWndNoticeModify* window = Open(9, "");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dynamic_cast<CEditControl*>(window->GetNodeAt(CWndNoticeModify::kEdit))->GetString(),
              "공지사항 작성 가능 / 터치 후 편집해 주세요");
    std::string notice;
    for (int i = 0; i < 90; ++i) notice += static_cast<char>('a' + i % 26);
    TypeAndReturn(window, notice);
    // The 90 letters are shown as lines of 40, 40 and 10, with two line feeds. The request below
    // must carry the 90 letters alone.
    EXPECT_EQ(Shown(window), notice.substr(0, 40) + "\n" + notice.substr(40, 40) + "\n" + notice.substr(80));
    window->OnButtonClickFunc(CWndNoticeModify::kSave);
    EXPECT_EQ(CWndNoticeModify::GetInstance(), nullptr) << "saving closes the editor";
    EXPECT_EQ(BodiesOf(1092, 1), (std::vector<Bytes>{Bytes(Body().str(notice))}));

    // Opened again on that notice, saving before any return sends it unchanged: no breaks are added.
    window = Open(9, notice);
    ASSERT_NE(window, nullptr);
    window->OnButtonClickFunc(CWndNoticeModify::kSave);
    EXPECT_EQ(BodiesOf(1092, 2), (std::vector<Bytes>{Bytes(Body().str(notice)), Bytes(Body().str(notice))}));
}

TEST_F(GuildNotice, OnlyTheLeaderSendsTheGuildAndPushMessagesAndThePushOnceADay) {
    game.setClientPlainCodes({1092, 2106});
    ConnectGame();
    struct Case {
        const char* name;
        int rank;
        int pushesToday;
        int button;
        bool sends;
    };
    const Case cases[] = {
        {"a member", 1, 0, CWndNoticeModify::kGuildMessage, false},
        {"a sub-leader", 8, 0, CWndNoticeModify::kGuildMessage, false},
        {"a sub-leader's push", 8, 0, CWndNoticeModify::kPushMessage, false},
        {"the push sent today", 9, 1, CWndNoticeModify::kPushMessage, false},
        {"the leader's guild message", 9, 0, CWndNoticeModify::kGuildMessage, true},
        {"the leader's push", 9, 0, CWndNoticeModify::kPushMessage, true},
    };
    // Counts the requests expected so far, because the received bodies are never reset between
    // cases.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWndNoticeModify* window = Open(c.rank, "hello");
        ASSERT_NE(window, nullptr);
        // Set once the window is open, so the refusal must come from reading the count when the
        // button is pressed.
        CGuild::GetInstance()->m_nPushAlarm = c.pushesToday;
        // Ranks 8 and 9 may edit, but a sub-leader who may edit is still refused both messages.
        EXPECT_EQ(umbtest::NodeVisible(window, CWndNoticeModify::kSave), c.rank >= 8);
        EXPECT_EQ(umbtest::NodeVisible(window, CWndNoticeModify::kEdit), c.rank >= 8);
        window->OnButtonClickFunc(c.button);
        EXPECT_EQ(CWndNoticeModify::GetInstance(), nullptr) << "every button closes the editor";
        if (c.sends) {
            const std::vector<Bytes> bodies = BodiesOf(2106, ++sent);
            ASSERT_EQ(bodies.size(), sent);
            // Both messages use the same request; the leading flag is true for the push. The
            // prefix is added on sending and is not part of the stored notice.
            EXPECT_EQ(bodies.back(),
                      Bytes(Body().b(c.button == CWndNoticeModify::kPushMessage).str("[길드공지] hello")));
        }
    }
    // A request after them shows that the refused ones sent nothing.
    CNetMsgGuild::GetInstance()->SendGuildChangeNotice("mark");
    ASSERT_EQ(BodiesOf(1092, 1).size(), 1u);
    EXPECT_EQ(BodiesOf(2106, 0).size(), 2u);
}

} // namespace
