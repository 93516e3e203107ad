// The guild's position window with its rights list and the guild level popup: what each shows and how
// their buttons move it, and the attendance window that only shows its layout.
#include <gtest/gtest.h>

#include "controls/TextBox.h"
#include "guild/WndGuildRanks.h"
#include "guild/guild_window_stage.h"
#include "platform/scene/menu_item.h"
#include "support/WindowProbe.h"
#include "ui/CheckControl.h"
#include "ui/RootLayer.h"

using namespace nettest;
using namespace guildtest;

namespace {

class GuildRanks : public GuildWindowStage {
protected:
    void TearDown() override {
        for (const char* name : {"CWndGuildPosition", "CWndGuildLevelsetPopup", "CWndGuildAttendance"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        GuildWindowStage::TearDown();
    }
    static std::vector<int> Checked() {
        std::vector<int> on;
        CWndGuildPositionList* list = CWndGuildPositionList::GetInstance();
        for (int i = 0; list && i < CWndGuildPositionList::kRights; ++i)
            if (auto* check = dynamic_cast<CCheckControl*>(list->GetNodeAt(CWndGuildPositionList::kChecks[i]));
                check && check->GetCheck())
                on.push_back(i + 1);
        return on;
    }
    static std::string LevelText() {
        CWndGuildLevelsetPopupList* list = CWndGuildLevelsetPopupList::GetInstance();
        auto* text = list ? dynamic_cast<CTextBox*>(list->GetNodeAt(CWndGuildLevelsetPopupList::kText)) : nullptr;
        return text ? text->GetString() : "<no text>";
    }
};

TEST_F(GuildRanks, ThePositionWindowShowsEachRanksRightsOneToSixteenDisabled) {
    LoadRights(); // the leader holds every right, a sub-leader 5, 6 and 7, others none
    OPEN_UIFRAME("CWndGuildPosition", 0, true, true);
    CWndGuildPosition* window = CWndGuildPosition::GetInstance();
    ASSERT_NE(window, nullptr);
    std::vector<int> all;
    for (int i = 1; i <= 16; ++i) all.push_back(i);
    EXPECT_EQ(Checked(), all) << "it opens on the leader";
    const struct {
        int tab;
        std::vector<int> rights;
    } cases[] = {{CWndGuildPosition::kTabSubLeader, {5, 6, 7}},
                 {CWndGuildPosition::kTabNew, {}},
                 {CWndGuildPosition::kTabLeader, all}};
    for (const auto& c : cases) {
        window->OnButtonClickFunc(c.tab);
        EXPECT_EQ(Checked(), c.rights) << c.tab;
    }
}

TEST_F(GuildRanks, TheRightsBoxesAreDisabledAndATapChangesNone) {
    LoadRights();
    OPEN_UIFRAME("CWndGuildPosition", 0, true, true);
    CWndGuildPosition* window = CWndGuildPosition::GetInstance();
    ASSERT_NE(window, nullptr);
    // The new member's tab: no right held, so a box a tap turned on would show.
    window->OnButtonClickFunc(CWndGuildPosition::kTabNew);
    CWndGuildPositionList* list = CWndGuildPositionList::GetInstance();
    ASSERT_NE(list, nullptr);
    stage->Settle();
    for (int id : CWndGuildPositionList::kChecks) {
        SCOPED_TRACE(id);
        auto* check = dynamic_cast<CCheckControl*>(list->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_TRUE(check && check->GetToggle());
        EXPECT_FALSE(check->GetEnabled());
        stage->Tap(check->GetToggle());
        stage->Settle();
        EXPECT_FALSE(check->GetCheck());
    }
    EXPECT_TRUE(Checked().empty());
    // The leader's tab: every box on, and a tap turns none off.
    window->OnButtonClickFunc(CWndGuildPosition::kTabLeader);
    auto* first =
        dynamic_cast<CCheckControl*>(list->GetNodeAt(static_cast<unsigned>(CWndGuildPositionList::kChecks[0])));
    ASSERT_TRUE(first && first->GetToggle());
    stage->Tap(first->GetToggle());
    stage->Settle();
    EXPECT_EQ(Checked().size(), 16u);
}

TEST_F(GuildRanks, TheLevelPopupStartsAtTheGuildsLevelAndStopsAtBothEnds) {
    CGuildManager::GetInstance()->m_vecGuildLevel = {
        {1, 100, 20, 0, 0, "one"}, {2, 200, 25, 0, 0, "two"}, {4, 400, 30, 0, 0, "four"}};
    // Without a guild: level 1, no way back.
    OPEN_UIFRAME("CWndGuildLevelsetPopup", 0, true, true);
    CWndGuildLevelsetPopup* popup = CWndGuildLevelsetPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(popup, CWndGuildLevelsetPopup::kTitle), "길드 레벨 1");
    EXPECT_EQ(LevelText(), "one");
    EXPECT_FALSE(umbtest::NodeVisible(popup, CWndGuildLevelsetPopup::kPrevious));
    EXPECT_TRUE(umbtest::NodeVisible(popup, CWndGuildLevelsetPopup::kNext));
    popup->OnButtonClickFunc(CWndGuildLevelsetPopup::kNext);
    popup->OnButtonClickFunc(CWndGuildLevelsetPopup::kNext);
    // Level 3 has no record: the title moves on, the text stays level 2's; 3 is the last of three.
    EXPECT_EQ(umbtest::LabelControlText(popup, CWndGuildLevelsetPopup::kTitle), "길드 레벨 3");
    EXPECT_EQ(LevelText(), "two");
    EXPECT_FALSE(umbtest::NodeVisible(popup, CWndGuildLevelsetPopup::kNext));
    popup->OnButtonClickFunc(CWndGuildLevelsetPopup::kPrevious);
    EXPECT_TRUE(umbtest::NodeVisible(popup, CWndGuildLevelsetPopup::kNext));
    CRootLayer::GetInstance()->DeleteFrame("CWndGuildLevelsetPopup");

    // A guild at level 2 opens there.
    Join({{kSelf, "Ann", 9}});
    CGuild::GetInstance()->m_nLevel = 2;
    OPEN_UIFRAME("CWndGuildLevelsetPopup", 0, true, true);
    ASSERT_NE(CWndGuildLevelsetPopup::GetInstance(), nullptr);
    EXPECT_EQ(CWndGuildLevelsetPopup::GetInstance()->GetLevel(), 2);
    EXPECT_EQ(LevelText(), "two");

    // The attendance window shows its layout and closes.
    OPEN_UIFRAME("CWndGuildAttendance", 0, true, true);
    ASSERT_NE(CWndGuildAttendance::GetInstance(), nullptr);
    CWndGuildAttendance::GetInstance()->OnTouchClose(nullptr);
    EXPECT_EQ(CWndGuildAttendance::GetInstance(), nullptr);
}

} // namespace
