// The block list popup as the player uses it: its rows in name order with the count, a typed name asked
// of the server and listed by its answer, a row's removal after the question, and the list's limit.
#include "social/ChatBlockPopup.h"

#include <string>
#include <vector>

#include "chat_window_stage.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "support/ChatLines.h"
#include "support/WindowProbe.h"
#include "ui/EditControl.h"
#include "ui/WndAlert.h"

using namespace umbtest;

namespace {

// The popup runs on the chat window stage, with taps, a game connection and a resource directory,
// so a test can follow one action from the tap through the packet and its answer to the saved
// file. The helpers read the rows from the nodes at each call, so no row pointer is held while the
// list changes.
class ChatBlockPopupTest : public ChatWindowStage {
protected:
    CWndChatBlockPopUp* Open() {
        auto* popup = dynamic_cast<CWndChatBlockPopUp*>(OPEN_UIFRAME("CWndChatBlockPopUp", 0, true, true));
        // The stage settles before the popup is handed out, so the tests tap and read it after its
        // opening. A frame of another type would come back as null.
        m_stage->Settle();
        return popup;
    }
    // A row lies two levels down: the list item is a panel, and the panel's frame layer is the
    // row. Anything that doesn't fit is skipped, and a missing list gives no rows, so a broken
    // popup fails a comparison instead of crashing the test.
    static std::vector<CPanelChatBlock*> Rows(CWndChatBlockPopUp* popup) {
        std::vector<CPanelChatBlock*> rows;
        auto* list = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndChatBlockPopUp::kListId));
        if (!list) return rows;
        for (plat::scene::Node* node : list->GetListItems())
            if (auto* panel = dynamic_cast<CPanelControl*>(node))
                if (auto* row = dynamic_cast<CPanelChatBlock*>(panel->GetFrameLayer())) rows.push_back(row);
        return rows;
    }
    static std::vector<std::string> Names(CWndChatBlockPopUp* popup) {
        std::vector<std::string> names;
        for (CPanelChatBlock* row : Rows(popup)) names.push_back(LabelControlText(row, CPanelChatBlock::kNameId));
        return names;
    }
    static std::string LastSystemLine() {
        const std::vector<std::string> texts = ChatTextsOf(CHAT_SYSTEM);
        // With no system line yet, the result is an empty string, since back() on an empty vector
        // is undefined.
        return texts.empty() ? std::string() : texts.back();
    }
};

TEST_F(ChatBlockPopupTest, ListsAddsThroughTheServerAndRemovesAfterAsking) {
    // Zed goes in before Amy, so the order checked below can't come from the order of adding.
    CChatBlock::GetInstance()->AddBlockUser(5, "Zed");
    CChatBlock::GetInstance()->AddBlockUser(42, "Amy");
    CWndChatBlockPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Names(popup), (std::vector<std::string>{"Amy", "Zed"}));
    EXPECT_EQ(LabelControlText(popup, CWndChatBlockPopUp::kCountId), "2/50");

    m_stage->Tap(popup->GetNodeAt(CWndChatBlockPopUp::kAddId));
    m_stage->Settle();
    EXPECT_EQ(LastSystemLine(), "차단할 이름을 입력해주세요");
    // The empty field is turned down on the client, with a system line and no packet.
    EXPECT_EQ(m_game.receivedCount(), 0u);

    auto* edit = dynamic_cast<CEditControl*>(popup->GetNodeAt(CWndChatBlockPopUp::kEditId));
    ASSERT_NE(edit, nullptr);
    edit->SetString("Bo");
    m_stage->Tap(popup->GetNodeAt(CWndChatBlockPopUp::kAddId));
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 2893);
    EXPECT_EQ(StringOf(got[0]), "Bo");
    // The field is checked before the answer is waited for, so clearing it belongs to the press
    // and not to the answer.
    EXPECT_EQ(edit->GetString(), "");
    // The press alone doesn't list the name. The count reaches 3 when the answer arrives, and the
    // id 77 seen in the file comes with that answer.
    ASSERT_TRUE(AnsweredUntil([] { return CChatBlock::GetInstance()->GetCount() == 3; }));
    EXPECT_EQ(Names(popup), (std::vector<std::string>{"Amy", "Bo", "Zed"})) << "the answer lists it";
    EXPECT_EQ(LabelControlText(popup, CWndChatBlockPopUp::kCountId), "3/50");
    EXPECT_EQ(m_dir.read("chatblock_500.txt"), "Amy\t42\nBo\t77\nZed\t5\n");

    m_stage->Settle();
    // The rows are now Amy, Bo and Zed, so index 2 is Zed. They are fetched again because the
    // answer added one.
    m_stage->Tap(Rows(popup)[2]->GetNodeAt(CPanelChatBlock::kRemoveId));
    m_stage->Settle();
    EXPECT_EQ(AlertText(), "Zed님을 목록에서 제거하시겠습니까?");
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
    m_stage->Settle();
    // Yes removes the row and saves at once: the file loses its Zed line too.
    EXPECT_EQ(Names(popup), (std::vector<std::string>{"Amy", "Bo"}));
    EXPECT_EQ(m_dir.read("chatblock_500.txt"), "Amy\t42\nBo\t77\n");
}

TEST_F(ChatBlockPopupTest, AFullListAsksTheServerNothing) {
    // Fifty distinct names, n0 to n49, bring the list exactly to its limit.
    for (int i = 0; i < 50; ++i) CChatBlock::GetInstance()->AddBlockUser(1000 + i, ("n" + std::to_string(i)).c_str());
    CWndChatBlockPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelControlText(popup, CWndChatBlockPopUp::kCountId), "50/50");
    auto* edit = dynamic_cast<CEditControl*>(popup->GetNodeAt(CWndChatBlockPopUp::kEditId));
    ASSERT_NE(edit, nullptr);
    // Bo isn't among the fifty, so the full list is what stops this request, not a duplicate name.
    edit->SetString("Bo");
    m_stage->Tap(popup->GetNodeAt(CWndChatBlockPopUp::kAddId));
    m_stage->Settle();
    EXPECT_EQ(LastSystemLine(), "목록을 더 이상 추가할 수 없습니다.");
    EXPECT_EQ(m_game.receivedCount(), 0u);
}

} // namespace
