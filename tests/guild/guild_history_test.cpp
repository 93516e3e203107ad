// The guild history window: the text of each kind of entry, the date lines, the pages asked for under
// each tab with the waiting layer holding the page buttons, and the chat log's page from its message.
#include <gtest/gtest.h>

#include "guild/WndGuildHistory.h"
#include "guild/guild_window_stage.h"
#include "hud/UILayer.h"
#include "ui/RootLayer.h"

using namespace nettest;
using namespace guildtest;

namespace {

TEST(GuildHistoryText, EachKindReadsItsLineAndAnUnknownKindAnEmptyOne) {
    const struct {
        int kind, value;
        const char* text;
    } cases[] = {
        {0, 0, "Bo님이 길드에 가입하셨습니다."},           {2, 1005, "Bo님이 골드 기부를 5번 하였습니다."},
        {2, 2003, "Bo님이 아이템 기부를 3번 하였습니다."}, {3, 4, "길드레벨 4이 되었습니다."},
        {5, 0, "Cy님이 Bo로 이름을 변경하였습니다."},      {6, 0, "Cy님이 Bo님에게 길드장을 위임하였습니다."},
        {12, 0, "Bo님이 Cy버프를 사용하였습니다."},        {14, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GuildHistoryText({c.kind, c.value, 0, "Bo", "Cy"}), c.text) << c.kind;
}

class GuildHistoryWindow : public GuildWindowStage {
protected:
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndGuildHistory");
        GuildWindowStage::TearDown();
    }
    static bool WaitLayerUp() {
        CUILayer* ui = CUILayer::GetInstance();
        return ui && ui->getChildByName(CWndGuildHistory::kWaitLayer) != nullptr;
    }
};

// 2098: i32 pages | u8 | u8 n | n x (u8 kind | name | i32 value | i32 date | second name).
Bytes HistoryPage(int pages, const std::vector<CGuildHistory>& entries) {
    Body body;
    body.i32(pages).u8(0).u8(static_cast<unsigned>(entries.size()));
    for (const CGuildHistory& e : entries)
        body.u8(static_cast<unsigned>(e.nKind)).str(e.strName).i32(e.nValue).i32(e.nDate).str(e.strSecond);
    return body;
}

TEST_F(GuildHistoryWindow, PagesGoOutPerTabWhileNothingWaitsAndEntriesGroupUnderTheirDates) {
    ConnectGame();
    Join({{kSelf, "Ann", 9}});
    OPEN_UIFRAME("CWndGuildHistory", 0, true, true);
    CWndGuildHistory* window = CWndGuildHistory::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWaiting());
    EXPECT_TRUE(WaitLayerUp());
    // Waiting: the page buttons do nothing.
    window->OnButtonClickFunc(CWndGuildHistory::kNext);
    Deliver(
        2098,
        HistoryPage(3, {{0, 0, 0, "Bo", ""}, {2, 1005, 1225, "Bo", ""}, {1, 0, 1225, "Cy", ""}, {3, 2, 1226, "", ""}}));
    EXPECT_FALSE(window->IsWaiting());
    EXPECT_FALSE(WaitLayerUp());
    EXPECT_EQ(window->GetLineTexts(),
              (std::vector<std::string>{"Bo님이 길드에 가입하셨습니다.", "( 12월 25일 )",
                                        "Bo님이 골드 기부를 5번 하였습니다.", "Cy님이 길드를 탈퇴하셨습니다.",
                                        "( 12월 26일 )", "길드레벨 2이 되었습니다."}));
    EXPECT_EQ(window->GetPages(), 3);
    // The first page: previous and first do nothing; next asks for page 2.
    window->OnButtonClickFunc(CWndGuildHistory::kPrevious);
    window->OnButtonClickFunc(CWndGuildHistory::kFirst);
    window->OnButtonClickFunc(CWndGuildHistory::kNext);
    // The chat tab asks for its first page at once, though a reply is out.
    window->OnButtonClickFunc(CWndGuildHistory::kTabChat);
    window->OnButtonClickFunc(CWndGuildHistory::kTabChat);
    window->OnButtonClickFunc(CWndGuildHistory::kTabChange);
    EXPECT_EQ(BodiesOf(2098, 3),
              (std::vector<Bytes>{Bytes(Body().i32(1).u8(0)), Bytes(Body().i32(2).u8(0)), Bytes(Body().i32(1).u8(3))}));
    EXPECT_EQ(BodiesOf(2109, 1), (std::vector<Bytes>{Bytes(Body().i32(1))}));

    // The chat log's reply sets the page from the message; its lines are speaker : text.
    Deliver(2109, Body().i32(2).i32(4).u16(2).i32(1225).str("Bo").str("hi").i32(1225).str("Cy").str("yo"));
    EXPECT_EQ(window->GetPage(), 2);
    EXPECT_EQ(window->GetPages(), 4);
    EXPECT_EQ(window->GetLineTexts(), (std::vector<std::string>{"( 12월 25일 )", "Bo : hi", "Cy : yo"}));
    // A reply whose count runs past its bytes changes nothing.
    Deliver(2109, Body().i32(1).i32(1).u16(500).i32(1225).str("Bo").str("x"));
    EXPECT_EQ(window->GetPage(), 2);
}

} // namespace
