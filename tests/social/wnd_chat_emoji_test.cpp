// The emoji picker: the still emoji of a page as a paged grid, pages 3 and 6 on one tab, emoji not
// offered in the language left out, and a tap that fills the chat window's input line or, without the
// window, sends the code on the HUD chat box's channel.
#include "social/WndChatEmoji.h"

#include <string>
#include <vector>

#include "chat_window_stage.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollMenu.h"
#include "features/PropEmoji.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "shell/Config.h"
#include "social/UIChat.h"
#include "social/WndChat.h"
#include "support/FeatureTableWriter.h"
#include "support/ImageFixtures.h"
#include "ui/EditControl.h"
#include "ui/RootLayer.h"

using namespace umbtest;

namespace {

// Writes an emoji table and a picture for each emoji into the stage's folder, loads the table into
// the CPropEmoji singleton and opens the picker over it. The table has to be loaded before Open,
// because the grid is filled from it, and it is destroyed before the stage goes down. One test
// reads the order, places and width of the grid; the other picks emoji with and without a chat
// window open and follows the code into the edit line or into g_parsedChat.
class WndChatEmojiTest : public ChatWindowStage {
protected:
    void SetUp() override {
        ChatWindowStage::SetUp();
        // Page 1: 61 still emoji, one animated and one not offered in Korean; page 3 and page 6 one each.
        std::vector<EmojiRecord> records;
        // Copies a sample record and overrides what the tests rely on. The picture number equals
        // the id, so each emoji finds the file written for it below. Entry 0 of flags and bare
        // belongs to language 0, which SetUp selects at its end.
        auto add = [&](int id, int page, int kind, bool offered) {
            EmojiRecord record = SampleEmojis(1)[0];
            record.info.id = id;
            record.info.category = page;
            record.info.pictureKind = kind;
            record.info.pictureNumber = id;
            record.info.flags[0] = offered ? 1 : 0;
            record.bare[0] = "e" + std::to_string(id);
            records.push_back(record);
            // The picture is 40 x 40, larger than the 32 x 32 button, so that the cut to its
            // top-left part can be seen in the button's size.
            m_dir.write("interface/emoji/static/" + std::to_string(id) + ".png",
                        encodePng(std::vector<uint8_t>(40 * 40 * 4, 200), 40, 40, true));
        };
        // A page of the grid holds 60 buttons, ten columns of six, so the 61st is the first to
        // need a second page.
        for (int id = 1; id <= 61; ++id) add(id, 1, 0, true);
        add(100, 1, 1, true);
        add(101, 1, 0, false);
        add(300, 3, 0, true);
        add(600, 6, 0, true);
        m_dir.write("configure/propemoji.dat", BuildEmojiFile(records));
        CPropEmoji* table = CPropEmoji::GetInstance();
        table->SetFileName("configure/propemoji.dat");
        ASSERT_TRUE(table->Load());
        CConfig::GetInstance()->m_nLanguage = 0;
    }
    void TearDown() override {
        CPropEmoji::DestroyInstance();
        ChatWindowStage::TearDown();
    }
    CWndChatEmoji* Open() {
        auto* picker = dynamic_cast<CWndChatEmoji*>(OPEN_UIFRAME("CWndChatEmoji", 0, true, true));
        m_stage->Settle();
        return picker;
    }
    // The grid's buttons in their order, by tag.
    static std::vector<plat::scene::MenuItem*> Buttons(CWndChatEmoji* picker) {
        std::vector<plat::scene::MenuItem*> buttons;
        // A picker without a grid or a menu counts as having no buttons, so an empty page reads as
        // an empty list.
        if (!picker->GetGrid() || !picker->GetGrid()->GetScrollMenu()) return buttons;
        for (plat::scene::Node* node : picker->GetGrid()->GetScrollMenu()->getChildren())
            if (auto* item = dynamic_cast<plat::scene::MenuItem*>(node)) buttons.push_back(item);
        return buttons;
    }
    static std::vector<int> Tags(CWndChatEmoji* picker) {
        std::vector<int> tags;
        // A button's tag is the id of its emoji, which lets the tests name the emoji shown.
        for (plat::scene::MenuItem* item : Buttons(picker)) tags.push_back(item->getTag());
        return tags;
    }
};

TEST_F(WndChatEmojiTest, PagesShowTheirStillEmojiInAPagedGrid) {
    CWndChatEmoji* picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetCurrentPage(), 1);
    const std::vector<plat::scene::MenuItem*> buttons = Buttons(picker);
    ASSERT_EQ(buttons.size(), 61u) << "neither the animated nor the one not offered in Korean";
    const float view = picker->GetGrid()->GetViewSize().width;
    EXPECT_EQ(picker->GetGrid()->GetLayerSize().width, 2 * view) << "61 buttons take two pages";
    // Six buttons to a column, 41 apart, and 53 between columns. Index 5 is at 230 - 5 * 41 = 25,
    // index 6 starts the second column at 16 + 53 = 69, and index 60 starts the eleventh at 16 +
    // 10 * 53 = 546.
    struct Case {
        size_t index;
        float x, y;
    };
    // Columns top down, then the next column; the 61st at the top of the eleventh column.
    for (const Case c : {Case{0, 16, 230}, Case{5, 16, 25}, Case{6, 69, 230}, Case{60, 546, 230}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(buttons[c.index]->getPosition(), plat::core::Vec2(c.x, c.y));
    }
    EXPECT_EQ(buttons[0]->getContentSize(), plat::core::Size(32, 32)) << "the picture's top-left 32 x 32";

    m_stage->Tap(picker->GetNodeAt(1691));
    m_stage->Settle();
    EXPECT_EQ(picker->GetCurrentTab(), 1691);
    EXPECT_EQ(Tags(picker), (std::vector<int>{300, 600})) << "pages 3 and 6 share the third tab";
    // No record in the table belongs to this tab, so the buttons of the tab before must go and the
    // grid must shrink back.
    m_stage->Tap(picker->GetNodeAt(1690));
    m_stage->Settle();
    EXPECT_TRUE(Tags(picker).empty());
    EXPECT_EQ(picker->GetGrid()->GetLayerSize().width, view) << "an empty page is one page wide";
}

TEST_F(WndChatEmojiTest, ATapFillsTheChatWindowOrSendsOnTheHudBox) {
    CChatManager::GetInstance()->SetChatType(CHAT_GENERAL);
    auto* window = dynamic_cast<CWndChat*>(OPEN_UIFRAME("CWndChat", 0, true, true));
    ASSERT_NE(window, nullptr);
    CWndChatEmoji* picker = Open();
    ASSERT_NE(picker, nullptr);
    window->GetEdit()->SetString("hi ");
    // Index 2 is emoji 3, since the ids start at 1 and fill the grid in order. Its bare code "e3"
    // is put in brackets and added behind the text already typed.
    picker->OnClickEmoji(Buttons(picker)[2]);
    EXPECT_EQ(window->GetEdit()->GetString(), "hi (e3)") << "the Korean code of emoji 3";
    EXPECT_NE(CWndChatEmoji::GetInstance(), nullptr) << "the picker stays";

    // The window has to be gone before the second pick, because an open one takes the code. The
    // HUD box is made only now, so the first pick could not have gone there.
    CRootLayer::GetInstance()->DeleteFrame("CWndChat");
    plat::scene::Layer* hud = plat::scene::Layer::create();
    CRootLayer::GetInstance()->addChild(hud);
    CUIChat* box = CUIChat::create(hud);
    ASSERT_NE(box, nullptr);
    hud->addChild(box);
    picker->OnClickEmoji(Buttons(picker)[0]);
    ASSERT_EQ(g_parsedChat.size(), 1u);
    EXPECT_EQ(g_parsedChat[0].text, "(e1)") << "sent at once on the box's channel";
    EXPECT_EQ(CWndChatEmoji::GetInstance(), nullptr) << "and the picker closes";
    // The test hung this layer on the root itself, so it also takes it off.
    hud->removeFromParentAndCleanup(true);
}

} // namespace
